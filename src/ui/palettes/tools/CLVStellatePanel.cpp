// The stellate palette's tools, window and toolbar entry points. The number-of-points controls
// are in CLVStellatePanelPoints.cpp.
#include "ui/palettes/tools/CLVStellatePanel.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/context/MainWindows.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/LibraryToolPalettes.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

namespace velloran {

namespace {

// Offers the stellate shapes as a grid of drawing tools, whose position in one table fixes a
// tool's number, cell, icon and class. A click on a cell reaches toolAction, which turns the cell
// into a number; a toolbar press goes the other way through trapStellateButton, which turns a
// number into a cell and then runs toolAction too. The matrix and the chosen number are kept in
// step, but the number can exist before the window does, and windowDidLoad then shows it. A hold
// on the tool makes clearToolSelection refuse, so whoever must really clear has to drop the hold
// first.
struct StellateTool {
    const char *imageName;
    const char *className;
    // The kind's menu name, the cell's tip while its class is not there to give it.
    const char *menuName;
};

// In tool-number order from 2502, row by row.
constexpr StellateTool kStellateTools[] = {
    {"Stellate-0000-EqPoly", "CLVEquilateralPolygon", "Equilateral Polygon"},
    {"Stellate-0001-EqPolyConvex", "CLVConvexEPoly", "Convex Equilateral Polygon"},
    {"Stellate-0002-EqPolyConcave", "CLVConcaveEPoly", "Concave Equilateral Polygon"},
    {"Stellate-0100-EqPolyFree", "CLVFreeEPoly", "Free Equilateral Polygon"},
    {"Stellate-0101-GearConvex", "CLVAltConvexEPoly", "Convex Gear"},
    {"Stellate-0102-GearConcave", "CLVAltConcaveEPoly", "Concave Gear"},
    {"Stellate-0200-CrossStar", "CLVCrossStar", "Cross Star"},
    {"Stellate-0201-EqPolySmooth", "CLVSmoothFreeEPoly", "Smooth Equilateral Polygon"},
    {"Stellate-0202-EqPolyDualRadus", "CLVDualRadiusEPoly", "Dual Radius Equilateral Polygon"},
    {"Stellate-0300-Star", "CLVStar", "Star"},
    {"Stellate-0301-StarFree", "CLVFreeStar", "Free Star"},
    {"Stellate-0302-GearAdjust", "CLVGearStellate", "Gear"},
    {"Stellate-0400-StarFreeSmooth", "CLVSmoothFreeStar", "Smooth Free Star"},
    {"Stellate-0401-StarFocus", "CLVFocusStar", "Focus Star"},
    {"Stellate-0402-GearStraight", "CLVStraightGearStellate", "Straight Gear"},
    {"Stellate-0500-StarStagger", "CLVStaggerFreeStar", "Stagger Star"},
    {"Stellate-0501-StarFocusFree", "CLVFocusFreeStar", "Focus Free Star"},
    {"Stellate-0502-GearFocus", "CLVFocusGearStellate", "Focus Gear"},
    {"Stellate-0600-StarStaggerSmooth", "CLVSmoothStaggerFreeStar", "Smooth Stagger Star"},
    {"Stellate-0601-StarFocusSmooth", "CLVFocusSmoothFreeStar", "Focus Smooth Star"},
    {"Stellate-0602-GearFocusRadius", "CLVFocusStraightGearStellate", "Focus Straight Gear"},
    {"Stellate-0700-Spoke", "CLVSpoke", "Spoke"},
    {"Stellate-0701-SpokeFree", "CLVFreeSpoke", "Free Spoke"},
    {"Stellate-0702-SpokeRect", "CLVRectSpoke", "Rectangle Spokes"},
};
// Checks the count only, not the order: a row inserted in the middle with the grid enlarged still
// compiles, but shifts the number of each tool after it.
static_assert(std::size(kStellateTools) == CLVStellatePanel::kStellateRows * CLVStellatePanel::kStellateColumns);

// The room the number-of-points controls take below the matrix, and the gap between them.
constexpr int kStellatePointsRowHeight = 40;
constexpr int kStellatePointsGap = 12;

CLVStellatePanel *gSharedStellatePanel = nullptr;

// Null for a cell outside the grid, which includes the -1 that stands for no tool. Otherwise a
// pointer into the static table, valid for the life of the process.
const StellateTool *stellateToolAt(int row, int column)
{
    if (row < 0 || column < 0 || row >= CLVStellatePanel::kStellateRows || column >= CLVStellatePanel::kStellateColumns)
        return nullptr;
    // Row by row: with three columns, row 2, column 1 is entry 2 * 3 + 1 = 7, the smooth
    // equilateral polygon.
    return &kStellateTools[std::size_t(row * CLVStellatePanel::kStellateColumns + column)];
}

// The tool a toolbar entry point chooses; 2501 for another action.
int toolOfEntryPoint(const QString &action)
{
    if (action == u"trapCrossStarToolbarItem")
        return CLVStellatePanel::kCrossStarTool;
    if (action == u"trapStarToolbarItem")
        return CLVStellatePanel::kStarTool;
    return CLVStellatePanel::kNoStellateTool;
}

// The stepper: a spin box showing only its arrows, since the field beside it is where a count is
// typed and shown.
class StellatePointsStepper final : public QSpinBox {
public:
    explicit StellatePointsStepper(QWidget *parent) : QSpinBox(parent)
    {
        // Only the text part is hidden; the spin box still holds the value and steps it within its
        // range.
        lineEdit()->hide();
        setFrame(false);
        // A click on an arrow leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // As wide as the arrows, as tall as the field.
        const QSize full = QSpinBox::sizeHint();
        // Multiplies before dividing, since these are integers: a height of 24 gives a width of
        // 16, whereas 2 / 3 on its own would be 0.
        return {full.height() * 2 / 3, full.height()};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
};

// The toolbar's view of the palette: its entry points by selector name.
class StellateToolbarTarget final : public SharedToolbarPalette {
public:
    // Keeps only a reference. The palette owns this object through toolbarTarget_, so the
    // reference holds for as long as the target exists.
    explicit StellateToolbarTarget(CLVStellatePanel &palette) : palette_(palette) {}

