// The Scale palette's window, its defaults and its sync.
#include "ui/scale/CLVScalePanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/DimensionPrecision.h"
#include "model/layer/CLVLayer.h"
#include "model/page/PaperCatalogue.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace velloran {

namespace {

// Builds the Scale palette's controls, fills them from the scale being edited and keeps the
// default scale. makeWindow creates and connects the controls, windowDidLoad fills the fixed
// lists, and syncPanel then rewrites what they show from a copy of the target scale. Edits travel
// the other way: a connected handler reads its control, changes a copy of the same scale and hands
// it on. The control pointers are null until makeWindow has run, so a sync before that does
// nothing. The steps within a sync depend on their order, since later ones read or overwrite what
// earlier ones left.
const QString kScalePanelName = QStringLiteral("Scale");
const QString kScalePanelAutosaveName = QStringLiteral("CLVScale");
constexpr int kScalePanelMenuTag = 9502000;
constexpr double kScalePanelMinHeight = 102;
constexpr double kScalePanelMidHeight = 147;
constexpr double kScalePanelMaxHeight = 298;
// No unit: a scale without its own from or to unit.
constexpr int kScalePanelNoUnit = 16;
// The archive precisions the menu offers for choosing; fewer digits than this are only shown.
constexpr int kScalePanelFirstOfferedPrecision = 6;

// The paper unit in which a display unit's drawn side is naturally entered.
int scalePanelPaperUnitOf(int displayUnits)
{
    // Used when a scale has no usable from unit. A scale displayed in feet gets inches for its
    // drawn side, one in microns gets millimetres, and one in picas gets points.
    switch (displayUnits) {
    case kUnitsFeet:
    case kUnitsInches:
    case kUnitsYards:
    case kUnitsRods:
    case kUnitsMiles:
        return kUnitsInches;
    case kUnitsMillimeters:
    case kUnitsMicrons:
    case kUnitsNanometers:
        return kUnitsMillimeters;
    case kUnitsPoints:
    case kUnitsPicas:
        return kUnitsPoints;
    default: // kilometres, metres, centimetres, mils, kyu, shaku
        return kUnitsCentimeters;
    }
}

// True for the large units and for the no-unit index. syncUnitsAndRatio swaps such a from unit for
// the paper unit of the display units, so a stored from unit of feet on a scale displayed in feet
// is shown as inches.
bool scalePanelUnitIsNotPaper(int index)
{
    return index == kUnitsFeet || index == kUnitsYards || index == kUnitsMiles || index == kUnitsKilometers
           || index == kUnitsMeters || index == kScalePanelNoUnit;
}

// Selects an entry by its text. A title the list lacks gives -1 and leaves the selection alone,
// which syncUnitsAndRatio allows for by reading the pop-ups back. The blocker keeps this change
// from reaching listeners as if the user had made it.
void scalePanelSelect(QComboBox *popup, const QString &title)
{
    const QSignalBlocker blocker(popup);
    const int index = popup->findText(title);
    if (index >= 0)
        popup->setCurrentIndex(index);
}

// Writes a number into a field with the locale's decimal separator and without grouping. QLineEdit
// does not emit editingFinished for setText, so the edit handlers do not run.
void scalePanelShow(QLineEdit *field, const QString &pattern, double value)
{
    NumberFormatter formatter;
    formatter.usesGroupingSeparator = false;
    formatter.decimalSeparator = localeDecimalSeparator();
    formatter.format = pattern;
    field->setText(formattedNumberString(formatter, value));
}

QString scalePanelToPattern(double to)
{
    if (to < 0.0001)
        return QStringLiteral("#0.0000000001");
    if (to < 0.01)
        return QStringLiteral("#0.00000001");
    if (to > 10000)
        return QStringLiteral("#0.00001");
    return QStringLiteral("#0.000001");
}

} // namespace

CLVScalePanel::CLVScalePanel(CLVPanelServices services)
    : CLVPanel(std::move(services))
{
    // The settings are changed on a copy, so the copy has to be stored before the formatters are
    // synced, or they would be set up from the former values. Lengths show two digits, in
    // millimetres on a metric system and in points otherwise.
    CLVFineScale scale = fineScale();
    scale.setUnitsFineScale(usesMetricSystem() ? CLVUnits::mm() : CLVUnits::points());
    scale.setPrecisionFineScale(2);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(false);
    scale.setAngleUsed(false);
    setFineScale(scale);
    fineScale().syncFormatters();
}

