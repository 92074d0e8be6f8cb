// The rotator: the pivot's latch and marker, the crossing nearest the arm's end, the turn's wrap
// and Shift's steps, which graphics turn (texts and their shapes), the rotated copies, and the
// picture of the turning graphics.
#include "support/TextAreaRoleDouble.h"
#include "model/rotator/CLVRotator.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/path/CLVAnnotation.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "platform/GraphicsContext.h"
#include "support/FakeViewHost.h"
#include "support/ImageProbes.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// These tests drive a CLVRotator from the press that places its pivot to the turned picture it
// draws. The fixture joins a document, a controller and a view, and the rotator is started at a
// point with the graphics its arm may cross. An arm from pivot to end gives the angle, read
// against a reference direction, and that angle then steers the arc marker, the rotated copies and
// the cached picture. Several tests set the crossed graphic or the turning list directly, so one
// stage can be checked without running the stages before it.
constexpr double kRotatorTestTolerance = 1e-6;

// A view whose visible part the test sets.
class RotatorViewHost : public test::FakeViewHost {
public:
    [[nodiscard]] Rect documentVisibleRect() const override { return visible; }
    // The default is large enough to hold the small shapes used here; the picture tests shrink it,
    // since the visible rectangle limits the cached image.
    Rect visible{0, 0, 400, 400};
};

// A text laid in a shape: a path that plays the text area's roles.
class RotatorTestText : public CLVBezier,
                        public test::TextAreaRoleDouble,
                        public TextContainmentRole {
public:
    // The path's own answer is passed along, so roles other than the two text ones still resolve
    // as they do for a plain path.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<TextAreaRole, TextContainmentRole>(this, role, CLVBezier::roleFor(role)); }
    void setNeedsReflow(bool) override {}
    [[nodiscard]] std::shared_ptr<CLVGraphic> containingGraphic() const override { return container.lock(); }
    [[nodiscard]] QString containingGraphicTagString() const override { return {}; }
    void setContainingGraphicO(const std::shared_ptr<CLVGraphic> &graphic) override { container = graphic; }
    void setContainingGraphicTagString(const QString &) override {}
    void purgeReflow() override {}
    [[nodiscard]] std::unique_ptr<CLVAnnotation> annotationEquivalent() override
    {
        // A new, empty annotation on each call is enough, because the test asks whether the
        // shape's copy has an annotation and not what it says.
        return std::make_unique<CLVAnnotation>();
    }
    // Weak, so the text does not keep its shape alive; containingGraphic() gives null once the
    // shape is gone or when none was set.
    std::weak_ptr<CLVGraphic> container;
};

std::shared_ptr<CLVBezier> rotatorSquare(const Rect &rect)
{
    auto square = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.appendRect(rect);
    square->setBezPath(std::move(outline));
    // The outline was replaced just above, so bounds worked out earlier must not be reused when
    // the square is hit, latched onto or drawn.
    square->invalidateBounds();
    return square;
}

struct RotatorFixture : ::testing::Test {
    RotatorViewHost view;
    CLVDocument document;
    // Declared after the document and the view it points to, so it is built last and destroyed
    // first.
    test::FakeDocumentController controller{&document, &view};

    RotatorFixture()
    {
        document.setGraphicController(&controller);
        // The latch rows depend on this reach: both near presses lie about 3.6 from their target,
        // hypot(2, 3) and hypot(3, 2), just inside 4.
        controller.halfHandleWidth = 4;
    }
    // The list holds the candidates for the arm's crossing. Tests that do not look for a crossing
    // leave it empty.
    std::shared_ptr<CLVRotator> rotatorAt(Point press, const CLVGraphic::GraphicList &onScreen = {})
    {
        auto rotator = std::make_shared<CLVRotator>();
        rotator->initWithPoint(press, &document, onScreen);
        return rotator;
    }
    // Drags the arm's end to the point and looks for the crossing.
    static void dragArm(CLVRotator &rotator, Point end)
    {
        // The pivot is passed back unchanged, so just the far end moves. This must come before the
        // check, which works on the arm as it stands.
        rotator.setStartPoint(rotator.rotatePivot(), end);
        rotator.runIntersectCheckWithFlags(0);
    }
};

