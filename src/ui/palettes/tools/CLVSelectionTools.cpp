/*
 * Runs the palette of selection tools: a matrix of six cells and three radio buttons saying what a
 * selection does. A cell click stores the tool number, clears the choices of the other palettes
 * and then calls syncSelectionTools, which makes cells and buttons follow the stored tool, the
 * stored action and the current selection. The same sync runs when the main window, the selection
 * or the selected tool changes, so the widgets display state and do not hold it. Two further
 * tools, instant alpha and bucket fill, have no cell and are chosen by calls from outside. The
 * cursor over the drawing is derived from the same tool number, with the zoom and main tools
 * consulted when it is none.
 */
#include "ui/context/MainWindows.h"
#include "ui/palettes/tools/CLVSelectionTools.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/cursors/ExtendedCursors.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/context/MainMenuItems.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/LibraryToolPalettes.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/UserToolPaletteHost.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

// One cell of the matrix. Window building, image loading, syncing and the identifier lookups all
// read these rows, so a new cell needs just one more row, provided it fits the 3 by 2 matrix.
struct SelectionToolCell {
    int tool;
    int row;
    int column;
    const char *imageName;
    const char *identifier;
    void (CLVSelectionTools::*action)(QObject *);
};

// A cell's place comes from its row and column fields, not from the order here: top pick is listed
// before bottom pick but sits to its right.
const SelectionToolCell kSelectionToolCells[] = {
    {kRectTouchSelectionTool, 0, 0, "Select-0000-RectLassoTouch", "RectangleTouchActionTool",
     &CLVSelectionTools::rectTouchLassoAction},
    {kRectIncludeSelectionTool, 0, 1, "Select-0001-RectLassoInclude", "RectangleIncludeActionTool",
     &CLVSelectionTools::rectIncludeLassoAction},
    {kFreeTouchSelectionTool, 1, 0, "Select-0100-FreeLassoTouch", "FreeTouchActionTool",
     &CLVSelectionTools::freeTouchLassoAction},
    {kFreeIncludeSelectionTool, 1, 1, "Select-0101-FreeLassoInclude", "FreeIncludeActionTool",
     &CLVSelectionTools::freeIncludeLassoAction},
    {kTopPickSelectionTool, 2, 1, "Select-0201-PickTop", "TopPickActionTool", &CLVSelectionTools::topPickAction},
    {kBottomPickSelectionTool, 2, 0, "Select-0200-PickBottom", "BottomPickActionTool",
     &CLVSelectionTools::bottomPickAction},
};

// The action number also serves as the button's id in the radio group, so it must be unique among
// the rows.
struct SelectActionRow {
    int action;
    const char *title;
    void (CLVSelectionTools::*member)(QObject *);
};

const SelectActionRow kSelectActionRows[] = {
    {kSelectActionSelect, "Select", &CLVSelectionTools::selectSelectAction},
    {kSelectActionDeselect, "Deselect", &CLVSelectionTools::deselectSelectAction},
    {kSelectActionAdd, "Add", &CLVSelectionTools::addSelectAction},
};

// The selection tools palette's item in the View menu.
constexpr int kSelectionToolsMenuTag = 9707000;

CLVSelectionTools *gSharedSelectionTools = nullptr;


// Null means the tool has no cell, which is normal for no tool, instant alpha and bucket fill. The
// pointer leads into the static table and stays valid.
const SelectionToolCell *selectionToolCell(int tool)
{
    for (const SelectionToolCell &cell : kSelectionToolCells) {
        if (cell.tool == tool)
            return &cell;
    }
    return nullptr;
}

// The cursor of a selection tool; none for 0 and unknown numbers.
std::optional<ToolCursor> selectionToolCursorKind(int tool)
{
    // The touch and include variants of a lasso share one cursor; they differ in what they select,
    // not in how they are drawn.
    switch (tool) {
    case kRectTouchSelectionTool:
    case kRectIncludeSelectionTool:
        return ToolCursor::RectLasso;
    case kFreeTouchSelectionTool:
    case kFreeIncludeSelectionTool:
        return ToolCursor::FreeLasso;
    case kTopPickSelectionTool:
        return ToolCursor::TopPick;
    case kBottomPickSelectionTool:
        return ToolCursor::BottomPick;
    case kInstantAlphaSelectionTool:
        return ToolCursor::InstantAlpha;
    case kBucketFillSelectionTool:
        return ToolCursor::PaintBucket;
    default:
        return std::nullopt;
    }
}

