/*
 * Shows and edits the dimension of the lead graphic, or the default dimension for new items when
 * nothing is selected, on four tabbed pages built over the annotation palette. Control actions
 * turn a title or number into a small change function and pass it to changeDimension(), which
 * applies it and requests a sync; box and arrow edits reach it through changeBoxStyle() and
 * changeArrow(). Connector settings take a separate path through changeConnectorSpec().
 * syncPanel() runs the other way, from the model to the controls, with the hold-off flag set so
 * that the edit paths ignore what it causes. Lengths are kept in points and converted to the
 * target units for display.
 */
#include "ui/palettes/dimension/CLVDimensionPanel.h"

#include "attributes/CLVMutableArrow.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "foundation/PlatformUtilities.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/DimensionPrecision.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/ConnectorSpecRole.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/PaletteLocaleUnits.h"
#include "ui/palettes/arrows/NamedArrows.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/panels/PanelControlValues.h"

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
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

// The sliders' highest values, in points: the box's void and line width, the witness lines'.
constexpr double kDimVoidHigh = 20;
constexpr double kDimLineWidthHigh = 30;
constexpr double kDimWitnessLengthHigh = 250;
constexpr double kDimReportStandoffHigh = 50;
constexpr double kDimReportArmHigh = 200;
constexpr double kDimCenterMarkHigh = 200;
constexpr double kDimFaintStandoffHigh = 50;
// An arrow's offset runs this many arrow sizes either way.
constexpr double kDimArrowOffsetSizes = 5;
// A dynamic connector range counts handle widths, a fixed one points.
constexpr double kDimDynamicRangeLeast = 0.5, kDimDynamicRangeMost = 15;
constexpr double kDimFixedRangeLeast = 5, kDimFixedRangeMost = 50;
// The box wells' colour outside the dimension format.
constexpr double kDimUnboxedWellGray = 0.83;

// A dimension attached to a path as its annotation comes first; other graphics may carry one
// through AutoDimensionRole. Null means the graphic has no dimension, which is also how
// panelAccepts() decides.
CLVDimensionAnnotation *dimensionOfGraphic(CLVGraphic &graphic)
{
    if (auto *path = pathGraphicOf(&graphic); path && path->annotation()) {
        if (CLVDimensionAnnotation *dimension = path->annotation()->asDimensionAnnotation())
            return dimension;
    }
    AutoDimensionRole *role = graphic.role<AutoDimensionRole>();
    return role ? role->dimension() : nullptr;
}

// Disabling single items needs the standard item model that QComboBox uses by default; with
// another model the cast gives null and nothing changes. The test receives the item's text, so
// callers compare titles rather than positions.
void dimEnableItems(QComboBox *popup, const std::function<bool(const QString &)> &enabled)
{
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    for (int i = 0; model && i < popup->count(); ++i) {
        if (QStandardItem *item = model->item(i))
            item->setEnabled(enabled(popup->itemText(i)));
    }
}

void dimShowPair(const CLVAnnotatePanel::ValuePair &pair, double low, double high, double value, const QString &text)
{
    // The range goes in before the value, so the value is placed in the range that belongs to it
    // and not in the one left by the previous dimension.
    pair.slider->setDoubleRange(low, high);
    pair.slider->setDoubleValue(value);
    showFieldText(pair.field, text);
}

void dimEnablePair(const CLVAnnotatePanel::ValuePair &pair, bool enabled)
{
    pair.slider->setEnabled(enabled);
    pair.field->setEnabled(enabled);
}

void dimSetChecked(QCheckBox *box, bool on)
{
    // The blocker keeps a change made by a sync from going out as a signal, so showing a state is
    // not taken for an edit.
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

// The groups a witness-line variable is read by: linear first, then centre mark, then report.
std::int32_t dimLeadingGroup(std::int32_t groups)
{
    // groups is a set of bits and several may be on. A dimension with both the linear and the
    // report bits counts as linear; with none of the three bits the answer is 0 and no
    // witness-line variable can be edited.
    if (groups & kDimensionVariablesLinear)
        return kDimensionVariablesLinear;
    if (groups & kDimensionVariablesCenterMark)
        return kDimensionVariablesCenterMark;
    if (groups & kDimensionVariablesReport)
        return kDimensionVariablesReport;
    return 0;
}

// Each connector its own copy of the settings, snapped again; undone to its own.
void applyConnectorSpecTo(const std::shared_ptr<CLVGraphic> &graphic, const CLVConnectorSpec &spec)
{
    // The undo step calls this function again with the previous settings, which registers the
    // opposite step and so gives redo. The closure holds the graphic by shared pointer, so it
    // stays alive as long as the step does. Graphics without the role are left alone.
    ConnectorSpecRole *role = graphic->role<ConnectorSpecRole>();
    if (!role)
        return;
    const CLVConnectorSpec previous = role->connectorSpec();
    if (CLVDocument *document = graphic->graphicDocument()) {
        documentContextOf(document)->undoManager().registerUndo(graphic.get(), [graphic, previous] {
            CLVGraphicPanel::GridSnapSuspension suspension(graphic->graphicDocument());
            applyConnectorSpecTo(graphic, previous);
        });
    }
    // The new settings are set between the two notices, so observers hear of the change both
    // before and after it.
    graphic->willChange();
    role->setConnectorSpec(spec);
    graphic->didChangeAttribute();
}

} // namespace

CLVDimensionPanel::CLVDimensionPanel(CLVPanelServices services) : CLVAnnotatePanel(std::move(services))
{
    // Both observers capture this, so their tokens are kept and the destructor removes them; a
    // notice delivered after destruction would call into a dead panel.
    useLocaleLengthUnits(2, 1, false);
    useMeasureLengthUnits(fineScale(), 2, 1);
    remeasureObservation_ = NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &note) { dimensionRemeasured(note.object); },
        QString::fromLatin1(kDimensionDidRemeasureNotification));
    inspectingObservation_ = NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &note) { dimensionInspectingChanged(note.userInfo); },
        QString::fromLatin1(kDimensionInspectingDidChangeNotification));
}

CLVDimensionPanel::~CLVDimensionPanel()
{
    NotificationCenter::defaultCenter().removeObserver(remeasureObservation_);
    NotificationCenter::defaultCenter().removeObserver(inspectingObservation_);
    syncManager().forget(this);
}

void CLVDimensionPanel::dimensionRemeasured(const void *document)
{
    // A sync of its own (or an edit it is applying) already shows what it measures.
    if (followingRemeasure_ || holdoffSync() || !windowHasLoaded() || !isPanelVisible())
        return;
    const std::shared_ptr<CLVDocument> inspected = inspectingDocument();
    // The observer was registered without naming a document, so the sender has to be compared
    // here. Its address is used for the comparison alone and is not dereferenced.
    if (!inspected || static_cast<const void *>(inspected.get()) != document)
        return;
    // Showing a dimension can measure it and post the same notice again. The flag makes that
    // nested notice return at the test above instead of starting another sync inside this one.
    followingRemeasure_ = true;
    syncPanel();
    followingRemeasure_ = false;
}

const PanelIdentity &CLVDimensionPanel::identity() const
{
    static const PanelIdentity identity{QStringLiteral("Dimension"), 9609000, std::nullopt, 103, 184,
                                        QStringLiteral("dimensionPanel.htm")};
    return identity;
}

