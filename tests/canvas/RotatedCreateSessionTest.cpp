// Turned rectangles, ovals and function curves drawn with one drag, fed canvas events: the shape
// fills the box from the press to the release (whichever way it is dragged; square with Shift),
// the function curves stand upright in it, the release ends the drawing, and nothing is made from
// too small a box or from a session abandoned halfway.
#include "RecordingCanvasContext.h"

#include "canvas/creation/CanvasRotatedRectCreateSession.h"
#include "model/math/CLVGaussianMath.h"
#include "model/math/CLVParabolaMath.h"
#include "model/math/waves/CLVSineWave.h"
#include "model/shapes/CLVRotatedRect.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>

namespace velloran::test {
namespace {

struct RotatedSessionRig {
    RecordingCanvasContext context;
    std::optional<bool> verdict;

    RotatedSessionRig() { context.host.visibleRect = {0, 0, 500, 500}; }
    CanvasGraphicCreateSession::Finish finish()
    {
        return [this](bool accepted) { verdict = accepted; };
    }
    // Drags from `from` through the middle to `to` and releases there.
    void draw(const std::shared_ptr<CLVRotatedRect> &shape, const CLVGraphicClass &graphicClass, Point from, Point to,
              std::uint64_t flags = 0)
    {
        CanvasRotatedRectCreateSession session(context, shape, graphicClass, finish());
        session.beginWithEvent(context.press(from));
        CanvasEvent middle = context.drag({(from.x + to.x) / 2, (from.y + to.y) / 2});
        middle.modifierFlags = flags;
        session.mouseDragged(middle);
        CanvasEvent release = context.release(to);
        release.modifierFlags = flags;
        session.mouseUp(release);
    }
};

void expectBox(const Rect &found, const Rect &wanted, double tolerance)
{
    EXPECT_NEAR(found.minX(), wanted.minX(), tolerance);
    EXPECT_NEAR(found.minY(), wanted.minY(), tolerance);
    EXPECT_NEAR(found.maxX(), wanted.maxX(), tolerance);
    EXPECT_NEAR(found.maxY(), wanted.maxY(), tolerance);
}

// The path's on-curve point nearest the top of the canvas (the smallest y).
Point topmostPoint(const BezierPath &path)
{
    Point top{0, 1e300};
    for (Index i = 0; i < path.elementCount(); ++i) {
        const auto points = path.elementPoints(i);
        if (!points.empty() && points.back().y < top.y)
            top = points.back();
    }
    return top;
}

TEST(RotatedCreateSession, TheDragFromCornerToCornerIsTheShapesBoxAndTheReleaseEndsIt)
{
    const Rect box{100, 100, 200, 100};
    const struct {
        const char *name;
        Point from, to;
    } drags[] = {
        {"down right", {100, 100}, {300, 200}},
        {"up left", {300, 200}, {100, 100}},
        {"down left", {300, 100}, {100, 200}},
    };
    for (const auto &drag : drags) {
        SCOPED_TRACE(drag.name);
        RotatedSessionRig rig;
        auto rect = std::make_shared<CLVRotatedRect>();
        rig.draw(rect, CLVRotatedRect::staticGraphicClass(), drag.from, drag.to);
        EXPECT_EQ(rig.verdict, std::optional<bool>(true));
        EXPECT_NEAR(rect->angleRotatedRect(), 0, 1e-12);
        EXPECT_NEAR(rect->widthRotatedRect(), 200, 1e-9);
        EXPECT_NEAR(rect->heightRotatedRect(), 100, 1e-9);
        expectBox(rect->path().bounds(), box, 1e-4);
    }
    // Shift: the square on the longer side, towards the drag.
    RotatedSessionRig rig;
    auto oval = std::make_shared<CLVRotatedOval>();
    rig.draw(oval, CLVRotatedOval::staticGraphicClass(), {100, 100}, {300, 160}, kShiftKeyModifierFlag);
    EXPECT_EQ(rig.verdict, std::optional<bool>(true));
    expectBox(oval->path().bounds(), {100, 100, 200, 200}, 1e-4);
}

TEST(RotatedCreateSession, FunctionCurvesStandUprightAndFillTheirBox)
{
    const Rect box{100, 100, 200, 100};
    {
        SCOPED_TRACE("sine");
        RotatedSessionRig rig;
        auto sine = std::make_shared<CLVSineWave>();
        rig.draw(sine, CLVSineWave::staticGraphicClass(), {100, 100}, {300, 200});
        EXPECT_EQ(rig.verdict, std::optional<bool>(true));
        // The abscissa runs across the drag's width: a wave, not a wave on its side.
        expectBox(sine->path().bounds(), box, 0.5);
    }
    {
        SCOPED_TRACE("Gaussian");
        RotatedSessionRig rig;
        auto bell = std::make_shared<CLVGaussianMath>();
        rig.draw(bell, CLVGaussianMath::staticGraphicClass(), {100, 100}, {300, 200});
        const Rect drawn = bell->path().bounds();
        EXPECT_NEAR(drawn.width(), 200, 0.5);
        EXPECT_LE(drawn.height(), 100.5);
        // The bell's peak stands up in the middle (upside down, its highest points would be the
        // ends of its base), within a step of the curve's samples.
        const Point peak = topmostPoint(bell->path());
        EXPECT_NEAR(peak.x, 200, 15);
        EXPECT_LT(peak.y, 110);
    }
    {
        SCOPED_TRACE("parabola");
        RotatedSessionRig rig;
        auto parabola = std::make_shared<CLVParabolaMath>();
        rig.draw(parabola, CLVParabolaMath::staticGraphicClass(), {100, 100}, {300, 200});
        expectBox(parabola->path().bounds(), box, 0.5);
        EXPECT_NEAR(parabola->angleRotatedRect(), std::numbers::pi / 2, 1e-12);
    }
}

TEST(RotatedCreateSession, TooSmallOrAbandonedMakesNothing)
{
    {
        RotatedSessionRig rig;
        auto rect = std::make_shared<CLVRotatedRect>();
        rig.draw(rect, CLVRotatedRect::staticGraphicClass(), {100, 100}, {104, 106});
        EXPECT_EQ(rig.verdict, std::optional<bool>(false));
    }
    {
        RotatedSessionRig rig;
        auto rect = std::make_shared<CLVRotatedRect>();
        CanvasRotatedRectCreateSession session(rig.context, rect, CLVRotatedRect::staticGraphicClass(), rig.finish());
        session.beginWithEvent(rig.context.press({100, 100}));
        session.mouseDragged(rig.context.drag({160, 140}));
        session.abandonSession();
        EXPECT_EQ(rig.verdict, std::optional<bool>(false));
    }
}

} // namespace
} // namespace velloran::test
