/*
 * Runs the grid palette: it shows a pair of a major and a minor grid with their snapping switches
 * and turns changes in the controls into edits of that pair. The pair is the inspected document's,
 * or the shared default when there is none. Most actions go through edit(), which changes a copy
 * and passes it to applyGridPair(); a document's change is registered for undo there, the shared
 * default's is not. Applying posts a notification that brings the visible palette back to
 * syncPanel(). Since filling the controls could set off the same actions, syncPanel() blocks their
 * signals and holds edits off meanwhile.
 */
#include "ui/palettes/grid/CLVGridPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/snapping/CanvasSnapMemory.h"
#include "canvas/drawingsettings/DrawingSettingsWindow.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "foundation/PlatformUtilities.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVSnap.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/SnapCanvasRole.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/page/CLVPagesSpec.h"
#include "model/properties/CLVDisplayDetails.h"
#include "platform/NotificationCenter.h"
#include "platform/SoundPlayer.h"
#include "platform/UndoManager.h"
#include "ui/ControlTouches.h"
#include "ui/context/WindowCommands.h"
#include "ui/context/WindowContext.h"
#include "ui/pagesetup/CLVPInfoPanel.h"
#include "ui/palettes/PaletteLocaleUnits.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

const QString kGridPanelName = QStringLiteral("Grids");
const QString kGridPanelAutosaveName = QStringLiteral("CLVGrid");
constexpr std::int64_t kGridPanelMenuTag = 9505001;
constexpr double kGridPanelMinHeight = 90;
constexpr double kGridPanelMidHeight = 204;
constexpr double kGridPanelMaxHeight = 324;
// The length display format the spacing fields are written in while the palette fills them.
constexpr std::int32_t kGridSpacingDisplayUnits = 434;
// A spacing below the grids' minimum hides the grid and takes this many points instead.
constexpr double kHiddenGridSpacing = 20;
// The sliders start at 1, but minorIntervalsAction raises a smaller count to this one, so a slider
// at 1 gives 2 intervals.
constexpr int kFewestIntervals = 2;
// Limits the sliders alone. A larger count can be typed in the field, and the slider then rests at
// its end.
constexpr int kMostIntervalsShown = 20;
constexpr double kLeastDynamicRadius = 0.2;
constexpr double kLeastFixedRadius = 0.1;
// Where the slider begins for both kinds of radius. The fields accept less, down to the two limits
// above.
constexpr double kRadiusSliderLeast = 0.5;
constexpr double kDynamicRadiusSliderMost = 8;
constexpr double kFixedRadiusSliderMostPoints = 50;
// The radius slider moves in tenths.
constexpr double kRadiusSliderSteps = 10;

WindowContext *windowOfDocument(const CLVDocument &document) { return WindowContext::ofHost(document.graphicController()); }

DrawingSettingsWindow *settingsWindowOf(const CLVDocument &document)
{
    WindowContext *window = windowOfDocument(document);
    DocumentWindowParts *parts = window ? window->controller().windowParts() : nullptr;
    return parts ? parts->drawingSettingsWindow() : nullptr;
}

GraphicViewHost *canvasOf(const CLVDocument &document)
{
    DocumentControllerHost *controller = document.graphicController();
    return controller ? controller->graphicView() : nullptr;
}

// Null sends both reading and applying to the shared default pair; panelTarget and applyGridPair
// have to agree on this, or the palette would show one pair and change the other.
CLVGridPair *pairOfDocument(const CLVDocument &document)
{
    return document.gridPair() ? document.gridPair()->windowGridPair() : nullptr;
}

// A spacing that the grid can draw; below the minimum, the grid hides and takes 20 points.
double drawableSpacing(double spacing, CLVGrid &grid)
{
    // The comparison already fails for NaN; the finite test turns away infinity, which a division
    // by zero intervals would give.
    if (spacing >= CLVGrid::kMinimumSpacing && std::isfinite(spacing))
        return spacing;
    // Changes the caller's grid as well as returning a length, so the caller has to store that
    // grid back into its pair for the hiding to take effect.
    grid.setShowsGrid(false);
    return kHiddenGridSpacing;
}

void setChecked(QCheckBox *box, bool on, bool enabled)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
    box->setEnabled(enabled);
}

QCheckBox *gridPanelCheckbox(const char *title, QWidget *parent)
{
    return new QCheckBox(clvLocalizedString(QString::fromLatin1(title)), parent);
}

// Runs the action when the field's edit is entered.
template <class Action>
void onLineEditEntered(QObject *context, QLineEdit *field, Action action)
{
    // Qt emits editingFinished when the field loses focus too, so the action runs only if
    // takeLineEditEdit reports an edit. Without that test, tabbing through the fields would apply
    // values again.
    QObject::connect(field, &QLineEdit::editingFinished, context, [field, action] {
        if (takeLineEditEdit(field))
            action();
    });
}

} // namespace

