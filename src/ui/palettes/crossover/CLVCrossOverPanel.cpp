// The crossovers palette's set-up, window and synchronisation.
#include "ui/palettes/crossover/CLVCrossOverPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/roles/PathRole.h"
#include "ui/palettes/crossover/CLVCrossOverMini.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/panels/PanelControlValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

// Null has two causes, a graphic that is no path and a path without a crossover of its own;
// panelTarget() treats both alike.
std::shared_ptr<const CLVCrossOver> crossOverOfPath(const CLVGraphic &graphic)
{
    const PathRole *path = graphic.role<PathRole>();
    return path ? path->crossOver() : nullptr;
}

// Use current resyncs; use default also clears the selection, so that the palette shows the
// default it brought back.
const AttributeDefaultsSlot<CLVCrossOver> kCrossOverDefaults{
    kCrossOverDefaultsKey, userDefaultCrossOver, setUserDefault<CLVCrossOver>, crossOverOfPath,
    DefaultsFollowUp::Sync, DefaultsFollowUp::ClearSelectionAndSync, DefaultsFollowUp::Sync};

// The style menu's groups begin at these styles.
bool startsStyleGroup(std::uint32_t style)
{
    return style == kCrossOverStyleJumper || style == kCrossOverStyleDot || style == kCrossOverStyleZBreak;
}

// The inactive look of a slider and its field: 50 of 0 to 100, "0.0", both disabled.
void resetPair(CLVDoubleSlider *slider, QLineEdit *field)
{
    slider->setDoubleRange(0, 100);
    slider->setDoubleValue(50);
    showFieldText(field, QStringLiteral("0.0"));
    slider->setEnabled(false);
    field->setEnabled(false);
}

int visibleLayerCount(const CLVDocument &document)
{
    // Null entries are skipped, and a layer in any state but Off counts. begin() and end() come
    // from separate calls, so layers() must hand out the same container each time.
    return int(std::count_if(documentContextOf(document).layers().begin(), documentContextOf(document).layers().end(), [](const auto &layer) {
        return layer && layer->layerState() != LayerState::Off;
    }));
}

} // namespace

double crossOverPlaceWithinBounds(double place, double lowest, double highest)
{
    // A place just outside the bounds is pulled to the nearer edge, one farther off goes to the
    // middle. With bounds of 100 to 200, a place beyond 200 by no more than the reach gives 200,
    // and anything farther gives 150. A place exactly at the reach still counts as near.
    if (place < lowest - kCrossOverEdgeReach || place > highest + kCrossOverEdgeReach)
        return (lowest + highest) / 2;
    // std::clamp requires that lowest is not above highest, so callers must pass the bounds in
    // order.
    return std::clamp(place, lowest, highest);
}

CLVCrossOverPanel::CLVCrossOverPanel(CLVPanelServices services) : AttributeDefaultsPanel<CLVCrossOver>(kCrossOverDefaults, std::move(services))
{
    useLocaleLengthUnits(2, 1, false);
}

CLVCrossOverPanel::~CLVCrossOverPanel() = default;

CLVCrossOverPanel &CLVCrossOverPanel::sharedPanelController()
{
    return sharedPanel<CLVCrossOverPanel>();
}

bool CLVCrossOverPanel::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

CLVPanel &CLVCrossOverPanel::otherController()
{
    // The compact form derives from this class and its header includes this one's, so the two can
    // refer to each other only from the source file.
    return CLVCrossOverMini::sharedPanelController();
}

const PanelIdentity &CLVCrossOverPanel::identity() const
{
    // The compact form answers with the same name and number; the three heights are what differs.
    static const PanelIdentity panel{QStringLiteral("CrossOver"), 9620000, 46, 98, 206,
                                     QString::fromLatin1(kCrossOverPanelHelpPage)};
    return panel;
}

