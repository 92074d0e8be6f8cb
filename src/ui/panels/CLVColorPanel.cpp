/*
 * Builds the panel's two pages and keeps one colour in step between them. A choice in the chooser
 * comes in through its change signal, one from the web page through setPanelColor, and both end at
 * the choice handler; showColor updates the pages without calling it. The chooser is only a view:
 * the stored colour keeps its own space, while the chooser gets a converted copy.
 */
#include "ui/panels/CLVColorPanel.h"

#include "foundation/LocalizedStrings.h"
#include "ui/panels/hexpicker/CLVHexColorPicker.h"

#include <QColorDialog>
#include <QScreen>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velloran {

CLVColorPanel::CLVColorPanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("colorPanelTabs"));
    layout->addWidget(tabs_);

    dialog_ = new QColorDialog();
    dialog_->setObjectName(QStringLiteral("colorPanelChooser"));
    // A chooser that stays open: choices apply as they are made, with nothing to accept.
    dialog_->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    // A dialog is a window of its own by default; as a plain widget it sits inside the tab.
    dialog_->setWindowFlags(Qt::Widget);
    tabs_->addTab(dialog_, QStringLiteral("Chooser"));
    connect(dialog_, &QColorDialog::currentColorChanged, this, [this](const QColor &color) { chooserColorChanged(color); });

    // The web page is made when its tab is first shown: until then the tab holds its place.
    webTab_ = new QWidget();
    auto *webLayout = new QVBoxLayout(webTab_);
    webLayout->setContentsMargins(0, 0, 0, 0);
    tabs_->addTab(webTab_, QLatin1String(kColorPanelWebTabTitle));
    tabs_->setTabToolTip(kColorPanelWebTab, clvLocalizedString(QLatin1String(kHexPickerToolTip)));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kColorPanelWebTab)
            (void)hexPicker();
    });
}

CLVColorPanel::~CLVColorPanel() = default;

CLVHexColorPicker &CLVColorPanel::hexPicker()
{
    if (!picker_) {
        picker_ = new CLVHexColorPicker(*this, webTab_);
        webTab_->layout()->addWidget(picker_);
    }
    return *picker_;
}

int CLVColorPanel::currentTab() const { return tabs_->currentIndex(); }

void CLVColorPanel::setCurrentTab(int index)
{
    // An index outside the tabs leaves the current one, so with two tabs 2 and -1 change nothing.
    if (index >= 0 && index < tabs_->count())
        tabs_->setCurrentIndex(index);
}

QColor CLVColorPanel::currentColor() const { return dialog_->currentColor(); }

// Not guarded by settingChooser_, so the chooser's signal carries the colour on to the handler as
// a choice.
void CLVColorPanel::setCurrentColor(const QColor &color) { dialog_->setCurrentColor(color); }

void CLVColorPanel::showInChooser(const Color &color)
{
    // The chooser signals during the call. Without this flag chooserColorChanged would overwrite
    // color_ with the sRGB copy and send it to the handler as the user's choice.
    const QScopedValueRollback<bool> hold(settingChooser_, true);
    dialog_->setCurrentColor(toQColor(graphicsColorFromColor(color)));
}

void CLVColorPanel::chooserColorChanged(const QColor &chosen)
{
    if (settingChooser_)
        return;
    const GraphicsColor picked = fromQColor(chosen);
    color_ = Color::srgb(picked.red, picked.green, picked.blue, picked.alpha);
    if (picker_)
        picker_->setColor(color_);
    Q_EMIT currentColorChanged(chosen);
    if (choiceHandler_)
        choiceHandler_(*this, color_);
}

void CLVColorPanel::showColor(const Color &color)
{
    color_ = color;
    showInChooser(color);
    if (picker_)
        picker_->setColor(color_);
    Q_EMIT currentColorChanged(currentColor());
}

void CLVColorPanel::setPanelColor(const Color &color)
{
    color_ = color;
    showInChooser(color);
    Q_EMIT currentColorChanged(currentColor());
    if (choiceHandler_)
        choiceHandler_(*this, color_);
    // Comes after the handler, which may itself call showColor: the page then gets the colour as
    // it stands now.
    if (picker_)
        picker_->setColor(color_);
}

void CLVColorPanel::showEvent(QShowEvent *event)
{
    // Centred on the first show only, and not if the panel was already moved. A 600 x 400 frame on
    // a free area of 1920 x 1080 goes to 660, 340.
    if (!placed_ && !testAttribute(Qt::WA_Moved)) {
        if (const QScreen *screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    placed_ = true;
    QWidget::showEvent(event);
}

// Never shrinks: growing 600 x 400 by (40, -10) gives 640 x 400.
void CLVColorPanel::growPanelBy(QSize grow)
{
    QWidget *frame = window();
    const QRect geometry = frame->geometry();
    // The top stays; the bottom and the right edge move.
    frame->resize(geometry.width() + std::max(0, grow.width()), geometry.height() + std::max(0, grow.height()));
    frame->update();
}

} // namespace velloran
