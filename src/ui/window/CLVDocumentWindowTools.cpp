// The drawing window's reactions to the tool palettes and the measuring tape, the notifications
// it observes from its set-up until the drawing goes away, and the click beside the canvas.

#include "ui/window/CLVDocumentWindow.h"

#include "ui/fillet/CLVFilletPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/ExtendedCursors.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/drawing/TextAreaTabMarkers.h"
#include "canvas/gestures/CanvasTrackpadGestures.h"
#include "canvas/keys/CanvasKeyChain.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/tools/CanvasOffCanvasRescue.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/CursorLoader.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/panels/tools/WindowToolPalette.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/window/CanvasCommands.h"
#include "ui/tape/CLVTape.h"
#include "ui/tape/CLVTapeView.h"
#include "ui/tape/WindowTapeView.h"
#include "ui/window/WindowCanvasRuler.h"
#include "ui/window/canvasmenus/CanvasContextMenuPresenter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

namespace velloran {

namespace {

// The grid's notification, posted with the document as object.
constexpr char kWindowGridDidChangeNotification[] = "GridDidChange";

// Watches the canvas for what the window answers itself: a change of the scroll bars' style,
// which changes the room they take, and a press on the viewport beside the canvas.
class DrawingWindowEventWatcher : public QObject {
public:
    DrawingWindowEventWatcher(CLVDocumentWindow &window, CLVDocumentView &view)
        : QObject(&view), window_(window), view_(view)
    {
        view.installEventFilter(this);
        view.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &view_ && event->type() == QEvent::StyleChange) {
            window_.docWindowDidResize();
        } else if (watched == view_.viewport()) {
            return takeMouseBesideCanvas(*event);
        }
        return false;
    }

private:
    // A left press beside the canvas (the second of a double click too) is the window's; so is
    // the release that ends it, which the canvas never saw begin.
    bool takeMouseBesideCanvas(QEvent &event)
    {
        const QEvent::Type type = event.type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
            return false;
        const auto &mouse = static_cast<QMouseEvent &>(event);
        if (mouse.button() != Qt::LeftButton)
            return false;
        if (type == QEvent::MouseButtonRelease) {
            const bool taken = pressTaken_;
            pressTaken_ = false;
            return taken;
        }
        pressTaken_ = window_.mouseDownBesideCanvas({mouse.position().x(), mouse.position().y()});
        return pressTaken_;
    }

    CLVDocumentWindow &window_;
    CLVDocumentView &view_;
    bool pressTaken_ = false;
};

} // namespace

// --- observers ------------------------------------------------------------------------------------

void CLVDocumentWindow::observeWindowNotifications()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver([this](const Notification &) { selectedToolDidChange(); },
                       QString::fromLatin1(kSelectedToolDidChangeNotification), nullptr, this);
    if (document_) {
        center.addObserver(
            [this](const Notification &) {
                if (document_)
                    document_->syncGuidesLayer();
            },
            QString::fromLatin1(kWindowGridDidChangeNotification), document_, this);
    }
    for (QScrollBar *bar : {view_->horizontalScrollBar(), view_->verticalScrollBar()})
        scrollConnections_.push_back(QObject::connect(bar, &QScrollBar::valueChanged, [this] { docWindowDidScroll(); }));
    eventWatcher_ = new DrawingWindowEventWatcher(*this, *view_);
}

void CLVDocumentWindow::stopObservingWindowNotifications()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    for (const QMetaObject::Connection &connection : scrollConnections_)
        QObject::disconnect(connection);
    scrollConnections_.clear();
    delete eventWatcher_.data();
}

QColor underPageBackgroundColor()
{
    const QPalette palette = QGuiApplication::palette();
    const QColor mid = palette.color(QPalette::Mid);
    return mid.isValid() ? mid : QColor(150, 150, 150);
}

void CLVDocumentWindow::windowDidLoad(const PlistDictionary &configuration)
{
    // Where no part of the window covers it, the window shows the space under the pages. It is
    // painted by the content widget alone, so that the drawers and bars keep their own colours.
    setWindowBackgroundColor(underPageBackgroundColor());
    prepareForDisplay(configuration);
    view_->setFocus();
    selectedToolDidChange();
    observeWindowNotifications();
    installDocumentToolbar(controller_);
    if (document_)
        document_->prepareLayers();
}