bool CLVDimensionPanel::panelAccepts(const CLVGraphic &graphic) const
{
    return dimensionOfGraphic(const_cast<CLVGraphic &>(graphic)) != nullptr;
}

bool CLVDimensionPanel::showsAnnotation(const CLVAnnotation &annotation, bool) const
{
    return annotation.asDimensionAnnotation() != nullptr;
}

CLVAnnotation &CLVDimensionPanel::defaultTarget() const
{
    return CLVDimensionAnnotation::editableUserDefaultDimension();
}

void CLVDimensionPanel::loadAppliedDefault(const CLVAnnotation &annotation)
{
    if (const CLVDimensionAnnotation *dimension = annotation.asDimensionAnnotation())
        CLVDimensionAnnotation::editableUserDefaultDimension() = *dimension;
}

// The result refers to the lead graphic's own dimension or to the shared default, not to a copy.
// It is good only while that graphic keeps its dimension, so callers copy what they need before
// editing. A lead graphic without a dimension also falls back to the default, which syncPanel()
// tells apart with its shown flag.
const CLVDimensionAnnotation &CLVDimensionPanel::dimensionTarget()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (CLVDimensionAnnotation *dimension = lead ? dimensionOfGraphic(*lead) : nullptr)
        return *dimension;
    return CLVDimensionAnnotation::userDefaultDimension();
}

QByteArray CLVDimensionPanel::propertyDragData() const
{
    CLVDimensionAnnotation copy(const_cast<CLVDimensionPanel *>(this)->dimensionTarget());
    return plistToData(copy.propertyListRepresentation(), PlistFormat::Xml);
}

std::optional<PlistDictionary> CLVDimensionPanel::defaultDefault() const
{
    return CLVDimensionAnnotation::makeDefaultDefault().propertyListRepresentation().toDictionary();
}

std::optional<PlistDictionary> CLVDimensionPanel::defaultPanelTarget() const
{
    CLVDimensionAnnotation copy(CLVDimensionAnnotation::userDefaultDimension());
    return copy.propertyListRepresentation().toDictionary();
}

void CLVDimensionPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // Loads over a fresh factory dimension and then replaces the default as a whole, so nothing of
    // the previous default carries over.
    CLVDimensionAnnotation loaded = CLVDimensionAnnotation::makeDefaultDefault();
    (void)loaded.loadPropertyListRepresentation(PlistValue(dictionary));
    CLVDimensionAnnotation::editableUserDefaultDimension() = loaded;
}

void CLVDimensionPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    CLVPanel::useDefaults(dictionary, scope);
    // A missing dictionary is passed on as an empty one, which starts the default again from the
    // factory dimension.
    loadDefaultPanelTarget(dictionary.value_or(PlistDictionary()));
    requestSync();
}

void CLVDimensionPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    // A copy is needed: with nothing selected dimensionTarget() is the default itself, the very
    // object that is written to below.
    CLVDimensionAnnotation current(dimensionTarget());
    const PlistDictionary written = current.propertyListRepresentation().toDictionary();
    // A call without modifiers, or with the command key held, also writes the settings to the user
    // defaults; any other click changes the default in memory only.
    if ((!buttonModifiers || panelCommandKeyHeld(buttonModifiers)))
        UserDefaults::standard().setValue(userDefaultKey(), PlistValue(written));
    // Only the lengths of the dimension's own groups become the default's.
    CLVDimensionAnnotation &target = CLVDimensionAnnotation::editableUserDefaultDimension();
    target.loadPropertyListRepresentation(written, current.dimensionVariablesInUse());
    target.setDimensionRange(current.dimensionRange());
    requestSync();
}

void CLVDimensionPanel::restoreFactoryDefaults()
{
    UserDefaults::standard().removeValue(userDefaultKey());
    CLVDimensionAnnotation::editableUserDefaultDimension() = CLVDimensionAnnotation::makeDefaultDefault();
    requestSync();
}

// --- names -------------------------------------------------------------------------------------------

QString CLVDimensionPanel::areaFormSubmenuTitle() { return clvLocalizedString(QStringLiteral("Area Form")); }

// Adds a separator and the submenu to the given menu and returns the submenu so that the caller
// can tick its items. Each item holds its own copy of the callback and its title, and the
// connections end with the submenu.
QMenu *CLVDimensionPanel::installDimensionAreaFormSubmenu(QMenu &menu, const std::function<void(const QString &)> &chosen)
{
    menu.addSeparator();
    QMenu *submenu = menu.addMenu(areaFormSubmenuTitle());
    for (const QString &title : CLVDimension::dimensionAreaFormNameStrings()) {
        QAction *item = submenu->addAction(title);
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, submenu, [chosen, title] { chosen(title); });
    }
    return submenu;
}

QString CLVDimensionPanel::witnessLineVariableText(std::int32_t variable)
{
    switch (variable) {
    case kWitnessStandoff: return clvLocalizedString(QStringLiteral("Standoff"));
    case kWitnessExtension: return clvLocalizedString(QStringLiteral("Extension"));
    case kWitnessLength: return clvLocalizedString(QStringLiteral("Length"));
    case kWitnessGap: return clvLocalizedString(QStringLiteral("Gap"));
    default: return clvLocalizedString(QStringLiteral("NA"));
    }
}

std::int32_t CLVDimensionPanel::witnessLineVariableFromText(const QString &title)
{
    // Titles are compared with the same localized texts that filled the pop-up, and an unknown
    // title gives kWitnessNone. The loop relies on the variables from kWitnessStandoff to
    // kWitnessGap being consecutive numbers, so a new one has to fit within that run and be given
    // a text.
    if (title == witnessLineVariableText(kWitnessNone))
        return kWitnessNone;
    for (std::int32_t variable = kWitnessStandoff; variable <= kWitnessGap; ++variable) {
        if (title == witnessLineVariableText(variable))
            return variable;
    }
    return kWitnessNone;
}

const QStringList &CLVDimensionPanel::allWitnessLineVariables()
{
    // Built on first use and kept, so the titles stay in the language that was active then.
    static const QStringList titles{witnessLineVariableText(kWitnessNone), witnessLineVariableText(kWitnessStandoff),
                                    witnessLineVariableText(kWitnessExtension), witnessLineVariableText(kWitnessLength),
                                    witnessLineVariableText(kWitnessGap)};
    return titles;
}

// --- window ------------------------------------------------------------------------------------------

