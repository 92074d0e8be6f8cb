/*
 * Gives tool palettes their common behaviour: choosing a tool, holding it for repeated use, giving
 * up a choice made elsewhere, and fitting the panel to the screen. A choice runs through
 * toolAction, which clears the other palettes and then hands activation back to the drawing
 * window. The hold flag is kept here and read by the cells when they paint, so changing it needs
 * only a repaint of the matrix. Window and matrix come into being on demand, so methods either
 * call window() before toolMatrix() or check windowHasLoaded() to avoid building them.
 */
#include "ui/panels/tools/CLVToolController.h"

#include "ui/frame/WindowFrames.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/keys/CanvasKeyHosts.h"
#include "foundation/PlatformUtilities.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/frame/AlertWindows.h"
#include "ui/frame/WindowFrames.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/LibraryToolPalettes.h"
#include "ui/panels/tools/ToolButtonMetrics.h"
#include "ui/panels/tools/ToolIconImages.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/panels/tools/UserToolPaletteHost.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kClassicTitleBarHeight = 28;
constexpr double kSlimTitleBarHeight = 22;

// The palettes cleared by a choice in another palette, by roster index.
constexpr int kClearedByToolAction[] = {kTechnicalToolPaletteIndex, kChartToolPaletteIndex, kMathToolPaletteIndex,
                                         kStellateToolPaletteIndex};

// The quick keys drive a palette through its matrix cells.
class ToolControllerQuickKeyHost : public QuickKeyHostPalette {
public:
    explicit ToolControllerQuickKeyHost(CLVToolController &palette) : palette_(palette) {}

    void setHoldButtonOnUse(bool flag) override { palette_.setHoldButtonOnUse(flag); }
    // Changes the cell's look alone; the matrix's selection and the palette's hold flag are set
    // through their own calls.
    void showCellHeld(int row, int column) override
    {
        if (CLVToolButton *cell = cellAt(row, column)) {
            cell->setChecked(true);
            cell->setShowsStateBy(kToolButtonShowsStateHeld);
        }
    }
    void performClick(int row, int column) override
    {
        if (CLVToolMatrix *matrix = loadedMatrix())
            matrix->performClick(row, column);
    }
    bool isSelectedCell(int row, int column) const override
    {
        // A query that does not load the window: without a matrix the answer is simply false.
        const CLVToolMatrix *matrix = palette_.toolMatrix();
        return matrix && matrix->selectedCell() == std::make_pair(row, column);
    }
    void selectCell(int row, int column) override
    {
        if (CLVToolMatrix *matrix = loadedMatrix())
            matrix->selectCellAtRow(row, column);
    }
    void toolAction() override { palette_.toolAction(loadedMatrix()); }
    bool windowVisible() const override { return palette_.windowVisible(); }
    void showWindow() override { palette_.showWindow(); }
    void closeWindow() override
    {
        // Asked in this order because window() would otherwise build a panel just to close it.
        if (palette_.windowHasLoaded() && palette_.window())
            palette_.window()->close();
    }

private:
    CLVToolMatrix *loadedMatrix()
    {
        (void)palette_.window();
        // Read only after the window() call above, which brings the matrix into being; callers
        // still check for null.
        return palette_.toolMatrix();
    }
    CLVToolButton *cellAt(int row, int column)
    {
        CLVToolMatrix *matrix = loadedMatrix();
        return matrix ? matrix->cellAtRow(row, column) : nullptr;
    }

    // A plain reference is enough, as the palette owns this adapter and so outlives it.
    CLVToolController &palette_;
};

} // namespace

// Null both for an unknown name and for a class that is not created by dragging, so a caller need
// not tell the two apart.
const CLVGraphicClass *toolCreationClassNamed(const char *className)
{
    const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(className));
    return graphicClass && graphicClass->createsByDragging ? graphicClass : nullptr;
}

CLVToolController::CLVToolController(CLVPanelServices services)
    : CLVWindowController(std::move(services)), quickKeyHost_(std::make_unique<ToolControllerQuickKeyHost>(*this))
{
}

