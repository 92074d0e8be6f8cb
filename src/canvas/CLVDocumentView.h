// CLVDocumentView: the canvas of one document window. It shows the document on the viewport of
// a scroll area (geometry in CanvasGeometry), turns model changes into repaints of viewport
// rectangles, reads Qt's input through one CanvasEventAdapter, and owns the collaborators that do
// the rest, each in a room of its own: the selection, the drawing, the lists on screen, the
// cursors, the gestures' dispatch, the key chain, the menu state, the snaps, the trackpad
// gestures, the clipboard's state, the model's roles and in-place text editing (see
// src/canvas/README.md). They reach the view through its CanvasContext and small hosts in this
// folder (CanvasView*Host); nothing outside this folder needs this header but what makes and
// installs a view.
//
// Ownership: the window's controller creates the view and installs itself and the document with
// setController(); both are plain pointers, cleared when the view is deactivated. Deactivation
// happens once, before the controller goes away; a deactivated view holds no model object.
//
// The implementation is split by concern: CLVDocumentView.cpp (set-up, tear-down, redraw and
// replacement), CLVDocumentViewEvents.cpp (Qt's events), and one small file for each of the few
// services left on the view itself (cursors, hit test, held keys, keys, selection, snaps, style).
#pragma once

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/CanvasViewContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/CanvasEventAdapter.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/cursors/CanvasViewCursor.h"
#include "canvas/context/DocViewFlags.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/GroupMemberRoles.h"
#include "canvas/editing/CanvasTextEditing.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QTimer>

class QPainter;

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CanvasClipboardState;
class CanvasModelRoles;
class CanvasViewRolesHost;
class CanvasCommandFrame;
class CanvasRepeatHost;
class CanvasCommandSettings;
class CanvasTrackpadGestures;
class CanvasGestures;
class CanvasViewGesturesHost;
class CanvasKeyChain;
class CanvasMenuState;
class CanvasPaintContext;
class CanvasOnScreenLists;
class CanvasViewDrawing;
class CanvasViewHosts;
class CanvasViewTextEditingHost;
class CanvasViewCreationHost;
class CanvasTabMarkers;
class CanvasCursorTracking;
class CanvasSnaps;
class CanvasViewCursorHost;
class CLVDocumentController;
class CLVAffineTrans;
class CLVLayer;

class CLVDocumentView : public QAbstractScrollArea, public GraphicViewHost {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // The focus-click point while none is valid.
    static constexpr Point kNoFocusClickPoint{-5000, -5000};
    // The fraction of the visible area that one autoscroll step of a drag moves.
    static constexpr double kAutoscrollMoveFraction = 0.05;

    // The services are the program's (CanvasServices.h); a view made without them refuses what
    // they would take.
    explicit CLVDocumentView(QWidget *parent = nullptr, CanvasServices services = {});
    ~CLVDocumentView() override;

    // The canvas is each of the view's sides itself; the model's roles answer for it.
    [[nodiscard]] InsertionViewRole *asInsertionViewRole() override;
    [[nodiscard]] SnapCanvasRole *asSnapCanvasRole() override;
    // The point a creation places: through the drawing's grid pair (grids, vertices).
    [[nodiscard]] Point pointSnap(Point point, CLVGraphic &graphic) override;
    [[nodiscard]] CanvasSelectionHost *asCanvasSelectionHost() override { return &selection_; }
    [[nodiscard]] const KnobVisibilityRole *asKnobVisibilityRole() const override;
    [[nodiscard]] BezierCreationHost *asBezierCreationHost() override;
    [[nodiscard]] TextEditingHost *asTextEditingHost() override { return textEditing_.get(); }
    [[nodiscard]] TextDrawingHost *asTextDrawingHost() override { return textEditing_.get(); }

    // What the view's tools, sessions and commands work with.
    [[nodiscard]] CanvasContext &canvasContext() { return context_; }
    [[nodiscard]] const CanvasContext &canvasContext() const { return context_; }
    // What the program gave the canvas when it was made.
    [[nodiscard]] const CanvasServices &services() const { return services_; }
    // The canvas's drawing: the repaint, the kept picture, the overlays and the highlight
    // (canvas/drawing/CanvasViewDrawing.h).
    [[nodiscard]] CanvasViewDrawing &drawing() { return *drawing_; }
    // The lists of graphics on screen (canvas/onscreen/CanvasOnScreenLists.h).
    [[nodiscard]] CanvasOnScreenLists &onScreen() { return *onScreen_; }

    // --- owners ---------------------------------------------------------------------------------
    [[nodiscard]] CLVDocument *graphicDocument() const override { return document_; }
    [[nodiscard]] CLVDocumentController *graphicController() const { return controller_; }
    // Installs both back references without owning them; also sizes the canvas for the document.
    void setController(CLVDocumentController *controller, CLVDocument *document);

