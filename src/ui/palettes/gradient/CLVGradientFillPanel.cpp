// The gradient palette's set-up, window, tabs and defaults.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "ui/palettes/PaletteDragSample.h"
#include "ui/palettes/gradient/CLVBurstShapeView.h"
#include "ui/palettes/gradient/CLVGFMini.h"
#include "ui/palettes/named/CLVBurstNameInput.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <typeinfo>

namespace velloran {

namespace {

// Heights of one tab's content for the three roll-up steps, without the title bar, which the
// callers add.
struct GradientRollupHeights {
    double minimum;
    double middle;
    double maximum;
};

// Looks up the heights by tab number, and gives none for a number that is no tab. The three rollup
// functions then count the content as 0, leaving the title bar alone. With a title bar of 20, the
// Geometry tab gives 120, 150 and 174.
std::optional<GradientRollupHeights> gradientRollupHeights(std::uint64_t tab)
{
    switch (tab) {
    case CLVGradientFillPanel::ColorsTab:
        return GradientRollupHeights{94, 164, 217};
    case CLVGradientFillPanel::GeometryTab:
        return GradientRollupHeights{100, 130, 154};
    case CLVGradientFillPanel::EffectsTab:
        return GradientRollupHeights{90, 148, 217};
    default:
        return std::nullopt;
    }
}

// The gradient fill for new graphics: where it lives and what the palette does after
// use current, use default and the factory reset (nothing unless named).
const AttributeDefaultsSlot<CLVGradientFill> kGradientFillDefaults{
    kGradientFillDefaultsKey, userDefaultGradientFill, setUserDefault<CLVGradientFill>,
    [](const CLVGraphic &graphic) { return graphic.gradientFill(); },
    DefaultsFollowUp::Nothing, DefaultsFollowUp::Sync, DefaultsFollowUp::Sync};

} // namespace

// Sets up how numbers are shown, for both forms, since CLVGFMini builds on this constructor. A
// metric locale gets millimetres with precision 2; every other system, US or UK imperial, gets
// points with precision 1. Percentages have precision 0. syncFormatters comes last, when all the
// settings are in place.
CLVGradientFillPanel::CLVGradientFillPanel(CLVPanelServices services)
    : AttributeDefaultsPanel<CLVGradientFill>(kGradientFillDefaults, std::move(services))
{
    CLVFineScale &fine = fineScale();
    const bool metric = QLocale().measurementSystem() == QLocale::MetricSystem;
    fine.setUnitsFineScale(metric ? CLVUnits::mm() : CLVUnits::points());
    fine.setPrecisionFineScale(metric ? 2 : 1);
    fine.setPrecisionUsed(true);
    fine.setPercentUsed(true);
    fine.setPrecisionPercent(0);
    fine.setAngleUsed(true);
    fine.syncFormatters();
}

CLVGradientFillPanel::~CLVGradientFillPanel()
{
    // The name input is created without a parent, so the palette deletes it here. The QPointer is
    // null if it was never made or is already gone, and deleting null does nothing.
    delete burstNameInput_.data();
    // The sheet is not deleted here, only told that its host is gone; otherwise it would keep a
    // pointer to a destroyed palette.
    if (saveSheet_)
        saveSheet_->setHostArrowPanel(nullptr);
}

CLVGradientFillPanel &CLVGradientFillPanel::sharedPanelController()
{
    return sharedPanel<CLVGradientFillPanel>();
}

bool CLVGradientFillPanel::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

CLVPanel &CLVGradientFillPanel::otherController()
{
    return CLVGFMini::sharedPanelController();
}

const PanelIdentity &CLVGradientFillPanel::identity() const
{
    // Built on the first call and kept for the whole run, as callers receive a reference to it.
    // CLVGFMini does not override this method, so both forms have the same identity.
    static const PanelIdentity panel{QStringLiteral("Gradient Fill"), 9607000, std::nullopt, std::nullopt, std::nullopt,
                                     QString::fromLatin1(kGradientFillPanelHelpPage)};
    return panel;
}

double CLVGradientFillPanel::rollupMinHeight() const
{
    const auto heights = gradientRollupHeights(panelTabSelection());
    return titleBarHeight() + (heights ? heights->minimum : 0);
}

double CLVGradientFillPanel::rollupMidHeight() const
{
    const auto heights = gradientRollupHeights(panelTabSelection());
    return titleBarHeight() + (heights ? heights->middle : 0);
}

double CLVGradientFillPanel::rollupMaxHeight() const
{
    const auto heights = gradientRollupHeights(panelTabSelection());
    return titleBarHeight() + (heights ? heights->maximum : 0);
}

void CLVGradientFillPanel::setPanelTabSelection(std::uint64_t tab)
{
    tabSelection_.select(tab);
}

std::uint64_t CLVGradientFillPanel::panelTabSelection() const
{
    return tabSelection_.selected();
}

QString CLVGradientFillPanel::propertyDragType() const
{
    return QString::fromLatin1(kGradientFillPasteboardType);
}

// Reads panelTarget_ and not shownFill(): without a target there is nothing to drag, even though
// the dragging image would show the default fill. Empty data stands for no drag content.
QByteArray CLVGradientFillPanel::propertyDragData() const
{
    // The null test must stay first, because the typeid test dereferences the pointer. Comparing
    // typeid accepts the exact class only; an object of a derived class gives empty data, where a
    // dynamic_cast would let it through.
    if (!panelTarget_ || typeid(*panelTarget_) != typeid(CLVGradientFill) || !panelTarget_->gradientFillIsOn())
        return {};
    return CLVGraphic::dataFromPesistentAttribute(*panelTarget_);
}

QImage CLVGradientFillPanel::propertyDraggingImage() const
{
    const std::shared_ptr<const CLVGradientFill> fill = shownFill();
    // The lambda holds fill by reference, so it is valid only while this function runs and must
    // not be kept for later.
    return paletteDragSampleImage([&fill](CLVRadiusRectangle &sample) {
        sample.setGradientFill(fill);
        return true;
    });
}

// The palette's target, or the user's default fill as long as there is no target.
std::shared_ptr<const CLVGradientFill> CLVGradientFillPanel::shownFill() const
{
    return panelTarget_ ? panelTarget_ : userDefaultGradientFill();
}

void CLVGradientFillPanel::helpEffectsGradientFillAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kGradientFillPanelHelpPage));
}