CLVGridPanel::CLVGridPanel(CLVPanelServices services) : CLVPanel(std::move(services))
{
    useLocaleLengthUnits(2, 1, false);
    useMeasureLengthUnits(fineScale(), 2, 1);
    // The lambda holds a plain pointer to the panel, which is why the destructor has to remove the
    // observer. A hidden palette does not ask for a sync here.
    NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) {
            if (isPanelVisible())
                requestSync();
        },
        QString::fromLatin1(kGridDidChangeNotification), nullptr, this);
}

CLVGridPanel::~CLVGridPanel()
{
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    syncManager().forget(this);
}

bool CLVGridPanel::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

const PanelIdentity &CLVGridPanel::identity() const
{
    static const PanelIdentity identity{kGridPanelName,      kGridPanelMenuTag,   kGridPanelMinHeight,
                                        kGridPanelMidHeight, kGridPanelMaxHeight, QStringLiteral("gridPanel.htm")};
    return identity;
}

std::optional<PlistDictionary> CLVGridPanel::defaultDefault() const
{
    return CLVGridPair::makeDefaultDefault().propertyListRepresentation();
}

std::optional<PlistDictionary> CLVGridPanel::defaultPanelTarget() const
{
    return sharedDefaultGridPair().propertyListRepresentation();
}

void CLVGridPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    editableSharedDefaultGridPair().loadPropertyListRepresentation(dictionary);
}

void CLVGridPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    CLVPanel::useDefaults(dictionary, scope);
    // Built up from the built-in pair and then assigned whole, so nothing from the earlier shared
    // pair remains. Without a dictionary the built-in pair itself becomes the default.
    CLVGridPair pair = CLVGridPair::makeDefaultDefault();
    if (dictionary)
        pair.loadPropertyListRepresentation(*dictionary);
    editableSharedDefaultGridPair() = pair;
}

void CLVGridPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    // Saves the pair the palette shows, so with a document open its own grids become the default
    // for new items.
    useCurrent(panelTarget().propertyListRepresentation(), buttonModifiers);
}

// Returns a reference into the document, which the local pointer keeps alive just until the
// return. A caller that goes on using it has to hold the document itself, as syncPanel does, or
// copy the pair at once, as edit does.
const CLVGridPair &CLVGridPanel::panelTarget()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (CLVGridPair *pair = document ? pairOfDocument(*document) : nullptr)
        return *pair;
    return sharedDefaultGridPair();
}

CLVScale CLVGridPanel::targetScale()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (document && document->activeLayer())
        return document->activeLayer()->clvScale();
    // Without a document or an active layer, lengths are read and shown in a default scale.
    return CLVScale();
}

void CLVGridPanel::setPanelTabSelection(int index)
{
    // An index other than 0 or 1 selects the first tab. The value is kept even before the window
    // exists; windowDidLoad applies it later.
    tabIndex_ = index > 1 || index < 0 ? 0 : index;
    if (tabs_) {
        // Without the blocker, currentChanged would record the panel states and request a sync for
        // a selection the program made itself.
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(tabIndex_);
    }
}

void CLVGridPanel::deactivateAllColorWells()
{
    for (CLVColorWell *well : {majorWell_, minorWell_}) {
        if (well)
            well->deactivate();
    }
}

CLVColorWell *CLVGridPanel::activeColorWell() const
{
    // The wells may still be marked active when the palette is hidden, so visibility is tested
    // first.
    if (!isPanelVisible())
        return nullptr;
    for (CLVColorWell *well : {majorWell_, minorWell_}) {
        if (well && well->isActive())
            return well;
    }
    return nullptr;
}

// --- window ------------------------------------------------------------------------------------------

QWidget *CLVGridPanel::makeWindow()
{
    return makeRollupPanelWindow(kGridPanelAutosaveName, [this](QWidget *content) {
        tabs_ = new QTabWidget(content);
        // Made without a parent; addTab hands each page to the tab widget, which then owns it.
        auto *grids = new QWidget;
        auto *snapping = new QWidget;
        tabs_->addTab(grids, clvLocalizedString(QStringLiteral("Grids")));
        tabs_->addTab(snapping, clvLocalizedString(QStringLiteral("Snapping")));
        makeGridsTab(grids);
        makeSnappingTab(snapping);

        auto *help = new QPushButton(QStringLiteral("?"), content);
        help->setFixedWidth(28);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(makeOptionButtons(content));
        buttons->addStretch();
        buttons->addWidget(help);
        auto *outer = new QVBoxLayout(content);
        outer->addWidget(tabs_);
        outer->addLayout(buttons);

        QObject::connect(help, &QPushButton::clicked, this,
                         [this] { (void)openHelpPage(panelServices().helpPages, QStringLiteral("gridPanel.htm")); });
        // Connected after the tabs were added, because adding the first tab to an empty QTabWidget
        // already emits currentChanged. Connected earlier, it would overwrite the remembered
        // tabIndex_ with 0.
        QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
            tabIndex_ = index;
            recordPanelStates();
            requestSync();
        });
        // The connections use the control pointers directly, so both tabs have to be built by now.
        connectGridControls();
        connectSnappingControls();
    });
}