// The cursor of the main palette's action tool; none for the arrow and the tape.
std::optional<ToolCursor> mainToolCursorKind(int tool)
{
    switch (tool) {
    case kHandActionTool:
        return ToolCursor::Hand;
    case kRotateActionTool:
        return ToolCursor::Rotate;
    case kKnifeActionTool:
        return ToolCursor::Knife;
    case kInsertActionTool:
        return ToolCursor::BezInsert;
    case kNodeEditActionTool:
        return ToolCursor::NodeEdit;
    default:
        return std::nullopt;
    }
}

// The pointer the cursor settings show with the extended cursor (1 reticle … 4 cross).
std::optional<ToolCursor> extendedPointerCursorKind(int setting)
{
    // A setting outside 1 to 4 gives none, and the caller then falls back to the plain arrow.
    switch (setting) {
    case 1:
        return ToolCursor::ReticleExtended;
    case 2:
        return ToolCursor::CircleExtended;
    case 3:
        return ToolCursor::SquareExtended;
    case 4:
        return ToolCursor::CrossExtended;
    default:
        return std::nullopt;
    }
}

} // namespace

// Tells which tools are dropped after one use. The two pick tools are not among them, so they stay
// chosen until another tool replaces them.
bool selectionToolIsOneShot(int tool)
{
    switch (tool) {
    case kRectTouchSelectionTool:
    case kRectIncludeSelectionTool:
    case kFreeTouchSelectionTool:
    case kFreeIncludeSelectionTool:
    case kInstantAlphaSelectionTool:
    case kBucketFillSelectionTool:
        return true;
    default:
        return false;
    }
}

CLVSelectionTools &CLVSelectionTools::sharedSelectionToolPanelController()
{
    // Never released: reachable for the life of the process.
    if (!gSharedSelectionTools)
        gSharedSelectionTools = new CLVSelectionTools(sharedPaletteServices());
    return *gSharedSelectionTools;
}

// Tests the pointer first, so asking does not create the palette.
bool CLVSelectionTools::sharedPanelVisible()
{
    return gSharedSelectionTools && gSharedSelectionTools->windowVisible();
}

CLVSelectionTools::CLVSelectionTools(CLVPanelServices services)
    : CLVToolController(std::move(services))
{
    // The tracker may be absent from the services. The returned handle is kept because the
    // destructor needs it to unregister.
    if (MainWindows *windows = panelServices().mainWindows)
        trackerListener_ = windows->addListener([this](CLVDocumentController *) { syncSelectionTools(); });
    // Both observers are registered with this object, which is the key the destructor removes them
    // by.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver([this](const Notification &) { syncSelectionTools(); },
                       QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), nullptr, this);
    center.addObserver([this](const Notification &) { syncSelectionTools(); },
                       QString::fromLatin1(kSelectedToolDidChangeNotification), nullptr, this);
}

// The listener and the observers captured this object, so they have to be gone before it is; a
// later notification would otherwise call into freed memory.
CLVSelectionTools::~CLVSelectionTools()
{
    if (MainWindows *windows = panelServices().mainWindows; windows && trackerListener_)
        windows->removeListener(trackerListener_);
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    if (windowHasLoaded() && window())
        window()->removeEventFilter(this);
}

CLVToolMatrix *CLVSelectionTools::toolMatrix() const
{
    return matrix_;
}

QString CLVSelectionTools::panelNameForMenu() const
{
    return clvLocalizedString(panelName());
}

// --- window ---------------------------------------------------------------------------------------

QWidget *CLVSelectionTools::makeWindow()
{
    auto *panel = new QWidget(nullptr, Qt::Tool);
    // Showing the palette leaves the active window as it is, so the drawing does not lose the
    // keyboard.
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setWindowTitle(panelNameForMenu());
    auto *layout = new QVBoxLayout(panel);
    // Three rows of two columns, matching the rows 0 to 2 and columns 0 to 1 of the cell table.
    matrix_ = new CLVToolMatrix(3, 2, panel);
    matrix_->setToolController(this);
    layout->addWidget(matrix_, 0, Qt::AlignHCenter);
    for (const SelectionToolCell &cell : kSelectionToolCells) {
        const QString identifier = QString::fromLatin1(cell.identifier);
        // When no tool name is found for the identifier, the identifier itself becomes the tip.
        matrix_->setToolTipForCell(cell.row, cell.column,
                                   clvLocalizedString(toolNameWithIdentifier(identifier).value_or(identifier)));
        // The member pointer is copied into the closure. The handlers ignore their sender, so null
        // is passed.
        matrix_->setCellAction(cell.row, cell.column, [this, action = cell.action] { (this->*action)(nullptr); });
    }

    auto *rows = new QWidget(panel);
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    radio_ = new QButtonGroup(panel);
    radio_->setExclusive(true);
    for (const SelectActionRow &row : kSelectActionRows) {
        auto *button = new QRadioButton(clvLocalizedString(QString::fromLatin1(row.title)), rows);
        button->setFocusPolicy(Qt::NoFocus);
        // The id is how syncSelectionTools finds the button belonging to an action.
        radio_->addButton(button, row.action);
        rowsLayout->addWidget(button);
        // Connected to clicked, which Qt emits for a user's click but not for setChecked. The
        // setChecked call in syncSelectionTools therefore does not come back here and start a
        // loop.
        QObject::connect(button, &QRadioButton::clicked, panel, [this, member = row.member] { (this->*member)(nullptr); });
    }
    layout->addWidget(rows, 0, Qt::AlignHCenter);
    return panel;
}

