// The rectangle's creation under both creation modes, its knob resizing, transforms, flips,
// reversal, conversions and natural size, and its pixels.
#include "model/shapes/CLVRectangle.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/CLVAffineTrans.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/rounded/CLVBiOctagonRect.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "platform/GraphicsContext.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeViewHost.h"
#include "support/ImageProbes.h"
#include "ShapeCreationTestHost.h"

#include <QImage>

#include <gtest/gtest.h>

#include <numbers>

namespace velloran {
namespace {

using test::ShapeCreationTestHost;
using test::shapeVertices;

// Settings of one creation mode, and the services of a document that has them.
class FixedShapeSettings : public ShapeApplicationSettings {
public:
    // The services keep a pointer to this object, so it has to stay in place and outlive their
    // use. The tests therefore create it as a local inside the loop body, ahead of the calls that
    // receive its services.
    explicit FixedShapeSettings(std::int32_t mode) : mode_(mode) { services.shapeSettings = this; }
    [[nodiscard]] std::int32_t circleAndSquareCreate() const override { return mode_; }

    test::FakeDocumentServices services;

private:
    std::int32_t mode_;
};

// The setting is read as a plain integer, which is why the modes are cast here and why a test can
// pass 4242, a value outside the two modes used.
constexpr auto kBoxCreate = static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate);
constexpr auto kCenterOutCreate = static_cast<std::int32_t>(CircleAndSquareCreate::CenterOutCreate);

// The controller is built from the addresses of the document and the view, so both must be
// declared before it. The document is then given the controller in return, and the host learns
// which document the shapes are created in.
struct RectangleCreationFixture : ::testing::Test {
    test::FakeViewHost view;
    CLVDocument document;
    test::FakeDocumentController controller{&document, &view};
    ShapeCreationTestHost host;