void CLVGridPanel::makeGridsTab(QWidget *grids)
{
    majorWell_ = new CLVColorWell(grids);
    minorWell_ = new CLVColorWell(grids);
    majorXField_ = new QLineEdit(grids);
    majorYField_ = new QLineEdit(grids);
    minorXSlider_ = new QSlider(Qt::Horizontal, grids);
    minorYSlider_ = new QSlider(Qt::Horizontal, grids);
    minorXField_ = new QLineEdit(grids);
    minorYField_ = new QLineEdit(grids);
    majorPrintField_ = new QLineEdit(grids);
    minorPrintField_ = new QLineEdit(grids);
    showsMajor_ = gridPanelCheckbox("Show Major Grid", grids);
    printsMajor_ = gridPanelCheckbox("Print Major Grid", grids);
    snapsMajor_ = gridPanelCheckbox("Snap To Major Grid", grids);
    showsMinor_ = gridPanelCheckbox("Show Minor Grid", grids);
    printsMinor_ = gridPanelCheckbox("Print Minor Grid", grids);
    snapsMinor_ = gridPanelCheckbox("Snap To Minor Grid", grids);
    linkBox_ = gridPanelCheckbox("Link Grid to Rulers", grids);
    aboveBox_ = gridPanelCheckbox("Grid Above Graphics", grids);
    // A new QSlider stands at 0, so this range moves it to 1 and emits valueChanged. Nothing is
    // connected yet, and no edit results.
    for (QSlider *slider : {minorXSlider_, minorYSlider_})
        slider->setRange(1, kMostIntervalsShown);

    auto *gridLayout = new QGridLayout(grids);
    // The row advances with the last widget placed in it, so a control added to a row has to come
    // before the statement with row++.
    int row = 0;
    const auto label = [grids](const char *text) { return new QLabel(clvLocalizedString(QString::fromLatin1(text)), grids); };
    gridLayout->addWidget(label("Major"), row, 1);
    gridLayout->addWidget(label("Minor"), row++, 2);
    gridLayout->addWidget(label("Color"), row, 0);
    gridLayout->addWidget(majorWell_, row, 1);
    gridLayout->addWidget(minorWell_, row++, 2);
    gridLayout->addWidget(label("Horizontal"), row, 0);
    gridLayout->addWidget(majorXField_, row, 1);
    gridLayout->addWidget(minorXField_, row++, 2);
    gridLayout->addWidget(minorXSlider_, row++, 2);
    gridLayout->addWidget(label("Vertical"), row, 0);
    gridLayout->addWidget(majorYField_, row, 1);
    gridLayout->addWidget(minorYField_, row++, 2);
    gridLayout->addWidget(minorYSlider_, row++, 2);
    gridLayout->addWidget(label("Print Width"), row, 0);
    gridLayout->addWidget(majorPrintField_, row, 1);
    gridLayout->addWidget(minorPrintField_, row++, 2);
    gridLayout->addWidget(showsMajor_, row, 1);
    gridLayout->addWidget(showsMinor_, row++, 2);
    gridLayout->addWidget(printsMajor_, row, 1);
    gridLayout->addWidget(printsMinor_, row++, 2);
    gridLayout->addWidget(snapsMajor_, row, 1);
    gridLayout->addWidget(snapsMinor_, row++, 2);
    gridLayout->addWidget(linkBox_, row++, 1, 1, 2);
    gridLayout->addWidget(aboveBox_, row++, 1, 1, 2);
}

void CLVGridPanel::makeSnappingTab(QWidget *snapping)
{
    radiusSlider_ = new QSlider(Qt::Horizontal, snapping);
    radiusField_ = new QLineEdit(snapping);
    dynamicBox_ = gridPanelCheckbox("Dynamic Snap Grid", snapping);
    softBox_ = gridPanelCheckbox("Soft Snap Grid", snapping);
    verticesBox_ = gridPanelCheckbox("Snap Vertices", snapping);
    guidelinesBox_ = gridPanelCheckbox("Snap Guidelines", snapping);
    guidesLayerBox_ = gridPanelCheckbox("Guides Layer", snapping);
    // Left empty here; windowDidLoad fills it.
    soundMenu_ = new QComboBox(snapping);
    auto *snapLayout = new QFormLayout(snapping);
    snapLayout->addRow(clvLocalizedString(QStringLiteral("Snap Radius")), radiusSlider_);
    snapLayout->addRow(QString(), radiusField_);
    snapLayout->addRow(dynamicBox_);
    snapLayout->addRow(softBox_);
    snapLayout->addRow(verticesBox_);
    snapLayout->addRow(guidelinesBox_);
    snapLayout->addRow(guidesLayerBox_);
    snapLayout->addRow(clvLocalizedString(QStringLiteral("Snap Sound")), soundMenu_);
}

