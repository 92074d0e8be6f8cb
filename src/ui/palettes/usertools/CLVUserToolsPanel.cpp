/*
 * Shows one stored set of tools as a floating palette, where a cell either stands for a graphic
 * class or runs an action found by its identifier in the table below. makeWindow builds the button
 * matrix from set_; windowDidLoad then fills the cells, places the panel, registers the observers
 * and sets the first enabled states, in that order because filling the cells decides whether
 * observers are needed. A click on an action cell goes through runAction to the zoom palette, the
 * selection tools, the main tool palette or a drawing's commands. Selection and main-window
 * changes come back through loadEnablesUserTools. Moves of the panel change set_ at once and reach
 * the saveSet hook after a pause.
 */
#include "ui/palettes/usertools/CLVUserToolsPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/arrange/CanvasOrder.h"
#include "canvas/context/CanvasContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "ui/context/MainWindows.h"
#include "ui/context/WindowCommands.h"
#include "ui/context/WindowContext.h"
#include "ui/frame/PaletteRoom.h"
#include "ui/palettes/tools/CLVSelectionTools.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolIconImages.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

using Kind = UserToolAction::Kind;
using Rule = UserToolAction::Rule;

// The three tables of action tools: modes, one-shot commands and arrange commands, as their
// identifiers are stored in the sets (misspellings included).
constexpr std::array<UserToolAction, 51> kUserToolActions{{
    {"ArrowActionTool", Kind::ArrowOrTape, "", Rule::None},
    {"TapeActionTool", Kind::ArrowOrTape, "", Rule::None},
    {"ZoomInActionTool", Kind::Zoom, "in", Rule::DrawingMain, 0, true},
    {"ZoomOutActionTool", Kind::Zoom, "out", Rule::DrawingMain, 0, true},
    {"ZoomDocActionTool", Kind::Zoom, "doc", Rule::DrawingMain, 0, true},
    {"Zoom100ActionTool", Kind::Zoom, "100", Rule::ZoomNot100, 0, true},
    {"ZoomSelectActionTool", Kind::Zoom, "selection", Rule::OneSelected, 0, true},
    {"ZoomDragActionTool", Kind::ZoomMode, "drag", Rule::DrawingMain, 0, true},
    {"ZoomInteractiveActionTool", Kind::ZoomMode, "interactive", Rule::DrawingMain, 0, true},
    {"ZoomCalibrateActionTool", Kind::ZoomMode, "calibrate", Rule::DrawingMain, 0, true},
    {"RectangleTouchActionTool", Kind::SelectionMode, "1", Rule::None},
    {"RectangleIncludeActionTool", Kind::SelectionMode, "2", Rule::None},
    {"FreeTouchActionTool", Kind::SelectionMode, "3", Rule::None},
    {"FreeIncludeActionTool", Kind::SelectionMode, "4", Rule::None},
    {"TopPickActionTool", Kind::SelectionMode, "5", Rule::None},
    {"BottomPickActionTool", Kind::SelectionMode, "6", Rule::None},
    {"AbstractFill", Kind::MainCommand, "abstractFillFromUserTools", Rule::None, 0, false, true},
    {"ClearColor", Kind::MainCommand, "instantAlphaUserToolPalette", Rule::None, 0, false, true},
    {"Numerate", Kind::MainCommand, "numerateAction:", Rule::None},
    {"Union", Kind::MainCommand, "combineUnion:", Rule::None},
    {"Difference", Kind::MainCommand, "combineDifference:", Rule::None},
    {"Intersection", Kind::MainCommand, "combineIntersection:", Rule::None},
    {"Fillet", Kind::MainCommand, "combineFillet:", Rule::None},
    {"Chamfer", Kind::MainCommand, "combineChamfer:", Rule::None},
    {"Weld", Kind::MainCommand, "convertToBezierWeld:", Rule::None},
    {"Join", Kind::MainCommand, "convertToBezierJoin:", Rule::None},
    {"Unjoin", Kind::MainCommand, "convertToUnjoined:", Rule::None},
    {"Filled Shape", Kind::MainCommand, "convertToFilledShape:", Rule::None},
    {"Bezier", Kind::MainCommand, "convertToBezierPath:", Rule::None},
    {"AlignLeft", Kind::MainCommand, "alignLeftEdges:", Rule::TwoSelected, 0, true},
    {"AlignHorizontalCenter", Kind::MainCommand, "alignHorizontalCenters:", Rule::TwoSelected, 0, true},
    {"AlignRight", Kind::MainCommand, "alignRightEdges:", Rule::TwoSelected, 0, true},
    {"AlignTop", Kind::FrontCommand, "alignTopEdges:", Rule::TwoSelected, 0, true},
    {"AlignVertical", Kind::MainCommand, "alignVerticalCenters:", Rule::TwoSelected, 0, true},
    {"AlignBottom", Kind::MainCommand, "alignBottomEdges:", Rule::TwoSelected, 0, true},
    {"DistributCentersAcross", Kind::MainCommand, "distributeCentersAcross:", Rule::ThreeSelected, 0, true},
    {"DistributLeftEdges", Kind::MainCommand, "distributeLeftEdges:", Rule::ThreeSelected, 0, true},
    {"DistributRightEdges", Kind::MainCommand, "distributeRightEdges:", Rule::ThreeSelected, 0, true},
    {"DistributeTops", Kind::FrontCommand, "distributeTops:", Rule::ThreeSelected, 0, true},
    {"DistributeCentersDown", Kind::MainCommand, "distributeCentersDown:", Rule::ThreeSelected, 0, true},
    {"DistributeBottoms", Kind::FrontCommand, "distributeBottoms:", Rule::ThreeSelected, 0, true},
    {"FlipHorizontal", Kind::MainCommand, "flipHorizontalMenuAction:", Rule::Flip, 1, true},
    {"FlipVertical", Kind::MainCommand, "flipVerticalMenuAction:", Rule::Flip, 2, true},
    {"FlipMirror", Kind::FrontCommand, "flipMirrorMenuAction:", Rule::Flip, 5, true},
    {"Flip90Clockwise", Kind::MainCommand, "flipPlus90MenuAction:", Rule::Flip, 3, true},
    {"Flip90CounterClockwise", Kind::MainCommand, "flipMinus90MenuAction:", Rule::Flip, 4, true},
    {"FlipReversePath", Kind::MainCommand, "reversePathMenuAction:", Rule::OneSelected, 0, true},
    {"SendFront", Kind::MainCommand, "sendToFront:", Rule::SendFront, 0, true},
    {"SendBack", Kind::MainCommand, "sendToBack:", Rule::SendBack, 0, true},
    {"SendForward", Kind::MainCommand, "sendForward:", Rule::SendForward, 0, true},
    {"SendBackward", Kind::MainCommand, "sendBackward:", Rule::SendBackward, 0, true},
}};