void CLVDimensionPanel::layOutControls(QWidget *content)
{
    const auto label = [content](const char *text) { return new QLabel(clvLocalizedString(QString::fromLatin1(text)), content); };
    const auto box = [content](const char *text) { return new QCheckBox(clvLocalizedString(QString::fromLatin1(text)), content); };
    const auto pair = [content](ValuePair &made) {
        made.slider = new CLVDoubleSlider(content);
        made.field = new QLineEdit(content);
    };
    tabs_ = new QTabWidget(content);

    // How the number is written, the first page.
    int row = 0;
    // The row counter is passed by reference and moves on with the last widget, so consecutive
    // calls fill consecutive rows.
    const auto addPair = [&](QGridLayout *grid, int &at, const char *name, const ValuePair &values) {
        grid->addWidget(label(name), at, 0);
        grid->addWidget(values.slider, at, 1);
        grid->addWidget(values.field, at++, 2);
    };
    unitsPopup_ = new QComboBox(content);
    formPopup_ = new QComboBox(content);
    precisionPopup_ = new QComboBox(content);
    leadingZeroBox_ = box("Leading Zero");
    areaButton_ = new QToolButton(content);
    areaButton_->setText(areaFormSubmenuTitle());
    areaButton_->setPopupMode(QToolButton::InstantPopup);
    // The holder menu exists to own the submenu and is itself owned by the button. The button
    // opens the submenu directly, so the separator added to the holder does not show.
    auto *areaHolder = new QMenu(areaButton_);
    areaMenu_ = installDimensionAreaFormSubmenu(*areaHolder, [this](const QString &title) { dimensionAreaFormAction(title); });
    areaButton_->setMenu(areaMenu_);
    auto *numberPage = new QWidget;
    auto *numberForm = new QFormLayout(numberPage);
    numberForm->addRow(label("Units"), unitsPopup_);
    numberForm->addRow(label("Form"), formPopup_);
    numberForm->addRow(QString(), areaButton_);
    numberForm->addRow(label("Precision"), precisionPopup_);
    numberForm->addRow(leadingZeroBox_);
    tabs_->addTab(numberPage, clvLocalizedString(QStringLiteral("Number")));

    // The text and where it sits: the annotation palette's controls.
    auto *textPage = new QWidget;
    auto *textGrid = new QGridLayout(textPage);
    row = 0;
    textGrid->addWidget(annotateTextView(), row++, 0, 1, 3);
    textGrid->addWidget(label("Report"), row, 0);
    textGrid->addWidget(showAnnotatePopup(), row++, 1, 1, 2);
    textGrid->addWidget(label("Format"), row, 0);
    textGrid->addWidget(annotationFormatPopUp(), row++, 1, 1, 2);
    addPair(textGrid, row, "Position", annotatePosition());
    addPair(textGrid, row, "Angle", annotateAngle());
    addPair(textGrid, row, "Width", annotateWidth());
    addPair(textGrid, row, "Shift", annotateShift());
    addPair(textGrid, row, "Slide", annotateSlide());
    addPair(textGrid, row, "Spacing", annotateSpacing());
    tabs_->addTab(textPage, clvLocalizedString(QStringLiteral("Text")));

    // The box behind the text and the arrows of the dimension line.
    pair(void_);
    fillWell_ = new CLVColorWell(content);
    lineWell_ = new CLVColorWell(content);
    fillBox_ = box("Fill");
    lineBox_ = box("Line");
    pair(lineWidth_);
    joinPopup_ = new QComboBox(content);
    atStartBox_ = box("Arrow at Start");
    atEndBox_ = box("Arrow at End");
    arrowFormPopup_ = new QComboBox(content);
    pair(offset_);
    auto *boxPage = new QWidget;
    auto *boxGrid = new QGridLayout(boxPage);
    row = 0;
    addPair(boxGrid, row, "Void", void_);
    boxGrid->addWidget(fillBox_, row, 0);
    boxGrid->addWidget(fillWell_, row++, 1);
    boxGrid->addWidget(lineBox_, row, 0);
    boxGrid->addWidget(lineWell_, row++, 1);
    addPair(boxGrid, row, "Line Width", lineWidth_);
    boxGrid->addWidget(label("Join"), row, 0);
    boxGrid->addWidget(joinPopup_, row++, 1, 1, 2);
    boxGrid->addWidget(atStartBox_, row, 0);
    boxGrid->addWidget(atEndBox_, row++, 1, 1, 2);
    boxGrid->addWidget(label("Arrow"), row, 0);
    boxGrid->addWidget(arrowFormPopup_, row++, 1, 1, 2);
    addPair(boxGrid, row, "Offset", offset_);
    tabs_->addTab(boxPage, clvLocalizedString(QStringLiteral("Box")));

    // The witness lines and the connector settings.
    witnessPopup_ = new QComboBox(content);
    pair(witness_);
    dynamicBox_ = box("Dynamic Target");
    pair(range_);
    resolutionPopup_ = new QComboBox(content);
    auto *linesPage = new QWidget;
    auto *linesGrid = new QGridLayout(linesPage);
    row = 0;
    linesGrid->addWidget(label("Witness Line"), row, 0);
    linesGrid->addWidget(witnessPopup_, row++, 1, 1, 2);
    linesGrid->addWidget(witness_.slider, row, 1);
    linesGrid->addWidget(witness_.field, row++, 2);
    linesGrid->addWidget(dynamicBox_, row++, 0, 1, 3);
    addPair(linesGrid, row, "Range", range_);
    linesGrid->addWidget(label("Resolution"), row, 0);
    linesGrid->addWidget(resolutionPopup_, row++, 1, 1, 2);
    tabs_->addTab(linesPage, clvLocalizedString(QStringLiteral("Lines")));

    auto *help = new QToolButton(content);
    help->setText(QStringLiteral("?"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(makeOptionButtons(content), 1);
    bottom->addWidget(help);
    auto *column = new QVBoxLayout(content);
    column->addWidget(tabs_);
    column->addLayout(bottom);

    // Each page turned to is kept with the palette's state and shown up to date.
    tabSelection_.attach(*tabs_, *this, [this] { requestSync(); });
    connect(help, &QToolButton::clicked, this,
            [this] { (void)openHelpPage(panelServices().helpPages, QStringLiteral("dimensionPanel.htm")); });
    // QComboBox emits activated when the user picks an item, not when code changes the selection,
    // so a title shown by syncPanel() does not come back as an edit. The action receives the
    // item's text because titles, not positions, identify the choices.
    const auto popup = [this](QComboBox *from, void (CLVDimensionPanel::*action)(const QString &)) {
        connect(from, &QComboBox::activated, this, [this, from, action](int item) { (this->*action)(from->itemText(item)); });
    };
    popup(unitsPopup_, &CLVDimensionPanel::dimUnitsPopupAction);
    popup(formPopup_, &CLVDimensionPanel::dimFormPopupAction);
    popup(precisionPopup_, &CLVDimensionPanel::dimPrecisionPopupAction);
    popup(joinPopup_, &CLVDimensionPanel::dimJoinPopupAction);
    popup(arrowFormPopup_, &CLVDimensionPanel::arrowFormPopupAction);
    popup(witnessPopup_, &CLVDimensionPanel::labelWitnessLinePopupAction);
    popup(resolutionPopup_, &CLVDimensionPanel::connectorResolutionPopupAction);
    // clicked is likewise sent for the user's click and not for setChecked().
    const auto check = [this](QCheckBox *from, void (CLVDimensionPanel::*action)(bool)) {
        connect(from, &QCheckBox::clicked, this, [this, action](bool on) { (this->*action)(on); });
    };
    check(leadingZeroBox_, &CLVDimensionPanel::dimLeadingZeroCheckboxAction);
    check(fillBox_, &CLVDimensionPanel::dimFillCheckboxAction);
    check(lineBox_, &CLVDimensionPanel::dimLineCheckboxAction);
    check(atStartBox_, &CLVDimensionPanel::arrowAtStartCheckboxAction);
    check(atEndBox_, &CLVDimensionPanel::arrowAtEndCheckboxAction);
    check(dynamicBox_, &CLVDimensionPanel::dynamicTargetAction);
    // Slider and field of a pair lead to the same action, both with a value in the units shown.
    // editingFinished also arrives when a field merely loses focus, so takeLineEditEdit() has to
    // agree before the text is applied; otherwise tabbing through the fields could apply their
    // rounded display values as edits.
    const auto values = [this](const ValuePair &from, void (CLVDimensionPanel::*action)(double)) {
        from.slider->setMoveHandler([this, action](double value) { (this->*action)(value); });
        connect(from.field, &QLineEdit::editingFinished, this, [this, field = from.field, action] {
            if (takeLineEditEdit(field))
                (this->*action)(doubleValueOfLineEdit(field));
        });
    };
    values(void_, &CLVDimensionPanel::dimVoidAction);
    values(lineWidth_, &CLVDimensionPanel::dimLineWidthAction);
    values(offset_, &CLVDimensionPanel::arrowOffsetAction);
    values(witness_, &CLVDimensionPanel::valueWitnessLineAction);
    values(range_, &CLVDimensionPanel::connectorRangeAction);
    fillWell_->setPickHandler([this](const Color &color) { dimFillColorAction(color); });
    lineWell_->setPickHandler([this](const Color &color) { dimLineColorAction(color); });
}

// Rebuilds customArrows_ together with the pop-up, since arrowFormPopupAction() finds a named
// arrow by looking its title up in that list. Named arrows come first, then a separator if there
// are any, then the built-in forms. Entries without an arrow are left out of both.
void CLVDimensionPanel::fillArrowFormPopup()
{
    const QSignalBlocker blocker(arrowFormPopup_);
    arrowFormPopup_->clear();
    customArrows_.clear();
    // The named whole arrows, read through the set's bounded reader.
    NamedArrows &named = sharedNamedArrows();
    named.ensureRead();
    for (const NamedArrowEntry &entry : named.entries()) {
        if (entry.arrow)
            customArrows_.emplace_back(entry.name, entry.arrow);
    }
    for (const auto &[name, arrow] : customArrows_)
        arrowFormPopup_->addItem(name);
    if (!customArrows_.empty())
        arrowFormPopup_->insertSeparator(arrowFormPopup_->count());
    arrowFormPopup_->addItems(CLVArrow::arrowFormNameStrings());
}

void CLVDimensionPanel::windowDidLoad()
{
    // The base class goes first because two of its pop-ups are emptied and refilled below with the
    // dimension's own choices.
    CLVAnnotatePanel::windowDidLoad();
    // The show pop-up chooses the report kind; the format pop-up offers "Dimension" first.
    showAnnotatePopup()->clear();
    showAnnotatePopup()->addItems(dimensionReportNameStrings());
    annotationFormatPopUp()->clear();
    annotationFormatPopUp()->addItems(CLVDimensionAnnotation::dimensionAnnotationFormatNameStrings());
    unitsPopup_->addItems(CLVDimension::dimensionUnitsNameStrings());
    formPopup_->addItems(CLVDimension::dimensionFormNameStrings());
    joinPopup_->addItems(CLVGraphicStyle::lineJoinNameStrings());
    witnessPopup_->addItems(allWitnessLineVariables());
    resolutionPopup_->addItems(CLVConnectorSpec::allNamesForConnectionResolution());
    fillArrowFormPopup();
    // The kept page is restored before the sync because syncWitnessLines() does nothing unless its
    // own page is the one shown.
    tabSelection_.showKept();
    syncPanel();
}

// --- synchronising -----------------------------------------------------------------------------------

void CLVDimensionPanel::setupDimFormPopupForDimension(const CLVDimensionAnnotation &dimension)
{
    // The forms that convert to English or metric units follow the drawing scale's unit.
    const std::int32_t scaleForms[] = {kDimensionFormFeetInches, kDimensionFormFractionFeetInches, kDimensionFormYardsFeet,
                                       kDimensionFormInches,     kDimensionFormFractionInches,     kDimensionFormCm};
    QList<std::int32_t> enabled;
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // The lead graphic's layer decides, or the active layer when nothing is selected. Without a
    // layer the list of enabled codes stays empty and the six scale-dependent forms are disabled.
    CLVLayer *layer = lead ? lead->graphicLayer() : document ? editContextOf(document.get())->activeLayer() : nullptr;
    if (layer) {
        switch (layer->clvScale().units().units()) {
        case kUnitsFeet: enabled = QList<std::int32_t>(std::begin(scaleForms), std::end(scaleForms)); break;
        case kUnitsInches:
            enabled = {kDimensionFormFeetInches, kDimensionFormFractionFeetInches, kDimensionFormFractionInches, kDimensionFormCm};
            break;
        case kUnitsYards:
        case kUnitsMiles: enabled = {kDimensionFormYardsFeet}; break;
        case kUnitsMeters: enabled = {kDimensionFormCm}; break;
        default: break;
        }
    }
    // Titles outside scaleForms stay enabled whatever the scale. With a scale in yards, for
    // example, only the yards and feet form of the six can be chosen, and with a unit not listed
    // above none of them can.
    dimEnableItems(formPopup_, [&](const QString &title) {
        for (std::int32_t code : scaleForms) {
            if (title == CLVDimension::dimensionFormName(code, true))
                return enabled.contains(code);
        }
        return true;
    });
    // The precision choices are fractions or decimals depending on the form, so the list is
    // refilled on each sync. That loses the selection, which is why syncPanel() calls this before
    // it shows the precision title.
    const QSignalBlocker blocker(precisionPopup_);
    precisionPopup_->clear();
    precisionPopup_->addItems(CLVDimension::isFractionForm(dimension.dimensionForm())
                                  ? CLVDimension::fractionDimensionPrecisionNameStrings()
                                  : CLVDimension::decimalDimensionPrecisionNameStrings());
}

void CLVDimensionPanel::syncPanel()
{
    // Syncs can be requested before the controls exist, and the first pointer test covers that.
    if (!unitsPopup_ || !windowHasLoaded())
        return;
    // The text page first, as the annotation palette shows it.
    syncAnnotationContentForDimension(true);
    // From here to the end changeDimension() and changeConnectorSpec() return at once, so signals
    // caused by filling the controls do not edit the drawing. The flag is cleared by hand on the
    // last line, so an early return added in between would leave the panel unable to edit.
    setHoldoffSync(true);
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    const CLVDimensionAnnotation *leadDimension = lead ? dimensionOfGraphic(*lead) : nullptr;
    // Nothing selected means the default dimension is shown and can be edited. A selected graphic
    // without a dimension still has the default's values displayed, but with the controls
    // disabled.
    const bool shown = !lead || leadDimension;
    const CLVDimensionAnnotation &target = dimensionTarget();
    for (QWidget *control : std::initializer_list<QWidget *>{unitsPopup_, formPopup_, precisionPopup_, leadingZeroBox_, areaButton_})
        control->setEnabled(shown);

    // The report kinds the lead graphic can measure; none without one.
    dimEnableItems(showAnnotatePopup(), [&](const QString &title) {
        return lead && graphicSupportsDimensionReport(*lead, CLVDimensionAnnotation::dimensionReportFromString(title, true));
    });
    showSelectedTitle(showAnnotatePopup(), CLVDimensionAnnotation::dimensionReportName(target.dimensionReport(), true));
    showSelectedTitle(unitsPopup_, CLVDimension::dimensionUnitsName(target.dimensionUnits(), true));
    showSelectedTitle(formPopup_, CLVDimension::dimensionFormName(target.dimensionForm(), true));
    setupDimFormPopupForDimension(target);
    const QString area = CLVDimension::dimensionAreaFormName(target.dimensionAreaForm(), true);
    for (QAction *item : areaMenu_->actions())
        item->setChecked(item->text() == area);
    showSelectedTitle(precisionPopup_, CLVDimension::dimensionPrecisionName(
                                           CLVDimension::dimensionPrecision(target.dimensionPrecision(), target.dimensionForm())));
    dimSetChecked(leadingZeroBox_, target.leadingZero());
    // In the dimension format the text's slide stays, its angle and width follow the box.
    if (shown && target.annotationFormat() == kAnnotationFormatDimension) {
        dimEnablePair(annotateSlide(), true);
        dimEnablePair(annotateAngle(), false);
        dimEnablePair(annotateWidth(), false);
    }
    syncBoxAndArrows(target);
    syncConnector();
    syncWitnessLines(target);
    // Comes after the helper syncs because they enable controls without knowing about shown. The
    // range, resolution and dynamic target controls are not in these lists: syncConnector() has
    // set them by the connector role, so a connector without a dimension can still be adjusted.
    if (!shown) {
        for (QWidget *control : std::initializer_list<QWidget *>{fillWell_, lineWell_, fillBox_, lineBox_, joinPopup_, atStartBox_,
                                                                 atEndBox_, arrowFormPopup_, witnessPopup_})
            control->setEnabled(false);
        for (const ValuePair *values : {&void_, &lineWidth_, &offset_, &witness_})
            dimEnablePair(*values, false);
    }
    setHoldoffSync(false);
}

void CLVDimensionPanel::syncBoxAndArrows(const CLVDimensionAnnotation &dimension)
{
    // Arrows.
    const std::shared_ptr<const CLVArrow> &arrow = dimension.dimensionArrow();
    // Form and offset matter only when an arrow is drawn at one end or the other. The two end
    // boxes stay enabled regardless, as they are the way to turn an arrow on.
    const bool ends = arrow && (arrow->arrowAtFrontEnd() || arrow->arrowAtBackEnd());
    arrowFormPopup_->setEnabled(ends);
    if (arrow) {
        QString title = CLVArrow::arrowFormName(arrow->arrowForm(), true);
        // A named arrow that matches the dimension's arrow takes precedence over the plain form
        // name, and the first match in list order is shown.
        for (const auto &[name, custom] : customArrows_) {
            if (custom->targetMatches(*arrow)) {
                title = name;
                break;
            }
        }
        showSelectedTitle(arrowFormPopup_, title);
    }
    atStartBox_->setEnabled(true);
    atEndBox_->setEnabled(true);
    dimSetChecked(atStartBox_, arrow && arrow->arrowAtFrontEnd());
    dimSetChecked(atEndBox_, arrow && arrow->arrowAtBackEnd());
    dimEnablePair(offset_, ends);
    if (ends) {
        // An arrow size of 8 gives a slider from -40 to 40 points, converted to the units shown.
        // The limits move with the size, so they are set again on each sync.
        const double reach = kDimArrowOffsetSizes * arrow->arrowSize();
        dimShowPair(offset_, scaleToTargetUnits(-reach), scaleToTargetUnits(reach), scaleToTargetUnits(arrow->arrowOffset()),
                 formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(arrow->arrowOffset())));
    }

    // The box: only the dimension format draws one.
    for (QWidget *control : std::initializer_list<QWidget *>{fillWell_, lineWell_, fillBox_, lineBox_, joinPopup_})
        control->setEnabled(false);
    dimEnablePair(void_, false);
    dimEnablePair(lineWidth_, false);
    const std::shared_ptr<const CLVGraphicStyle> &style = dimension.dimensionBoxStyle();
    // The controls were all disabled just above, so anything not enabled here stays off. Within
    // the box, the wells follow their check boxes, and the line width and join are available only
    // while the line is drawn.
    if (dimension.annotationFormat() == kAnnotationFormatDimension && style) {
        dimEnablePair(void_, true);
        fillBox_->setEnabled(true);
        lineBox_->setEnabled(true);
        fillWell_->setEnabled(style->drawsFill());
        lineWell_->setEnabled(style->drawsLine());
        fillWell_->setColor(style->fillColor());
        lineWell_->setColor(style->lineColor());
        dimShowPair(void_, 0, scaleToTargetUnits(kDimVoidHigh), scaleToTargetUnits(dimension.dimensionVoid()),
                 formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(dimension.dimensionVoid())));
        dimShowPair(lineWidth_, 0, scaleToTargetUnits(kDimLineWidthHigh), scaleToTargetUnits(style->lineWidth()),
                 formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(style->lineWidth())));
        showSelectedTitle(joinPopup_, lineJoinName(style->lineJoinStyle(), true));
        dimSetChecked(fillBox_, style->drawsFill());
        dimSetChecked(lineBox_, style->drawsLine());
        dimEnablePair(lineWidth_, style->drawsLine());
        joinPopup_->setEnabled(style->drawsLine());
    } else {
        fillWell_->setColor(Color::gray(kDimUnboxedWellGray));
        lineWell_->setColor(Color::gray(kDimUnboxedWellGray));
    }
}

