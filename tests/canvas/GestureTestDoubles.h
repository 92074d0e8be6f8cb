// Doubles for the canvas's mouse gestures: presses sent through the viewport's own event
// handling, scripted drags on the clock of the press (so that hold times cost no waiting), a grid
// pair that snaps moves to a known grid, palettes, and operations that record what the dispatch
// sent them.
#pragma once

#include "CanvasTestFixture.h"

#include "canvas/context/CanvasActionTool.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/hosts/GridPairMoveRole.h"
#include "model/hosts/GridPairHost.h"
#include "platform/EventTracking.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace velloran::test {

// Snaps a move's vector so that the reference point lands on a grid of the spacing (nothing for
// 0); the reference point is the key graphic's top-left corner.
class GestureTestGridPair : public FakeDocumentGridPair, public GridPairMoveRole, public GridPairHost {
public:
    GridPairMoveRole *gridPairMove() override { return this; }
    GridPairHost *gridPairHost() override { return this; }
    bool snapsToGrid() const override { return gridSpacing > 0; }
    bool snapEnds() const override { return ends; }
    bool snapGuidelines() const override { return false; }
    bool snapDrawing() const override { return false; }
    Point gridRefPointWithRect(const Rect &rect, CLVGraphic &, Point) override { return rect.origin; }
    void moveSnapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &, bool useSnapList, std::uint64_t) override
    {
        usedSnapList = useSnapList;
        if (!(gridSpacing > 0))
            return;
        const Point target = fromPoint + *vector;
        *vector = Point{std::round(target.x / gridSpacing) * gridSpacing, std::round(target.y / gridSpacing) * gridSpacing}
                - fromPoint;
    }
    void buildSnapListWithMovingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, bool, bool) override
    {
        snapListSize = graphics.size();
    }
    void recordStartingBounds(const Rect &, CLVGraphic &) override {}
    // GridPairHost, for the undo of a single-graphic move.
    void snapVectorPointer(Point *, Point, CLVGraphic &, std::uint64_t) override {}
    std::uint32_t returnAndClearSnapState() override
    {
        ++snapStateClears;
        return 7;
    }
    void restoreSnapState(std::uint32_t state) override { restoredSnapStates.push_back(state); }
    bool snappingEnds() const override { return ends; }
    bool snappingGuidelines() const override { return false; }
    bool snappingGuidesLayer() const override { return FakeDocumentGridPair::snappingGuidesLayer(); }

    double gridSpacing = 0;
    int snapStateClears = 0;
    std::vector<std::uint32_t> restoredSnapStates;
    bool ends = false;
    bool usedSnapList = false;
    std::size_t snapListSize = 0;
};

// The main tool palette with an action tool as well as a creation tool.
class GestureTestToolPalette : public CanvasTestToolPalette, public CanvasActionToolRole {
public:
    int toolPalletTool() const override { return actionTool; }
    void resetToolSelectionWithTool(int tool) override { resets.push_back(tool); }
    int actionTool = kArrowActionTool;
    std::vector<int> resets;
};

class GestureTestPalettes : public CanvasSelectionToolsPalette, public CanvasZoomPalette, public CanvasMenuPresenter {
public:
    int selectionTool() const override { return selection; }
    int selectAction() const override { return action; }
    void selectionToolWasUsedResetTool(int tool) override { selectionResets.push_back(tool); }
    bool zoomDrag() const override { return drag; }
    bool zoomInteractive() const override { return interactive; }
    void popUpContextMenu(const CanvasEvent &event) override { menus.push_back(event.locationInWindow); }

    int selection = 0;
    int action = 0;
    bool drag = false;
    bool interactive = false;
    std::vector<int> selectionResets;
    std::vector<Point> menus;
};

