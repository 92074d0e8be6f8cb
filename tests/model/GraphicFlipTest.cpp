// Flips and quarter turns about the centre, with the shadow and pattern that follow them, and
// the transform hooks of importers.
#include "ModelTestSupport.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/path/CLVBezier.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velloran {
namespace {

// Turned and mirrored coordinates can carry rounding errors, so positions are compared within this
// margin and not exactly.
constexpr double kFlipTolerance = 1e-9;

bool pointsNear(Point a, Point b)
{
    return std::fabs(a.x - b.x) < kFlipTolerance && std::fabs(a.y - b.y) < kFlipTolerance;
}

bool rectsNear(const Rect &a, const Rect &b)
{
    return pointsNear(a.origin, b.origin) && pointsNear({a.width(), a.height()}, {b.width(), b.height()});
}

// A shape whose geometry is its bounds and one marked point, which shows the mirroring.
class MarkedShape : public CLVGraphic {
public:
    // The shape accepts all three attributes because a flip changes only those a graphic accepts;
    // the plain graphic further down keeps its shadow for that reason.
    bool acceptsShadow() const override { return true; }
    bool acceptsGradientFill() const override { return true; }
    bool acceptsPattern() const override { return true; }

    Point mark;
    // Each transform the flip hands over, in order, so a test can check that there was just one
    // and of which kind.
    std::vector<CLVAffineTrans> transforms;

protected:
    // The flip calls this hook with the finished transform, and the shape moves its own geometry.
    // Two opposite corners are enough to find the new bounds because flips use only mirrorings and
    // quarter turns; at other angles they would not span the box.
    void flipApplyTransform(const CLVAffineTrans &transform) override
    {
        transforms.push_back(transform);
        const Rect r = hiddenBounds();
        const Point a = transform.transformPoint(r.origin);
        const Point b = transform.transformPoint({r.maxX(), r.maxY()});
        // A mirroring swaps the corners, so the smaller coordinates become the origin. For (10,
        // 10, 20, 40) mirrored in x about (20, 30), the corners go to (30, 10) and (10, 50), which
        // gives the same bounds again.
        setHiddenBounds({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        mark = transform.transformPoint(mark);
        CLVGraphic::flipApplyTransform(transform);
    }
};

// Angles count with y up, so 315 degrees points down and to the right. Every call makes a new
// object, which lets tests compare by pointer.
std::shared_ptr<const CLVShadow> shadowAt315()
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowDrop(12);
    shadow.setShadowAngleDegrees(315);
    return std::make_shared<const CLVShadow>(shadow);
}

// The fill flag decides whether the pattern is on.
std::shared_ptr<const CLVPattern> patternWithTile(bool fill)
{
    // A 2 x 1 tile, black then white, so that every flip and turn shows in the pixels.
    QImage tile(2, 1, QImage::Format_ARGB32);
    // QImage does not initialise its pixels, so both have to be set.
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    tile.setPixel(1, 0, qRgb(255, 255, 255));
    CLVMutablePattern pattern;
    pattern.setImagePattern(tile);
    pattern.setPatternFill(fill);
    return std::make_shared<const CLVPattern>(pattern);
}

TEST(GraphicFlipTransform, MapsAboutTheCentre)
{
    // Relative to the centre, code 1 negates x, 2 negates y, 3 and 4 are the quarter turns and 5
    // negates both. Codes outside 1 to 5 leave the point where it is.
    const Point c{20, 30};
    const Point p{25, 32}; // (5, 2) from the centre
    struct Row {
        int spec;
        Point expected;
        // True for the quarter turns alone. Code 5 maps points like a half turn but does not
        // report itself as a rotation.
        bool pureRotation;
    };
    // y grows downwards: a turn by +90 degrees takes (5, 2) to (-2, 5).
    const Row rows[] = {
        {1, {15, 32}, false}, {2, {25, 28}, false}, {3, {18, 35}, true},
        {4, {22, 25}, true},  {5, {15, 28}, false}, {0, {25, 32}, false}, {6, {25, 32}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.spec);
        const CLVAffineTrans transform = CLVGraphic::flipTransformWithFlipSpec(row.spec, c);
        EXPECT_TRUE(pointsNear(transform.transformPoint(p), row.expected));
        EXPECT_TRUE(pointsNear(transform.transformPoint(c), c));
        EXPECT_EQ(transform.pureRotation(), row.pureRotation);
    }
}

class GraphicFlipTest : public ::testing::Test {
protected:
    GraphicFlipTest()
    {
        // The centre is (20, 30) and the mark lies 8 to the left of it and 15 above, off both
        // axes, so each flip moves it visibly.
        shape->setHiddenBounds({10, 10, 20, 40});
        shape->setHiddenBoundsValid(true);
        shape->mark = {12, 15};
    }