void CLVGridPanel::connectGridControls()
{
    majorWell_->setPickHandler([this](const Color &color) {
        // The grid is taken as a copy, changed and set back, a pattern the other grid actions
        // follow. The references captured by the lambda are sound because edit() calls it before
        // returning.
        edit([&](CLVGridPair &pair) {
            CLVGrid grid = pair.majorGrid();
            grid.setGridColor(color);
            pair.setMajorGrid(grid);
        }, "Change Major Grid Color");
    });
    minorWell_->setPickHandler([this](const Color &color) {
        edit([&](CLVGridPair &pair) {
            CLVGrid grid = pair.minorGrid();
            grid.setGridColor(color);
            pair.setMinorGrid(grid);
        }, "Change Minor Grid Color");
    });
    onLineEditEntered(this, majorXField_, [this] { majorSpacingAction(true); });
    onLineEditEntered(this, majorYField_, [this] { majorSpacingAction(false); });
    onLineEditEntered(this, minorXField_, [this] { minorIntervalsAction(true, doubleValueOfLineEdit(minorXField_)); });
    onLineEditEntered(this, minorYField_, [this] { minorIntervalsAction(false, doubleValueOfLineEdit(minorYField_)); });
    onLineEditEntered(this, majorPrintField_, [this] { printLineWidthAction(true); });
    onLineEditEntered(this, minorPrintField_, [this] { printLineWidthAction(false); });
    // valueChanged also fires when the program moves the slider, not just the user. The blockers
    // in syncPanel and the hold-off test in edit() keep such moves from becoming edits.
    QObject::connect(minorXSlider_, &QSlider::valueChanged, this, [this](int value) { minorIntervalsAction(true, value); });
    QObject::connect(minorYSlider_, &QSlider::valueChanged, this, [this](int value) { minorIntervalsAction(false, value); });

    const auto gridSwitch = [this](QCheckBox *box, GridPairGrid which, void (CLVGridPair::*set)(GridPairGrid, bool),
                                   const char *on, const char *off) {
        // Captures by value: the helper's parameters are gone once connectGridControls returns,
        // long before a click arrives.
        QObject::connect(box, &QCheckBox::clicked, this, [=, this] {
            checkboxEdit(box, [=](CLVGridPair &pair, bool flag) { (pair.*set)(which, flag); }, on, off);
        });
    };
    gridSwitch(showsMajor_, GridPairGrid::Major, &CLVGridPair::setShowsGrid, "Show Major Grid", "Don't Show Major Grid");
    gridSwitch(printsMajor_, GridPairGrid::Major, &CLVGridPair::setPrintsGrid, "Print Major Grid", "Don't Print Major Grid");
    gridSwitch(showsMinor_, GridPairGrid::Minor, &CLVGridPair::setShowsGrid, "Show Minor Grid", "Don't Show Minor Grid");
    gridSwitch(printsMinor_, GridPairGrid::Minor, &CLVGridPair::setPrintsGrid, "Print Minor Grid", "Don't Print Minor Grid");
    QObject::connect(snapsMajor_, &QCheckBox::clicked, this, [this] {
        checkboxEdit(snapsMajor_, [](CLVGridPair &pair, bool flag) { pair.setSnapsToGrid(GridPairGrid::Major, flag); },
                     "Snap To Major Grid", "Don't Snap To Major Grid");
    });
    QObject::connect(snapsMinor_, &QCheckBox::clicked, this, [this] {
        checkboxEdit(snapsMinor_, [](CLVGridPair &pair, bool flag) { pair.setSnapsToGrid(GridPairGrid::Minor, flag); },
                     "Snap To Minor Grid", "Don't Snap To Minor Grid");
    });
    QObject::connect(aboveBox_, &QCheckBox::clicked, this, [this] {
        // One box stands for both grids, so the two flags are set together; setting one alone
        // would leave them different with no control to show it.
        checkboxEdit(aboveBox_, [](CLVGridPair &pair, bool flag) {
            pair.setGridAboveGraphics(GridPairGrid::Major, flag);
            pair.setGridAboveGraphics(GridPairGrid::Minor, flag);
        }, "Grid Above Graphics", "Grid Behind Graphics");
    });
    QObject::connect(linkBox_, &QCheckBox::clicked, this, [this] {
        checkboxEdit(linkBox_, [](CLVGridPair &pair, bool flag) {
            pair.setLinkGridToRulers(GridPairGrid::Major, flag);
            pair.setLinkGridToRulers(GridPairGrid::Minor, flag);
        }, "Link Grid to Rulers", "Don't Link Grid to Rulers");
    });
}