void CLVGradientFillPanel::helpGeometryGradientFillAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kGradientFillOrientationHelpPage));
}

// Creates the input on first use, and again if the earlier one has been destroyed meanwhile, which
// resets the QPointer. Callers should therefore ask each time and not keep the reference.
CLVBurstNameInput &CLVGradientFillPanel::burstNameInput()
{
    if (!burstNameInput_)
        burstNameInput_ = new CLVBurstNameInput;
    return *burstNameInput_;
}

// --- window ---------------------------------------------------------------------------------------

QWidget *CLVGradientFillPanel::makeWindow()
{
    // The order matters: layOutControls, which CLVGFMini replaces, and connectControls both use
    // the pointers that makeControls fills in. The pop-ups are still empty at this point;
    // windowDidLoad fills the fixed ones and sets slider ranges.
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

// Makes the controls for both forms, including those that the compact form puts in no set, such as
// the burst shape view and the burst fields. They all start as direct children of content, which
// is how CLVGFMini finds and hides them; in the full form the layouts move them to their tab
// pages.
void CLVGradientFillPanel::makeControls(QWidget *content)
{
    const auto pair = [content] { return ValuePair{new CLVDoubleSlider(content), new QLineEdit(content)}; };
    const auto button = [content](const char *title) {
        return new QPushButton(clvLocalizedString(QString::fromLatin1(title)), content);
    };
    // The list holds addresses of the members, so that the loop stores each new widget in the
    // palette itself.
    for (QComboBox **popup : {&kindPopup_, &burstNamePopup_, &convergencePopup_, &colorSpacePopup_, &namedGradientPopup_,
                              &intermediatePopup_})
        *popup = new QComboBox(content);
    for (CLVColorWell **well : {&startWell_, &endWell_, &intermediateWell_}) {
        *well = new CLVColorWell(content);
        (*well)->setFixedSize(44, 26);
    }
    burstShapeView_ = new CLVBurstShapeView(content);
    burstShapeView_->setFixedSize(116, 116);
    // The view sends its rectangle changes to this palette, through a plain pointer that it does
    // not own.
    burstShapeView_->setGradientFillPanel(this);
    onScreenCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("On Screen Adjust")), content);
    for (ValuePair *value : {&transition_, &levels_, &overlap_, &angle_, &radius_, &symmetry_, &start_, &finish_})
        *value = pair();
    for (QLineEdit *&field : burstFields_)
        field = new QLineEdit(content);
    dropColorButton_ = button("Drop");
    addColorButton_ = button("Add");
    evenTransitionsButton_ = button("Even");
    helpEffectsButton_ = button("?");
    helpGeometryButton_ = button("?");
    // The named gradients wait for their list.
    namedGradientPopup_->setEnabled(false);
}

