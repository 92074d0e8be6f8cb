/*
 * Assembles a drawing window around its canvas and keeps the parts in step with the document. The
 * constructor moves the canvas's scroll view into a content widget and makes the bars, drawers and
 * sheets; prepareForDisplay or restoreAfterDuplicate then places the window and applies the
 * document's page settings. Changes of size, rulers, drawers or attribute bar end in
 * applyContentLayout, which setViews and setRulerOn wrap so that the centre of the view holds.
 * Commands arrive as action names and are passed to the find, spelling and settings sheets. At the
 * end cleanControllerTriad tells the members to let go, and documentDeallocating clears the
 * document pointer, on which the layout methods then return early.
 */
#include "ui/window/CLVDocumentWindow.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/clipboard/CanvasDrawingFileDrops.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/clipboard/CanvasGraphicsDrops.h"
#include "canvas/clipboard/CanvasTextDrops.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/drawing/TextAreaTabMarkers.h"
#include "canvas/keys/CanvasKeyChain.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "model/document/DrawerEdgePreference.h"
#include "model/page/CLVPagesSpec.h"
#include "model/ruler/CLVRulerStyle.h"
#include "ui/CursorLoader.h"
#include "ui/WidgetTheme.h"
#include "ui/attributebar/CLVAttributeViewController.h"
#include "ui/context/MenuItemTags.h"
#include "ui/context/WindowRoles.h"
#include "ui/details/CLVGDetailsBackgroundView.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/fillet/CLVFilletPanel.h"
#include "ui/frame/WindowFrames.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/layers/CLVLayersTableView.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/tools/WindowToolPalette.h"
#include "ui/properties/CLVNumeratePanel.h"
#include "ui/properties/CLVPropertiesPanel.h"
#include "ui/properties/CLVTimeFormatPanel.h"
#include "ui/properties/DocumentSettingsSheets.h"
#include "ui/ruler/CLVDocumentRuler.h"
#include "ui/text/CLVFindSheet.h"
#include "ui/text/CLVIgnoreSpellWords.h"
#include "ui/text/SpellingHandlerMember.h"
#include "ui/toolbar/CLVDocToolbarDelegate.h"
#include "ui/touchbar/TouchBarController.h"
#include "ui/window/CLVDistribute.h"
#include "ui/window/CLVDupArray.h"
#include "ui/window/CLVWindowDelegate.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DocumentWindowContext.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/window/WindowCanvasRuler.h"
#include "ui/window/WindowExportMember.h"
#include "ui/window/WindowShell.h"
#include "ui/tape/CLVTape.h"
#include "ui/tape/WindowTapeView.h"
#include "ui/window/WindowTexts.h"
#include "ui/zoom/CLVZoomMenuController.h"
#include "ui/zoom/CLVZoomMenuView.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace velloran {

// The content of a drawing window: it lays its children out by the window's arithmetic
// whenever it is resized.
class DrawingContentWidget : public QWidget {
public:
    // The callback runs after each resize, once the widget has its new size; an empty function is
    // allowed and skipped. The window passes its docWindowDidResize here, so resizing this widget
    // is what sets off the window's layout.
    explicit DrawingContentWidget(std::function<void()> onResize)
        : onResize_(std::move(onResize))
    {
    }

    // An invalid colour until one is set.
    [[nodiscard]] QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor &color)
    {
        background_ = color;
        update();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onResize_)
            onResize_();
    }
    void paintEvent(QPaintEvent *event) override
    {
        // With no valid colour set nothing is filled, and the widget keeps the look Qt gives it.
        // Otherwise just the exposed rectangle is painted, not the whole widget.
        if (!background_.isValid())
            return;
        QPainter painter(this);
        painter.fillRect(event->rect(), background_);
    }

private:
    std::function<void()> onResize_;
    QColor background_;
};

namespace {

// The order in which the window makes its sheets.
constexpr TriadRole kTriadCreationOrder[] = {
    TriadRole::Ruler,     TriadRole::Find,       TriadRole::IgnoredWords, TriadRole::DuplicateArray,
    TriadRole::Distribute, TriadRole::Numerate,  TriadRole::Scale,        TriadRole::Properties,
    TriadRole::TimeFormat, TriadRole::Fillet,    TriadRole::ToolbarDelegate, TriadRole::Spelling,
};

// The order in which they drop the triad when the window closes. The distribute sheet is told
// too: one left open as its window goes would distribute on a canvas that is gone. The properties
// sheet holds the drawing as a plain pointer, so it is told last.
constexpr TriadRole kTriadCleaningOrder[] = {
    TriadRole::Ruler,     TriadRole::Export,   TriadRole::Find,     TriadRole::IgnoredWords,
    TriadRole::DuplicateArray, TriadRole::Distribute, TriadRole::Numerate, TriadRole::Scale, TriadRole::TimeFormat,
    TriadRole::Fillet,    TriadRole::ToolbarDelegate, TriadRole::Spelling, TriadRole::Properties,
};

DrawerEdge drawerEdgeFromStored(std::uint64_t edge)
{
    // Only the exact number of the right edge gives the right; any other stored number, an unknown
    // one included, falls back to the left.
    return edge == std::uint64_t(DrawerEdge::Right) ? DrawerEdge::Right : DrawerEdge::Left;
}

DrawerEdge oppositeDrawerEdge(DrawerEdge edge)
{
    return edge == DrawerEdge::Left ? DrawerEdge::Right : DrawerEdge::Left;
}

bool configurationSaysYes(const PlistDictionary &configuration, const char *key)
{
    const PlistValue &value = configuration.value(QString::fromLatin1(key));
    // The value has to be the string YES in capitals. A boolean, a number or a string such as
    // "yes" counts as no.
    return value.isString() && value.toString() == QLatin1String("YES");
}

// The first tag picks a menu of the menu bar, the second an item within that menu. The result is
// null when the window has no menu bar or no such item, so callers test it before use.
QAction *mainMenuItem(QMainWindow &window, const int (&tags)[2])
{
    // QMainWindow::menuBar() makes an empty menu bar when there is none; asking for the menu
    // widget first keeps this lookup from adding one to the window.
    if (!window.menuWidget())
        return nullptr;
    for (QAction *top : window.menuBar()->actions()) {
        // A match on the first tag without the wanted item does not end the search: a later menu
        // with the same tag is still looked through.
        if (menuItemTag(top) != tags[0] || !top->menu())
            continue;
        if (QAction *item = menuItemWithTag(top->menu(), tags[1]))
            return item;
    }
    return nullptr;
}

} // namespace

