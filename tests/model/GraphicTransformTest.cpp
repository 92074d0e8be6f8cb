// Transforms and morphs: each kind of transform with the properties by which a kind decides how
// to take it, the gradient and shadow following it as new objects, shared attributes left alone,
// the line width following a morph, pattern flips and the rotation capability.
#include "ModelTestSupport.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "foundation/Angles.h"
#include "model/graphic/TransformMorphOptions.h"
#include "support/GeometryAssertions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::expectRectNear;
using test::graphicWithBounds;

// A box kind as the shape classes build it: a translation is taken as a move, right-angle turns
// and scalings map the box, and anything that skews or turns by another angle is refused so that
// the caller converts the graphic first.
class BoxGraphic : public CLVGraphic {
public:
    bool acceptsGradientFill() const override { return true; }
    bool acceptsShadow() const override { return true; }
    bool acceptsPattern() const override { return true; }
    bool acceptsScalingTransform() const override { return true; }

    // The recorded class bits choose the branch, and the order of the tests matters: a pure
    // translation leaves first, then skews and free turns are refused, and whatever remains is
    // mapped by its corners. The bits are stored before any return, so a test can read them from a
    // refused box too.
    void transformGraphic(const CLVAffineTrans &transform) override
    {
        properties = transform.transformProperties();
        const Rect r = hiddenBounds();
        // Mapping the corners would give the same rectangle for a translation, so the bounds alone
        // could not show which way was taken. The counter makes the move visible.
        if (properties & kTransformPropertyPureTranslation) {
            moveBoundsWithVector(transform.tX, transform.tY);
            ++moves;
            return;
        }
        // A turn by 30 degrees sets the rotation bit without the right-angle bit and is refused,
        // whereas 90 or 180 degrees carries the right-angle bit and goes on to the mapping.
        const bool freeTurn = (properties & kTransformPropertyRotates) && !(properties & kTransformPropertyRightAngle);
        if ((properties & kTransformPropertySkews) || freeTurn) {
            refused = true;
            return;
        }
        // Two opposite corners are enough because the transforms that get here keep the sides
        // parallel to the axes. A quarter turn takes (10, 20) to (-20, 10) and (50, 40) to (-40,
        // 50), and the rectangle between them is {-40, 10, 20, 40}.
        setHiddenBounds(rectFromPoints(transform.transformPoint({r.minX(), r.minY()}),
                                       transform.transformPoint({r.maxX(), r.maxY()})));
    }

    std::uint32_t properties = 0;
    int moves = 0;
    bool refused = false;
};

class RotatableGraphic : public CLVGraphic {
public:
    bool acceptsRotationTransform() const override { return true; }
};

// Refuses a rotation for itself but names a class to convert to, which is the second way for
// canRotate to answer true.
class ConvertingGraphic : public CLVGraphic {
public:
    const CLVGraphicClass *conversionClassForRotation() const override { return &CLVGraphic::staticGraphicClass(); }
};

// The angle comes in degrees and is stored in radians. The mutable fill is local scratch: the
// returned object is built from it as const, so graphics that share the pointer cannot edit the
// fill through it.
std::shared_ptr<const CLVGradientFill> shadeGradient(double angleDegrees, double radius)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(GradientFillType::Shade);
    fill.setGradientAngle(radiansFromDegrees(angleDegrees));
    fill.setGradientRadius(radius);
    return std::make_shared<const CLVGradientFill>(fill);
}

std::shared_ptr<const CLVShadow> droppedShadow(bool on, double drop, double angleDegrees)
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(on);
    shadow.setShadowDrop(drop);
    shadow.setShadowAngleDegrees(angleDegrees);
    return std::make_shared<const CLVShadow>(shadow);
}

// Starts with a gradient offset that is not zero and a shadow that is on, so a test can switch off
// one condition at a time. Every call makes new attribute objects, so two boxes share a shadow
// only if a test arranges it.
std::shared_ptr<BoxGraphic> boxWithGradientAndShadow()
{
    auto box = graphicWithBounds<BoxGraphic>(Rect(10, 20, 40, 20));
    box->setGradientFill(shadeGradient(30, 50));
    box->setGraphicShadow(droppedShadow(true, 10, 45));
    return box;
}

// A point maps as x' = m11 x + m21 y + tX and y' = m12 x + m22 y + tY, so the skew case with m21 =
// 0.5 shifts x by half of y.
CLVAffineTrans transformOf(double m11, double m12, double m21, double m22, double tX, double tY)
{
    return CLVAffineTrans(AffineTransform{m11, m12, m21, m22, tX, tY});
}