    // Held by a shared pointer because a flip answers one to the graphic. It is initialised before
    // the constructor's body runs, which already uses it.
    std::shared_ptr<MarkedShape> shape = std::make_shared<MarkedShape>();
};

TEST_F(GraphicFlipTest, HorizontalFlipKeepsTheBoundsAndMirrorsTheGeometry)
{
    // The graphic is changed in place and returned itself, not a copy.
    EXPECT_EQ(shape->flipWithFlipSpec(1), shape);
    EXPECT_TRUE(rectsNear(shape->hiddenBounds(), {10, 10, 20, 40}));
    EXPECT_TRUE(pointsNear(shape->mark, {28, 15}));
}

TEST_F(GraphicFlipTest, QuarterTurnsTurnAboutTheCentre)
{
    shape->flipWithFlipSpec(3);
    // Width and height change places about the fixed centre (20, 30): 40 wide runs from 0 to 40,
    // and 20 high from 20 to 40.
    EXPECT_TRUE(rectsNear(shape->hiddenBounds(), {0, 20, 40, 20}));
    ASSERT_EQ(shape->transforms.size(), 1u);
    EXPECT_TRUE(shape->transforms[0].pureRotation());
}

TEST_F(GraphicFlipTest, OppositeFlipsBringTheGraphicBack)
{
    // The shape is not reset between pairs, so every pair must restore it fully for the next to
    // start right. Quarter turns undo each other, while the other codes undo themselves.
    for (const auto &pair : {std::pair{3, 4}, std::pair{4, 3}, std::pair{5, 5}, std::pair{1, 1}, std::pair{2, 2}}) {
        SCOPED_TRACE(pair.first);
        shape->flipWithFlipSpec(pair.first);
        shape->flipWithFlipSpec(pair.second);
        EXPECT_TRUE(rectsNear(shape->hiddenBounds(), {10, 10, 20, 40}));
        EXPECT_TRUE(pointsNear(shape->mark, {12, 15}));
    }
}

TEST_F(GraphicFlipTest, ShadowTurnsWithEveryFlipAndStaysShared)
{
    // The shadow falls down and to the right (315 degrees, y up).
    struct Row {
        int spec;
        double angle;
    };
    // With y up, 315 degrees is the direction (1, -1). Negating x gives (-1, -1), which is 225,
    // negating y gives 45, and both give 135. The quarter turns are stated for y down, so code 3
    // also ends at 225 and code 4 at 45.
    const Row rows[] = {{1, 225}, {2, 45}, {3, 225}, {4, 45}, {5, 135}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.spec);
        // A new shadow for each row, since the flip before has left the shape with a turned one.
        const std::shared_ptr<const CLVShadow> shared = shadowAt315();
        auto other = std::make_shared<MarkedShape>();
        other->setGraphicShadow(shared);
        shape->setGraphicShadow(shared);
        shape->flipWithFlipSpec(row.spec);
        // Shadows are shared between graphics, so the flip must give the shape a new object.
        // Changing the old one would turn the shadow of the other graphic as well.
        ASSERT_NE(shape->graphicShadow(), shared);
        EXPECT_NEAR(shape->graphicShadow()->shadowAngleDegrees(), row.angle, 1e-9);
        EXPECT_NEAR(shape->graphicShadow()->shadowDrop(), 12, 1e-9);
        EXPECT_EQ(other->graphicShadow(), shared);
        EXPECT_EQ(shared->shadowAngleDegrees(), 315);
    }
}

TEST_F(GraphicFlipTest, ShadowThatIsOffOrRefusedStays)
{
    // Same angle and drop as the shadow that is on, so the switch is the only difference.
    CLVMutableShadow off(*shadowAt315());
    off.setShadowOn(false);
    const auto offShadow = std::make_shared<const CLVShadow>(off);
    shape->setGraphicShadow(offShadow);
    shape->flipWithFlipSpec(1);
    // Nothing is turned, and the pointer itself is kept, so the shadow goes on being shared.
    EXPECT_EQ(shape->graphicShadow(), offShadow);

    // The plain graphic takes no shadow.
    const auto onShadow = shadowAt315();
    auto plain = test::graphicWithBounds({0, 0, 10, 10});
    plain->setGraphicShadow(onShadow);
    plain->flipWithFlipSpec(1);
    EXPECT_EQ(plain->graphicShadow(), onShadow);
}

TEST_F(GraphicFlipTest, LockAndGradientThatIsOffAreKept)
{
    CLVMutableLock lock;
    const auto lockObject = std::make_shared<const CLVLock>(lock);
    shape->setCLVLock(lockObject);
    // A newly made gradient is off. The ASSERT below guards that, as the test would otherwise
    // check another case.
    const auto gradient = std::make_shared<const CLVGradientFill>();
    shape->setGradientFill(gradient);
    ASSERT_FALSE(shape->gradientFillIsOn());
    shape->flipWithFlipSpec(2);
    EXPECT_EQ(shape->clvLock(), lockObject);
    EXPECT_EQ(shape->gradientFill(), gradient);
}

TEST_F(GraphicFlipTest, PatternThatIsOnFlipsItsTile)
{
    struct Row {
        int spec;
        QSize size;
        QRgb firstPixel;
    };
    // Mirroring in x puts white first; mirroring in y changes nothing in a tile one pixel high.
    // The turns give a tile one wide and two high: code 3 takes the left, black pixel to the top,
    // code 4 the right, white one.
    const Row rows[] = {
        {1, {2, 1}, qRgb(255, 255, 255)}, {2, {2, 1}, qRgb(0, 0, 0)},       {3, {1, 2}, qRgb(0, 0, 0)},
        {4, {1, 2}, qRgb(255, 255, 255)}, {5, {2, 1}, qRgb(255, 255, 255)}, {0, {2, 1}, qRgb(0, 0, 0)},
        {6, {2, 1}, qRgb(0, 0, 0)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.spec);
        const auto pattern = patternWithTile(true);
        shape->setGraphicPattern(pattern);
        EXPECT_TRUE(shape->acceptsFlipWithFlipSpec(row.spec));
        shape->flipWithFlipSpec(row.spec);
        // Every flip code reaches the pattern, which answers a new object.
        ASSERT_NE(shape->graphicPattern(), pattern);
        const QImage &tile = shape->graphicPattern()->imagePattern().image;
        EXPECT_EQ(tile.size(), row.size);
        // Setting the alpha bits compares the colours alone, whatever alpha the flipped image
        // answers.
        EXPECT_EQ(tile.pixel(0, 0) | 0xFF000000u, row.firstPixel);
        // The first pattern object must keep its tile, as other graphics may hold it.
        EXPECT_EQ(pattern->imagePattern().image.size(), QSize(2, 1));
    }
}

TEST_F(GraphicFlipTest, PatternThatIsOffStaysAndRefusesFlips)
{
    const auto pattern = patternWithTile(false);
    shape->setGraphicPattern(pattern);
    // The loop takes in 0 and 6, which are no flips. A refusal does not block flipWithFlipSpec
    // itself: it can still be called, and leaves the pattern object in place.
    for (int spec = 0; spec <= 6; ++spec) {
        SCOPED_TRACE(spec);
        EXPECT_FALSE(shape->acceptsFlipWithFlipSpec(spec));
        EXPECT_FALSE(shape->flipRequiesSwap(spec));
        shape->flipWithFlipSpec(spec);
        EXPECT_EQ(shape->graphicPattern(), pattern);
    }
}

TEST_F(GraphicFlipTest, FlipLeavesChangeNoticesToTheCaller)
{
    test::ShownDocument shown;
    shown.add(shape);
    // Adding the shape may itself cause notices, so the records are emptied to leave only what the
    // flip does.
    shown.view.clearRecords();
    shape->flipWithFlipSpec(1);
    EXPECT_TRUE(shown.view.invalidatedGraphics.empty());
    EXPECT_TRUE(shown.view.dirtyRects.empty());
    // The bounds are already up to date after a flip, so the caller has only the notices to send.
    EXPECT_TRUE(shape->hiddenBoundsValid());
}

// A plain path flips its own outline about its centre, and its gradient fill turns with it: a
// shade's angle is mirrored, so that the light falls on the same part of the outline.
TEST(GraphicFlipTest_Path, APlainPathFlipsItsOutlineAndItsGradient)
{
    struct Row {
        int spec;
        Point apex;       // where the triangle's apex (10, 0) of bounds (0, 0, 20, 10) goes
        double angle;     // the shade's angle of 0.3 radians after the flip
    };
    constexpr double kPi = 3.14159265358979323846;
    // An angle a has the direction (cos a, sin a). Negating x gives pi - a, negating y gives -a,
    // and negating both gives pi + a. The apex turns about the centre (10, 5), so code 1 leaves it
    // in place and the other two take it to y = 10.
    const Row rows[] = {
        {1, {10, 0}, kPi - 0.3},
        {2, {10, 10}, -0.3},
        {5, {10, 10}, kPi + 0.3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.spec);
        const auto path = std::make_shared<CLVBezier>();
        BezierPath outline;
        outline.moveTo({0, 10});
        outline.lineTo({10, 0});
        outline.lineTo({20, 10});
        outline.closePath();
        path->setBezPath(outline);
        // Drops the bounds known so far, so that the flip finds its centre from the outline just
        // set.
        path->invalidateBounds();
        CLVMutableGradientFill shade;
        shade.setGradientFillType(GradientFillType::Shade);
        shade.setGradientAngle(0.3);
        path->setGradientFill(std::make_shared<const CLVGradientFill>(shade));
        ASSERT_TRUE(path->acceptsFlipWithFlipSpec(row.spec));
        const std::shared_ptr<CLVGraphic> flipped = path->flipWithFlipSpec(row.spec);
        ASSERT_EQ(flipped.get(), path.get());
        const BezierPath &after = path->bezPath();
        // Element 0 is the move and element 1 the line to the apex, so two elements are needed
        // before the point can be read.
        ASSERT_GE(after.elementCount(), 2);
        const Point apex = after.elementPoints(1)[0];
        EXPECT_TRUE(pointsNear(apex, row.apex)) << apex.x << " " << apex.y;
        ASSERT_TRUE(path->gradientFillIsOn());
        const double turned = path->gradientFill()->gradientAngle();
        // Angles that differ by full turns are the same direction, such as -0.3 and 2 pi - 0.3.
        // The remainder takes the full turns out before comparing.
        EXPECT_NEAR(std::remainder(turned - row.angle, 2 * kPi), 0, 1e-9) << turned;
    }
}

TEST(GraphicTransformHooks, ClassForTransformProperties)
{
    const CLVGraphic graphic;
    CLVAffineTrans translation;
    translation.translate(5, 7);
    CLVAffineTrans rotation;
    rotation.rotateByDegrees(30);
    CLVAffineTrans scaling;
    scaling.scale(2, 3);
    // A move, like no change at all, needs no interactive class. Rotation and scaling do, and the
    // answer is a class name as a C string, null when there is none.
    EXPECT_EQ(graphic.classForTransformProperties(translation.transformProperties()), nullptr);
    EXPECT_EQ(graphic.classForTransformProperties(CLVAffineTrans().transformProperties()), nullptr);
    EXPECT_STREQ(graphic.classForTransformProperties(rotation.transformProperties()), "CLVFreeTransformInteractive");
    EXPECT_STREQ(graphic.classForTransformProperties(scaling.transformProperties()), "CLVFreeTransformInteractive");
}

TEST(GraphicTransformHooks, TransformMovesByTheTranslationOnly)
{
    // Records the moves and does not pass them on to the base class, so a change of the bounds
    // seen later cannot come from moveBy.
    class MovingGraphic : public CLVGraphic {
    public:
        void moveBy(double dx, double dy) override { moves.push_back({dx, dy}); }
        std::vector<Point> moves;
    };
    auto graphic = std::make_shared<MovingGraphic>();
    graphic->setHiddenBounds({10, 10, 20, 40});
    graphic->setHiddenBoundsValid(true);
    CLVAffineTrans transform;
    // The move is made before the rotation, so the translation part of the finished matrix is
    // still (5, 7).
    transform.translate(5, 7);
    transform.rotateByDegrees(30);
    graphic->transformGraphicTransformProperties(&transform, transform.transformProperties());
    EXPECT_EQ(graphic->moves, (std::vector<Point>{{5, 7}}));
    // The origin moves from (10, 10) to (15, 17). The size stays the same in spite of the 30
    // degrees, because the rotation is not applied to the bounds.
    EXPECT_TRUE(rectsNear(graphic->hiddenBounds(), {15, 17, 20, 40}));

    // A null transform is accepted and counts as a move by nothing: moveBy is still called, with
    // zeros, and the bounds stay.
    graphic->transformGraphicTransformProperties(nullptr, 0);
    EXPECT_EQ(graphic->moves.back(), Point(0, 0));
    EXPECT_TRUE(rectsNear(graphic->hiddenBounds(), {15, 17, 20, 40}));
}

} // namespace
} // namespace velloran