// The factory the constructor falls back on when it is given none. The caller owns the member
// returned. The controller must already have its window, since the properties, numerate and time
// format sheets are made on that window and the document, without the canvas.
std::unique_ptr<ControllerTriadMember> makeStandInTriadMember(TriadRole role, CLVDocumentController *controller,
                                                              CLVDocument *document, CanvasContext *canvas)
{
    switch (role) {
    case TriadRole::Find:
        return std::make_unique<CLVFindSheet>(controller, document, canvas);
    case TriadRole::Export:
        // A window made alone has no program to beep or record for it.
        return std::make_unique<WindowExportMember>(controller, document, canvas, FormatServices::none());
    case TriadRole::Spelling:
        return std::make_unique<SpellingHandlerMember>(controller, document, canvas);
    case TriadRole::IgnoredWords:
        return std::make_unique<CLVIgnoreSpellWords>(controller, document, canvas);
    case TriadRole::Ruler:
        return std::make_unique<CLVDocumentRuler>(controller, document, canvas);
    case TriadRole::ToolbarDelegate:
        return std::make_unique<CLVDocToolbarDelegate>(controller, document, canvas);
    case TriadRole::Properties:
        return std::make_unique<DocumentSettingsSheetMember<CLVPropertiesPanel>>(controller->window(), document);
    case TriadRole::Numerate:
        return std::make_unique<DocumentSettingsSheetMember<CLVNumeratePanel>>(controller->window(), document);
    case TriadRole::TimeFormat:
        return std::make_unique<DocumentSettingsSheetMember<CLVTimeFormatPanel>>(controller->window(), document);
    case TriadRole::Fillet:
        return std::make_unique<CLVFilletPanel>(controller, document, canvas);
    case TriadRole::DuplicateArray:
        return std::make_unique<CLVDupArray>(controller, document, canvas);
    case TriadRole::Distribute:
        return std::make_unique<CLVDistribute>(controller, document, canvas);
    // A role without a case of its own still gets an object, so the member map holds no null entry
    // when this factory fills it.
    default:
        return std::make_unique<TriadMemberStandIn>(controller, document, canvas);
    }
}

// The windows by the controller each was made for; a controller's later window replaces its
// earlier one.
using WindowsByController = LiveObjects<CLVDocumentWindow, CLVDocumentController>;

// Finds the window made for a controller, or null when there is none.
CLVDocumentWindow *CLVDocumentWindow::windowOf(const CLVDocumentController &controller)
{
    CLVDocumentWindow *window = WindowsByController::find(&controller);
    // Only while the controller holds this window as its parts.
    const DocumentWindowParts *parts = window;
    // A window can still be listed while the controller holds other parts, or none; such a window
    // is not given out. The comparison is made on the parts type, the one the controller stores.
    return window && controller.windowParts() == parts ? window : nullptr;
}

CLVDocumentWindow::CLVDocumentWindow(CLVDocumentController &controller, DocumentWindowShell *shell, TriadMemberFactory factory,
                                     WindowServices services)
    : controller_(controller), document_(controller.document()), view_(controller.documentView()), shell_(shell),
      services_(std::move(services))
{
    live_.emplace(&controller_, this);
    // Made ahead of the members and dropped ahead of them in the destructor.
    context_ = std::make_unique<DocumentWindowContext>(*this, controller_, *document_);
    if (!factory)
        factory = makeStandInTriadMember;
    // The export member is made here by itself because the creation order below does not list it.
    // The cleaning order does, so it is told with the others when the window closes.
    members_[TriadRole::Export] = factory(TriadRole::Export, &controller_, document_, controller_.canvasContext());
    QMainWindow *window = controller_.window();
    // Everything the window holds draws with the theme of its services.
    setWidgetTheme(*window, services_.theme);

    // The content: the canvas's scroll view moves from the window's centre into it.
    drawingContent_ = new DrawingContentWidget([this] { docWindowDidResize(); });
    content_ = drawingContent_.data();
    // Taking the scroll view out of the centre first hands its ownership back. Setting a new
    // central widget while the old one was still in place would make Qt delete the old one, and
    // the canvas with it.
    window->takeCentralWidget();
    view_->setParent(content_);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    window->setCentralWidget(content_);

    attributeBar_ = std::make_unique<CLVAttributeViewController>(&controller_, document_, controller_.canvasContext(), content_);
    zoomMenu_ = std::make_unique<CLVZoomMenuController>(&controller_, document_, controller_.canvasContext());
    // The layers drawer does not exist yet at this point, so the zoom strip reaches it through the
    // window at the time of each call. Asking, syncing and the add button test for the drawer;
    // openLayersDrawer uses it directly and so must not be called before the constructor has made
    // it.
    zoomMenu_->layersDrawerOpen = [this] { return layersDrawerOpen(); };
    zoomMenu_->openLayersDrawer = [this] { openLayersDrawer(); };
    zoomMenu_->syncLayersDrawer = [this] { syncLayersDrawer(); };
    zoomMenu_->layerAddButton = [this] {
        if (layersDrawer_)
            layersDrawer_->layerAddButton();
    };
    touchBar_ = std::make_unique<TouchBarController>(
        controller_, TouchBarServices{services_.touchBarStylePalette, services_.touchBarApplication});
    for (TriadRole role : kTriadCreationOrder)
        members_[role] = factory(role, &controller_, document_, controller_.canvasContext());

    layersDrawer_ = std::make_unique<CLVLayersDrawer>(services_.layerQuestions);
    detailsDrawer_ = std::make_unique<CLVGDetailsDrawer>();
    // The details drawer's selector selects the layer it steps into in the layers drawer.
    detailsDrawer_->setLayersDrawer(layersDrawer_.get());

    // Window set-up.
    std::optional<bool> otherFullScreen;
    MainWindowTracker &tracker = MainWindowTracker::shared();
    // The value stays empty when there is no other main drawing window, which is different from
    // one that is not in full screen: the tabbing rule below is given all three cases. Without a
    // shell, both of the shell's tabbing values count as 0.
    if (CLVDocumentController *other = tracker.mainController(); other && other != &controller_ && other->window())
        otherFullScreen = other->window()->isFullScreen();
    tabbingMode_ = windowTabbingModeForNewWindow(shell_ ? shell_->windowTabbingMode() : 0,
                                                 shell_ ? shell_->userTabbingPreference() : 0, otherFullScreen, 0);
    windowDelegate_ = std::make_unique<CLVWindowDelegate>(document_);
    // The toolbar: icons with labels, customisable, its configuration kept; its items come from
    // the toolbar delegate.
    toolbar_ = new CLVToolbar(window);
    toolbar_->setAllowsUserCustomization(true);
    toolbar_->setAutosavesConfiguration(true);
    toolbar_->setDisplayMode(ToolbarDisplayMode::IconAndLabel);
    window->addToolBar(Qt::TopToolBarArea, toolbar_);
    // Set-up is not a one-time step: prepareForDisplay and the methods that open the drawers call
    // it again on the same drawers, so it has to bear being repeated.
    layersDrawer_->setupDrawer(&controller_, this);
    detailsDrawer_->setupDrawer(&controller_, this);
    if (auto *background = detailsDrawer_->graphicDetailsBackgroundView())
        background->setWindowHost(this);
    tracker.addDrawingWindow(controller_);
    // Reads the slots of both drawers, so it can only follow their creation.
    adjustMinimumWindowSize();
    installCanvasTools();
}

