// What a graphic asks of the canvas view that shows it. The canvas implements this; the model
// only calls it, in document coordinates, and never holds a widget.
#pragma once

#include "model/graphic/CLVNode.h"
#include "platform/Geometry.h"

#include "model/hosts/CursorKind.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

class BezierCreationHost;
class CanvasSelectionHost;
class CLVDocument;
class CLVGraphic;
class InsertionViewRole;
class KnobVisibilityRole;
class SnapCanvasRole;
class SyncTarget;
class TextDrawingHost;
class TextEditingHost;
struct TapeMarkInfo;

// The view's eight cursor slots: slot 0 follows the pointer; slot 1 marks the point a tool drags
// (the corner of a shape being drawn out); the rest are for further marks of the tools.
inline constexpr int kPointerCursorSlot = 0;
inline constexpr int kCreationCornerCursorSlot = 1;
inline constexpr int kCursorSlotCount = 8;

class GraphicViewHost {
public:
    virtual ~GraphicViewHost() = default;

    // Marks the graphic's drawn area, and that of its connected graphics, for repainting.
    virtual void invalidateGraphic(CLVGraphic &graphic) = 0;
    // Marks a rectangle of the drawing for repainting.
    virtual void setNeedsDisplayInRect(const Rect &rect) = 0;
    // Whether any part of the rectangle lies in the visible part of the drawing.
    [[nodiscard]] virtual bool rectVisible(const Rect &rect) const = 0;
    // The analysis of on-screen graphics (snapping targets, crossovers, flowing text) is stale.
    virtual void queueUpdateOnScreenGraphics() = 0;
    // Nothing selected while a graphic is being created, or exactly one selected graphic that
    // asks for ruler marks.
    [[nodiscard]] virtual bool shouldCheckRuler() const = 0;
    [[nodiscard]] virtual std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const = 0;
    // The text graphics on screen whose text flows around other graphics.
    [[nodiscard]] virtual std::span<const std::shared_ptr<CLVGraphic>> onScreenFlowAroundText() = 0;
    // The knobs selected by node editing; empty when none is.
    [[nodiscard]] virtual std::span<const CLVNode> selectedNodes() const = 0;

    // --- interactive creation ---
    // The document the view shows; none while it shows nothing.
    [[nodiscard]] virtual CLVDocument *graphicDocument() const { return nullptr; }
    // A point in the window's coordinates in the view's (document) coordinates.
    [[nodiscard]] virtual Point convertPointFromWindow(Point windowPoint) const { return windowPoint; }
    // The point that snapping (grid, vertices, guidelines) makes of a point for the graphic,
    // through the document's grid pair; the point itself when nothing snaps.
    [[nodiscard]] virtual Point pointSnap(Point point, CLVGraphic &graphic) { (void)graphic; return point; }
    // The rectangle aligned on device pixels.
    [[nodiscard]] virtual Rect centerScanRect(const Rect &rect) const { return rect; }
    // The part of the drawing the view shows now, in document coordinates; empty without one.
    [[nodiscard]] virtual Rect documentVisibleRect() const { return {}; }
    // Whether the document's measuring tape shows the cursor tape, and the point it reports.
    [[nodiscard]] virtual bool showCursorTape() const { return false; }
    virtual void loadCursorTapePoint(Point point) { (void)point; }
    // The same with what the point is (model/graphic/TapeFoundCodes.h) and its numbers: a size or
    // a segment while a graphic is made; the plain point for a view without read-outs.
    virtual void loadCursorTapePoint(Point point, std::int64_t state, const TapeMarkInfo &markInfo)
    {
        (void)state;
        (void)markInfo;
        loadCursorTapePoint(point);
    }
    // The view's drawn cursor crosses, while its cursor mode shows them: slot 0 follows the
    // pointer, slots 1 to 7 are placed by tools (the opposite corner of a shape being drawn is
    // slot 1). Shows a slot at the point, or hides it.
    virtual void checkAndUpdateCursor(int slot, Point point) { (void)slot; (void)point; }
    virtual void clearCursor(int slot) { (void)slot; }
    // Shows the cursor of the kind over the drawing (a creation or selection tool's cursor); a
    // kind whose image is missing leaves the cursor as it is.
    virtual void setDocumentCursor(CursorKind kind) { (void)kind; }
    // The modifier keys held at this moment (Shift, Control, Option and Command as the event
    // flags), read from the keyboard rather than from an event: drawing asks it between events.
    // None in a view without a keyboard.
    [[nodiscard]] virtual std::uint64_t heldModifierFlags() const { return 0; }
    // The pointer now, in the view's coordinates; none when the window does not know it.
    [[nodiscard]] virtual std::optional<Point> mouseLocationOutsideOfEventStream() const { return std::nullopt; }