CLVScalePanel::~CLVScalePanel()
{
    // The sync manager must let go of the panel here, before the object ends, so that no later
    // sync is sent to it.
    syncManager().forget(this);
}

const PanelIdentity &CLVScalePanel::identity() const
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid for callers.
    static const PanelIdentity identity{kScalePanelName, kScalePanelMenuTag, kScalePanelMinHeight,
                                        kScalePanelMidHeight, kScalePanelMaxHeight, QStringLiteral("scalePanel.htm")};
    return identity;
}

// --- defaults ----------------------------------------------------------------------------------------

std::optional<PlistDictionary> CLVScalePanel::defaultDefault() const
{
    return CLVScale::makeDefaultDefault().propertyListRepresentation();
}

std::optional<PlistDictionary> CLVScalePanel::defaultPanelTarget() const
{
    return CLVScale::userDefaultScale().propertyListRepresentation();
}

void CLVScalePanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // The dictionary is read into a scale of its own and only the settings copyScaleSettings
    // carries over are put on the present default. useDefaults differs: it starts again from the
    // built-in default.
    CLVScale loaded;
    loaded.loadPropertyListRepresentation(dictionary);
    CLVScale shared = CLVScale::userDefaultScale();
    copyScaleSettings(shared, loaded);
    setUserDefault<CLVScale>(shared);
}

void CLVScalePanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    // The active layer's scale is offered as the new default. Without a drawing or an active
    // layer, useCurrent is given nullopt instead of a dictionary.
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    CLVLayer *layer = document ? document->activeLayer() : nullptr;
    useCurrent(layer ? std::optional(layer->clvScale().propertyListRepresentation()) : std::nullopt, buttonModifiers);
}

void CLVScalePanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    CLVPanel::useDefaults(dictionary, scope);
    // Starting from the built-in default means that a missing dictionary resets everything to it.
    // A dictionary is loaded over that start, not over the former user default.
    CLVScale fresh = CLVScale::makeDefaultDefault();
    if (dictionary)
        fresh.loadPropertyListRepresentation(*dictionary);
    setUserDefault<CLVScale>(fresh);
    requestSync();
}

// --- window ------------------------------------------------------------------------------------------