// The window leaves the canvas tools, the notifications and the tracker while its members still
// exist, then drops the context and its entry among the live windows. documentDeallocating takes
// the first three steps as well, so each of them must tolerate a second call for the same window.
CLVDocumentWindow::~CLVDocumentWindow()
{
    uninstallCanvasTools();
    stopObservingWindowNotifications();
    MainWindowTracker::shared().removeDrawingWindow(controller_);
    context_.reset();
    live_.reset();
}

WindowContext &CLVDocumentWindow::windowContext() const
{
    return *context_;
}

ControllerTriadMember *CLVDocumentWindow::triadMember(TriadRole role) const
{
    // The zoom strip and the attribute bar are members of the triad too, but live in fields of
    // their own rather than in the map, so they are answered before the lookup.
    if (role == TriadRole::ZoomMenu)
        return zoomMenu_.get();
    if (role == TriadRole::AttributeBar)
        return attributeBar_.get();
    // Looked up with find, because indexing would add an empty entry for a role never made. A role
    // that was not made gives null, and callers check for that.
    auto found = members_.find(role);
    return found == members_.end() ? nullptr : found->second.get();
}

// Gives the window's commands only when the canvas asked about is this window's own and its key
// chain currently names these commands as responder. In every other case the answer is null, even
// if the window does have commands.
CanvasCommands *CLVDocumentWindow::canvasCommandsAnsweringKeysOf(const CanvasContext &canvas) const
{
    if (!view_ || !canvasCommands_ || &canvasContextOf(*view_) != &canvas)
        return nullptr;
    return view_->keyChain().commandResponder() == canvasCommands_.get() ? canvasCommands_.get() : nullptr;
}

DocumentRulerRole *CLVDocumentWindow::ruler() const
{
    // Null when the ruler member is missing or the factory made something that does not play the
    // ruler's part. The methods below therefore test the result each time instead of keeping it.
    return triadMemberAs<DocumentRulerRole>(triadMember(TriadRole::Ruler));
}

double CLVDocumentWindow::horizontalRulerHeight() const
{
    const DocumentRulerRole *rulers = ruler();
    const double height = rulers ? rulers->heightHorizontalRuler() : 0;
    // A member that reports 0 or less counts as having no height of its own, and the default ruler
    // style's height is given instead.
    return height > 0 ? height : CLVRulerStyle().heightHorizontalRuler();
}

QColor CLVDocumentWindow::windowBackgroundColor() const
{
    return drawingContent_ ? drawingContent_->backgroundColor() : QColor();
}

void CLVDocumentWindow::setWindowBackgroundColor(const QColor &color)
{
    if (drawingContent_)
        drawingContent_->setBackgroundColor(color);
}

bool CLVDocumentWindow::isRulerOn() const
{
    const DocumentRulerRole *rulers = ruler();
    return rulers && rulers->rulerOn();
}

void CLVDocumentWindow::invalidateGraphicRulers()
{
    if (DocumentRulerRole *rulers = ruler())
        rulers->invalidateGraphicRulers();
}

void CLVDocumentWindow::refreshRulers()
{
    if (DocumentRulerRole *rulers = ruler())
        rulers->refreshRulers();
}

void CLVDocumentWindow::documentDidRevert()
{
    DocumentRulerRole *rulers = ruler();
    if (!rulers)
        return;
    // The style is loaded before the layout, since clipViewFrame asks the rulers for their
    // thickness. In the other order the canvas would be placed by the old measures.
    rulers->reloadRulerStyle();
    // The rulers may be thicker or thinner now: the canvas moves over.
    setViews();
}

void CLVDocumentWindow::updateMarkersForGraphic(CLVGraphic &graphic)
{
    if (DocumentRulerRole *rulers = ruler())
        rulers->updateMarkersForGraphic(graphic);
}

// --- first layout ---------------------------------------------------------------------------------

namespace {

// The Tools palette's frame while it shows; a new drawing window opens beside it.
std::optional<Rect> visibleToolPaletteFrame()
{
    // Each step can end the search with no frame: the palette is not registered, has no shared
    // controller, has not loaded its window, or is hidden. The new window is then placed without
    // regard to it.
    const PaletteRegistration *tools = registeredLayoutPalette(QStringLiteral("ToolsMain"), 0);
    if (!tools || !tools->sharedController)
        return std::nullopt;
    CLVWindowController &controller = tools->sharedController();
    if (!controller.windowHasLoaded() || !controller.window() || !controller.window()->isVisible())
        return std::nullopt;
    return fromQRectF(QRectF(windowFrame(*controller.window())));
}

} // namespace

// Places the window from its stored configuration, then brings drawers, rulers, attribute bar and
// full screen to what the configuration and the document say. Location and drawer states come from
// the configuration; drawer edges, rulers, bar and full screen come from the document.
void CLVDocumentWindow::prepareForDisplay(const PlistDictionary &configuration)
{
    QMainWindow *window = controller_.window();
    const PlistValue &location = configuration.value(QStringLiteral("WindowLocation"));
    const ScreenList screens = currentScreens();
    std::optional<Rect> frame;
    if (location.isString())
        frame = drawingWindowFrameFromLocation(location.toString(), screens);
    // A stored frame equal to the default one is treated like no stored frame at all, so such a
    // window also opens beside the Tools palette instead of at the default place.
    if (!frame || *frame == defaultDrawingWindowFrame(screens))
        frame = newDrawingWindowFrame(screens, visibleToolPaletteFrame());
    // The stored place is the window's frame; the title bar and the bottom edge show.
    placeWindowFrame(*window, toQRectF(drawingWindowFrameOnScreen(*frame, screens)).toRect());
    layersDrawer_->setupDrawer(&controller_, this);
    detailsDrawer_->setupDrawer(&controller_, this);
    if (document_ && configurationSaysYes(configuration, "LayerOpen"))
        layersDrawer_->clvOpenDrawerOnEdge(drawerEdgeFromStored(document_->layerDrawerEdge()));
    if (document_ && configurationSaysYes(configuration, "GraphicDetailsOpen"))
        detailsDrawer_->clvOpenDrawerOnEdge(drawerEdgeFromStored(document_->graphicDetailsDrawerEdge()));
    // The first two calls return early when the ruler or the bar already matches the document. The
    // closing setViews makes sure that the content is laid out once even if neither had to change.
    setRulerOn();
    setAttributesBarOn();
    setViews();
    // While a shell is still launching the program, the window is not put into full screen here. A
    // window without a shell goes there directly.
    if (document_ && document_->pagesSpec().fullScreen() && (!shell_ || shell_->finishedLaunching()))
        window->showFullScreen();
}