void CLVDimensionPanel::syncConnector()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    // Both tests are needed: the graphic must be a connector and must also carry the settings.
    // Otherwise the controls are disabled and keep showing their former values.
    ConnectorSpecRole *role = lead && lead->isConnector() ? lead->role<ConnectorSpecRole>() : nullptr;
    dynamicBox_->setEnabled(role != nullptr);
    resolutionPopup_->setEnabled(role != nullptr);
    dimEnablePair(range_, role != nullptr);
    if (!role)
        return;
    const CLVConnectorSpec spec = role->connectorSpec();
    showSelectedTitle(resolutionPopup_, CLVConnectorSpec::nameFromConnectorResolution(spec.connectorResolution(), true).value_or(QString()));
    dimSetChecked(dynamicBox_, spec.dynamicSnapDistance());
    // A dynamic range is a plain count of handle widths and is shown unconverted with one decimal.
    // A fixed range is a length in points, so its limits of 5 and 50 and its value are converted
    // to the target units.
    if (spec.dynamicSnapDistance())
        dimShowPair(range_, kDimDynamicRangeLeast, kDimDynamicRangeMost, spec.snapDistance(), QString::asprintf("%.1f", spec.snapDistance()));
    else
        dimShowPair(range_, scaleToTargetUnits(kDimFixedRangeLeast), scaleToTargetUnits(kDimFixedRangeMost), scaleToTargetUnits(spec.snapDistance()),
                 formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(spec.snapDistance())));
}

