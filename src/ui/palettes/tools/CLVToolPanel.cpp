/*
 * Runs the main tool palette and settles which one tool is in force across the main, table,
 * library, user, selection and zoom palettes. A click or toolbar call selects a cell, toolAction
 * clears the other palettes' choices, and a notification tells the rest of the program. The canvas
 * then asks currentGraphicClass, which returns a class to create, or stores the chosen action tool
 * in toolPalletTool_ and returns none. The matrix exists only once the window is made, so most
 * methods test it first. Clearing must come before selecting, because several clearing methods
 * also empty this palette's own cells.
 */
#include "ui/palettes/tools/CLVToolPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/keys/CanvasKeyHosts.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphicClass.h"
#include "platform/NotificationCenter.h"
#include "ui/palettes/SelectionToolCursorSource.h"
#include "ui/palettes/tools/MainToolTable.h"
#include "ui/palettes/tools/ToolPanelCursors.h"
#include "ui/palettes/tools/ToolPanelQuickKeys.h"
#include "ui/palettes/tools/ToolPanelToolbarTarget.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/LibraryToolPalettes.h"
#include "ui/panels/tools/UserToolPaletteHost.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace velloran {

namespace {

// Set by the first call of sharedCLVToolPanel and reset by the destructor of that same instance.
CLVToolPanel *gSharedToolPanel = nullptr;


// The palettes that one choice clears, by roster index (the chart palette, absent, answers none).
constexpr int kClearedByMainChoice[] = {kTechnicalToolPaletteIndex, kChartToolPaletteIndex, kMathToolPaletteIndex,
                                         kStellateToolPaletteIndex};
// The palettes asked for a class first, in order.
constexpr int kAskedForClassFirst[] = {kChartToolPaletteIndex, kTechnicalToolPaletteIndex, kMathToolPaletteIndex,
                                        kStellateToolPaletteIndex};
// The action cells tested by currentGraphicClass, in this order.
constexpr int kActionToolsInTestOrder[] = {kArrowActionTool, kKnifeActionTool, kHandActionTool, kInsertActionTool,
                                            kRotateActionTool, kTapeActionTool, kNodeEditActionTool};
constexpr char kArrowIdentifier[] = "ArrowActionTool";
constexpr char kTapeIdentifier[] = "TapeActionTool";

// Without a host the list is empty, so callers loop over it with no test of their own;
// openLibraries below works the same way.
std::vector<UserToolPalette *> openUserPalettes(const CLVPanelServices &services)
{
    const UserToolPaletteHost *host = services.userToolPalettes;
    return host ? host->openUserToolPalettes() : std::vector<UserToolPalette *>();
}

std::vector<LibraryToolPalette *> openLibraries(const CLVPanelServices &services)
{
    const LibraryToolPalettes *libraries = services.libraryToolPalettes;
    return libraries ? libraries->openLibraryPalettes() : std::vector<LibraryToolPalette *>();
}

void clearUserPalette(UserToolPalette &palette)
{
    // The hold goes first, because a held tool may stay through clearToolSelection.
    // clearLibraryPalette keeps the same order.
    palette.userToolController().setHoldButtonOnUse(false);
    palette.userToolController().clearToolSelection();
}

void clearLibraryPalette(LibraryToolPalette &library)
{
    library.setHoldButtonOnUse(false);
    library.clearToolSelection();
}

// The first class or identifier the open user tool palettes give, in list order.
bool userPalettesChoice(const CLVPanelServices &services, const CLVGraphicClass **graphicClass, QString *identifier)
{
    for (UserToolPalette *palette : openUserPalettes(services)) {
        // Stops at the first palette that answers yes; its answer is what the two out parameters
        // then hold.
        if (palette && palette->checkGraphicClass(graphicClass, identifier))
            return true;
    }
    return false;
}

int actionToolOfIdentifier(const QString &identifier)
{
    // Relies on the action tools being numbered without gaps from the arrow to node editing; a new
    // one must lie between these two constants to be found.
    for (int tool = kArrowActionTool; tool <= kNodeEditActionTool; ++tool) {
        if (identifier == QLatin1String(mainToolNumbered(tool).identifier))
            return tool;
    }
    return -1;
}

} // namespace