std::shared_ptr<const CLVCrossOver> CLVCrossOverPanel::panelTarget() const
{
    // leadGraphic() is not const, hence the cast in a method that changes nothing itself.
    const std::shared_ptr<CLVGraphic> lead = const_cast<CLVCrossOverPanel *>(this)->leadGraphic();
    // There are three outcomes: the lead's own crossover, the inactive default for a lead that has
    // none, and the user's default when nothing is selected. syncPanel() and propertyDragData()
    // use the result without a null test, so each of them has to yield an object.
    if (std::shared_ptr<const CLVCrossOver> own = lead ? crossOverOfPath(*lead) : nullptr)
        return own;
    // A path without a crossover of its own has the inactive default one.
    return lead ? CLVCrossOver::sharedDefaultDefault() : userDefaultCrossOver();
}

QByteArray CLVCrossOverPanel::propertyDragData() const
{
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    // An inactive crossover gives empty data instead of its encoded settings.
    if (!target->activeCrossOver())
        return {};
    return CLVGraphic::dataFromPesistentAttribute(*target);
}

CLVLayer *CLVCrossOverPanel::positionLayer()
{
    // A lead graphic settles the answer even if it has no layer: the result is then null, not the
    // active layer. Null also comes back when nothing is selected and no document is in the main
    // window.
    if (const std::shared_ptr<CLVGraphic> lead = leadGraphic())
        return lead->graphicLayer();
    const std::shared_ptr<CLVDocument> main = mainWindowDocument();
    return main ? editContextOf(main.get())->activeLayer() : nullptr;
}

// --- window -----------------------------------------------------------------------------------------------