// Places a duplicate from the stored frame of the configuration. Unlike prepareForDisplay it opens
// no drawers and does not enter full screen. Without a location string it returns at once, leaving
// the rulers and the attribute bar as they were too.
void CLVDocumentWindow::restoreAfterDuplicate(const PlistDictionary &configuration)
{
    const PlistValue &location = configuration.value(QStringLiteral("WindowLocation"));
    if (!location.isString())
        return;
    const ScreenList screens = currentScreens();
    // Three steps in order: the stored rectangle becomes a screen rectangle, the duplicate's frame
    // is derived from it, and the result is fitted to the screens last, so that the derived frame
    // is the one corrected.
    const Rect original = storedRectToScreen(rectFromString(location.toString()), screens);
    placeWindowFrame(*controller_.window(),
                     toQRectF(drawingWindowFrameOnScreen(duplicateWindowFrame(original, screens), screens)).toRect());
    setRulerOn();
    setAttributesBarOn();
    setViews();
}

// --- drawers --------------------------------------------------------------------------------------

namespace {

// Opens or closes a drawer by its edge preference, against the other drawer: on a named edge a
// closed drawer first closes the other drawer standing there, an open one closes; Auto opens a
// closed drawer opposite the open other drawer, else toggles it; an unknown preference does
// nothing.
void openDrawerByPreference(CLVDrawer &drawer, CLVDrawer &other, std::int32_t preference)
{
    // The two tests are not opposites. A drawer in a state other than Closed is treated as
    // standing open and gets toggled, while the other drawer only matters when it is fully Open.
    const bool closed = drawer.clvDrawerState() == DrawerState::Closed;
    const bool otherOpen = other.clvDrawerState() == DrawerState::Open;
    if (preference == kDrawerEdgeLeft || preference == kDrawerEdgeRight) {
        const DrawerEdge edge = preference == kDrawerEdgeRight ? DrawerEdge::Right : DrawerEdge::Left;
        if (!closed) {
            drawer.clvToggleDrawer();
            return;
        }
        // With the preference at right, the layers drawer closed and the details drawer open on
        // the right, the details drawer is toggled shut and the layers drawer opens on the right.
        // Had the details drawer been open on the left, it would stay, and both would show.
        if (otherOpen && other.clvDrawerEdge() == edge)
            other.clvToggleDrawer();
        drawer.clvOpenDrawerOnEdge(edge);
    } else if (preference == kDrawerEdgeAuto) {
        // With the other drawer open on the left, a closed drawer opens on the right. If the other
        // is closed, or this one is not closed, a plain toggle decides and no edge is named.
        if (closed && otherOpen)
            drawer.clvOpenDrawerOnEdge(oppositeDrawerEdge(other.clvDrawerEdge()));
        else
            drawer.clvToggleDrawer();
    }
}

} // namespace

void CLVDocumentWindow::openGDetailsDrawer()
{
    // Set-up comes first because the drawer may be opened right below. Without a document no
    // preference can be read, so nothing opens or closes, but the drawer is still synced and the
    // menu's check mark still brought up to date.
    detailsDrawer_->setupDrawer(&controller_, this);
    if (document_)
        openDrawerByPreference(*detailsDrawer_, *layersDrawer_, document_->gDetailsDrawerEdgePreference());
    syncGDetailsDrawer();
    fixMainMenu();
}

void CLVDocumentWindow::openLayersDrawer()
{
    layersDrawer_->setupDrawer(&controller_, this);
    if (document_)
        openDrawerByPreference(*layersDrawer_, *detailsDrawer_, document_->layersDrawerEdgePreference());
    // Every preference, an unknown one included, ends with the drawer's sync.
    syncLayersDrawer();
    fixMainMenu();
}

// --- parts ----------------------------------------------------------------------------------------

bool CLVDocumentWindow::attributesBarVisible() const
{
    return attributeBar_ && attributeBar_->attributesBarVisible();
}

void CLVDocumentWindow::syncAttributesBar()
{
    if (attributeBar_)
        attributeBar_->syncAttributesBar();
}

void CLVDocumentWindow::redisplayAttributeView()
{
    if (attributeBar_)
        attributeBar_->invalidateAttributeView();
}

bool CLVDocumentWindow::layersDrawerOpen() const
{
    // Only the state Open counts; a drawer in some other state than Closed is not reported as
    // open.
    return layersDrawer_ && layersDrawer_->clvDrawerState() == DrawerState::Open;
}

bool CLVDocumentWindow::graphicDetailsDrawerOpen() const
{
    return detailsDrawer_ && detailsDrawer_->clvDrawerState() == DrawerState::Open;
}

std::int32_t CLVDocumentWindow::inspectingTxtBubbleIndex() const
{
    return detailsDrawer_ ? detailsDrawer_->inspectingTxtBubbleIndex() : 0;
}

void CLVDocumentWindow::setInspectingTxtBubbleIndex(std::int32_t index)
{
    if (detailsDrawer_)
        detailsDrawer_->setInspectingTxtBubbleIndex(index);
}

void CLVDocumentWindow::syncGDetailsDrawer()
{
    if (!detailsDrawer_)
        return;
    detailsDrawer_->syncGDetailsDrawer();
}

void CLVDocumentWindow::requestGDetailsDrawerSync()
{
    if (detailsDrawer_)
        detailsDrawer_->requestGDetailsDrawerSync();
}

void CLVDocumentWindow::syncLayersDrawer()
{
    // The drawer's sync also rebuilds the zoom strip's layers pop-up.
    if (layersDrawer_)
        layersDrawer_->requestLayersDrawerSync();
}

void CLVDocumentWindow::refreshLayersDrawer()
{
    if (layersDrawer_)
        layersDrawer_->requestLayersDrawerRefresh();
}

void CLVDocumentWindow::requestGInspectHighlightWithLayerIndex(Index row)
{
    // A highlight is set only in an open drawer, but clearGInspectHighlight does not ask whether
    // it is open, so a highlight can still be removed after the drawer has closed.
    if (layersDrawerOpen())
        layersDrawer_->requestGInspectHighlightWithLayerIndex(row);
}

void CLVDocumentWindow::clearGInspectHighlight()
{
    if (layersDrawer_)
        layersDrawer_->clearGInspectHighlight();
}

