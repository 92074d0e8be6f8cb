// The arc's numbers follow its transforms and flips: after each, the outline rebuilt from the
// numbers (as a copy, a reading or an edit rebuilds it) is the transformed outline.
#include "model/shapes/arcs/CLVArc.h"

#include "foundation/CLVAffineTrans.h"
#include "model/graphic/GraphicKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace velloran {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The angles are deliberately lopsided, so a mirrored or reversed arc cannot pass for the right
// one. On a circle, 30 to 250 degrees covers 220 degrees when clockwise, through growing angles,
// and the other 140 when not. bezCreate comes last because it draws from the numbers set before
// it.
std::shared_ptr<CLVArc> arcOf(Point axes, double orientationDegrees, bool clockwise)
{
    auto arc = std::make_shared<CLVArc>();
    arc->setCenterArc({200, 150});
    arc->setRadiusArc(50);
    arc->setStartAngleArc(30 * kDegree);
    arc->setEndAngleArc(250 * kDegree);
    arc->setAxesArc(axes);
    arc->setOrientationArc(orientationDegrees * kDegree);
    arc->setClockwiseArc(clockwise);
    arc->bezCreate();
    return arc;
}

// Turns a path into the corner points of its flattened form. All points go into one list, so the
// path must be a single open piece; a second piece would appear joined to the first.
std::vector<Point> polyline(const BezierPath &path)
{
    const BezierPath flat = path.flattened(0.01);
    std::vector<Point> points;
    for (Index i = 0; i < flat.elementCount(); ++i) {
        // Room for the three points of a curve element, though a flattened path yields at most one
        // per element.
        Point element[3];
        const PathElement kind = flat.elementAt(i, element);
        if (kind == PathElement::MoveTo || kind == PathElement::LineTo)
            points.push_back(element[0]);
    }
    return points;
}

// The shortest distance from p to any segment of the line; with fewer than two points there is no
// segment and the result is infinity.
double distanceToPolyline(Point p, const std::vector<Point> &line)
{
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i], b = line[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // t is where p projects onto the segment, held to its ends. From (0, 0) to (10, 0), the
        // point (13, 4) gives 1.3, held to 1, and so a distance of 5. A segment without length
        // would divide by zero, so its start point serves.
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return best;
}

// The same curve run the same way: the same ends, and every point of each on the other.
void expectSameArc(const BezierPath &actual, const BezierPath &expected)
{
    const std::vector<Point> a = polyline(actual), e = polyline(expected);
    // front() and back() need points to read. A failed ASSERT leaves only this helper; the calling
    // test goes on to its next statement.
    ASSERT_GE(a.size(), 2u);
    ASSERT_GE(e.size(), 2u);
    // Comparing first with first and last with last is what catches an arc drawn the right way
    // round the page but run backwards.
    EXPECT_TRUE(pointsNear(a.front(), e.front(), 0.05)) << a.front().x << ", " << a.front().y;
    EXPECT_TRUE(pointsNear(a.back(), e.back(), 0.05)) << a.back().x << ", " << a.back().y;
    double worst = 0;
    // Measured both ways, because one way alone would miss a stretch that only the other curve
    // has. The 0.05 leaves room for the 0.01 flattening of each.
    for (const Point &p : a)
        worst = std::max(worst, distanceToPolyline(p, e));
    for (const Point &p : e)
        worst = std::max(worst, distanceToPolyline(p, a));
    EXPECT_LT(worst, 0.05);
}

// Builds a transform that applies the step around the pivot instead of the origin. With pivot
// (120, 80) and a scale of 2.5, the point (200, 150) becomes (80, 70), then (200, 175), and ends
// at (320, 255).
CLVAffineTrans about(Point pivot, const std::function<void(CLVAffineTrans &)> &step)
{
    // Steps prepend: the last written acts first.
    CLVAffineTrans transform;
    transform.translate(pivot.x, pivot.y);
    step(transform);
    transform.translate(-pivot.x, -pivot.y);
    return transform;
}

