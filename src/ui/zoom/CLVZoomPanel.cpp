/*
 * Applies zoom commands to the main window's drawing and shows that drawing's zoom in a small tool
 * window. Zooming in, out, to 100 or to a typed percent goes through setZoomPercent, which limits
 * the value; fitting the selection or the drawing is left to the document. These paths end in
 * updateFieldsZoomPaletteController, which reads the document back into cells and field and also
 * ends both modes. The modes are plain flags, switched by toggleMode. The drawing is looked up
 * anew for each action and no document pointer is kept, and the actions also work before
 * makeWindow has created the widgets.
 */
#include "ui/zoom/CLVZoomPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "ui/context/MainWindows.h"
#include "ui/context/WindowContext.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/UserToolPaletteHost.h"
#include "ui/zoom/CLVZoomMenuController.h"
#include "ui/zoom/CalibratedZoom.h"
#include "ui/zoom/ZoomPaletteText.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// In percent points. Without this margin a rounding difference between two computed zooms would
// count as a change and zoom the document again.
constexpr double kSmallestZoomChange = 0.001;

struct ZoomTool {
    int row;
    int column;
    const char *imageName;
    const char *identifier;
    void (CLVZoomPanel::*action)();
};

// Single source for makeWindow and both identifier lookups. The cells are also addressed by
// literal row and column in toggleMode's callers, setupAllZoomPaletteControllerEnable and
// selectionChanged, so moving a tool means changing those too, and its row and column must stay
// inside the 4 by 2 matrix.
const ZoomTool kZoomTools[] = {
    {0, 0, "Zoom-0000-Drag", "ZoomDragActionTool", &CLVZoomPanel::zoomDragAction},
    {0, 1, "Zoom-0001-Select", "ZoomSelectActionTool", &CLVZoomPanel::zoomSelAction},
    {1, 0, "Zoom-0100-In", "ZoomInActionTool", &CLVZoomPanel::zoomInAction},
    {1, 1, "Zoom-0101-Out", "ZoomOutActionTool", &CLVZoomPanel::zoomOutAction},
    {2, 0, "Zoom-0200-Doc", "ZoomDocActionTool", &CLVZoomPanel::zoomDocAction},
    {2, 1, "Zoom-0201-100", "Zoom100ActionTool", &CLVZoomPanel::zoom100Action},
    {3, 0, "Zoom-0300-Calibrated", "ZoomCalibrateActionTool", &CLVZoomPanel::zoomCalibrateAction},
    {3, 1, "Zoom-0301-Interactive", "ZoomInteractiveActionTool", &CLVZoomPanel::zoomInteractiveAction},
};

// Null until sharedZoomPanel is first called; sharedPanelVisible reads it directly so that asking
// does not create the palette.
CLVZoomPanel *gSharedZoomPanel = nullptr;

} // namespace

CLVZoomPanel &CLVZoomPanel::sharedZoomPanel()
{
    // Never released: reachable for the life of the process.
    if (!gSharedZoomPanel)
        gSharedZoomPanel = new CLVZoomPanel(sharedPaletteServices());
    return *gSharedZoomPanel;
}

bool CLVZoomPanel::sharedPanelVisible()
{
    return gSharedZoomPanel && gSharedZoomPanel->windowHasLoaded() && gSharedZoomPanel->window()
        && gSharedZoomPanel->window()->isVisible();
}

void CLVZoomPanel::toggleSharedZoomPanel()
{
    if (sharedPanelVisible())
        sharedZoomPanel().window()->close();
    else
        sharedZoomPanel().showWindow();
}

CLVZoomPanel::CLVZoomPanel(CLVPanelServices services)
    : CLVToolController(std::move(services))
{
    // Reads the stored services, because the parameter has been moved from. The listener captures
    // this, so its id is kept for the destructor to remove it.
    if (MainWindows *windows = panelServices().mainWindows)
        trackerListener_ = windows->addListener([this](CLVDocumentController *) {
            // The main window can change long before the palette is first opened; there is nothing
            // to refresh until then.
            if (windowHasLoaded())
                updateFieldsZoomPaletteController();
        });
}

