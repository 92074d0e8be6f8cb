// CLVDocumentView: the canvas of one document window. It shows the document on the viewport of
// a scroll area (geometry in CanvasGeometry), keeps the per-window interaction state (the
// selection and selected nodes, the graphic whose text is edited, the on-screen lists), turns
// model changes into repaints of viewport rectangles, and reads Qt's input through one
// CanvasEventAdapter.
//
// Ownership: the window's controller creates the view and installs itself and the document with
// setController(); both are plain pointers, cleared when the view is deactivated. Deactivation
// happens once, before the controller goes away; a deactivated view holds no model object.
// The selection holds its graphics strongly, as the undo records do; the editing graphic and the
// last cleared selection are weak, because undo, the automation interface or a closing document
// may remove those graphics at any time.
//
// The implementation is split by concern: CLVDocumentView.cpp (set-up, tear-down, redraw and
// replacement), CLVDocumentViewSelection.cpp, CLVDocumentViewNodes.cpp,
// CLVDocumentViewEditing.cpp, CLVDocumentViewOnScreen.cpp and CLVDocumentViewEvents.cpp; the
// commands on the selection one file per family (CLVDocumentViewDelete.cpp, ...Order.cpp,
// ...Group.cpp).
#pragma once

#include "canvas/CanvasEvent.h"
#include "canvas/CanvasViewContext.h"
#include "canvas/CanvasEventAdapter.h"
#include "canvas/CanvasDrawingCache.h"
#include "canvas/CanvasTileScheduler.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasSnapObjects.h"
#include "model/properties/CLVTrackpadSettings.h"
#include "canvas/CanvasOverlays.h"
#include "canvas/DocViewFlags.h"
#include "canvas/commands/CanvasSendFlags.h"
#include "canvas/commands/CanvasSnapMemory.h"
#include "model/hosts/GridPairHost.h"
#include "platform/AffineTransform.h"
#include "model/hosts/ContainedTextRole.h"
#include "model/hosts/GraphicCommandRole.h"
#include "model/hosts/CanvasStructureRole.h"
#include "model/hosts/GraphicDuplicationRole.h"
#include "model/hosts/GraphicPlacementRole.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/PropertyList.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/shapes/ShapeCreationHost.h"
#include "platform/PropertyList.h"
#include "text/area/TextEditingHost.h"
#include "text/editing/TextSpellChecker.h"
#include "text/drawing/TextDrawingHost.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QStringList>
#include <QTimer>

class QMimeData;
class QPainter;

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVTransMorphMethod;

class CanvasCommandSender;
class CanvasDropHandler;
class CanvasCommandFrame;
class CanvasRepeatHost;
class CanvasCommandSettings;
class CLVCrop;
class CLVFrame;
class CLVGroup;
class CanvasGestureKinds;
class CanvasGestures;
class CanvasKeyChain;
class CanvasPaintContext;
class CanvasTabMarkers;
class CanvasCursorTracking;
class CanvasViewCursorHost;
class CLVDashPattern;
class CLVFillet;
class CLVDocumentController;
class CLVAffineTrans;
class CLVDrawTextView;
class CLVEditTextView;
class CLVGestureSequence;
class CLVLayer;
class CLVPasteMemory;
class CanvasPendingPasteboards;
class RunningCreationEvents;