// The flip rule looks at this many selected graphics at most.
constexpr std::size_t kFlipRuleLook = 10;
// Zoom 100 % is offered only farther than this from 100.
constexpr double kZoom100Tolerance = 1;
// Beside the Tools palette or the main window, this far right of it.
constexpr int kBesideGap = 8;
// The last fallback: this far left of the main window's left edge and below its bottom edge.
constexpr int kBelowMainLeft = 30;
constexpr int kBelowMainDown = 80;
// A window move is written once the window stands still this long.
constexpr int kMoveQuietMilliseconds = 300;
// Results of checkForArrowAndTape. The arrow's code is 0, so a caller must compare with
// kUserToolNoArrowOrTape instead of testing the result as a boolean.
constexpr int kArrowToolCode = 0;
constexpr int kTapeToolCode = 3;

// The whole frame has to lie inside the available area of a single screen. A frame that straddles
// two screens, or reaches under a task bar, counts as off screen.
bool onAnyScreen(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&frame](const QScreen *screen) { return screen->availableGeometry().contains(frame); });
}

// Frames that merely touch do not overlap, and a null rectangle overlaps nothing.
// positionPanelWithFrame relies on the latter when there is no main window and its frame is
// QRect().
bool overlaps(const QRect &a, const QRect &b)
{
    const QRect both = a.intersected(b);
    return both.width() > 0 && both.height() > 0;
}