// The matrix unlinks its cells itself when it goes; the cells keep the palette weakly.
CLVToolController::~CLVToolController() = default;

// Turning the hold on also reaches an open quick keys window; turning it off does not.
void CLVToolController::setHoldButtonOnUse(bool hold)
{
    holdButtonOnUse_ = hold;
    if (hold) {
        if (UserToolPaletteHost *userTools = panelServices().userToolPalettes; userTools && userTools->quickKeysWindowOpen())
            userTools->setQuickKeysHoldButtonOnUse(true);
    }
    // The cells work out the held look while painting, so a repaint is enough. A window not yet
    // loaded has nothing to repaint and is not built for this.
    if (windowHasLoaded()) {
        if (CLVToolMatrix *matrix = toolMatrix())
            matrix->update();
    }
}

// Pairs successive calls into double clicks: the first call stores its time, the second compares
// with it. Returns true only for a second call inside the interval, after turning the hold on.
bool CLVToolController::checkDoubleClickFromToolbar()
{
    const std::chrono::steady_clock::time_point now =
        panelServices().toolbarClicks ? panelServices().toolbarClicks() : std::chrono::steady_clock::now();
    if (!doubleClickCheckDate_) {
        doubleClickCheckDate_ = now;
        return false;
    }
    const std::chrono::steady_clock::time_point first = *doubleClickCheckDate_;
    // The stored time is used up whether or not the pair was quick enough. After a slow second
    // click nothing is stored, and the third click starts a new pair.
    doubleClickCheckDate_.reset();
    // A gap exactly as long as the interval already counts as two single clicks.
    if (now - first >= kToolbarDoubleClickInterval)
        return false;
    setHoldButtonOnUse(true);
    // The main palette holds too, unless it is this palette, which has just been set.
    if (CLVToolController *main = toolPaletteAtIndex(kMainToolPaletteIndex); main && main != this)
        main->setHoldButtonOnUse(true);
    return true;
}

void CLVToolController::clearToolSelection()
{
    // Forgets just the toolbar call; the hold flag is left alone, which is why forceClearSelection
    // drops it separately.
    toolbarButtonCall_ = false;
}

void CLVToolController::forceClearSelection()
{
    setHoldButtonOnUse(false);
    clearToolSelection();
}

// Makes this palette the one with the active choice. The other palettes lose their hold and
// selection, while the checks against this palette keep its own choice from being wiped. The
// sender is not used.
void CLVToolController::toolAction(CLVToolMatrix *)
{
    if (LibraryToolPalettes *libraries = panelServices().libraryToolPalettes) {
        // Only the first of the open library palettes is cleared; an empty list or a null entry is
        // passed over.
        const std::vector<LibraryToolPalette *> open = libraries->openLibraryPalettes();
        if (!open.empty() && open.front()) {
            open.front()->setHoldButtonOnUse(false);
            open.front()->clearToolSelection();
        }
    }
    for (int index : kClearedByToolAction) {
        CLVToolController *other = toolPaletteAtIndex(index);
        if (other && other != this)
            other->forceClearSelection();
    }
    if (UserToolPaletteHost *userTools = panelServices().userToolPalettes) {
        for (UserToolPalette *palette : userTools->openUserToolPalettes()) {
            if (!palette || &palette->userToolController() == this)
                continue;
            palette->userToolController().setHoldButtonOnUse(false);
            palette->userToolController().clearToolSelection();
        }
    }
    // Choosing in the selection palette itself must not reset the selection tool just picked; the
    // zoom palette below is spared in the same way.
    if (SelectionToolChoice *selection = selectionToolChoice(); selection && toolPaletteAtIndex(kSelectionToolPaletteIndex) != this)
        selection->setSelectionTool(0);
    if (ZoomToolChoice *zoom = zoomToolChoice(); zoom && toolPaletteAtIndex(kZoomToolPaletteIndex) != this) {
        zoom->clearZoomButtons();
        zoom->setZoomDrag(false);
    }
    if (MainToolPaletteRole *main = mainToolPaletteRole())
        main->anotherToolButtonHit();
    // Comes last, so the other palettes have given up their choices before the drawing becomes
    // active.
    activateMainDrawingWindow();
}