class CLVDocumentView : public QAbstractScrollArea,
                        public GraphicViewHost,
                        public InsertionViewRole,
                        public CanvasSelectionHost,
                        public ShapeCreationHost,
                        public TextDrawingHost,
                        public TextEditingHost,
                        public KnobVisibilityRole,
                        public GraphicDuplicationRole,
                        public GraphicPlacementRole,
                        public ContainedTextRole,
                        public GraphicCommandRole,
                        public CanvasStructureRole {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // The menu-preparation timer's delay after the last selection change.
    static constexpr int kMenuPreparationDelayMilliseconds = 500;
    // The focus-click point while none is valid.
    static constexpr Point kNoFocusClickPoint{-5000, -5000};
    // The fraction of the visible area that one autoscroll step of a drag moves.
    static constexpr double kAutoscrollMoveFraction = 0.05;

    explicit CLVDocumentView(QWidget *parent = nullptr);
    ~CLVDocumentView() override;

    // The canvas is each of the view's sides itself.
    [[nodiscard]] InsertionViewRole *asInsertionViewRole() override { return this; }
    [[nodiscard]] CanvasSelectionHost *asCanvasSelectionHost() override { return this; }
    [[nodiscard]] const KnobVisibilityRole *asKnobVisibilityRole() const override { return this; }
    [[nodiscard]] BezierCreationHost *asBezierCreationHost() override { return this; }
    [[nodiscard]] TextEditingHost *asTextEditingHost() override { return this; }
    [[nodiscard]] TextDrawingHost *asTextDrawingHost() override { return this; }

    // What the view's tools, sessions and commands work with.
    [[nodiscard]] CanvasContext &canvasContext() { return context_; }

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
    [[nodiscard]] bool knobsHidden() const override { return docViewFlag(kKnobsHiddenBit); }
    void setKnobsHidden(bool flag) { setDocViewFlag(kKnobsHiddenBit, flag); }
    [[nodiscard]] bool lastFocusClickValid() const { return docViewFlag(kLastFocusClickValidBit); }
    void setLastFocusClickValid(bool flag) { setDocViewFlag(kLastFocusClickValidBit, flag); }
    [[nodiscard]] bool tapeCursorActive() const { return docViewFlag(kTapeCursorActiveBit); }
    void setTapeCursorActive(bool flag) { setDocViewFlag(kTapeCursorActiveBit, flag); }
    [[nodiscard]] bool crossOversPresent() const { return docViewFlag(kCrossOversPresentBit); }
    void setCrossOversPresent(bool flag) { setDocViewFlag(kCrossOversPresentBit, flag); }
    [[nodiscard]] bool holdOffColorSync() const { return docViewFlag(kHoldOffColorSyncBit); }
    void setHoldOffColorSync(bool flag) { setDocViewFlag(kHoldOffColorSyncBit, flag); }
    [[nodiscard]] bool abstractFillActive() const { return docViewFlag(kAbstractFillActiveBit); }
    void setAbstractFillActive(bool flag) { setDocViewFlag(kAbstractFillActiveBit, flag); }
    void setAnySpellHighlightsPossible(bool flag) { setDocViewFlag(kAnySpellHighlightsPossibleBit, flag); }
    void setAnyFindHighlightsPossible(bool flag) { setDocViewFlag(kAnyFindHighlightsPossibleBit, flag); }
    [[nodiscard]] Point lastFocusClickPoint() const { return lastFocusClickPoint_; }
    void setLastFocusClickPoint(Point point) { lastFocusClickPoint_ = point; }

    // --- cursor ---------------------------------------------------------------------------------
    // The cursor shown over the page area; none shows the viewport's own.
    [[nodiscard]] const std::optional<QCursor> &graphicViewCursor() const { return graphicViewCursor_; }
    void setGraphicViewCursor(std::optional<QCursor> cursor);
    // Makes the cursor of a kind that a graphic class names; the window holding the view hands
    // one over, and without it the kinds change nothing.
    using CursorKindMaker = std::function<std::optional<QCursor>(CursorKind)>;
    void setCursorKindMaker(CursorKindMaker maker) { cursorKindMaker_ = std::move(maker); }
    // The kind's cursor becomes the view cursor; a kind whose image is missing leaves it.
    void setDocumentCursor(CursorKind kind) override;
    // The page area that shows the view cursor: the pages and the canvas margin around them;
    // none without a cursor or without at least one page across and one down.
    [[nodiscard]] std::optional<Rect> cursorRect() const;


    // --- drops, paste memory, trackpad gestures (CLVDocumentViewDrops.cpp, ...Gestures.cpp) -----
    // The MIME formats the canvas takes in drops; a drag that offers none of them is refused.
    [[nodiscard]] const QStringList &dragTypesAllowed() const;
    // Where the double click sends the canvas's commands by name; not owned. Without one they
    // do nothing.
    void setCommandSender(CanvasCommandSender *sender) { commandSender_ = sender; }
    [[nodiscard]] CanvasCommandSender *commandSender() const { return commandSender_; }
    // The clipboard's handler of drops; not owned. Without one every drag is refused.
    void setDropHandler(CanvasDropHandler *handler) { dropHandler_ = handler; }
    // The cascade of repeated pastes; made with the view, none after deactivation.
    [[nodiscard]] CLVPasteMemory *pasteMemory() const { return pasteMemory_.get(); }
    void setPasteMemory(std::unique_ptr<CLVPasteMemory> memory);
    // The trackpad gesture that runs, or none.
    [[nodiscard]] CLVGestureSequence *gestureSequence() const { return gestureSequence_.get(); }
    // The factory settings (gestures off) until the preferences keep the user's; tests set others.
    [[nodiscard]] const CLVTrackpadSettings &trackpadSettings() const { return trackpadSettings_; }
    void setTrackpadSettings(const CLVTrackpadSettings &settings) { trackpadSettings_ = settings; }
    // What makes the kinds of gesture; not owned. The canvas's own kinds until another is set;
    // without any, gestures are recorded but do nothing.
    void setGestureKinds(CanvasGestureKinds *kinds) { gestureKinds_ = kinds; }
    void beginGestureWithEvent(Point windowLocation);
    void magnifyWithEvent(double magnification, Point windowLocation, std::uint64_t modifierFlags);
    void rotateWithEvent(double rotationDegrees, Point windowLocation, std::uint64_t modifierFlags);
    // Ends the running gesture, registering the undo of what it changed.
    void endGestureWithEvent();

    // --- snap objects (CLVDocumentViewSnaps.cpp) ---------------------------------------------------
    // Each made on first use through the snapping's factory (not owned) and kept until
    // deactivation; none without a factory, a controller or a document.
    void setSnapFactory(CanvasSnapFactory *factory) { snapFactory_ = factory; }
    [[nodiscard]] CLVSnap *snapDrawing() { return snapObject(SnapObjectKind::Drawing); }
    [[nodiscard]] CLVSnap *snapVertex() { return snapObject(SnapObjectKind::Vertex); }
    [[nodiscard]] CLVSnap *hSnapGuide() { return snapObject(SnapObjectKind::HorizontalGuide); }
    [[nodiscard]] CLVSnap *vSnapGuide() { return snapObject(SnapObjectKind::VerticalGuide); }
    [[nodiscard]] CLVSnap *oSnapGuide() { return snapObject(SnapObjectKind::Orient); }
    [[nodiscard]] CLVSnap *listSnapGuide() { return snapObject(SnapObjectKind::List); }
    [[nodiscard]] CLVSnap *snapObject(SnapObjectKind kind);
    // The snap object of the kind when it has been made; never makes one.
    [[nodiscard]] CLVSnap *existingSnapObject(SnapObjectKind kind) const;

    // --- redraw requests ------------------------------------------------------------------------
    void invalidateGraphic(CLVGraphic &graphic) override;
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
    void refreshViewMenuAction();

    // --- replacing graphics ---------------------------------------------------------------------
    void replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic, const std::shared_ptr<CLVGraphic> &newGraphic);
    void linkIDSForGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<CLVGraphic> &text);

    // --- tear-down ------------------------------------------------------------------------------
    void deactivateDocumentView();
    void cleanControllerTriad();
    // The field editor's view, which the text subsystem builds, and the shared text layout that
    // every text area of the canvas borrows to measure and draw.
    [[nodiscard]] QWidget *editTextView() const { return editTextView_; }
    void setEditTextView(QWidget *editTextView);
    [[nodiscard]] CLVDrawTextView *drawTextView() override { return drawTextView_.get(); }
    [[nodiscard]] Rect textCanvasBounds() const override;
    [[nodiscard]] const CLVGraphic *creatingTextGraphic() const override { return creatingGraphic_.get(); }

    // --- in-place text editing (editing/CLVDocumentViewTextEditing.cpp) ---------------------------
    // The one field editor, made on first use; the view paints it over the edited area and
    // routes keys, input-method and mouse events to it while a session runs.
    [[nodiscard]] const CLVGraphic *textEditingGraphic() const override { return editingGraphic_.lock().get(); }
    [[nodiscard]] CLVRange fieldEditorSelection() const override;
    void setFieldEditorText(const AttributedText &text, CLVRange selection) override;
    [[nodiscard]] bool typographyPaletteVisible() const override { return false; }
    void updateTypographyPaletteWithSelectedGraphics() override {}
    [[nodiscard]] CLVEditTextView *fieldEditor() override { return fieldEditor_.get(); }
    [[nodiscard]] CLVEditTextView *editTextViewForTextArea(CLVTextArea &area) override;
    void setTextEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    // The canvas's text items, from its menu presenter; none without one.
    [[nodiscard]] std::vector<EditTextMenuItem> editTextContextMenuItems(CLVTextArea &area) override;
    void pauseTextTapeTool() override;
    [[nodiscard]] TextSpellChecker *textSpellChecker() override { return spellCheckerInstance(); }
    void resumeTextTapeTool() override;
    // Whether a session takes the key, the press or the drag (document point).
    bool fieldEditorKeyDown(const CanvasEvent &event);
    bool fieldEditorMouseDown(const CanvasEvent &event);
    bool fieldEditorMouseDragged(const CanvasEvent &event);
    // The menu of the tab marker under the point (document points) of the text being edited,
    // while its markers show and take clicks (more than one character selected); none elsewhere,
    // where the context menu is the graphic's own.
    [[nodiscard]] std::vector<EditTextMenuItem> tabMarkerMenuItems(Point point);
    // The named dash patterns that tab leaders are offered in; the window hands them over.
    using NamedDashesProvider = std::function<std::vector<std::shared_ptr<const CLVDashPattern>>()>;
    void setNamedDashesProvider(NamedDashesProvider provider) { namedDashes_ = std::move(provider); }
    // The edited text over the graphics, turned with its area.
    void drawFieldEditor(const Rect &rect);
    // A double click on a text area or its handles: the stretch or rotation cleared, or a session
    // started with the caret at the click; whether it took the click.
    bool doubleClickTextWithEvent(const CanvasEvent &event);

    // --- the selection --------------------------------------------------------------------------
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override { return selection_; }
    [[nodiscard]] const GraphicList &orderedSelectedGraphics() const { return orderedSelection_; }
    [[nodiscard]] bool shouldCheckRuler() const override;
    void selectGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    void deselectGraphic(CLVGraphic &graphic) override;
    void deselectLeavingGraphics(const GraphicList &graphics) override;
    void selectGraphics(const GraphicList &graphics);
    // Each graphic selected as selectGraphic selects it, in one pass: one undo registration, one
    // repaint, and the selection announced unless the controller holds syncs off.
    void selectEveryGraphic(const GraphicList &graphics);
    void deselectGraphics(const GraphicList &graphics);
    void selectMatchGraphics(const GraphicList &graphics);
    void deselectMatchGraphics(const GraphicList &graphics);
    void clearSelection() override;
    void addToOrderedSelectedGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    void selectGraphicAction(const std::shared_ptr<CLVGraphic> &graphic);
    void deselectGraphicAction(const std::shared_ptr<CLVGraphic> &graphic);
    void selectGraphicsAction(const GraphicList &graphics);
    void deselectGraphicsAction(const GraphicList &graphics);
    void clearSelectionAction();
    // Removes an empty plain text area (exactly that class) when it is deselected.
    bool handleDeselectOfEmptyTextArea(const std::shared_ptr<CLVGraphic> &graphic);
    void selectAll();
    void deselectAll();
    void updateFontPanelWithGraphics(const GraphicList &graphics);
    // The first graphic of the ordered selection when a click cleared it; none once it is gone.
    [[nodiscard]] std::shared_ptr<CLVGraphic> lastClearedSelection() const { return lastClearedSelection_.lock(); }
    void setLastClearedSelection(const std::shared_ptr<CLVGraphic> &graphic) { lastClearedSelection_ = graphic; }

    // --- nodes ----------------------------------------------------------------------------------
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override { return selectedNodes_; }
    [[nodiscard]] bool selectedNode(const CLVNode &node) const;
    bool selectedNodesForGraphicTag(std::vector<CLVNode> &nodes, std::uint32_t tag) const;
    void loadGraphicsWithSelectedNodes(GraphicList &graphics);
    void selectNode(const CLVNode &node);
    void deselectNode(const CLVNode &node);
    void deselectnodesForGraphicTag(std::uint32_t tag);
    void deselectAllNodes();
    void selectWithRedoNodes(const std::vector<CLVNode> &nodes);
    void deselectWithRedoNodes(const std::vector<CLVNode> &nodes);
    // Replaces the node list as it is, without undo (a node drag writes back what it tracked).
    void setSelectedNodesList(std::vector<CLVNode> nodes) { selectedNodes_ = std::move(nodes); }

    // --- editing and lookup ---------------------------------------------------------------------
    [[nodiscard]] std::shared_ptr<CLVGraphic> editingGraphic() const { return editingGraphic_.lock(); }
    void setEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic) { editingGraphic_ = graphic; }
    void endEditing();
    void killEditing();
    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicUnderPoint(Point point) const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> orderedGraphicUnderPoint(Point point) const;

    // --- on-screen lists ------------------------------------------------------------------------
    void invalidateOnScreenGraphics() { setDocViewFlag(kOnScreenGraphicsValidBit, false); }
    void queueUpdateOnScreenGraphics() override { invalidateOnScreenGraphics(); }
    void updateOnScreenGraphics();
    void updateOnScreenFlowAroundText();
    [[nodiscard]] const GraphicList &onScreenVisibleGraphics();
    [[nodiscard]] const GraphicList &onScreenCrossOverGraphics() override;
    [[nodiscard]] const GraphicList &onScreenSelectableGraphics();
    [[nodiscard]] const GraphicList &selectableGraphics();
    [[nodiscard]] const GraphicList &onScreenVertexGraphics();
    [[nodiscard]] const GraphicList &onScreenGuidelineGraphics();
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> onScreenFlowAroundText() override;
    void addOnScreenGraphic(CLVGraphic &graphic) override;
    void loadOnScreenGraphics(GraphicList &graphics, const Rect &rect);
    [[nodiscard]] Rect loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, GraphicList &graphics);
    // How many times the lists were rebuilt.
    [[nodiscard]] std::uint64_t onScreenRebuildCount() const { return onScreenRebuilds_; }

    // --- events ---------------------------------------------------------------------------------
    [[nodiscard]] CanvasEventAdapter &eventAdapter() { return eventAdapter_; }
    // The event being handled, or the last one handled.
    [[nodiscard]] const CanvasEvent &currentEvent() const { return currentEvent_; }
    [[nodiscard]] std::unique_ptr<MouseTrackingSource> beginMouseTracking() override;
    [[nodiscard]] Point checkEdgesAndGetPointFromEvent(const TrackedMouseEvent &event) override;
    // The autoscroll edge code of a drag at a window point: 0 none, 1 outside the visible area or
    // over a palette that takes dragged graphics (canvas/drag/CanvasDropPalettes.h), 3 to 14 the
    // side and band of the visible area's edge.
    [[nodiscard]] int mousePositionOnWindow(Point locationInWindow) const;
    [[nodiscard]] std::optional<Point> mouseLocationOutsideOfEventStream() const override;
    // The keys held now, asked of the keyboard (tracking/CLVDocumentViewHeldKeys.cpp).
    [[nodiscard]] std::uint64_t heldModifierFlags() const override;
    // Where key presses go once the field editor has not taken them (keys/CanvasKeyChain.h).
    [[nodiscard]] CanvasKeyChain &keyChain();

    // --- the graphics' own creation loops (creation/CLVDocumentViewCreationHost.cpp) ------------
    using CreationEventSourceFactory = std::function<std::unique_ptr<CreationEventSource>()>;
    // Where creation loops read their events: the viewport's and the keyboard's unless a factory
    // is set (tests set a scripted one).
    void setCreationEventSourceFactory(CreationEventSourceFactory factory)
    {
        creationEventSourceFactory_ = std::move(factory);
    }
    [[nodiscard]] std::unique_ptr<CreationEventSource> beginCreationEvents() override;
    [[nodiscard]] Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) override;
    [[nodiscard]] Point pointSnap(Point point, CLVGraphic &graphic) override;
    [[nodiscard]] Rect viewBounds() const override;
    [[nodiscard]] Point convertWindowPointToScreen(Point windowPoint) const override;
    [[nodiscard]] std::optional<Rect> enclosingScrollViewFrameOnScreen() const override;
    void checkAndUpdateCursor(Point point) override { checkAndUpdateCursor(0, point); }
    // The drawing's tablet, not owned; none without one.
    void setCreationTablet(CreationTablet *tablet) { creationTablet_ = tablet; }
    [[nodiscard]] CreationTablet *documentTablet() const override { return creationTablet_; }
    [[nodiscard]] double zoomPercent() const override { return geometry_.zoomPercent(); }
    // The numeric entry of a running creation: made by the program's entry factory in the drawing
    // at the point, taken out of it again; its caret ticks on the running loop's events.
    [[nodiscard]] std::unique_ptr<CLVNumericInput> openNumericInput(Point location) override;
    void removeNumericInput(CLVNumericInput &input) override;
    void startPeriodicEvents(double delay, double period) override;
    void stopPeriodicEvents() override;

    // The start of every mouse gesture: the dispatch of the view's gestures.
    void mouseDown(const CanvasEvent &event);
    // The mouse gestures: the dispatch, creation, moving and measuring (canvas/tracking/).
    [[nodiscard]] CanvasGestures &gestures() { return *gestures_; }
    // The graphic being created, drawn on every pass until the creation finishes.
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &creatingGraphic() const { return creatingGraphic_; }
    void setCreatingGraphic(std::shared_ptr<CLVGraphic> graphic) { creatingGraphic_ = std::move(graphic); }
    // The menu-preparation timer fired: the menus read the selection.
    void delayedSelectionChanged() { prepareMenus(); }
    [[nodiscard]] const QTimer &menuPreparationTimer() const { return menuTimer_; }

    // --- menu state: CLVDocumentViewMenuFlags.cpp ---------------------------------------------
    // Writes the menu-state bits 21 to 41 of the flags word from the selection (the capability,
    // send and image bits) and forgets a pending preparation timer; nothing while the
    // application is still launching (setCanvasMenuHoldOffFunction).
    void prepareMenus() override;
    // Bits 21 to 35, and 36 to 41.
    void prepareBezierCheck();
    void prepareImagesMenu();
    // At least two selected, the top one can crop, and another one's bounds meet it.
    [[nodiscard]] bool selectionCanCrop() const;
    // At least two selected, the top two can crop and meet, and one below the top meets the
    // second from the top.
    [[nodiscard]] bool selectionCanFrame() const;
    // The text menu state: up to ten selected text areas and text targets (the edited graphic
    // alone while a text is edited) and the text flags of the word; the drawing is searched
    // for text elsewhere from where text was last found.
    void prepareValidateText();
    [[nodiscard]] const GraphicList &textAreasForValidation() const { return textAreasForValidation_; }
    [[nodiscard]] const GraphicList &textTargetsForValidation() const { return textTargetsForValidation_; }
    // The underline and strike-through style bits of the first text target.
    [[nodiscard]] std::int32_t underlineBits() const { return underlineBits_; }
    [[nodiscard]] std::int32_t strikeBits() const { return strikeBits_; }
    // Where the last context menu was asked for, in document points; the menu's actions find
    // their target again from it.
    [[nodiscard]] Point contextMenuHitPoint() const { return contextMenuHitPoint_; }
    void setContextMenuHitPoint(Point point) { contextMenuHitPoint_ = point; }

    // --- drawing: CLVDocumentViewDrawing.cpp, CLVDocumentViewDecorations.cpp -----------------
    // One repaint of a dirty area, in its fixed order of passes; paintEvent makes the context.
    // It is the drawing pass and then the pass above the drawing.
    void drawRect(CanvasPaintContext &paint);
    // What the picture of the drawing holds: outside the canvas the window's background, the
    // page background, the canvas margin and the graphics of the visible layers (or the grey
    // of a document that loads or closes).
    void drawDrawingPass(CanvasPaintContext &paint);
    // What is drawn over that picture at every repaint: the handles, a grid above the graphics,
    // the edited text, the rubber bands and the shape being drawn, page breaks, the canvas
    // border, snapping marks, the tools' marks, a dragged picture, the inspector highlight and
    // the drawn cursors.
    void drawAbovePass(CanvasPaintContext &paint);
    // The graphics pass over the visible layers.
    void drawGraphicsWithRect(CanvasPaintContext &paint, const Rect &rect);
    // The picture of the drawing kept between repaints; tests turn it off to compare with a
    // paint drawn in full.
    [[nodiscard]] CanvasDrawingCache &drawingCache() { return drawingCache_; }
    // After a zoom, a resize or a scroll between pixels the picture comes back tile by tile over
    // a few turns of the event loop, a placeholder showing meanwhile. drawingComplete() tells
    // whether a repaint would show the finished picture; finishDrawing() draws what is left now,
    // for a grab that needs the finished picture.
    [[nodiscard]] bool drawingComplete();
    void finishDrawing();
    [[nodiscard]] CanvasTileScheduler &tileScheduler() { return tileScheduler_; }
    // Whether the handles pass treats the graphic as selected, with the rubber band's preview.
    [[nodiscard]] bool testSelectedForGraphic(const CLVGraphic &graphic) const;
    [[nodiscard]] double rubberBandRectStrokeWidth() const;
    void clearSnaps();
    [[nodiscard]] CanvasOverlays &canvasOverlays() { return overlays_; }
    // The drawer of the edited text's tab markers; not owned. Without one no markers show.
    void setTabMarkers(CanvasTabMarkers *markers) { tabMarkers_ = markers; }
    // The grid origin for a grid of the spacing over the active layer's scale origin; none for a
    // spacing that cannot make a grid.
    [[nodiscard]] std::optional<Point> originForGrid(Size spacing) const;
    [[nodiscard]] double gInspectHighlightMargin() const;
    // Scrolls the rectangle into view as needed and dims everything else; the graphic is drawn
    // again over the dimming while it exists.
    void doGInspectHighlightWithRect(const Rect &rect, const std::shared_ptr<CLVGraphic> &graphic);
    void clearGInspectHighlight();
    [[nodiscard]] bool inspectHighlightShown() const { return docViewFlag(kInspectHighlightShownBit); }

    // --- extended cursors and the tape (cursors/CanvasCursorTracking.h) ------------------------
    [[nodiscard]] CanvasCursorTracking &cursorTracking() { return *cursorTracking_; }
    [[nodiscard]] const CanvasCursorTracking &cursorTracking() const { return *cursorTracking_; }
    // The model's hosts reach the cursors and the tape through these; everything else asks the
    // tracking itself.
    void checkAndUpdateCursor(int slot, Point point) override;
    void clearCursor(int slot) override;
    void checkAndUpdateCursors(Point point, const Rect &rect) override;
    [[nodiscard]] bool showCursorTape() const override;
    void loadCursorTapePoint(Point point) override;

    // --- hit testing: CLVDocumentViewHitTest.cpp (rules in CanvasHitTest.h) -----------------
    [[nodiscard]] GraphicList graphicsUnderPoint(Point point);
    [[nodiscard]] GraphicList selCheckGraphicsUnderPoint(Point point);
    [[nodiscard]] std::shared_ptr<CLVGraphic> sortOutHitGraphicAtPoint(Point point, bool extending,
                                                                       const GraphicList &graphicsUnderPoint,
                                                                       const CLVGraphic *knobGraphic,
                                                                       std::uint64_t modifierFlags) const;
    // Clears the move and delete locks of the graphics for a move, with undo.
    void unlockGraphics(const GraphicList &graphics);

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

    // Copy, Cut and Paste (CLVDocumentViewCopy.cpp, CLVDocumentViewPaste.cpp).
    // Puts the selection (with its contained text) on the clipboard as one item, promising the
    // PDF and the picture; an empty selection leaves the clipboard alone. Either way the last
    // click no longer places the next paste.
    void copyAction();
    // Copy, then delete, as the step "Cut".
    void cutAction();
    // Pastes the first kind the clipboard offers that the canvas takes (clipboard/
    // CanvasPasteDispatch.h). Beeps when it offers nothing the canvas takes; false then.
    bool pasteAction();
    // The same, the copied graphics kept where they were copied from.
    bool pasteInPlaceAction();
    // Inserts the graphics the data holds into the active layer with fresh tags, selected and
    // cascading from repeated pastes of one copy, as the step "Paste "; false, with nothing
    // changed, when it holds none the document reads.
    bool pasteGraphicsWithDict(const QMimeData &data, std::int64_t changeCount);
    // A new text area of the text, laid out 250 points wide and centred on the text paste point,
    // selected, as the step "Paste Text"; false for empty text.
    bool addTextAreaFromString(const QString &text);
    // A new text area of the RTF, laid out in the view size it records, else at its natural size
    // (250 by 400 when that is 15 points or less either way), centred on the text paste point or
    // on the last click in sight, as the step "Paste rich text"; false for data that does not
    // read.
    bool addTextAreaFromRTFData(const QByteArray &data);
    // Where pasted text is centred: the centre of the visible canvas, one cascade step further
    // for each repeated paste of the same clipboard text, so that it never lands out of sight or
    // on top of the last paste. Takes the step.
    [[nodiscard]] Point textPasteCentre();
    // Where the next paste lands: the last click while it is valid and visible, else the centre
    // of the visible canvas.
    [[nodiscard]] Point pasteTargetPoint();
    // GraphicPlacementRole: library elements placed on the paste point, cascading.
    bool addGraphicsWithArrayOfPropertyLists(const PlistDictionary &dictionary) override;
    // Asks about a picture above the large-image limit: 0 insert it, 1 down-sample it, 2 cancel.
    // None (the default): the warning alert over the window.
    void setLargeImageQuestion(std::function<int(std::uint64_t bytes)> question) { largeImageQuestion_ = std::move(question); }
    [[nodiscard]] const std::function<int(std::uint64_t bytes)> &largeImageQuestion() const { return largeImageQuestion_; }
    // The clipboard items this canvas still owes promised data to.
    [[nodiscard]] CanvasPendingPasteboards &pendingPasteboards() const { return *pendingPasteboards_; }
    // Renders every promise still owed: before the drawing closes, and when the program quits.
    void providePasteboardPendingData();

    // Deleting and inserting (CLVDocumentViewDelete.cpp).
    // Deletes the deletable selected graphics across their layers ("Delete"); beeps when none is.
    void deleteGraphicsAction();
    // Some selected graphic has no delete lock and lies on an unlocked layer.
    [[nodiscard]] bool anyGraphicsCanDelete() const;
    // Each through the document's removal, in the list's order.
    void removeGraphics(const GraphicList &graphics);
    // Inserts the graphics, in their order upwards, at the index of the layer (the active one
    // when none), never between a shape and its contained text; names no step, does not flush.
    void insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer = nullptr) override;
    // One graphic changed from outside through the commands above (CLVDocumentViewGraphicCommands.cpp).
    void morphGraphicWithTransform(const std::shared_ptr<CLVGraphic> &graphic, const CLVAffineTrans &transform,
                                   std::optional<Point> pivot) override;
    std::shared_ptr<CLVGraphic> convertGraphicForRotation(const std::shared_ptr<CLVGraphic> &graphic) override;
    void deleteTopLevelGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    [[nodiscard]] GraphicList selectionCopy() const override { return selection_; }
    void replaceSelection(const GraphicList &graphics) override;
    // One copy right above the graphic (CLVDocumentViewDuplicate.cpp).
    std::shared_ptr<CLVGraphic> duplicateGraphicAbove(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &layer, Index index,
                                                      Point offset) override;
    // ContainedTextRole (CLVDocumentViewContainedText.cpp).
    std::shared_ptr<CLVGraphic> insertContainedText(const std::shared_ptr<CLVGraphic> &graphic, const AttributedText &contents,
                                                    bool centred) override;
    std::shared_ptr<CLVGraphic> disconnectContainedText(const std::shared_ptr<CLVGraphic> &graphic,
                                                        const std::shared_ptr<CLVGraphic> &text) override;
    // The structural commands for callers holding only the document (CLVDocumentViewStructureRole.cpp).
    void structureSelectOnly(const GraphicList &graphics) override;
    [[nodiscard]] GraphicList structureOrderedSelection() const override { return orderedSelection_; }
    void structureGroup() override { groupGraphicsAction(); }
    void structureUngroup() override { unGroupGraphicsAction(); }
    [[nodiscard]] bool structureCanCombine(bool difference) const override { return difference ? canDifference() : canCombine(); }
    void structureCombine(bool keepInsideA, bool keepInsideB) override { combineKeepInside(keepInsideA, keepInsideB); }
    void structureFlip(int flipSpec) override;

    // Duplicates of the selection (CLVDocumentViewDuplicate.cpp and ...DuplicateArrays.cpp).
    // Each batch of copies goes in above the selection's key graphic under fresh identities; the
    // copies end selected and one undo removes them all.
    // Edit > Duplicate (20 points right and down) and Duplicate in Place; selections on several
    // layers copy each layer's graphics into their own layer ("Duplicate").
    void duplicateWithOffset() { dupWithOffset(Point{20, 20}); }
    void duplicateInPlace() { dupWithOffset(Point{0, 0}); }
    void dupWithOffset(Point offset);
    void multiLayerDupWithOffset(Point offset);
    // Arrays: the counts are bounded (kMaxDuplicateCopies in all); a larger request beeps and
    // makes nothing. Columns by rows with the source as the first cell ("Duplicate Array"); copies
    // around a circle ("Duplicate Polar"); copies along a step with growing scale and rotation
    // ("Duplicate Linear"). Each answers whether it ran.
    static constexpr long long kMaxDuplicateCopies = 10000;
    bool performArrayDup(long long columns, double columnStep, long long rows, double rowStep);
    bool performPolarDup(long long copies, double radius, double startDegrees, double stepDegrees, Point center,
                         bool relative, bool spin);
    bool performLinearDup(long long copies, Point step, double scale, double rotationDegrees);
    // The selection copied onto each target layer, at its top ("Duplicate To Layers").
    void performLayerDupToLayers(const std::vector<CLVLayer *> &layers);
    // The selection transformed about the pivot (or each graphic about its own centre); nothing for
    // a transform that cannot be inverted ("Transform").
    void morphSelectedGraphicsWithTransform(const AffineTransform &transform, Point pivot, bool includeText);
    void morphSelectedGraphicsWithTransform(const AffineTransform &transform, bool includeText);
    // The same with the text morph method the transform carries.
    void morphSelectedGraphicsWithMorph(const CLVAffineTrans &transform, std::optional<Point> pivot, bool includeText);
    // The context menu's node items on the vertex of a free Bezier path under the context-menu hit
    // point (CLVDocumentViewBezierNodes.cpp). Remove and Delete act as Drop at the path's ends;
    // Split replaces the path by its two parts. Every miss is silent.
    void dropBezierNode();
    void halveBezierNode();
    void removeBezierNode();
    void deleteBezierNode();
    void splitBezierNode();
    // Deletes the selected vertices and control points of the selected paths (while the node
    // tool is current, delete: means this). A path that would be left empty stays; the node
    // selection ends empty. Beeps and answers false when no selected node can go.
    bool deleteSelectedNodes();
    // Reshaping the selected paths, each replaced by new graphics (CLVDocumentViewPathShapes.cpp).
    // Graphics a command does not take are deselected; only the new ones end selected; the step
    // is named and Repeat offered even when nothing was taken.
    void reversePathMenuAction();
    void doubleVerticesMenuAction();
    void halveVerticesMenuAction();
    enum class PathShapeFactor { Smooth, Shape, Round };
    void shapePathMenuAction(PathShapeFactor which);
    // The shared pass of smooth (0.25), shape (0.125) and round (0); offers no Repeat.
    void shapePathWithFactor(double factor);
    // The enablers: the answer of the first selected graphic that accepts doubling its vertices.
    [[nodiscard]] bool pathShapeEnabled(bool (*accepts)(const CLVGraphic &graphic)) const;
    // Snapping (CLVDocumentViewSnapCommands.cpp). The toggles flip a switch of the drawing's grid
    // pair, keep the choice for new drawings (the snap memory) and post "GridDidChange"; they
    // register no undo and name no step.
    void toggleSnapSwitch(SnapSwitch which);
    void toggleGridSnaps(GridPairGrid grid);
    void toggleGridShows(GridPairGrid grid);
    [[nodiscard]] bool snapSwitchOn(SnapSwitch which) const;
    [[nodiscard]] bool gridSnapsOn(GridPairGrid grid) const;
    [[nodiscard]] bool gridShowsOn(GridPairGrid grid) const;
    // Moves each selected graphic's grid reference point onto that grid, whatever its snapping
    // switch says, soft snap off meanwhile ("Snap To Major Grid", "Snap To Minor Grid").
    void snapSelectionToGrid(GridPairGrid grid);
    // Snaps the selection with the grids as they are set; names nothing.
    void snapGraphics();
    void setSnapMemory(CanvasSnapMemory *memory) { snapMemory_ = memory; }

    // Scales the selection's line widths and dashes as the method says ("Scale Attributes");
    // answers whether some graphic changed. Undo applies the inverse factors.
    bool applyMorphMethod(const CLVTransMorphMethod &method);
    // The position a copy of the graphic goes above: its layer index, or its contained text's
    // when that lies in a layer; kNotFound for a graphic in no layer.
    [[nodiscard]] static Index keyIndexWithGraphic(const CLVGraphic &graphic);
    // Copies that keep their connection lists, unselected, unmatched, without move or delete locks.
    [[nodiscard]] static GraphicList dupGraphics(const GraphicList &graphics);
    // As dupGraphics, but a graphic that cannot take a rotation contributes its rotation
    // conversion.
    [[nodiscard]] static GraphicList dupGraphicsForRotation(const GraphicList &graphics);
    // New tags for every graphic of the batch (group members included), the references inside
    // the batch following them.
    void newPasteIDsWithArray(const GraphicList &graphics);
    static void checkAndSnapConnectors(const GraphicList &graphics);
    // Each graphic carries its layer's drawing scale, so that a layer or library with another
    // scale can take it over; and the carried scales dropped again.
    static void setTravelingScaleDictionaries(const GraphicList &graphics);
    static void clearTravelingScaleDictionariesForGraphics(const GraphicList &graphics);
    // While the layers drawer is open: posts "ColorSpaceChange" now and again on undo and redo.
    void syncColorSpaceWithUndo();
    void invalidateSelectedGraphics();
    // Repaints the rectangle now and again on undo and redo.
    void invalidateWithRedo(const Rect &rect);
    // A diagnostic (Control-D): the active layer's graphics, described, in the program's log
    // between "dumpStart" and "dumpEnd". The flag asks for the long form, which is the same.
    void dumpGraphicsLongForm(bool longForm) const;

    // Painting order (CLVDocumentViewOrder.cpp). Graphics move within their own layers; a shape
    // and its contained text stay together; send-locked graphics are skipped.
    // The flags as the last menu preparation wrote them (bits 28 to 35).
    [[nodiscard]] CanvasSendFlags sendFlags() const;
    // The flags worked out from the selection as it is now, which the preparation writes.
    [[nodiscard]] CanvasSendFlags workOutSendFlags() const;
    void sendToFront();
    void sendToBack();
    void sendForward();
    void sendBackward();
    // Gather the others round the frontmost (front, forward) or backmost (back, backward)
    // selected graphic; fewer than two selected beep.
    void sendSelectionFront();
    void sendSelectionBack();
    void sendSelectionForward();
    void sendSelectionBackward();
    // Swaps the first and last, second and second-last... of pairs on one layer.
    void sendReverseOrder();
    // Whether the arrange palette and the user tools may offer the moves for these graphics.
    [[nodiscard]] bool canSendToFrontWithGraphics(const GraphicList &graphics) const;
    [[nodiscard]] bool canSendToBackWithGraphics(const GraphicList &graphics) const;
    [[nodiscard]] bool canSendForwardWithGraphics(const GraphicList &graphics) const { return canSendToFrontWithGraphics(graphics); }
    [[nodiscard]] bool canSendBackwardWithGraphics(const GraphicList &graphics) const { return canSendToBackWithGraphics(graphics); }

    // Grouping and ungrouping (CLVDocumentViewGroup.cpp). A compound takes over its members'
    // connections and hands them back when taken apart, through undo and redo.
    void groupGraphicsAction();
    void bindGraphicsAction();
    void blendGraphicsAction();
    void joinGraphics();
    void weldGraphics();
    // The back graphics cropped by the frontmost; a frame also takes the one behind it as frame path.
    void cropGraphics();
    void frameGraphics();
    void unGroupGraphicsAction();
    void unblendGraphicsAction();
    void unjoinGraphics();
    void unweldGraphics();
    void uncropGraphics();
    void unframeGraphics();
    // Whether a graphic may join the compound being built.
    using GroupAcceptor = bool (CLVGraphic::*)() const;
    // Builds the compound from the selection inside the caller's frame; names no step, does not
    // flush. False when nothing was taken.
    bool buildGroup(CanvasCommandFrame &frame, const std::shared_ptr<CLVGroup> &compound, GroupAcceptor acceptor);
    // Takes apart every compound of the selection ("Ungroup") inside the caller's frame.
    void callUngroupGraphics(CanvasCommandFrame &frame);
    [[nodiscard]] bool canEnableGroup() const;
    [[nodiscard]] bool canEnableJoinOrBlend() const;
    [[nodiscard]] bool canEnableBind() const;
    [[nodiscard]] bool anySelectedIsGroup() const;
    [[nodiscard]] bool anySelectedIsBlend() const;
    // The ordered selection with text-link paths whose ends both come along, and without ones
    // that would be cut.
    [[nodiscard]] GraphicList arrangeTextLinkConnectors();
    // Leaves out connectors that would dangle: one end attached, or joined to a graphic not in the list.
    [[nodiscard]] static GraphicList cleanDanglingConnectors(const GraphicList &graphics);
    // Where the compound goes so that it takes the key graphic's place once the others are gone.
    [[nodiscard]] Index predictInsertIndex(const CLVGraphic &key, const GraphicList &removing) const;

    // Arranging: alignment and distribution, rotation, orientation and flips.
    // Aligning and distributing (CLVDocumentViewAlign.cpp).
    // The selection lines up with its first selected graphic; none of these changes the
    // selection. Too few graphics move nothing and name no step; move-locked graphics stay.
    void alignLeftEdges();
    void alignRightEdges();
    void alignTopEdges();
    void alignBottomEdges();
    void alignHorizontalCenters();
    void alignVerticalCenters();
    void alignCenters();
    // Even spacing between the two outermost graphics; the moves are undoable but name no step.
    void distributeLeftEdges();
    void distributeCentersAcross();
    void distributeRightEdges();
    void distributeTops();
    void distributeCentersDown();
    void distributeBottoms();
    // Chains the graphics edge to edge from the first of the order the key gives.
    void distributeRightToLeft(bool across, bool down, double gapAcross, double gapDown, int key);
    void makeRightToLeft();
    void makeBottomToTop();
    void makeSameWidth();
    void makeSameHeight();
    void makeNaturalSize();
    // Natural size of the selection, or every text box of the drawing fitted without one.
    void fitTextBoxAction();
    // Undoable scaling about the graphic's centre; the caller names the step.
    void uniformScaleGraphic(const std::shared_ptr<CLVGraphic> &graphic, double factor);
    void scaleGraphic(const std::shared_ptr<CLVGraphic> &graphic, double widthFactor, double heightFactor);
    // Undoable overlay of the properties, undo and redo alternating the two dictionaries.
    void graphicSwapProperties(const std::shared_ptr<CLVGraphic> &graphic, const PlistDictionary &properties,
                               const PlistDictionary &oldProperties);
    // The point of the graphic's alignment rectangle that a reference code names.
    [[nodiscard]] Point graphicReference(CLVGraphic *graphic, int code);
    // Distributing along a path (CLVDocumentViewDistributeAlong.cpp): the first selected graphic
    // gives the path; the others' reference points (code 2212-2221) go to equal lengths along it
    // in the order of the settings, turned to follow it when the orientation asks
    // ("Distribute Along"). Fewer than three graphics, or a first graphic without a path from
    // which a segment can be made, move nothing and name no step.
    void distributeAlongWithDistributeReference(int referenceCode);

    // Rotating, orienting and flipping (CLVDocumentViewOrient.cpp).
    // Angles in canvas radians: y grows downward, so growing angles turn clockwise on screen.
    // The graphics that now stand in the graphic's place: its turned copy or conversion, or the
    // graphic itself when the drawing refused the replacement.
    GraphicList rotateGraphic(const std::shared_ptr<CLVGraphic> &graphic, double angle, Point pivot);
    // None when the angle is no turn.
    std::optional<GraphicList> orientGraphic(const std::shared_ptr<CLVGraphic> &graphic, double angle, Point pivot);
    GraphicList flipOrientGraphic(const std::shared_ptr<CLVGraphic> &graphic, int flipSpec);
    // Whether the graphics took the old graphic's place; a graphic holding linked text refuses,
    // and so does an empty list.
    bool replaceGraphicWithGraphics(const std::shared_ptr<CLVGraphic> &graphic, const GraphicList &graphics);
    // Turn every graphic after the first to the first's direction plus the angle (relative), or
    // every graphic to the direction (absolute); the caller names the step.
    void alignWithRelativeRadians(double angle);
    void alignWithAbsoluteRadians(double direction);
    [[nodiscard]] bool selectedGraphicsCanOrientRelative() const;
    [[nodiscard]] bool selectedGraphicsCanOrientAbsolute() const;
    [[nodiscard]] bool canEnableOrientRelativeDegrees(double degrees) const;
    [[nodiscard]] bool canEnableOrientRelativeToAngle(double angle) const;
    [[nodiscard]] bool canEnableOrientAbsoluteDegrees(double degrees) const;
    [[nodiscard]] bool canEnableOrientAbsoluteToAngle(double angle) const;
    // One named orient command, relative (the first selected is the reference) or absolute, by
    // the canvas angle in degrees: a command named "N degrees" counts counter-clockwise and
    // passes 360 - N.
    void orientRelativeCommand(double degrees, const char *stepName);
    void orientAbsoluteCommand(double degrees, const char *stepName);
    // Flips the selection in painting order; the caller names the step.
    void flipGraphicsWithFlipSpec(int flipSpec);
    // The undoable in-place flip, and the named flip command.
    void flipGraphic(const std::shared_ptr<CLVGraphic> &graphic, int flipSpec);
    void flipCommand(int flipSpec);
    // A selection, and every selected graphic takes the flip.
    [[nodiscard]] bool allGraphicsAcceptFlipSpec(int flipSpec) const;

    // Combining two shapes (CLVDocumentViewCombine.cpp): the lower shape's outline with the
    // upper one's, as one new path in the lower one's place ("Union", "Difference",
    // "Intersection"). Exactly two selected graphics that accept it, their bounds overlapping.
    [[nodiscard]] bool canCombine() const;
    [[nodiscard]] bool canDifference() const;
    void combineKeepInside(bool keepInsideA, bool keepInsideB);
    void combineUnion();
    void combineDifference();
    void combineIntersection();

    // Trimming and extending path ends (CLVDocumentViewTrim.cpp): every selected path that takes
    // it, at its start or its end; each path names its own step. The four commands offer
    // themselves to Repeat.
    [[nodiscard]] bool canExtendOrTrim() const;
    void callTrimBezier(bool atEnd);
    void callExtendBezier(bool atEnd);
    void trimStart();
    void trimEnd();
    void extendStart();
    void extendEnd();

    // Fillets and chamfers (CLVDocumentViewFillet.cpp), named "Fillet".
    [[nodiscard]] bool canFillet() const;
    // The selection ordered into a chain from its end path; none for fewer than two graphics or
    // one that cannot be joined by a fillet.
    [[nodiscard]] std::optional<GraphicList> orderedFiletGraphics() const;
    // Joins two paths at their meeting corner; beeps when they cannot be joined. False then.
    bool filletGraphics(const CLVFillet &fillet, const std::shared_ptr<CLVGraphic> &first,
                        const std::shared_ptr<CLVGraphic> &second);
    // The whole command on the selection: two paths, a chain, or each shape's own corners, then
    // the gaps of nearly closed paths; it becomes the Edit menu's Repeat.
    void performFillet(const CLVFillet &fillet);
    // performFillet with the last fillet performed in this run; nothing without one.
    void repeatFillet();
    [[nodiscard]] bool canRepeatFillet() const;
    // The fillet's menu text: its kind and radius in the units of the first selected graphic's
    // layer (the active layer's without a selection), "+ Circle" when it adds circles.
    [[nodiscard]] QString filletDisplayString(const CLVFillet &fillet) const;
    // Locks, cloaks and centre marks (CLVDocumentViewLocks.cpp). The first selected graphic
    // decides the toggle's direction; every selected graphic that accepts the attribute and does
    // not have the new value yet takes it through its own undoable swap.
    enum class LockField { Delete, Move, Size, Length, Center, Angle };
    void toggleLockAction(LockField field);
    // Clears the move and delete locks of each selected graphic with a move lock ("Unlock").
    void unlockGraphicAction();
    void markCenterGraphicAction();
    void cloakVerticesAction();
    void cloakGuidelinesAction();
    // Some selected graphic accepts the lock (or the centre mark).
    [[nodiscard]] bool anySelectedAcceptsLock(LockField field) const;
    [[nodiscard]] bool anySelectedAcceptsMarkCenter() const;
    [[nodiscard]] bool anySelectedMoveLocked() const;

    // Styles.
    // The graphic being made, else the first selected in painting order, else none.
    [[nodiscard]] std::shared_ptr<CLVGraphic> focusGraphic() const;
    // Outline drawing: the drawing counts as outlined while its flag is on or any visible layer
    // is marked; the command switches the flag the other way and, when it was outlined, clears
    // the visible layers' marks. Not undoable: it changes how the drawing shows, not what it is.
    void outlineDrawingAction();
    // The outline's line width fraction times or divided by 1.4, without bound.
    void fatterOutlineAction();
    void thinnerOutlineAction();
    // The next snap looks for a tangent or a perpendicular, until the key goes up or the drag ends.
    void tangentSnapAction();
    void perpendicularSnapAction();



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
    // Repaints the viewport's region: through the picture of the drawing, or drawn in full.
    void paintThroughDrawingCache(QPainter &painter, const QRegion &region);
    void paintInFull(QPainter &painter, const QRegion &region);
    // Draws the passes over the painter, set to document coordinates, for the region.
    void paintPasses(QPainter &painter, const QRegion &region, void (CLVDocumentView::*pass)(CanvasPaintContext &));
    // What the picture of the drawing depends on besides the zoom, the scroll and the size.
    [[nodiscard]] CanvasDrawingCache::Inputs drawingCacheInputs();
    [[nodiscard]] CanvasDrawingCache::State drawingCacheState();
    // A document that loads or closes shows its grey, which no picture keeps.
    [[nodiscard]] bool showsDrawing() const;
    // Brings the picture to the present frame for the wanted region: draws what is stale, then
    // pending tiles while the turn allows. Returns what it drew.
    QRegion bringPictureUpToDate(const QRegion &wanted, CanvasTileScheduler::Turn &turn);
    // Draws the region of the picture afresh: a stale area as it stands, a tile of a redraw
    // under way for a margin beyond it, so that tiles meet without seams.
    void drawIntoPicture(const QRegion &region, bool tile);
    // Brings the picture up to date outside a paint, within the turn's kind of budget, and
    // repaints what it drew.
    void drawTurn(CanvasTileScheduler::Turn::Kind kind);
    // A later turn of a redraw under way: the next tiles, then a repaint of them.
    void drawPendingTiles();
    // The visible layers back to front; those not loaded yet are asked for once.
    void loadVisibleLayersForDrawing(bool askForUnloaded);
    // The removal bracket of Delete around the graphics; with honourLocks, locked ones stay.
    void deleteGraphicsInFrame(CanvasCommandFrame &frame, const GraphicList &graphics, bool honourLocks);
    CreationEventSourceFactory creationEventSourceFactory_;
    // The events of the creation loop that runs; none between creations.
    RunningCreationEvents *runningCreationEvents_ = nullptr;

    // Grouping's connection records (CLVDocumentViewGroup.cpp): each record registers its
    // restore, each restore registers its record again.
    [[nodiscard]] static PlistArray prepConnectionsForGroupBuild(const GraphicList &graphics);
    [[nodiscard]] static PlistArray prepConnectionsToForGroupBuild(const GraphicList &graphics);
    [[nodiscard]] static PlistArray prepConnectionsForUngroup(CLVGroup &group);
    void recordConnectionsBeforeGroupBuild(const PlistArray &records, const GraphicList &restoring);
    void restoreConnectionsAfterGroupUndo(const PlistArray &records, const GraphicList &restoring);
    void recordConnectionsToBeforeGroupBuild(const PlistArray &marks);
    void restoreConnectionsToAfterGroupUndo(const PlistArray &marks);
    void recordConnectionsToBeforeUnGroup(const PlistArray &marks);
    void restoreConnectionsToAfterUngroupUndo(const PlistArray &marks);
    void recordConnectionsToAfterUnGroup(const GraphicList &members);
    void restoreConnectionsToAfterUngroupUndoRedo(const PlistArray &marks);
    void restoreConnectionsToAfterUngroup(const PlistArray &marks);
    [[nodiscard]] static GraphicList flipOnAllowToDangle(const GraphicList &graphics);
    static void flipOffAllowToDangle(const GraphicList &connectors);
    void buildGroupCommand(const std::shared_ptr<CLVGroup> &compound, GroupAcceptor acceptor, const char *stepName);
    // framing: the same compound as a frame, whose frame path is the last graphic but the clip;
    // none for a plain crop.
    void buildCrop(const std::shared_ptr<CLVCrop> &crop, CLVFrame *framing);
    void ungroupCommand(const char *stepName);
    CreationTablet *creationTablet_ = nullptr;

    [[nodiscard]] bool undoRuleAllows() const;
    void registerSelectionUndo(std::function<void()> inverse);
    void nameSelectionUndo(const char *englishName);
    void postSelectionDidChange();
    void selectionTail();
    // Ends (or, abandoning, kills) the in-place edit.
    void finishEditing(bool abandon);
    // Where the graphics a selection may hold stand in document order, taken once per batch.
    struct DocumentOrder;
    void appendToSelection(const std::shared_ptr<CLVGraphic> &graphic, DocumentOrder &order);
    // Selects the graphics not yet selected (those Select All takes, when asked) with one undo
    // registration and one repaint; announces nothing.
    void appendGraphicsToSelection(const GraphicList &graphics, bool selectAllOnly);
    void placeInOrderedSelection(const std::shared_ptr<CLVGraphic> &graphic, DocumentOrder &order);
    // Out of both lists, its nodes dropped, neither selected nor matched.
    void dropFromSelection(CLVGraphic &graphic);
    // Drops each graphic and repaints what they covered (their drawn bounds as well on request).
    void dropGraphicsFromSelection(const GraphicList &graphics, bool withDrawnBounds);
    void clearOnScreenLists();
    [[nodiscard]] bool isSelectableChoice(const CLVGraphic &graphic, bool layerSelectable) const;
    [[nodiscard]] bool listHoldsGraphicOnScreen(const CLVGraphic &graphic) const;
    void syncScrollBars();
    void takeMouseEvent(QMouseEvent *event);
    [[nodiscard]] Point windowLocationOfViewportPoint(const QPointF &point) const;
    [[nodiscard]] Qt::DropAction dragOperationFor(const QDropEvent &event) const;
    // Trackpad gestures on the viewport; answers whether the event was one.
    bool takeNativeGesture(QObject *watched, QEvent *event);

    CanvasViewContext context_{*this};
    // Made first and gone last: the other parts may move the cursors while they go.
    std::unique_ptr<CanvasViewCursorHost> cursorHost_;
    std::unique_ptr<CanvasCursorTracking> cursorTracking_;
    CLVDocument *document_ = nullptr;
    CLVDocumentController *controller_ = nullptr;
    std::uint64_t flags_ = 0;
    CanvasGeometry geometry_;
    std::optional<QCursor> graphicViewCursor_;
    CursorKindMaker cursorKindMaker_;
    NamedDashesProvider namedDashes_;
    QTimer menuTimer_;
    Point contextMenuHitPoint_;
    CanvasSnapMemory *snapMemory_ = nullptr;
    GraphicList textAreasForValidation_;
    GraphicList textTargetsForValidation_;
    std::int32_t underlineBits_ = 0;
    std::int32_t strikeBits_ = 0;
    // Where the last search of the drawing found text; none: start from the first graphic.
    std::optional<std::size_t> lastTextFoundIndex_;
    Point lastFocusClickPoint_ = kNoFocusClickPoint;

    GraphicList selection_;
    GraphicList orderedSelection_;
    std::vector<CLVNode> selectedNodes_;
    std::weak_ptr<CLVGraphic> editingGraphic_;
    std::weak_ptr<CLVGraphic> lastClearedSelection_;
    std::shared_ptr<CLVGraphic> creatingGraphic_;

    QWidget *editTextView_ = nullptr;
    std::unique_ptr<CLVDrawTextView> drawTextView_;
    std::unique_ptr<CLVEditTextView> fieldEditor_;
    bool fieldEditorTracking_ = false;

    std::vector<CLVLayer *> visibleLayers_;
    CanvasDrawingCache drawingCache_;
    CanvasTileScheduler tileScheduler_;
    GraphicList onScreenVisibleGraphics_;
    GraphicList onScreenCrossOverGraphics_;
    GraphicList onScreenFlowAroundText_;
    GraphicList onScreenSelectableGraphics_;
    GraphicList selectableGraphics_;
    GraphicList onScreenVertexGraphics_;
    GraphicList onScreenGuidelineGraphics_;
    std::uint64_t onScreenRebuilds_ = 0;

    CanvasEventAdapter eventAdapter_;
    CanvasEvent currentEvent_;
    std::unique_ptr<CanvasGestures> gestures_;
    std::unique_ptr<CanvasKeyChain> keyChain_;

    CanvasDropHandler *dropHandler_ = nullptr;
    CanvasCommandSender *commandSender_ = nullptr;
    CanvasRepeatHost *repeatHost_ = nullptr;
    const CanvasCommandSettings *commandSettings_ = nullptr;
    std::unique_ptr<CLVPasteMemory> pasteMemory_;
    std::unique_ptr<CanvasPendingPasteboards> pendingPasteboards_;
    std::function<int(std::uint64_t bytes)> largeImageQuestion_;
    std::unique_ptr<CLVGestureSequence> gestureSequence_;
    CLVTrackpadSettings trackpadSettings_;
    CanvasGestureKinds *gestureKinds_ = nullptr;

    CanvasSnapFactory *snapFactory_ = nullptr;
    std::array<std::unique_ptr<CLVSnap>, kSnapObjectKindCount> snapObjects_;

    // Drawing, decorations, cursors and the tape.
    void drawBackground(CanvasPaintContext &paint, const Rect &rect);
    void drawGridsAndGraphics(CanvasPaintContext &paint, const Rect &rect);
    void drawGridsAboveGraphics(const Rect &rect);
    // The origin of the grids while either shows; none while neither does.
    [[nodiscard]] std::optional<Point> shownGridOrigin() const;
    // Whether the graphics pass draws the graphic (a dragged selection's picture stands in).
    [[nodiscard]] bool drawnByGraphicsPass(const CLVGraphic &graphic) const;
    void drawOverlays(CanvasPaintContext &paint, const Rect &rect);
    void drawCanvasInRect(CanvasPaintContext &paint, const Rect &rect);
    void drawPageBreaks(CanvasPaintContext &paint, const Rect &rect);
    void drawCanvasBorderWithRect(CanvasPaintContext &paint, const Rect &rect);
    void drawGInspectHighlight(CanvasPaintContext &paint);
    void drawHandlesPass(CanvasPaintContext &paint);
    void clvDrawCursor(CanvasPaintContext &paint);
    void drawSnapFeedback(SnapObjectKind kind);
    void drawToolGraphics(const Rect &rect);
    void markTapeViewForRect(const Rect &rect);
    CanvasOverlays overlays_;
    std::weak_ptr<CLVGraphic> gInspectHighlightGraphic_;
    Rect gInspectHighlightRect_;
    CanvasTabMarkers *tabMarkers_ = nullptr;
};

} // namespace velloran