    // --- geometry -------------------------------------------------------------------------------
    [[nodiscard]] const CanvasGeometry &canvasGeometry() const { return geometry_; }
    // The canvas size from the document's pages and print settings; re-read after a page change.
    void updateCanvasSize();
    void setZoomPercent(double percent);
    void setScrollOrigin(Point origin);
    [[nodiscard]] Rect documentVisibleRect() const override { return geometry_.visibleRect(); }
    [[nodiscard]] Rect centerScanRect(const Rect &rect) const override { return geometry_.centerScanRect(rect); }
    [[nodiscard]] Point convertPointFromWindow(Point windowPoint) const override;

    // --- flags ----------------------------------------------------------------------------------
    [[nodiscard]] std::uint64_t docViewFlags() const { return flags_; }
    [[nodiscard]] bool docViewFlag(DocViewFlagBit bit) const { return (flags_ & docViewFlagMask(bit)) != 0; }
    void setDocViewFlag(DocViewFlagBit bit, bool on);
    // Groups ask it too (KnobVisibilityRole) before they draw their members' handles.
    [[nodiscard]] bool knobsHidden() const { return docViewFlag(kKnobsHiddenBit); }
    void setKnobsHidden(bool flag) { setDocViewFlag(kKnobsHiddenBit, flag); }
    [[nodiscard]] bool lastFocusClickValid() const { return docViewFlag(kLastFocusClickValidBit); }
    void setLastFocusClickValid(bool flag) { setDocViewFlag(kLastFocusClickValidBit, flag); }
    [[nodiscard]] bool tapeCursorActive() const { return docViewFlag(kTapeCursorActiveBit); }
    void setTapeCursorActive(bool flag) { setDocViewFlag(kTapeCursorActiveBit, flag); }
    [[nodiscard]] bool crossOversPresent() const { return docViewFlag(kCrossOversPresentBit); }
    void setCrossOversPresent(bool flag) override { setDocViewFlag(kCrossOversPresentBit, flag); }
    [[nodiscard]] bool holdOffColorSync() const { return docViewFlag(kHoldOffColorSyncBit); }
    void setHoldOffColorSync(bool flag) { setDocViewFlag(kHoldOffColorSyncBit, flag); }
    [[nodiscard]] bool abstractFillActive() const { return docViewFlag(kAbstractFillActiveBit); }
    void setAbstractFillActive(bool flag) { setDocViewFlag(kAbstractFillActiveBit, flag); }
    void setAnySpellHighlightsPossible(bool flag) { setDocViewFlag(kAnySpellHighlightsPossibleBit, flag); }
    void setAnyFindHighlightsPossible(bool flag) { setDocViewFlag(kAnyFindHighlightsPossibleBit, flag); }
    [[nodiscard]] Point lastFocusClickPoint() const { return lastFocusClickPoint_; }
    void setLastFocusClickPoint(Point point) { lastFocusClickPoint_ = point; }

    // --- cursor ---------------------------------------------------------------------------------
    // The cursor shown over the page area (cursors/CanvasViewCursor.h); the model's kinds reach it
    // through setDocumentCursor.
    [[nodiscard]] CanvasViewCursor &viewCursor() { return *viewCursor_; }
    void setDocumentCursor(CursorKind kind) override;

    // --- the clipboard's state and the trackpad gestures ------------------------------------------
    // The drop handler, the paste memory, the command sender, the clipboard items still owed
    // (canvas/clipboard/CanvasClipboardState.h).
    [[nodiscard]] CanvasClipboardState &clipboardState() const { return *clipboard_; }
    // The trackpad gestures: pinches and rotations (canvas/gestures/CanvasTrackpadGestures.h).
    [[nodiscard]] CanvasTrackpadGestures &trackpadGestures() { return *trackpadGestures_; }

    // --- snap objects and snap toggles (canvas/snapping/CanvasSnaps.h, SnapCommands.h) -----------
    [[nodiscard]] CanvasSnaps &snaps() { return *snaps_; }
    // Every snap object made so far lets go of its snap.
    void clearSnaps();