QWidget *CLVScalePanel::makeWindow()
{
    // The controls are children of this widget and are deleted with it; the members only point at
    // them. The panel itself has no parent and is returned to the caller.
    auto *panel = new QWidget;
    preparePanelWindow(panel, kScalePanelAutosaveName);
    panel->setWindowTitle(clvLocalizedString(kScalePanelName));

    scalePopup_ = new QToolButton(panel);
    // InstantPopup opens the menu on a plain click. The button's text is set separately by
    // syncScaleName, so it can show a name that is not an entry of the menu.
    scalePopup_->setPopupMode(QToolButton::InstantPopup);
    scalePopup_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    scalePopup_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scaleMenu_ = new QMenu(scalePopup_);
    scalePopup_->setMenu(scaleMenu_);
    titleField_ = new QLineEdit(panel);
    fromField_ = new QLineEdit(panel);
    toField_ = new QLineEdit(panel);
    fromUnitsPopup_ = new QComboBox(panel);
    toUnitsPopup_ = new QComboBox(panel);
    unitsPopup_ = new QComboBox(panel);
    originXField_ = new QLineEdit(panel);
    originYField_ = new QLineEdit(panel);
    plusToRightBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("+ to right")), panel);
    plusDownBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("+ down")), panel);
    precisionPopup_ = new QComboBox(panel);
    independentLayersBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Independent Layers")), panel);
    targetLayerPopup_ = new QComboBox(panel);

    auto *ratio = new QGridLayout;
    ratio->addWidget(fromField_, 0, 0);
    ratio->addWidget(fromUnitsPopup_, 0, 1);
    ratio->addWidget(new QLabel(QStringLiteral("="), panel), 0, 2);
    ratio->addWidget(toField_, 0, 3);
    ratio->addWidget(toUnitsPopup_, 0, 4);
    auto *origin = new QHBoxLayout;
    origin->addWidget(originXField_);
    origin->addWidget(originYField_);
    auto *axes = new QHBoxLayout;
    axes->addWidget(plusToRightBox_);
    axes->addWidget(plusDownBox_);
    auto *form = new QFormLayout;
    form->addRow(clvLocalizedString(QStringLiteral("Scale")), scalePopup_);
    form->addRow(clvLocalizedString(QStringLiteral("Ratio")), titleField_);
    form->addRow(ratio);
    form->addRow(clvLocalizedString(QStringLiteral("Units")), unitsPopup_);
    form->addRow(clvLocalizedString(QStringLiteral("Origin")), origin);
    form->addRow(axes);
    form->addRow(clvLocalizedString(QStringLiteral("Archive Precision")), precisionPopup_);
    form->addRow(independentLayersBox_);
    form->addRow(clvLocalizedString(QStringLiteral("Layer")), targetLayerPopup_);
    auto *layout = new QVBoxLayout(panel);
    layout->addLayout(form);

    // Validation runs each time the menu is about to open, so the state of its items fits that
    // moment. The panel is the context object of these connections, so Qt drops them when it is
    // destroyed.
    QObject::connect(scaleMenu_, &QMenu::aboutToShow, this, [this] { validateScaleMenu(); });
    QObject::connect(scaleMenu_, &QMenu::triggered, this, [this](QAction *item) { scaleMenuAction(item); });
    // QComboBox emits activated only for a choice by the user, even one that picks the same entry
    // again. The selections made by a sync therefore do not come back as edits.
    QObject::connect(unitsPopup_, &QComboBox::activated, this, [this] { unitsPopUpAction(); });
    QObject::connect(fromUnitsPopup_, &QComboBox::activated, this, [this] { unitsFromOrToPopUpAction(true); });
    QObject::connect(toUnitsPopup_, &QComboBox::activated, this, [this] { unitsFromOrToPopUpAction(false); });
    // editingFinished comes on Return and on loss of focus, whether or not anything was typed.
    // Each field therefore asks takeLineEditEdit first and runs its action only when that accepts
    // the edit.
    QObject::connect(originXField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(originXField_))
            originAction(true);
    });
    QObject::connect(originYField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(originYField_))
            originAction(false);
    });
    QObject::connect(fromField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(fromField_))
            ratioFieldsAction(true);
    });
    QObject::connect(toField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(toField_))
            ratioFieldsAction(false);
    });
    QObject::connect(titleField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(titleField_))
            scalePanelTargetAction();
    });
    // clicked is emitted for user clicks but not for setChecked, so syncPanel can set the boxes
    // without starting an edit and an undo step.
    QObject::connect(plusToRightBox_, &QCheckBox::clicked, this, [this] { axisBoxAction(true); });
    QObject::connect(plusDownBox_, &QCheckBox::clicked, this, [this] { axisBoxAction(false); });
    QObject::connect(precisionPopup_, &QComboBox::activated, this, [this] { archivePrecisionPopUpAction(); });
    QObject::connect(independentLayersBox_, &QCheckBox::clicked, this, [this] { independantLayersAction(); });
    // The index is turned into the entry's text at once because the layer is stored and looked up
    // by name.
    QObject::connect(targetLayerPopup_, &QComboBox::activated, this,
                     [this](int index) { targetLayerAction(targetLayerPopup_->itemText(index)); });
    return panel;
}

void CLVScalePanel::windowDidLoad()
{
    // The lists must be filled before the first sync, which selects entries by their text. The
    // from list holds paper units only, while the to list holds all units.
    unitsPopup_->addItems(CLVUnits::namesOfAllUnits());
    fromUnitsPopup_->addItems(CLVUnits::abreviationOfPaperUnits());
    toUnitsPopup_->addItems(CLVUnits::abreviationOfAllUnits());
    precisionPopup_->addItems(decimalArchivePrecisionNameStrings());
    syncPanel();
}

// --- target ------------------------------------------------------------------------------------------

CLVLayer *CLVScalePanel::targetLayer(CLVDocument &document) const
{
    // The stored name counts only while layers keep scales of their own. If no layer has that
    // name, the search falls through to the active layer, so callers must still allow for a null
    // result.
    if (document.independentLayerScales() && !document.scalePanelInspectingLayerName().isEmpty()) {
        if (CLVLayer *named = document.layerWithName(document.scalePanelInspectingLayerName()))
            return named;
    }
    return document.activeLayer();
}

CLVScale CLVScalePanel::targetScale()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    CLVLayer *layer = document ? targetLayer(*document) : nullptr;
    // The scale is returned by value: an action can change it freely, and nothing reaches the
    // layer until the result is applied.
    return layer ? layer->clvScale() : CLVScale::userDefaultScale();
}