// Shrinks a picture to the cell size but does not enlarge one: a null image, or one that fits in
// both directions, comes back unchanged.
QImage fittedImage(const QImage &image, const QSizeF &target)
{
    if (image.isNull() || (image.width() <= target.width() && image.height() <= target.height()))
        return image;
    QImage fitted(target.toSize(), QImage::Format_ARGB32_Premultiplied);
    fitted.fill(Qt::transparent);
    QPainter painter(&fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture keeps its proportions and is centred on the transparent ground. An image of 64
    // by 32 for a target of 32 by 32 is scaled to 32 by 16 and drawn at x 0, y (32 - 16) / 2 = 8.
    const QSizeF scaled = QSizeF(image.size()).scaled(target, Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2), scaled),
                      image);
    return fitted;
}

CLVZoomPanel &zoomPalette()
{
    return CLVZoomPanel::sharedZoomPanel();
}

} // namespace

// The result points into the constant table, so it stays valid for the whole run and may be kept
// in a cell's action. The comparison is exact and case-sensitive; an identifier that is not in the
// table gives null, which callers take to mean that the cell has no action here.
const UserToolAction *userToolActionWithIdentifier(QStringView identifier)
{
    for (const UserToolAction &action : kUserToolActions) {
        if (identifier == QLatin1String(action.identifier))
            return &action;
    }
    return nullptr;
}

// Decides from the rule in the table whether a cell can be used now. The order of the tests
// matters: an action without a rule is enabled even with no drawing, while the other rules need a
// canvas first.
bool userToolRuleEnabled(const UserToolAction &action, const CanvasContext *canvas, double zoomPercent)
{
    if (action.rule == Rule::None)
        return true;
    if (!canvas)
        return false;
    const std::span<const std::shared_ptr<CLVGraphic>> selection = canvas->selectedGraphics();
    // The ordering functions take a vector, so the span is copied for them. As a lambda the copy
    // is made for the send rules alone, not at each evaluation of the cheaper ones.
    const auto selected = [&selection] {
        return std::vector<std::shared_ptr<CLVGraphic>>(selection.begin(), selection.end());
    };
    switch (action.rule) {
    case Rule::None:
    case Rule::DrawingMain:
        return true;
    case Rule::ZoomNot100:
        // The comparison is strict: at 101 % the difference is exactly 1 and the tool stays
        // disabled, at 102 % it is enabled.
        return std::abs(zoomPercent - 100) > kZoom100Tolerance;
    case Rule::OneSelected:
        return !selection.empty();
    case Rule::TwoSelected:
        return selection.size() >= 2;
    case Rule::ThreeSelected:
        return selection.size() >= 3;
    case Rule::Flip: {
        // The smaller of the two sizes keeps the end iterator inside the selection: with 3
        // graphics all 3 are asked, with 25 the first 10. One that accepts the flip is enough, and
        // an empty selection gives false.
        const std::size_t looked = std::min(selection.size(), kFlipRuleLook);
        return std::any_of(selection.begin(), selection.begin() + std::ptrdiff_t(looked),
                           [&action](const auto &graphic) { return graphic && graphic->acceptsFlipWithFlipSpec(action.flipSpec); });
    }
    // A graphic can go forward exactly when it can go to the front, and backward when to the back.
    case Rule::SendFront:
    case Rule::SendForward:
        return canSendToFrontWithGraphics(*canvas, selected());
    case Rule::SendBack:
    case Rule::SendBackward:
        return canSendToBackWithGraphics(*canvas, selected());
    }
    return false;
}

CLVUserToolsPanelWindowController::CLVUserToolsPanelWindowController(CLVUserTools set, Hooks hooks,
                                                                     CLVPanelServices services)
    : CLVToolController(std::move(services)), set_(std::move(set)), hooks_(std::move(hooks))
{
    // With the hold off, resetToArrowTool and clearToolSelection act on this palette's own matrix;
    // with it on, both leave the selected cell here alone.
    setHoldButtonOnUse(false);
    moveQuiet_.setSingleShot(true);
    moveQuiet_.setInterval(kMoveQuietMilliseconds);
    // The hook gets set_ as it stands when the timer fires, so several moves in a row are written
    // once, with the last corner.
    connect(&moveQuiet_, &QTimer::timeout, this, [this] {
        if (hooks_.saveSet)
            hooks_.saveSet(set_);
    });
}

// The registered callbacks capture this object, and the matrix was given it as its tool
// controller. Both ties are cut here, so that neither can reach a destroyed controller.
CLVUserToolsPanelWindowController::~CLVUserToolsPanelWindowController()
{
    removeObservers();
    if (matrix_)
        matrix_->clearWeakReferences();
}

