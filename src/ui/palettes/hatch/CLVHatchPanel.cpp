// The hatch palette's set-up, window, scope names and defaults.
#include "ui/palettes/hatch/CLVHatchPanel.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/HatchFailureList.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <typeinfo>

namespace velloran {

namespace {

// Slider ranges in points (vectors, widths) and percent (scale).
constexpr double kHatchVectorSliderMinimum = -10;
constexpr double kHatchVectorSliderMaximum = 75;
// The width slider starts above zero, so dragging it cannot reach a width of 0.
constexpr double kHatchWidthSliderMinimum = 0.05;
constexpr double kHatchWidthSliderMaximum = 5;
constexpr double kHatchScaleSliderMinimum = 25;
constexpr double kHatchScaleSliderMaximum = 250;
// One full turn in degrees; windowDidLoad() converts it to the angle unit in use.
constexpr double kHatchAngleSliderDegrees = 360;
// Shared upper limit of the dash count and the sequence steppers, so a pair that can be counted
// can also be selected.
constexpr int kHatchDashStepperMaximum = 64;

// Heights of the content alone; the rollup methods add the title bar.
struct HatchRollupHeights {
    double minimum;
    double middle;
    double maximum;
};

// Gives the three rollup heights of one tab. The default branch serves the Line tab and also a
// number that matches none of the cases, so a result exists for whatever selection is kept.
HatchRollupHeights hatchRollupHeights(int tab)
{
    switch (tab) {
    case CLVHatchPanel::HatchTab:
        return {76, 125, 214};
    case CLVHatchPanel::PathsTab:
        return {76, 120, 148};
    case CLVHatchPanel::DashTab:
        return {76, 120, 240};
    default:
        return {76, 167, 222};
    }
}

// The hatch for new graphics: where it lives and what the palette does after
// use current, use default and the factory reset (nothing unless named).
const AttributeDefaultsSlot<CLVHatch> kHatchDefaults{
    kHatchDefaultsKey, defaultHatch, setUserDefault<CLVHatch>,
    [](const CLVGraphic &graphic) { return graphic.graphicHatch(); }};

} // namespace

// Turns a stored scope code into its name, localized on request. A code that is neither Line nor
// Hatch yields an empty string, which callers can tell from a real name.
QString applyHatchScopeName(std::int32_t code, bool localize)
{
    QString name;
    if (code == std::int32_t(HatchApplyScope::Line))
        name = QStringLiteral("Line");
    else if (code == std::int32_t(HatchApplyScope::Hatch))
        name = QStringLiteral("Hatch");
    else
        return {};
    return localize ? clvLocalizedString(name) : name;
}

// Inverse of applyHatchScopeName(), provided the same localize flag is used for both. Text that is
// not the Hatch name, an empty string included, reads as Line, so an unknown name never fails.
HatchApplyScope applyHatchScopeFromString(const QString &name, bool localize)
{
    if (name == applyHatchScopeName(std::int32_t(HatchApplyScope::Hatch), localize))
        return HatchApplyScope::Hatch;
    return HatchApplyScope::Line;
}

const QStringList &applyHatchScopeNameStrings()
{
    // Built on the first call and then kept, so the names stay in the language in force at that
    // moment. windowDidLoad() fills the scope popup from it: row 0 is Line and row 1 is Hatch.
    static const QStringList names{applyHatchScopeName(std::int32_t(HatchApplyScope::Line), true),
                                   applyHatchScopeName(std::int32_t(HatchApplyScope::Hatch), true)};
    return names;
}

CLVHatchPanel::CLVHatchPanel(CLVPanelServices services)
    : AttributeDefaultsPanel<CLVHatch>(kHatchDefaults, std::move(services))
{
    // Settings come first and syncFormatters() last, so that the formatters pick up the units and
    // precisions chosen here. Lengths show two decimals, percentages none.
    CLVFineScale &fine = fineScale();
    fine.setUnitsFineScale(CLVUnits::points());
    fine.setPrecisionFineScale(2);
    fine.setPrecisionUsed(true);
    fine.setPercentUsed(true);
    fine.setPrecisionPercent(0);
    fine.setAngleUsed(true);
    fine.syncFormatters();
    // A drawing whose failing families changed marks them at once.
    NotificationCenter::defaultCenter().addObserver([this](const Notification &) { syncPanel(); },
                                                    QString::fromLatin1(kHatchFailuresChangedNotification), nullptr,
                                                    this);
}

CLVHatchPanel::~CLVHatchPanel()
{
    // The observer's callback captures this panel, so it is removed before anything else is torn
    // down. The pointer is the same one given as the last argument at registration.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    // The save sheet and the dash view were given a pointer back to this panel and may outlive it;
    // clearing the pointers keeps them from calling a destroyed object. Either may be null if it
    // was not made.
    if (saveSheet_)
        saveSheet_->setHostArrowPanel(nullptr);
    if (dashView_)
        dashView_->setDashesPanel(nullptr);
}

CLVHatchPanel &CLVHatchPanel::sharedPanelController()
{
    return sharedPanel<CLVHatchPanel>();
}

const PanelIdentity &CLVHatchPanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Hatch"), 9622000, std::nullopt, std::nullopt, std::nullopt,
                                     QString::fromLatin1(kHatchPanelHelpPage)};
    return panel;
}