// Lays out the full form: one grid per tab page, then the tabs and the option buttons in a column.
// The compact form's override does not call this, so tabs_ stays null there and code shared by
// both forms must allow for that.
void CLVGradientFillPanel::layOutControls(QWidget *content)
{
    const auto label = [](QWidget *tab, const char *text) {
        return new QLabel(clvLocalizedString(QString::fromLatin1(text)), tab);
    };
    const auto row = [&label](QGridLayout *grid, QWidget *tab, const char *title, const ValuePair &value) {
        // Taken once, before the first addWidget raises the count, so that label, slider and field
        // share a row. On the Colors page rows 0 to 2 are filled by hand, so Transition lands in
        // row 3, Levels in 4, Overlap in 5 and the named gradients in 6.
        const int at = grid->rowCount();
        grid->addWidget(label(tab, title), at, 0);
        grid->addWidget(value.slider, at, 1);
        grid->addWidget(value.field, at, 2);
    };

    tabs_ = new QTabWidget(content);
    tabSelection_.attach(*tabs_, *this, [this] { requestSync(); });
    // The three pages are made without a parent; addTab below gives them to the tab widget, which
    // then owns them. Likewise, the controls in the nested rows get the page as parent when their
    // row is added to its grid.
    auto *colors = new QWidget;
    auto *colorsGrid = new QGridLayout(colors);
    colorsGrid->addWidget(kindPopup_, 0, 0, 1, 3);
    auto *wells = new QHBoxLayout;
    wells->addWidget(label(colors, "Start"));
    wells->addWidget(startWell_);
    wells->addWidget(label(colors, "End"));
    wells->addWidget(endWell_);
    colorsGrid->addLayout(wells, 1, 0, 1, 3);
    auto *intermediates = new QHBoxLayout;
    // The casts give the list one element type; with combo box, colour well and button pointers
    // mixed, the loop would not compile.
    for (QWidget *control : {static_cast<QWidget *>(intermediatePopup_), static_cast<QWidget *>(intermediateWell_),
                             static_cast<QWidget *>(addColorButton_), static_cast<QWidget *>(dropColorButton_),
                             static_cast<QWidget *>(evenTransitionsButton_)})
        intermediates->addWidget(control);
    colorsGrid->addLayout(intermediates, 2, 0, 1, 3);
    row(colorsGrid, colors, "Transition", transition_);
    row(colorsGrid, colors, "Levels", levels_);
    row(colorsGrid, colors, "Overlap", overlap_);
    colorsGrid->addWidget(namedGradientPopup_, colorsGrid->rowCount(), 0, 1, 3);

    auto *geometry = new QWidget;
    auto *geometryGrid = new QGridLayout(geometry);
    geometryGrid->addWidget(burstShapeView_, 0, 0, 1, 2);
    geometryGrid->addWidget(burstNamePopup_, 0, 2);
    geometryGrid->addWidget(onScreenCheckbox_, 1, 0, 1, 2);
    geometryGrid->addWidget(helpGeometryButton_, 1, 2);
    row(geometryGrid, geometry, "Angle", angle_);
    row(geometryGrid, geometry, "Radius", radius_);
    row(geometryGrid, geometry, "Symmetry", symmetry_);
    auto *burst = new QHBoxLayout;
    // This order is that of burstFields_, of the burst field accessors and of burstActions in
    // connectControls. All four have to change together, or a field would edit a different side
    // from the one its label names.
    const char *burstTitles[] = {"X", "Y", "W", "H"};
    for (int side = 0; side < 4; ++side) {
        burst->addWidget(label(geometry, burstTitles[side]));
        burst->addWidget(burstFields_[side]);
    }
    geometryGrid->addLayout(burst, geometryGrid->rowCount(), 0, 1, 3);

    auto *effects = new QWidget;
    auto *effectsGrid = new QGridLayout(effects);
    effectsGrid->addWidget(label(effects, "Color Space"), 0, 0);
    effectsGrid->addWidget(colorSpacePopup_, 0, 1, 1, 2);
    effectsGrid->addWidget(label(effects, "Convergence"), 1, 0);
    effectsGrid->addWidget(convergencePopup_, 1, 1, 1, 2);
    row(effectsGrid, effects, "Start", start_);
    row(effectsGrid, effects, "Finish", finish_);
    effectsGrid->addWidget(helpEffectsButton_, effectsGrid->rowCount(), 2);

    // The pages must be added in the order of the Tab enumeration, Colors 0, Geometry 1, Effects
    // 2, since the tab number selects the roll-up heights.
    tabs_->addTab(colors, clvLocalizedString(QStringLiteral("Colors")));
    tabs_->addTab(geometry, clvLocalizedString(QStringLiteral("Geometry")));
    tabs_->addTab(effects, clvLocalizedString(QStringLiteral("Effects")));
    auto *column = new QVBoxLayout(content);
    column->addSpacing(16);
    column->addWidget(tabs_);
    column->addWidget(makeOptionButtons(content));
}