    // --- redraw requests ------------------------------------------------------------------------
    void invalidateGraphic(CLVGraphic &graphic) override;
    // CanvasContext's: a dragged graphic's step shift told to the picture's cache.
    void graphicTranslating(const CLVGraphic *graphic, Point vector);
    void graphicDragStarting(const CLVGraphic &graphic);
    void dragTranslationsEnded(const GraphicList &graphics);
    void invalidateGraphics(const GraphicList &graphics);
    void invalidateOnScreenOverlappingGraphics(CLVGraphic *graphic);
    // The document rectangle, grown by one point and aligned outwards to whole device pixels,
    // becomes one viewport update. Nothing without a document.
    void setNeedsDisplayInRect(const Rect &rect) override;
    // The same area repainted for what is drawn over the drawing alone (rubber bands, drawn
    // cursors, a dragged picture, the tools' lines): the kept picture of the drawing stays.
    void setMarksNeedDisplayInRect(const Rect &rect);
    void setNeedsDisplay() override;
    [[nodiscard]] bool rectVisible(const Rect &rect) const override;
    [[nodiscard]] bool rectDrawnAhead(const Rect &rect) const override;
    void refreshViewMenuAction();

    // --- the model's roles, replacing graphics (roles/CanvasModelRoles.h) --------------------------
    [[nodiscard]] CanvasModelRoles &modelRoles() const { return *modelRoles_; }

    // --- tear-down ------------------------------------------------------------------------------
    void deactivateDocumentView();
    void cleanControllerTriad();

    // --- in-place text editing (editing/CanvasTextEditing.h) ------------------------------------
    // The field editor, the shared text layout, the tab markers' menu and the double click on text.
    [[nodiscard]] CanvasTextEditing &textEditing() { return *textEditing_; }
    [[nodiscard]] const CanvasTextEditing &textEditing() const { return *textEditing_; }

    // --- the selection, its nodes and the in-place edit (selection/CanvasSelection.h) ---------
    [[nodiscard]] CanvasSelection &selection() { return selection_; }
    [[nodiscard]] const CanvasSelection &selection() const { return selection_; }
    [[nodiscard]] bool shouldCheckRuler() const override;

    // --- on-screen lists: the model's side of onScreen() ----------------------------------------
    void queueUpdateOnScreenGraphics() override { setDocViewFlag(kOnScreenGraphicsValidBit, false); }
    bool holdOnScreenNotice(CLVGraphic &graphic) override;
    [[nodiscard]] const GraphicList &onScreenCrossOverGraphics() override;
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> onScreenFlowAroundText() override;

    // --- events ---------------------------------------------------------------------------------
    [[nodiscard]] CanvasEventAdapter &eventAdapter() { return eventAdapter_; }
    // The event being handled, or the last one handled.
    [[nodiscard]] const CanvasEvent &currentEvent() const { return currentEvent_; }

    // The autoscroll edge code of a drag at a window point: 0 none, 1 outside the visible area or
    // over a palette that takes dragged graphics (CanvasServices::pointerOverDropPalette), 3 to 14 the
    // side and band of the visible area's edge.
    [[nodiscard]] int mousePositionOnWindow(Point locationInWindow) const;
    [[nodiscard]] std::optional<Point> mouseLocationOutsideOfEventStream() const override;
    // The keys held now, asked of the keyboard (CLVDocumentViewHeldKeys.cpp).
    [[nodiscard]] std::uint64_t heldModifierFlags() const override;
    // Where key presses go once the field editor has not taken them (keys/CanvasKeyChain.h).
    [[nodiscard]] CanvasKeyChain &keyChain();

    // --- the host of the creation steps (CanvasViewCreationHost.h) -------------------------------
    [[nodiscard]] CanvasViewCreationHost &creationHost() { return *creationHost_; }
    [[nodiscard]] double zoomPercent() const { return geometry_.zoomPercent(); }

    // The mouse gestures: the dispatch, creation, moving and measuring (canvas/dispatch/).
    [[nodiscard]] CanvasGestures &gestures() { return *gestures_; }
    // The graphic being created, drawn on every pass until the creation finishes.
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &creatingGraphic() const { return creatingGraphic_; }
    void setCreatingGraphic(std::shared_ptr<CLVGraphic> graphic) { creatingGraphic_ = std::move(graphic); }

    // --- menu state (menus/CanvasMenuState.h) --------------------------------------------------
    [[nodiscard]] CanvasMenuState &menuState() { return *menuState_; }
    [[nodiscard]] const CanvasMenuState &menuState() const { return *menuState_; }
    // The model's graphics ask for it (GraphicViewHost): the menu state prepares the menus.
    void prepareMenus() override;

    // --- extended cursors and the tape (cursors/CanvasCursorTracking.h) ------------------------
    [[nodiscard]] CanvasCursorTracking &cursorTracking() { return *cursorTracking_; }
    [[nodiscard]] const CanvasCursorTracking &cursorTracking() const { return *cursorTracking_; }
    // The shown slots' cursor crosses, drawn over the canvas by the drawing.
    void clvDrawCursor(CanvasPaintContext &paint);
    // The model's hosts reach the cursors and the tape through these; everything else asks the
    // tracking itself.
    void checkAndUpdateCursor(int slot, Point point) override;
    void clearCursor(int slot) override;
    [[nodiscard]] bool showCursorTape() const override;
    void loadCursorTapePoint(Point point) override;
    void loadCursorTapePoint(Point point, std::int64_t state, const TapeMarkInfo &markInfo) override;

