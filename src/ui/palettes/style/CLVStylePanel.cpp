// The style palette's set-up, window, synchronisation and defaults.
#include "ui/palettes/style/CLVStylePanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/UserDefaults.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/palettes/style/CLVStyleMiniPanel.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace velloran {

namespace {

void fillStylePopup(QComboBox *popup, const QStringList &names)
{
    popup->clear();
    popup->addItems(names);
}

// Selects by exact, case-sensitive text, so the title must be spelled as in the list the pop-up
// was filled from. An unknown title gives index -1, which leaves the pop-up with no selection.
void selectStylePopupTitle(QComboBox *popup, const QString &title)
{
    popup->setCurrentIndex(popup->findText(title));
}

// A style without a colour leaves the well as it was, so it goes on showing the last colour and
// tool tip it was given.
void showStyleWellColor(CLVColorWell *well, const std::optional<Color> &color)
{
    if (!color)
        return;
    well->setColor(color);
    well->setToolTip(colorWellDescription(*color));
}

// The style for new graphics: where it lives and what the palette does after
// use current, use default and the factory reset (nothing unless named).
const AttributeDefaultsSlot<CLVGraphicStyle> kGraphicStyleDefaults{
    kGraphicStyleDefaultsKey, userDefaultGraphicStyle, setUserDefault<CLVGraphicStyle>,
    [](const CLVGraphic &graphic) { return graphic.graphicStyle(); },
    DefaultsFollowUp::Sync, DefaultsFollowUp::ClearSelectionAndSync};

} // namespace

CLVStylePanel::CLVStylePanel(CLVPanelServices services, ModifierFlagsSource modifierFlags)
    : AttributeDefaultsPanel<CLVGraphicStyle>(kGraphicStyleDefaults, std::move(services)), modifierFlags_(std::move(modifierFlags))
{
    // Done at construction so that the scale is set before the first sync formats a width or miter
    // limit with it.
    initFineScale();
}

CLVStylePanel::~CLVStylePanel()
{
    // Undo steps of the style for new graphics call back into this palette.
    if (UndoManager *undo = undoManager())
        undo->removeAllActionsWithTarget(this);
}

CLVStylePanel &CLVStylePanel::sharedPanelController()
{
    return sharedPanel<CLVStylePanel>();
}

CLVPanel &CLVStylePanel::otherController()
{
    return CLVStyleMiniPanel::sharedPanelController();
}

void CLVStylePanel::initFineScale()
{
    CLVFineScale &scale = fineScale();
    scale.setUnitsFineScale(CLVUnits::points());
    scale.setPrecisionFineScale(2);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(false);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(false);
    scale.syncFormatters();
}

const PanelIdentity &CLVStylePanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Color & Style"), 9602000, 183, 232, 286,
                                     QString::fromLatin1(kStylePanelHelpPage)};
    return panel;
}

std::uint64_t CLVStylePanel::currentModifierFlags() const
{
    if (modifierFlags_)
        return modifierFlags_();
    // Reports the Command bit alone; other held keys give 0. On macOS, Qt by default maps the
    // Command key to ControlModifier, so one test serves every platform.
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) ? kPanelCommandKeyMask : 0;
}

QByteArray CLVStylePanel::propertyDragData() const
{
    // The target is empty until the first sync or until the attribute bar sets one; a drag before
    // that carries the style for new graphics.
    const std::shared_ptr<const CLVGraphicStyle> &target = panelTarget_ ? panelTarget_ : userDefaultGraphicStyle();
    return CLVGraphic::dataFromPesistentAttribute(*target);
}

// --- colour wells ------------------------------------------------------------------------------------

void CLVStylePanel::deactivateAllColorWells()
{
    // The wells are null until the window's controls are made, and this may be called earlier.
    if (lineColorWell_)
        lineColorWell_->deactivate();
    if (fillColorWell_)
        fillColorWell_->deactivate();
}

CLVColorWell *CLVStylePanel::activeColorWell() const
{
    // A hidden palette answers null even if one of its wells is still active. The test also comes
    // before the wells are used, as they do not exist until the window is made.
    if (!isPanelVisible())
        return nullptr;
    if (fillColorWell_->isActive())
        return fillColorWell_;
    if (lineColorWell_->isActive())
        return lineColorWell_;
    return nullptr;
}

// --- window ------------------------------------------------------------------------------------------

