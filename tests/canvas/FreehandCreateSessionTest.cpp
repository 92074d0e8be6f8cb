// The freehand session: a stroke dragged through the view becomes a fitted plain path; a click
// without a stroke adds nothing; the fit's limit follows the zoom when it is dynamic.
#include "GestureTestFixture.h"

#include "canvas/creation/CanvasCreateSessions.h"
#include "canvas/creation/CanvasToolHoldRole.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandBeziers.h"

#include <QMouseEvent>

#include <cmath>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Maps the document point to viewport coordinates and delivers the event synchronously, so the
// canvas has handled it by the time this returns. As Qt expects, a move reports no changed button
// but the left one held, and a release reports the left button changed and none held.
void sendFreehandMouse(CLVDocumentView &view, QEvent::Type type, Point point, std::uint64_t milliseconds)
{
    const Point device = view.canvasGeometry().documentToDevice(point);
    const QPointF local(device.x, device.y);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, view.viewport()->mapToGlobal(local), button, held, Qt::NoModifier);
    // The timestamp comes from the test's own clock, so a stroke has the same timing in every run
    // however fast the machine is.
    event.setTimestamp(milliseconds);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

// The dynamic limit is the fit times 100 over the zoom: 8 at 400 percent gives 2, and at 50
// percent gives 16. At 1 percent the fit is used unscaled, 8 rather than 800.
TEST(FreehandCreateSession, toleranceFollowsTheZoomWhenDynamicAndAboveOnePercent)
{
    FreehandFitSettings settings;
    settings.pencilFit = 8;
    settings.brushFit = 6;
    settings.pencilDynamic = true;
    EXPECT_DOUBLE_EQ(freehandFitTolerance(settings, false, 400), 2);
    EXPECT_DOUBLE_EQ(freehandFitTolerance(settings, false, 100), 8);
    EXPECT_DOUBLE_EQ(freehandFitTolerance(settings, false, 50), 16);
    EXPECT_DOUBLE_EQ(freehandFitTolerance(settings, false, 1), 8);
    // The second argument picks the brush's own pair of values: the pencil is already dynamic
    // here, yet the brush still answers its plain 6 at 400 percent.
    EXPECT_DOUBLE_EQ(freehandFitTolerance(settings, true, 400), 6);
    settings.brushDynamic = true;
    EXPECT_DOUBLE_EQ(freehandFitTolerance(settings, true, 200), 3);
}

// Swaps the fixture's recording operations for the real tool operations, so that a press runs an
// actual create session. The base is built first, which is why the view can be handed to the
// member.
struct FreehandFixture : GestureFixture {
    FreehandFixture() : toolOperations(*view)
    {
        view->gestures().setOperations(&toolOperations);
        tools.chosen = &freehandStrokeClass(false);
    }
    // This body runs before toolOperations is destroyed, so the view is pointed back at the base's
    // operations while both objects still exist.
    ~FreehandFixture()
    {
        view->gestures().setOperations(&operations);
        tools.chosen = nullptr;
    }
    CanvasToolOperations toolOperations;
};

// The stroke is an arc of 2 radians on a circle of radius 100 around (100, 200), starting at its
// top, (100, 100), and sampled every 0.05 radians.
TEST(FreehandCreateSession, aDraggedStrokeBecomesAFittedPlainPath)
{
    FreehandFixture fixture;
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    std::uint64_t clock = 9000000;
    sendFreehandMouse(*fixture.view, QEvent::MouseButtonPress, {100, 100}, clock);
    ASSERT_NE(fixture.view->gestures().createSession(), nullptr);
    for (int k = 1; k <= 40; ++k) {
        const double angle = k * 0.05;
        sendFreehandMouse(*fixture.view, QEvent::MouseMove, {100 + 100 * std::sin(angle), 100 + 100 * (1 - std::cos(angle))},
                          clock += 16);
    }
    // The same point as the last move (k = 40, angle 2.0), so the release adds no new position to
    // the stroke.
    sendFreehandMouse(*fixture.view, QEvent::MouseButtonRelease, {100 + 100 * std::sin(2.0), 200 - 100 * std::cos(2.0)},
                      clock += 16);

    EXPECT_EQ(fixture.view->gestures().createSession(), nullptr);
    const auto &graphics = fixture.document->activeLayer()->graphics();
    ASSERT_EQ(graphics.size(), before + 1);
    EXPECT_EQ(&graphics.back()->graphicClass(), &CLVBezier::staticGraphicClass());
    const std::optional<BezierPath> path = graphics.back()->bezPath();
    ASSERT_TRUE(path);
    // At least one curve must follow the opening move, or the loop below would pass without
    // checking anything; the assertion also guards the element reads.
    ASSERT_GE(path->elementCount(), 2);
    EXPECT_EQ(path->elementAt(0), PathElement::MoveTo);
    for (Index k = 1; k < path->elementCount(); ++k)
        EXPECT_EQ(path->elementAt(k), PathElement::CurveTo);
    // The fit may shift the curve within its tolerance, but the path must still start where the
    // button went down.
    EXPECT_NEAR(path->elementPoints(0)[0].x, 100, 1e-6);
    EXPECT_NEAR(path->elementPoints(0)[0].y, 100, 1e-6);
}