void CLVGridPanel::connectSnappingControls()
{
    onLineEditEntered(this, radiusField_, [this] { snapRadiusGridAction(doubleValueOfLineEdit(radiusField_)); });
    QObject::connect(radiusSlider_, &QSlider::valueChanged, this, [this](int value) {
        // The slider holds whole tenths: a position of 25 means 2.5. Whether that is a dynamic
        // radius or a length in the target units is decided in snapRadiusGridAction.
        const double shown = value / kRadiusSliderSteps;
        snapRadiusGridAction(shown);
    });
    QObject::connect(dynamicBox_, &QCheckBox::clicked, this, [this] {
        checkboxEdit(dynamicBox_, [](CLVGridPair &pair, bool flag) { pair.setDynamicSnapGrid(flag); }, "Dynamic Snap Grid",
                     "Dynamic Snap Grid");
    });
    QObject::connect(softBox_, &QCheckBox::clicked, this, [this] {
        checkboxEdit(softBox_, [](CLVGridPair &pair, bool flag) { pair.setSoftSnap(flag); }, "Soft Snap Grid", "Soft Snap Grid");
        // Read back from the target after the edit, not from the box, so what is remembered is
        // what the pair holds even if edit() refused the change.
        rememberSnapSwitch(SnapSwitch::Soft, panelTarget().softSnap());
    });
    QObject::connect(verticesBox_, &QCheckBox::clicked, this, [this] {
        checkboxEdit(verticesBox_, [](CLVGridPair &pair, bool flag) { pair.setSnapEnds(flag); }, "Snap Vertices", "Snap Vertices");
        // False because the vertex switch does not change which guidelines may snap, so the canvas
        // need not look for its on-screen graphics again.
        snapSwitchesChanged(false);
    });
    QObject::connect(guidelinesBox_, &QCheckBox::clicked, this, [this] {
        checkboxEdit(guidelinesBox_, [](CLVGridPair &pair, bool flag) { pair.setSnapGuidelines(flag); }, "Snap Guidelines",
                     "Snap Guidelines");
        snapSwitchesChanged(true);
    });
    QObject::connect(guidesLayerBox_, &QCheckBox::clicked, this, [this] {
        // Ticking sets both flags and unticking clears both. With both set, syncPanel shows this
        // box ticked and the guidelines box disabled; with just the first set, it shows the
        // reverse.
        checkboxEdit(guidesLayerBox_, [](CLVGridPair &pair, bool flag) {
            pair.setSnapGuidelines(flag);
            pair.setGuidesLayer(flag);
        }, "Guides Layer", "Guides Layer");
        snapSwitchesChanged(true);
    });
    // Qt emits activated for the user's choices, even of the item already selected, and not for
    // setCurrentIndex. Choosing the same sound again therefore plays it, while syncPanel stays
    // silent.
    QObject::connect(soundMenu_, &QComboBox::activated, this, [this](int index) { snapSoundAction(soundMenu_->itemText(index)); });
}

void CLVGridPanel::windowDidLoad()
{
    // The sounds have to be in the menu before syncPanel looks for the pair's sound there.
    loadSoundsPopUp(soundMenu_);
    setPanelTabSelection(tabIndex_);
    syncPanel();
}

// --- synchronising -----------------------------------------------------------------------------------