std::int32_t &CLVDimensionPanel::inspectedVariable(std::int32_t groups)
{
    // Each group remembers its own inspected variable, so moving from a linear dimension to a
    // centre mark and back returns to the variable chosen before. The answer is a reference
    // because labelWitnessLinePopupAction() writes through it. With no group it refers to the
    // linear one.
    switch (dimLeadingGroup(groups)) {
    case kDimensionVariablesCenterMark: return inspectingCenterMark_;
    case kDimensionVariablesReport: return inspectingReport_;
    default: return inspectingFull_;
    }
}

std::optional<CLVDimensionPanel::WitnessField> CLVDimensionPanel::witnessField(const CLVDimensionAnnotation &d,
                                                                                std::int32_t variable)
{
    using D = CLVDimensionAnnotation;
    // Pairs the getter and setter of the variable with its limits in points. The linear limits
    // depend on each other so that standoff and overhang together fit in the size: with size 30
    // and overhang 4 the standoff may reach 26, and with standoff 6 and overhang 4 the size may
    // not go below 10. Variables the group does not have give no field, which disables the
    // control.
    switch (dimLeadingGroup(d.dimensionVariablesInUse())) {
    case kDimensionVariablesLinear:
        switch (variable) {
        case kWitnessStandoff:
            return WitnessField{&D::dimensionStandoff, &D::setDimensionStandoff, 0, d.dimensionSize() - d.dimensionOverhang()};
        case kWitnessExtension:
            return WitnessField{&D::dimensionOverhang, &D::setDimensionOverhang, 0, d.dimensionSize() - d.dimensionStandoff()};
        case kWitnessLength:
            return WitnessField{&D::dimensionSize, &D::setDimensionSize, d.dimensionOverhang() + d.dimensionStandoff(), kDimWitnessLengthHigh};
        default: return std::nullopt;
        }
    case kDimensionVariablesCenterMark:
        switch (variable) {
        case kWitnessStandoff: return WitnessField{&D::reportStandoff, &D::setReportStandoff, 0, kDimReportStandoffHigh};
        case kWitnessExtension: return WitnessField{&D::reportArmLength, &D::setReportArmLength, 0, kDimReportArmHigh};
        case kWitnessLength: return WitnessField{&D::centerMarkLength, &D::setCenterMarkLength, 0, kDimCenterMarkHigh};
        case kWitnessGap: return WitnessField{&D::faintLineStandoff, &D::setFaintLineStandoff, 0, kDimFaintStandoffHigh};
        default: return std::nullopt;
        }
    case kDimensionVariablesReport:
        switch (variable) {
        case kWitnessStandoff: {
            // A report dimension keeps its standoff within what its first two points allow.
            const std::shared_ptr<CLVGraphic> lead = leadGraphic();
            AutoDimensionRole *role = lead ? lead->role<AutoDimensionRole>() : nullptr;
            // A limit of zero or less from the role is taken as no limit given, and the general 50
            // points apply.
            const double most = role && role->maxStandoffReportDimension() > 0 ? role->maxStandoffReportDimension() : kDimReportStandoffHigh;
            return WitnessField{&D::reportStandoff, &D::setReportStandoff, 0, most};
        }
        case kWitnessExtension: return WitnessField{&D::reportArmLength, &D::setReportArmLength, 0, kDimReportArmHigh};
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

void CLVDimensionPanel::syncWitnessLines(const CLVDimensionAnnotation &dimension)
{
    // The witness controls are left stale while another page is in front; turning to this page
    // requests a sync, which brings them up to date.
    if (panelTabSelection() != kDimensionWitnessTab)
        return;
    const std::int32_t groups = dimension.dimensionVariablesInUse();
    const std::int32_t group = dimLeadingGroup(groups);
    dimEnableItems(witnessPopup_, [&](const QString &title) {
        const std::int32_t variable = witnessLineVariableFromText(title);
        if (variable == kWitnessNone)
            return true;
        // Matches the cases of witnessField(): linear dimensions have no gap, centre marks have
        // all four variables, and reports have standoff and extension only.
        return ((groups & kDimensionVariablesLinear) && variable != kWitnessGap) || (groups & kDimensionVariablesCenterMark) ||
               ((groups & kDimensionVariablesReport) && (variable == kWitnessStandoff || variable == kWitnessExtension));
    });
    witnessPopup_->setEnabled(group != 0);
    const std::int32_t variable = group ? inspectedVariable(groups) : kWitnessNone;
    const std::optional<WitnessField> field = witnessField(dimension, variable);
    // A remembered variable that the dimension lacks, such as the length for a report, is shown as
    // not available, but the remembered choice itself is kept.
    showSelectedTitle(witnessPopup_, witnessLineVariableText(field ? variable : kWitnessNone));
    dimEnablePair(witness_, field.has_value());
    if (!field) {
        showFieldText(witness_.field, QString());
        return;
    }
    const double value = (dimension.*(field->get))();
    dimShowPair(witness_, scaleToTargetUnits(field->low), scaleToTargetUnits(field->high), scaleToTargetUnits(value),
             formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(value)));
}

// --- editing -----------------------------------------------------------------------------------------

void CLVDimensionPanel::changeDimension(const char *undoName, const std::function<void(CLVDimensionAnnotation &)> &change)
{
    // Stops signals raised while syncPanel() fills the controls from being applied as edits.
    if (holdoffSync())
        return;
    CLVAnnotation *target = panelTarget();
    if (!target || !target->asDimensionAnnotation())
        return;
    // The change runs on a copy of the target, which carries the edited state, and again through
    // the callback on the dimensions it is given. It may therefore run several times and must give
    // the same result each time, without side effects. The callback holds change by reference, so
    // it is valid only during this call.
    const std::unique_ptr<CLVAnnotation> edited = target->copyAnnotation();
    change(*edited->asDimensionAnnotation());
    const bool selected = !graphicsForProcessing().empty();
    applyAnnotateParameter(
        *edited,
        [&change](CLVAnnotation &own) {
            if (CLVDimensionAnnotation *dimension = own.asDimensionAnnotation())
                change(*dimension);
        },
        AnnotateChangeLevel::Rebuild, false);
    // An undo name is set only when graphics were selected before the edit; a change to the
    // default dimension gets none.
    if (selected) {
        if (UndoManager *undo = undoManager())
            undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    }
    requestSync();
}

void CLVDimensionPanel::applyDimensionSettings(const CLVDimensionAnnotation &settings)
{
    changeDimension("Paste Dimension", [&settings](CLVDimensionAnnotation &dimension) {
        // The graphic keeps its own text, range and the groups it uses, and where its text sits
        // on its path: the settings' stored form carries no place on a path.
        const std::optional<AttributedText> text = dimension.annotateText();
        const CLVRange range = dimension.dimensionRange();
        const std::int32_t groups = dimension.dimensionVariablesInUse();
        const double position = dimension.annotatePosition();
        const double shift = dimension.annotateShift();
        dimension = settings;
        dimension.setAnnotateText(text);
        dimension.setDimensionRange(range);
        dimension.setDimensionVariablesInUse(groups);
        dimension.setAnnotatePosition(position);
        dimension.setAnnotateShift(shift);
    });
}

void CLVDimensionPanel::dimUnitsPopupAction(const QString &title)
{
    // The title is translated once, here, and the lambda captures the resulting code by value, so
    // each dimension edited receives the same code. The other pop-up actions of the number page
    // work the same way.
    const std::int32_t units = CLVDimension::dimensionUnitsFromString(title, true);
    changeDimension("Change Dimension Units", [units](CLVDimensionAnnotation &d) { d.setDimensionUnits(units); });
}

void CLVDimensionPanel::dimFormPopupAction(const QString &title)
{
    const std::int32_t form = CLVDimension::dimensionFormFromString(title, true);
    changeDimension("Change Dimension Form", [form](CLVDimensionAnnotation &d) { d.setDimensionForm(form); });
}

void CLVDimensionPanel::dimensionAreaFormAction(const QString &title)
{
    const std::int32_t area = CLVDimension::dimensionAreaFormFromString(title, true);
    changeDimension("Change Dimension Area Form", [area](CLVDimensionAnnotation &d) { d.setDimensionAreaForm(area); });
}

void CLVDimensionPanel::dimPrecisionPopupAction(const QString &title)
{
    // A title stands for a fraction or a decimal depending on the form that filled the pop-up, so
    // the number is worked out with the form of the dimension shown. It is computed once, before
    // the edit, and the same stored precision then goes to each dimension changed, even one with a
    // different form.
    const std::int64_t index = CLVDimension::dimensionPrecisionFromString(title);
    // The form shown decides what the title means.
    const std::int64_t precision =
        storedDimensionPrecision(CLVDimension::dimensionPrecisionInt(index, dimensionTarget().dimensionForm()), kDimensionDecimalForm);
    changeDimension("Change Dimension Precision", [precision](CLVDimensionAnnotation &d) { d.setDimensionPrecision(precision); });
}

void CLVDimensionPanel::changeDimensionReportWithString(const QString &title)
{
    const std::int32_t report = CLVDimensionAnnotation::dimensionReportFromString(title, true);
    changeDimension("Change Dimension Report", [report](CLVDimensionAnnotation &d) { d.setDimensionReport(report); });
}

void CLVDimensionPanel::changeDimensionReportWithMenuItem(const QString &title)
{
    // The palette acts on the drawing it inspects: shown and closed again once to have one.
    if (!inspectingDocument()) {
        showWindow(false);
        if (QWidget *shown = window())
            shown->hide();
    }
    changeDimensionReportWithString(title);
}

void CLVDimensionPanel::dimLeadingZeroCheckboxAction(bool on)
{
    changeDimension("Change Leading Zero", [on](CLVDimensionAnnotation &d) { d.setLeadingZero(on); });
}

void CLVDimensionPanel::dimVoidAction(double value)
{
    // The entry is converted to points and its sign dropped, so typing -3 sets the same void as 3.
    const double gap = std::fabs(scaleFromTargetUnits(value));
    changeDimension("Change Dimension Void", [gap](CLVDimensionAnnotation &d) { d.setDimensionVoid(gap); });
}

void CLVDimensionPanel::changeBoxStyle(const char *undoName, const std::function<void(CLVMutableGraphicStyle &)> &change)
{
    // Styles are shared as constant objects, so the edit goes to a mutable copy that then replaces
    // the dimension's style; other holders of the old one see no change. A dimension without a
    // style starts from the shared box style. Each dimension edited keeps its own remaining style
    // settings, since only what change sets is altered.
    changeDimension(undoName, [&change](CLVDimensionAnnotation &d) {
        CLVMutableGraphicStyle style(d.dimensionBoxStyle() ? *d.dimensionBoxStyle() : *CLVDimensionAnnotation::sharedDimensionBoxStyle());
        change(style);
        d.setDimensionBoxStyle(std::make_shared<const CLVGraphicStyle>(style));
    });
    // The default's box shows at once.
    if (graphicsForProcessing().empty())
        syncPanel();
}

void CLVDimensionPanel::dimFillColorAction(const Color &color)
{
    // Checked here although changeDimension() checks it too: with nothing selected
    // changeBoxStyle() goes on to call syncPanel() even when the edit was ignored, and during a
    // sync that would start a second one inside the first.
    if (holdoffSync())
        return;
    changeBoxStyle("Change Dimension Fill Color", [&color](CLVMutableGraphicStyle &s) { s.setFillColor(color); });
}

void CLVDimensionPanel::dimLineColorAction(const Color &color)
{
    if (holdoffSync())
        return;
    changeBoxStyle("Change Dimension Line Color", [&color](CLVMutableGraphicStyle &s) { s.setLineColor(color); });
}

void CLVDimensionPanel::dimLineCheckboxAction(bool on)
{
    changeBoxStyle("Change Dimension Line", [on](CLVMutableGraphicStyle &s) { s.setDrawsLine(on); });
}

void CLVDimensionPanel::dimFillCheckboxAction(bool on)
{
    changeBoxStyle("Change Dimension Fill", [on](CLVMutableGraphicStyle &s) { s.setDrawsFill(on); });
}

void CLVDimensionPanel::dimLineWidthAction(double value)
{
    // Graphics take whole points; the default takes the width as entered.
    const double entered = std::fabs(value);
    const double width = graphicsForProcessing().empty() ? entered : std::round(entered);
    changeBoxStyle("Change Dimension Border", [width](CLVMutableGraphicStyle &s) { s.setLineWidth(width); });
}

void CLVDimensionPanel::dimJoinPopupAction(const QString &title)
{
    changeBoxStyle("Change Dimension Join", [&title](CLVMutableGraphicStyle &s) { s.setLineJoinStyleWithName(title); });
}

void CLVDimensionPanel::changeArrow(const char *undoName, const std::function<void(CLVMutableArrow &)> &change)
{
    // Works like the box style: the shared constant arrow is copied, changed and replaced. A
    // dimension without an arrow starts from the default arrow, so turning on one end is enough to
    // create it.
    changeDimension(undoName, [&change](CLVDimensionAnnotation &d) {
        CLVMutableArrow arrow(d.dimensionArrow() ? *d.dimensionArrow() : *CLVArrow::sharedDefaultDefault());
        change(arrow);
        d.setDimensionArrow(std::make_shared<const CLVArrow>(arrow));
    });
}

void CLVDimensionPanel::arrowAtStartCheckboxAction(bool on)
{
    changeArrow("Change dimension Arrow", [on](CLVMutableArrow &a) { a.setArrowAtFrontEnd(on); });
}

void CLVDimensionPanel::arrowAtEndCheckboxAction(bool on)
{
    changeArrow("Change dimension arrow", [on](CLVMutableArrow &a) { a.setArrowAtBackEnd(on); });
}

void CLVDimensionPanel::arrowFormPopupAction(const QString &title)
{
    // Named arrows are looked up first, so one that bears the same title as a built-in form is the
    // one chosen.
    for (const auto &[name, arrow] : customArrows_) {
        if (name == title) {
            arrowFormCustomArrowAction(title);
            return;
        }
    }
    const std::int32_t form = CLVArrow::arrowFormFromString(title, true);
    // A named custom arrow is left for the default dimension's arrow in the new form.
    const std::shared_ptr<const CLVArrow> &current = dimensionTarget().dimensionArrow();
    // Setting only the form on a named arrow would carry its other settings along, so the default
    // dimension's arrow is the starting point instead. The test looks at the dimension shown, but
    // the base found then applies to each dimension edited. When the arrow shown is not a named
    // one, base stays null and each dimension keeps its own arrow with the new form.
    bool wasCustom = false;
    for (const auto &entry : customArrows_)
        wasCustom = wasCustom || (current && entry.second->targetMatches(*current));
    const std::shared_ptr<const CLVArrow> base = wasCustom ? CLVDimensionAnnotation::userDefaultDimension().dimensionArrow() : nullptr;
    changeDimension("Change Arrow Style", [form, base](CLVDimensionAnnotation &d) {
        const std::shared_ptr<const CLVArrow> &from = base ? base : d.dimensionArrow();
        CLVMutableArrow arrow(from ? *from : *CLVArrow::sharedDefaultDefault());
        arrow.setArrowForm(form);
        d.setDimensionArrow(std::make_shared<const CLVArrow>(arrow));
    });
}

void CLVDimensionPanel::arrowFormCustomArrowAction(const QString &name)
{
    for (const auto &entry : customArrows_) {
        if (entry.first != name)
            continue;
        // The pointer is copied out of the list, so the arrow outlives a refill of customArrows_.
        // The whole arrow replaces the dimension's, including its ends, size and offset.
        const std::shared_ptr<const CLVArrow> arrow = entry.second;
        const QString undo = QStringLiteral("%1 : %2").arg(clvLocalizedString(QStringLiteral("Change Arrow")), name);
        const QByteArray undoName = undo.toUtf8();
        changeDimension(undoName.constData(), [arrow](CLVDimensionAnnotation &d) { d.setDimensionArrow(arrow); });
        return;
    }
}

void CLVDimensionPanel::arrowOffsetAction(double value)
{
    const double offset = scaleFromTargetUnits(value);
    changeArrow("Change arrow offset", [offset](CLVMutableArrow &a) { a.setArrowOffset(offset); });
}

void CLVDimensionPanel::labelWitnessLinePopupAction(const QString &title)
{
    // Changes what the palette inspects, not the drawing, so there is no undo step. The choice is
    // stored for the leading group of the dimension shown, and the sync then sets up the slider
    // for it.
    inspectedVariable(dimensionTarget().dimensionVariablesInUse()) = witnessLineVariableFromText(title);
    syncPanel();
}

void CLVDimensionPanel::valueWitnessLineAction(double value)
{
    const CLVDimensionAnnotation &target = dimensionTarget();
    // The variable and its setter are fixed from the dimension shown before the edit starts, and
    // the same setter is then used on each dimension edited. Without a field there is nothing to
    // set and the value is dropped.
    const std::optional<WitnessField> field = witnessField(target, inspectedVariable(target.dimensionVariablesInUse()));
    if (!field)
        return;
    const double points = scaleFromTargetUnits(value);
    changeDimension("Change Dimension Form", [field, points](CLVDimensionAnnotation &d) { (d.*(field->set))(points); });
    syncManagerFlush();
}

void CLVDimensionPanel::dimensionInspectingChanged(const PlistDictionary &userInfo)
{
    const auto variable = std::int32_t(userInfo.value(QString::fromLatin1(kDimensionInspectingVariableKey)).toInteger());
    // The groups in the notice decide which of the three remembered variables is replaced, with
    // the same precedence as the display, so a notice with both linear and report bits changes the
    // linear one. Without a known group it is ignored.
    switch (dimLeadingGroup(std::int32_t(userInfo.value(QString::fromLatin1(kDimensionInspectingGroupsKey)).toInteger()))) {
    case kDimensionVariablesLinear: setInspectingFull(variable); break;
    case kDimensionVariablesReport: setInspectingReport(variable); break;
    case kDimensionVariablesCenterMark: setInspectingCenterMark(variable); break;
    default: break;
    }
}

void CLVDimensionPanel::setInspectingFull(std::int32_t variable)
{
    // The variable is stored even while the panel is hidden, so it is the one shown when the panel
    // is next synced.
    inspectingFull_ = variable;
    if (isPanelVisible())
        syncPanel();
}

void CLVDimensionPanel::setInspectingReport(std::int32_t variable)
{
    inspectingReport_ = variable;
    if (isPanelVisible())
        syncPanel();
}

void CLVDimensionPanel::setInspectingCenterMark(std::int32_t variable)
{
    inspectingCenterMark_ = variable;
    if (isPanelVisible())
        syncPanel();
}

void CLVDimensionPanel::changeConnectorSpec(const char *undoName, const std::function<void(CLVConnectorSpec &)> &change)
{
    if (holdoffSync())
        return;
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    ConnectorSpecRole *leadRole = lead && lead->isConnector() ? lead->role<ConnectorSpecRole>() : nullptr;
    if (!leadRole)
        return;
    // The change is made once, to the lead connector's settings, and the complete result is given
    // to each selected connector. Changing only the resolution therefore also gives the others the
    // lead's range and dynamic target setting. Nothing happens unless the lead graphic itself is a
    // connector.
    CLVConnectorSpec spec = leadRole->connectorSpec();
    change(spec);
    {
        // The block ends the hold-off before the undo name is set and the sync requested, once the
        // last connector has been changed.
        FullHoldOff holdOff(*this);
        for (const std::shared_ptr<CLVGraphic> &graphic : graphicsForProcessing()) {
            if (graphic->isConnector())
                applyConnectorSpecTo(graphic, spec);
        }
    }
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    requestSync();
}

void CLVDimensionPanel::connectorRangeAction(double value)
{
    changeConnectorSpec("Change Connector Range", [this, value](CLVConnectorSpec &spec) {
        // A dynamic range is taken as typed, being a count of handle widths; a fixed one is
        // converted from the units shown to points.
        spec.setSnapDistance(spec.dynamicSnapDistance() ? value : scaleFromTargetUnits(value));
    });
}

void CLVDimensionPanel::connectorResolutionPopupAction(const QString &title)
{
    changeConnectorSpec("Change Connector Resolution", [&title](CLVConnectorSpec &spec) {
        spec.setConnectorResolution(CLVConnectorSpec::connectorResolutionFromName(title, true));
    });
}

void CLVDimensionPanel::dynamicTargetAction(bool on)
{
    changeConnectorSpec("Change Dynamic Target", [on](CLVConnectorSpec &spec) {
        spec.setDynamicSnapDistance(on);
        // The same number means handle widths in one mode and points in the other, so the old
        // distance cannot be kept: 30 points would become 30 handle widths, beyond the slider's
        // 15. Switching either way starts from that mode's own default.
        spec.setSnapDistance(on ? CLVConnectorSpec::kDefaultDynamicTargetRange : CLVConnectorSpec::kDefaultNativeTargetRange);
    });
}

// --- text --------------------------------------------------------------------------------------------

const char *CLVDimensionPanel::takeTypedText(CLVAnnotation &edited, const AttributedText &typed)
{
    CLVDimensionAnnotation *dimension = edited.asDimensionAnnotation();
    if (!dimension)
        return CLVAnnotatePanel::takeTypedText(edited, typed);
    // The range follows the measured characters to where they now stand; the show mode stays.
    const QString before = dimension->annotateText() ? dimension->annotateText()->text : QString();
    const CLVRange range = dimension->dimensionRange();
    // A stored range may be unset or reach past the end of the text, so it is checked before the
    // measured characters are cut out. If it fails, the range stays as it is and only the text is
    // replaced.
    if (range.location >= 0 && range.length > 0 && range.end() <= before.size()) {
        const QString measured = before.mid(range.location, range.length);
        // With the range on "25" in "L = 25 cm", typing "Length 25 cm" moves it from position 4 to
        // 7 with the length still 2. The first occurrence is taken, and if the characters are gone
        // the range is left unchanged. This must use the text from before the edit, hence the copy
        // made above.
        if (const qsizetype at = typed.text.indexOf(measured); at >= 0)
            dimension->setDimensionRange({at, range.length});
    }
    dimension->setAnnotateText(typed);
    return "Change Dimension Text";
}

} // namespace velloran
