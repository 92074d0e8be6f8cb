// The canvas context over the canvas view: every answer is the view's, or that of the view's
// collaborator that holds it. The view owns one for its life.
#pragma once

#include "canvas/CanvasViewCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"

namespace velloran {

// One object answers two interfaces: tools ask it as a CanvasContext, and the view's selection
// asks it as a CanvasSelectionOwner. A repaint declared once here overrides the function of both
// bases where they share its signature, so changing such a signature touches the selection as well
// as the tools.
class CanvasViewContext final : public CanvasContext, public CanvasSelectionOwner {
public:
    using GraphicList = CanvasContext::GraphicList;

    // The view is bound by reference, so it must outlive the context. The command services get the
    // same view, and self_ is set from this by its own initializer.
    explicit CanvasViewContext(CLVDocumentView &view) : view_(view), commandServices_(view) {}

    [[nodiscard]] CLVDocument *document() const override;
    // Null while the view has no window controller. CanvasViewCreationHost::graphicHalfHandleWidth
    // tests it before it sizes a knob through this context.
    [[nodiscard]] CLVDocumentController *controller() const override;
    [[nodiscard]] UndoManager *undoManager() const override;

    [[nodiscard]] Point documentPointFromWindow(Point windowPoint) const override;
    // Not const, unlike documentPointFromWindow, because asking can scroll the canvas. The event's
    // type decides: CanvasViewCreationHost passes a release as LeftMouseUp to keep the canvas
    // still and anything else as LeftMouseDragged.
    [[nodiscard]] Point trackedPointFromEvent(const CanvasEvent &event) override;
    [[nodiscard]] double zoomPercent() const override;
    [[nodiscard]] double documentPointsPerScreenPoint() const override;
    [[nodiscard]] Rect visibleDocumentRect() const override;

    [[nodiscard]] CanvasSelection &selection() override;
    [[nodiscard]] const CanvasSelection &selection() const override;
    // A span owns nothing: copy the pointers out before a call that changes the selection, such as
    // clearSelection or deselectGraphics.
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override;
    [[nodiscard]] const GraphicList &orderedSelectedGraphics() const override;
    void selectGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    void selectGraphics(const GraphicList &graphics) override;
    void deselectGraphics(const GraphicList &graphics) override;
    void clearSelection() override;
    void endEditing() override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> focusGraphic() const override;

    void setNeedsDisplayInRect(const Rect &rect) override;
    void setNeedsDisplay() override;
    void invalidateGraphic(CLVGraphic &graphic) override;
    void graphicTranslating(const CLVGraphic *graphic, Point vector) override;
    void graphicDragStarting(const CLVGraphic &graphic) override;
    void dragTranslationsEnded(const GraphicList &graphics) override;

    void setDocumentCursor(CursorKind kind) override;
    void followPointWithCursor(Point point) override;
    [[nodiscard]] CanvasCursorTracking &cursorTracking() override;
    [[nodiscard]] double halfKnobWidth() const override;
    [[nodiscard]] Point snappedPoint(Point point, CLVGraphic &graphic) override;
    [[nodiscard]] CanvasOverlays &overlays() override;
    [[nodiscard]] QWidget *eventWidget() const override;
    [[nodiscard]] CanvasRepeatHost *repeatHost() const override;
    // An untyped address, good for telling one sender from another and not for calling into.
    [[nodiscard]] const void *notificationSender() const override;
    // Held by value in this object, so the reference lasts as long as the context does.
    [[nodiscard]] CanvasCommandServices &commandServices() override { return commandServices_; }
    [[nodiscard]] const CanvasServices &services() const override;
    [[nodiscard]] SyncHoldOffRole *syncHoldOff() const override;
    // Can be null, so callers test it first, as toolHoldOf does on its way to the tool palette.
    [[nodiscard]] CanvasWindowControl *windowControl() const override;
    [[nodiscard]] const CanvasGeometry &geometry() const override;
    [[nodiscard]] bool docViewFlag(DocViewFlagBit bit) const override;
    // Changes bits in the flags word that the hosts use too: CanvasViewHosts keeps the on-screen
    // lists' validity there, and CanvasViewCursorHost the tape tool's pause. Setting a bit here is
    // therefore seen by them.
    void setDocViewFlag(DocViewFlagBit bit, bool on) override;
    // Returned by value, so the caller may keep or change the list while the canvas changes under
    // it.
    [[nodiscard]] GraphicList graphicsUnderPoint(Point point) override;

    [[nodiscard]] GraphicViewHost &graphicViewHost() override;
    // Callers can test whether the context is still there, but a locked pointer does not prolong
    // its life, because self_ has a deleter that does nothing. Lock it for the length of one call
    // and do not store the result.
    [[nodiscard]] std::weak_ptr<CanvasContext> weakReference() override { return self_; }

    // What the view's selection asks of the view and its window (the repaints above as well).
    [[nodiscard]] CLVDocument *selectionDocument() const override;
    // The list type is spelled with its base because plain GraphicList here means CanvasContext's,
    // chosen by the using declaration at the top of the class.
    [[nodiscard]] const CanvasSelectionOwner::GraphicList &selectableGraphics() override;
    void selectionFollowedByPanels() override;
    [[nodiscard]] bool selectionAnnouncementHeldOff() const override;
    [[nodiscard]] const CLVGraphicClass *chosenToolGraphicClass() const override;
    void clearToolChoice() override;
    [[nodiscard]] GraphicViewHost &selectionGraphicView() override;
    // --- the clipboard's state ---
    [[nodiscard]] CanvasClipboardState &clipboardState() override;

    // --- snapping ---
    [[nodiscard]] CanvasSnaps &snaps() override;

    // --- the gestures and the hit tests ---
    [[nodiscard]] CanvasSessionHost &sessions() override;
    [[nodiscard]] CanvasOnScreenLists &onScreen() override;
    void beginOnScreenBatch() override;
    void endOnScreenBatch() override;
    // Shared, so a holder can keep the host after the view has closed. CanvasViewDragHost allows
    // for that by watching the view and testing it in each call.
    [[nodiscard]] std::shared_ptr<CanvasDragHost> dragHost() override;
    [[nodiscard]] CanvasViewDrawing &drawing() override;
    void setMarksNeedDisplayInRect(const Rect &rect) override;
    bool pasteMimeData(const QMimeData &data, std::int64_t changeCount, PastePlacement placement) override;
    void setScrollOrigin(Point origin) override;
    void setLastFocusClick(Point point) override;

private:
    // Not owned. Copying the context would also copy self_, which would still point at the first
    // object, so keep to the single context made by the view.
    CLVDocumentView &view_;
    CanvasViewCommandServices commandServices_;
    // Owns nothing: it expires when the context goes with its view.
    std::shared_ptr<CanvasContext> self_{this, [](CanvasContext *) {}};

    // --- the menu state and the window's menus and commands on the canvas ---
public:
    [[nodiscard]] CanvasMenuState &menuState() override;
    [[nodiscard]] const CanvasMenuState &menuState() const override;
    [[nodiscard]] QWidget *canvasWidget() const override;
    [[nodiscard]] std::vector<EditTextMenuItem> tabMarkerMenuItems(Point point) override;
    // --- in-place text editing and the view cursor ---
public:
    [[nodiscard]] CanvasTextEditing &textEditing() override;
    [[nodiscard]] CanvasViewCursor &viewCursor() override;
};

} // namespace velloran
