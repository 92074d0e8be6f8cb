// A canvas context without a view, for driving create sessions with canvas events: its window is
// offset from the drawing, it snaps to an optional grid, and its host records the repaints, the
// cursor crosses and marks and the cursor tape the session asks for.
#pragma once

#include "support/FakeViewHost.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/drawing/CanvasOverlays.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "text/editing/EditTextMenuItem.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/path/BezierCreationHost.h"
#include "model/shapes/ShapeCreationHost.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace velloran::test {

class RecordingCreationHost : public FakeViewHost, public ShapeCreationHost {
public:
    CLVDocument *graphicDocument() const override { return document; }
    Point convertPointFromWindow(Point windowPoint) const override { return windowPoint - windowOffset; }
    Rect documentVisibleRect() const override { return visibleRect; }
    bool showCursorTape() const override { return tapeShown; }
    void loadCursorTapePoint(Point point) override { tapePoints.push_back(point); }
    void checkAndUpdateCursor(int slot, Point point) override { cursorUpdates.push_back({slot, point}); }
    void clearCursor(int slot) override { cursorClears.push_back(slot); }
    std::optional<Point> mouseLocationOutsideOfEventStream() const override { return Point{1, 2}; }
    BezierCreationHost *asBezierCreationHost() override { return this; }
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

class RecordingCanvasContext : public CanvasContext {
public:
    CLVDocument *document() const override { return host.document; }
    CLVDocumentController *controller() const override { return nullptr; }
    UndoManager *undoManager() const override { return nullptr; }
    Point documentPointFromWindow(Point windowPoint) const override { return host.convertPointFromWindow(windowPoint); }
    Point trackedPointFromEvent(const CanvasEvent &event) override
    {
        return host.convertPointFromWindow(event.locationInWindow);
    }
    double zoomPercent() const override { return 100; }
    double documentPointsPerScreenPoint() const override { return 1; }
    Rect visibleDocumentRect() const override { return host.visibleRect; }
    std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override { return selection_; }
    const GraphicList &orderedSelectedGraphics() const override { return selection_; }
    void selectGraphic(const std::shared_ptr<CLVGraphic> &) override {}
    void selectGraphics(const GraphicList &) override {}
    void deselectGraphics(const GraphicList &) override {}
    void clearSelection() override {}
    void endEditing() override {}
    void setNeedsDisplayInRect(const Rect &rect) override { host.setNeedsDisplayInRect(rect); }
    void setNeedsDisplay() override {}
    void invalidateGraphic(CLVGraphic &) override {}
    void setDocumentCursor(CursorKind) override {}
    void followPointWithCursor(Point) override {}
    double halfKnobWidth() const override { return 3; }
    Point snappedPoint(Point point, CLVGraphic &) override
    {
        if (!(grid > 0))
            return point;
        return {std::round(point.x / grid) * grid, std::round(point.y / grid) * grid};
    }
    CanvasOverlays &overlays() override { return overlays_; }
    QWidget *eventWidget() const override { return nullptr; }
    CanvasRepeatHost *repeatHost() const override { return nullptr; }
    const void *notificationSender() const override { return this; }
    GraphicViewHost &graphicViewHost() override { return host; }
    // Create sessions run no command on the selection: asking for the commands' services is a fault.
    CanvasCommandServices &commandServices() override { std::abort(); }
    CanvasCursorTracking &cursorTracking() override { std::abort(); }
    // Nor do they reach past the selection calls above.
    CanvasSelection &selection() override { std::abort(); }
    const CanvasSelection &selection() const override { std::abort(); }
    std::weak_ptr<CanvasContext> weakReference() override { return {}; }
    SyncHoldOffRole *syncHoldOff() const override { return nullptr; }
    CanvasWindowControl *windowControl() const override { return nullptr; }
    const CanvasGeometry &geometry() const override { return geometry_; }
    bool docViewFlag(DocViewFlagBit bit) const override { return (flags_ & docViewFlagMask(bit)) != 0; }
    void setDocViewFlag(DocViewFlagBit bit, bool on) override
    {
        flags_ = on ? (flags_ | docViewFlagMask(bit)) : (flags_ & ~docViewFlagMask(bit));
    }
    GraphicList graphicsUnderPoint(Point) override { return {}; }

    // Events at document points, placed in the window.
    [[nodiscard]] CanvasEvent event(CanvasEventType type, Point point, std::uint64_t flags = 0) const
    {
        CanvasEvent made;
        made.type = type;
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
        made.charactersIgnoringModifiers = characters;
        return made;
    }

    RecordingCreationHost host;
    double grid = 0;

private:
    GraphicList selection_;
    CanvasGeometry geometry_;
    std::uint64_t flags_ = 0;
    CanvasOverlays overlays_;
    // --- snapping ---
public:
    CanvasSnaps &snaps() override { return snaps_; }
    CanvasSnaps snaps_{*this};

    // --- the menu state and the window's menus and commands on the canvas ---
public:
    // The sessions under test reach none of the menus' side of the canvas.
    CanvasMenuState &menuState() override { std::abort(); }
    const CanvasMenuState &menuState() const override { std::abort(); }
    QWidget *canvasWidget() const override { return nullptr; }
    CanvasOnScreenLists &onScreen() override { std::abort(); }
    std::vector<EditTextMenuItem> tabMarkerMenuItems(Point) override { return {}; }

public:
    // --- the clipboard's state ---
    // No session or collaborator under test reaches the clipboard.
    CanvasClipboardState &clipboardState() override { std::abort(); }
    // --- in-place text editing and the view cursor ---
public:
    CanvasTextEditing &textEditing() override { std::abort(); }
    CanvasViewCursor &viewCursor() override { std::abort(); }

    // --- the gestures and the hit tests ---
public:
    // The collaborators under test run no gestures and search no screen: asking is a fault.
    CanvasSessionHost &sessions() override { std::abort(); }
    std::shared_ptr<CanvasDragHost> dragHost() override { std::abort(); }
    CanvasViewDrawing &drawing() override { std::abort(); }
    void setMarksNeedDisplayInRect(const Rect &rect) override { setNeedsDisplayInRect(rect); }
    void setScrollOrigin(Point) override { std::abort(); }
    void setLastFocusClick(Point) override { std::abort(); }
};

} // namespace velloran::test