CLVToolPanel &CLVToolPanel::sharedCLVToolPanel()
{
    // Never released: reachable for the life of the process.
    if (!gSharedToolPanel)
        gSharedToolPanel = new CLVToolPanel(sharedPaletteServices());
    return *gSharedToolPanel;
}

// The toolbar target and the quick keys are built around this panel and owned by it, so they go
// when it goes.
CLVToolPanel::CLVToolPanel(CLVPanelServices services)
    : CLVToolController(std::move(services)), toolbarTarget_(std::make_unique<ToolPanelToolbarTarget>(*this)), quickKeys_(std::make_unique<ToolPanelQuickKeys>(*this))
{
}

CLVToolPanel::~CLVToolPanel()
{
    // Another instance being destroyed must not disconnect the shared one.
    if (gSharedToolPanel == this)
        gSharedToolPanel = nullptr;
}

CLVToolMatrix *CLVToolPanel::toolMatrix() const
{
    return matrix_;
}

QString CLVToolPanel::panelNameForMenu() const
{
    return clvLocalizedString(panelName());
}

SharedToolbarPalette &CLVToolPanel::toolbarTarget()
{
    return *toolbarTarget_;
}

QuickKeyToolPanel *CLVToolPanel::quickKeyToolPanel()
{
    return quickKeys_.get();
}

// --- the cells ---------------------------------------------------------------------------------------

int CLVToolPanel::rowOfTool(int tool)
{
    return mainToolNumbered(tool).row;
}

int CLVToolPanel::columnOfTool(int tool)
{
    return mainToolNumbered(tool).column;
}

const CLVGraphicClass *CLVToolPanel::graphicClassAtRow(int row, int column) const
{
    const MainTool *tool = mainToolAtCell(row, column);
    // Null for a cell outside the table, for an action tool, which has no class name, and for a
    // class that toolCreationClassNamed does not give.
    return tool && tool->className ? toolCreationClassNamed(tool->className) : nullptr;
}

QString CLVToolPanel::identifierActionToolAtRow(int row, int column) const
{
    const MainTool *tool = mainToolAtCell(row, column);
    return tool && tool->identifier ? QString::fromLatin1(tool->identifier) : QString();
}

bool CLVToolPanel::toolControllerHasClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                          int *column)
{
    // A class takes precedence and is searched for by the base; the identifier is looked up in the
    // action tools only when there is no class.
    if (graphicClass)
        return CLVToolController::toolControllerHasClass(graphicClass, action, row, column);
    // An empty action is refused before the search, as it would compare equal to a table entry
    // that had no identifier.
    const int tool = action.isEmpty() ? -1 : actionToolOfIdentifier(action);
    if (tool < 0)
        return false;
    // Either pointer may be null when the caller wants just the yes or no.
    if (row)
        *row = rowOfTool(tool);
    if (column)
        *column = columnOfTool(tool);
    return true;
}