    RectangleCreationFixture()
    {
        document.setGraphicController(&controller);
        host.document = &document;
        // Small drags are kept: width plus height must exceed four half handles.
        controller.halfHandleWidth = 1;
    }
};

// The press is at (100, 100) and the release at (103, 104). From a corner that gives 3 by 4; from
// the centre the same distances are half sizes, giving 6 by 8 at (97, 96). Option swaps the two
// ways under either mode. The drag is kept because 3 + 4 = 7 exceeds the limit of 4 set by the
// fixture.
TEST_F(RectangleCreationFixture, boxAndCentreOutUnderBothModesWithAndWithoutOption)
{
    const struct {
        const char *name;
        std::int32_t mode;
        std::uint64_t flags;
        Rect expected;
    } rows[] = {
        {"box mode", kBoxCreate, 0, {100, 100, 3, 4}},
        {"box mode with Option", kBoxCreate, kOptionKeyModifierFlag, {97, 96, 6, 8}},
        {"centre-out mode", kCenterOutCreate, 0, {97, 96, 6, 8}},
        {"centre-out mode with Option", kCenterOutCreate, kOptionKeyModifierFlag, {100, 100, 3, 4}},
        {"an unknown mode draws from the centre", 4242, 0, {97, 96, 6, 8}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FixedShapeSettings settings(row.mode);
        CLVRectangle rectangle;
        // The answer picks the route: centre-out creation is driven step by step, while box
        // creation takes its events from the host.
        if (CLVRectangle::centerOutCreationWithModifierFlags(settings.services, row.flags)) {
            // The centre-out steps, as the canvas's session takes them.
            rectangle.beginRadiusCreation(&document, {100, 100});
            // True between the begin and the first move; once creation has ended it must be false
            // again, as checked after both routes.
            EXPECT_TRUE(rectangle.firstCreateStep());
            // Each step measures from the fixed centre and replaces the one before. If the steps
            // added up, the result would be larger than the 6 by 8 expected.
            rectangle.radiusCreationTo({100, 100}, {101, 102}, false);
            rectangle.radiusCreationTo({100, 100}, {103, 104}, false);
            EXPECT_TRUE(rectangle.endRadiusCreation(false));
        } else {
            // The events are queued first because createShape reads them while it runs.
            host.drag({101, 102});
            host.drag({103, 104});
            host.release({103, 104});
            host.click({300, 300});
            EXPECT_TRUE(test::createShape(rectangle, host, {100, 100}, row.flags));
            // The release ends the drag: the click after it is left alone.
            EXPECT_EQ(host.events.size(), 2u);
            // The host is shared by all rows, so the unread click would otherwise be the first
            // thing the next row's creation reads.
            host.events.clear();
        }
        EXPECT_EQ(rectangle.definingRect(), row.expected);
        EXPECT_EQ(rectangle.hiddenBounds(), row.expected);
        EXPECT_FALSE(rectangle.firstCreateStep());
    }
}

// Option swaps the cursor just as it swaps the way of drawing. For the unknown mode the two
// answers differ: the cursor stays Bounds although the shape is drawn from the centre, so neither
// can be derived from the other.
TEST(RectangleCreationCursor, centreOutCursorByModeAndOption)
{
    const struct {
        std::int32_t mode;
        std::uint64_t flags;
        CursorKind cursor;
    } rows[] = {
        {kBoxCreate, 0, CursorKind::Bounds},
        {kBoxCreate, kOptionKeyModifierFlag, CursorKind::CenterCreate},
        {kCenterOutCreate, 0, CursorKind::CenterCreate},
        {kCenterOutCreate, kOptionKeyModifierFlag, CursorKind::Bounds},
        {4242, 0, CursorKind::Bounds},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        FixedShapeSettings settings(row.mode);
        EXPECT_EQ(CLVRectangle::creationCursorWithModifierFlags(settings.services, row.flags), row.cursor);
        // The class record answers the same, and so do the kinds that inherit it.
        EXPECT_EQ(CLVRectangle::staticGraphicClass().creationCursorWithModifierFlags(settings.services, row.flags),
                  row.cursor);
        EXPECT_EQ(CLVCircle::staticGraphicClass().creationCursorWithModifierFlags(settings.services, row.flags),
                  row.cursor);
    }
    EXPECT_TRUE(CLVRectangle::staticGraphicClass().hasOptionModifierCreationCursor);
}

TEST_F(RectangleCreationFixture, boxCreationShowsWidthAndHeightAndBothCorners)
{
    CLVRectangle rectangle;
    host.drag({150, 130});
    host.release({150, 130});
    EXPECT_TRUE(test::createShape(rectangle, host, {100, 100}));
    // The outline starts at the corner with the smallest x and y and runs along the top side
    // first.
    EXPECT_EQ(shapeVertices(rectangle.path()), (std::vector<Point>{{100, 100}, {150, 100}, {150, 130}, {100, 130}}));
    EXPECT_EQ(host.tapeState, 99325);
    // Width and height of the drag: 150 - 100 = 50 and 130 - 100 = 30.
    EXPECT_EQ(host.tapeNumbers, (std::pair<double, double>{50, 30}));
    // Dragged back over the press point the rectangle spans the other way.
    CLVRectangle back;
    // Here the drag ends up and to the left of the press point. The rectangle is normalised: the
    // release point becomes its origin and the size stays positive, 100 - 60 = 40 by 100 - 70 =
    // 30.
    host.drag({60, 70});
    host.release({60, 70});
    EXPECT_TRUE(test::createShape(back, host, {100, 100}));
    EXPECT_EQ(back.definingRect(), (Rect{60, 70, 40, 30}));
}

TEST_F(RectangleCreationFixture, aClickWithoutADragIsRefused)
{
    for (const std::int32_t mode : {kBoxCreate, kCenterOutCreate}) {
        FixedShapeSettings settings(mode);
        CLVRectangle rectangle;
        // The release falls on the press point, so width plus height is 0 and does not exceed the
        // fixture's limit of 4; createShape answers false.
        host.release({100, 100});
        EXPECT_FALSE(test::createShape(rectangle, host, {100, 100}));
    }
}

// From the centre (95, 95) to (98, 99) the distances are 3 and 4. The uniform constraint takes the
// straight distance, the root of 9 + 16 = 5, as half the side, so the square is 10 by 10 at (90,
// 90). Without it the half sizes stay 3 and 4. Either way the finished shape has its centre
// locked.
TEST_F(RectangleCreationFixture, theUniformConstraintDrawsASquareAndLocksTheCentre)
{
    const struct {
        bool uniform;
        Rect expected;
    } rows[] = {{true, {90, 90, 10, 10}}, {false, {92, 91, 6, 8}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.uniform);
        CLVRectangle rectangle;
        rectangle.beginRadiusCreation(&document, {95, 95});
        rectangle.radiusCreationTo({95, 95}, {98, 99}, row.uniform);
        EXPECT_TRUE(rectangle.endRadiusCreation(false));
        EXPECT_EQ(rectangle.definingRect(), row.expected);
        // Stops the test before a null lock is dereferenced on the next line.
        ASSERT_NE(rectangle.clvLock(), nullptr);
        EXPECT_TRUE(rectangle.clvLock()->centerLock());
    }
    // A release that never came keeps nothing and locks nothing.
    CLVRectangle lost;
    lost.beginRadiusCreation(&document, {95, 95});
    lost.radiusCreationTo({95, 95}, {120, 120}, false);
    // The argument says that the release was lost. The size would have been large enough, so the
    // refusal comes from the argument alone.
    EXPECT_FALSE(lost.endRadiusCreation(true));
    // The creation state is cleared after a failed end just as after a successful one.
    EXPECT_FALSE(lost.firstCreateStep());
}

// The shape is made through the class record, so a test can ask for CLVDiamond and get the real
// class. The record must belong to CLVRectangle or a class derived from it: for another one the
// cast yields null, and the build on the next line would dereference it.
std::shared_ptr<CLVRectangle> rectangleAt(const Rect &rect, const CLVGraphicClass &graphicClass = CLVRectangle::staticGraphicClass())
{
    auto rectangle = std::dynamic_pointer_cast<CLVRectangle>(graphicClass.make());
    rectangle->bezCreateWithRect(rect);
    rectangle->invalidateBounds();
    return rectangle;
}

// A knob moves just the edges it lies on: knob 2 ignores the 10 in x and moves the top edge by -5.
// Dragged past the opposite edge, the rectangle is turned over: knob 1 goes from x 0 to 150,
// leaving 100 to 150. Resizing about the centre moves the opposite edge too, so 10 at knob 5 makes
// the width 120.
TEST(RectangleKnobs, resizeTable)
{
    const struct {
        const char *name;
        bool diamond;
        Index knob;
        Point vector;
        std::uint64_t flags;
        // The knob held after the move, which a caller has to use for the next one. When knob 1
        // passes the right edge it has become the top right corner, knob 3; knob 7 pulled above
        // the top edge becomes knob 2.
        Index heldKnob;
        Rect expected;
    } rows[] = {
        {"corner", false, 8, {10, 5}, 0, 8, {0, 0, 110, 65}},
        {"edge", false, 2, {10, -5}, 0, 2, {0, -5, 100, 65}},
        {"through the opposite edge", false, 1, {150, 0}, 0, 3, {100, 0, 50, 60}},
        {"through the opposite edge vertically", false, 7, {0, -100}, 0, 2, {0, -40, 100, 40}},
        {"Option resizes about the centre", false, 5, {10, 0}, kOptionKeyModifierFlag, 5, {-10, 0, 120, 60}},
        {"a diamond resizes about its centre", true, 5, {10, 0}, 0, 5, {-10, 0, 120, 60}},
        {"Option frees the diamond's centre", true, 5, {10, 0}, kOptionKeyModifierFlag, 5, {0, 0, 110, 60}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto shape = rectangleAt({0, 0, 100, 60},
                                 row.diamond ? CLVDiamond::staticGraphicClass() : CLVRectangle::staticGraphicClass());
        // A copy is needed because the row is const and the call takes the vector by reference to
        // change it.
        Point vector = row.vector;
        EXPECT_EQ(shape->resizeByMovingKnob(row.knob, vector, row.flags), row.heldKnob);
        EXPECT_EQ(shape->hiddenBounds(), row.expected);
        EXPECT_EQ(shape->definingRect(), row.expected);
    }
}

// The vector (50, 0) alone would give 150 by 60 and break the proportion of 100 to 60. The test
// fixes the ratio, the growth and the opposite corner, but leaves open which exact size the
// constraint picks.
TEST(RectangleKnobs, commandKeepsTheAspectRatioAndShowsTheLine)
{
    auto shape = rectangleAt({0, 0, 100, 60});
    Point vector{50, 0};
    // The tracking line follows from this call with the modifiers, not from the resize: the
    // shifted shape below is never resized and still has its answer.
    shape->checkKnobTrackingWithModifiers(kCommandKeyModifierFlag);
    (void)shape->resizeByMovingKnob(8, vector, kCommandKeyModifierFlag);
    const Rect r = shape->hiddenBounds();
    EXPECT_EQ(r.origin, kZeroPoint);
    EXPECT_NEAR(r.width() / r.height(), 100.0 / 60.0, 1e-9);
    EXPECT_GT(r.width(), 100);
    EXPECT_TRUE(shape->knobTrackingLineShown());
    // Shift keeps the corner's proportion too, but shows no line.
    auto shifted = rectangleAt({0, 0, 100, 60});
    shifted->checkKnobTrackingWithModifiers(kShiftKeyModifierFlag);
    EXPECT_FALSE(shifted->knobTrackingLineShown());
}

TEST(RectangleKnobs, knobsSitOnTheBoundsAndPullNoVertexOut)
{
    auto shape = rectangleAt({10, 20, 100, 60});
    // Knobs are numbered row by row from the smallest y: three along the top side, two at the
    // middle height and three along the bottom, with no knob in the centre.
    const Point expected[] = {{10, 20}, {60, 20}, {110, 20}, {10, 50}, {110, 50}, {10, 80}, {60, 80}, {110, 80}};
    for (Index knob = 1; knob <= 8; ++knob)
        EXPECT_EQ(shape->pointForKnob(knob), expected[knob - 1]) << knob;
    Index knob = 1;
    // The knob goes in by pointer because the call may renumber it. Null together with an
    // unchanged knob means that tracking goes on with this same shape, even with Command held.
    EXPECT_EQ(shape->requireReplaceAndPrepareForTrackingKnob(&knob, kCommandKeyModifierFlag), nullptr);
    EXPECT_EQ(knob, 1);
}

// The answer names the class the shape must become before the transform, or is null when it can
// stay a rectangle. Scaling needs no even flag here, because an unevenly scaled rectangle is still
// a rectangle; a skew makes a polygon, and a turn that is not a right angle makes a rotated
// rectangle.
TEST(RectangleTransforms, classForTransformProperties)
{
    const struct {
        const char *name;
        std::uint32_t properties;
        const char *className;
    } rows[] = {
        {"translation", kTransformPropertyValid | kTransformPropertyPureTranslation, nullptr},
        {"identity", kTransformPropertyValid | kTransformPropertyIdentity, nullptr},
        {"shear", kTransformPropertyValid | kTransformPropertySkews, "CLVPolygon"},
        {"turn by 45 degrees", kTransformPropertyValid | kTransformPropertyRotates, "CLVRotatedRect"},
        {"quarter turn", kTransformPropertyValid | kTransformPropertyRotates | kTransformPropertyRightAngle, nullptr},
        {"scaling", kTransformPropertyValid | kTransformPropertyScales, nullptr},
    };
    const CLVRectangle rectangle;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const char *answer = rectangle.classForTransformProperties(row.properties);
        // A null answer is compared as a pointer, since it is the expected result in those rows
        // and not a string.
        if (row.className)
            EXPECT_STREQ(answer, row.className);
        else
            EXPECT_EQ(answer, nullptr);
    }
}

// The rotation is about the origin and takes (x, y) to (-y, x), so the corner (100, 60) lands on
// (-60, 100). The box of the turned corners then runs from -60 to 0 in x and from 0 to 100 in y.
TEST(RectangleTransforms, aQuarterTurnTakesTheBoxOfTheTurnedCorners)
{
    auto turned = rectangleAt({0, 0, 100, 60});
    AffineTransform quarter = AffineTransform::rotationDegrees(90);
    const CLVAffineTrans transform(quarter);
    turned->transformGraphicTransformProperties(
        &transform, kTransformPropertyValid | kTransformPropertyRotates | kTransformPropertyRightAngle);
    const Rect r = turned->hiddenBounds();
    EXPECT_NEAR(r.minX(), -60, 1e-9);
    EXPECT_NEAR(r.minY(), 0, 1e-9);
    EXPECT_NEAR(r.width(), 60, 1e-9);
    EXPECT_NEAR(r.height(), 100, 1e-9);
    // A transform that is the identity or not valid does nothing.
    auto kept = rectangleAt({0, 0, 100, 60});
    // The matrix is still the quarter turn, but the flags call it the identity. The flags decide,
    // so nothing moves.
    kept->transformGraphicTransformProperties(&transform, kTransformPropertyValid | kTransformPropertyIdentity);
    EXPECT_EQ(kept->hiddenBounds(), (Rect{0, 0, 100, 60}));
}

// A plain flip leaves an upright rectangle looking the same, so specs 1, 2 and 5 are not offered.
// Quarter turns, 3 and 4, swap the sides about the centre (50, 30): 100 by 60 at (0, 0) becomes 60
// by 100 at (20, -20).
TEST(RectangleTransforms, flipsAndQuarterTurns)
{
    auto rectangle = rectangleAt({0, 0, 100, 60});
    for (int spec : {1, 2, 5})
        EXPECT_FALSE(rectangle->acceptsFlipWithFlipSpec(spec)) << spec;
    for (int spec : {3, 4})
        EXPECT_TRUE(rectangle->acceptsFlipWithFlipSpec(spec)) << spec;
    (void)rectangle->flipWithFlipSpec(3);
    EXPECT_EQ(rectangle->hiddenBounds(), (Rect{20, -20, 60, 100}));
    (void)rectangle->flipWithFlipSpec(1);
    // Calling a flip that was not offered is harmless to the geometry: the bounds stay the same.
    EXPECT_EQ(rectangle->hiddenBounds(), (Rect{20, -20, 60, 100}));
    // With a gradient on, a plain flip turns the fill and is offered.
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    rectangle->setGradientFill(std::make_shared<const CLVGradientFill>(gradient));
    for (int spec : {1, 2, 5})
        EXPECT_TRUE(rectangle->acceptsFlipWithFlipSpec(spec)) << spec;
}

// Reversing turns the order of the corners round and moves the arrow from the front end to the
// back end. The forward outline starts at (0, 0) and ends at (0, 60), so the reversed one starts
// at (0, 60). It must stay closed, and a second reversal brings the first direction back.
TEST(RectangleTransforms, reversePathSwapsTheArrowEndsAndTheDirection)
{
    auto rectangle = rectangleAt({0, 0, 100, 60});
    PlistDictionary front;
    front.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    rectangle->setArrow(std::make_shared<const CLVArrow>(front));
    (void)rectangle->reversePath();
    EXPECT_TRUE(rectangle->reversedPath());
    EXPECT_FALSE(rectangle->arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(rectangle->arrow()->arrowAtBackEnd());
    const std::vector<Point> corners = shapeVertices(rectangle->path());
    EXPECT_EQ(corners, (std::vector<Point>{{0, 60}, {100, 60}, {100, 0}, {0, 0}}));
    EXPECT_TRUE(test::shapeIsClosed(rectangle->path()));
    (void)rectangle->reversePath();
    EXPECT_FALSE(rectangle->reversedPath());
    EXPECT_EQ(corners.size(), shapeVertices(rectangle->path()).size());
    // The second vertex tells the directions apart: (100, 0) going forward, (100, 60) when
    // reversed.
    EXPECT_EQ(shapeVertices(rectangle->path())[1], (Point{100, 0}));
}

// The new shape takes over width and height, and its centre is 10 + 50 = 60 and 20 + 30 = 50. The
// conversion hands back a separate shape in a list and leaves the rectangle it was called on as it
// was.
TEST(RectangleConversions, rotatedRectangleLeavesTheReceiverWhole)
{
    auto rectangle = rectangleAt({10, 20, 100, 60});
    ASSERT_TRUE(rectangle->acceptsConvertToClass(CLVRotatedRect::staticGraphicClass()));
    const CLVGraphic::GraphicList rotated = rectangle->convertToClass(CLVRotatedRect::staticGraphicClass());
    ASSERT_EQ(rotated.size(), 1u);
    const auto rotatedRect = std::dynamic_pointer_cast<CLVRotatedRect>(rotated[0]);
    ASSERT_NE(rotatedRect, nullptr);
    EXPECT_EQ(rotatedRect->widthRotatedRect(), 100);
    EXPECT_EQ(rotatedRect->heightRotatedRect(), 60);
    EXPECT_EQ(rotatedRect->centerRotatedRect(), (Point{60, 50}));
    EXPECT_EQ(rotatedRect->path().bounds(), (Rect{10, 20, 100, 60}));
    // The receiver keeps its own class and outline.
    EXPECT_EQ(rectangle->hiddenBounds(), (Rect{10, 20, 100, 60}));

    // Converting to the class the shape already has gives an empty list, so a caller must not take
    // the first entry unchecked.
    EXPECT_TRUE(rectangle->convertToClass(CLVRectangle::staticGraphicClass()).empty());
}

TEST(RectangleConversions, roundedFamilyGetsRadiusTwentyAndTheFilletItsRadius)
{
    auto rectangle = rectangleAt({10, 20, 100, 60});
    for (const CLVGraphicClass *target : {&CLVRoundedRectangle::staticGraphicClass(), &CLVRadiusRectangle::staticGraphicClass()}) {
        SCOPED_TRACE(target->name);
        ASSERT_TRUE(rectangle->acceptsConvertToClass(*target));
        const CLVGraphic::GraphicList converted = rectangle->convertToClass(*target);
        ASSERT_EQ(converted.size(), 1u);
        const auto rounded = std::dynamic_pointer_cast<CLVRadiusRectangle>(converted[0]);
        ASSERT_NE(rounded, nullptr);
        // The cast to CLVRadiusRectangle succeeds for both targets, so the class record is
        // compared to see that the one asked for was made.
        EXPECT_EQ(&rounded->graphicClass(), target);
        EXPECT_EQ(rounded->radii(), (std::array<double, 4>{20, 20, 20, 20}));
        EXPECT_EQ(rounded->definingRect(), (Rect{10, 20, 100, 60}));
        // One move, four sides, four arcs and the close, which also shows that a radius of 20
        // fits: 20 + 20 is below both 100 and 60.
        EXPECT_EQ(CLVPath::drawnElementCount(rounded->path()), 10);
    }
    // Fillet type 0 rounds the corners; any other type cuts them.
    const CLVGraphic::GraphicList filleted = rectangle->filletWithRadius(7, 0, true);
    ASSERT_EQ(filleted.size(), 1u);
    const auto rounded = std::dynamic_pointer_cast<CLVRoundedRectangle>(filleted[0]);
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(&rounded->graphicClass(), &CLVRoundedRectangle::staticGraphicClass());
    EXPECT_EQ(rounded->cornerRadius(), 7);
    const CLVGraphic::GraphicList chamfered = rectangle->filletWithRadius(5, 1, false);
    ASSERT_EQ(chamfered.size(), 1u);
    const auto octagon = std::dynamic_pointer_cast<CLVBiOctagonRect>(chamfered[0]);
    ASSERT_NE(octagon, nullptr);
    EXPECT_EQ(octagon->cornerRadius(), 5);
    // The count matches the rounded outline, with a cut in place of each arc.
    EXPECT_EQ(CLVPath::drawnElementCount(octagon->path()), 10);
}

// The smaller side, 60, becomes both sides while the origin stays at (10, 20).
TEST(RectangleConversions, naturalSizeIsTheSquareOfTheSmallerSide)
{
    auto rectangle = rectangleAt({10, 20, 100, 60});
    const std::optional<PlistDictionary> natural = rectangle->naturalProperties();
    // Both dictionaries are taken before either is applied. The current one has to hold the 100 by
    // 60 size, as it is what undoes the change further down.
    const std::optional<PlistDictionary> current = rectangle->currentNaturalProperties();
    ASSERT_TRUE(natural && current);
    rectangle->overlayProperties(*natural);
    EXPECT_EQ(rectangle->hiddenBounds(), (Rect{10, 20, 60, 60}));
    EXPECT_EQ(shapeVertices(rectangle->path()), (std::vector<Point>{{10, 20}, {70, 20}, {70, 80}, {10, 80}}));
    rectangle->overlayProperties(*current);
    EXPECT_EQ(rectangle->hiddenBounds(), (Rect{10, 20, 100, 60}));
}

// A width of 40 and a height of 20, turned by a right angle about (50, 50), cover 20 in x and 40
// in y, so the box starts at (40, 30).
TEST(RotatedShapes, parametersBuildTheOutlineAndReadBackWhole)
{
    CLVRotatedRect rotated;
    rotated.setCenterRotatedRect({50, 50});
    rotated.setWidthRotatedRect(40);
    rotated.setHeightRotatedRect(20);
    rotated.setAngleRotatedRect(std::numbers::pi / 2);
    // The setters supply the parameters and this call builds the outline from them, so it comes
    // after the last setter.
    rotated.bezCreate();
    const Rect bounds = rotated.path().bounds();
    EXPECT_NEAR(bounds.minX(), 40, 1e-9);
    EXPECT_NEAR(bounds.minY(), 30, 1e-9);
    EXPECT_NEAR(bounds.width(), 20, 1e-9);
    EXPECT_NEAR(bounds.height(), 40, 1e-9);
    ASSERT_NE(rotated.clvLock(), nullptr);
    EXPECT_TRUE(rotated.clvLock()->centerLock());

    PlistDictionary stored = rotated.propertyListRepresentation();
    // The angle is set in radians but stored as text in degrees, which is why it is compared
    // within a small tolerance after reading.
    EXPECT_EQ(stored.value(QStringLiteral("AngleRotatedRect")).toString(), QStringLiteral("90"));
    // Replacing the class name makes the reader build a CLVRotatedOval from the rectangle's own
    // entries. It works because both classes read the same parameter keys.
    stored.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVRotatedOval")));
    const auto read = std::dynamic_pointer_cast<CLVRotatedOval>(
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->centerRotatedRect(), (Point{50, 50}));
    EXPECT_EQ(read->widthRotatedRect(), 40);
    EXPECT_EQ(read->heightRotatedRect(), 20);
    EXPECT_NEAR(read->angleRotatedRect(), std::numbers::pi / 2, 1e-12);
    // Loading keeps the stored path; an explicit rebuild makes the ellipse.
    EXPECT_EQ(read->path().elementCount(), rotated.path().elementCount());
    // Until this call the oval still has the straight outline of the rectangle it was read from.
    // The ellipse is then built from the parameters, and its height along y is the width of 40
    // after the quarter turn.
    read->bezCreate();
    EXPECT_TRUE(read->path().hasCurves());
    EXPECT_NEAR(read->path().bounds().height(), 40, 1e-6);
}

TEST(RectangleDrawing, fillInsideStrokeOnTheEdgesNothingOutside)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0, 0, 1));
    style.setDrawsLine(true);
    style.setLineColor(Color::srgb(1, 0, 0));
    style.setLineWidth(4);
    for (const CLVGraphicClass *graphicClass : {&CLVRectangle::staticGraphicClass(), &CLVDiamond::staticGraphicClass()}) {
        SCOPED_TRACE(graphicClass->name);
        auto shape = rectangleAt({20, 20, 120, 80}, *graphicClass);
        shape->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the empty places can be
        // tested.
        image.fill(Qt::transparent);
        {
            // The context lives in its own block and is finished there, so drawing is complete
            // before the pixels are read.
            GraphicsContext context(image, 1);
            GraphicsContextScope scope(context);
            shape->drawWithRect({0, 0, 200, 120}, nullptr, 1);
            context.finish();
        }
        const bool diamond = graphicClass == &CLVDiamond::staticGraphicClass();
        // The probe answers b for the blue fill, r for the red line and a dot where neither was
        // drawn.
        EXPECT_EQ(test::redBluePixelKind(image, 80, 60), 'b');
        EXPECT_EQ(test::redBluePixelKind(image, 5, 5), '.');
        EXPECT_EQ(test::redBluePixelKind(image, 160, 110), '.');
        if (diamond) {
            EXPECT_EQ(test::redBluePixelKind(image, 80, 20), 'r');
            EXPECT_EQ(test::redBluePixelKind(image, 139, 60), 'r');
            // The box's corner lies outside the rhombus.
            EXPECT_EQ(test::redBluePixelKind(image, 24, 24), '.');
        } else {
            EXPECT_EQ(test::redBluePixelKind(image, 80, 20), 'r');
            EXPECT_EQ(test::redBluePixelKind(image, 20, 60), 'r');
            EXPECT_EQ(test::redBluePixelKind(image, 24, 24), 'b');
        }
    }
}

} // namespace
} // namespace velloran