// The tool palette that keeps its tool after use when asked.
class SilhouetteToolPalette : public GestureTestToolPalette, public CanvasToolHoldRole {
public:
    bool holdButtonOnUse() const override { return hold; }
    void setHoldButtonOnUse(bool flag) override { hold = flag; }
    void externalDoubleClick() override { ++doubleClicks; }
    bool hold = false;
    int doubleClicks = 0;
};

// A closed loop around the centre, dragged through the view.
void drawSilhouetteLoop(CLVDocumentView &view, Point centre, double radius, std::uint64_t &clock)
{
    // The clock jumps 10 s before the press, so that two loops in a row are not taken for a double
    // click. It is passed by reference and carries on from one loop to the next.
    sendFreehandMouse(view, QEvent::MouseButtonPress, {centre.x + radius, centre.y}, clock += 10000);
    for (int k = 1; k <= 48; ++k) {
        // Steps of 7.5 degrees; the 48th lands back on the pressed point and closes the loop.
        const double angle = k * 2 * M_PI / 48;
        sendFreehandMouse(view, QEvent::MouseMove, {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)},
                          clock += 16);
    }
    sendFreehandMouse(view, QEvent::MouseButtonRelease, {centre.x + radius, centre.y}, clock += 16);
}

TEST(SilhouetteCreateSession, anOverlappingStrokeMergesIntoTheSilhouetteBelowAndKeepsTheTool)
{
    FreehandFixture fixture;
    SilhouetteToolPalette palette;
    palette.chosen = &CLVSilhouette::staticGraphicClass();
    fixture.controller->setToolPalette(&palette);
    // A reference to the layer's own list, so the later size and back() checks see each change
    // without fetching it again.
    const auto &graphics = fixture.document->activeLayer()->graphics();
    const std::size_t before = graphics.size();
    std::uint64_t clock = 9700000;
    drawSilhouetteLoop(*fixture.view, {320, 60}, 25, clock);
    ASSERT_EQ(graphics.size(), before + 1);
    const std::shared_ptr<CLVGraphic> first = graphics.back();
    EXPECT_EQ(&first->graphicClass(), &CLVSilhouette::staticGraphicClass());
    // The flag starts false and nothing in the test sets it, so the stroke itself must have asked
    // the palette to keep the tool.
    EXPECT_TRUE(palette.hold);
    EXPECT_EQ(palette.doubleClicks, 1);
    // Copied before the second stroke, because that stroke changes this same graphic.
    const Rect firstBounds = first->hiddenBounds();

    // The second loop overlaps the first: it grows the first and adds nothing.
    drawSilhouetteLoop(*fixture.view, {345, 60}, 25, clock);
    EXPECT_EQ(fixture.view->gestures().createSession(), nullptr);
    EXPECT_EQ(graphics.size(), before + 1);
    EXPECT_EQ(graphics.back(), first);
    // The loops span x 295 to 345 and 320 to 370, so the union is 75 wide against 50. Asking for
    // 20 of the 25 gained leaves room for the fit.
    EXPECT_GT(first->hiddenBounds().width(), firstBounds.width() + 20);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Silhouette Draw"));
    // The local palette is destroyed before the fixture, so the controller must be given the
    // fixture's palette back first.
    fixture.controller->setToolPalette(&fixture.tools);
}

// The release comes 10 ms after the press at the same point with no move between, so the session
// has to end without leaving an empty or one-point path in the layer.
TEST(FreehandCreateSession, aClickWithoutAStrokeAddsNothing)
{
    FreehandFixture fixture;
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    sendFreehandMouse(*fixture.view, QEvent::MouseButtonPress, {100, 100}, 9500000);
    sendFreehandMouse(*fixture.view, QEvent::MouseButtonRelease, {100, 100}, 9500010);
    EXPECT_EQ(fixture.view->gestures().createSession(), nullptr);
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
}

} // namespace
} // namespace velloran::test