TEST(ArcTransforms, TheNumbersFollowEveryTransformSoThatACopyIsTheTransformedArc)
{
    struct Row {
        const char *name;
        Point axes;
        double orientation;
        CLVAffineTrans transform;
    };
    const Point pivot{120, 80};
    // The pivot lies away from the arc's centre, so the centre has to move along with the radius,
    // axes and angles. A stretch or shear makes an ellipse of the circle, and a mirror in one axis
    // reverses the sense in which the arc runs.
    const Row rows[] = {
        {"circle moved", {1, 1}, 0, about({0, 0}, [](CLVAffineTrans &t) { t.translate(30, -12); })},
        {"circle scaled", {1, 1}, 0, about(pivot, [](CLVAffineTrans &t) { t.scale(2.5); })},
        {"circle turned", {1, 1}, 0, about(pivot, [](CLVAffineTrans &t) { t.rotateByDegrees(35); })},
        {"circle mirrored", {1, 1}, 0, about(pivot, [](CLVAffineTrans &t) { t.scale(-1, 1); })},
        {"circle stretched", {1, 1}, 0, about(pivot, [](CLVAffineTrans &t) { t.scale(2, 0.5); })},
        {"circle sheared", {1, 1}, 0, CLVAffineTrans(AffineTransform{1, 0.3, 0.6, 1, 5, 7})},
        {"ellipse turned", {1.8, 0.6}, 20, about(pivot, [](CLVAffineTrans &t) { t.rotateByDegrees(-70); })},
        {"ellipse mirrored", {1.8, 0.6}, 20, about(pivot, [](CLVAffineTrans &t) { t.scale(1, -1); })},
        {"ellipse scaled and mirrored", {1.8, 0.6}, 20, about(pivot, [](CLVAffineTrans &t) { t.scale(-0.5); })},
        {"ellipse stretched across its axes", {1.8, 0.6}, 20, about(pivot, [](CLVAffineTrans &t) { t.scale(0.7, 3); })},
    };
    for (const bool clockwise : {false, true}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(row.name) + (clockwise ? ", clockwise" : ""));
            const std::shared_ptr<CLVArc> arc = arcOf(row.axes, row.orientation, clockwise);
            // Taken before the transform, which changes the arc's own path.
            const BezierPath expected = row.transform.transformPath(arc->bezPath());
            arc->transformGraphic(row.transform);
            expectSameArc(arc->bezPath(), expected);
            // The first comparison covers the arc's present outline; the copy's is rebuilt from
            // the numbers and shows whether they followed too.
            const std::shared_ptr<CLVGraphic> copy = arc->copyWithZone();
            auto *copied = graphicOfKind<CLVArc>(copy.get());
            ASSERT_NE(copied, nullptr);
            expectSameArc(copied->bezPath(), expected);
        }
    }
    // The numbers themselves: a scale about the centre doubles the radius and keeps the angles.
    const std::shared_ptr<CLVArc> arc = arcOf({1, 1}, 0, false);
    // The pivot here is the arc's own centre, which therefore stays put while the radius goes from
    // 50 to 100.
    arc->transformGraphic(about({200, 150}, [](CLVAffineTrans &t) { t.scale(2); }));
    EXPECT_NEAR(arc->radiusArc(), 100, 1e-9);
    EXPECT_NEAR(arc->startAngleArc(), 30 * kDegree, 1e-9);
    EXPECT_NEAR(arc->endAngleArc(), 250 * kDegree, 1e-9);
    EXPECT_TRUE(pointsNear(arc->centerArc(), {200, 150}, 1e-9));
}

TEST(ArcTransforms, FlipsAndQuarterTurnsHappenInPlaceAndACopyKeepsThem)
{
    for (int spec = 1; spec <= 5; ++spec) {
        for (const Point axes : {Point{1, 1}, Point{1.8, 0.6}}) {
            SCOPED_TRACE(testing::Message() << "flip " << spec << ", axes " << axes.x);
            const std::shared_ptr<CLVArc> arc = arcOf(axes, 20, false);
            // The flip turns about the middle of the drawn bounds, which for a partial arc is not
            // its centre, so the centre moves as well. Both this and the expected path must be
            // read before the flip.
            const Point middle = arc->bezPath().bounds().center();
            const BezierPath expected =
                CLVGraphic::flipTransformWithFlipSpec(spec, middle).transformPath(arc->bezPath());
            // An arc flips itself and returns the same object, not a replacement.
            EXPECT_EQ(arc->flipWithFlipSpec(spec), arc);
            expectSameArc(arc->bezPath(), expected);
            const std::shared_ptr<CLVGraphic> copy = arc->copyWithZone();
            auto *copied = graphicOfKind<CLVArc>(copy.get());
            ASSERT_NE(copied, nullptr);
            expectSameArc(copied->bezPath(), expected);
        }
    }
}

} // namespace
} // namespace velloran