QWidget *CLVCrossOverPanel::makeWindow()
{
    // The order is fixed: layOutControls(), which the compact form overrides, places the controls
    // that makeControls() created, and connectControls() uses the same pointers. The virtual
    // autosave name gives each form its own.
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

void CLVCrossOverPanel::makeControls(QWidget *content)
{
    // Each control is made for both forms, because syncing writes to them without null tests.
    styleCrossOverPopup_ = new QComboBox(content);
    positionCrossOverPopup_ = new QComboBox(content);
    directionCrossOverPopup_ = new QComboBox(content);
    acrossPositionCrossOverSlider_ = new CLVDoubleSlider(content);
    acrossPositionCrossOverText_ = new QLineEdit(content);
    acrossTitleCrossOverText_ = new QLabel(clvLocalizedString(QStringLiteral("Along")), content);
    lengthSizeCrossOverText_ = new QLineEdit(content);
    lengthSizeCrossOverSlider_ = new CLVDoubleSlider(content);
    activeCrossOverCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Active")), content);
    includeOtherLayersCrossOverCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Include Other Layers")), content);
    heightSizeCrossOverSlider_ = new CLVDoubleSlider(content);
    heightSizeCrossOverText_ = new QLineEdit(content);
}

void CLVCrossOverPanel::layOutControls(QWidget *content)
{
    const auto label = [content](const char *text) { return new QLabel(clvLocalizedString(QString::fromLatin1(text)), content); };
    auto *grid = new QGridLayout;
    // The row number moves on only with the last widget of a row, so a label, its slider and its
    // field share one row. Keep the ++ on the last one when adding widgets.
    int row = 0;
    grid->addWidget(activeCrossOverCheckbox_, row, 0);
    grid->addWidget(includeOtherLayersCrossOverCheckbox_, row++, 1, 1, 2);
    grid->addWidget(label("Style"), row, 0);
    grid->addWidget(styleCrossOverPopup_, row++, 1, 1, 2);
    grid->addWidget(label("Direction"), row, 0);
    grid->addWidget(directionCrossOverPopup_, row++, 1, 1, 2);
    grid->addWidget(label("Position"), row, 0);
    grid->addWidget(positionCrossOverPopup_, row++, 1, 1, 2);
    // This label is a member, unlike its neighbours, because syncActive() rewrites it as "Across",
    // "Down" or "Along".
    grid->addWidget(acrossTitleCrossOverText_, row, 0);
    grid->addWidget(acrossPositionCrossOverSlider_, row, 1);
    grid->addWidget(acrossPositionCrossOverText_, row++, 2);
    grid->addWidget(label("Width"), row, 0);
    grid->addWidget(lengthSizeCrossOverSlider_, row, 1);
    grid->addWidget(lengthSizeCrossOverText_, row++, 2);
    grid->addWidget(label("Height"), row, 0);
    grid->addWidget(heightSizeCrossOverSlider_, row, 1);
    grid->addWidget(heightSizeCrossOverText_, row++, 2);
    auto *help = new QToolButton(content);
    help->setText(QStringLiteral("?"));
    connect(help, &QToolButton::clicked, this, [this] { crossOverHelpAction(); });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(makeOptionButtons(content), 1);
    bottom->addWidget(help);
    auto *column = new QVBoxLayout(content);
    column->addLayout(grid);
    column->addLayout(bottom);
}

void CLVCrossOverPanel::connectControls()
{
    connect(activeCrossOverCheckbox_, &QCheckBox::clicked, this, [this](bool on) { activeCrossOverCheckboxAction(on); });
    connect(includeOtherLayersCrossOverCheckbox_, &QCheckBox::clicked, this,
            [this](bool on) { includeOtherLayersCrossOverCheckboxAction(on); });
    const auto onChoice = [this](QComboBox *popup, void (CLVCrossOverPanel::*action)(const QString &)) {
        // The item's text is passed on, not its index. The popup and the action are captured by
        // value since the connection outlives this helper's parameters.
        connect(popup, &QComboBox::activated, this, [this, popup, action](int item) { (this->*action)(popup->itemText(item)); });
    };
    onChoice(styleCrossOverPopup_, &CLVCrossOverPanel::styleCrossOverPopupAction);
    onChoice(positionCrossOverPopup_, &CLVCrossOverPanel::positionCrossOverPopupAction);
    onChoice(directionCrossOverPopup_, &CLVCrossOverPanel::directionCrossOverPopupAction);
    acrossPositionCrossOverSlider_->setMoveHandler([this](double value) { acrossPositionCrossOverValueAction(value); });
    // The slider hands over a number but the field its raw text, because what was typed means a
    // percentage or a place in the document depending on the position kind. The width and height
    // fields below are read as plain numbers instead.
    connect(acrossPositionCrossOverText_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(acrossPositionCrossOverText_))
            acrossPositionCrossOverValueAction(acrossPositionCrossOverText_->text());
    });
    // Slider and field end in the same action. The captures are by value, as the handlers run long
    // after this helper has returned.
    const auto pair = [this](CLVDoubleSlider *slider, QLineEdit *field, void (CLVCrossOverPanel::*action)(double)) {
        slider->setMoveHandler([this, action](double value) { (this->*action)(value); });
        connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
            if (takeLineEditEdit(field))
                (this->*action)(doubleValueOfLineEdit(field));
        });
    };
    pair(lengthSizeCrossOverSlider_, lengthSizeCrossOverText_, &CLVCrossOverPanel::lengthSizeCrossOverValueAction);
    pair(heightSizeCrossOverSlider_, heightSizeCrossOverText_, &CLVCrossOverPanel::heightSizeCrossOverValueAction);
}

void CLVCrossOverPanel::windowDidLoad()
{
    for (std::uint32_t style = 0; style < kCrossOverStyleCount; ++style) {
        // A separator takes up an index of its own, so from the first one on a popup index no
        // longer equals the style number. Choices and selections therefore go by title.
        if (startsStyleGroup(style))
            styleCrossOverPopup_->insertSeparator(styleCrossOverPopup_->count());
        styleCrossOverPopup_->addItem(CLVCrossOver::nameFromSyleCrossOver(style, true));
    }
    for (std::uint32_t position : {kCrossOverPositionPercent, kCrossOverPositionAcross, kCrossOverPositionDown,
                                   kCrossOverPositionAutomatic})
        positionCrossOverPopup_->addItem(CLVCrossOver::nameFromPositionCrossOver(position, true));
    for (std::uint32_t direction : {kCrossOverDirectionRight, kCrossOverDirectionLeft, kCrossOverDirectionAlternate})
        directionCrossOverPopup_->addItem(CLVCrossOver::nameFromDirectionCrossOver(direction, true));
    // Either button may be absent, so each is tested before it is renamed.
    if (setCurrentForNewItemsButton())
        setCurrentForNewItemsButton()->setText(clvLocalizedString(QStringLiteral("Current")));
    if (setDefaultForNewItemsButton())
        setDefaultForNewItemsButton()->setText(clvLocalizedString(QStringLiteral("Default")));
}