CLVToolController *CLVToolPanel::toolControllerForClass(const CLVGraphicClass *graphicClass, const QString &action,
                                                        int *row, int *column)
{
    // Finds the palette in which a tool can be shown to the user. A built-in palette that has the
    // tool wins if its window is visible or no user palette is open; otherwise an open user
    // palette with the tool is preferred, and failing that the hidden built-in one is returned.
    CLVToolController *candidate = nullptr;
    for (int index : {kMainToolPaletteIndex, kTechnicalToolPaletteIndex, kChartToolPaletteIndex, kMathToolPaletteIndex,
                      kStellateToolPaletteIndex, kZoomToolPaletteIndex, kSelectionToolPaletteIndex}) {
        // The main palette stands for itself instead of being looked up in the roster; other
        // entries may be absent and are skipped.
        CLVToolController *palette = index == kMainToolPaletteIndex ? this : toolPaletteAtIndex(index);
        // The search ends at the first hit, with row and column already written for that palette.
        if (palette && palette->toolControllerHasClass(graphicClass, action, row, column)) {
            candidate = palette;
            break;
        }
    }
    if (!candidate)
        return nullptr;
    const std::vector<UserToolPalette *> userPalettes = openUserPalettes(panelServices());
    if (candidate->windowVisible() || userPalettes.empty())
        return candidate;
    for (UserToolPalette *palette : userPalettes) {
        if (palette && palette->userToolController().toolControllerHasClass(graphicClass, action, row, column))
            return &palette->userToolController();
    }
    // The candidate's cell again: a user palette that answered NO may have written its own.
    (void)candidate->toolControllerHasClass(graphicClass, action, row, column);
    return candidate;
}

// --- what the canvas asks ----------------------------------------------------------------------------

const CLVGraphicClass *CLVToolPanel::currentGraphicClass() const
{
    // The order of asking is the order of precedence: these four palettes, the open libraries, the
    // user palettes, and last the cells of this matrix. The first class found is the answer.
    for (int index : kAskedForClassFirst) {
        if (const CLVToolController *palette = toolPaletteAtIndex(index)) {
            if (const CLVGraphicClass *graphicClass = palette->currentGraphicClass())
                return graphicClass;
        }
    }
    for (const LibraryToolPalette *library : openLibraries(panelServices())) {
        if (const CLVGraphicClass *graphicClass = library ? library->currentGraphicClass() : nullptr)
            return graphicClass;
    }
    if (!openUserPalettes(panelServices()).empty()) {
        const CLVGraphicClass *graphicClass = nullptr;
        QString identifier;
        if (userPalettesChoice(panelServices(), &graphicClass, &identifier)) {
            // A user palette that answered yes settles the matter, either with a class to create
            // or with the identifier of an action tool. In the second case this matrix is not
            // consulted.
            if (graphicClass)
                return graphicClass;
            const int tool = actionToolOfIdentifier(identifier);
            // The tape is a user palette's own opinion (checkForArrowAndTape), not stored here.
            if (tool >= 0 && tool != kTapeActionTool)
                toolPalletTool_ = tool;
            return nullptr;
        }
    }
    // No matrix until the window is made.
    if (!matrix_)
        return nullptr;
    const std::pair<int, int> selected = matrix_->selectedCell();
    // Action cells create nothing, so the answer is none and the tool is kept in toolPalletTool_
    // instead. This query is thus also what updates the number checkForArrowAndTape falls back on:
    // with the knife's cell selected, asking stores kKnifeActionTool.
    for (int tool : kActionToolsInTestOrder) {
        if (selected == std::make_pair(rowOfTool(tool), columnOfTool(tool))) {
            toolPalletTool_ = tool;
            matrix_->selectCellAtRow(selected.first, selected.second);
            return nullptr;
        }
    }
    // Reached with a creation cell or with no selection; a cell that is not in the table gives
    // none.
    return graphicClassAtRow(selected.first, selected.second);
}

int CLVToolPanel::checkForArrowAndTape() const
{
    // The first user palette with an opinion decides. Without one the stored tool is returned,
    // which can be another action tool than the arrow or tape.
    for (UserToolPalette *palette : openUserPalettes(panelServices())) {
        const int answer = palette ? palette->checkForArrowAndTape() : kUserToolNoArrowOrTape;
        if (answer != kUserToolNoArrowOrTape)
            return answer;
    }
    return toolPalletTool_;
}

void CLVToolPanel::loadEnablesOfUserToolsPanels(CLVDocumentController &controller)
{
    for (UserToolPalette *palette : openUserPalettes(panelServices())) {
        if (palette)
            palette->loadEnablesUserToolsWithWindowController(&controller);
    }
}