// The sync comes last because clearSelectButtons has just deselected the cells: it selects the
// cell of a tool that was chosen before the window existed.
void CLVSelectionTools::windowDidLoad()
{
    loadToolImages();
    for (CLVToolButton *cell : matrix_->cells()) {
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setShowsStateBy(kToolButtonShowsStateNormal);
    }
    clearSelectButtons();
    padToolPanel();
    window()->installEventFilter(this);
    syncSelectionTools();
}

// Keeps the menu mark and the recorded panel states in step with the window as it is shown and
// closed. The event is only observed; the base class decides whether it goes further.
bool CLVSelectionTools::eventFilter(QObject *watched, QEvent *event)
{
    if (windowHasLoaded() && watched == window()) {
        if (event->type() == QEvent::Show) {
            setMenuForSelectionToolsWindowOpen(true);
            CLVPanel::recordPanelStates();
        } else if (event->type() == QEvent::Close) {
            setMenuForSelectionToolsWindowOpen(false);
            CLVPanel::recordPanelStates();
        }
    }
    return CLVToolController::eventFilter(watched, event);
}

// The menu, the submenu or the item may be missing; in each case nothing is marked.
void CLVSelectionTools::setMenuForSelectionToolsWindowOpen(bool open) const
{
    const MainMenuItems *menu = mainMenu();
    const QMenu *palettes = menu ? menu->topLevelMenuWithTag(kPalettesMainMenuTag) : nullptr;
    if (QAction *item = palettes ? menuItemWithTag(palettes, kSelectionToolsMenuTag) : nullptr)
        setMenuItemState(item, open ? MenuItemState::On : MenuItemState::Off);
}

void CLVSelectionTools::loadToolImages()
{
    if (!matrix_)
        return;
    for (const SelectionToolCell &cell : kSelectionToolCells) {
        if (CLVToolButton *button = matrix_->cellAtRow(cell.row, cell.column))
            button->setToolButtonState(0);
        matrix_->setImageName(cell.row, cell.column, QString::fromLatin1(cell.imageName));
    }
}

// --- the drawing ----------------------------------------------------------------------------------

CLVDocument *CLVSelectionTools::insepectingDocument() const
{
    const CLVDocumentController *controller = mainDrawingController();
    return controller ? controller->document() : nullptr;
}

CanvasContext *CLVSelectionTools::graphicView() const
{
    const CLVDocumentController *controller = mainDrawingController();
    // A controller without a document counts as no view, so callers need to test only one pointer.
    return controller && controller->document() ? controller->canvasContext() : nullptr;
}

// --- choosing -------------------------------------------------------------------------------------

void CLVSelectionTools::chooseTool(int tool)
{
    // The number is stored before the sync, which reads it to decide which cell to select.
    setSelectionTool(tool);
    clearOthersAndSync();
}

void CLVSelectionTools::rectTouchLassoAction(QObject *)
{
    chooseTool(kRectTouchSelectionTool);
}

void CLVSelectionTools::rectIncludeLassoAction(QObject *)
{
    chooseTool(kRectIncludeSelectionTool);
}

void CLVSelectionTools::freeTouchLassoAction(QObject *)
{
    chooseTool(kFreeTouchSelectionTool);
}

void CLVSelectionTools::freeIncludeLassoAction(QObject *)
{
    chooseTool(kFreeIncludeSelectionTool);
}

void CLVSelectionTools::topPickAction(QObject *)
{
    chooseTool(kTopPickSelectionTool);
}

void CLVSelectionTools::bottomPickAction(QObject *)
{
    chooseTool(kBottomPickSelectionTool);
}