// Builds the panel and an empty matrix of the set's size; the cells get their content in
// windowDidLoad. The panel shows without being activated, so the drawing the tools act on keeps
// the keyboard.
QWidget *CLVUserToolsPanelWindowController::makeWindow()
{
    auto *panel = new QWidget(nullptr, Qt::Tool);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setObjectName(QStringLiteral("CLVTools"));
    panel->setWindowTitle(set_.nameUserTools());
    auto *layout = new QVBoxLayout(panel);
    matrix_ = new CLVToolMatrix(set_.nDownUserTools(), set_.nAcrossUserTools(), panel);
    // The matrix reports to this controller from here on; the destructor undoes the link.
    matrix_->setToolController(this);
    layout->addWidget(matrix_);
    // Moves and closes of the panel are seen through eventFilter, which passes over them until the
    // window has loaded.
    panel->installEventFilter(this);
    return panel;
}

void CLVUserToolsPanelWindowController::windowDidLoad()
{
    // Cleared before the loop, which raises it as soon as one usable action needs its state
    // refreshed; addObservers reads it afterwards.
    notificationsNeeded_ = false;
    for (int row = 0; row < matrix_->rows(); ++row) {
        for (int column = 0; column < matrix_->columns(); ++column) {
            CLVToolButton *cell = matrix_->cellAtRow(row, column);
            cell->setFocusPolicy(Qt::NoFocus);
            // userToolAcross takes the column first, while the matrix takes the row first.
            // Swapping them would still compile and would mix up the cells of a set that is not
            // symmetrical.
            const CLVUserTool *tool = set_.userToolAcross(column, row);
            if (!tool)
                continue;
            if (!tool->toolTipUserTool().isEmpty())
                matrix_->setToolTipForCell(row, column, tool->toolTipUserTool());
            loadCellImage(row, column, *tool);
            const UserToolAction *action = userToolActionWithIdentifier(tool->actionUserTool());
            // The class has precedence: a tool that names a graphic class gets no action here,
            // even if it carries an action identifier as well.
            if (!action || !tool->classStringUserTool().isEmpty())
                continue;
            notificationsNeeded_ = notificationsNeeded_ || action->observed;
            // The action pointer is captured by value and points into the constant table, so it
            // outlives the cell. Row and column go along because runAction may have to select this
            // very cell.
            matrix_->setCellAction(row, column, [this, action, row, column] { runAction(*action, row, column); });
        }
    }
    matrix_->deselectAllCells();
    padToolPanel();
    // Wayland does not let a client place its own top-level windows, so the placing is left out
    // there.
    QWidget *panel = window();
    // The set's place, unless another palette stands there: a new set's palette would open over
    // the Tools palette.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        const QRect frame = positionPanelWithFrame(QRect(panel->pos(), panel->frameGeometry().size()));
        panel->move(frameCornerClearOfPalettes(*panel, frame.topLeft()));
    }
    // This has to follow the loop, which settles notificationsNeeded_. The states are then loaded
    // once by hand, because the observers report later changes and not the present situation.
    addObservers();
    loadEnablesUserTools();
}

// Picks the cell's picture from the first source that has one: the user's own picture if the tool
// asks for it, the icon known by name, the theme's picture, the picture stored with the tool, and
// last the user's picture even if the tool does not ask for it. If all are empty, no picture is
// set.
void CLVUserToolsPanelWindowController::loadCellImage(int row, int column, const CLVUserTool &tool)
{
    CLVToolButton *cell = matrix_->cellAtRow(row, column);
    const QSizeF target = matrix_->cellSize();
    if (tool.useUserImage()) {
        const QImage own = tool.userImageUserTool();
        if (!own.isNull()) {
            cell->setImage(fittedImage(own, target));
            return;
        }
    }
    // An icon set by name can be drawn again by loadToolImages, which passes over cells without a
    // name. That is why a name is preferred to a finished picture.
    const auto takeName = [this, cell, row, column](const QString &name) {
        cell->setToolButtonState(0);
        matrix_->setImageName(row, column, name);
    };
    const QString named = userToolIconName(tool.classStringUserTool(), tool.actionUserTool());
    if (!named.isEmpty()) {
        takeName(named);
        return;
    }
    // A picture that is one colour form of a named icon (another palette's "…-Highlight") is
    // shown as the icon itself, which the theme draws in its own form for this cell's state.
    ToolIconImage icon = userToolIconImage(panelServices().theme, tool.classStringUserTool(), tool.actionUserTool());
    if (!icon.image.isNull()) {
        if (const std::optional<QString> base = iconBaseName(icon.name)) {
            takeName(*base);
            return;
        }
    }
    // Pictures from the tool itself get an empty name, so that no icon name is passed on for them.
    if (icon.image.isNull())
        icon = {tool.imageUserTool(), {}};
    if (icon.image.isNull())
        icon = {tool.userImageUserTool(), {}};
    if (!icon.image.isNull())
        cell->setImage(fittedImage(icon.image, target), icon.name);
}