std::optional<QCursor> CLVToolPanel::selectionToolCursorForDocument(const CLVDocument &document, const CLVCursorSettings &cursorSettings) const
{
    const SelectionToolCursorSource *cursors = toolPaletteRolesAtIndex(kSelectionToolPaletteIndex).cursors;
    // With no selection palette in the roster there is no cursor to give, and the caller gets
    // none.
    return cursors ? cursors->selectionToolCursorForDocument(document, cursorSettings) : std::nullopt;
}

// --- changing the chosen tool ------------------------------------------------------------------------

void CLVToolPanel::toolAction(CLVToolMatrix *)
{
    // The sender is not used: the choice is read from matrix_, which is why the toolbar entry
    // points can pass null.
    if (!matrix_)
        return;
    const std::pair<int, int> selected = matrix_->selectedCell();
    UserToolPaletteHost *userTools = panelServices().userToolPalettes;
    // Choosing one of the first two cells of the top row also ends the current user palette's
    // role. With none current, setToolPaletteToolToArrowSelectTool selects its cell in this matrix
    // again.
    const bool arrowOrTapeCell = selected.first == 0 && (selected.second == 0 || selected.second == 1);
    if (userTools && userTools->currentUserToolsPanel() && arrowOrTapeCell)
        userTools->setCurrentUserToolsPanel(nullptr);
    // Removes the competing choices but has no step that deselects this matrix, so the cell just
    // clicked stays selected.
    clearEveryToolChoice();
    if (ZoomToolChoice *zoom = zoomToolChoice())
        zoom->setZoomDrag(false);
    // Posted after the clearing, so that an observer asking for the current class does not meet an
    // old choice in another palette.
    postSelectedToolDidChange();
    activateMainDrawingWindow();
}

void CLVToolPanel::doubleClickToolAction(CLVToolMatrix *)
{
    if (!matrix_)
        return;
    const std::pair<int, int> selected = matrix_->selectedCell();
    // The arrow is never held.
    if (selected.first == 0 && selected.second == 0)
        return;
    // A negative row means that no cell is selected, so there is nothing to hold.
    if (selected.first < 0)
        return;
    externalDoubleClick();
}

void CLVToolPanel::externalDoubleClick()
{
    // The hold is set even before the window is made; only its display needs a cell.
    setHoldButtonOnUse(true);
    if (!matrix_)
        return;
    const std::pair<int, int> selected = matrix_->selectedCell();
    if (CLVToolButton *cell = matrix_->cellAtRow(selected.first, selected.second))
        cell->setShowsStateBy(kToolButtonShowsStateHeld);
}

void CLVToolPanel::anotherToolButtonHit()
{
    // Gathered before the deselecting below: true if some other palette has a tool in force. It
    // decides whether this palette ends up with no cell or with the arrow or tape.
    bool elsewhere = false;
    for (int index : kClearedByMainChoice) {
        const CLVToolController *palette = toolPaletteAtIndex(index);
        elsewhere = elsewhere || (palette && palette->currentGraphicClass());
    }
    if (const SelectionToolChoice *selection = selectionToolChoice())
        elsewhere = elsewhere || selection->selectionTool() != 0;
    if (const ZoomToolChoice *zoom = zoomToolChoice())
        elsewhere = elsewhere || zoom->zoomDrag() || zoom->zoomInteractive();
    for (LibraryToolPalette *library : openLibraries(panelServices())) {
        if (!library)
            continue;
        // Libraries lose their hold even when a tool elsewhere has already been found, so this
        // loop must run to its end.
        library->setHoldButtonOnUse(false);
        elsewhere = elsewhere || library->currentGraphicClass();
    }
    const CLVGraphicClass *userClass = nullptr;
    QString userIdentifier;
    // The call stands left of the || so that it is made even when elsewhere is already true; the
    // other way round it would be skipped.
    elsewhere = userPalettesChoice(panelServices(), &userClass, &userIdentifier) || elsewhere;
    setHoldButtonOnUse(false);
    for (int index : kClearedByMainChoice) {
        if (CLVToolController *palette = toolPaletteAtIndex(index))
            palette->setHoldButtonOnUse(false);
    }
    // Returns the look of the cells to normal now that the hold is gone; which cell is selected is
    // settled by the next step.
    allButtonsToNormalSelectState();
    // With a tool in force elsewhere, this matrix must show none. Otherwise nothing would be
    // chosen at all, so the arrow or tape comes back.
    if (elsewhere)
        deselectAll();
    else
        setToolPaletteToolToArrowSelectTool();
    postSelectedToolDidChange();
}