    // --- hit testing (the rest over the context in hittest/CanvasContextHitTests.h) ----------
    [[nodiscard]] GraphicList graphicsUnderPoint(Point point);

    // --- commands on the selection --------------------------------------------------------------
    // Each family of commands has its own file and runs in the shared CanvasCommandFrame
    // (canvas/commands/CanvasCommandFrame.h); the window's command table names them by action
    // (ui/window/canvascommands/). Every command leaves one named undo step.
    // Where the commands offer themselves to Repeat; not owned, none: nothing is offered.
    void setRepeatHost(CanvasRepeatHost *host) { repeatHost_ = host; }
    [[nodiscard]] CanvasRepeatHost *repeatHost() const { return repeatHost_; }
    // The application's settings the commands read; not owned, none: the factory settings.
    void setCommandSettings(const CanvasCommandSettings *settings) { commandSettings_ = settings; }
    [[nodiscard]] const CanvasCommandSettings *commandSettings() const { return commandSettings_; }


    // Styles (CLVDocumentViewStyle.cpp).
    // The graphic being made, else the first selected in painting order, else none.
    [[nodiscard]] std::shared_ptr<CLVGraphic> focusGraphic() const;



protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // Tab and Shift-Tab step the selection instead of moving the focus.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    // While text is edited, the keys it takes are not menu shortcuts.
    bool event(QEvent *event) override;
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    // Past this many graphics invalidated in one turn of the event loop, their areas are kept as
    // one rectangle: a change of thousands (an undone Delete of all) then repaints what the
    // viewport shows of them, instead of building regions of thousands of pieces first.
    static constexpr int kGraphicInvalidationsInDetail = 64;
    void invalidateGraphicsArea(const QRect &device);
    void endInvalidationTurn();
    // The device rectangle stale in the kept picture and repainted where the viewport shows it.
    void invalidateDeviceArea(const QRect &device);

    // The graphics' side of the selection, answered by the selection (canvas code asks it).
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override;
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override;
    void syncScrollBars();
    void takeMouseEvent(QMouseEvent *event);
    [[nodiscard]] Point windowLocationOfViewportPoint(const QPointF &point) const;

    const CanvasServices services_;
    CanvasViewContext context_{*this};
    // Made first and gone last: the other parts may move the cursors while they go.
    std::unique_ptr<CanvasViewCursorHost> cursorHost_;
    std::unique_ptr<CanvasCursorTracking> cursorTracking_;
    CLVDocument *document_ = nullptr;
    CLVDocumentController *controller_ = nullptr;
    std::uint64_t flags_ = 0;
    // The graphics invalidated in this turn, and the one area those past the detailed ones
    // made stale (device pixels).
    int graphicInvalidations_ = 0;
    QRect invalidatedArea_;
    CanvasGeometry geometry_;
    std::unique_ptr<CanvasViewCursor> viewCursor_;
    std::unique_ptr<CanvasMenuState> menuState_;
    Point lastFocusClickPoint_ = kNoFocusClickPoint;

    CanvasSelection selection_{context_};
    std::shared_ptr<CLVGraphic> creatingGraphic_;

    std::unique_ptr<CanvasViewTextEditingHost> textEditingHost_;
    std::unique_ptr<CanvasTextEditing> textEditing_;


    CanvasEventAdapter eventAdapter_;
    CanvasEvent currentEvent_;
    std::unique_ptr<CanvasViewGesturesHost> gesturesHost_;
    std::unique_ptr<CanvasGestures> gestures_;
    std::unique_ptr<CanvasKeyChain> keyChain_;

    std::unique_ptr<CanvasClipboardState> clipboard_;
    std::unique_ptr<CanvasViewRolesHost> rolesHost_;
    std::unique_ptr<CanvasModelRoles> modelRoles_;
    CanvasRepeatHost *repeatHost_ = nullptr;
    const CanvasCommandSettings *commandSettings_ = nullptr;
    std::unique_ptr<CanvasTrackpadGestures> trackpadGestures_;

    std::unique_ptr<CanvasSnaps> snaps_;

    std::unique_ptr<CanvasViewHosts> hosts_;
    std::unique_ptr<CanvasViewCreationHost> creationHost_;
    std::unique_ptr<CanvasViewDrawing> drawing_;
    std::unique_ptr<CanvasOnScreenLists> onScreen_;
};

} // namespace velloran
