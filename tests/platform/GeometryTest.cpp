/*
 * Checks rectangle arithmetic, the reading of brace-form text and affine transforms against values
 * worked out by hand. Rectangles are half-open, and those without area count as empty; text that
 * cannot be read as a finite number gives zero. For transforms the order of composition matters: a
 * prepended step acts on a point before the steps already there, an appended one after them.
 * Tolerances are used where sines, cosines or an inverse bring in rounding.
 */
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <limits>

using namespace velloran;

TEST(Rect, EmptyRectanglesMeetNothing)
{
    const Rect box{0, 0, 10, 10};
    // Lies within the box but has no height: position alone must not make it meet or be contained.
    const Rect flat{2, 2, 5, 0};
    const Rect thin{2, 2, 0, 5};
    EXPECT_TRUE(flat.isEmpty());
    // A NaN width compares false with everything, so a plain "width <= 0" test would miss it.
    EXPECT_TRUE(Rect(0, 0, std::nan(""), 1).isEmpty());
    EXPECT_FALSE(rectsIntersect(box, flat));
    EXPECT_FALSE(rectsIntersect(thin, box));
    EXPECT_EQ(rectIntersection(box, flat), kZeroRect);
    EXPECT_EQ(rectUnion(box, flat), box);
    // Two empty rectangles give the zero rectangle, not one spanning their origins.
    EXPECT_EQ(rectUnion(flat, thin), kZeroRect);
    EXPECT_FALSE(rectContainsPoint(flat, {2, 2}));
    EXPECT_FALSE(rectContainsRect(box, flat));
}

TEST(Rect, HalfOpenContainmentAndTouchingEdges)
{
    const Rect box{0, 0, 10, 10};
    EXPECT_TRUE(rectContainsPoint(box, {0, 0}));
    EXPECT_FALSE(rectContainsPoint(box, {10, 5}));
    EXPECT_FALSE(rectContainsPoint(box, {5, 10}));
    EXPECT_TRUE(rectContainsRect(box, box));
    EXPECT_FALSE(rectsIntersect(box, Rect(10, 0, 5, 5)));
    EXPECT_EQ(rectIntersection(box, Rect(5, 5, 10, 10)), Rect(5, 5, 5, 5));
    EXPECT_EQ(rectUnion(box, Rect(20, -5, 1, 1)), Rect(0, -5, 21, 15));
}

TEST(Rect, InsetOffsetIntegralStandardized)
{
    EXPECT_EQ(rectInset(Rect(0, 0, 10, 10), 2, 3), Rect(2, 3, 6, 4));
    EXPECT_EQ(rectInset(Rect(0, 0, 10, 10), -1, -1), Rect(-1, -1, 12, 12));
    EXPECT_EQ(rectOffset(Rect(1, 1, 2, 2), 3, -1), Rect(4, 0, 2, 2));
    // Edges move outward: x 0.5..1.7 becomes 0..2, and y -0.5..0.5 becomes -1..1.
    EXPECT_EQ(rectIntegral(Rect(0.5, -0.5, 1.2, 1.0)), Rect(0, -1, 2, 2));
    EXPECT_EQ(rectIntegral(Rect(0.5, 0.5, 0, 3)), kZeroRect);
    // A negative size runs back from the origin: x from 10 to 6, y from 10 to 4.
    EXPECT_EQ(rectStandardized(Rect(10, 10, -4, -6)), Rect(6, 4, 4, 6));
    EXPECT_EQ(rectFromPoints({5, 1}, {2, 7}), Rect(2, 1, 3, 6));
}

TEST(BraceText, ReadsStoredForms)
{
    struct Case {
        const char *text;
        Rect expected;
    };
    // A missing or unreadable number becomes 0 by itself; its neighbours keep their values.
    const Case cases[] = {
        {"{{1, 2}, {3, 4}}", {1, 2, 3, 4}},
        {"{{-1.5,2e2},{0.25,  4}}", {-1.5, 200, 0.25, 4}},
        {"{{1, 2}, {3}}", {1, 2, 3, 0}},
        {"", {0, 0, 0, 0}},
        {"{{x, y}, {w, h}}", {0, 0, 0, 0}},
        {"{{1, x}, {3, 4}}", {1, 0, 3, 4}},
        {"{{nan, 2}, {inf, 4}}", {0, 2, 0, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rectFromString(QString::fromLatin1(c.text)), c.expected);
    }
    EXPECT_EQ(pointFromString(u"{3.5, -7}"), Point(3.5, -7));
    EXPECT_EQ(sizeFromString(u"{+3, 4}"), Size(3, 4));
    // 1e999 overflows a double and reads as 0, not as infinity.
    EXPECT_EQ(pointFromString(u"{1e999, 2}"), Point(0, 2));
}

TEST(AffineTransform, PrependsStepsAndComposes)
{
    AffineTransform t;
    t.translate(10, 0);
    t.scale(2);
    // Scaling acts first, then the translation.
    EXPECT_EQ(t.transformPoint({1, 1}), Point(12, 2));

    // Appended, the scaling acts last: (1, 1) moves to (2, 1), then grows to (6, 3). Prepended
    // below, it acts first: (3, 3), then (4, 3).
    AffineTransform a = AffineTransform::translation(1, 0);
    a.append(AffineTransform::scaling(3, 3));
    EXPECT_EQ(a.transformPoint({1, 1}), Point(6, 3));
    AffineTransform b = AffineTransform::translation(1, 0);
    b.prepend(AffineTransform::scaling(3, 3));
    EXPECT_EQ(b.transformPoint({1, 1}), Point(4, 3));

    AffineTransform r;
    r.rotateByDegrees(90);
    EXPECT_EQ(r.transformPoint({1, 0}), Point(0, 1));
    EXPECT_EQ(r.transformSize({2, 0}), Size(0, 2));
    AffineTransform rr;
    rr.rotateByRadians(M_PI / 3);
    EXPECT_TRUE(pointsNear(rr.transformPoint({1, 0}), {0.5, std::sqrt(3.0) / 2}, 1e-12));
}

TEST(AffineTransform, InvertsOrRefusesSingular)
{
    AffineTransform t{2, 1, -1, 3, 5, -7};
    const AffineTransform original = t;
    ASSERT_TRUE(t.invert());
    AffineTransform both = original;
    both.append(t);
    EXPECT_TRUE(transformsNear(both, AffineTransform::identity(), 1e-12));

    // The determinant is 1 * 4 - 2 * 2 = 0. A refused inversion must leave the transform as it
    // was.
    AffineTransform singular{1, 2, 2, 4, 0, 0};
    EXPECT_FALSE(singular.invert());
    EXPECT_EQ(singular, AffineTransform(1, 2, 2, 4, 0, 0));
    EXPECT_FALSE(AffineTransform(std::numeric_limits<double>::infinity(), 0, 0, 1, 0, 0).inverted());
}