ActionResponder *CLVDocumentWindow::focusedLayersTableResponder() const
{
    CLVLayersTableView *table = layersDrawerOpen() ? layersDrawer_->layersTableView() : nullptr;
    // The responder is given only while the table has the focus in an open drawer; otherwise null
    // tells the caller that edit commands do not belong to the layers table.
    return table && table->isFirstResponder() ? table->editResponder() : nullptr;
}

std::optional<Index> CLVDocumentWindow::layersPasteIndex() const
{
    // The table pastes into the canvas's drawing, whether or not the drawer shows.
    CLVLayersTableView *table = layersDrawer_ ? layersDrawer_->layersTableView() : nullptr;
    if (!table)
        return std::nullopt;
    // The table works on the document it was last given, so it gets the controller's drawing
    // before it is asked for an index.
    table->setLayersDoc(controller_.document());
    return table->layersPasteIndex();
}

// Registers the return from the states after a change to those before it. Returns false, with
// nothing registered, when the drawer or the document is missing.
bool CLVDocumentWindow::registerLayerStatesUndo(const PlistArray &before, const PlistArray &after)
{
    CLVDocument *document = controller_.document();
    if (!layersDrawer_ || !document)
        return false;
    CLVLayersDrawer *drawer = layersDrawer_.get();
    // The undo step keeps its own copies of both arrays but a plain pointer to the drawer, which
    // is also its target. It may therefore run only while the drawer lives.
    document->undoManager().registerUndo(drawer, [drawer, before, after] {
        drawer->restoreValuesForLayersWithNewRecordArray(before, after);
    });
    return true;
}

double CLVDocumentWindow::attributesBarHeightShown() const
{
    // A hidden bar takes no height, so 0 is given rather than the bar's fixed height.
    return attributesBarVisible() ? CLVAttributeViewController::heightAttributesBar() : 0;
}

void CLVDocumentWindow::syncLayersMenu()
{
    if (zoomMenu_)
        zoomMenu_->syncLayersMenu();
}

void CLVDocumentWindow::invalidateZoomMenuView()
{
    if (zoomMenu_)
        zoomMenu_->invalidateZoomMenuView();
}

void CLVDocumentWindow::zoomChanged()
{
    if (zoomMenu_)
        zoomMenu_->zoomChanged();
    // The zoom panel is shared by all the windows and shows the main one, so a zoom in a window
    // behind it leaves the panel's fields alone.
    if (MainWindowTracker::shared().mainController() == &controller_ && CLVZoomPanel::sharedPanelVisible())
        CLVZoomPanel::sharedZoomPanel().updateFieldsZoomPaletteController();
}

// Brings the parts to the look of a main window. Each is told that its window is main before it is
// asked to redraw, and the context's notice goes out last, when the parts already have their new
// state.
void CLVDocumentWindow::windowBecameMain()
{
    fixMainMenu();
    if (tapeView_ && tapeView_->tapeViewOnScreen())
        tapeView_->invalidateTapeView();
    if (attributesBarVisible()) {
        attributeBar_->setWindowIsMain(true);
        attributeBar_->invalidateAttributeView();
    }
    if (zoomMenu_) {
        zoomMenu_->setWindowIsMain(true);
        zoomMenu_->invalidateZoomMenuView();
    }
    // With a drawer open, the layout is run again through the resize path, which also updates the
    // rulers and the graphics on screen.
    if (layersDrawerOpen() || graphicDetailsDrawerOpen())
        docWindowDidResize();
    for (CLVDrawer *drawer : {static_cast<CLVDrawer *>(layersDrawer_.get()), static_cast<CLVDrawer *>(detailsDrawer_.get())}) {
        // A drawer may not have a background view; there is nothing to mark or redraw then.
        if (drawer->backgroundView()) {
            drawer->backgroundView()->setWindowIsMain(true);
            drawer->backgroundView()->update();
        }
    }
    if (DocumentRulerRole *rulers = ruler(); rulers && document_ && document_->pagesSpec().displayRulers())
        rulers->invalidateGraphicRulers();
    // The arrow is the tool of a window that comes to the front.
    if (toolPalette_) {
        toolPalette_->setToolPaletteToolToArrowSelectTool();
        toolPalette_->loadEnablesOfUserToolsPanels(controller_);
    }
    syncGDetailsDrawer();
    context_->tell(WindowNotice::BecameMain);
}

// The counterpart of windowBecameMain for the look of the parts. It neither lays out the content
// nor touches the chosen tool, so the tool stays until some window comes to the front.
void CLVDocumentWindow::windowResignedMain()
{
    if (tapeView_ && tapeView_->tapeViewOnScreen())
        tapeView_->invalidateTapeView();
    if (attributesBarVisible()) {
        attributeBar_->setWindowIsMain(false);
        attributeBar_->invalidateAttributeView();
    }
    if (zoomMenu_) {
        zoomMenu_->invalidateZoomMenuView();
        zoomMenu_->setWindowIsMain(false);
    }
    for (CLVDrawer *drawer : {static_cast<CLVDrawer *>(layersDrawer_.get()), static_cast<CLVDrawer *>(detailsDrawer_.get())}) {
        if (drawer->backgroundView()) {
            drawer->backgroundView()->setWindowIsMain(false);
            drawer->backgroundView()->update();
        }
    }
    if (DocumentRulerRole *rulers = ruler(); rulers && document_ && document_->pagesSpec().displayRulers())
        rulers->invalidateGraphicRulers();
    syncGDetailsDrawer();
    context_->tell(WindowNotice::ResignedMain);
}

void CLVDocumentWindow::shutDown()
{
    detailsDrawer_->shutDown();
    // The details drawer holds a pointer to the layers drawer, set in the constructor. It is
    // cleared before the layers drawer shuts down, so the selector can no longer reach into it.
    detailsDrawer_->setLayersDrawer(nullptr);
    layersDrawer_->shutDown();
}

// Tells the parts to let go of controller, document and canvas. Apart from the window delegate the
// objects are not destroyed here, only told, so triadMember still returns them afterwards.
void CLVDocumentWindow::cleanControllerTriad()
{
    // Listeners hear of the closing first, while the members still hold the triad and can be
    // asked.
    context_->tell(WindowNotice::Closing);
    // The delegate is dropped here or in documentDeallocating, whichever comes first; the test
    // makes the second one pass over it.
    if (windowDelegate_) {
        windowDelegate_->cleanControllerTriad();
        windowDelegate_.reset();
    }
    if (zoomMenu_)
        zoomMenu_->cleanControllerTriad();
    if (touchBar_)
        touchBar_->cleanControllerTriad();
    if (attributeBar_)
        attributeBar_->cleanControllerTriad();
    for (TriadRole role : kTriadCleaningOrder) {
        // A role may have no member, for instance when a factory returned none for it. The zoom
        // strip and the attribute bar are told above because the cleaning order does not list
        // them.
        if (ControllerTriadMember *member = triadMember(role))
            member->cleanControllerTriad();
    }
    layersDrawer_->cleanControllerTriad();
    detailsDrawer_->cleanControllerTriad();
}