// The three rollup heights depend on the selected tab, so they change when another tab is chosen.
// On the Hatch tab they are 76, 125 and 214 plus the title bar.
double CLVHatchPanel::rollupMinHeight() const
{
    return titleBarHeight() + hatchRollupHeights(int(panelTabSelection())).minimum;
}

double CLVHatchPanel::rollupMidHeight() const
{
    return titleBarHeight() + hatchRollupHeights(int(panelTabSelection())).middle;
}

double CLVHatchPanel::rollupMaxHeight() const
{
    return titleBarHeight() + hatchRollupHeights(int(panelTabSelection())).maximum;
}

// The selection lives in tabSelection_ and not in the tab widget, so it can be set before the
// window exists; windowDidLoad() then shows the kept tab.
void CLVHatchPanel::setPanelTabSelection(std::uint64_t tab)
{
    tabSelection_.select(tab);
}

std::uint64_t CLVHatchPanel::panelTabSelection() const
{
    return tabSelection_.selected();
}

// Serializes the inspected hatch for a drag. The result is empty, meaning nothing to drag, when
// there is no target, when the hatch is switched off, or when the object's dynamic type is not
// exactly CLVHatch.
QByteArray CLVHatchPanel::propertyDragData() const
{
    // A subclass of the hatch (a graphic's private kind) is not a library attribute.
    if (!panelTarget_ || typeid(*panelTarget_) != typeid(CLVHatch) || !panelTarget_->onHatch())
        return {};
    return CLVGraphic::dataFromPesistentAttribute(*panelTarget_);
}

QWidget *CLVHatchPanel::saveNamedAttributeWindow() const
{
    // Answers null until the window has been loaded instead of creating it as a side effect of the
    // question. The cast is needed because window() is not const.
    return windowHasLoaded() ? const_cast<CLVHatchPanel *>(this)->window() : nullptr;
}

UndoManager *CLVHatchPanel::undoManager() const
{
    // The qualified name selects the base class method; a plain undoManager() would find this one
    // again and recurse without end.
    return const_cast<CLVHatchPanel *>(this)->CLVPanel::undoManager();
}

QString CLVHatchPanel::formattedTargetLength(double points) const
{
    // Points are converted to the target's units before formatting, since the formatter works on
    // the number it is given.
    return formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(points));
}

void CLVHatchPanel::callHelpButtonAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kHatchPanelHelpPage));
}

// --- window ------------------------------------------------------------------------------------------