// --- tools ----------------------------------------------------------------------------------------

std::optional<QCursor> CLVDocumentWindow::creationCursor(CursorKind kind)
{
    if (!creationCursors_)
        creationCursors_ = std::make_unique<CursorLoader>(Bundle::main());
    return creationCursors_->cursor(kind);
}

void CLVDocumentWindow::installCanvasTools()
{
    if (!view_)
        return;
    toolOperations_ = std::make_unique<CanvasToolOperations>(*view_);
    toolOperationsView_ = view_;
    view_->gestures().setOperations(toolOperations_.get());
    canvasRuler_ = std::make_unique<WindowCanvasRuler>([this] { return ruler(); });
    view_->gestures().setRuler(canvasRuler_.get());
    drops_ = std::make_unique<CanvasDropDestination>(*view_);
    view_->clipboardState().setDropHandler(drops_.get());
    // The view names the creation cursors by kind as modifier keys change; the window makes them.
    view_->viewCursor().setCursorKindMaker([this](CursorKind kind) { return creationCursor(kind); });
    tabMarkers_ = std::make_unique<TextAreaTabMarkers>();
    view_->drawing().setTabMarkers(tabMarkers_.get());
    // Tab leaders are offered in the named dash patterns every dash pop-up lists.
    view_->textEditing().setNamedDashesProvider([] {
        if (!namedDashPatternsLoaded())
            loadNamedDashPatterns();
        return namedDashPatterns();
    });
    // The document's tape and the tape view over the canvas, which searches the selection for it
    // and draws the measuring tape.
    if (document_) {
        tape_ = std::make_unique<CLVTape>(*document_, view_->canvasContext(), controller_.window(), [this](bool flag) { showTapeView(flag); });
        view_->cursorTracking().setTape(tape_.get());
        setTapeView(std::make_unique<CLVTapeView>(*document_, view_->canvasContext(), *tape_, [this] { return windowRulerStyle(); }));
    }
    const ToolPaletteRoles selectionTools = toolPaletteRolesAtIndex(kSelectionToolPaletteIndex);
    view_->gestures().setSelectionToolsPalette(selectionTools.canvasSelection);
    canvasCommands_ = std::make_unique<CanvasCommands>(*view_, *toolOperations_);
    canvasCommands_->setSelectionTools(selectionTools.fill);
    canvasCommands_->setApplicationServices(canvasServices_);
    view_->trackpadGestures().setTrackpadSettings(canvasServices_ ? canvasServices_->trackpadSettings() : CLVTrackpadSettings{});
    view_->gestures().setAppDelegate(canvasServices_ ? canvasServices_->appDelegate() : nullptr);
    canvasCommands_->setFilletSheet([this] { return filletPanel(); });
    toolOperations_->abstractFill().setHost(canvasCommands_.get());
    toolOperations_->instantAlpha().setHost(canvasCommands_.get());
    view_->clipboardState().setCommandSender(canvasCommands_.get());
    view_->setRepeatHost(canvasCommands_.get());
    view_->setCommandSettings(canvasCommands_.get());
    view_->snaps().setSnapMemory(canvasCommands_.get());
    view_->keyChain().setCommandResponder(canvasCommands_.get());
    view_->keyChain().setQuickKeyRecords(canvasServices_);
    canvasMenuPresenter_ = services_.canvasMenuPresenters ? services_.canvasMenuPresenters(*canvasCommands_) : nullptr;
    view_->gestures().setMenuPresenter(canvasMenuPresenter_.get());
    if (!offCanvasRescue_)
        offCanvasRescue_ = [](CLVDocumentView &view) { rescueOffCanvasGraphics(view.canvasContext()); };
}

