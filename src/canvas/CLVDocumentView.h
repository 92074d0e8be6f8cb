// CLVDocumentView: the canvas of one document window. It shows the document on the viewport of
// a scroll area (geometry in CanvasGeometry), keeps the per-window interaction state (the
// selection and selected nodes, the graphic whose text is edited: its CanvasSelection), turns
// model changes into repaints of viewport rectangles, and reads Qt's input through one
// CanvasEventAdapter. Its drawing (drawing/CanvasViewDrawing.h) and its lists of graphics on
// screen (onscreen/CanvasOnScreenLists.h) are collaborators of their own.
//
// Ownership: the window's controller creates the view and installs itself and the document with
// setController(); both are plain pointers, cleared when the view is deactivated. Deactivation
// happens once, before the controller goes away; a deactivated view holds no model object.
//
// The implementation is split by concern: CLVDocumentView.cpp (set-up, tear-down, redraw and
// replacement), CLVDocumentViewOnScreen.cpp and CLVDocumentViewEvents.cpp; the selection lives in
// canvas/selection, and the commands on the selection are functions over the canvas context in
// rooms of their own (canvas/arrange, canvas/structure, canvas/pathops, canvas/duplicate,
// canvas/clipboard), the few left here one file per family.
#pragma once

#include "canvas/context/CanvasEvent.h"
#include "canvas/CanvasViewContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/CanvasEventAdapter.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/CanvasSnapObjects.h"
#include "model/properties/CLVTrackpadSettings.h"
#include "canvas/context/DocViewFlags.h"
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
class CanvasGestureKinds;
class CanvasGestures;
class CanvasViewGesturesHost;
class CanvasKeyChain;
class CanvasPaintContext;
class CanvasOnScreenLists;
class CanvasViewDrawing;
class CanvasViewHosts;
class CanvasTabMarkers;
class CanvasCursorTracking;
class CanvasViewCursorHost;
class CLVDashPattern;
class CLVDocumentController;
class CLVAffineTrans;
class CLVDrawTextView;
class CLVEditTextView;
class CLVGestureSequence;
class CLVLayer;
class CLVPasteMemory;
class CanvasPendingPasteboards;