    // An action that names none of this palette's entry points is ignored.
    void performToolbarAction(const QString &action, CLVToolbarItem *) override
    {
        const int tool = toolOfEntryPoint(action);
        if (tool != CLVStellatePanel::kNoStellateTool)
            palette_.trapStellateButton(tool);
    }
    [[nodiscard]] CLVToolController *toolController() const override { return &palette_; }
    void clearAllToolSelections() override
    {
        // The main palette does the clearing when there is one; otherwise this palette's own sweep
        // does it.
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->clearAllToolSelections();
        else
            palette_.clearAllToolSelections();
    }
    void setHoldButtonOnUse(bool hold) override { palette_.setHoldButtonOnUse(hold); }
    void setToolbarButtonCall(bool fromToolbar) override { palette_.setToolbarButtonCall(fromToolbar); }
    void loadToolTipsForMatrix() override { palette_.loadToolTipsForMatrix(); }
    // An entry point whose tool has no class to draw with is off.
    [[nodiscard]] bool validateToolbarItem(const CLVToolbarItem &item) const override
    {
        const int tool = toolOfEntryPoint(item.actionName());
        if (tool == CLVStellatePanel::kNoStellateTool)
            return true;
        // The same test that enables the cell in loadToolImages and that trapStellateButton makes
        // before choosing, so item, cell and action agree on which tools can be used.
        return palette_.graphicClassAtRow(CLVStellatePanel::rowOfStellateTool(tool),
                                          CLVStellatePanel::columnOfStellateTool(tool))
            != nullptr;
    }

private:
    CLVStellatePanel &palette_;
};

} // namespace

// Made on the first call. There is no lock, so calls must not race.
CLVStellatePanel &CLVStellatePanel::sharedCLVStellatePanel()
{
    // Never released: reachable for the life of the process.
    if (!gSharedStellatePanel)
        gSharedStellatePanel = new CLVStellatePanel(sharedPaletteServices());
    return *gSharedStellatePanel;
}

bool CLVStellatePanel::sharedPanelVisible()
{
    // Tests the pointer instead of calling sharedCLVStellatePanel, which would create the palette
    // just to answer that it is not visible.
    return gSharedStellatePanel && gSharedStellatePanel->windowVisible();
}

// The toolbar target receives the palette while it is still being built, which works because its
// constructor only stores the reference.
CLVStellatePanel::CLVStellatePanel(CLVPanelServices services) : CLVToolController(std::move(services)), toolbarTarget_(std::make_unique<StellateToolbarTarget>(*this))
{
    clearToolSelection();
    setHoldButtonOnUse(false);
    if (MainWindows *windows = panelServices().mainWindows) {
        // The callback captures this, so the listener must be removed before the palette goes; the
        // destructor does that with the number kept here. A null controller means there is no main
        // drawing, and the palette then lets go of its document.
        trackerListener_ = windows->addListener([this](CLVDocumentController *controller) {
            setMainDocument(controller ? controller->document() : nullptr);
        });
    }
    // Takes up the drawing that is main already, without waiting for the next change of main
    // window.
    if (CLVDocumentController *main = mainDrawingController())
        setMainDocument(main->document());
}

CLVStellatePanel::~CLVStellatePanel()
{
    // A listener number of 0 means that none was added, as when the services have no main windows.
    if (MainWindows *windows = panelServices().mainWindows; windows && trackerListener_)
        windows->removeListener(trackerListener_);
    setObservingSelection(false);
    // Only the shared palette clears the pointer; destroying a separately made one leaves the
    // shared one reachable.
    if (gSharedStellatePanel == this)
        gSharedStellatePanel = nullptr;
}

CLVToolMatrix *CLVStellatePanel::toolMatrix() const
{
    return matrix_;
}

QString CLVStellatePanel::panelNameForMenu() const
{
    return clvLocalizedString(panelName());
}

// Null until makeWindow has run, so callers must check it; the same goes for the stepper.
QLineEdit *CLVStellatePanel::nStellatePointsTextField() const
{
    return pointsField_;
}

QSpinBox *CLVStellatePanel::nStellatePointsStepper() const
{
    return pointsStepper_;
}

SharedToolbarPalette &CLVStellatePanel::toolbarTarget()
{
    return *toolbarTarget_;
}

// --- tools ------------------------------------------------------------------------------------

int CLVStellatePanel::rowOfStellateTool(int tool)
{
    if (tool == kNoStellateTool)
        return -1;
    // A number from outside this palette maps to 0 here and in columnOfStellateTool, so together
    // they name the first cell, not none. Only kNoStellateTool gives -1.
    if (tool < kFirstStellateTool || tool > kLastStellateTool)
        return 0;
    // With three columns, tool 2510 lies 8 past 2502: row 8 / 3 = 2, and column 8 % 3 = 2.
    return (tool - kFirstStellateTool) / kStellateColumns;
}

int CLVStellatePanel::columnOfStellateTool(int tool)
{
    if (tool == kNoStellateTool)
        return -1;
    if (tool < kFirstStellateTool || tool > kLastStellateTool)
        return 0;
    return (tool - kFirstStellateTool) % kStellateColumns;
}

void CLVStellatePanel::setStellatePaletteTool(int tool)
{
    // Stored even while there is no matrix, so that windowDidLoad can select the cell later.
    // Passing kNoStellateTool changes the number but leaves the selected cell alone;
    // clearToolSelection is what clears both.
    stellatePaletteTool_ = tool;
    if (tool != kNoStellateTool && matrix_)
        matrix_->selectCellAtRow(rowOfStellateTool(tool), columnOfStellateTool(tool));
}

// Null both for a cell outside the grid and for a tool whose class cannot be used to draw, so
// callers need only one check.
const CLVGraphicClass *CLVStellatePanel::graphicClassAtRow(int row, int column) const
{
    const StellateTool *tool = stellateToolAt(row, column);
    return tool ? toolCreationClassNamed(tool->className) : nullptr;
}

// Goes by the matrix's selected cell, not by the stored number, so a tool set before the window is
// loaded gives no class yet.
const CLVGraphicClass *CLVStellatePanel::currentGraphicClass() const
{
    if (!windowHasLoaded() || !matrix_)
        return nullptr;
    const auto [row, column] = matrix_->selectedCell();
    return graphicClassAtRow(row, column);
}

void CLVStellatePanel::toolAction(CLVToolMatrix *sender)
{
    if (matrix_) {
        const auto [row, column] = matrix_->selectedCell();
        // The reverse of rowOfStellateTool and columnOfStellateTool: with three columns, row 3,
        // column 0 gives 2502 + 9 = 2511. When no cell is selected the number stays as it was. The
        // cell is read from matrix_, not from the sender, which is why trapStellateButton can pass
        // null.
        if (row >= 0 && column >= 0)
            stellatePaletteTool_ = kFirstStellateTool + row * kStellateColumns + column;
    }
    CLVToolController::toolAction(sender);
}

// Resets how the cells show their state and forgets the number, but does not deselect the cell;
// clearToolSelection does that as well.
void CLVStellatePanel::allButtonsToNormalSelectState()
{
    if (matrix_) {
        for (CLVToolButton *cell : matrix_->cells())
            cell->setShowsStateBy(kToolButtonShowsStateNormal);
    }
    stellatePaletteTool_ = kNoStellateTool;
}

void CLVStellatePanel::clearToolSelection()
{
    // While the hold is on, nothing here is cleared: cell and number both stay. Code that needs
    // the tool gone calls setHoldButtonOnUse(false) first, as clearAllToolSelections does.
    if (holdButtonOnUse()) {
        // A held tool outlives a choice elsewhere; the main palette shows no tool instead.
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->anotherToolButtonHit();
        return;
    }
    CLVToolController::clearToolSelection();
    allButtonsToNormalSelectState();
    if (matrix_)
        matrix_->deselectAllCells();
    stellatePaletteTool_ = kNoStellateTool;
}

void CLVStellatePanel::loadToolImages()
{
    // Without a window there are no cells to fill; windowDidLoad calls this again once the matrix
    // exists.
    if (!matrix_)
        return;
    for (int row = 0; row < kStellateRows; ++row) {
        for (int column = 0; column < kStellateColumns; ++column) {
            const StellateTool *tool = stellateToolAt(row, column);
            CLVToolButton *cell = matrix_->cellAtRow(row, column);
            if (!tool || !cell)
                continue;
            cell->setImageName(QString::fromLatin1(tool->imageName));
            cell->setToolButtonState(0);
            cell->loadImage();
            // A cell whose class is not there, or cannot be drawn out yet, keeps its icon and
            // tip but chooses nothing.
            cell->setEnabled(graphicClassAtRow(row, column) != nullptr);
        }
    }
}

void CLVStellatePanel::loadToolTipsForMatrix()
{
    if (!matrix_)
        return;
    matrix_->setToolTip(clvLocalizedString(QStringLiteral("Select a tool, click and drag on the drawing.")));
    for (int row = 0; row < kStellateRows; ++row) {
        for (int column = 0; column < kStellateColumns; ++column) {
            const StellateTool *tool = stellateToolAt(row, column);
            if (!tool)
                continue;
            // Looks the class up by another route than graphicClassAtRow, which decides whether
            // the cell is enabled, so a disabled cell can still take its tip from the class.
            const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(tool->className));
            const QString tip = graphicClass ? graphicClass->typeNameForMenu()
                                             : clvLocalizedString(QString::fromLatin1(tool->menuName));
            matrix_->setToolTipForCell(row, column, tip);
        }
    }
    const QString pointsTip = clvLocalizedString(QStringLiteral("Change Number of Star Points"));
    if (pointsField_)
        pointsField_->setToolTip(pointsTip);
    if (pointsStepper_)
        pointsStepper_->setToolTip(pointsTip);
}

// Works in two passes over the other palettes: holds are dropped first, then tools are cleared,
// because a palette that is holding its tool may refuse to let it go, as this one does.
void CLVStellatePanel::clearAllToolSelections()
{
    if (LibraryToolPalettes *libraries = panelServices().libraryToolPalettes) {
        for (LibraryToolPalette *library : libraries->openLibraryPalettes()) {
            if (!library)
                continue;
            // The hold goes before the tool here too, for each open library palette.
            library->setHoldButtonOnUse(false);
            library->clearToolSelection();
        }
    }
    for (int index : {kTechnicalToolPaletteIndex, kChartToolPaletteIndex, kMathToolPaletteIndex, kMainToolPaletteIndex}) {
        // Skips this palette, whose own turn comes at the end, and any index with no palette
        // registered.
        if (CLVToolController *palette = toolPaletteAtIndex(index); palette && palette != this)
            palette->setHoldButtonOnUse(false);
    }
    // The main palette is left out of this pass: it loses its hold above, but its tool is not
    // cleared here.
    for (int index : {kTechnicalToolPaletteIndex, kChartToolPaletteIndex, kMathToolPaletteIndex}) {
        if (CLVToolController *palette = toolPaletteAtIndex(index); palette && palette != this)
            palette->clearToolSelection();
    }
    // Selection tool 0 means that no selection tool is chosen.
    if (SelectionToolChoice *selection = selectionToolChoice())
        selection->setSelectionTool(0);
    ZoomToolChoice *zoom = zoomToolChoice();
    if (zoom)
        zoom->clearZoomButtons();
    // Must come before clearToolSelection, which would otherwise return early, keep this palette's
    // tool and tell the main palette that another button was hit.
    setHoldButtonOnUse(false);
    clearToolSelection();
    if (zoom)
        zoom->setZoomDrag(false);
}

void CLVStellatePanel::trapCrossStarToolbarItem()
{
    trapStellateButton(kCrossStarTool);
}

void CLVStellatePanel::trapStarToolbarItem()
{
    trapStellateButton(kStarTool);
}

// Chooses a tool as if its cell had been clicked, for callers that have only a number. It does
// nothing when the tool cannot draw, and in that case the tools chosen elsewhere stay as they are.
void CLVStellatePanel::trapStellateButton(int tool)
{
    (void)window(); // makes the panel's window, and with it the matrix, on first use
    // A tool whose class cannot draw yet chooses nothing, as its cell does.
    if (!matrix_ || !graphicClassAtRow(rowOfStellateTool(tool), columnOfStellateTool(tool)))
        return;
    // Asked before anything is cleared, since clearing drops both the hold and the chosen tool,
    // which a double click must still find in place.
    if (checkDoubleClickFromToolbar())
        return;
    // The order matters: clearing deselects the cells and resets the number, so the new tool is
    // set after it, and toolAction comes last because it reads the tool back from the selected
    // cell.
    clearAllToolSelections();
    setStellatePaletteTool(tool);
    toolAction(nullptr);
}

// --- window -------------------------------------------------------------------------------------

QWidget *CLVStellatePanel::makeWindow()
{
    auto *panel = new QWidget(nullptr, Qt::Tool);
    // Showing the palette does not take the keyboard from the drawing window.
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setWindowTitle(panelNameForMenu());
    panel->setObjectName(QStringLiteral("CLVStellate"));
    auto *layout = new QVBoxLayout(panel);
    layout->setSpacing(0);
    // A child of the panel, so Qt deletes it together with the window; the same holds for the
    // field and the stepper.
    matrix_ = new CLVToolMatrix(kStellateRows, kStellateColumns, panel);
    matrix_->setToolController(this);
    layout->addWidget(matrix_, 0, Qt::AlignHCenter);

    // The field and the stepper, centred together with a gap between them.
    auto *pointsRow = new QWidget(panel);
    pointsRow->setFixedHeight(kStellatePointsRowHeight);
    auto *pointsLayout = new QHBoxLayout(pointsRow);
    pointsLayout->setContentsMargins(0, 0, 0, 0);
    pointsLayout->setSpacing(kStellatePointsGap);
    pointsField_ = new QLineEdit(pointsRow);
    pointsField_->setObjectName(QStringLiteral("nStellatePointsTextField"));
    pointsField_->setAlignment(Qt::AlignCenter);
    // Room for five digits in the field's own font, plus 12 pixels for the frame and margins.
    pointsField_->setFixedWidth(pointsField_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    pointsStepper_ = new StellatePointsStepper(pointsRow);
    pointsStepper_->setObjectName(QStringLiteral("nStellatePointsStepper"));
    // Only the arrows: the field beside it is where a count is typed. Each click asks for one
    // more or one fewer than the count shown, which the shape turns into one step of its own.
    pointsStepper_->setRange(int(kFewestStellatePoints), int(kMostStellatePoints));
    pointsStepper_->setSingleStep(1);
    pointsStepper_->setKeyboardTracking(false);
    pointsStepper_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    pointsLayout->addStretch(1);
    pointsLayout->addWidget(pointsField_);
    pointsLayout->addWidget(pointsStepper_);
    pointsLayout->addStretch(1);
    layout->addWidget(pointsRow);

    // After a count is taken the keyboard goes back to the drawing, so that its commands (Undo
    // first) act on what just changed.
    QObject::connect(pointsField_, &QLineEdit::returnPressed, this, [this] {
        // The modified flag is set by typing and reset by setText, so Return on a count that the
        // program put there does nothing.
        if (!pointsField_ || !pointsField_->isModified())
            return;
        // Cleared before the count is applied, because Qt sends editingFinished right after
        // returnPressed; that handler then finds the field unmodified and does not apply the same
        // count twice.
        pointsField_->setModified(false);
        // A refused count keeps the keyboard in the field for another try.
        if (nStellatePointsTextFieldAction(pointsField_->text()))
            activateMainDrawingWindow();
    });
    // Covers leaving the field without Return. The count is applied, but the drawing window is not
    // activated, since the user has just moved the focus somewhere else.
    QObject::connect(pointsField_, &QLineEdit::editingFinished, this, [this] {
        if (pointsField_ && pointsField_->isModified()) {
            pointsField_->setModified(false);
            (void)nStellatePointsTextFieldAction(pointsField_->text());
        }
    });
    // Qt sends this for a setValue from code as well as for a click, whenever the value changes,
    // so code that only wants to show a count has to block the stepper's signals.
    QObject::connect(pointsStepper_, &QSpinBox::valueChanged, this, [this](int value) {
        if (nStellatePointsAction(value))
            activateMainDrawingWindow();
    });
    // Lets eventFilter see the window shown, hidden or closed by whatever route.
    panel->installEventFilter(this);
    return panel;
}

void CLVStellatePanel::windowDidLoad()
{
    loadToolImages();
    loadToolTipsForMatrix();
    matrix_->deselectAllCells();
    // Clicking a tool must not take the keyboard focus, for instance from the points field.
    for (CLVToolButton *cell : matrix_->cells())
        cell->setFocusPolicy(Qt::NoFocus);
    padToolPanel();
    // Shows a tool that was chosen before the window existed. It has to follow deselectAllCells,
    // which would undo it, and it only selects the cell without running toolAction again.
    if (stellatePaletteTool_ != kNoStellateTool)
        setStellatePaletteTool(stellatePaletteTool_);
    requestSync();
}

void CLVStellatePanel::showWindow()
{
    CLVToolController::showWindow();
    // The event filter does this on a Show event too, but Qt sends none when the window is visible
    // already; repeating it sets the same state.
    setMenuForStellateWindowOpen(true);
    requestSync();
    CLVPanel::recordPanelStates();
}

void CLVStellatePanel::setMenuForStellateWindowOpen(bool open)
{
    // The selection is followed only while the window is open, so a hidden palette does no work
    // for it. That is why requestSync follows each showing: the selection may have changed in the
    // meantime.
    setObservingSelection(open);
    // The menu or its item may not be there; observing the selection has been switched by then and
    // does not depend on it.
    if (QAction *item = toolPaletteMenuItem(mainMenu(), kStellateToolPaletteIndex)) {
        item->setCheckable(true);
        item->setChecked(open);
    }
}

bool CLVStellatePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && windowHasLoaded()) {
        if (event->type() == QEvent::Show) {
            setMenuForStellateWindowOpen(true);
            requestSync();
        } else if (event->type() == QEvent::Hide) {
            // Closing the window hides it, so the check mark is cleared here for both cases and
            // the Close branch need not do it.
            setMenuForStellateWindowOpen(false);
        } else if (event->type() == QEvent::Close) {
            CLVPanel::recordPanelStates();
        }
    }
    // The events are only watched, never swallowed: each one goes on to the base class.
    return CLVToolController::eventFilter(watched, event);
}

} // namespace velloran