// Cuts the window off from a document that is about to go, while the window object itself lives
// on. The parts that use the document are released first and the pointer is cleared last, since
// the steps before it still run against a whole window.
void CLVDocumentWindow::documentDeallocating()
{
    if (windowDelegate_) {
        windowDelegate_->cleanControllerTriad();
        windowDelegate_.reset();
    }
    showTapeView(false);
    stopObservingWindowNotifications();
    uninstallCanvasTools();
    if (tapeView_) {
        // The cursor tracking keeps a pointer to the tape, so it is cleared before the tape is
        // destroyed further down.
        view_->cursorTracking().setTapeView(nullptr);
        tapeView_->cleanControllerTriad();
        // Without a parent the tape's widget is no longer deleted along with the content widget,
        // which would otherwise destroy it as a child.
        if (QWidget *widget = tapeView_->widget())
            widget->setParent(nullptr);
        tapeView_.reset();
    }
    if (DocumentRulerRole *rulers = ruler()) {
        rulers->setRulerOn(false);
        rulers->cleanControllerTriad();
    }
    MainWindowTracker::shared().removeDrawingWindow(controller_);
    // From here on setViews, docWindowDidResize, docWindowDidScroll, setRulerOn and
    // setAttributesBarOn do nothing, so late resize or scroll events no longer reach the document.
    document_ = nullptr;
}

// --- layout ---------------------------------------------------------------------------------------

double CLVDocumentWindow::leftDrawersWidth() const
{
    // Adds up the drawers standing open on the left. With one of 200 on the left and another on
    // the right the sum is 200; with both on the left their widths are added. A drawer without a
    // background view adds nothing.
    double width = 0;
    for (const CLVDrawer *drawer : {static_cast<const CLVDrawer *>(layersDrawer_.get()), static_cast<const CLVDrawer *>(detailsDrawer_.get())}) {
        if (drawer->slot().openOnLeft() && drawer->backgroundView())
            width += drawer->backgroundView()->width();
    }
    return width;
}

// Places everything inside the content widget: the frames are worked out in one go from the
// content's size, the bar and both drawer slots, then handed to the parts. It does not recentre
// the canvas; setViews and setRulerOn do that around it.
void CLVDocumentWindow::applyContentLayout()
{
    // Placing the parts can resize the content again, whose resize event leads back here by way of
    // docWindowDidResize. The flag ends such a nested call at once. It is reset on the last line,
    // so any new return in between would have to reset it as well.
    if (!content_ || layingOut_)
        return;
    layingOut_ = true;
    WindowContentInput input;
    input.content = {double(content_->width()), double(content_->height())};
    input.attributesBarShown = attributesBarVisible();
    input.attributesBarHeight = CLVAttributeViewController::heightAttributesBar();
    input.layers = layersDrawer_->slot();
    input.details = detailsDrawer_->slot();
    const WindowContentFrames frames = layOutWindowContent(input);
    if (attributesBarVisible())
        attributeBar_->resizeAttributeView();
    view_->setGeometry(toQRectF(clipViewFrame(frames.scrollView)).toRect());
    // The tape covers the canvas's viewport, whose size is only known once the scroll view has its
    // geometry from the line above.
    if (tapeView_ && tapeView_->tapeViewOnScreen() && tapeView_->widget())
        tapeView_->widget()->setGeometry(view_->viewport()->rect());
    // The layout gives a drawer a frame only when it has a place in the content; without one the
    // drawer keeps its old geometry. The drawer arranges its own contents after its background has
    // the new size.
    if (frames.layersDrawer && layersDrawer_->backgroundView()) {
        layersDrawer_->backgroundView()->setGeometry(toQRectF(*frames.layersDrawer).toRect());
        layersDrawer_->clvResizeDrawer();
    }
    if (frames.detailsDrawer && detailsDrawer_->backgroundView()) {
        detailsDrawer_->backgroundView()->setGeometry(toQRectF(*frames.detailsDrawer).toRect());
        detailsDrawer_->clvResizeDrawer();
    }
    // Comes last because the strip's place depends on the widths of the left drawers, which are
    // read from the backgrounds just resized.
    resizeZoomMenuView();
    layingOut_ = false;
}

void CLVDocumentWindow::resizeZoomMenuView()
{
    if (zoomMenu_ && document_)
        zoomMenu_->resizeZoomMenuView(content_, leftDrawersWidth());
}

void CLVDocumentWindow::setViews()
{
    // While the document shuts down the view is no longer moved.
    if (!document_ || document_->shuttingDown())
        return;
    // The point at the centre of the view stays where it is.
    const Point center = controller_.currentScreenCenter();
    // The centre has to be read before the layout, which changes the size of the visible part.
    // Read afterwards, it would be the centre of the new view, and the drawing would seem to jump.
    document_->setZoomCenter(center);
    applyContentLayout();
    controller_.centerOnPoint(center);
    fixMainMenu();
}

// The path for a changed content size. Unlike setViews it does not hold the centre of the view and
// leaves the menu alone.
void CLVDocumentWindow::docWindowDidResize()
{
    if (!document_ || document_->shuttingDown())
        return;
    applyContentLayout();
    // The rulers are told after the layout, so they measure against the canvas's new place. Style
    // editing in progress is cleared before that.
    if (DocumentRulerRole *rulers = ruler(); rulers && rulers->rulerOn()) {
        rulers->clearRulerStyleEditing();
        rulers->hostWindowDidResize();
    }
    view_->setLastFocusClickValid(false);
    view_->queueUpdateOnScreenGraphics();
}

Rect CLVDocumentWindow::clipViewFrame(const Rect &scrollViewFrame) const
{
    // The rulers take a strip at the left and one at the top; the clip view the rest, never
    // less than 10 on a side.
    Rect frame = scrollViewFrame;
    const DocumentRulerRole *rulers = ruler();
    // For a scroll view of 800 by 600 at 0, 0, with a vertical ruler 20 wide and a horizontal one
    // 16 high, the frame becomes 780 by 584 at 20, 16. With the rulers off the frame passes
    // through, apart from the least size.
    if (rulers && rulers->rulerOn()) {
        frame.origin.x += rulers->widthVerticalRuler();
        frame.origin.y += rulers->heightHorizontalRuler();
        frame.size.width -= rulers->widthVerticalRuler();
        frame.size.height -= rulers->heightHorizontalRuler();
    }
    // Only the size is raised to the minimum; the origin stays. A view 25 wide beside a ruler of
    // 20 has 5 left and gets 10, so it reaches past the given frame.
    frame.size = clipViewSize(frame.size);
    return frame;
}

