// The drawing window around a controller's canvas, built in code: a content widget holding the
// attribute bar, the canvas's scroll view and the layers and details drawers, placed by the
// window layout's arithmetic on every resize; the zoom strip; the window delegate; the sheets and
// sub-controllers that live as long as the window. It is the controller's DocumentWindowParts.
//
// Made by makeDrawingWindow (DrawingWindowFactory.h); the controller owns it.
#pragma once

#include "canvas/context/DocumentWindowParts.h"
#include "canvas/doubleclick/CanvasDoubleClick.h"
#include "canvas/drawingsettings/DrawingSettingsWindow.h"
#include "foundation/LiveObjects.h"
#include "model/hosts/CursorKind.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"
#include "ui/WindowServices.h"
#include "ui/context/ControllerTriadMember.h"
#include "ui/context/WindowLayersTable.h"
#include "ui/context/WindowToolbarChoices.h"
#include "ui/frame/CLVDrawer.h"
#include "ui/panels/toolbar/ToolbarButtonPairs.h"

#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace velloran {

class ActionResponder;
class CLVAttributeViewController;
class CanvasApplicationServices;
class CanvasContext;
class CanvasCommands;
class CanvasMenuPresenter;
class CanvasToolOperations;
class WindowCanvasRuler;
class CanvasDropDestination;
class CursorLoader;
class TextAreaTabMarkers;
class CLVDocument;
class CLVToolbar;
class CLVDocumentController;
class CLVDocumentView;
class DrawingContentWidget;
class CLVFilletPanel;
class CLVGDetailsDrawer;
class CLVLayersDrawer;
class CLVWindowDelegate;
class WindowContext;
class CLVZoomMenuController;
class DocumentWindowContext;
class TouchBarController;
class DocumentRulerRole;
class DocumentWindowShell;
class FindSheetRole;
class IgnoredWordsRole;
class SpellingHandlerRole;
class WindowTapeView;
class CLVTape;
class WindowToolPalette;

// Makes the window's sheets by role; the default makes stand-ins.
using TriadMemberFactory = std::function<std::unique_ptr<ControllerTriadMember>(
    TriadRole, CLVDocumentController *, CLVDocument *, CanvasContext *)>;
[[nodiscard]] std::unique_ptr<ControllerTriadMember> makeStandInTriadMember(TriadRole role, CLVDocumentController *controller,
                                                                            CLVDocument *document, CanvasContext *canvas);

// Main-menu tags the window keeps in step.
inline constexpr int kLayersDrawerMenuTags[2] = {500000, 8501000};
inline constexpr int kDetailsDrawerMenuTags[2] = {600000, 8601000};
inline constexpr int kRulersMenuTags[2] = {600000, 8615000};
inline constexpr int kToolbarMenuTags[2] = {700000, 9721000};
inline constexpr int kAttributesMenuTags[2] = {700000, 9728000};

// What shows behind the pages where the window has no canvas: a grey between the palette's
// button face and its shadow, darker than the window colour as the space under a page is.
[[nodiscard]] QColor underPageBackgroundColor();