class CLVDocumentView : public QAbstractScrollArea,
                        public GraphicViewHost,
                        public InsertionViewRole,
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
    [[nodiscard]] CanvasSelectionHost *asCanvasSelectionHost() override { return &selection_; }
    [[nodiscard]] const KnobVisibilityRole *asKnobVisibilityRole() const override { return this; }
    [[nodiscard]] BezierCreationHost *asBezierCreationHost() override { return this; }
    [[nodiscard]] TextEditingHost *asTextEditingHost() override { return this; }
    [[nodiscard]] TextDrawingHost *asTextDrawingHost() override { return this; }

    // What the view's tools, sessions and commands work with.
    [[nodiscard]] CanvasContext &canvasContext() { return context_; }
    [[nodiscard]] const CanvasContext &canvasContext() const { return context_; }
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
    // The user's trackpad settings, which the window hands over with its application services;
    // the factory ones (gestures off) without them.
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
    // Every snap object made so far lets go of its snap.
    void clearSnaps() override;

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
    [[nodiscard]] const CLVGraphic *textEditingGraphic() const override { return selection_.editingGraphic().get(); }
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

    // --- the selection, its nodes and the in-place edit (selection/CanvasSelection.h) ---------
    [[nodiscard]] CanvasSelection &selection() { return selection_; }
    [[nodiscard]] const CanvasSelection &selection() const { return selection_; }
    [[nodiscard]] bool shouldCheckRuler() const override;

    // --- on-screen lists: the model's side of onScreen() ----------------------------------------
    void queueUpdateOnScreenGraphics() override { setDocViewFlag(kOnScreenGraphicsValidBit, false); }
    [[nodiscard]] const GraphicList &onScreenCrossOverGraphics() override;
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> onScreenFlowAroundText() override;
    void addOnScreenGraphic(CLVGraphic &graphic) override;

    // --- events ---------------------------------------------------------------------------------
    [[nodiscard]] CanvasEventAdapter &eventAdapter() { return eventAdapter_; }
    // The event being handled, or the last one handled.
    [[nodiscard]] const CanvasEvent &currentEvent() const { return currentEvent_; }

    // The autoscroll edge code of a drag at a window point: 0 none, 1 outside the visible area or
    // over a palette that takes dragged graphics (canvas/drag/CanvasDropPalettes.h), 3 to 14 the
    // side and band of the visible area's edge.
    [[nodiscard]] int mousePositionOnWindow(Point locationInWindow) const;
    [[nodiscard]] std::optional<Point> mouseLocationOutsideOfEventStream() const override;
    // The keys held now, asked of the keyboard (CLVDocumentViewHeldKeys.cpp).
    [[nodiscard]] std::uint64_t heldModifierFlags() const override;
    // Where key presses go once the field editor has not taken them (keys/CanvasKeyChain.h).
    [[nodiscard]] CanvasKeyChain &keyChain();

    // --- the host of the creation steps (CLVDocumentViewCreationHost.cpp) ---------------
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

    // The mouse gestures: the dispatch, creation, moving and measuring (canvas/dispatch/).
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
    // The painting-order flags as the last preparation wrote them (bits 28 to 35).
    [[nodiscard]] CanvasSendFlags sendFlags() const;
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

    // --- extended cursors and the tape (cursors/CanvasCursorTracking.h) ------------------------
    [[nodiscard]] CanvasCursorTracking &cursorTracking() { return *cursorTracking_; }
    [[nodiscard]] const CanvasCursorTracking &cursorTracking() const { return *cursorTracking_; }
    // The shown slots' cursor crosses, drawn over the canvas by the drawing.
    void clvDrawCursor(CanvasPaintContext &paint);
    // The model's hosts reach the cursors and the tape through these; everything else asks the
    // tracking itself.
    void checkAndUpdateCursor(int slot, Point point) override;
    void clearCursor(int slot) override;
    void checkAndUpdateCursors(Point point, const Rect &rect) override;
    [[nodiscard]] bool showCursorTape() const override;
    void loadCursorTapePoint(Point point) override;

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

    // Copy, Cut and Paste: canvas/clipboard/CanvasClipboardCommands.h.
    // GraphicPlacementRole: library elements placed on the paste point, cascading.
    bool addGraphicsWithArrayOfPropertyLists(const PlistDictionary &dictionary) override;
    // Asks about a picture above the large-image limit: 0 insert it, 1 down-sample it, 2 cancel.
    // None (the default): the warning alert over the window.
    void setLargeImageQuestion(std::function<int(std::uint64_t bytes)> question) { largeImageQuestion_ = std::move(question); }
    [[nodiscard]] const std::function<int(std::uint64_t bytes)> &largeImageQuestion() const { return largeImageQuestion_; }
    // The clipboard items this canvas still owes promised data to.
    [[nodiscard]] CanvasPendingPasteboards &pendingPasteboards() const { return *pendingPasteboards_; }

    // GraphicCommandRole (CLVDocumentViewGraphicCommands.cpp): the commands of canvas/duplicate
    // (DeleteCommands.h) and the others for callers holding only the document.
    void insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer = nullptr) override;
    void morphGraphicWithTransform(const std::shared_ptr<CLVGraphic> &graphic, const CLVAffineTrans &transform,
                                   std::optional<Point> pivot) override;
    std::shared_ptr<CLVGraphic> convertGraphicForRotation(const std::shared_ptr<CLVGraphic> &graphic) override;
    void deleteTopLevelGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    [[nodiscard]] GraphicList selectionCopy() const override { return selection_.selectedGraphics(); }
    void replaceSelection(const GraphicList &graphics) override;
    // One copy right above the graphic (canvas/duplicate/DuplicateCommands.h).
    std::shared_ptr<CLVGraphic> duplicateGraphicAbove(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &layer, Index index,
                                                      Point offset) override;
    // ContainedTextRole (CLVDocumentViewContainedText.cpp).
    std::shared_ptr<CLVGraphic> insertContainedText(const std::shared_ptr<CLVGraphic> &graphic, const AttributedText &contents,
                                                    bool centred) override;
    std::shared_ptr<CLVGraphic> disconnectContainedText(const std::shared_ptr<CLVGraphic> &graphic,
                                                        const std::shared_ptr<CLVGraphic> &text) override;
    // The structural commands for callers holding only the document (CLVDocumentViewStructureRole.cpp).
    void structureSelectOnly(const GraphicList &graphics) override;
    [[nodiscard]] GraphicList structureOrderedSelection() const override { return selection_.orderedSelectedGraphics(); }
    void structureGroup() override;
    void structureUngroup() override;
    [[nodiscard]] bool structureCanCombine(bool difference) const override;
    void structureCombine(bool keepInsideA, bool keepInsideB) override;
    void structureFlip(int flipSpec) override;

    // Transforming the selection (CLVDocumentViewMorph.cpp).
    // The selection transformed about the pivot (or each graphic about its own centre); nothing for
    // a transform that cannot be inverted ("Transform").
    void morphSelectedGraphicsWithTransform(const AffineTransform &transform, Point pivot, bool includeText);
    void morphSelectedGraphicsWithTransform(const AffineTransform &transform, bool includeText);
    // The same with the text morph method the transform carries.
    void morphSelectedGraphicsWithMorph(const CLVAffineTrans &transform, std::optional<Point> pivot, bool includeText);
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
    // Repaints the rectangle now and again on undo and redo.
    void invalidateWithRedo(const Rect &rect);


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

    CreationTablet *creationTablet_ = nullptr;

    // The graphics' side of the selection, answered by the selection (canvas code asks it).
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override;
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override;
    void deselectGraphic(CLVGraphic &graphic) override;
    void deselectLeavingGraphics(const GraphicList &graphics) override;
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

    CanvasSelection selection_{context_};
    std::shared_ptr<CLVGraphic> creatingGraphic_;

    QWidget *editTextView_ = nullptr;
    std::unique_ptr<CLVDrawTextView> drawTextView_;
    std::unique_ptr<CLVEditTextView> fieldEditor_;
    bool fieldEditorTracking_ = false;


    CanvasEventAdapter eventAdapter_;
    CanvasEvent currentEvent_;
    std::unique_ptr<CanvasViewGesturesHost> gesturesHost_;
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

    std::unique_ptr<CanvasViewHosts> hosts_;
    std::unique_ptr<CanvasViewDrawing> drawing_;
    std::unique_ptr<CanvasOnScreenLists> onScreen_;
};

} // namespace velloran