void CLVSelectionTools::clearOthersAndSync()
{
    // The palettes are asked for by index, and one that does not exist yields null and is skipped.
    for (int index : {kChartToolPaletteIndex, kTechnicalToolPaletteIndex, kMathToolPaletteIndex, kStellateToolPaletteIndex}) {
        if (CLVToolController *other = toolPaletteAtIndex(index))
            other->forceClearSelection();
    }
    // A zoom mode or a library tool left chosen would be a second tool beside this one: the zoom
    // mode would take the click, the library tool would create instead of selecting.
    if (ZoomToolChoice *zoom = zoomToolChoice()) {
        zoom->clearZoomButtons();
        zoom->setZoomDrag(false);
    }
    if (LibraryToolPalettes *libraries = panelServices().libraryToolPalettes) {
        for (LibraryToolPalette *library : libraries->openLibraryPalettes()) {
            if (library)
                library->forceClearSelection();
        }
    }
    if (MainToolPaletteRole *main = mainToolPaletteRole())
        main->anotherToolButtonHit();
    // Runs after the zoom, library and main palettes have been cleared, so the cells and the
    // posted notification reflect the new choice.
    syncSelectionTools();
    if (UserToolPaletteHost *userTools = panelServices().userToolPalettes) {
        for (UserToolPalette *palette : userTools->openUserToolPalettes()) {
            if (palette)
                palette->clearAllTools();
        }
    }
    // Left to the end, once the palettes agree, since the click that chose the tool landed on the
    // palette and not on the drawing.
    activateMainDrawingWindow();
}

void CLVSelectionTools::selectSelectAction(QObject *)
{
    // The sync that follows may undo the choice: with nothing selected, it puts the action back to
    // Select. The same holds for Deselect and Add.
    setSelectAction(kSelectActionSelect);
    syncSelectionTools();
}

void CLVSelectionTools::deselectSelectAction(QObject *)
{
    setSelectAction(kSelectActionDeselect);
    syncSelectionTools();
}

void CLVSelectionTools::addSelectAction(QObject *)
{
    setSelectAction(kSelectActionAdd);
    syncSelectionTools();
}

// Brings the action, the widgets and the observers in line with the current state. It can be
// called at any time: without a view it counts zero selected graphics, and without a window it
// skips the widgets but still corrects the action and posts.
void CLVSelectionTools::syncSelectionTools()
{
    const CanvasContext *view = graphicView();
    const std::size_t selected = view ? view->selection().selectedGraphics().size() : 0;
    // Deselecting from or adding to an empty selection means nothing, so the action falls back to
    // Select. This happens before the buttons are updated below, which then check the corrected
    // one.
    if (selected == 0)
        setSelectAction(kSelectActionSelect);
    if (windowHasLoaded() && radio_ && matrix_) {
        bool addEnabled = false;
        if (selected > 0) {
            const CLVDocument *document = insepectingDocument();
            // Add makes sense only while something is left to add. With 3 graphics selected out of
            // 5 candidates it is enabled; with all 5 selected it is not.
            addEnabled = document && editContextOf(document)->graphicsForSelectionCheckIncludeGuides(false).size() > selected;
        }
        radio_->button(kSelectActionSelect)->setEnabled(true);
        radio_->button(kSelectActionDeselect)->setEnabled(selected > 0);
        radio_->button(kSelectActionAdd)->setEnabled(addEnabled);
        // A tool without a cell must clear the matrix, or the cell of the tool before it would
        // still look chosen.
        if (const SelectionToolCell *cell = selectionToolCell(selectionTool_))
            matrix_->selectCellAtRow(cell->row, cell->column);
        else
            matrix_->deselectAllCells();
        // The group is exclusive, so checking this button unchecks the others.
        if (QAbstractButton *row = radio_->button(selectAction_))
            row->setChecked(true);
    }
    // Posted on every sync, even when nothing changed. An observer of this notification must not
    // call syncSelectionTools in return, or the two would call each other without end.
    prepareSelectMenu();
}

// The test is on the tool currently chosen here, not on the argument, which is the tool the main
// palette should go back to. With a pick tool or no tool chosen, the call does nothing.
void CLVSelectionTools::selectionToolWasUsedResetTool(int tool)
{
    if (!selectionToolIsOneShot(selectionTool_))
        return;
    setSelectionTool(kNoSelectionTool);
    if (MainToolPaletteRole *main = mainToolPaletteRole())
        main->resetToolSelectionWithTool(tool);
    // The main palette posts unless it holds its tool; the cells follow either way.
    syncSelectionTools();
}

// The main palette is cleared before the new number is stored, so the choice made here is the last
// write. With clearMainTools false, the main palette keeps its own choice beside the bucket.
void CLVSelectionTools::chooseBucketTool(bool clearMainTools)
{
    if (MainToolPaletteRole *main = mainToolPaletteRole(); main && clearMainTools)
        main->clearAllToolSelections();
    setSelectionTool(kBucketFillSelectionTool);
    syncSelectionTools();
}