// The main window raised over the palettes stays their owner, so no change of main window restacks
// them: without a window manager that keeps them over it, a palette the window overlaps would
// stay behind it and its cells out of reach. They are raised over it again in the order they stood,
// the back one first, with an alert that is up over them.
void CLVToolController::raiseFreePalettesOverDrawing()
{
    std::vector<QWidget *> palettes;
    // Picks visible tool windows without a parent; one with a parent is tied to that window's
    // stacking already.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::Tool && !widget->parentWidget())
            palettes.push_back(widget);
    }
    sortWindowsByFrontOrder(palettes);
    // Each raise puts a window on top, so the walk goes from back to front: for A, B, C sorted
    // front first, C is raised, then B, then A, and A ends on top as before.
    for (auto palette = palettes.rbegin(); palette != palettes.rend(); ++palette)
        (*palette)->raise();
    raiseModalWindowAbovePalettes();
}

void CLVToolController::activateMainDrawingWindow()
{
    CLVDocumentController *main = mainDrawingController();
    QMainWindow *mainWindow = main ? main->window() : nullptr;
    if (!mainWindow)
        return;
    QWidget *key = QApplication::activeWindow();
    // windowHasLoaded is tested first so that asking does not build the panel.
    const bool ownKey = windowHasLoaded() && window() && key == window();
    const std::vector<QWidget *> drawings = drawingsOrderArray();
    const bool keyIsDrawing = key && std::find(drawings.begin(), drawings.end(), key) != drawings.end();
    // Acts when this palette is the active window, or when the active window is no drawing, which
    // includes having no active window. If another drawing is active it keeps its place.
    if (ownKey || !keyIsDrawing) {
        if (mainWindow->isVisible()) {
            // The palettes go back on top between raising and activating, so the drawing gets the
            // keyboard without covering them.
            mainWindow->raise();
            raiseFreePalettesOverDrawing();
            mainWindow->activateWindow();
        }
    }
}

void CLVToolController::doubleClickToolAction(CLVToolMatrix *sender)
{
    // Set before a cell is looked up, so the hold applies even when no cell is selected.
    setHoldButtonOnUse(true);
    CLVToolMatrix *matrix = sender ? sender : toolMatrix();
    const std::pair<int, int> selected = matrix ? matrix->selectedCell() : std::make_pair(-1, -1);
    CLVToolButton *cell = matrix ? matrix->cellAtRow(selected.first, selected.second) : nullptr;
    if (!cell)
        return;
    // Made from the cell's normal image and set apart from it, so it survives the reload when the
    // cell's state bit changes. The mask below makes it visible while the cell is on.
    cell->setAlternateImage(toolAlternateImage(cell->image()));
    cell->setShowsStateBy(kToolButtonShowsStateHeldAlternate);
}

const CLVGraphicClass *CLVToolController::graphicClassAtRow(int, int) const
{
    // Null means the cell creates no graphic. toolControllerHasClass turns a null class away at
    // the start, so such a cell cannot match by accident.
    return nullptr;
}

QString CLVToolController::identifierActionToolAtRow(int, int) const
{
    return {};
}

const CLVGraphicClass *CLVToolController::currentGraphicClass() const
{
    return nullptr;
}

// Finds the cell that creates the class and reports its place. Either output pointer may be null,
// and neither target is written when nothing is found. The string argument is ignored.
bool CLVToolController::toolControllerHasClass(const CLVGraphicClass *graphicClass, const QString &, int *row,
                                               int *column)
{
    if (!graphicClass)
        return false;
    (void)window();
    const CLVToolMatrix *matrix = toolMatrix();
    if (!matrix || matrix->rows() < 1 || matrix->columns() < 1)
        return false;
    // Searches row by row, so the first match wins: a class at row 0, column 2 and again at row 1,
    // column 0 is reported at row 0, column 2.
    for (int r = 0; r < matrix->rows(); ++r) {
        for (int c = 0; c < matrix->columns(); ++c) {
            if (graphicClassAtRow(r, c) != graphicClass)
                continue;
            if (row)
                *row = r;
            if (column)
                *column = c;
            return true;
        }
    }
    return false;
}