void CLVToolPanel::clearAllToolSelections()
{
    // Adds to clearEveryToolChoice the two things it leaves out, this matrix's own cells and zoom
    // dragging. No notification is posted; the caller does that once the new tool is selected.
    clearEveryToolChoice();
    deselectAll();
    if (ZoomToolChoice *zoom = zoomToolChoice())
        zoom->setZoomDrag(false);
}

void CLVToolPanel::clearEveryToolChoice()
{
    for (LibraryToolPalette *library : openLibraries(panelServices())) {
        if (library)
            clearLibraryPalette(*library);
    }
    for (UserToolPalette *palette : openUserPalettes(panelServices())) {
        if (palette)
            clearUserPalette(*palette);
    }
    for (int index : kClearedByMainChoice) {
        // Unlike clearToolSelection in resetToolSelectionWithTool, this call is the forced one,
        // since a new choice must replace a held tool too.
        if (CLVToolController *palette = toolPaletteAtIndex(index))
            palette->forceClearSelection();
    }
    // 0 stands for no selection tool, the value anotherToolButtonHit tests against.
    if (SelectionToolChoice *selection = selectionToolChoice())
        selection->setSelectionTool(0);
    ZoomToolChoice *zoom = zoomToolChoice();
    if (zoom)
        zoom->clearZoomButtons();
    // The hold belongs to the tool that was replaced; the newly chosen one starts without it.
    setHoldButtonOnUse(false);
}

void CLVToolPanel::setToolPaletteToolToArrowSelectTool()
{
    const CLVDocumentController *main = mainDrawingController();
    const CanvasContext *canvas = main ? main->canvasContext() : nullptr;
    // The tape comes back when the main drawing's canvas has its tape flag set. Without a main
    // drawing or canvas the answer is the arrow.
    const int tool = canvas && canvas->docViewFlag(kTapeCursorActiveBit) ? kTapeActionTool : kArrowActionTool;
    toolPalletTool_ = tool;
    if (UserToolPaletteHost *userTools = panelServices().userToolPalettes; userTools && userTools->currentUserToolsPanel()) {
        userTools->currentUserToolsPanel()->resetToArrowTool(
            QString::fromLatin1(tool == kTapeActionTool ? kTapeIdentifier : kArrowIdentifier));
        // Asked again because the reset may leave no current user palette. In that case the cell
        // is selected in this matrix after all.
        if (userTools->currentUserToolsPanel())
            return;
    }
    selectToolCell(tool);
}