// --- sync --------------------------------------------------------------------------------------------

void CLVScalePanel::syncPanel()
{
    // A sync can be asked for before the window exists; the title field stands for all controls,
    // as makeWindow creates them together.
    if (!titleField_)
        return;
    // The former hold-off state is kept and put back at the end, so a sync run inside another
    // held-off stretch does not lift the hold too early. While it is set, typedActionAllowed turns
    // down edits of the ratio fields.
    const bool wasHoldingOff = holdoffSync();
    setHoldoffSync(true);
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // A named layer that is gone: the active layer is the target from now on.
    if (document && document->independentLayerScales() && !document->scalePanelInspectingLayerName().isEmpty()
        && !document->layerWithName(document->scalePanelInspectingLayerName()))
        document->setScalePanelInspectingLayerName(QString());
    // Runs before the target scale is read because it can switch independent layer scales off, and
    // that changes which layer targetLayer returns.
    syncLayerControls(document.get());
    const CLVScale scale = targetScale();
    // The ratio goes in before the name, since syncScaleName may replace the numbers and units of
    // the ratio with the inch and foot reading.
    syncUnitsAndRatio(scale);
    syncScaleName(scale);
    originXField_->setText(formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(scale.origin().x)));
    originYField_->setText(formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(scale.origin().y)));
    plusToRightBox_->setChecked(scale.plusToRight());
    plusDownBox_->setChecked(scale.plusDown());
    {
        const QSignalBlocker blocker(precisionPopup_);
        // The clamp comes before the conversion to int, so a very large unsigned value cannot turn
        // negative and the lookup stays within the known precisions.
        precisionPopup_->setCurrentIndex(
            dimensionPrecision(int(std::min<std::uint32_t>(scale.archivePrecision(), kDimensionMaximumDecimalPrecision)),
                               kDimensionDecimalForm));
        // Rows below the first offered one are disabled for choosing, but setCurrentIndex still
        // accepts them, so a scale that already has such a low precision is shown as it is.
        if (auto *items = qobject_cast<QStandardItemModel *>(precisionPopup_->model())) {
            for (int row = 0; row < items->rowCount(); ++row)
                items->item(row)->setEnabled(row >= kScalePanelFirstOfferedPrecision);
        }
    }
    syncTitle(scale);
    setHoldoffSync(wasHoldingOff);
}

void CLVScalePanel::syncLayerControls(CLVDocument *document)
{
    const QSignalBlocker blocker(targetLayerPopup_);
    // The list is built anew on each sync, so renamed, added or removed layers need no tracking of
    // their own.
    targetLayerPopup_->clear();
    if (!document) {
        independentLayersBox_->setEnabled(false);
        independentLayersBox_->setChecked(false);
    } else if (document->layers().size() < 2) {
        // With fewer than two layers the setting is cleared in the document itself, not just in
        // the box, so targetLayer goes to the active layer from here on.
        document->setIndependentLayerScales(false);
        independentLayersBox_->setEnabled(false);
        independentLayersBox_->setChecked(false);
    } else {
        independentLayersBox_->setEnabled(true);
        independentLayersBox_->setChecked(document->independentLayerScales());
    }
    if (document && document->independentLayerScales() && document->layers().size() > 1) {
        for (const auto &layer : document->layers())
            targetLayerPopup_->addItem(layer->layerName());
        const CLVLayer *target = targetLayer(*document);
        // The entry is found by the name of the layer that targetLayer resolved, so the pop-up
        // shows the active layer when no name has been stored.
        targetLayerPopup_->setCurrentIndex(target ? targetLayerPopup_->findText(target->layerName()) : 0);
        return;
    }
    // This single entry stands in when there is nothing to choose. targetLayerAction compares with
    // the same localised text and ignores it.
    targetLayerPopup_->addItem(clvLocalizedString(QStringLiteral("Not Applicable")));
}