// Works like chooseBucketTool, except that the main palette, if there is one, is cleared
// unconditionally.
void CLVSelectionTools::chooseInstantAlphaTool()
{
    if (MainToolPaletteRole *main = mainToolPaletteRole())
        main->clearAllToolSelections();
    setSelectionTool(kInstantAlphaSelectionTool);
    syncSelectionTools();
}

// Acts only on the bucket; another selection tool stays chosen. The bucket is a one-shot tool, so
// the reset passes its check and the main palette is told to take the arrow.
void CLVSelectionTools::returnToArrowTool()
{
    if (selectionTool_ == kBucketFillSelectionTool)
        selectionToolWasUsedResetTool(kArrowActionTool);
}

// Drops the choice and posts the change without a full sync, so the action and the radio buttons
// are not touched here.
void CLVSelectionTools::clearToolSelection()
{
    CLVToolController::clearToolSelection();
    setSelectionTool(kNoSelectionTool);
    prepareSelectMenu();
}

// Clears only the look of the cells. The stored tool number stays, and the next sync selects its
// cell again.
void CLVSelectionTools::clearSelectButtons()
{
    if (matrix_)
        matrix_->deselectAllCells();
}

void CLVSelectionTools::allButtonsToNormalSelectState()
{
    if (!matrix_)
        return;
    for (CLVToolButton *cell : matrix_->cells())
        cell->setShowsStateBy(kToolButtonShowsStateNormal);
}

void CLVSelectionTools::prepareSelectMenu() const
{
    // The notification carries no data, so an observer has to read the current tool and action
    // from the palette.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kSelectionToolsChoiceChangedNotification));
}

// --- cells ----------------------------------------------------------------------------------------

QString CLVSelectionTools::identifierActionToolAtRow(int row, int column) const
{
    for (const SelectionToolCell &cell : kSelectionToolCells) {
        if (cell.row == row && cell.column == column)
            return QString::fromLatin1(cell.identifier);
    }
    return {};
}

bool CLVSelectionTools::toolControllerHasClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                               int *column)
{
    // These cells stand for actions, not graphic classes, so a request that names a class cannot
    // match.
    if (graphicClass)
        return false;
    for (const SelectionToolCell &cell : kSelectionToolCells) {
        if (action != QLatin1String(cell.identifier))
            continue;
        // Either pointer may be null when the caller does not need it, and both targets are left
        // unchanged when nothing matches. "TopPickActionTool" gives row 2, column 1.
        if (row)
            *row = cell.row;
        if (column)
            *column = cell.column;
        return true;
    }
    return false;
}

// --- cursors --------------------------------------------------------------------------------------

QCursor CLVSelectionTools::toolCursor(ToolCursor cursor) const
{
    // The cursor set is built on first use and kept for later calls.
    if (!cursors_)
        cursors_ = std::make_unique<ToolCursors>(Bundle::main());
    return cursors_->cursor(cursor);
}

// Settles the cursor in order of priority: the selection tool, then zoom dragging, interactive
// zoom and the main palette's tool, then the extended pointer, and last the arrow. With no
// selection tool or zoom and the main palette on the knife, the result is the knife cursor. With
// the main palette on its arrow, an extended cursor mode and setting 2 give the extended circle.
std::optional<QCursor> CLVSelectionTools::selectionToolCursorForDocument(const CLVDocument &document, const CLVCursorSettings &cursorSettings) const
{
    std::optional<ToolCursor> kind;
    if (selectionTool_ == kNoSelectionTool) {
        const ZoomToolChoice *zoom = zoomToolChoice();
        if (zoom && zoom->zoomDrag())
            kind = ToolCursor::Zoom;
        else if (zoom && zoom->zoomInteractive())
            kind = ToolCursor::ZoomInteractive;
        else if (const MainToolPaletteRole *main = mainToolPaletteRole())
            kind = mainToolCursorKind(main->toolPalletTool());
    } else {
        // With a selection tool chosen, the zoom and main tools are not consulted, even if the
        // tool has no cursor of its own.
        kind = selectionToolCursorKind(selectionTool_);
    }
    // The extended pointer only fills the gap when no tool supplied a cursor, and only if the
    // document's view settings have an extended mode on.
    if (!kind && viewSettingsOf(document).cursorMode() != kNoExtendedCursor)
        kind = extendedPointerCursorKind(cursorSettings.extendedCursorCursor);
    if (!kind)
        return QCursor(Qt::ArrowCursor);
    return toolCursor(*kind);
}

} // namespace velloran