TEST(GraphicTransform, eachKindOfTransformWithItsPropertiesAndTheAttributesFollowing)
{
    struct Case {
        const char *name;
        CLVAffineTrans transform;
        // Bits named in neither mask are left open by a case.
        std::uint32_t requiredBits;
        std::uint32_t absentBits;
        Rect bounds;  // after the transform
        bool refused; // left for the general conversion
        // A drop of 10 at 45 degrees is an offset of about (7.07, -7.07), because y runs down the
        // page while angles turn upwards. Doubling x gives (14.14, -7.07), which is an angle of
        // atan(0.5) and a length of sqrt(250), or 10 sqrt(2.5).
        double shadowDegrees;
        double shadowDrop;
    };
    // The last two rows keep the box's bounds but still expect a changed shadow, since the shadow
    // follows the transform even when the box refuses it. The skew turns the offset (7.07, -7.07)
    // into (3.54, -7.07), hence atan(2) and 10 sqrt(0.625).
    const Case cases[] = {
        {"translation as a move", transformOf(1, 0, 0, 1, 30, -5),
         kTransformPropertyValid | kTransformPropertyPureTranslation | kTransformPropertyTranslatesX
             | kTransformPropertyTranslatesY,
         kTransformPropertyRotates | kTransformPropertyScales | kTransformPropertySkews, Rect(40, 15, 40, 20), false,
         45, 10},
        {"quarter turn", CLVAffineTrans(AffineTransform::rotationDegrees(90)),
         kTransformPropertyValid | kTransformPropertyRightAngle | kTransformPropertyQuarterTurn,
         kTransformPropertyScales | kTransformPropertySkews | kTransformPropertyPureTranslation,
         Rect(-40, 10, 20, 40), false, 315, 10},
        {"half turn", CLVAffineTrans(AffineTransform::rotationDegrees(180)),
         kTransformPropertyRightAngle | kTransformPropertyHalfTurn, kTransformPropertySkews | kTransformPropertyScales,
         Rect(-50, -40, 40, 20), false, 225, 10},
        {"uniform scaling", transformOf(2, 0, 0, 2, 0, 0),
         kTransformPropertyScales | kTransformPropertyScalesEvenly,
         kTransformPropertyScalesUnevenly | kTransformPropertyRotates | kTransformPropertySkews,
         Rect(20, 40, 80, 40), false, 45, 20},
        {"uneven scaling", transformOf(2, 0, 0, 1, 0, 0),
         kTransformPropertyScales | kTransformPropertyScalesUnevenly,
         kTransformPropertyScalesEvenly | kTransformPropertyRotates | kTransformPropertySkews,
         Rect(20, 20, 80, 20), false,
         degreesFromRadians(std::atan(0.5)), 10 * std::sqrt(2.5)},
        {"skew", transformOf(1, 0, 0.5, 1, 0, 0), kTransformPropertyValid | kTransformPropertySkews,
         kTransformPropertyPureTranslation, Rect(10, 20, 40, 20), true,
         degreesFromRadians(std::atan(2.0)),
         10 * std::sqrt(0.625)},
        {"free rotation", CLVAffineTrans(AffineTransform::rotationDegrees(30)), kTransformPropertyRotates,
         kTransformPropertyRightAngle | kTransformPropertySkews, Rect(10, 20, 40, 20), true, 15, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto box = boxWithGradientAndShadow();
        // These pointers keep the old attributes alive, so their addresses cannot be reused and
        // the pointer comparisons below really tell a kept object from a replaced one.
        const auto oldGradient = box->gradientFill();
        const auto oldShadow = box->graphicShadow();
        box->transformGraphicAndGradientFill(c.transform);

        // Comparing with the whole mask demands every required bit; a test for a nonzero result
        // would pass with just one of them.
        EXPECT_EQ(box->properties & c.requiredBits, c.requiredBits);
        EXPECT_EQ(box->properties & c.absentBits, 0u);
        EXPECT_EQ(box->refused, c.refused);
        EXPECT_EQ(box->moves, (box->properties & kTransformPropertyPureTranslation) ? 1 : 0);
        expectRectNear(box->hiddenBounds(), c.bounds);

        // The gradient keeps its angle and offset; the shadow is a new object, the old one as it was.
        EXPECT_EQ(box->gradientFill(), oldGradient);
        // This holds for the translation as well, where the angle and the drop keep their values
        // but the object is still replaced.
        ASSERT_NE(box->graphicShadow(), oldShadow);
        EXPECT_EQ(oldShadow->shadowAngleDegrees(), 45);
        EXPECT_NEAR(box->graphicShadow()->shadowAngleDegrees(), c.shadowDegrees, 1e-6);
        EXPECT_NEAR(box->graphicShadow()->shadowDrop(), c.shadowDrop, 1e-6);
    }
}

TEST(GraphicTransform, gradientWithoutOffsetOrOffIsKeptAndTheShadowStillTurns)
{
    const CLVAffineTrans turn(AffineTransform::rotationDegrees(90));

    auto box = boxWithGradientAndShadow();
    box->setGradientFill(shadeGradient(30, 0));
    const auto centred = box->gradientFill();
    box->transformGraphicAndGradientFill(turn);
    EXPECT_EQ(box->gradientFill(), centred);

    auto off = boxWithGradientAndShadow();
    // Copied from the box's own fill, so the angle of 30 and the offset of 50 remain and the type
    // alone makes the difference.
    CLVMutableGradientFill none(*off->gradientFill());
    none.setGradientFillType(GradientFillType::None);
    off->setGradientFill(std::make_shared<const CLVGradientFill>(none));
    const auto offGradient = off->gradientFill();
    off->transformGraphicAndGradientFill(turn);
    EXPECT_EQ(off->gradientFill(), offGradient);
    EXPECT_NEAR(off->graphicShadow()->shadowAngleDegrees(), 315, 1e-9);
}

TEST(GraphicTransform, shadowStaysWithoutTheFlagWhenOffOrNotTaken)
{
    const CLVAffineTrans turn(AffineTransform::rotationDegrees(90));

    auto box = boxWithGradientAndShadow();
    const auto shadow = box->graphicShadow();
    // With the second argument false the shadow is not even copied: the pointer stays the same,
    // although the box itself is turned.
    box->transformGraphicAndGradientFill(turn, false);
    EXPECT_EQ(box->graphicShadow(), shadow);
    EXPECT_EQ(box->graphicShadow()->shadowAngleDegrees(), 45);
    EXPECT_EQ(box->graphicShadow()->shadowDrop(), 10);

    auto dark = boxWithGradientAndShadow();
    dark->setGraphicShadow(droppedShadow(false, 10, 45));
    const auto offShadow = dark->graphicShadow();
    dark->transformGraphicAndGradientFill(turn);
    EXPECT_EQ(dark->graphicShadow(), offShadow);

    // The base graphic takes neither attribute.
    auto base = graphicWithBounds(Rect(10, 20, 40, 20));
    // The setters store both attributes on a graphic that does not accept them; the refusal shows
    // when the transform leaves the same objects in place.
    base->setGradientFill(shadeGradient(30, 50));
    base->setGraphicShadow(droppedShadow(true, 10, 45));
    const auto baseGradient = base->gradientFill();
    const auto baseShadow = base->graphicShadow();
    base->transformGraphicAndGradientFill(turn);
    EXPECT_EQ(base->gradientFill(), baseGradient);
    EXPECT_EQ(base->graphicShadow(), baseShadow);
    EXPECT_EQ(base->hiddenBounds(), Rect(10, 20, 40, 20));
}

TEST(GraphicTransform, aSharedShadowIsReplacedNotChanged)
{
    auto first = boxWithGradientAndShadow();
    auto second = boxWithGradientAndShadow();
    // Both boxes now hold one shadow object. Turning the first must swap its pointer, because
    // editing the object in place would turn the second box's shadow as well.
    second->setGraphicShadow(first->graphicShadow());
    first->transformGraphicAndGradientFill(CLVAffineTrans(AffineTransform::rotationDegrees(90)));
    EXPECT_NE(first->graphicShadow(), second->graphicShadow());
    EXPECT_EQ(second->graphicShadow()->shadowAngleDegrees(), 45);
    EXPECT_NEAR(first->graphicShadow()->shadowAngleDegrees(), 315, 1e-9);
}

TEST(GraphicTransform, morphScalesTheLineWidthOnlyWhenAskedAndAlwaysReplacesTheStyle)
{
    CLVGraphic graphic;
    graphic.setGraphicStyle(nullptr);
    // Without a style there is nothing to scale: the answer is false and no style is made up.
    EXPECT_FALSE(graphic.applyMorphMethod(CLVTransMorphMethod(true, false, {3, 5})));
    EXPECT_EQ(graphic.graphicStyle(), nullptr);

    CLVMutableGraphicStyle mutableStyle;
    mutableStyle.setLineWidth(2);
    const auto style = std::make_shared<const CLVGraphicStyle>(mutableStyle);
    graphic.setGraphicStyle(style);

    // The answer tells whether the width was scaled, not whether the style changed: here it is
    // false, yet the graphic ends up with an equal copy in place of the original.
    EXPECT_FALSE(graphic.applyMorphMethod(CLVTransMorphMethod(false, true, {3, 5})));
    ASSERT_NE(graphic.graphicStyle(), style);
    EXPECT_TRUE(graphic.graphicStyle()->targetMatches(*style));
    EXPECT_EQ(graphic.graphicStyle()->lineWidth(), 2);

    EXPECT_TRUE(graphic.applyMorphMethod(CLVTransMorphMethod(true, false, {3, 5})));
    // The width takes the first factor: 2 times 3 is 6, where the second factor would have given
    // 10.
    EXPECT_EQ(graphic.graphicStyle()->lineWidth(), 6);
    EXPECT_EQ(style->lineWidth(), 2);

    // The default settings let line widths follow, by the factor 1: the width stays.
    ASSERT_TRUE(CLVTransMorphMethod().scaleLineWidthMorphMethod());
    (void)graphic.applyMorphMethod(CLVTransMorphMethod());
    EXPECT_EQ(graphic.graphicStyle()->lineWidth(), 6);
}

TEST(GraphicTransform, patternFlipsOnlyWhenOn)
{
    QImage tile(2, 1, QImage::Format_ARGB32);
    // Two different colours in one row make a sideways flip visible at pixel (0, 0).
    tile.setPixelColor(0, 0, Qt::red);
    tile.setPixelColor(1, 0, Qt::blue);
    CLVMutablePattern overlay;
    overlay.setImagePattern(tile);
    overlay.setPatternOverlay(true);

    auto box = graphicWithBounds<BoxGraphic>(Rect(0, 0, 10, 10));
    const auto pattern = std::make_shared<const CLVPattern>(overlay);
    box->setGraphicPattern(pattern);
    box->flipPatternWithFlipSpec(1);
    ASSERT_NE(box->graphicPattern(), pattern);
    EXPECT_EQ(box->graphicPattern()->imagePattern().image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(box->graphicPattern()->patternOverlay());
    EXPECT_EQ(pattern->imagePattern().image.pixelColor(0, 0), QColor(Qt::red));

    // Applied to the pattern already flipped above. This spec exchanges the sides, so a tile of 2
    // by 1 becomes 1 by 2.
    box->flipPatternWithFlipSpec(3);
    EXPECT_EQ(box->graphicPattern()->imagePattern().image.size(), QSize(1, 2));

    // Everything but the overlay switch is copied, so the switch alone explains why the pattern
    // object stays.
    CLVMutablePattern off(overlay);
    off.setPatternOverlay(false);
    const auto offPattern = std::make_shared<const CLVPattern>(off);
    box->setGraphicPattern(offPattern);
    box->flipPatternWithFlipSpec(1);
    EXPECT_EQ(box->graphicPattern(), offPattern);

    // A graphic that takes no pattern keeps it.
    auto base = graphicWithBounds(Rect(0, 0, 10, 10));
    base->setGraphicPattern(pattern);
    base->flipPatternWithFlipSpec(1);
    EXPECT_EQ(base->graphicPattern(), pattern);
}

TEST(GraphicTransform, capabilityAnswers)
{
    CLVGraphic base;
    EXPECT_FALSE(base.canRotate());
    EXPECT_FALSE(base.acceptsUniformScalingTransform());
    EXPECT_FALSE(base.acceptsFreeTransform());
    EXPECT_EQ(base.orientationGraphic(), 0);
    EXPECT_TRUE(RotatableGraphic().canRotate());
    EXPECT_TRUE(ConvertingGraphic().canRotate());
    EXPECT_FALSE(ConvertingGraphic().acceptsRotationTransform());
    // BoxGraphic overrides the general scaling answer alone, so the uniform answer follows from it
    // by default.
    EXPECT_TRUE(BoxGraphic().acceptsUniformScalingTransform());

    auto box = graphicWithBounds<BoxGraphic>(Rect(10, 20, 40, 20));
    // The reference point is the centre of the bounds: 10 + 40 / 2 and 20 + 20 / 2.
    EXPECT_EQ(box->referencePointGraphic(), Point(30, 30));
    CLVGraphic::GraphicList replacements;
    box->replacementsForSingleElementFreeTransforms(replacements);
    EXPECT_TRUE(replacements.empty());
}

} // namespace
} // namespace velloran