// Redraws the cells whose picture has a name. The other cells hold a picture taken as it is and
// keep it. Before the window has loaded there is nothing to redraw.
void CLVUserToolsPanelWindowController::loadToolImages()
{
    if (!windowHasLoaded() || !matrix_)
        return;
    for (CLVToolButton *cell : matrix_->cells()) {
        if (!cell->imageName().isEmpty())
            cell->loadImage();
    }
}

// The event is looked at and then handed to the base class, so the panel still moves and closes as
// usual.
bool CLVUserToolsPanelWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (windowHasLoaded() && watched == window()) {
        // A move of a hidden panel is not recorded, so placing the panel before it is shown leaves
        // the set's stored corner as it was.
        if (event->type() == QEvent::Move && window()->isVisible())
            userToolPanelMoved();
        else if (event->type() == QEvent::Close)
            checkClosingWindow();
    }
    return CLVToolController::eventFilter(watched, event);
}

// Takes the new corner into set_ at once but delays the write. On Wayland a window's position is
// not known to the program, so nothing is recorded.
void CLVUserToolsPanelWindowController::userToolPanelMoved()
{
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        return;
    const QPoint corner = window()->pos();
    set_.setTopLeftCornerUserTools(Point{double(corner.x()), double(corner.y())});
    // Starting a running timer restarts it. Moves at 0, 100 and 200 ms lead to a single write at
    // about 500 ms.
    moveQuiet_.start();
}

// Proposes a frame at the set's stored corner with the given size. A corner that passes the screen
// test is kept as it is, overlapping or not; otherwise the frame is moved beside the Tools
// palette, beside the main window or below it. Keeping clear of other palettes is left to
// windowDidLoad.
QRect CLVUserToolsPanelWindowController::positionPanelWithFrame(const QRect &frame) const
{
    const Point corner = set_.topLeftCornerUserTools();
    QRect proposed(QPoint(qRound(corner.x), qRound(corner.y)), frame.size());
    // The hook, if set, replaces the test against the real screens.
    const auto screenTest = [this](const QRect &rect) { return hooks_.onScreen ? hooks_.onScreen(rect) : onAnyScreen(rect); };
    if (screenTest(proposed))
        return proposed;
    CLVToolController *tools = toolPaletteAtIndex(kMainToolPaletteIndex);
    if (tools && tools->windowVisible()) {
        const QRect toolsFrame = tools->window()->frameGeometry();
        // QRect::right() is left + width - 1, hence the added 1. For a Tools palette at left 10
        // with width 60, right() is 69 and the new left edge is 69 + 1 + 8 = 78.
        if (overlaps(proposed, toolsFrame))
            proposed.moveLeft(toolsFrame.right() + 1 + kBesideGap);
    }
    const CLVDocumentController *main = mainDrawingController();
    const QRect mainFrame = main && main->window() ? main->window()->frameGeometry() : QRect();
    // This tests the frame as the step before left it, so a frame just moved beside the Tools
    // palette can move again if it now lies over the main window.
    if (overlaps(proposed, mainFrame))
        proposed.moveLeft(mainFrame.right() + 1 + kBesideGap);
    // For a main window at (100, 50) with height 600 the corner becomes (100 - 30, 50 + 600 + 80)
    // = (70, 730).
    if (!screenTest(proposed))
        proposed.moveTopLeft(QPoint(mainFrame.left() - kBelowMainLeft, mainFrame.top() + mainFrame.height() + kBelowMainDown));
    return proposed;
}