class CLVDocumentWindow : public DocumentWindowParts,
                          public DrawerWindowHost,
                          public HorizontalRulerHeightRole,
                          public DrawingSettingsWindow,
                          public WindowLayersTable,
                          public WindowToolbarChoices {
public:
    // The window keeps a copy of the services (none: no context menu, as their comments say).
    CLVDocumentWindow(CLVDocumentController &controller, DocumentWindowShell *shell, TriadMemberFactory factory,
                      WindowServices services = {});
    ~CLVDocumentWindow() override;

    // The window made around the controller's canvas while it is that controller's parts; none
    // before the controller takes it, once it has let it go, or for parts of another kind.
    [[nodiscard]] static CLVDocumentWindow *windowOf(const CLVDocumentController &controller);
    // What the program handed the window when it was made.
    [[nodiscard]] const WindowServices &services() const { return services_; }
    // What the window's bars, drawers, sheets and the palettes that follow it reach it through;
    // made first of the window's parts and dropped last.
    [[nodiscard]] WindowContext &windowContext() const;

    // --- window set-up ---
    // The first layout (prepareForDisplay), then the canvas takes the keyboard, the tools are
    // read once, the window's observers start and the drawing prepares its layers.
    void windowDidLoad(const PlistDictionary &configuration);
    // Places the window from the drawing's window configuration ("WindowLocation", "LayerOpen",
    // "GraphicDetailsOpen") and lays it out.
    void prepareForDisplay(const PlistDictionary &configuration);
    // A duplicate of the window whose configuration is given: 25 to the right and lower, kept
    // on its screen; nothing without a "WindowLocation".
    void restoreAfterDuplicate(const PlistDictionary &configuration);
    [[nodiscard]] int tabbingMode() const { return tabbingMode_; }

    [[nodiscard]] QWidget *contentWidget() const { return content_; }
    // The colour the content widget shows where nothing covers it; none before windowDidLoad.
    [[nodiscard]] QColor windowBackgroundColor() const;
    void setWindowBackgroundColor(const QColor &color);
    [[nodiscard]] CLVLayersDrawer &layersDrawer() const { return *layersDrawer_; }
    bool pasteLayersIntoTable(const QMimeData &data, Index index) override;
    [[nodiscard]] CLVGDetailsDrawer &graphicDetailsDrawer() const { return *detailsDrawer_; }
    [[nodiscard]] CLVZoomMenuController *zoomMenuController() const { return zoomMenu_.get(); }
    // The touch bar the window would offer: a model here, dropped whenever a graphic changes.
    [[nodiscard]] TouchBarController *touchBarController() const { return touchBar_.get(); }
    [[nodiscard]] CLVWindowDelegate *windowDelegate() const { return windowDelegate_.get(); }
    [[nodiscard]] CLVAttributeViewController *attributeBar() const { return attributeBar_.get(); }
    [[nodiscard]] ControllerTriadMember *triadMember(TriadRole role) const;
    // The window's fillet sheet; none when the fillet member is of another kind.
    [[nodiscard]] CLVFilletPanel *filletPanel() const;
    // The ruler's role; none when the ruler member is of another kind.
    [[nodiscard]] DocumentRulerRole *ruler() const;
    // The height the window's ruler style gives the horizontal ruler; the factory style's
    // while the window has no drawn rulers.
    [[nodiscard]] double horizontalRulerHeight() const override;
    [[nodiscard]] const HorizontalRulerHeightRole *horizontalRulerHeightRole() const override { return this; }
    [[nodiscard]] DrawingSettingsWindow *drawingSettingsWindow() override { return this; }

    // --- the document settings sheets: the window's show commands (made on first use) ---
    void showPropertiesSheet();
    void showNumerateSheet();
    void showTimeFormatSheet();

    // --- drawers ---
    void openGDetailsDrawer();
    void openLayersDrawer();

    // --- DocumentWindowParts ---
    [[nodiscard]] bool attributesBarVisible() const override;
    void syncAttributesBar() override;
    void redisplayAttributeView() override;
    [[nodiscard]] bool layersDrawerOpen() const override;
    [[nodiscard]] bool graphicDetailsDrawerOpen() const override;
    // Shows the focus bubble in the drawer's text bubble value field.
    void syncGDetailsDrawer() override;
    [[nodiscard]] std::int32_t inspectingTxtBubbleIndex() const override;
    void setInspectingTxtBubbleIndex(std::int32_t index) override;
    void syncLayersDrawer() override;
    void syncLayersMenu() override;
    void invalidateZoomMenuView() override;
    void zoomChanged() override;
    void windowBecameMain() override;
    void windowResignedMain() override;
    [[nodiscard]] bool isRulerOn() const override;
    void invalidateGraphicRulers() override;
    [[nodiscard]] double rulerTickSpacing(bool minorTicks) const override;
    void refreshRulers() override;
    void documentDidRevert() override;
    void updateMarkersForGraphic(CLVGraphic &graphic) override;
    void shutDown() override;
    void runExportDocumentWithFileType(FileTypeCode type) override;
    void cleanControllerTriad() override;
    void documentDeallocating() override;

    // --- DrawingSettingsWindow (CLVDocumentWindowDrawingSettings.cpp) ---
    [[nodiscard]] const CLVRulerStyle *windowRulerStyle() const override;
    void setWindowRulerStyle(const CLVRulerStyle &style) override;
    void linkGrid() override;
    void syncPageSetupPalette() override;
    void syncPagesPalette() override;

    // --- DrawerWindowHost and layout ---
    [[nodiscard]] QWidget *drawerParent() const override { return content_; }
    void makeRoomForLayersDrawerOpening() override;
    void makeRoomForGraphicDetailsDrawerOpening() override;
    void setViews() override;
    void docWindowDidResize() override;
    void adjustMinimumWindowSize() override;
    void setAttributesBarOn() override;
    // Turns the rulers on or off as the pages spec shows them, keeping the point at the centre of
    // the view in place; nothing when they already match.
    void setRulerOn() override;
    // While the rulers are on: the clip view, zoom and centre again, then the rulers.
    void reloadRulers();
    // The canvas scrolled: the scroll bars redraw and the on-screen lists are rebuilt.
    void docWindowDidScroll();

    // --- tools and the tape (CLVDocumentWindowTools.cpp) ---
    // The shared tool palette, not owned; also handed to the controller for the canvas.
    void setToolPalette(WindowToolPalette *palette);
    [[nodiscard]] WindowToolPalette *toolPalette() const { return toolPalette_; }
    // The chosen tool changed: cursors, the toolbar's tool item, snap watching and the tape.
    void selectedToolDidChange();
    // The window's tape view, owned from now on; also handed to the canvas.
    void setTapeView(std::unique_ptr<WindowTapeView> tapeView);
    [[nodiscard]] CLVTape *tape() const { return tape_.get(); }
    [[nodiscard]] WindowTapeView *tapeView() const { return tapeView_.get(); }
    // Shows the tape view over the canvas's viewport, or clears and hides it.
    void showTapeView(bool flag);

    // --- the canvas's commands by name ---
    // The canvas's own commands, first in the responder chain while the window is in front;
    // none before the canvas's tools are installed and after the drawing goes.
    [[nodiscard]] CanvasCommands *canvasCommands() const { return canvasCommands_.get(); }
    // The same while they answer the keys of the canvas the context belongs to; none otherwise.
    [[nodiscard]] CanvasCommands *canvasCommandsAnsweringKeysOf(const CanvasContext &canvas) const;
    // The application's side of them (heads-up message, Repeat, quick keys); not owned.
    void setCanvasApplicationServices(CanvasApplicationServices *services);

    // --- the click beside the canvas ---
    // What brings graphics lying off the canvas back onto it; none leaves such a click alone.
    using OffCanvasRescue = std::function<void(CLVDocumentView &)>;
    void setOffCanvasRescue(OffCanvasRescue rescue) { offCanvasRescue_ = std::move(rescue); }
    // A left press on the canvas's viewport beside the canvas: the rescue runs and the press
    // goes no further. Answers whether it took the press.
    bool mouseDownBesideCanvas(Point viewportPoint);

    // --- commands and menus ---
    void fixMainMenu();
    // Whether a menu command of the window's find and spelling sheets can run now.
    [[nodiscard]] bool validateMenuAction(const QString &action) const;
    // Relays a find or spelling command to its sheet, or opens the document settings sheet of
    // "showPropertiesAction:", "numerateAction:" or "timeFormatAction:"; false for another action.
    bool performWindowAction(const QString &action);
    // The alert after a PDF ungroup missed fonts (shown window-modal; its answer is not used).
    void warnSomeFontsNotFound(const QStringList &fontNames) override;

    // --- toolbar ---
    [[nodiscard]] CLVToolbar *toolbar() const { return toolbar_; }
    [[nodiscard]] QToolBar *windowToolbar() const override;
    [[nodiscard]] QString buttonIDWithToolbarItem(const QAction *item) const override;
    // The choices of the visible toolbar items, for the drawing to store; none when no item
    // shows one.
    [[nodiscard]] std::optional<PlistArray> scanToolbarSelectedButtonPairs() const override;

    // --- toolbar choices ---
    [[nodiscard]] QStringList initialSelectedToolBarIdentifiersForToolBarItem(const QString &identifier) override;
    void recordSelectedIdentifier(const QStringList &selection, const QString &buttonID) override;
    [[nodiscard]] const PlistArray &toolbarSelectedButtonPairs() const { return toolbarSelectedButtonPairs_; }

    // --- the layers drawer ---
    void refreshLayersDrawer() override;
    void requestGInspectHighlightWithLayerIndex(Index row) override;
    void clearGInspectHighlight() override;
    // The layers table's edit commands while it has the focus of the open drawer; else none.
    [[nodiscard]] ActionResponder *focusedLayersTableResponder() const;
    // The layers table's paste position, for the canvas's paste and drop of layers.
    [[nodiscard]] std::optional<Index> layersPasteIndex() const override;
    bool registerLayerStatesUndo(const PlistArray &before, const PlistArray &after) override;
    [[nodiscard]] double attributesBarHeightShown() const override;

private:
    [[nodiscard]] double leftDrawersWidth() const;
    void applyContentLayout();
    void resizeZoomMenuView();
    void makeRoomForDrawerOpening(const CLVDrawer &opening, const CLVDrawer &other);
    // Window set-up, after the parts are made (CLVDocumentWindowTools.cpp).
    void observeWindowNotifications();
    void stopObservingWindowNotifications();
    // The canvas's tools and the rescue beside the canvas, until the drawing goes away.
    void installCanvasTools();
    void uninstallCanvasTools();
    // The shared selection and zoom palettes on the canvas's gestures and the main palette on its
    // key chain; taken off again before the drawing goes.
    void installToolPalettesOnCanvas();
    // The cursor of a kind a creation tool names; none while its image is missing.
    [[nodiscard]] std::optional<QCursor> creationCursor(CursorKind kind);
    void uninstallToolPalettesFromCanvas();
    [[nodiscard]] Rect clipViewFrame(const Rect &scrollViewFrame) const;

    CLVDocumentController &controller_;
    // Entered first in the constructor and taken out last in the destructor's body: windowOf().
    std::optional<LiveObjects<CLVDocumentWindow, CLVDocumentController>::Entry> live_;
    CLVDocument *document_;
    CLVDocumentView *view_;
    DocumentWindowShell *shell_;
    const WindowServices services_;
    std::unique_ptr<DocumentWindowContext> context_;
    QPointer<QWidget> content_;
    // The same widget, as the class that paints the window's background.
    QPointer<DrawingContentWidget> drawingContent_;
    std::unique_ptr<CLVAttributeViewController> attributeBar_;
    std::unique_ptr<CLVLayersDrawer> layersDrawer_;
    std::unique_ptr<CLVGDetailsDrawer> detailsDrawer_;
    std::unique_ptr<CLVZoomMenuController> zoomMenu_;
    std::unique_ptr<TouchBarController> touchBar_;
    std::unique_ptr<CLVWindowDelegate> windowDelegate_;
    CLVToolbar *toolbar_ = nullptr;
    WindowToolPalette *toolPalette_ = nullptr;
    // The document's tape, which the canvas and the tape view read; made with the canvas tools.
    std::unique_ptr<CLVTape> tape_;
    std::unique_ptr<WindowTapeView> tapeView_;
    OffCanvasRescue offCanvasRescue_;
    // The canvas's commands by name, over the tools; the double click, the key chain and the
    // bucket fill send to it. Declared first so that it outlives the tools, whose pending fill
    // tells it when it ends.
    std::unique_ptr<CanvasCommands> canvasCommands_;
    CanvasApplicationServices *canvasServices_ = nullptr;
    // The canvas's context menus, over the commands; none when the program installs no factory.
    std::unique_ptr<CanvasMenuPresenter> canvasMenuPresenter_;
    // The canvas's own mouse tools, installed on the view's gestures for the window's life.
    std::unique_ptr<CanvasToolOperations> toolOperations_;
    // The rulers as the canvas's gestures see them.
    std::unique_ptr<WindowCanvasRuler> canvasRuler_;
    QPointer<CLVDocumentView> toolOperationsView_;
    // The canvas the shared tool palettes are installed on, so that they leave it with the drawing.
    QPointer<CLVDocumentView> toolPalettesView_;
    // Everything dropped on the canvas: the view's drop handler for the window's life.
    std::unique_ptr<CanvasDropDestination> drops_;
    // The creation tools' cursors, made from the bundle's images on first use.
    std::unique_ptr<CursorLoader> creationCursors_;
    // The edited text's tab markers, drawn by the canvas with the handles.
    std::unique_ptr<TextAreaTabMarkers> tabMarkers_;
    QPointer<QObject> eventWatcher_;
    std::vector<QMetaObject::Connection> scrollConnections_;
    std::map<TriadRole, std::unique_ptr<ControllerTriadMember>> members_;
    PlistArray toolbarSelectedButtonPairs_;
    ToolbarInitialPairs initialPairs_;
    int tabbingMode_ = 0;
    bool layingOut_ = false;

    // --- coalesced details drawer resynchronisation ---
public:
    void requestGDetailsDrawerSync() override;
};

} // namespace velloran