void CLVDocumentWindow::uninstallCanvasTools()
{
    uninstallToolPalettesFromCanvas();
    if (tapeView_) {
        NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(tapeView_.get()));
        if (toolOperationsView_)
            toolOperationsView_->cursorTracking().setTapeView(nullptr);
        tapeView_->cleanControllerTriad();
        tapeView_.reset();
    }
    if (toolOperationsView_)
        toolOperationsView_->cursorTracking().setTape(nullptr);
    tape_.reset();
    // The view can outlive the window's parts; it must not keep calling into them.
    if (toolOperationsView_) {
        toolOperationsView_->gestures().setOperations(nullptr);
        toolOperationsView_->gestures().setSelectionToolsPalette(nullptr);
        toolOperationsView_->gestures().setMenuPresenter(nullptr);
        toolOperationsView_->gestures().setRuler(nullptr);
        toolOperationsView_->clipboardState().setDropHandler(nullptr);
        toolOperationsView_->clipboardState().setCommandSender(nullptr);
        toolOperationsView_->setRepeatHost(nullptr);
        toolOperationsView_->setCommandSettings(nullptr);
        toolOperationsView_->snaps().setSnapMemory(nullptr);
        toolOperationsView_->keyChain().setCommandResponder(nullptr);
        toolOperationsView_->keyChain().setQuickKeyRecords(nullptr);
        toolOperationsView_->viewCursor().setCursorKindMaker(nullptr);
        toolOperationsView_->drawing().setTabMarkers(nullptr);
        toolOperationsView_->textEditing().setNamedDashesProvider(nullptr);
    }
    toolOperationsView_.clear();
    // A fill still pending ends with the tools and tells its host, the commands: they go after.
    toolOperations_.reset();
    canvasMenuPresenter_.reset();
    canvasCommands_.reset();
    drops_.reset();
    tabMarkers_.reset();
}

void CLVDocumentWindow::setCanvasApplicationServices(CanvasApplicationServices *services)
{
    canvasServices_ = services;
    if (canvasCommands_)
        canvasCommands_->setApplicationServices(services);
    if (toolOperationsView_) {
        toolOperationsView_->keyChain().setQuickKeyRecords(services);
        toolOperationsView_->trackpadGestures().setTrackpadSettings(services ? services->trackpadSettings() : CLVTrackpadSettings{});
        toolOperationsView_->gestures().setAppDelegate(services ? services->appDelegate() : nullptr);
    }
}

void CLVDocumentWindow::setToolPalette(WindowToolPalette *palette)
{
    toolPalette_ = palette;
    controller_.setToolPalette(palette);
    installToolPalettesOnCanvas();
    selectedToolDidChange();
}

void CLVDocumentWindow::installToolPalettesOnCanvas()
{
    if (!view_)
        return;
    // The selection and zoom palettes route the canvas's clicks; the main palette answers its
    // quick keys. All of them are shared and outlive the window; none are owned.
    CanvasSelectionToolsPalette *selection = toolPalette_ ? toolPaletteRolesAtIndex(kSelectionToolPaletteIndex).canvasSelection
                                                          : nullptr;
    CanvasZoomPalette *zoom = toolPalette_ ? toolPaletteRolesAtIndex(kZoomToolPaletteIndex).canvasZoom : nullptr;
    view_->gestures().setSelectionToolsPalette(selection);
    view_->gestures().setZoomPalette(zoom);
    view_->keyChain().setToolPanel(toolPalette_ ? toolPalette_->quickKeyToolPanel() : nullptr);
    toolPalettesView_ = view_;
}

void CLVDocumentWindow::uninstallToolPalettesFromCanvas()
{
    if (!toolPalettesView_)
        return;
    toolPalettesView_->gestures().setSelectionToolsPalette(nullptr);
    toolPalettesView_->gestures().setZoomPalette(nullptr);
    toolPalettesView_->keyChain().setToolPanel(nullptr);
    toolPalettesView_.clear();
}