void CLVDocumentWindow::setRulerOn()
{
    DocumentRulerRole *rulers = ruler();
    // The wanted state is read from the document's page settings, so a caller changes those first
    // and then calls this. When rulers and settings agree already, nothing is laid out or redrawn.
    if (!rulers || !document_ || document_->pagesSpec().displayRulers() == rulers->rulerOn())
        return;
    // The point at the centre of the view stays where it is.
    const Point center = controller_.currentScreenCenter();
    document_->setZoomCenter(center);
    // Switched between reading the centre and the layout: clipViewFrame asks whether the rulers
    // are on, so the layout must already see the new state.
    rulers->setRulerOn(document_->pagesSpec().displayRulers());
    applyContentLayout();
    controller_.centerOnPoint(center);
    rulers->refreshRulers();
    content_->update();
    fixMainMenu();
}

// For rulers that are on and have changed their measures: the canvas is laid out anew around its
// centre and the rulers refreshed. Rulers that are off take no room, so there is nothing to do for
// them.
void CLVDocumentWindow::reloadRulers()
{
    DocumentRulerRole *rulers = ruler();
    if (!rulers || !rulers->rulerOn() || !document_)
        return;
    const Point center = controller_.currentScreenCenter();
    applyContentLayout();
    controller_.centerOnPoint(center);
    rulers->refreshRulers();
}

void CLVDocumentWindow::docWindowDidScroll()
{
    if (!document_ || document_->shuttingDown())
        return;
    view_->horizontalScrollBar()->update();
    view_->verticalScrollBar()->update();
    view_->queueUpdateOnScreenGraphics();
    // As after a resize, the remembered focus click no longer counts once the canvas has moved in
    // its view.
    view_->setLastFocusClickValid(false);
}

void CLVDocumentWindow::adjustMinimumWindowSize()
{
    if (!content_)
        return;
    // The minimum follows from both drawer slots, so it has to be worked out again when a drawer's
    // state changes. Fractions are cut off when the size is turned into whole pixels.
    const Size minimum = minimumContentSizeForDrawers(layersDrawer_->slot(), detailsDrawer_->slot());
    content_->setMinimumSize(int(minimum.width), int(minimum.height));
}

namespace {

// Before the window is first shown its layout has not sized the content: the window's size
// stands for it then (the window has no bars yet).
Size drawingContentSize(const QMainWindow &window, const QWidget &content)
{
    const QSize size = window.isVisible() ? content.size() : window.size();
    return {double(size.width()), double(size.height())};
}

} // namespace

void CLVDocumentWindow::makeRoomForDrawerOpening(const CLVDrawer &opening, const CLVDrawer &other)
{
    QMainWindow &window = *controller_.window();
    const Size current = drawingContentSize(window, *content_);
    const Size needed = contentSizeForOpeningDrawer(current, opening.drawerWidth(), other.slot());
    // The window grows by the difference, not to the content's size, because bars outside the
    // content take room too. With a window of 900 by 700, a content of 900 by 620 and a need of
    // 1000 by 620, the window becomes 1000 by 700.
    if (needed != current)
        window.resize(window.width() + int(needed.width - current.width), window.height() + int(needed.height - current.height));
}

void CLVDocumentWindow::makeRoomForLayersDrawerOpening()
{
    makeRoomForDrawerOpening(*layersDrawer_, *detailsDrawer_);
}

void CLVDocumentWindow::makeRoomForGraphicDetailsDrawerOpening()
{
    makeRoomForDrawerOpening(*detailsDrawer_, *layersDrawer_);
}

void CLVDocumentWindow::setAttributesBarOn()
{
    // As with the rulers, the document's page settings hold the wanted state, and nothing happens
    // when the bar already agrees with it.
    if (!document_ || document_->pagesSpec().displayAttributesBar() == attributesBarVisible())
        return;
    attributeBar_->setAttributesBarVisible(document_->pagesSpec().displayAttributesBar());
    setViews();
    // The rulers start lower or higher with the bar.
    if (DocumentRulerRole *rulers = ruler(); rulers && rulers->rulerOn())
        rulers->hostWindowDidResize();
}

// --- commands and menus ---------------------------------------------------------------------------

void CLVDocumentWindow::fixMainMenu()
{
    // Sets check marks and titles from the present state of the window rather than flipping them,
    // so it can be called after any change and as often as needed. An item the menu bar lacks is
    // passed over.
    QMainWindow *window = controller_.window();
    if (!window)
        return;
    if (QAction *item = mainMenuItem(*window, kLayersDrawerMenuTags))
        item->setChecked(layersDrawerOpen());
    if (QAction *item = mainMenuItem(*window, kDetailsDrawerMenuTags))
        item->setChecked(graphicDetailsDrawerOpen());
    if (QAction *item = mainMenuItem(*window, kRulersMenuTags))
        item->setChecked(document_ && document_->pagesSpec().displayRulers());
    if (QAction *item = mainMenuItem(*window, kToolbarMenuTags)) {
        // isHidden is used rather than isVisible: a toolbar in a window not yet on screen is not
        // visible, but it is not hidden either, and the item should then offer to hide it.
        const bool shown = toolbar_ && !toolbar_->isHidden();
        const QString title = shown ? QStringLiteral("Hide Toolbar") : QStringLiteral("Show Toolbar");
        if (item->text() != title)
            item->setText(title);
    }
    if (QAction *item = mainMenuItem(*window, kAttributesMenuTags)) {
        const QString title = attributesBarVisible() ? QStringLiteral("Hide Attributes") : QStringLiteral("Show Attributes");
        if (item->text() != title)
            item->setText(title);
    }
}