void CLVUserToolsPanelWindowController::showWindow()
{
    QWidget *panel = window();
    if (!panel)
        return;
    panel->show();
}

// Registers for selection and main-window changes, though just for sets with an action that
// depends on them. Removing first makes a second call harmless: without it the callbacks would be
// registered twice and the first listener's number would be lost.
void CLVUserToolsPanelWindowController::addObservers()
{
    removeObservers();
    // Set even if nothing is registered below; removeObservers copes with that, since a listener
    // number of 0 means none.
    observing_ = true;
    if (!notificationsNeeded_)
        return;
    NotificationCenter::defaultCenter().addObserver([this](const Notification &) { loadEnablesUserTools(); },
                                                    QString::fromLatin1(kGraphicViewSelectionDidChangeNotification),
                                                    nullptr, this);
    if (MainWindows *windows = panelServices().mainWindows)
        mainWindowListener_ = windows->addListener([this](CLVDocumentController *) { loadEnablesUserTools(); });
}

// Can be called repeatedly, which matters because both closing the panel and destroying the
// controller come through here.
void CLVUserToolsPanelWindowController::removeObservers()
{
    if (!observing_)
        return;
    observing_ = false;
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    if (mainWindowListener_ != 0) {
        if (MainWindows *windows = panelServices().mainWindows)
            windows->removeListener(mainWindowListener_);
        mainWindowListener_ = 0;
    }
}

// Runs when the panel gets its close event. The pending write is cancelled, but set_ already holds
// the latest corner and the didClose hook is given this controller.
void CLVUserToolsPanelWindowController::checkClosingWindow()
{
    moveQuiet_.stop();
    removeObservers();
    // While termination is in progress the hook is not called, so that closing is not reported as
    // an ordinary one.
    if (!terminateInProgress_ && hooks_.didClose)
        hooks_.didClose(*this);
}

CanvasContext *CLVUserToolsPanelWindowController::mainCanvas() const
{
    const CLVDocumentController *main = mainDrawingController();
    return main ? main->canvasContext() : nullptr;
}

void CLVUserToolsPanelWindowController::loadEnablesUserTools()
{
    loadEnablesUserToolsWithWindowController(mainDrawingController());
}

// Applies the rules to the cells for the given drawing window. Without one the canvas is null,
// which disables the cells that have a rule.
void CLVUserToolsPanelWindowController::loadEnablesUserToolsWithWindowController(CLVDocumentController *controller)
{
    if (!windowHasLoaded() || !matrix_)
        return;
    const CanvasContext *canvas = controller ? controller->canvasContext() : nullptr;
    const CLVDocument *document = controller ? controller->document() : nullptr;
    // The fallback of 100 is the value at which the Zoom 100 % rule is not met.
    const double zoom = document ? viewSettingsOf(document)->zoomPercent() : 100;
    for (int row = 0; row < matrix_->rows(); ++row) {
        for (int column = 0; column < matrix_->columns(); ++column) {
            const CLVUserTool *tool = set_.userToolAcross(column, row);
            const UserToolAction *action = tool ? userToolActionWithIdentifier(tool->actionUserTool()) : nullptr;
            // Cells without a known action, and those whose action has no rule, keep the enabled
            // state they have.
            if (!action || action->rule == Rule::None)
                continue;
            matrix_->cellAtRow(row, column)->setEnabled(userToolRuleEnabled(*action, canvas, zoom));
        }
    }
}

// Sends a command to the drawing window that is frontmost in the window order, where the
// MainCommand kind uses the main drawing. The order lists widgets, so the controller is found by
// comparing windows; if none matches, nothing is sent.
void CLVUserToolsPanelWindowController::sendToFrontDrawing(const char *command)
{
    const std::vector<QWidget *> drawings = drawingsOrderArray();
    MainWindows *windows = panelServices().mainWindows;
    if (drawings.empty() || !windows)
        return;
    for (CLVDocumentController *controller : windows->drawingControllers()) {
        if (!controller || controller->window() != drawings.front())
            continue;
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->anotherToolButtonHit();
        if (WindowContext *context = WindowContext::of(controller); context && context->commands())
            context->commands()->sendCanvasCommand(QString::fromLatin1(command));
        return;
    }
}

