// A canvas context of the test's own, for collaborators of the canvas tested without a view:
// the document, the selection, the visible area and the overlays are what the test sets, and the
// full repaints it asks for are counted.
#pragma once

#include "canvas/context/CanvasContext.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "text/editing/EditTextMenuItem.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/drawing/CanvasOverlays.h"

#include <cstdlib>

namespace velloran::test {

class TestCanvasContext final : public CanvasContext {
public:
    CLVDocument *document() const override { return documentShown; }
    CLVDocumentController *controller() const override { return nullptr; }
    UndoManager *undoManager() const override { return nullptr; }
    Point documentPointFromWindow(Point windowPoint) const override { return windowPoint; }
    Point trackedPointFromEvent(const CanvasEvent &) override { return {}; }
    double zoomPercent() const override { return 100; }
    double documentPointsPerScreenPoint() const override { return 1; }
    Rect visibleDocumentRect() const override { return visible; }
    std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override { return selected; }
    const GraphicList &orderedSelectedGraphics() const override { return selected; }
    void selectGraphic(const std::shared_ptr<CLVGraphic> &) override {}
    void selectGraphics(const GraphicList &) override {}
    void deselectGraphics(const GraphicList &) override {}
    void clearSelection() override {}
    void endEditing() override {}
    void setNeedsDisplayInRect(const Rect &) override {}
    void setNeedsDisplay() override { ++fullRepaints; }
    void invalidateGraphic(CLVGraphic &) override {}
    void setDocumentCursor(CursorKind) override {}
    void followPointWithCursor(Point) override {}
    double halfKnobWidth() const override { return 4; }
    Point snappedPoint(Point point, CLVGraphic &) override { return point; }
    CanvasOverlays &overlays() override { return *overlaysShown; }
    QWidget *eventWidget() const override { return nullptr; }
    CanvasRepeatHost *repeatHost() const override { return nullptr; }
    const void *notificationSender() const override { return this; }
    // The collaborators under test reach none of these: asking for one is a fault of the test.
    GraphicViewHost &graphicViewHost() override { std::abort(); }
    CanvasCommandServices &commandServices() override { std::abort(); }
    SyncHoldOffRole *syncHoldOff() const override { return nullptr; }
    CanvasWindowControl *windowControl() const override { return nullptr; }
    const CanvasGeometry &geometry() const override { return geometry_; }
    bool docViewFlag(DocViewFlagBit bit) const override { return (flags_ & docViewFlagMask(bit)) != 0; }
    void setDocViewFlag(DocViewFlagBit bit, bool on) override
    {
        flags_ = on ? (flags_ | docViewFlagMask(bit)) : (flags_ & ~docViewFlagMask(bit));
    }
    GraphicList graphicsUnderPoint(Point) override { return {}; }
    CanvasCursorTracking &cursorTracking() override { std::abort(); }
    CanvasSelection &selection() override { std::abort(); }
    const CanvasSelection &selection() const override { std::abort(); }
    std::weak_ptr<CanvasContext> weakReference() override { return {}; }

    CLVDocument *documentShown = nullptr;
    Rect visible{0, 0, 400, 300};
    GraphicList selected;
    CanvasGeometry geometry_;
    std::uint64_t flags_ = 0;
    CanvasOverlays *overlaysShown = nullptr;
    int fullRepaints = 0;
    // --- snapping ---
public:
    CanvasSnaps &snaps() override { return snaps_; }
    CanvasSnaps snaps_{*this};

    // --- the menu state and the window's menus and commands on the canvas ---
    // The collaborators under test reach none of the menus' side of the canvas.
    CanvasMenuState &menuState() override { std::abort(); }
    const CanvasMenuState &menuState() const override { std::abort(); }
    QWidget *canvasWidget() const override { return nullptr; }
    CanvasOnScreenLists &onScreen() override { std::abort(); }
    std::vector<EditTextMenuItem> tabMarkerMenuItems(Point) override { return {}; }

    // --- the clipboard's state ---
    // No session or collaborator under test reaches the clipboard.
    CanvasClipboardState &clipboardState() override { std::abort(); }
    // --- in-place text editing and the view cursor ---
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