QWidget *CLVHatchPanel::makeWindow()
{
    // The order matters: layOutControls() and connectControls() use the pointers that
    // makeControls() fills in. The popups get their rows later, in windowDidLoad().
    return makeRollupPanelWindow(QStringLiteral("CLVHatchPanel"), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

void CLVHatchPanel::makeControls(QWidget *window)
{
    // A number is edited by a slider and a field together; connectPair() later ties both to one
    // action.
    const auto pair = [window] { return ValuePair{new CLVDoubleSlider(window), new QLineEdit(window)}; };
    const auto button = [window](const char *title) {
        return new QPushButton(clvLocalizedString(QString::fromLatin1(title)), window);
    };
    tabs_ = new QTabWidget(window);
    onCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Hatch")), window);
    doubleCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Double")), window);
    // The loops run over the addresses of the members, so that the new widgets land in the members
    // themselves.
    for (QComboBox **popup : {&seedPopup_, &refPopup_, &windingPopup_, &namePopup_, &pathPopup_, &scopePopup_, &capPopup_,
                              &dashNamePopup_, &pathsDashPopup_})
        *popup = new QComboBox(window);
    for (QSpinBox **stepper : {&pathStepper_, &snapHatchStepper_, &snapPathStepper_})
        *stepper = new QSpinBox(window);
    for (QSpinBox *snap : {snapHatchStepper_, snapPathStepper_}) {
        // Wrapping lets the stepper go from the last snap angle on to the first and back, so the
        // choices form a ring.
        snap->setRange(CLVAngleFormat::kFirstSnapAngle, CLVAngleFormat::kLastSnapAngle);
        snap->setWrapping(true);
    }
    colorWell_ = new CLVColorWell(window);
    colorWell_->setFixedSize(36, 22);
    addButton_ = button("Add");
    duplicateButton_ = button("Duplicate");
    removeButton_ = button("Remove");
    normalizeButton_ = button("Normalize");
    helpButton_ = button("?");
    for (ValuePair *value : {&scale_, &angleHatch_, &xSeed_, &ySeed_, &xOffset_, &yOffset_, &anglePath_, &lineWidth_,
                             &dashLength_, &dashSpace_, &dashStart_})
        *value = pair();
    dashCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Dash")), window);
    dashesText_ = new QLineEdit(window);
    sequenceText_ = new QLineEdit(window);
    dashesStepper_ = new QSpinBox(window);
    // Zero pairs is a valid count, while the sequence below counts from 1 and wraps from its upper
    // limit back to 1.
    dashesStepper_->setRange(0, kHatchDashStepperMaximum);
    sequenceStepper_ = new QSpinBox(window);
    sequenceStepper_->setRange(1, kHatchDashStepperMaximum);
    sequenceStepper_->setWrapping(true);
    dashView_ = new CLVDashView(window);
    dashView_->setMinimumSize(220, 60);
}

void CLVHatchPanel::layOutControls(QWidget *window)
{
    const auto label = [](QWidget *tab, const char *text) {
        return new QLabel(clvLocalizedString(QString::fromLatin1(text)), tab);
    };
    // Appends one titled value as a new last row, with an optional extra widget in the fourth
    // column. An empty QGridLayout already reports one row, so row 0 has to be filled directly
    // first, as the four tabs do; otherwise it would stay blank.
    const auto row = [&label](QGridLayout *grid, QWidget *tab, const char *title, const ValuePair &value, QWidget *extra = nullptr) {
        const int at = grid->rowCount();
        grid->addWidget(label(tab, title), at, 0);
        grid->addWidget(value.slider, at, 1);
        grid->addWidget(value.field, at, 2);
        if (extra)
            grid->addWidget(extra, at, 3);
    };

    // The page has no parent yet; addTab() takes ownership below. Controls made as children of the
    // window move to the page when they are added to its layout.
    auto *hatchTab = new QWidget;
    auto *hatchGrid = new QGridLayout(hatchTab);
    hatchGrid->addWidget(onCheckbox_, 0, 0);
    hatchGrid->addWidget(doubleCheckbox_, 0, 1);
    hatchGrid->addWidget(normalizeButton_, 0, 2);
    hatchGrid->addWidget(label(hatchTab, "Seed"), 1, 0);
    hatchGrid->addWidget(seedPopup_, 1, 1, 1, 2);
    hatchGrid->addWidget(label(hatchTab, "Reference"), 2, 0);
    hatchGrid->addWidget(refPopup_, 2, 1, 1, 2);
    hatchGrid->addWidget(label(hatchTab, "Winding"), 3, 0);
    hatchGrid->addWidget(windingPopup_, 3, 1, 1, 2);
    // Rows 0 to 3 are taken, so Scale goes to row 4 and Angle to row 5.
    row(hatchGrid, hatchTab, "Scale", scale_);
    row(hatchGrid, hatchTab, "Angle", angleHatch_, snapHatchStepper_);

    auto *pathsTab = new QWidget;
    auto *pathsGrid = new QGridLayout(pathsTab);
    pathsGrid->addWidget(pathsDashPopup_, 0, 0, 1, 4);
    row(pathsGrid, pathsTab, "Seed X", xSeed_);
    row(pathsGrid, pathsTab, "Seed Y", ySeed_);
    row(pathsGrid, pathsTab, "Offset X", xOffset_);
    row(pathsGrid, pathsTab, "Offset Y", yOffset_);
    row(pathsGrid, pathsTab, "Angle", anglePath_, snapPathStepper_);
    auto *pathButtons = new QHBoxLayout;
    for (QPushButton *pathButton : {addButton_, duplicateButton_, removeButton_})
        pathButtons->addWidget(pathButton);
    // rowCount() is the first free row here, so the buttons follow below the angle and span the
    // four columns, including that of the snap stepper.
    pathsGrid->addLayout(pathButtons, pathsGrid->rowCount(), 0, 1, 4);

    auto *dashTab = new QWidget;
    auto *dashGrid = new QGridLayout(dashTab);
    dashGrid->addWidget(dashCheckbox_, 0, 0);
    dashGrid->addWidget(dashNamePopup_, 0, 1, 1, 3);
    dashGrid->addWidget(label(dashTab, "Dashes"), 1, 0);
    dashGrid->addWidget(dashesText_, 1, 1);
    dashGrid->addWidget(dashesStepper_, 1, 2);
    dashGrid->addWidget(label(dashTab, "Sequence"), 2, 0);
    dashGrid->addWidget(sequenceText_, 2, 1);
    dashGrid->addWidget(sequenceStepper_, 2, 2);
    row(dashGrid, dashTab, "Length", dashLength_);
    row(dashGrid, dashTab, "Space", dashSpace_);
    row(dashGrid, dashTab, "Start", dashStart_);
    // The preview takes a new last row across the full width of the tab.
    dashGrid->addWidget(dashView_, dashGrid->rowCount(), 0, 1, 4);

    auto *lineTab = new QWidget;
    auto *lineGrid = new QGridLayout(lineTab);
    lineGrid->addWidget(label(lineTab, "Apply To"), 0, 0);
    lineGrid->addWidget(scopePopup_, 0, 1, 1, 2);
    lineGrid->addWidget(label(lineTab, "Color"), 1, 0);
    lineGrid->addWidget(colorWell_, 1, 1);
    row(lineGrid, lineTab, "Width", lineWidth_);
    lineGrid->addWidget(label(lineTab, "Cap"), lineGrid->rowCount(), 0);
    // Adding the label has already created the row, so it is now rowCount() - 1. With Width in row
    // 2 the label goes to row 3, the count becomes 4 and the popup joins it in row 3.
    lineGrid->addWidget(capPopup_, lineGrid->rowCount() - 1, 1, 1, 2);

    // QTabWidget numbers its pages in the order they are added. Keep this order in step with the
    // tab constants that hatchRollupHeights() switches on, or a tab gets the heights of another.
    tabs_->addTab(hatchTab, clvLocalizedString(QStringLiteral("Hatch")));
    tabs_->addTab(pathsTab, clvLocalizedString(QStringLiteral("Paths")));
    tabs_->addTab(dashTab, clvLocalizedString(QStringLiteral("Dash")));
    tabs_->addTab(lineTab, clvLocalizedString(QStringLiteral("Line")));

    auto *top = new QHBoxLayout;
    top->addWidget(namePopup_);
    top->addWidget(pathPopup_);
    top->addWidget(pathStepper_);
    top->addWidget(helpButton_);
    // Constructed on the window's content, this becomes its layout. The name and path controls sit
    // above the tabs and so stay in view whichever tab is chosen.
    auto *column = new QVBoxLayout(window);
    column->addLayout(top);
    column->addWidget(tabs_);
}

// Routes the slider and the field of one value into the same action, which therefore receives the
// number as displayed, in the units of the control. Both handlers keep their own copy of the
// action.
void CLVHatchPanel::connectPair(const ValuePair &value, std::function<void(double)> action)
{
    // A sync that sets the slider runs under hold-off, and the check keeps it from coming back as
    // an edit.
    value.slider->setMoveHandler([this, action](double number) {
        if (!CLVPanel::holdoffSync())
            action(number);
    });
    QLineEdit *field = value.field;
    // No hold-off check is needed for this signal, as setText() does not emit editingFinished. A
    // field left without an edit is filtered by takeLineEditEdit().
    connect(field, &QLineEdit::editingFinished, this, [field, action] {
        if (takeLineEditEdit(field))
            action(doubleValueOfLineEdit(field));
    });
}

void CLVHatchPanel::connectControls()
{
    // Choosing another tab asks for a deferred sync, so the controls of the new page are brought
    // up to date.
    tabSelection_.attach(*tabs_, *this, [this] { requestSync(); });
    // The clicked signal of a check box comes from the user and not from setChecked(), so a sync
    // can set the state without starting an action. The same holds for activated on the popups
    // below.
    connect(onCheckbox_, &QCheckBox::clicked, this, [this] { onHatchCheckboxAction(); });
    connect(doubleCheckbox_, &QCheckBox::clicked, this, [this] { doubleHatchCheckboxAction(); });
    connect(seedPopup_, &QComboBox::activated, this, [this] { seedHatchPopupAction(); });
    connect(refPopup_, &QComboBox::activated, this, [this] { refHatchPopupAction(); });
    connect(windingPopup_, &QComboBox::activated, this, [this] { windingHatchPopupAction(); });
    connect(namePopup_, &QComboBox::activated, this, [this](int item) { nameHatchPopupAction(item); });
    // The path is identified by the data stored with the row and not by the row number, so the two
    // need not agree. A row without data would read as 0.
    connect(pathPopup_, &QComboBox::activated, this, [this](int item) {
        inspectingPathHatch(pathPopup_->itemData(item).toLongLong());
    });
    // Unlike the popup, a spin box also signals when code sets its value or changes its range,
    // hence the hold-off test.
    connect(pathStepper_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!CLVPanel::holdoffSync())
            inspectingPathHatch(value);
    });
    connect(snapHatchStepper_, &QSpinBox::valueChanged, this, [this](int value) { snapAngleHatchAction(value); });
    connect(scopePopup_, &QComboBox::activated, this, [this] { applyHatchScopePopupAction(); });
    connect(capPopup_, &QComboBox::activated, this, [this] { lineCapHatchPopupAction(); });
    connect(dashNamePopup_, &QComboBox::activated, this, [this](int item) { dashPopupAction(item); });
    connect(pathsDashPopup_, &QComboBox::activated, this, [this](int item) { pathsDashPopupAction(item); });
    // The picked colour is not handed on; the action is merely told that a pick has happened.
    colorWell_->setPickHandler([this](const Color &) { lineHatchColorWellAction(); });
    connect(addButton_, &QPushButton::clicked, this, [this] { addPathHatchAction(); });
    connect(duplicateButton_, &QPushButton::clicked, this, [this] { duplicatePathHatchAction(); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { removePathHatchAction(); });
    connect(normalizeButton_, &QPushButton::clicked, this, [this] { normalizeHatchAction(); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { callHelpButtonAction(); });
    connectPair(scale_, [this](double value) { scaleHatchAction(value); });
    connectPair(angleHatch_, [this](double value) { angleHatchAction(value); });
    connectPair(xSeed_, [this](double value) { xSeedPathAction(value); });
    connectPair(ySeed_, [this](double value) { ySeedPathAction(value); });
    connectPair(xOffset_, [this](double value) { xOffsetPathAction(value); });
    connectPair(yOffset_, [this](double value) { yOffsetPathAction(value); });
    connectPair(anglePath_, [this](double value) { anglePathHatchAction(value); });
    connectPair(lineWidth_, [this](double value) { lineWidthHatchAction(value); });
    // The dash controls are the shared dash editing operations, which keep off during hold-off.
    connect(dashCheckbox_, &QCheckBox::clicked, this, [this](bool on) { applyDashOnFromCheckbox(*this, on); });
    connect(dashesStepper_, &QSpinBox::valueChanged, this, [this](int pairs) { applyDashCountFromControl(*this, pairs); });
    connect(sequenceStepper_, &QSpinBox::valueChanged, this, [this](int pair) { selectInspectedDashFromControl(*this, pair); });
    connectPair(dashLength_, [this](double length) { applyDashLengthFromControl(*this, length); });
    connectPair(dashSpace_, [this](double length) { applyDashSpaceFromControl(*this, length); });
    // Length and space are passed as lengths, but the start is passed as a percentage.
    connectPair(dashStart_, [this](double percent) { applyDashStartFromControl(*this, percent); });
}

void CLVHatchPanel::windowDidLoad()
{
    // The popups are cleared before they are filled, so rows cannot appear twice.
    capPopup_->clear();
    capPopup_->addItems(CLVGraphicStyle::lineCapNameStrings());
    seedPopup_->clear();
    seedPopup_->addItems(seedHatchNameStrings());
    refPopup_->clear();
    // Offers just the nine positions on the rectangle. End points, the mouse position and a
    // user-defined point are left out, and a row is the position's code counted from TopLeft.
    for (int position = int(GridRefPosition::TopLeft); position <= int(GridRefPosition::BottomRight); ++position)
        refPopup_->addItem(nameFromGridRefPosition(GridRefPosition(position), true));
    windingPopup_->clear();
    windingPopup_->addItems(CLVGraphicStyle::windingRuleNameStrings());
    scopePopup_->clear();
    scopePopup_->addItems(applyHatchScopeNameStrings());
    // Gives the view its way back to the panel; the destructor takes it away again.
    dashView_->setDashesPanel(this);
    tabSelection_.showKept();
    namePopup_->clear();
    // A first row that stands for no named hatch, in place before buildNamedHatches() runs at the
    // end.
    namePopup_->addItem(clvLocalizedString(QStringLiteral("None")));
    namePopup_->setCurrentIndex(0);

    const CLVAngleFormat &angles = fineScale().angleFormat();
    // The limits are kept in points but the sliders work in target units, so both ends are
    // converted. The vector range begins below zero because seeds and offsets may point either
    // way.
    for (const ValuePair *vector : {&xSeed_, &ySeed_, &xOffset_, &yOffset_})
        vector->slider->setDoubleRange(scaleToTargetUnits(kHatchVectorSliderMinimum), scaleToTargetUnits(kHatchVectorSliderMaximum));
    lineWidth_.slider->setDoubleRange(scaleToTargetUnits(kHatchWidthSliderMinimum), scaleToTargetUnits(kHatchWidthSliderMaximum));
    // Angles pass through the angle format, so the sliders cover 0 to 360 degrees in whatever
    // angle unit is set.
    for (const ValuePair *angle : {&anglePath_, &angleHatch_})
        angle->slider->setDoubleRange(angles.scaledAngleWithDegrees(0), angles.scaledAngleWithDegrees(kHatchAngleSliderDegrees));
    // The scale is a percentage and needs no conversion: 25 to 250 are the slider's own numbers.
    scale_.slider->setDoubleRange(kHatchScaleSliderMinimum, kHatchScaleSliderMaximum);
    buildNamedHatches();
}

void CLVHatchPanel::deactivateAllColorWells()
{
    // May be called before the window has been made, when there is no well yet.
    if (colorWell_)
        colorWell_->deactivate();
}

CLVColorWell *CLVHatchPanel::activeColorWell() const
{
    // The visibility test comes first for a reason: a visible panel has its controls, so the well
    // is not touched while it may still be null. An active well in a hidden panel does not count.
    return isPanelVisible() && colorWell_->isActive() ? colorWell_ : nullptr;
}

} // namespace velloran