CLVZoomPanel::~CLVZoomPanel()
{
    if (MainWindows *windows = panelServices().mainWindows)
        windows->removeListener(trackerListener_);
}

CLVToolMatrix *CLVZoomPanel::toolMatrix() const
{
    return matrix_;
}

QLineEdit *CLVZoomPanel::zoomPercentTextField() const
{
    return field_;
}

QString CLVZoomPanel::panelNameForMenu() const
{
    return clvLocalizedString(panelName());
}

QWidget *CLVZoomPanel::makeWindow()
{
    // The panel has no parent widget. Label, matrix and field are its children and go with it, and
    // the QPointer members then turn null, which is what the matrix_ and field_ checks elsewhere
    // rely on.
    auto *panel = new QWidget(nullptr, Qt::Tool);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setWindowTitle(clvLocalizedString(QStringLiteral("Zoom")));
    auto *layout = new QVBoxLayout(panel);
    title_ = new QLabel(clvLocalizedString(QStringLiteral("Zoom")), panel);
    title_->setAlignment(Qt::AlignCenter);
    layout->addWidget(title_);
    matrix_ = new CLVToolMatrix(4, 2, panel);
    matrix_->setToolController(this);
    layout->addWidget(matrix_, 0, Qt::AlignHCenter);
    field_ = new QLineEdit(panel);
    field_->setAlignment(Qt::AlignCenter);
    layout->addWidget(field_);
    for (const ZoomTool &tool : kZoomTools) {
        matrix_->setImageName(tool.row, tool.column, QString::fromLatin1(tool.imageName));
        const QString identifier = QString::fromLatin1(tool.identifier);
        // A tool without a registered name shows its identifier as the tooltip.
        matrix_->setToolTipForCell(tool.row, tool.column, toolNameWithIdentifier(identifier).value_or(identifier));
        // Copies the member pointer out of the table row, so that one loop can bind a different
        // method to each cell.
        matrix_->setCellAction(tool.row, tool.column, [this, action = tool.action] { (this->*action)(); });
    }
    // With the panel as context object the connection ends when the panel is destroyed.
    QObject::connect(field_, &QLineEdit::returnPressed, panel, [this] { zoomPercentTextFieldAction(field_->text()); });
    return panel;
}

void CLVZoomPanel::windowDidLoad()
{
    padToolPanel();
    matrix_->deselectAllCells();
    updateFieldsZoomPaletteController();
}

QString CLVZoomPanel::identifierActionToolAtRow(int row, int column) const
{
    for (const ZoomTool &tool : kZoomTools) {
        if (tool.row == row && tool.column == column)
            return QString::fromLatin1(tool.identifier);
    }
    return {};
}

// Row and column are optional outputs: either may be null, and neither is written when the answer
// is false. With a graphic class the answer is false whatever the action, since these tools create
// no graphics.
bool CLVZoomPanel::toolControllerHasClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                          int *column)
{
    if (graphicClass)
        return false;
    for (const ZoomTool &tool : kZoomTools) {
        if (action == QLatin1String(tool.identifier)) {
            if (row)
                *row = tool.row;
            if (column)
                *column = tool.column;
            return true;
        }
    }
    return false;
}

CLVDocument *CLVZoomPanel::documentZoomPaletteController() const
{
    CLVDocumentController *controller = mainDrawingController();
    return controller ? controller->document() : nullptr;
}

// Answers 100 without a drawing, so the doubling and halving actions still have a number to work
// with; setZoomPercent then finds no document and only refreshes.
double CLVZoomPanel::zoomPercent() const
{
    CLVDocument *document = documentZoomPaletteController();
    return document ? document->zoomPercent() : 100;
}