void CLVToolPanel::resetToolSelectionWithTool(int tool)
{
    // A held tool survives its use, so nothing below happens, not even the notification.
    if (holdButtonOnUse())
        return;
    toolPalletTool_ = tool;
    // The user palette that has just taken the arrow or tape; the clearing loop further down must
    // pass it over, or its new choice would be lost.
    UserToolPalette *spared = nullptr;
    UserToolPaletteHost *userTools = panelServices().userToolPalettes;
    if (userTools && userTools->currentUserToolsPanel() && (tool == kArrowActionTool || tool == kTapeActionTool)) {
        userTools->currentUserToolsPanel()->resetToArrowTool(
            QString::fromLatin1(tool == kTapeActionTool ? kTapeIdentifier : kArrowIdentifier));
        spared = userTools->currentUserToolsPanel();
        // The arrow or tape is shown in one place: in the user palette if it is still current,
        // otherwise in this matrix.
        if (spared)
            deselectAll();
        else
            selectToolCell(tool);
    } else {
        selectToolCell(tool);
    }
    // This is the milder clearing, which lets a palette keep a tool it holds.
    for (int index : {kChartToolPaletteIndex, kMathToolPaletteIndex, kStellateToolPaletteIndex, kTechnicalToolPaletteIndex}) {
        if (CLVToolController *palette = toolPaletteAtIndex(index))
            palette->clearToolSelection();
    }
    if (ZoomToolChoice *zoom = zoomToolChoice())
        zoom->setZoomDrag(false);
    if (CLVToolController *selection = toolPaletteAtIndex(kSelectionToolPaletteIndex))
        selection->clearToolSelection();
    if (CLVDocumentController *main = mainDrawingController(); main && main->window()) {
        // The main window's toolbar (its only one) shows no tool as chosen either.
        for (QToolBar *bar : main->window()->findChildren<QToolBar *>()) {
            if (CLVToolbar *toolbar = LiveObjects<CLVToolbar>::find(bar))
                toolbar->setSelectedItemIdentifier({});
        }
    }
    for (LibraryToolPalette *library : openLibraries(panelServices())) {
        if (library)
            library->clearToolSelection();
    }
    for (UserToolPalette *palette : openUserPalettes(panelServices())) {
        if (palette && palette != spared)
            palette->userToolController().clearToolSelection();
    }
    // Posted last, when the toolbar and the other palettes already show the result.
    postSelectedToolDidChange();
}

void CLVToolPanel::clearHandToolMove()
{
    // The deselecting must come before setToolPaletteToolToArrowSelectTool, which may select a
    // cell in this same matrix. The table palettes and the libraries are not cleared here.
    deselectAll();
    for (UserToolPalette *palette : openUserPalettes(panelServices())) {
        if (palette)
            clearUserPalette(*palette);
    }
    setToolPaletteToolToArrowSelectTool();
    postSelectedToolDidChange();
}

void CLVToolPanel::deselectAll()
{
    if (matrix_)
        matrix_->deselectAllCells();
}

void CLVToolPanel::allButtonsToNormalSelectState()
{
    if (!matrix_)
        return;
    // Changes how the cells are drawn, for instance after a hold, but not which one is selected.
    for (CLVToolButton *cell : matrix_->cells())
        cell->setShowsStateBy(kToolButtonShowsStateNormal);
}

void CLVToolPanel::postSelectedToolDidChange()
{
    // The sender is this panel, so observers can tell its notifications from those of other
    // objects.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kSelectedToolDidChangeNotification),
                                                             static_cast<const void *>(this));
}

void CLVToolPanel::selectToolCell(int tool)
{
    // Without a window this does nothing; the number kept in toolPalletTool_ is selected later by
    // windowDidLoad.
    if (matrix_)
        matrix_->selectCellAtRow(rowOfTool(tool), columnOfTool(tool));
}

// --- toolbar entry points ----------------------------------------------------------------------------

void CLVToolPanel::trapToolPanelButton(int tool)
{
    (void)window();
    // The call above makes the window on first use, so a toolbar item works with a palette that
    // was never opened. If there is still no matrix, the current choices are left alone.
    if (!matrix_)
        return;
    // Must precede the selection, because it deselects the cells of this matrix as well.
    clearAllToolSelections();
    matrix_->selectCellAtRow(rowOfTool(tool), columnOfTool(tool));
    // Runs the same steps as a click on the cell, including the notification and the return to the
    // drawing window.
    toolAction(nullptr);
}