// Carries out a cell's action. The kind decides how the command text is read: as a zoom word, as
// the number of a selection mode, or as the name of a canvas command.
void CLVUserToolsPanelWindowController::runAction(const UserToolAction &action, int row, int column)
{
    const QString command = QString::fromLatin1(action.command);
    switch (action.kind) {
    case Kind::ArrowOrTape:
        // The order counts: the selections of the palettes are cleared before this cell is
        // selected, or the clearing could take the new selection with it. The hook then names this
        // palette as current before the tool change is posted, so whoever reacts to the change can
        // find the palette.
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->clearAllToolSelections();
        matrix_->selectCellAtRow(row, column);
        if (hooks_.becameCurrent)
            hooks_.becameCurrent(*this);
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->postSelectedToolDidChange();
        return;
    case Kind::Zoom:
        if (command == u"in")
            zoomPalette().zoomInAction();
        else if (command == u"out")
            zoomPalette().zoomOutAction();
        else if (command == u"doc")
            zoomPalette().zoomDocAction();
        else if (command == u"100")
            zoomPalette().zoom100Action();
        else
            zoomPalette().zoomSelAction();
        // Zooming in one step is over at once, so no cell stays selected and the arrow becomes the
        // tool again.
        matrix_->deselectAllCells();
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->setToolPaletteToolToArrowSelectTool();
        // A change of zoom is not among the things addObservers registers for, so the Zoom 100 %
        // cell is brought up to date here.
        loadEnablesUserTools();
        return;
    case Kind::ZoomMode:
        if (command == u"drag") {
            zoomPalette().zoomDragAction();
            // Clearing comes before marking; the other way round the mark for the new mode would
            // be wiped out again. Calibrating sets no mark.
            zoomPalette().clearZoomButtons();
            zoomPalette().setZoomDrag(true);
        } else if (command == u"interactive") {
            zoomPalette().zoomInteractiveAction();
            zoomPalette().clearZoomButtons();
            zoomPalette().setZoomInteractive(true);
        } else {
            zoomPalette().zoomCalibrateAction();
            zoomPalette().clearZoomButtons();
        }
        return;
    case Kind::SelectionMode: {
        CLVSelectionTools &selection = CLVSelectionTools::sharedSelectionToolPanelController();
        // The table stores the mode as text: "3" for FreeTouchActionTool becomes 3.
        selection.setSelectionTool(command.toInt());
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->anotherToolButtonHit();
        selection.clearSelectButtons();
        return;
    }
    case Kind::MainCommand:
        if (CLVDocumentController *main = mainDrawingController()) {
            // Only entries with the last flag set, AbstractFill and ClearColor, tell the main
            // palette that another tool was hit, and they do so before the command goes out.
            if (action.tellsMainPalette) {
                if (MainToolPaletteRole *tools = mainToolPaletteRole())
                    tools->anotherToolButtonHit();
            }
            if (WindowContext *context = WindowContext::of(main); context && context->commands())
                context->commands()->sendCanvasCommand(command);
        }
        // Outside the test for a main drawing, so the cell does not stay selected when there was
        // nothing to send to.
        matrix_->deselectAllCells();
        return;
    case Kind::FrontCommand:
        sendToFrontDrawing(action.command);
        return;
    }
}

// Null for an empty cell and for an action tool.
const CLVGraphicClass *CLVUserToolsPanelWindowController::graphicClassAtRow(int row, int column) const
{
    const CLVUserTool *tool = set_.userToolAcross(column, row);
    if (!tool || tool->classStringUserTool().isEmpty())
        return nullptr;
    // The temporary byte array lives until the call returns, so the pointer is valid during the
    // lookup but must not be kept.
    return toolCreationClassNamed(tool->classStringUserTool().toLatin1().constData());
}

// The counterpart of graphicClassAtRow: a tool with a class gives an empty string here, even if it
// also has an action identifier.
QString CLVUserToolsPanelWindowController::identifierActionToolAtRow(int row, int column) const
{
    const CLVUserTool *tool = set_.userToolAcross(column, row);
    return tool && tool->classStringUserTool().isEmpty() ? tool->actionUserTool() : QString();
}