void CLVGridPanel::syncPanel()
{
    // Before the window is built the control pointers are not usable; windowDidLoad syncs once
    // they are.
    if (!tabs_)
        return;
    fineScale().syncFormatters();
    // From here to the matching call near the end, edit() refuses changes unless its caller passed
    // held as false. A return in between would leave the palette refusing edits.
    setHoldoffSync(true);
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    const CLVGridPair &pair = panelTarget();
    const CLVScale scale = targetScale();
    CLVDisplayDetails ownDetails;
    CLVDisplayDetails *details = &ownDetails;
    if (document) {
        document->checkDisplayDetailsSettings();
        details = &document->displayDetails();
    }
    // The details may be the document's own, shared with its other users, so the units changed on
    // the next line are put back at the end. Code added in between must not return early.
    const std::int32_t formatBefore = details->lengthsDisplaySpec().unitsDisplaySpec();
    details->lengthsDisplaySpec().setUnitsDisplaySpec(kGridSpacingDisplayUnits);

    // With the rulers hidden, a pair whose link flag is set still shows the box unticked and
    // disabled, and its spacing fields can be edited. The flag itself is untouched and shows again
    // with the rulers. Without a document the rulers count as shown.
    const bool rulersShown = !document || document->pagesSpec().displayRulers();
    const bool linked = rulersShown && pair.linkGridToRulers();
    setChecked(linkBox_, rulersShown && pair.linkGridToRulers(), rulersShown);
    for (QWidget *control : std::initializer_list<QWidget *>{majorXField_, majorYField_, minorXSlider_, minorXField_,
                                                             minorYSlider_, minorYField_})
        control->setEnabled(!linked);
    setChecked(aboveBox_, pair.gridAboveGraphics(), true);

    const auto showLength = [&](QLineEdit *field, double points) {
        DisplayReportField report;
        details->reportLength(&report, points, scale);
        const QSignalBlocker blocker(field);
        field->setText(report.stringValue);
        field->setToolTip(report.toolTip);
    };
    showLength(majorXField_, pair.majorGrid().gridSpacing().width);
    showLength(majorYField_, pair.majorGrid().gridSpacing().height);
    // For a count of 25 the slider stops at 20 while the field says 25. The blockers keep that
    // clamped 20 from being taken for a user's choice and written back to the pair.
    const auto showIntervals = [](QSlider *slider, QLineEdit *field, int count) {
        const QSignalBlocker sliderBlocker(slider);
        const QSignalBlocker fieldBlocker(field);
        slider->setRange(1, kMostIntervalsShown);
        slider->setValue(count);
        field->setText(QString::number(count));
    };
    showIntervals(minorXSlider_, minorXField_, pair.numberXMinorPerMajor());
    showIntervals(minorYSlider_, minorYField_, pair.numberYMinorPerMajor());
    const auto showWidth = [this](QLineEdit *field, const CLVGrid &grid) {
        const QSignalBlocker blocker(field);
        // Converted from stored points to the target units; printLineWidthAction converts the
        // other way.
        field->setText(formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(grid.printLineWidth())));
        field->setEnabled(grid.showsGrid() || grid.printsGrid());
    };
    showWidth(majorPrintField_, pair.majorGrid());
    showWidth(minorPrintField_, pair.minorGrid());
    setChecked(showsMajor_, pair.majorGrid().showsGrid(), true);
    setChecked(printsMajor_, pair.majorGrid().printsGrid(), true);
    setChecked(snapsMajor_, pair.majorGrid().snapsToGrid(), true);
    setChecked(showsMinor_, pair.minorGrid().showsGrid(), true);
    setChecked(printsMinor_, pair.minorGrid().printsGrid(), true);
    setChecked(snapsMinor_, pair.minorGrid().snapsToGrid(), true);
    if (pair.majorGrid().gridColor())
        majorWell_->setColor(pair.majorGrid().gridColor());
    if (pair.minorGrid().gridColor())
        minorWell_->setColor(pair.minorGrid().gridColor());

    // The radius controls serve soft snapping while a grid snaps, and vertex snapping otherwise.
    // With a snapping grid and soft snap off they are disabled, whatever the vertex switch says.
    const bool gridSnaps = pair.snapsToGrid(GridPairGrid::Major) || pair.snapsToGrid(GridPairGrid::Minor);
    const bool radiusUsed = gridSnaps ? pair.softSnap() : pair.snapEnds();
    radiusSlider_->setEnabled(radiusUsed);
    radiusField_->setEnabled(radiusUsed);
    dynamicBox_->setEnabled(radiusUsed);
    // A snapping grid takes the place of snapping to objects: those boxes are shown unticked and
    // disabled. The pair keeps its flags, so they appear again when neither grid snaps.
    if (gridSnaps) {
        setChecked(guidelinesBox_, false, false);
        setChecked(guidesLayerBox_, false, false);
        setChecked(verticesBox_, false, false);
        setChecked(softBox_, pair.softSnap(), true);
    } else {
        setChecked(softBox_, false, false);
        setChecked(verticesBox_, pair.snapEnds(), true);
        // Guides layer and guidelines exclude each other in the boxes. Both flags set means the
        // layer box is on; the guideline flag alone means the guidelines box is on; in both cases
        // the other box is disabled. With neither set, both boxes can be ticked.
        if (pair.snapGuidelines() && pair.guidesLayer()) {
            setChecked(guidesLayerBox_, true, true);
            setChecked(guidelinesBox_, false, false);
        } else if (pair.snapGuidelines()) {
            setChecked(guidesLayerBox_, false, false);
            setChecked(guidelinesBox_, true, true);
        } else {
            setChecked(guidesLayerBox_, pair.guidesLayer(), true);
            setChecked(guidelinesBox_, false, !pair.guidesLayer());
        }
    }
    {
        // These blockers matter more than the others, since snapRadiusGridAction is not held off
        // during a sync. A dynamic radius of 0.3 gives position 3, which the slider raises to 5;
        // unblocked, that would write 0.5 into the pair.
        const QSignalBlocker sliderBlocker(radiusSlider_);
        const QSignalBlocker fieldBlocker(radiusField_);
        if (pair.dynamicSnapGrid()) {
            radiusSlider_->setRange(int(kRadiusSliderLeast * kRadiusSliderSteps), int(kDynamicRadiusSliderMost * kRadiusSliderSteps));
            radiusSlider_->setValue(int(std::lround(pair.snapRadiusGrid() * kRadiusSliderSteps)));
            // asprintf writes a point in every locale, so the decimal sign is localized
            // afterwards.
            radiusField_->setText(localizeDecimalPoint(QString::asprintf("%.1f", pair.snapRadiusGrid())));
        } else {
            const double shown = scaleToTargetUnits(pair.snapRadiusGrid());
            // The limits are points and are converted like the value. Where a target unit is 72
            // points, 0.5 to 50 points becomes positions 0 to 7; position 0 then gives the least
            // fixed radius when it is applied.
            radiusSlider_->setRange(int(std::lround(scaleToTargetUnits(kRadiusSliderLeast) * kRadiusSliderSteps)),
                                    int(std::lround(scaleToTargetUnits(kFixedRadiusSliderMostPoints) * kRadiusSliderSteps)));
            radiusSlider_->setValue(int(std::lround(shown * kRadiusSliderSteps)));
            radiusField_->setText(formattedNumberString(panelTargetFormatter(), shown));
        }
    }
    setChecked(dynamicBox_, pair.dynamicSnapGrid(), radiusUsed);
    {
        const QSignalBlocker blocker(soundMenu_);
        const QString none = clvLocalizedString(QStringLiteral("None"));
        // A sound the menu does not list is shown as None, without changing the pair.
        const int found = soundMenu_->findText(pair.snapSound().isEmpty() ? none : pair.snapSound());
        soundMenu_->setCurrentIndex(found >= 0 ? found : soundMenu_->findText(none));
    }
    // The later code may use the document's display details again, so its own units return before
    // the page palette is updated.
    details->lengthsDisplaySpec().setUnitsDisplaySpec(formatBefore);
    setHoldoffSync(false);
    // The page palette's picture shows the grid too.
    if (document)
        CLVPInfoPanel::sharedPanelController().updatePageView();
}