void CLVDocumentWindow::selectedToolDidChange()
{
    if (!document_ || !view_)
        return;
    const CLVGraphicClass *creationClass = toolPalette_ ? toolPalette_->currentGraphicClass() : nullptr;
    const int tool = toolPalette_ ? toolPalette_->toolPalletTool() : kArrowActionTool;
    std::optional<QCursor> cursor;
    QCursor documentCursor;
    if (creationClass) {
        cursor = creationCursor(creationClass->creationCursorWithModifierFlags(document_->services(), 0));
        documentCursor = QCursor(Qt::ForbiddenCursor);
    } else {
        cursor = toolPalette_ ? toolPalette_->selectionToolCursorForDocument(*document_, cursorSettingsOf(view_->services())) : std::nullopt;
        // Beside the drawing there is nothing to select: the plain arrow.
        documentCursor = QCursor(Qt::ArrowCursor);
        // The rotate, knife and insert tools keep their toolbar item shown as chosen.
        if (toolbar_ && tool != kRotateActionTool && tool != kKnifeActionTool && tool != kInsertActionTool)
            toolbar_->setSelectedItemIdentifier({});
    }
    // The scroll view's cursor shows beside the canvas; the canvas's over the pages.
    view_->setCursor(documentCursor);
    view_->viewCursor().setGraphicViewCursor(cursor);
    if (tool == kRotateActionTool)
        view_->invalidateGraphics(view_->selection().orderedSelectedGraphics());
    if (creationClass) {
        view_->cursorTracking().startSnapWatch();
        view_->selection().deselectAllNodes();
    } else {
        switch (toolPalette_ ? toolPalette_->checkForArrowAndTape() : kArrowActionTool) {
        case kNodeEditActionTool:
            break;
        case kTapeActionTool:
            view_->cursorTracking().onTapeTool();
            view_->selection().deselectAllNodes();
            break;
        case kArrowActionTool:
            view_->cursorTracking().offTapeTool();
            view_->selection().deselectAllNodes();
            break;
        default:
            view_->selection().deselectAllNodes();
            break;
        }
        view_->cursorTracking().stopSnapWatch();
    }
    view_->prepareMenus();
}

// --- the tape view --------------------------------------------------------------------------------

void CLVDocumentWindow::setTapeView(std::unique_ptr<WindowTapeView> tapeView)
{
    if (tapeView_) {
        showTapeView(false);
        view_->cursorTracking().setTapeView(nullptr);
    }
    tapeView_ = std::move(tapeView);
    if (tapeView_)
        view_->cursorTracking().setTapeView(tapeView_.get());
}

void CLVDocumentWindow::showTapeView(bool flag)
{
    if (!tapeView_ || tapeView_->tapeViewOnScreen() == flag)
        return;
    QWidget *widget = tapeView_->widget();
    NotificationCenter &center = NotificationCenter::defaultCenter();
    WindowTapeView *tape = tapeView_.get();
    if (flag) {
        if (widget) {
            // Over the canvas, as large as what the viewport shows; the mouse goes through to the
            // canvas.
            widget->setParent(view_->viewport());
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget->setGeometry(view_->viewport()->rect());
            widget->raise();
            widget->show();
        }
        center.addObserver([tape](const Notification &) { tape->selectionChanged(); },
                           QString::fromLatin1(kGraphicViewSelectionDidChangeNotification),
                           static_cast<GraphicViewHost *>(view_), tape);
        center.addObserver([tape](const Notification &) { tape->graphicChanged(); },
                           QString::fromLatin1(kGraphicDidChangeNotification), nullptr, tape);
        tape->syncTapeView();
    } else {
        center.removeObserver(static_cast<const void *>(tape));
        tape->clearTapeView();
        if (widget) {
            widget->hide();
            widget->setParent(nullptr);
        }
    }
    tape->setTapeViewOnScreen(flag);
}

// --- the click beside the canvas ------------------------------------------------------------------

bool CLVDocumentWindow::mouseDownBesideCanvas(Point viewportPoint)
{
    if (!offCanvasRescue_ || !view_ || !document_ || document_->shuttingDown())
        return false;
    const CanvasGeometry &geometry = view_->canvasGeometry();
    const Point point = geometry.deviceToDocument(viewportPoint);
    if (!rectContainsPoint(geometry.clipBounds(), point) || rectContainsPoint(geometry.canvasRect(), point))
        return false;
    // What the canvas draws past its edge takes presses there as it does on the canvas.
    if (view_->gestures().takesPressBesideCanvas(point))
        return false;
    offCanvasRescue_(*view_);
    return true;
}

} // namespace velloran