// The field is refreshed even when the zoom stays the same, which replaces whatever was typed with
// the real value. Example: at 100.005 the field shows 100, and pressing Enter there asks for 100;
// the difference of 0.005 exceeds 0.001, so the document does zoom.
void CLVZoomPanel::setZoomPercent(double percent)
{
    // NaN would pass through std::clamp unchanged, so non-finite input is replaced first; infinity
    // therefore gives the minimum, not the maximum. A typed text without a number arrives as 0 and
    // becomes 1.
    const double zoom = std::clamp(std::isfinite(percent) ? percent : kMinZoom, kMinZoom, kMaxZoom);
    CLVDocument *document = documentZoomPaletteController();
    if (document && std::fabs(zoom - document->zoomPercent()) > kSmallestZoomChange)
        document->autoZoomPercent(zoom);
    updateFieldsZoomPaletteController();
}

// Doubling stops at the limit: 30000 asks for 60000 and gets 48000.
void CLVZoomPanel::zoomInAction()
{
    setZoomPercent(2 * zoomPercent());
}

// Halving stops at the limit: 1.5 asks for 0.75 and gets 1.
void CLVZoomPanel::zoomOutAction()
{
    setZoomPercent(0.5 * zoomPercent());
}

void CLVZoomPanel::zoom100Action()
{
    setZoomPercent(100);
}

void CLVZoomPanel::zoomPercentTextFieldAction(const QString &text)
{
    setZoomPercent(zoomPercentFromTypedText(text));
}

// The document works out the zoom itself, so the refresh must follow it to show the result.
void CLVZoomPanel::zoomSelAction()
{
    if (CLVDocument *document = documentZoomPaletteController()) {
        document->zoomSelectedGraphics();
        updateFieldsZoomPaletteController();
    }
}

void CLVZoomPanel::zoomDocAction()
{
    if (CLVDocument *document = documentZoomPaletteController()) {
        document->zoomToFull();
        updateFieldsZoomPaletteController();
    }
}

// Zooms the document directly instead of through setZoomPercent, so the zoom is applied even if it
// equals the current one. The value needs no clamping here, because calibratedZoomPercent already
// answers 100 for anything outside the limits.
void CLVZoomPanel::zoomCalibrateAction()
{
    CLVDocumentController *controller = mainDrawingController();
    CLVDocument *document = controller ? controller->document() : nullptr;
    if (!document)
        return;
    const double zoom = calibratedZoomPercentForWindow(controller->window());
    document->autoZoomPercent(zoom);
    // The window's zoom menu shows the calibrated zoom from now on.
    if (WindowContext *window = WindowContext::of(controller))
        if (auto *menu = triadMemberAs<CLVZoomMenuController>(window->triadMember(TriadRole::ZoomMenu)))
            menu->recordCalibration(zoom);
}

// The flag must be one of the two mode members, since its address tells which mode is meant.
// Turning drag on while interactive is on leaves only drag on; pressing drag again turns it off,
// clears the cells and returns before any other palette is touched. The mode works without a
// matrix, as when a toolbar item starts it before the palette was opened.
void CLVZoomPanel::toggleMode(int row, int column, bool &flag)
{
    // Selects the cell first, for a mode being turned on; turning it off clears the matrix again
    // just below.
    if (matrix_)
        matrix_->selectCellAtRow(row, column);
    flag = !flag;
    if (matrix_ && !flag)
        matrix_->deselectAllCells();
    if (!flag)
        return;
    // The other mode ends, and every other palette lets its tool go.
    if (&flag == &zoomDrag_)
        zoomInteractive_ = false;
    else
        zoomDrag_ = false;
    if (SelectionToolChoice *selection = selectionToolChoice())
        selection->setSelectionTool(0);
    // A palette that is not available is passed over.
    for (int index : {kChartToolPaletteIndex, kTechnicalToolPaletteIndex, kMathToolPaletteIndex, kStellateToolPaletteIndex}) {
        if (CLVToolController *other = toolPaletteAtIndex(index))
            other->forceClearSelection();
    }
    if (MainToolPaletteRole *main = mainToolPaletteRole())
        main->anotherToolButtonHit();
    if (UserToolPaletteHost *userTools = panelServices().userToolPalettes) {
        for (UserToolPalette *palette : userTools->openUserToolPalettes()) {
            if (palette)
                palette->clearAllTools();
        }
    }
    // Comes last, once the mode is set and the other tools are released, because the next
    // mouse-down belongs in the drawing.
    activateMainDrawingWindow();
}