// Reloads icons after the theme or scale changes. Cells with a picture of their own keep it, since
// loadImage does nothing without an image name. An unloaded window is left unbuilt.
void CLVToolController::loadToolImages()
{
    if (!windowHasLoaded())
        return;
    if (CLVToolMatrix *matrix = toolMatrix()) {
        for (CLVToolButton *cell : matrix->cells())
            cell->loadImage();
    }
}

ToolButtonMetrics CLVToolController::toolButtonMetrics() const
{
    const std::function<ToolButtonMetrics()> &source = panelServices().toolButtonMetrics;
    return source ? source() : ToolButtonMetrics{};
}

// Sizes the panel at the theme's factor, measures it, and lays it out a second time at a smaller
// factor if it is too tall for the screen.
void CLVToolController::padToolPanel()
{
    QWidget *panel = window();
    CLVToolMatrix *matrix = toolMatrix();
    if (!panel || !matrix)
        return;
    const ToolButtonMetrics metrics = toolButtonMetrics();
    const auto applyFactor = [&](double factor) {
        const double cell = kToolButtonCellSize * factor;
        const double spacing = kToolButtonSpacing * factor;
        const double border = kToolButtonBorder * factor;
        matrix->setCellSize(QSizeF(cell, cell));
        matrix->setIntercellSpacing(QSizeF(spacing, spacing));
        const int margin = qRound(border);
        if (QLayout *layout = panel->layout())
            layout->setContentsMargins(margin, margin, margin, margin);
        // Runs once cell size and spacing are set and before adjustSize, so the panel is fitted to
        // the new matrix.
        layoutToolPanel();
        panel->adjustSize();
        // The matrix stands at the border now, not only once the layout runs at the next show:
        // a layout last run at another window size would leave it elsewhere until then.
        matrix->move(margin, margin);
    };
    panelFactor_ = metrics.factor;
    applyFactor(panelFactor_);
    const QScreen *screen = panel->screen() ? panel->screen() : QGuiApplication::primaryScreen();
    const QMargins frame = windowFrameMargins(*panel);
    // The frame around the panel takes its share of the height. Without a screen the result is 0,
    // which skips the shrinking below.
    const int available = screen ? screen->availableGeometry().height() - frame.top() - frame.bottom() : 0;
    const int height = panel->sizeHint().height();
    if (available > 0 && height > available) {
        // Scales by the ratio of room to need: factor 1 with 600 available and a height of 800
        // gives 0.75. The lower bound on the next line keeps cells usable, so a very tall panel
        // may still exceed the screen.
        const double shrunk = metrics.factor * double(available) / double(height);
        panelFactor_ = std::max(metrics.factor * kToolButtonSmallestFactor, shrunk);
        applyFactor(panelFactor_);
    }
}

double CLVToolController::titleBarHeight()
{
    return macOSReleaseCode() >= kReleaseCode26 ? kSlimTitleBarHeight : kClassicTitleBarHeight;
}

void CLVToolController::layoutToolPanel()
{
    CLVToolMatrix *matrix = toolMatrix();
    if (!matrix)
        return;
    // Must precede the outlines, which are built from the cell sizes set here. Each frame starts
    // at 0, 0 because a cell paints in its own coordinates.
    matrix->layoutCells();
    for (CLVToolButton *cell : matrix->cells())
        cell->buildPathsWithFrame(QRectF(QPointF(0, 0), QSizeF(cell->size())));
}

void CLVToolController::showWindow()
{
    QWidget *panel = window();
    if (!panel)
        return;
    // Placed before it is shown, so the panel does not appear in one spot and jump to another.
    positionPanel();
    panel->show();
}

bool CLVToolController::windowVisible()
{
    // Only asks; a palette that was never opened stays unloaded and counts as hidden.
    return windowHasLoaded() && window() && window()->isVisible();
}

QuickKeyHostPalette &CLVToolController::quickKeyHost()
{
    // Owned by this palette, so the reference is good only as long as the palette lives.
    return *quickKeyHost_;
}

} // namespace velloran