void CLVToolPanel::trapToolPanelButtonWithDoubleClick(int tool)
{
    (void)window();
    if (!matrix_)
        return;
    // Two quick clicks on the square item: the first selects tool 7 below, the second comes in
    // here and only marks it as held. Clearing at this point would drop the tool that is to be
    // held.
    if (checkDoubleClickFromToolbar()) {
        // The tool the first click chose stays, now held.
        externalDoubleClick();
        return;
    }
    clearFromTrapAllToolSelections();
    matrix_->selectCellAtRow(rowOfTool(tool), columnOfTool(tool));
    toolAction(nullptr);
}

bool CLVToolPanel::performToolbarEntryPoint(const QString &selector)
{
    // One toolbar item: its selector name, the main table's tool number, and whether a second
    // quick click holds the tool.
    struct EntryPoint {
        const char *selector;
        int tool;
        bool withDoubleClick;
    };
    // Items marked false go through trapToolPanelButton, so clicking one twice just chooses it
    // again. The numbers must match the main tool table.
    static const EntryPoint kEntryPoints[] = {
        {"trapArrowToolToolbarItem", 0, false},
        {"trapHandToolbarItem", 1, false},
        {"trapRotateToolbarItem", 2, false},
        {"trapKnifeToolbarItem", 4, false},
        {"trapInsertToolbarItem", 5, false},
        {"trapNodeEditToolbarItem", 6, false},
        {"trapBrushToolbarItem", 22, false},
        {"trapPencilToolbarItem", 23, false},
        {"trapTextToolbarItem", 25, false},
        {"trapSquareToolbarItem", 7, true},
        {"trapRectangleToolbarItem", 8, true},
        {"trapEquilateralPolygonToolbarItem", 9, true},
        {"trapPolygonToolbarItem", 10, true},
        {"trapCircleToolbarItem", 11, true},
        {"trapOvalToolbarItem", 12, true},
        {"trapArcToolbarItem", 13, true},
        {"trapPieToolbarItem", 14, true},
        {"trapLineToolbarItem", 15, true},
        {"trapPathToolbarItem", 16, true},
        {"trapBezierToolbarItem", 19, true},
        {"trapContinuousBezierToolbarItem", 20, true},
        {"trapRotatedRectangleToolbarItem", 21, true},
        {"trapRotatedOvalToolbarItem", 24, true},
        {"trapSpiralToolbarItem", 28, true},
        {"trapCornerToolbarItem", 29, true},
    };
    QStringView name(selector);
    // One trailing colon is accepted: "trapKnifeToolbarItem:" becomes "trapKnifeToolbarItem" and
    // chooses tool 4. Only the view is shortened; the caller's string stays as it is.
    if (name.endsWith(u':'))
        name.chop(1);
    for (const EntryPoint &entry : kEntryPoints) {
        if (name != QLatin1String(entry.selector))
            continue;
        if (entry.withDoubleClick)
            trapToolPanelButtonWithDoubleClick(entry.tool);
        else
            trapToolPanelButton(entry.tool);
        return true;
    }
    return false;
}

// --- images, cursors, window and menu ----------------------------------------------------------------

void CLVToolPanel::showDragSelect(bool enclose)
{
    // Kept even when there is no matrix yet; loadToolImages later picks the arrow's image by it.
    dragSelect_ = enclose;
    loadArrowToolImage();
}

void CLVToolPanel::loadArrowToolImage()
{
    if (!matrix_)
        return;
    const MainTool &arrow = mainToolNumbered(kArrowActionTool);
    const bool enclose = dragSelect_;
    matrix_->setToolTipForCell(arrow.row, arrow.column, clvLocalizedString(QString::fromLatin1(arrow.toolTip)));
    CLVToolButton *cell = matrix_->cellAtRow(arrow.row, arrow.column);
    cell->setImageName(QString::fromLatin1(enclose ? kArrowEncloseImageName : arrow.imageName));
    // The image name and state are set before loadImage, which the other cells in loadToolImages
    // repeat in the same order.
    cell->setToolButtonState(0);
    cell->loadImage();
}