// Records, by name, each operation the dispatch sends.
class GestureTestOperations : public CanvasGestureOperations {
public:
    void abstractFillWithEvent(const CanvasEvent &) override { calls.push_back("abstractFill"); }
    bool instantAlphaImageSet() const override { return instantAlpha; }
    void instantAlphaWithEvent(const CanvasEvent &) override { calls.push_back("instantAlpha"); }
    bool handleDoubleClickWithEvent(const CanvasEvent &) override
    {
        calls.push_back("doubleClick");
        return takesDoubleClick;
    }
    void rubberbandZoomWithEvent(const CanvasEvent &) override { calls.push_back("rubberbandZoom"); }
    void interactiveZoomWithEvent(const CanvasEvent &) override { calls.push_back("interactiveZoom"); }
    void selectWithEvent(const CanvasEvent &, int tool) override { calls.push_back("select " + std::to_string(tool)); }
    void actionToolWithEvent(int tool, const CanvasEvent &) override { calls.push_back("action " + std::to_string(tool)); }
    int mouseDraggedOffOurWindow(const CanvasEvent &, int edgeCode, const CanvasDragOutContext &) override
    {
        return leaveWindowAfter && --leaveWindowAfter == 0 ? 2 : edgeCode;
    }

    bool instantAlpha = false;
    bool takesDoubleClick = false;
    // Counts down the drags of a move; the one that reaches 0 starts a system drag.
    int leaveWindowAfter = 0;
    std::vector<std::string> calls;
};

// A create session that records the events the canvas passes it.
class GestureTestSession : public CanvasCreateSession {
public:
    explicit GestureTestSession(std::vector<std::string> &calls) : calls_(calls) {}
    const CLVGraphicClass &sessionGraphicClass() const override { return CanvasTestRect::staticGraphicClass(); }
    void beginWithEvent(const CanvasEvent &) override { calls_.push_back("session begin"); }
    void mouseDown(const CanvasEvent &event) override { calls_.push_back("session down " + std::to_string(event.clickCount)); }
    void mouseDragged(const CanvasEvent &) override { calls_.push_back("session dragged"); }
    void mouseUp(const CanvasEvent &) override { calls_.push_back("session up"); }
    void flagsChanged(const CanvasEvent &) override { calls_.push_back("session flags"); }
    void drawOverlayWithRect(const Rect &) override {}

private:
    std::vector<std::string> &calls_;
};

// Operations whose every creation class runs a recording session.
class GestureTestSessionOperations : public GestureTestOperations {
public:
    std::unique_ptr<CanvasCreateSession> makeCreateSession(const CLVGraphicClass &, std::shared_ptr<CLVGraphic> graphic) override
    {
        made = graphic;
        return std::make_unique<GestureTestSession>(calls);
    }
    std::shared_ptr<CLVGraphic> made;
};

// A document point of the view where its window reports it: the location its events carry.
[[nodiscard]] inline Point windowPointOf(const CLVDocumentView &view, Point documentPoint)
{
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    const QPointF inWindow = view.viewport()->mapTo(view.window(), QPointF(device.x, device.y));
    return {inWindow.x(), inWindow.y()};
}

// Presses the left button at a document point through the viewport's event handling; each press
// comes 10 s after the last, so that presses never join into a double click by accident.
inline void pressOnCanvas(CLVDocumentView &view, Point documentPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                          std::uint64_t afterMilliseconds = 10000, Qt::MouseButton button = Qt::LeftButton)
{
    static std::uint64_t clock = 1000000;
    clock += afterMilliseconds;
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    const QPointF local(device.x, device.y);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, view.viewport()->mapToGlobal(local), button, button,
                      modifiers);
    press.setTimestamp(clock);
    QCoreApplication::sendEvent(view.viewport(), &press);
}

// A move with the left button held, or its release, at a document point through the viewport's
// event handling: what the drag of a press made by pressOnCanvas sends next.
inline void mouseOnCanvas(CLVDocumentView &view, QEvent::Type type, Point documentPoint)
{
    const Point device = view.canvasGeometry().documentToDevice(documentPoint);
    const QPointF local(device.x, device.y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, view.viewport()->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

} // namespace velloran::test
