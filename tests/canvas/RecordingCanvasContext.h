// A canvas context without a view, for driving create sessions with canvas events: its window is
// offset from the drawing, it snaps to an optional grid, and its host records the repaints, the
// cursor crosses and marks and the cursor tape the session asks for.
#pragma once

#include "support/FakeViewHost.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/drawing/CanvasOverlays.h"
#include "DetachedCanvasContext.h"
#include "model/path/BezierCreationHost.h"
#include "model/shapes/ShapeCreationHost.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace velloran::test {

// Answers a create session's questions from settable fields: the context passes conversions, the
// document, the visible rectangle and repaint rectangles to its public host, which keeps what it
// is told in plain vectors. A test sets up the host, makes events from document points, feeds them
// to a session and then reads the vectors. Making an event adds the window offset and converting
// it subtracts the offset, so both must see the same value.
class RecordingCreationHost : public FakeViewHost, public ShapeCreationHost {
public:
    CLVDocument *graphicDocument() const override { return document; }
    Point convertPointFromWindow(Point windowPoint) const override { return windowPoint - windowOffset; }
    Rect documentVisibleRect() const override { return visibleRect; }
    bool showCursorTape() const override { return tapeShown; }
    void loadCursorTapePoint(Point point) override { tapePoints.push_back(point); }
    // The overload with a slot fills cursorUpdates and the one without fills creationCursors, so a
    // test can tell which call set a cursor.
    void checkAndUpdateCursor(int slot, Point point) override { cursorUpdates.push_back({slot, point}); }
    void clearCursor(int slot) override { cursorClears.push_back(slot); }
    std::optional<Point> mouseLocationOutsideOfEventStream() const override { return Point{1, 2}; }
    BezierCreationHost *asBezierCreationHost() override { return this; }
    // The qualified name is needed: a plain call would land in this override again and recurse
    // without end.
    void setNeedsDisplayInRect(const Rect &rect) override { FakeViewHost::setNeedsDisplayInRect(rect); }

    // The creation host's side: only what the centre-out sessions ask.
    Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) override { return convertPointFromWindow(event.locationInWindow); }
    Point pointSnap(Point point, CLVGraphic &) override { return point; }
    Rect viewBounds() const override { return visibleRect; }
    Point convertWindowPointToScreen(Point windowPoint) const override { return windowPoint; }
    std::optional<Rect> enclosingScrollViewFrameOnScreen() const override { return std::nullopt; }
    void checkAndUpdateCursor(Point point) override { creationCursors.push_back(point); }
    void checkAndUpdateCursorMark(int mark, Point point) override { marks.push_back({mark, point}); }
    void clearCursorMark(int mark) override { markClears.push_back(mark); }
    Point currentMouseLocation() const override { return {7, 8}; }

    // Not owned, and null until a test sets it; the context's document() hands out this same
    // pointer.
    CLVDocument *document = nullptr;
    Point windowOffset{-100, 50};
    bool tapeShown = false;
    std::vector<Point> tapePoints;
    std::vector<std::pair<int, Point>> cursorUpdates;
    std::vector<int> cursorClears;
    std::vector<Point> creationCursors;
    std::vector<std::pair<int, Point>> marks;
    std::vector<int> markClears;
};

class RecordingCanvasContext : public DetachedCanvasContext {
public:
    CLVDocument *document() const override { return host.document; }
    Point documentPointFromWindow(Point windowPoint) const override { return host.convertPointFromWindow(windowPoint); }
    // The converted position only: no grid is applied here, so a session that wants snapping has
    // to ask snappedPoint as well.
    Point trackedPointFromEvent(const CanvasEvent &event) override
    {
        return host.convertPointFromWindow(event.locationInWindow);
    }
    Rect visibleDocumentRect() const override { return host.visibleRect; }
    // Empty in every test, as selection_ is private and no member fills it.
    std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override { return selection_; }
    const GraphicList &orderedSelectedGraphics() const override { return selection_; }
    void setNeedsDisplayInRect(const Rect &rect) override { host.setNeedsDisplayInRect(rect); }
    void setNeedsDisplay() override {}
    double halfKnobWidth() const override { return 3; }
    Point snappedPoint(Point point, CLVGraphic &) override
    {
        // Zero, negative and NaN grids all leave the point as it is, which also keeps zero out of
        // the divisions below. With a grid of 10, {14, 26} becomes {10, 30}; halves round away
        // from zero, so 15 becomes 20.
        if (!(grid > 0))
            return point;
        return {std::round(point.x / grid) * grid, std::round(point.y / grid) * grid};
    }
    CanvasOverlays &overlays() override { return overlays_; }
    GraphicViewHost &graphicViewHost() override { return host; }

    // Events at document points, placed in the window.
    [[nodiscard]] CanvasEvent event(CanvasEventType type, Point point, std::uint64_t flags = 0) const
    {
        CanvasEvent made;
        made.type = type;
        // documentPointFromWindow undoes this: with the default offset, {10, 20} is placed at
        // {-90, 70} and converts back. Changing windowOffset between making an event and feeding
        // it would shift the point.
        made.locationInWindow = point + host.windowOffset;
        made.modifierFlags = flags;
        return made;
    }
    [[nodiscard]] CanvasEvent press(Point point, std::uint64_t flags = 0) const
    {
        return event(CanvasEventType::LeftMouseDown, point, flags);
    }
    [[nodiscard]] CanvasEvent drag(Point point, std::uint64_t flags = 0) const
    {
        return event(CanvasEventType::LeftMouseDragged, point, flags);
    }
    [[nodiscard]] CanvasEvent release(Point point, std::uint64_t flags = 0) const
    {
        return event(CanvasEventType::LeftMouseUp, point, flags);
    }
    [[nodiscard]] CanvasEvent key(const QString &characters, std::uint64_t flags = 0) const
    {
        CanvasEvent made = event(CanvasEventType::KeyDown, {}, flags);
        made.characters = characters;
        // Both strings are the same whatever the flags, so a test that passes Shift must also pass
        // the shifted text itself.
        made.charactersIgnoringModifiers = characters;
        return made;
    }

    RecordingCreationHost host;
    double grid = 0;

private:
    GraphicList selection_;
    CanvasOverlays overlays_;
};

} // namespace velloran::test