    // --- path graphics ---
    // The graphics on screen that draw crossovers; none in a view without that analysis.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<CLVGraphic>> &onScreenCrossOverGraphics();
    // While the view takes a batch of changes (a command or an undo that swaps many graphics),
    // what a changed graphic tells the crossovers and the flowing text on screen is told once, as
    // the batch ends, from lists rebuilt once: true when the view took the graphic's notice for
    // then. False in a view without the on-screen analysis, and outside a batch.
    virtual bool holdOnScreenNotice(CLVGraphic &graphic)
    {
        (void)graphic;
        return false;
    }
    // Records that the view draws paths with crossovers, so that copies of them are lent the
    // copied paths to cross; nothing in a view that copies nothing.
    virtual void setCrossOversPresent(bool flag) { (void)flag; }
    // Whether the view is placed in a window's view hierarchy; decorations that need a window
    // (annotation text layout, shadows) are left out of the bounds of graphics of other views.
    [[nodiscard]] virtual bool isPlacedInWindow() const { return true; }

    // --- layer display ---
    // Marks the whole view for repainting.
    virtual void setNeedsDisplay() { setNeedsDisplayInRect(documentVisibleRect()); }
    // Rebuilds the menus whose items depend on the drawing's display settings.
    virtual void prepareMenus() {}

    // The sides of the view that only some views have (the canvas has them all): each is the
    // view itself as that side, none for a view without it.
    [[nodiscard]] virtual InsertionViewRole *asInsertionViewRole() { return nullptr; }
    [[nodiscard]] virtual SnapCanvasRole *asSnapCanvasRole() { return nullptr; }
    [[nodiscard]] virtual CanvasSelectionHost *asCanvasSelectionHost() { return nullptr; }
    [[nodiscard]] virtual const KnobVisibilityRole *asKnobVisibilityRole() const { return nullptr; }
    [[nodiscard]] virtual BezierCreationHost *asBezierCreationHost() { return nullptr; }
    [[nodiscard]] virtual TextEditingHost *asTextEditingHost() { return nullptr; }
    [[nodiscard]] virtual TextDrawingHost *asTextDrawingHost() { return nullptr; }
    // The view as a taker-part in the deferred panel sync (foundation/PanelSync.h).
    [[nodiscard]] virtual SyncTarget *asSyncTarget() { return nullptr; }

    // --- the picture drawn ahead ---
    // Whether the rectangle (document coordinates) meets what the view keeps drawn beyond what
    // it shows, so that a change there, not visible yet, must still reach the view.
    [[nodiscard]] virtual bool rectDrawnAhead(const Rect &rect) const
    {
        (void)rect;
        return false;
    }
};

// A graphic whose selected bounds were `changed` tells the flowing texts among `flowingTexts`
// that meet them: each is redrawn, and a linked text area lays its text out again.
void notifyFlowingTextOfChange(GraphicViewHost &view, std::span<const std::shared_ptr<CLVGraphic>> flowingTexts,
                               const Rect &changed);

} // namespace velloran