// Leads a value's slider and field to the same action. The lambdas copy the action and the field
// pointer, so they don't depend on the value parameter after this returns.
void CLVGradientFillPanel::connectPair(const ValuePair &value, void (CLVGradientFillPanel::*action)(double))
{
    // Moves that arrive while holdoffSync() is true are dropped, so they change no fill.
    value.slider->setMoveHandler([this, action](double number) {
        if (!holdoffSync())
            (this->*action)(number);
    });
    QLineEdit *field = value.field;
    // QLineEdit emits this on Return and also when focus leaves the field, so takeLineEditEdit
    // decides whether there is an edit to apply. Without that test, tabbing through the fields
    // could run their actions.
    connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
        if (takeLineEditEdit(field))
            (this->*action)(doubleValueOfLineEdit(field));
    });
}

// Connects user input to the actions. The pop-ups use activated and the checkbox uses clicked,
// which Qt emits for the user's choices but not for setCurrentIndex or setChecked; a sync can thus
// set these controls without running an action, and no holdoffSync() test is needed here.
void CLVGradientFillPanel::connectControls()
{
    connect(kindPopup_, &QComboBox::activated, this, [this] { gradientPopupAction(); });
    // Passes the item's index on, as the None, save and remove entries of this menu are remembered
    // by index.
    connect(namedGradientPopup_, &QComboBox::activated, this, [this](int item) { namedGradientPopupItemAction(item); });
    connect(burstNamePopup_, &QComboBox::activated, this, [this] { burstNameAction(); });
    connect(convergencePopup_, &QComboBox::activated, this, [this] { convergencePopupAction(); });
    connect(colorSpacePopup_, &QComboBox::activated, this, [this] { colorSpaceGradientFillAction(); });
    connect(onScreenCheckbox_, &QCheckBox::clicked, this, [this] { onScreenAdjustAction(); });
    startWell_->setPickHandler([this](const Color &) { startGradientColorWellAction(); });
    endWell_->setPickHandler([this](const Color &) { endGradientColorWellAction(); });
    intermediateWell_->setPickHandler([this](const Color &) { intermediateGradientColorWellAction(); });
    connect(intermediatePopup_, &QComboBox::activated, this, [this] { transitionPopupAction(); });
    connect(addColorButton_, &QPushButton::clicked, this, [this] { addColorGradientAction(); });
    connect(dropColorButton_, &QPushButton::clicked, this, [this] { dropColorGradientAction(); });
    connect(evenTransitionsButton_, &QPushButton::clicked, this, [this] { evenTransitionsAction(); });
    connectPair(transition_, &CLVGradientFillPanel::transitionGradientAction);
    connectPair(levels_, &CLVGradientFillPanel::levelsOfGradientAction);
    connectPair(overlap_, &CLVGradientFillPanel::overlapPercentAction);
    connectPair(angle_, &CLVGradientFillPanel::angleGradientAction);
    connectPair(radius_, &CLVGradientFillPanel::radiusGradientAction);
    connectPair(symmetry_, &CLVGradientFillPanel::symmetryGradientAction);
    connectPair(start_, &CLVGradientFillPanel::startGradientAction);
    connectPair(finish_, &CLVGradientFillPanel::finishGradientAction);
    // Indexed like burstFields_: x, y, width, height. These fields have no slider, so connectPair
    // does not serve them and the loop below repeats only its field half.
    const std::array<void (CLVGradientFillPanel::*)(double), 4> burstActions{
        &CLVGradientFillPanel::burstXAction, &CLVGradientFillPanel::burstYAction, &CLVGradientFillPanel::burstWidthAction,
        &CLVGradientFillPanel::burstHeightAction};
    for (int side = 0; side < 4; ++side) {
        QLineEdit *field = burstFields_[side];
        // Copied out because burstActions is local and gone by the time the lambda runs.
        const auto action = burstActions[std::size_t(side)];
        connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
            if (takeLineEditEdit(field))
                (this->*action)(doubleValueOfLineEdit(field));
        });
    }
    connect(helpEffectsButton_, &QPushButton::clicked, this, [this] { helpEffectsGradientFillAction(); });
    connect(helpGeometryButton_, &QPushButton::clicked, this, [this] { helpGeometryGradientFillAction(); });
}