void CLVScalePanel::syncUnitsAndRatio(const CLVScale &scale)
{
    const int displayUnits = scale.units().units();
    scalePanelSelect(unitsPopup_, CLVUnits::unitNameFromIndex(displayUnits, true));
    int fromIndex = scale.unitsFrom() ? scale.unitsFrom()->units() : kScalePanelNoUnit;
    // Display units outside the known range have no paper unit to offer, so the index is then left
    // as it is.
    if (scalePanelUnitIsNotPaper(fromIndex) && displayUnits < kUnitsCount)
        fromIndex = scalePanelPaperUnitOf(displayUnits);
    int toIndex = scale.unitsTo() ? scale.unitsTo()->units() : kScalePanelNoUnit;
    // A scale without a to unit follows its display units, so changing those changes the real side
    // of the ratio as well.
    if (toIndex == kScalePanelNoUnit)
        toIndex = displayUnits;
    scalePanelSelect(fromUnitsPopup_, CLVUnits::unitAbreviationFromIndex(fromIndex, true));
    scalePanelSelect(toUnitsPopup_, CLVUnits::unitAbreviationFromIndex(toIndex, true));
    // The units the popups actually show: a unit they do not offer leaves the former choice.
    const CLVUnits shownFrom =
        CLVUnits::unitsFromIndex(CLVUnits::unitsIndexFromAbreviation(fromUnitsPopup_->currentText(), true));
    const CLVUnits shownTo =
        CLVUnits::unitsFromIndex(CLVUnits::unitsIndexFromAbreviation(toUnitsPopup_->currentText(), true));
    // The user's from number is kept, so a ratio typed as 2 = 8 is not reduced to 1 = 4. A number
    // below 1e-12, zero included, is shown as 1.
    const double from = scale.userFromValue() < 1e-12 ? 1 : scale.userFromValue();
    // The from number is converted to the to unit and multiplied by the factor. With a factor of
    // 48 and 1 inch drawn, the inch is 1/12 foot, so the field shows 4 feet. ratioFieldsAction
    // does the reverse.
    const double to = scale.scaleScale() * shownTo.convertDoubleFromUnits(from, shownFrom);
    scalePanelShow(toField_, scalePanelToPattern(to), to);
    scalePanelShow(fromField_, std::abs(from - 1) < 0.0001 ? QStringLiteral("#0.0") : QStringLiteral("#0.001"), from);
}

void CLVScalePanel::syncScaleName(const CLVScale &scale)
{
    buildScaleMenu(scale);
    const int displayUnits = scale.units().units();
    QString name;
    // The inch and foot reading is tried only if the scale has no units of its own, the user has
    // not just picked a ratio unit, and the display units are feet or inches. Otherwise the ratio
    // already shown stays.
    if (scale.unitsFrom() || scale.unitsTo() || (scalePanelFlags_ & 3) != 0
        || (displayUnits != kUnitsFeet && displayUnits != kUnitsInches)) {
        name = CLVScale::nameFromScale(scale.scaleScale());
    } else {
        CLVUnits suggestedFrom;
        CLVUnits suggestedTo;
        name = CLVScale::nameFromScale(scale.scaleScale(), &suggestedFrom, &suggestedTo);
        if (suggestedFrom.units() < kUnitsCount && suggestedTo.units() < kUnitsCount) {
            // The architect's scales read as so many inches to the foot.
            scalePanelShow(fromField_, QStringLiteral("#0.1"), 1);
            scalePanelSelect(fromUnitsPopup_, CLVUnits::unitAbreviationFromIndex(kUnitsInches, true));
            // Dividing by 12 turns the factor into feet per drawn inch: 48 reads as 1 inch = 4
            // feet and 96 as 1 inch = 8 feet.
            scalePanelShow(toField_, QStringLiteral("#0.1"), scale.scaleScale() / 12);
            scalePanelSelect(toUnitsPopup_, CLVUnits::unitAbreviationFromIndex(kUnitsFeet, true));
        }
    }
    if (name == CLVScale::nameForUnnamedScale()) {
        if (!currentSavedName_.isEmpty())
            scalePopup_->setText(currentSavedName_);
        return;
    }
    scalePopup_->setText(name);
}

void CLVScalePanel::syncTitle(const CLVScale &scale)
{
    const double s = std::abs(scale.scaleScale());
    QString title;
    // A factor of 1 is shown as a single space instead of a ratio.
    if (std::abs(s - 1) < 1e-9)
        title = QStringLiteral(" ");
    else if (s > 1)
        title = QStringLiteral("1.0 : %1").arg(groupedNumberString(9, s));
    else
        title = QStringLiteral("%1 : 1.0").arg(groupedNumberString(9, 1 / s));
    titleField_->setText(title);
    // Kept so that scalePanelTargetAction can tell text the user typed from text this sync wrote.
    loadedTitle_ = title;
}

} // namespace velloran