void CLVZoomPanel::zoomDragAction()
{
    toggleMode(0, 0, zoomDrag_);
}

void CLVZoomPanel::zoomInteractiveAction()
{
    toggleMode(3, 1, zoomInteractive_);
}

// Also runs as part of each refresh, so a zoom change or a change of main window ends a mode that
// is still waiting for its mouse-down.
void CLVZoomPanel::clearZoomButtons()
{
    zoomDrag_ = false;
    zoomInteractive_ = false;
    if (matrix_)
        matrix_->deselectAllCells();
}

// Does nothing before the window has loaded, and in that case leaves the modes as they are.
// Without a drawing the field shows 100 and is disabled.
void CLVZoomPanel::updateFieldsZoomPaletteController()
{
    if (!windowHasLoaded())
        return;
    CLVDocument *document = documentZoomPaletteController();
    setupAllZoomPaletteControllerEnable(document != nullptr, document ? document->zoomPercent() : 100);
    clearZoomButtons();
}

// The order matters: the first loop sets all cells alike, and the limit checks and
// selectionChanged then disable single cells. Run earlier, their result would be overwritten.
void CLVZoomPanel::setupAllZoomPaletteControllerEnable(bool enable, double zoom)
{
    if (!matrix_ || !field_)
        return;
    for (CLVToolButton *cell : matrix_->cells())
        cell->setEnabled(enable);
    CLVDocumentController *controller = mainDrawingController();
    // Zero stands for no calibrated zoom, which zoomPaletteText does not match.
    const double calibrated = controller ? calibratedZoomPercentForWindow(controller->window()) : 0;
    const ZoomPaletteText shown = zoomPaletteText(zoom, calibrated);
    field_->setText(shown.text);
    QPalette palette = field_->palette();
    // The field's palette keeps the blue from an earlier zoom, so the default text colour has to
    // be set back explicitly.
    palette.setColor(QPalette::Text, shown.calibrated ? QColor(Qt::blue) : QPalette().color(QPalette::Text));
    field_->setPalette(palette);
    field_->setProperty("clvCalibrated", shown.calibrated);
    field_->setEnabled(enable);
    if (enable) {
        // At the limits zooming further in or out has nothing to do.
        if (zoom > kMaxZoom - 1)
            matrix_->cellAtRow(1, 0)->setEnabled(false);
        if (zoom < kMinZoom + 0.1)
            matrix_->cellAtRow(1, 1)->setEnabled(false);
    }
    selectionChanged();
}

// Can be called on its own when only the selection changed. Without a controller or a document
// view nothing counts as selected, so the cell goes off.
void CLVZoomPanel::selectionChanged()
{
    if (!matrix_)
        return;
    CLVDocumentController *controller = mainDrawingController();
    const bool anySelected = controller && controller->documentView() && !canvasContextOf(*controller->documentView()).selection().selectedGraphics().empty();
    matrix_->cellAtRow(0, 1)->setEnabled(anySelected);
}

// The refresh follows the base call because it does nothing until the window has loaded. It also
// means that showing the palette again ends a running mode.
void CLVZoomPanel::showWindow()
{
    CLVToolController::showWindow();
    updateFieldsZoomPaletteController();
}

} // namespace velloran
