/*
 * Shows two checkable buttons that flip the horizontal and vertical print mirroring of one
 * document. The document's print info holds the state: a click inverts the stored value, writes
 * the info back and then sets the buttons from it. The panel does not keep the document alive, so
 * each method locks its pointer first and does nothing once the document is gone.
 */
#include "ui/printing/CLVPrintAccy.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingViewSettings.h"
#include "model/page/CLVPrintInfo.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

CLVPrintAccy::CLVPrintAccy(const std::shared_ptr<CLVDocument> &document, QWidget *parent)
    : QWidget(parent), document_(document)
{
    setWindowTitle(clvLocalizedString(QStringLiteral("Mirror")));
    xButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Mirror Horizontally")), this);
    yButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Mirror Vertically")), this);
    for (QPushButton *button : {xButton_, yButton_})
        button->setCheckable(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(xButton_);
    layout->addWidget(yButton_);
    layout->addStretch();
    // Listens to clicked and not toggled, because setChecked in syncPrintAccyView emits toggled
    // and would flip the setting again.
    connect(xButton_, &QPushButton::clicked, this, [this] { xPrintMirrorAction(); });
    connect(yButton_, &QPushButton::clicked, this, [this] { yPrintMirrorAction(); });
    syncPrintAccyView();
}

void CLVPrintAccy::syncPrintAccyView()
{
    const std::shared_ptr<CLVDocument> document = document_.lock();
    if (!document)
        return;
    xButton_->setChecked(viewSettingsOf(document.get())->clvPrintInfo().xPrintMirror());
    yButton_->setChecked(viewSettingsOf(document.get())->clvPrintInfo().yPrintMirror());
}

void CLVPrintAccy::xPrintMirrorAction()
{
    const std::shared_ptr<CLVDocument> document = document_.lock();
    if (!document)
        return;
    // Edits a copy and stores it whole, which carries the other print settings along unchanged.
    // The new value comes from the stored one and not from the button, which Qt has already
    // switched by now.
    CLVPrintInfo printInfo = viewSettingsOf(document.get())->clvPrintInfo();
    printInfo.setXPrintMirror(!printInfo.xPrintMirror());
    viewSettingsOf(document.get())->setCLVPrintInfo(printInfo);
    syncPrintAccyView();
}

void CLVPrintAccy::yPrintMirrorAction()
{
    const std::shared_ptr<CLVDocument> document = document_.lock();
    if (!document)
        return;
    CLVPrintInfo printInfo = viewSettingsOf(document.get())->clvPrintInfo();
    printInfo.setYPrintMirror(!printInfo.yPrintMirror());
    viewSettingsOf(document.get())->setCLVPrintInfo(printInfo);
    // Sets both buttons from what was stored, so they agree with the document even if they had
    // drifted from it before the click.
    syncPrintAccyView();
}

} // namespace velloran
