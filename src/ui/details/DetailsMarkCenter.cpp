#include "ui/details/DetailsMarkCenter.h"

#include "canvas/CLVDocumentView.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "ui/details/CLVGDetailsDrawer.h"

#include <QCheckBox>

namespace velloran {

void markCenterAction(CLVGDetailsDrawer &drawer, bool markCenter)
{
    CLVDocumentView *view = drawer.canvas();
    if (!view)
        return;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    if (const std::shared_ptr<CLVGraphic> &creating = view->creatingGraphic())
        graphics.push_back(creating);
    else
        graphics = drawer.orderedSelectedGraphics();
    // A graphic that takes no centre mark would keep a flag it never draws, and save it.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic->acceptsMarkCenter())
            graphic->swapMarkCenter(markCenter, graphic->markCenter());
    }
    // The box shows the focus graphic's mark again, also when nothing took the click.
    drawer.syncGDetailsDrawer();
}

QCheckBox *CLVGDetailsDrawer::makeMarkCenterButton(QWidget *parent)
{
    auto *button = new QCheckBox(clvLocalizedString(QStringLiteral("Mark Center")), parent);
    button->setObjectName(QStringLiteral("markCenterButton"));
    button->setEnabled(false);
    QObject::connect(button, &QCheckBox::clicked, button, [this](bool checked) { markCenterAction(*this, checked); });
    return button;
}

void CLVGDetailsDrawer::syncMarkCenterButton(const CLVGraphic *focus)
{
    if (!markCenterButton_)
        return;
    const bool accepts = focus && focus->acceptsMarkCenter();
    markCenterButton_->setEnabled(accepts);
    markCenterButton_->setChecked(accepts && focus->markCenter());
}

} // namespace velloran