TEST_F(RotatorFixture, pivotLatchesOntoConnectionPointsAndCentresWithTheirMarkers)
{
    auto square = rotatorSquare({0, 0, 100, 100});
    // The square reaches the rotator through the view's selection: it is not added to the
    // document, and rotatorAt gets no on-screen list here.
    view.selection = {square};
    struct Row {
        const char *name;
        Point press;
        Point pivot;
        std::int32_t latch;
        bool line;
        bool fill;
        // Compared just when the marker draws a line, so the -1 in the free row is a filler and
        // not an expected width.
        double lineWidth;
    };
    const Row rows[] = {
        {"near a connection point", {98, 3}, {100, 0}, kRotatorLatchConnectionPoint, true, true, 4},
        {"near the centre", {53, 48}, {50, 50}, kRotatorLatchCenter, true, false, 3},
        {"anywhere else", {200, 220}, {200, 220}, kRotatorLatchFree, false, true, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto rotator = rotatorAt(row.press);
        EXPECT_EQ(rotator->rotatorLatch(), row.latch);
        EXPECT_EQ(rotator->rotatePivot(), row.pivot);
        const CLVGraphicStyle &marker = *rotator->pivotMarker()->graphicStyle();
        EXPECT_EQ(marker.drawsLine(), row.line);
        EXPECT_EQ(marker.drawsFill(), row.fill);
        if (row.line) {
            EXPECT_DOUBLE_EQ(marker.lineWidth(), row.lineWidth);
        }
        // The marker's shape is the same for the three latches; they differ in line, fill and line
        // width.
        EXPECT_EQ(rotator->pivotMarker()->sidesStellate(), 5);
        EXPECT_DOUBLE_EQ(rotator->pivotMarker()->radiusStellate(), 14);
    }
}

TEST_F(RotatorFixture, theCrossingNearestTheArmsEndWins)
{
    auto left = rotatorSquare({0, 0, 100, 100});
    auto right = rotatorSquare({50, 0, 100, 100});
    auto rotator = rotatorAt({-50, 50}, {left, right});
    // The arm along y = 50 meets outlines at x = 0, 50, 100 and 150. The last is nearest to the
    // end at 200 and belongs to the right square.
    dragArm(*rotator, {200, 50});
    EXPECT_EQ(rotator->graphicToCut(), right.get());
    EXPECT_TRUE(pointsNear(rotator->cutPoint(), {150, 50}, kRotatorTestTolerance));

    // Only the reversed outline meets the near side first: both directions are searched.
    auto alone = rotatorAt({200, 50}, {left});
    // From 200 down to -50 the arm meets the square at x = 100 and then x = 0. The far side wins
    // because distance is taken from the arm's end, not from the pivot.
    dragArm(*alone, {-50, 50});
    EXPECT_EQ(alone->graphicToCut(), left.get());
    EXPECT_TRUE(pointsNear(alone->cutPoint(), {0, 50}, kRotatorTestTolerance));

    // An arm that crosses nothing finds nothing.
    dragArm(*alone, {150, 50});
    // The arm now stops at x = 150, short of the side at 100. The same rotator had a crossing a
    // moment ago, so this also shows that a failed check clears the old result.
    EXPECT_FALSE(alone->haveCutPoint());
}

TEST_F(RotatorFixture, rotateDegreesWrapsAndTheArcRunsClockwisePast180)
{
    auto rotator = rotatorAt({0, 0});
    rotator->setNowRotating(true);
    struct Row {
        const char *name;
        Point arm;
        double degrees;
        bool clockwise;
    };
    // The last arm points 0.001 / 10 radians, about 0.0057 degrees, to the other side of the
    // reference. The turn is wrapped to just under 360 instead of going negative, and being past
    // 180 it flips the arc.
    const Row rows[] = {
        {"back on the reference", {10, 0}, 0, false},
        {"a quarter turn", {0, 10}, 90, false},
        {"just past it the other way", {10, -0.001}, 359.9942704220486, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        rotator->setStartPoint({0, 0}, row.arm);
        EXPECT_NEAR(rotator->rotateDegrees(), row.degrees, 1e-6);
        // The marker is loaded again after each move of the arm; the clockwise flag is read from
        // what this call sets up.
        rotator->loadArcMarker();
        EXPECT_EQ(rotator->arcMarker()->clockwiseArc(), row.clockwise);
    }
    rotator->setReferenceDegrees(90);
    rotator->setStartPoint({0, 0}, {10, 0});
    // The arm points at 0 and the reference is 90, so the difference of -90 comes back as 270.
    EXPECT_NEAR(rotator->rotateDegrees(), 270, 1e-9);
}

TEST_F(RotatorFixture, shiftTurnsTheArmInStepsOf15Degrees)
{
    auto rotator = rotatorAt({0, 0});
    rotator->setStartPoint({0, 0}, {100, 0});
    rotator->setReferenceDegrees(10);
    // The end moves from (100, 0) to (87, 40), which is at about 24.7 degrees. The nearest
    // multiple of 15 is 30, and the arm keeps its length of about 95.8.
    Point vector{-13, 40};
    rotator->movePointAtIndex(0, &vector, CLVKnife::kKnifeShiftFlag);
    const double reach = std::hypot(87.0, 40.0);
    const Point expected{reach * std::cos(kPi / 6), reach * std::sin(kPi / 6)};
    EXPECT_TRUE(pointsNear(rotator->pointForPathIndex(1), expected, kRotatorTestTolerance));
    // The vector is in and out: it returns the travel really made after the snap, here about
    // (-17.1, 47.9) in place of (-13, 40).
    EXPECT_TRUE(pointsNear(vector, expected - Point{100, 0}, kRotatorTestTolerance));
    // The turn is the arm's direction less the reference: not itself a multiple of 15.
    EXPECT_NEAR(rotator->rotateDegrees(), 20, 1e-9);
}

TEST_F(RotatorFixture, aTextAndItsShapeTurnTogether)
{
    auto shape = rotatorSquare({0, 0, 100, 100});
    auto text = std::make_shared<RotatorTestText>();
    text->setBezPath(rotatorSquare({10, 10, 80, 80})->path());
    // The link is needed both ways: the text names its shape here, and the connection registered
    // below lets the shape find its text.
    text->container = shape;
    text->setGraphicTagString(QStringLiteral("7"));
    shape->registerConnectionFromGraphic(text);
    ASSERT_EQ(shape->textContained(), text);

    auto rotator = rotatorAt({-50, 50}, {shape, text});
    // The arm crosses the text only: its shape takes its place and the text follows.
    rotator->setGraphicToCut(text.get());
    rotator->prepareRotatingGrapics();
    // The shape comes first and the text second, whichever of the two was crossed. A list with the
    // text twice, or in the other order, would fail here.
    EXPECT_EQ(rotator->rotatingGraphics(), (CLVGraphic::GraphicList{shape, text}));
    // The arm crosses the shape: its text is added.
    rotator->setGraphicToCut(shape.get());
    rotator->prepareRotatingGrapics();
    EXPECT_EQ(rotator->rotatingGraphics(), (CLVGraphic::GraphicList{shape, text}));

    // The copies: the shape's takes the text's annotation, the text inside it makes none.
    rotator->setStartPoint({-50, 50}, {-50, 150});
    const std::vector<CLVGraphic::GraphicList> copies = rotator->rotatedGraphics();
    // Two graphics turn but one group of copies comes back, holding the shape alone, so the result
    // does not line up index by index with the turning list.
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_EQ(copies[0].size(), 1u);
    const auto &shapeCopy = dynamic_cast<const CLVBezier &>(*copies[0][0]);
    EXPECT_NE(shapeCopy.annotation(), nullptr);
}

TEST_F(RotatorFixture, rotatedCopiesTurnOrConvertFirst)
{
    auto path = rotatorSquare({100, 0, 20, 10});
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({100, 20, 20, 10});
    rectangle->invalidateBounds();
    // These two checks guard the test itself: if the rectangle could turn as it is, the conversion
    // below would not be exercised.
    ASSERT_FALSE(rectangle->acceptsRotationTransform());
    ASSERT_NE(rectangle->conversionClassForRotation(), nullptr);

    auto rotator = rotatorAt({0, 0});
    rotator->setRotatingGraphics({path, rectangle});
    rotator->setStartPoint({0, 0}, {0, 10});
    // The arm points from the origin to (0, 10), so a point (x, y) lands on (-y, x).
    ASSERT_NEAR(rotator->rotateDegrees(), 90, 1e-9);
    const std::vector<CLVGraphic::GraphicList> copies = rotator->rotatedGraphics();
    ASSERT_EQ(copies.size(), 2u);
    ASSERT_EQ(copies[0].size(), 1u);
    EXPECT_EQ(copies[0][0]->graphicType(), QStringLiteral("CLVBezier"));
    // (100, 0) turned a quarter about the origin on the flipped canvas lands on (0, 100).
    EXPECT_TRUE(pointsNear(copies[0][0]->bezPath()->elementPoints(0)[0], {0, 100}, kRotatorTestTolerance));
    ASSERT_FALSE(copies[1].empty());
    EXPECT_EQ(copies[1][0]->graphicType(), QString::fromLatin1(rectangle->conversionClassForRotation()->name));
    // The source spans x 100 to 120 and y 20 to 30. By the same rule it lands on x -30 to -20 and
    // y 100 to 120, so width and height change places.
    EXPECT_TRUE(rectsNear(copies[1][0]->hiddenBounds(), {-30, 100, 10, 20}, kRotatorTestTolerance));
    // The sources stay where they were.
    EXPECT_EQ(path->path().elementPoints(0)[0], (Point{100, 0}));
}

TEST_F(RotatorFixture, thePictureIsLimitedToTheGrownVisibleArea)
{
    view.visible = {0, 0, 100, 100};
    auto rotator = rotatorAt({0, 0});
    rotator->setRotatingGraphics({rotatorSquare({-1000, -1000, 3000, 3000})});
    // The square reaches far past the view on all sides, so the view decides: 100 by 100 grown by
    // 35 on each side is 170 by 170.
    EXPECT_EQ(rotator->rotatingCacheImageRect(), (Rect{-35, -35, 170, 170}));
    EXPECT_EQ(rotator->compositeRotatingCacheImage().size(), QSize(170, 170));

    auto point = std::make_shared<CLVBezier>();
    point->bezPath().moveTo({50, 50});
    point->bezPath().lineTo({50, 50});
    point->invalidateBounds();
    CLVMutableGraphicStyle none(*point->graphicStyle());
    // With the line off, a path whose two points coincide has no extent of its own, which brings
    // out the smallest picture size.
    none.setDrawsLine(false);
    point->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(none));
    rotator->setRotatingGraphics({point});
    const Rect tiny = rotator->rotatingCacheImageRect();
    // An empty extent still gives a rectangle of 2.5 by 2.5, so the image made from it never has a
    // zero side.
    EXPECT_DOUBLE_EQ(tiny.width(), 2.5);
    EXPECT_DOUBLE_EQ(tiny.height(), 2.5);
}

TEST_F(RotatorFixture, theTurnedPictureIsDrawnAtHalfOpacity)
{
    view.visible = {0, 0, 60, 60};
    auto square = rotatorSquare({30, 15, 10, 10});
    CLVMutableGraphicStyle red(*square->graphicStyle());
    red.setDrawsFill(true);
    red.setFillColor(Color::srgb(1, 0, 0));
    red.setDrawsLine(false);
    square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(red));

    auto rotator = rotatorAt({20, 20});
    rotator->setRotatingGraphics({square});
    // The picture is composed from the unturned square and stored before drawing; the draw call
    // then turns it by the arm's angle.
    rotator->setGraphicCacheImage(rotator->compositeRotatingCacheImage());
    rotator->setStartPoint({20, 20}, {20, 40});
    ASSERT_NEAR(rotator->rotateDegrees(), 90, 1e-9);

    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext({60, 60});
    {
        // The scope makes the context current for the drawing call and must end before the image
        // is finished and taken.
        GraphicsContextScope scope(*context);
        rotator->rotatorCacheDrawWithRect({0, 0, 60, 60});
    }
    context->finish();
    const QImage image = context->takeImage();
    // The square turned a quarter about (20, 20) covers x 15..25, y 30..40.
    const QRgb turned = image.pixel(20, 35);
    // Half of 255 is 127.5, and the tolerance leaves room for rounding in the compositing.
    EXPECT_NEAR(qAlpha(turned), 128, 3);
    // The bound holds for a red channel near 255 as well as for one already multiplied by the half
    // opacity, near 128.
    EXPECT_GT(qRed(turned), 100);
    EXPECT_LT(qBlue(turned), 20);
    // This pixel is the centre of the square's old place, so the picture is drawn turned and not
    // also where it began.
    EXPECT_EQ(test::alphaAt(image, 35, 20), 0);
}

} // namespace
} // namespace velloran