// --- editing -----------------------------------------------------------------------------------------

void CLVGridPanel::nameUndoStep(const char *name)
{
    // Changes to the shared default register no undo, so a name set now would land on some
    // unrelated step.
    if (!inspectingDocument())
        return;
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// The common path for edits. A hidden palette changes nothing, and neither does a held action
// while syncPanel is filling the controls. The change works on a copy, so the target still has its
// old values when applyToDocument saves them for undo. The step is named last, once it has been
// registered.
void CLVGridPanel::edit(const std::function<void(CLVGridPair &)> &change, const char *undoName, bool held)
{
    if (!isPanelVisible() || (held && holdoffSync()))
        return;
    CLVGridPair copy(panelTarget());
    change(copy);
    applyGridPair(copy);
    nameUndoStep(undoName);
}

void CLVGridPanel::checkboxEdit(QCheckBox *box, const std::function<void(CLVGridPair &, bool)> &change, const char *onName,
                                const char *offName, bool held)
{
    // Qt has already switched the box when clicked arrives, so this is the new state, and it
    // chooses the undo name too.
    const bool on = box->isChecked();
    edit([&](CLVGridPair &pair) { change(pair, on); }, on ? onName : offName, held);
}

void CLVGridPanel::majorSpacingAction(bool horizontal)
{
    QLineEdit *field = horizontal ? majorXField_ : majorYField_;
    const CLVScale scale = targetScale();
    const LineEditEntry entry(field);
    // The entry is evaluated with the scale's units and then converted to native length, so the
    // lambda works in points.
    const double typed = evaluateNumericInput(NumericEntry(static_cast<const NumericEntryControl *>(&entry)), &scale.units());
    const double points = scale.nativeLengthFromScaleLength(typed);
    edit(
        [&](CLVGridPair &pair) {
            // Read before the spacing changes, so the count of minor intervals survives. With 4
            // intervals, a new major spacing of 72 gives a minor spacing of 18.
            const int intervals = horizontal ? pair.numberXMinorPerMajor() : pair.numberYMinorPerMajor();
            CLVGrid major = pair.majorGrid();
            CLVGrid minor = pair.minorGrid();
            double spacing = points;
            // Written as a negated comparison so that NaN is caught too. Both grids hide, and with
            // 4 intervals the major spacing becomes 20 and the minor 5, or 20 if 5 is below the
            // minimum.
            if (!(spacing >= CLVGrid::kMinimumSpacing) || !std::isfinite(spacing)) {
                major.setShowsGrid(false);
                minor.setShowsGrid(false);
                spacing = kHiddenGridSpacing;
            }
            // Whole sizes are copied so that the other axis keeps its spacing.
            Size majorSize = major.gridSpacing();
            Size minorSize = minor.gridSpacing();
            (horizontal ? majorSize.width : majorSize.height) = spacing;
            (horizontal ? minorSize.width : minorSize.height) = drawableSpacing(spacing / intervals, minor);
            major.setGridSpacing(majorSize);
            minor.setGridSpacing(minorSize);
            pair.setMajorGrid(major);
            pair.setMinorGrid(minor);
        },
        horizontal ? "Change X Major Grid" : "Change Y Major Grid");
}

void CLVGridPanel::minorIntervalsAction(bool horizontal, double value)
{
    // The 0.1 forgives values just under a whole number: 3.95 becomes 4, while 3.8 becomes 3.
    // Values that come out below 2 are raised to 2.
    const int intervals = std::max(kFewestIntervals, int(std::floor(value + 0.1)));
    edit(
        [&](CLVGridPair &pair) {
            // The major grid stays as it is; the count is stored as a spacing. A major spacing of
            // 72 with 4 intervals makes the minor 18. When the result is too small to draw, just
            // the minor grid hides.
            CLVGrid minor = pair.minorGrid();
            Size size = minor.gridSpacing();
            const Size major = pair.majorGrid().gridSpacing();
            (horizontal ? size.width : size.height) = drawableSpacing((horizontal ? major.width : major.height) / intervals, minor);
            minor.setGridSpacing(size);
            pair.setMinorGrid(minor);
        },
        horizontal ? "Change X Minor Grid" : "Change Y Minor Grid");
}

void CLVGridPanel::printLineWidthAction(bool major)
{
    const double width = scaleFromTargetUnits(doubleValueOfLineEdit(major ? majorPrintField_ : minorPrintField_));
    edit(
        [&](CLVGridPair &pair) {
            CLVGrid grid = major ? pair.majorGrid() : pair.minorGrid();
            grid.setPrintLineWidth(width);
            if (major)
                pair.setMajorGrid(grid);
            else
                pair.setMinorGrid(grid);
        },
        major ? "Change Major Grid Print Line Width" : "Change Minor Grid Print Line Width");
}

void CLVGridPanel::snapRadiusGridAction(double value)
{
    edit(
        [&](CLVGridPair &pair) {
            // A dynamic radius is stored as entered, at least 0.2. A fixed one is converted to
            // points first and then kept to at least 0.1, so that limit does not depend on the
            // units shown.
            const double radius = pair.dynamicSnapGrid() ? std::max(value, kLeastDynamicRadius)
                                                         : std::max(scaleFromTargetUnits(value), kLeastFixedRadius);
            pair.setSnapRadiusGrid(radius);
        },
        "Snap Radius", false);
}

void CLVGridPanel::rememberSnapSwitch(SnapSwitch which, bool flag)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // Without a document, a window or its commands there is no snap memory to reach, and the
    // switch is not remembered.
    WindowContext *window = document ? windowOfDocument(*document) : nullptr;
    if (WindowCommands *commands = window ? window->commands() : nullptr)
        commands->snapMemory().rememberSnapSwitch(which, flag);
}