// Fills the pop-ups whose content does not depend on a fill and sets the fixed slider ranges, in
// both forms. The radius and transition sliders get no range here.
void CLVGradientFillPanel::windowDidLoad()
{
    // Cleared first, so that running this again does not double the entries; the colour space
    // pop-up is treated the same way.
    convergencePopup_->clear();
    // Each item carries its convergence code as data. The loop relies on the codes running without
    // gaps from Linear to SineSquare, so a new one belongs between these ends or needs the bounds
    // moved.
    for (int code = int(GradientConvergence::Linear); code <= int(GradientConvergence::SineSquare); ++code)
        convergencePopup_->addItem(gradientConvergenceNameForCode(GradientConvergence(code), true), code);
    buildGradientPopupMenu();
    // Marks the burst name pop-up as out of date, as this window's pop-up has not been filled yet.
    burstNamePopupValid_ = false;
    tabSelection_.showKept();
    colorSpacePopup_->clear();
    colorSpacePopup_->addItems(allSupportedColorSpaceDisplayNames());
    const CLVAngleFormat &angles = fineScale().angleFormat();
    // The range is 0 to 359 degrees, converted to the units of the angle format. It stops at 359
    // because 360 would be the same angle as 0.
    for (const ValuePair *pair : {&angle_, &symmetry_})
        pair->slider->setDoubleRange(angles.scaledAngleWithDegrees(0), angles.scaledAngleWithDegrees(359));
    levels_.slider->setDoubleRange(0, 350);
    overlap_.slider->setDoubleRange(5, 300);
    // The two ranges meet at 50, so by slider the start can reach the finish but not pass it: the
    // highest start and the lowest finish are both 50.
    start_.slider->setDoubleRange(-150, 50);
    finish_.slider->setDoubleRange(50, 250);
    buildNamedGradients();
}

// The kinds in menu order, then the two conversions (item data below 0).
void CLVGradientFillPanel::buildGradientPopupMenu()
{
    // Separators take up positions of their own, so an item's index is not its kind: None is item
    // 0, a separator item 1 and Vertical item 2. Look an entry up by its item data instead.
    kindPopup_->clear();
    const auto add = [this](GradientFillType type) { kindPopup_->addItem(gradientTypeName(type, true), int(type)); };
    add(GradientFillType::None);
    kindPopup_->insertSeparator(kindPopup_->count());
    // Needs the kinds from Vertical to Burst to be numbered without gaps; the bitmap kinds below
    // are listed one by one and do not.
    for (int kind = int(GradientFillType::Vertical); kind <= int(GradientFillType::Burst); ++kind)
        add(GradientFillType(kind));
    kindPopup_->insertSeparator(kindPopup_->count());
    for (GradientFillType type : {GradientFillType::BitmapHorizontal, GradientFillType::BitmapVertical,
                                  GradientFillType::BitmapLinear, GradientFillType::BitmapRadial})
        add(type);
    kindPopup_->insertSeparator(kindPopup_->count());
    // The conversions are commands and not kinds, so their data, -1 and -2, must be told apart
    // before item data is cast to GradientFillType.
    kindPopup_->addItem(clvLocalizedString(QStringLiteral("To Bitmap")), -1);
    kindPopup_->addItem(clvLocalizedString(QStringLiteral("To Vector")), -2);
}

void CLVGradientFillPanel::deactivateAllColorWells()
{
    for (CLVColorWell *well : {startWell_, endWell_, intermediateWell_}) {
        // The wells are null until makeControls has run, so this can be called before the window
        // exists.
        if (well)
            well->deactivate();
    }
}

CLVColorWell *CLVGradientFillPanel::activeColorWell() const
{
    // Also guards the loop below, which does not test for null: the wells exist only once the
    // window has been made.
    if (!isPanelVisible())
        return nullptr;
    // The first active well wins, in the order start, end, intermediate.
    for (CLVColorWell *well : {startWell_, endWell_, intermediateWell_}) {
        if (well->isActive())
            return well;
    }
    return nullptr;
}

} // namespace velloran