// --- synchronisation -----------------------------------------------------------------------------------

void CLVCrossOverPanel::syncPanel()
{
    // Until the window has loaded the control pointers are null.
    if (!windowHasLoaded())
        return;
    // The formatters are brought up to date first, since the texts written below depend on them.
    fineScale().syncFormatters();
    // The flag must be cleared again at the end, so a return added in between would leave it set.
    setHoldoffSync(true);
    const std::shared_ptr<const CLVCrossOver> target = panelTarget();
    // Style and direction are shown for an active and an inactive crossover alike. The position
    // title is set only for an active one; otherwise that popup is disabled and keeps its last
    // title.
    showSelectedTitle(styleCrossOverPopup_, target->styleCrossOverName());
    if (target->activeCrossOver())
        syncActive(*target);
    else
        syncInactive();
    showSelectedTitle(directionCrossOverPopup_, target->directionCrossOverName());
    setHoldoffSync(false);
}

void CLVCrossOverPanel::syncActive(const CLVCrossOver &target)
{
    activeCrossOverCheckbox_->setEnabled(true);
    showCheckedState(activeCrossOverCheckbox_, true);
    directionCrossOverPopup_->setEnabled(target.acceptsDirectionCrossOver());
    positionCrossOverPopup_->setEnabled(true);
    showSelectedTitle(positionCrossOverPopup_, target.positionCrossOverName());
    // The box starts off here, and only the automatic position further down can switch it on
    // again.
    includeOtherLayersCrossOverCheckbox_->setEnabled(false);
    showCheckedState(includeOtherLayersCrossOverCheckbox_, false);

    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    const std::uint32_t position = target.positionCrossOver();
    if (position == kCrossOverPositionAcross || position == kCrossOverPositionDown) {
        const bool across = position == kCrossOverPositionAcross;
        acrossTitleCrossOverText_->setText(clvLocalizedString(across ? QStringLiteral("Across") : QStringLiteral("Down")));
        CLVLayer *layer = lead ? lead->graphicLayer() : nullptr;
        // Places are measured through a layer, so without one, as when nothing is selected, there
        // is no range to show.
        if (!layer) {
            resetPair(acrossPositionCrossOverSlider_, acrossPositionCrossOverText_);
        } else {
            // Bounds and place are canvas coordinates and go through docPlace() to become document
            // lengths for the slider.
            const Rect bounds = lead->hiddenBounds();
            const double lowest = across ? bounds.minX() : bounds.minY();
            const double highest = across ? bounds.maxX() : bounds.maxY();
            const double place = across ? target.acrossCrossOver() : target.downCrossOver();
            const auto docPlace = [layer, across](double canvas) {
                return layer->docLengthFromNativeLength(across ? layer->xNativePositionFromXScreenPosition(canvas)
                                                               : layer->yNativePositionFromYScreenPosition(canvas));
            };
            const double from = docPlace(lowest);
            const double to = docPlace(highest);
            // The layer's conversion may reverse an axis, so the ends are sorted: if the lowest
            // canvas place gives 300 and the highest 200, the range is 200 to 300.
            acrossPositionCrossOverSlider_->setDoubleRange(std::min(from, to), std::max(from, to));
            // Only the slider gets the clamped place. With bounds of 100 to 200 and a place of 230
            // it stands at the end for 200, while the field below reports 230 itself.
            acrossPositionCrossOverSlider_->setDoubleValue(docPlace(std::clamp(place, lowest, highest)));
            DisplayReportField field;
            CLVDisplayDetails &details = editContextOf(layer->layerDocument())->displayDetails();
            if (across)
                details.reportAcross(&field, place, *layer);
            else
                details.reportDown(&field, place, *layer);
            showFieldText(acrossPositionCrossOverText_, field.stringValue);
            acrossPositionCrossOverText_->setToolTip(field.toolTip);
            acrossPositionCrossOverSlider_->setEnabled(true);
            acrossPositionCrossOverText_->setEnabled(true);
        }
    } else {
        const bool automatic = position == kCrossOverPositionAutomatic;
        acrossTitleCrossOverText_->setText(clvLocalizedString(QStringLiteral("Along")));
        double along = target.alongCrossOver();
        if (automatic) {
            // An automatic place outside 0 to 1 shows as the middle, whereas a percent place is
            // clamped further down: 1.3 puts the slider at 50 for the first and at 100 for the
            // second.
            if (along < 0 || along > 1)
                along = 0.5;
            CLVDocument *document = lead && lead->graphicLayer() ? lead->graphicLayer()->layerDocument() : nullptr;
            // With nothing selected the box is offered, as there is no drawing to count layers in.
            // For a selected path it needs at least two layers that are not off. When the box is
            // not offered it shows no tick, whatever the crossover holds.
            const bool otherLayers = !lead || (document && visibleLayerCount(*document) >= 2);
            includeOtherLayersCrossOverCheckbox_->setEnabled(otherLayers);
            showCheckedState(includeOtherLayersCrossOverCheckbox_, otherLayers && target.includeOtherLayers());
        }
        along = std::clamp(along, 0.0, 1.0);
        acrossPositionCrossOverSlider_->setDoubleRange(0, 100);
        // The slider works in percent and the formatter takes the fraction: 0.25 sets the slider
        // to 25 and goes to the field as 0.25.
        acrossPositionCrossOverSlider_->setDoubleValue(100 * along);
        showFieldText(acrossPositionCrossOverText_, formattedNumberString(panelTargetPercentFormatter(), along));
        // The automatic place follows the first crossing found.
        acrossPositionCrossOverSlider_->setEnabled(!automatic);
        acrossPositionCrossOverText_->setEnabled(!automatic);
    }

    const double low = scaleToTargetUnits(kCrossOverSizeSliderMinimum);
    const double high = scaleToTargetUnits(kCrossOverSizeSliderMaximum);
    const Size size = target.sizeCrossOver();
    lengthSizeCrossOverSlider_->setEnabled(true);
    lengthSizeCrossOverText_->setEnabled(true);
    // The ranges are set before the values because the limits change with the units shown.
    lengthSizeCrossOverSlider_->setDoubleRange(low, high);
    heightSizeCrossOverSlider_->setDoubleRange(low, high);
    // A style that makes no use of height only disables the pair; the stored height is still
    // shown.
    const bool height = target.heightAppliesCrossOver();
    heightSizeCrossOverSlider_->setEnabled(height);
    heightSizeCrossOverText_->setEnabled(height);
    lengthSizeCrossOverSlider_->setDoubleValue(scaleToTargetUnits(size.width));
    heightSizeCrossOverSlider_->setDoubleValue(scaleToTargetUnits(size.height));
    showFieldText(lengthSizeCrossOverText_, formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(size.width)));
    showFieldText(heightSizeCrossOverText_, formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(size.height)));
}

void CLVCrossOverPanel::syncInactive()
{
    showCheckedState(activeCrossOverCheckbox_, false);
    // Also with nothing selected: the box then switches the crossover new paths get.
    activeCrossOverCheckbox_->setEnabled(true);
    includeOtherLayersCrossOverCheckbox_->setEnabled(false);
    showCheckedState(includeOtherLayersCrossOverCheckbox_, false);
    positionCrossOverPopup_->setEnabled(false);
    directionCrossOverPopup_->setEnabled(false);
    // Only the controls are reset. The crossover keeps its sizes, and syncActive() restores the
    // real ranges once it is active.
    resetPair(acrossPositionCrossOverSlider_, acrossPositionCrossOverText_);
    resetPair(lengthSizeCrossOverSlider_, lengthSizeCrossOverText_);
    resetPair(heightSizeCrossOverSlider_, heightSizeCrossOverText_);
}

} // namespace velloran