QWidget *CLVStylePanel::makeWindow()
{
    // The order matters: layout and connections both use the pointers that makeControls sets.
    // layOutControls and panelForm are virtual, so the compact form gets its own rows and window
    // name while sharing the controls and their handlers.
    return makeRollupPanelWindow(panelForm() == kPanelFormFull ? QStringLiteral("CLVStyle") : QStringLiteral("CLVStyleMini"), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

void CLVStylePanel::makeControls(QWidget *window)
{
    // Every control is a child of the window, so Qt deletes it with the window; the members are
    // plain pointers that own nothing.
    lineColorWell_ = new CLVColorWell(window);
    fillColorWell_ = new CLVColorWell(window);
    strokePositionPopUp_ = new QComboBox(window);
    windingRulePopUp_ = new QComboBox(window);
    joinStylePopUp_ = new QComboBox(window);
    capStylePopUp_ = new QComboBox(window);
    fillCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Fill")), window);
    lineCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Line")), window);
    lineWidthSlider_ = new CLVDoubleSlider(window);
    lineWidthTextField_ = new QLineEdit(window);
    miterLimitSlider_ = new CLVDoubleSlider(window);
    miterLimitTextField_ = new QLineEdit(window);
}

void CLVStylePanel::layOutControls(QWidget *window)
{
    auto *grid = new QGridLayout(window);
    const auto label = [window](const char *text) { return new QLabel(clvLocalizedString(QString::fromLatin1(text)), window); };
    // The post-increment sits in the last widget of each row, so the widgets before it share that
    // row. A new control placed after it would land one row lower.
    int row = 0;
    grid->addWidget(fillColorWell_, row, 0);
    grid->addWidget(fillCheckbox_, row++, 1);
    grid->addWidget(lineColorWell_, row, 0);
    grid->addWidget(lineCheckbox_, row++, 1);
    grid->addWidget(label("Width"), row, 0);
    grid->addWidget(lineWidthSlider_, row, 1);
    grid->addWidget(lineWidthTextField_, row++, 2);
    grid->addWidget(label("Miter Limit"), row, 0);
    grid->addWidget(miterLimitSlider_, row, 1);
    grid->addWidget(miterLimitTextField_, row++, 2);
    grid->addWidget(label("Winding"), row, 0);
    // A pop-up spans the columns of both the slider and the text field, since its row has no third
    // widget.
    grid->addWidget(windingRulePopUp_, row++, 1, 1, 2);
    grid->addWidget(label("Join"), row, 0);
    grid->addWidget(joinStylePopUp_, row++, 1, 1, 2);
    grid->addWidget(label("Cap"), row, 0);
    grid->addWidget(capStylePopUp_, row++, 1, 1, 2);
    grid->addWidget(label("Position"), row, 0);
    grid->addWidget(strokePositionPopUp_, row++, 1, 1, 2);
    grid->addWidget(makeOptionButtons(window), row++, 0, 1, 3);
}

void CLVStylePanel::connectControls()
{
    // The clicked signal, unlike toggled, is not sent by setChecked, so a sync that updates the
    // box does not run the action and change the graphics. The pop-ups use activated below for the
    // same reason: setCurrentIndex does not send it.
    connect(fillCheckbox_, &QCheckBox::clicked, this, [this] { fillCheckboxAction(); });
    connect(lineCheckbox_, &QCheckBox::clicked, this, [this] { lineCheckboxAction(); });
    fillColorWell_->setPickHandler([this](const Color &) { fillColorWellAction(); });
    lineColorWell_->setPickHandler([this](const Color &) { lineColorWellAction(); });
    lineWidthSlider_->setMoveHandler([this](double value) { lineWidthSliderAction(value); });
    miterLimitSlider_->setMoveHandler([this](double value) { miterLimitSliderAction(value); });
    // Fields act only on what the user typed, not on the text a sync wrote.
    connect(lineWidthTextField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(lineWidthTextField_))
            lineWidthTextFieldAction();
    });
    connect(miterLimitTextField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(miterLimitTextField_))
            miterLimitTextFieldAction();
    });
    connect(windingRulePopUp_, &QComboBox::activated, this, [this] { windingRulePopupAction(); });
    connect(strokePositionPopUp_, &QComboBox::activated, this, [this] { strokePositionPopupAction(); });
    connect(joinStylePopUp_, &QComboBox::activated, this, [this] { joinStylePopupAction(); });
    connect(capStylePopUp_, &QComboBox::activated, this, [this] { capStylePopupAction(); });
}

void CLVStylePanel::windowDidLoad()
{
    // The pop-ups must be filled before a sync, which finds the current value by its title among
    // these items.
    fillStylePopup(strokePositionPopUp_, CLVGraphicStyle::strokePositionNameStrings());
    fillStylePopup(windingRulePopUp_, CLVGraphicStyle::windingRuleNameStrings());
    fillStylePopup(joinStylePopUp_, CLVGraphicStyle::lineJoinNameStrings());
    fillStylePopup(capStylePopUp_, {lineCapName(LineCap::Butt, true), lineCapName(LineCap::Square, true),
                                    lineCapName(LineCap::Round, true)});
    fillColorWell_->setFixedSize(36, 22);
    lineColorWell_->setFixedSize(36, 22);
}