// Answers whether a menu item should be enabled. The find and spelling actions depend on their
// sheets, and a missing sheet disables them; the two that clear highlights ask the document
// instead.
bool CLVDocumentWindow::validateMenuAction(const QString &action) const
{
    auto *find = triadMemberAs<FindSheetRole>(triadMember(TriadRole::Find));
    auto *spelling = triadMemberAs<SpellingHandlerRole>(triadMember(TriadRole::Spelling));
    if (action == QLatin1String("spellingDocumentAction:") || action == QLatin1String("checkSpellingDocumentAction:"))
        return spelling && spelling->anyTextInDocument();
    if (action == QLatin1String("checkSpelling:") || action == QLatin1String("spellingSelectionAction:"))
        return spelling && spelling->anyTextInSelections();
    if (action == QLatin1String("spellClearHighlights:") || action == QLatin1String("findClearHighlights:"))
        return document_ && document_->anyHighlights();
    if (action == QLatin1String("findNext:"))
        return find && find->findNextPossible();
    if (action == QLatin1String("findPrevious:"))
        return find && find->findPreviousPossible();
    if (action == QLatin1String("replace:"))
        return find && find->replacePossible();
    if (action == QLatin1String("replaceAll:"))
        return find && find->replaceAllPossible();
    if (action == QLatin1String("replaceAndNext:") || action == QLatin1String("replaceAndPrevious:"))
        return find && find->replacePossible() && find->findNextPossible();
    // An action not named above counts as enabled. True therefore does not mean that
    // performWindowAction knows the action.
    return true;
}

// The result tells whether the action's name belongs to the window, not whether something was
// done: a find command without a find sheet still returns true. False leaves the action to the
// caller.
bool CLVDocumentWindow::performWindowAction(const QString &action)
{
    auto *find = triadMemberAs<FindSheetRole>(triadMember(TriadRole::Find));
    auto *spelling = triadMemberAs<SpellingHandlerRole>(triadMember(TriadRole::Spelling));
    auto *ignored = triadMemberAs<IgnoredWordsRole>(triadMember(TriadRole::IgnoredWords));
    // Each name is paired with a method of the find sheet's role and called through the pointer,
    // so a new find command needs one row here, and a line in validateMenuAction if it can be
    // disabled.
    const std::pair<const char *, void (FindSheetRole::*)()> findCommands[] = {
        {"findSheet:", &FindSheetRole::runFindSheet},
        {"findNext:", &FindSheetRole::findNext},
        {"findPrevious:", &FindSheetRole::findPrevious},
        {"findClearHighlights:", &FindSheetRole::findClearHighlights},
        {"replace:", &FindSheetRole::replaceMenuAction},
        {"replaceAndNext:", &FindSheetRole::replaceAndFindNextMenuAction},
        {"replaceAndPrevious:", &FindSheetRole::replaceAndFindPreviousMenuAction},
        {"replaceAll:", &FindSheetRole::replaceAllMenuAction},
    };
    for (const auto &command : findCommands) {
        if (action == QLatin1String(command.first)) {
            if (find)
                (find->*command.second)();
            return true;
        }
    }
    static const char *const kSpellingCommands[] = {
        "ignoreSpelling:", "changeSpelling:", "checkSpelling:", "showGuessPanel:", "spellingSelectionAction:",
        "spellingDocumentAction:", "checkSpellingDocumentAction:", "spellClearHighlights:",
    };
    for (const char *command : kSpellingCommands) {
        if (action == QLatin1String(command)) {
            // The spelling member gets the action's name and tells the commands apart itself; a
            // name added to this list must be one it understands.
            if (spelling)
                spelling->performSpellingAction(action);
            return true;
        }
    }
    if (action == QLatin1String("showIgnoredSpellings:")) {
        if (ignored)
            ignored->runIgnoreSpellWordSheet();
        return true;
    }
    if (action == QLatin1String("showPropertiesAction:")) {
        showPropertiesSheet();
        return true;
    }
    if (action == QLatin1String("numerateAction:")) {
        // Numbering is not a tool: no toolbar item stays chosen while its sheet runs.
        if (toolbar_)
            toolbar_->setSelectedItemIdentifier(QString());
        showNumerateSheet();
        return true;
    }
    if (action == QLatin1String("timeFormatAction:")) {
        showTimeFormatSheet();
        return true;
    }
    return false;
}

void CLVDocumentWindow::warnSomeFontsNotFound(const QStringList &fontNames)
{
    // Without a shell, a default one made for this line supplies the base font's name, so the text
    // can be built for a window made alone.
    const MissingFontAlertTexts texts = missingFontAlertTexts(fontNames, shell_ ? shell_->appBaseFontName() : DocumentWindowShell().appBaseFontName());
    auto *alert = new QMessageBox(QMessageBox::Information, texts.message, texts.message, QMessageBox::Ok | QMessageBox::Cancel,
                                  controller_.window());
    alert->setInformativeText(texts.informative);
    alert->setWindowModality(Qt::WindowModal);
    // open() returns at once, so the alert has to outlive this method. It is made on the heap and
    // deletes itself when closed, and the caller goes on without an answer.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
}

bool CLVDocumentWindow::pasteLayersIntoTable(const QMimeData &data, Index index)
{
    CLVLayersTableView *table = layersDrawer_ ? layersDrawer_->layersTableView() : nullptr;
    // False when there is no table to paste into, as well as when the table takes nothing from the
    // data.
    return table && table->pasteLayersFromPasteboard(data, index);
}

// --- toolbar choices ------------------------------------------------------------------------------

QToolBar *CLVDocumentWindow::windowToolbar() const
{
    return toolbar_;
}

QString CLVDocumentWindow::buttonIDWithToolbarItem(const QAction *item) const
{
    return toolbar_ ? toolbar_->buttonIDWithToolbarItem(item) : QString();
}

std::optional<PlistArray> CLVDocumentWindow::scanToolbarSelectedButtonPairs() const
{
    // No value means that there is no toolbar to scan, which a caller can tell apart from a
    // toolbar that yields an empty list.
    if (!toolbar_)
        return std::nullopt;
    return scanToolbarButtonPairs(toolbar_->visibleItemChoices());
}

QStringList CLVDocumentWindow::initialSelectedToolBarIdentifiersForToolBarItem(const QString &identifier)
{
    const PlistArray documentPairs = document_ ? document_->holdToolbarSelectedButtonPairs() : PlistArray();
    const PlistArray masterPairs = shell_ ? shell_->masterToolbarButtonPairs() : PlistArray();
    // The choices stored with the document and the master list are tried first, then the shell's
    // own selection for the item, and last an empty list. A missing document or shell simply adds
    // no pairs.
    if (std::optional<QStringList> stored = initialPairs_.take(identifier, documentPairs, masterPairs))
        return *stored;
    if (shell_)
        return shell_->selectedToolBarIdentifiersForToolBarItem(identifier).value_or(QStringList());
    return {};
}

void CLVDocumentWindow::recordSelectedIdentifier(const QStringList &selection, const QString &buttonID)
{
    // The choice is kept twice: in this window's own pairs and, when there is a shell, in the
    // master list that initialSelectedToolBarIdentifiersForToolBarItem reads for windows to come.
    recordToolbarButtonPair(toolbarSelectedButtonPairs_, buttonID, selection);
    if (shell_)
        shell_->recordSelectedIdentifierForMasterToolBarButton(selection, buttonID);
}

} // namespace velloran