void CLVToolPanel::loadToolImages()
{
    if (!matrix_)
        return;
    loadArrowToolImage();
    for (const MainTool &tool : mainTools()) {
        // The arrow was done above, and its image depends on dragSelect_; the table's plain image
        // would overwrite it here.
        if (tool.number == kArrowActionTool)
            continue;
        // The result is used directly, so every entry of the main table must lie within the
        // kMainToolRows by kMainToolColumns matrix.
        CLVToolButton *cell = matrix_->cellAtRow(tool.row, tool.column);
        matrix_->setToolTipForCell(tool.row, tool.column, clvLocalizedString(QString::fromLatin1(tool.toolTip)));
        cell->setImageName(QString::fromLatin1(tool.imageName));
        cell->setToolButtonState(0);
        cell->loadImage();
        // A creation tool whose class cannot be made by dragging yet stays visible but disabled.
        cell->setEnabled(!tool.className || graphicClassAtRow(tool.row, tool.column));
    }
}

std::optional<QCursor> CLVToolPanel::handCursor()
{
    return toolPanelCursor(ToolPanelCursor::Hand);
}

std::optional<QCursor> CLVToolPanel::bezInsertCursor()
{
    return toolPanelCursor(ToolPanelCursor::BezInsert);
}

std::optional<QCursor> CLVToolPanel::knifeCursor()
{
    return toolPanelCursor(ToolPanelCursor::Knife);
}

QAction *CLVToolPanel::toolsControllerMenuItem() const
{
    return toolPaletteMenuItem(mainMenu(), kMainToolPaletteIndex);
}

void CLVToolPanel::setMenuForCreationToolsWindowOpen(bool open)
{
    if (QAction *item = toolsControllerMenuItem()) {
        // An item has to be checkable before its check mark can show.
        item->setCheckable(true);
        item->setChecked(open);
    }
}

void CLVToolPanel::showWindow()
{
    CLVToolController::showWindow();
    setMenuForCreationToolsWindowOpen(true);
}

QWidget *CLVToolPanel::makeWindow()
{
    auto *panel = new QWidget(nullptr, Qt::Tool);
    // Showing the palette leaves the keyboard with the drawing window.
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setWindowTitle(panelNameForMenu());
    auto *layout = new QVBoxLayout(panel);
    // The window takes the size its content asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Set before loadToolImages and deselectAll, which do nothing without a matrix. The panel is
    // its parent and deletes it.
    matrix_ = new CLVToolMatrix(kMainToolRows, kMainToolColumns, panel);
    matrix_->setToolController(this);
    layout->addWidget(matrix_);
    loadToolImages();
    deselectAll();
    // Lets eventFilter see the window being shown or closed by other means than showWindow.
    panel->installEventFilter(this);
    return panel;
}

void CLVToolPanel::windowDidLoad()
{
    // Tips and padding come first and the selection last. A tool set before the window existed,
    // for example by resetToolSelectionWithTool, appears here.
    loadToolTipsForMatrix();
    padToolPanel();
    // The arrow until something else is chosen.
    selectToolCell(toolPalletTool_);
}

bool CLVToolPanel::eventFilter(QObject *watched, QEvent *event)
{
    // windowHasLoaded is tested first because window() can make the window, which must not happen
    // from within an event.
    if (windowHasLoaded() && watched == window()) {
        if (event->type() == QEvent::Show)
            setMenuForCreationToolsWindowOpen(true);
        else if (event->type() == QEvent::Close)
            checkClosingWindow();
    }
    // The event is only observed and still goes to the base, so showing and closing proceed as
    // usual.
    return CLVToolController::eventFilter(watched, event);
}

void CLVToolPanel::checkClosingWindow()
{
    // The menu item is unticked before the palette states are recorded.
    setMenuForCreationToolsWindowOpen(false);
    CLVPanel::recordPanelStates();
}

} // namespace velloran