// --- synchronisation -----------------------------------------------------------------------------------

void CLVStylePanel::syncFillControls(const CLVGraphic *lead, const CLVGraphicStyle &style)
{
    // A gradient or opaque pattern covers the fill: the box cannot show or change it.
    const bool fillCovered =
        lead && ((lead->acceptsGradientFill() && lead->gradientFillIsOn()) || (lead->acceptsPattern() && lead->patternIsOpaque()));
    // A covered fill shows as unchecked even when the style draws one: with a gradient on and
    // drawsFill true, the box is disabled and empty.
    fillCheckbox_->setEnabled(!fillCovered);
    fillCheckbox_->setChecked(!fillCovered && style.drawsFill());
    // A gradient, pattern or hatch keeps the winding rule available even when the style itself
    // draws no fill.
    windingRulePopUp_->setEnabled(style.drawsFill()
                                  || (lead && (lead->gradientFillIsOn() || lead->patternIsOn() || lead->hatchIsOn())));
}

void CLVStylePanel::syncPanel()
{
    // Before the window has loaded there are no controls to update, and the target is left
    // unchanged.
    if (!windowHasLoaded())
        return;
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    fineScale().syncFormatters();
    // Held from here until the last line, while values are written into the controls. There is no
    // return in between; one added here would have to release the hold first.
    setHoldoffSync(true);
    // The lead graphic's style wins; with no lead, or a lead without a style, the style for new
    // graphics is shown. The reference taken next stays valid as long as the target is not
    // replaced, so nothing below may assign it.
    panelTarget_ = lead && lead->graphicStyle() ? lead->graphicStyle() : userDefaultGraphicStyle();
    const CLVGraphicStyle &style = *panelTarget_;
    const bool lineStyle = style.acceptLineStyle();

    syncFillControls(lead.get(), style);
    // The constants and the style's width are in points, so range and value are both converted to
    // the target units. The range is set again at each sync, and before the value, so that the
    // value meets the current limits.
    lineWidthSlider_->setDoubleRange(scaleToTargetUnits(kStyleLineWidthSliderMinimum),
                                     scaleToTargetUnits(kStyleLineWidthSliderMaximum));
    lineWidthSlider_->setDoubleValue(scaleToTargetUnits(style.lineWidth()));
    lineWidthTextField_->setText(formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(style.lineWidth())));
    // Called for its effect, with the answer ignored: it uses up the edit state after setText, so
    // that leaving the field later does not count as typing.
    takeLineEditEdit(lineWidthTextField_);

    // The miter limit matters for mitered joins alone, so both of its controls are off for other
    // joins and for styles that accept no line style.
    const bool miter = lineStyle && style.lineJoinStyle() == LineJoin::Miter;
    // A miter limit is a ratio, not a length, so it is not converted to the target units. The
    // slider ends at 25 while the field takes up to 30, so for a limit of 28 the field is the
    // control that shows the exact value.
    miterLimitSlider_->setDoubleRange(kStyleMiterLimitFieldMinimum, kStyleMiterLimitSliderMaximum);
    miterLimitSlider_->setDoubleValue(style.miterLimit());
    miterLimitTextField_->setText(formattedNumberString(panelTargetFormatter(), style.miterLimit()));
    takeLineEditEdit(miterLimitTextField_);
    miterLimitSlider_->setEnabled(miter);
    miterLimitTextField_->setEnabled(miter);

    fillColorWell_->setEnabled(style.drawsFill());
    lineColorWell_->setEnabled(lineStyle);
    strokePositionPopUp_->setEnabled(lineStyle);
    selectStylePopupTitle(joinStylePopUp_, style.lineJoinStyleName());
    selectStylePopupTitle(capStylePopUp_, style.lineCapStyleName());
    selectStylePopupTitle(windingRulePopUp_, style.windingRuleName());
    selectStylePopupTitle(strokePositionPopUp_, style.strokePositionName());

    // The box stays enabled whatever the style is, because it is how the user turns a missing line
    // back on. The other line controls follow lineStyle.
    lineCheckbox_->setEnabled(true);
    lineCheckbox_->setChecked(style.drawsLine());
    lineWidthTextField_->setEnabled(lineStyle);
    lineWidthSlider_->setEnabled(lineStyle);
    joinStylePopUp_->setEnabled(lineStyle);
    capStylePopUp_->setEnabled(lineStyle);

    showStyleWellColor(fillColorWell_, style.fillColor());
    showStyleWellColor(lineColorWell_, style.lineColor());
    setHoldoffSync(false);
}

} // namespace velloran