void CLVGridPanel::snapSwitchesChanged(bool guidelines)
{
    // The program keeps the vertex switch for new drawings; the canvas looks again for what
    // snaps on screen once guidelines may snap.
    rememberSnapSwitch(SnapSwitch::Vertices, panelTarget().snapEnds());
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    GraphicViewHost *canvas = document ? canvasOf(*document) : nullptr;
    if (!canvas)
        return;
    // A vertex or guide mark shown for the old switches would stay until the next snap.
    if (SnapCanvasRole *snapping = canvas->asSnapCanvasRole()) {
        // Collected over the three kinds, so the canvas is told once however many marks were
        // hidden, and not at all if none was showing.
        bool hidden = false;
        for (SnapObjectKind kind : {SnapObjectKind::Vertex, SnapObjectKind::HorizontalGuide, SnapObjectKind::VerticalGuide}) {
            if (CLVSnap *marker = snapping->snapMarker(kind); marker && marker->showSnap()) {
                marker->snapSnap(false);
                hidden = true;
            }
        }
        if (hidden)
            snapping->snapMarksChanged();
    }
    if (guidelines)
        canvas->queueUpdateOnScreenGraphics();
}

void CLVGridPanel::snapSoundAction(const QString &title)
{
    if (!isPanelVisible())
        return;
    CLVGridPair copy(panelTarget());
    // Does not use edit(), because the sound has to play even when nothing changes. An unchanged
    // choice registers no undo step.
    if (title != copy.snapSound()) {
        copy.setSnapSound(title);
        applyGridPair(copy);
        nameUndoStep("Change Snap Sound");
    }
    // The choice is heard once, even when it did not change.
    if (!copy.soundPlayer())
        copy.setSoundPlayer(previewPlayer_ ? previewPlayer_ : &systemSoundPlayer());
    // Loading comes first, so that the sound played is the one just chosen. Player and sound
    // belong to the local copy; the pair applied above is not involved.
    copy.loadSnapSound();
    copy.playSnapSound();
}

// --- applying ----------------------------------------------------------------------------------------

void CLVGridPanel::applyGridPair(const CLVGridPair &pair)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (document && pairOfDocument(*document)) {
        applyToDocument(*document, pair);
        return;
    }
    // No undo is registered on this path. The settings travel as a property list, so what the list
    // does not carry does not reach the shared pair.
    CLVGridPair &shared = editableSharedDefaultGridPair();
    shared.loadPropertyListRepresentation(pair.propertyListRepresentation());
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGridDidChangeNotification), nullptr);
}

void CLVGridPanel::applyToDocument(CLVDocument &document, const CLVGridPair &pair)
{
    CLVGridPair *current = pairOfDocument(document);
    // Tested again although applyGridPair did so, because an undo calls this method directly,
    // perhaps after the document has lost its pair.
    if (!current)
        return;
    // Taken before the new settings are loaded into the same object, and captured by value, so the
    // undo step owns the old state.
    const CLVGridPair previous(*current);
    // The inverse goes to this drawing, whichever drawing the palette inspects by then.
    const std::weak_ptr<CLVDocument> weak = document.weak_from_this();
    // Undoing runs this same method, which registers the opposite step in turn; that is how redo
    // comes about. The weak pointer keeps the undo step from holding its own document alive, and a
    // document that is gone is skipped.
    document.undoManager().registerUndo(this, [this, weak, previous] {
        if (const std::shared_ptr<CLVDocument> target = weak.lock())
            applyToDocument(*target, previous);
    });
    current->loadPropertyListRepresentation(pair.propertyListRepresentation());
    // Called after the load, so that the drawing settings window finds the new link setting in the
    // pair.
    if (DrawingSettingsWindow *settings = settingsWindowOf(document))
        settings->linkGrid();
    if (GraphicViewHost *canvas = canvasOf(document))
        canvas->setNeedsDisplay();
    // Posted for undo and redo as well, since they pass through here; a visible palette then syncs
    // and shows the restored settings.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGridDidChangeNotification), &document);
}

} // namespace velloran