// Searches the set row by row for a class or an action and reports the first match. Either output
// pointer may be null, and both stay unwritten when the result is false.
bool CLVUserToolsPanelWindowController::toolControllerHasClass(const CLVGraphicClass *graphicClass,
                                                               const QString &action, int *row, int *column)
{
    if (!graphicClass && action.isEmpty())
        return false;
    (void)window();
    // makeWindow creates the matrix, which is why the window is asked for just before this test.
    if (!matrix_ || matrix_->rows() < 1 || matrix_->columns() < 1)
        return false;
    for (int r = 0; r < matrix_->rows(); ++r) {
        for (int c = 0; c < matrix_->columns(); ++c) {
            const CLVUserTool *tool = set_.userToolAcross(c, r);
            if (!tool)
                continue;
            const bool hasClass = !tool->classStringUserTool().isEmpty();
            // Classes are compared when both sides have one. Otherwise the identifiers are
            // compared, and a tool with a class cannot match by its action; an empty identifier
            // matches nothing, or cells without an action would be found.
            const bool matches = graphicClass && hasClass
                ? graphicClassNamed(tool->classStringUserTool()) == graphicClass
                : !hasClass && !action.isEmpty() && tool->actionUserTool() == action;
            if (!matches)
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

int CLVUserToolsPanelWindowController::checkForArrowAndTape() const
{
    if (!matrix_)
        return kUserToolNoArrowOrTape;
    // A negative row means that no cell is selected; it has to be caught before the set is asked
    // for a tool.
    const auto [row, column] = matrix_->selectedCell();
    const CLVUserTool *tool = row < 0 ? nullptr : set_.userToolAcross(column, row);
    if (!tool)
        return kUserToolNoArrowOrTape;
    if (tool->actionUserTool() == u"ArrowActionTool")
        return kArrowToolCode;
    if (tool->actionUserTool() == u"TapeActionTool")
        return kTapeToolCode;
    return kUserToolNoArrowOrTape;
}

// Tells what the selected cell stands for. On true just one of the outputs is written, the class
// or the identifier, so a caller should initialise both to tell them apart. An empty cell, or a
// tool with neither, gives false.
bool CLVUserToolsPanelWindowController::checkGraphicClass(const CLVGraphicClass **graphicClass, QString *identifier) const
{
    if (!matrix_)
        return false;
    const auto [row, column] = matrix_->selectedCell();
    const CLVUserTool *tool = row < 0 || column < 0 ? nullptr : set_.userToolAcross(column, row);
    if (!tool)
        return false;
    if (!tool->classStringUserTool().isEmpty()) {
        if (graphicClass)
            *graphicClass = graphicClassNamed(tool->classStringUserTool());
        return true;
    }
    if (tool->actionUserTool().isEmpty())
        return false;
    if (identifier)
        *identifier = tool->actionUserTool();
    return true;
}

void CLVUserToolsPanelWindowController::clearAllTools()
{
    if (matrix_)
        matrix_->deselectAllCells();
}

// Moves the selection to the first cell with the given action. If the set has none, the matrix
// ends up with nothing selected, since the clearing comes first. A palette that holds its button
// is left alone.
void CLVUserToolsPanelWindowController::resetToArrowTool(const QString &identifier)
{
    if (holdButtonOnUse() || !matrix_)
        return;
    matrix_->deselectAllCells();
    for (int row = 0; row < matrix_->rows(); ++row) {
        for (int column = 0; column < matrix_->columns(); ++column) {
            const CLVUserTool *tool = set_.userToolAcross(column, row);
            if (tool && tool->actionUserTool() == identifier) {
                matrix_->selectCellAtRow(row, column);
                return;
            }
        }
    }
}

void CLVUserToolsPanelWindowController::clearToolSelection()
{
    CLVToolController::clearToolSelection();
    // A held button keeps its selection here, and the main Tools palette gives up its own instead,
    // so that the two do not both show a selected tool.
    if (holdButtonOnUse()) {
        if (CLVToolController *main = toolPaletteAtIndex(kMainToolPaletteIndex); main && main->toolMatrix())
            main->toolMatrix()->deselectAllCells();
        return;
    }
    if (!matrix_)
        return;
    // The cells go back to the normal way of showing their state before they are deselected.
    for (CLVToolButton *cell : matrix_->cells())
        cell->setShowsStateBy(kToolButtonShowsStateNormal);
    matrix_->deselectAllCells();
}

} // namespace velloran
