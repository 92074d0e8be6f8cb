/*
 * Pins the results of the plane geometry helpers: rectangles, lines, small integer and byte
 * routines, and transforms. Each test feeds literal values to free functions and shares no state
 * with the others. Many cases sit on a boundary, such as a flat rectangle, a line of no length, a
 * read past the end or a difference just inside a tolerance, because callers get a defined result
 * there instead of an error. Exact comparisons are used where the result must not drift, and near
 * ones where rounding is expected.
 */
#include "foundation/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cmath>

using namespace velloran;

TEST(PlaneRects, IncludingPointsAndLooseContainment)
{
    const Rect box{0, 0, 10, 10};
    EXPECT_EQ(rectIncludingPoint(box, {5, 5}), box);
    // The far edge stays at 10 while the origin moves to -2, so the width grows to 12.
    EXPECT_EQ(rectIncludingPoint(box, {-2, 5}), Rect(-2, 0, 12, 10));
    EXPECT_EQ(rectIncludingPoint(box, {15, 20}), Rect(0, 0, 15, 20));
    EXPECT_EQ(rectIncludingPoint(box, {-1, -3}), Rect(-1, -3, 11, 13));
    EXPECT_EQ(rectIncludingPoint(box, {10, 5}), box); // on the open far edge: already reached
    EXPECT_EQ(rectIncludingPoint(kZeroRect, {4, 3}), Rect(0, 0, 4, 3));

    // The farthest corner is (3, 4), which gives the 3-4-5 triangle.
    EXPECT_DOUBLE_EQ(farthestCornerDistance({0, 0}, {1, 1, 2, 3}), 5);
    EXPECT_DOUBLE_EQ(rectDiagonalLength({7, 7, 3, 4}), 5);
    EXPECT_EQ(rectFromTwoPoints({5, 1}, {2, 7}), Rect(2, 1, 3, 6));
    EXPECT_DOUBLE_EQ(distanceBetweenPoints({1, 1}, {4, 5}), 5);

    // An overhang of 0.0009 is tolerated and one of 0.002 is not.
    EXPECT_TRUE(rectContainsRectLoosely(box, {-0.0009, 0, 10.0009, 10}));
    EXPECT_FALSE(rectContainsRectLoosely(box, {-0.002, 0, 5, 5}));
    EXPECT_TRUE(rectContainsRectLoosely(box, {3, 3, 0, 0}));
    // An outer rectangle without height contains nothing, not even a line lying on it, although an
    // empty inner rectangle is accepted above.
    EXPECT_FALSE(rectContainsRectLoosely({0, 0, 10, 0}, {0, 0, 1, 0}));
}

TEST(PlaneRects, ThinRectanglesAndTheirUnion)
{
    // The missing side becomes 0.001 and is centred on the line, so y moves from 5 to 4.9995. A
    // rectangle flat in both directions stays a point.
    EXPECT_EQ(thickenFlatRect({0, 5, 10, 0}), Rect(0, 4.9995, 10, 0.001));
    EXPECT_EQ(thickenFlatRect({3, 0, 0, 8}), Rect(2.9995, 0, 0.001, 8));
    EXPECT_EQ(thickenFlatRect({3, 3, 0, 0}), Rect(3, 3, 0, 0));
    EXPECT_EQ(thickenFlatRect({1, 1, 2, 2}), Rect(1, 1, 2, 2));

    const Rect line{20, 0, 0, 5};
    // The zero rectangle adds nothing; taken as a point at the origin it would stretch the result
    // to (0, 0, 20, 5).
    EXPECT_EQ(unionRectWithLines(kZeroRect, line), line);
    EXPECT_EQ(unionRectWithLines(line, kZeroRect), line);
    // The line has no width but still counts, carrying the right edge from 10 to 20.
    EXPECT_EQ(unionRectWithLines({0, 0, 10, 10}, line), Rect(0, 0, 20, 10));
    EXPECT_EQ(unionRectWithLines({0, 0, 0, 0}, {0, 0, 0, 0}), kZeroRect);
    EXPECT_EQ(unionRectWithLines({1, 1, 0, 0}, {4, 5, 0, 0}), Rect(1, 1, 3, 4));
    EXPECT_EQ(unionRectWithLines({0, 0, 2, 2}, {5, 5, 1, 1}), rectUnion(Rect(0, 0, 2, 2), Rect(5, 5, 1, 1)));
}

TEST(PlaneLines, Intersections)
{
    const auto cross = intersectLines({0, 0}, {10, 0}, {5, -5}, {5, 5});
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->point, Point(5, 0));
    EXPECT_FALSE(cross->outside);

    const auto beyond = intersectLines({0, 0}, {1, 1}, {3, 0}, {3, 10});
    ASSERT_TRUE(beyond);
    // The crossing is found on the endless lines. It lies within the second segment but beyond the
    // end of the first, and that alone sets the outside flag.
    EXPECT_EQ(beyond->point, Point(3, 3));
    EXPECT_TRUE(beyond->outside);

    EXPECT_FALSE(intersectLines({0, 0}, {10, 0}, {0, 1}, {10, 1}));
    // A line whose two points coincide has no direction, so it gives no crossing, just as parallel
    // lines do.
    EXPECT_FALSE(intersectLines({0, 0}, {0, 0}, {0, 1}, {10, 1}));
}

TEST(PlaneLines, DistancesAndFeet)
{
    EXPECT_DOUBLE_EQ(distanceFromPointToLine({5, 3}, {0, 0}, {10, 0}), 3);
    // The distance is to the endless line, not the segment: the foot is at (5, 5), well past (1,
    // 1), and 10 / sqrt(2) equals sqrt(50).
    EXPECT_DOUBLE_EQ(distanceFromPointToLine({0, 10}, {0, 0}, {1, 1}), std::sqrt(50.0));
    // Ends only 0.000005 apart count as one point, and the distance is then 0 although the point
    // is about 4.5 away.
    EXPECT_EQ(distanceFromPointToLine({5, 3}, {1, 1}, {1.000005, 1}), 0);

    struct Row {
        const char *name;
        Point p, a, b;
        double distance;
        Point foot;
        bool outside;
    };
    // The foot is not clamped to the segment: beyond the end it stays at (12, 0) and is flagged as
    // outside, while a foot exactly on an end point is still inside. A degenerate line returns the
    // point itself with distance 0 and the flag set, so the flag has to be read before the
    // distance is trusted.
    const Row rows[] = {
        {"above a horizontal segment", {5, 3}, {0, 0}, {10, 0}, 3, {5, 0}, false},
        {"beside a vertical segment", {-2, 4}, {0, 10}, {0, 0}, 2, {0, 4}, false},
        {"beyond the end", {12, -1}, {0, 0}, {10, 0}, 1, {12, 0}, true},
        {"at the end", {10, 0.3}, {0, 0}, {10, 0}, 0.3, {10, 0}, false},
        {"diagonal", {0, 2}, {0, 0}, {2, 2}, std::sqrt(2.0), {1, 1}, false},
        {"on the line", {1, 1}, {0, 0}, {2, 2}, 0, {1, 1}, false},
        {"degenerate line", {5, 5}, {1, 1}, {1, 1}, 0, {5, 5}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PerpendicularFoot f = perpendicularFootOnLine(row.p, row.a, row.b);
        EXPECT_NEAR(f.distance, row.distance, 1e-12);
        EXPECT_NEAR(f.foot.x, row.foot.x, 1e-12);
        EXPECT_NEAR(f.foot.y, row.foot.y, 1e-12);
        EXPECT_EQ(f.outside, row.outside);
        EXPECT_FALSE(f.side);
    }
    // A foot on an axis-parallel segment lies exactly on it, however the distance rounds.
    for (double y = 0.1; y < 3; y += 0.37) {
        const PerpendicularFoot f = perpendicularFootOnLine({3.3, y}, {0.7, 0}, {9.1, 0});
        // Compared exactly, since even a tiny drift would take the foot off the line.
        EXPECT_EQ(f.foot.y, 0);
        EXPECT_FALSE(f.outside);
    }

    // Side: the +90-degree side of the direction from a to b (towards +y for a line along +x).
    EXPECT_EQ(perpendicularFootWithSide({5, 3}, {0, 0}, {10, 0}).side, true);
    EXPECT_EQ(perpendicularFootWithSide({5, -3}, {0, 0}, {10, 0}).side, false);
    // The same point as above changes side because the line now runs the other way.
    EXPECT_EQ(perpendicularFootWithSide({5, -3}, {10, 0}, {0, 0}).side, true);
    // (15, 3) lies on the +y side just as (5, 3) does, but its foot is past the end of the
    // segment.
    EXPECT_FALSE(perpendicularFootWithSide({15, 3}, {0, 0}, {10, 0}).side);
}

TEST(PlaneIntegers, FractionsLogsIndexesAndBytes)
{
    struct Fraction {
        Index numerator, denominator, reducedNumerator, reducedDenominator;
    };
    // Both numbers are halved only while both are even, so other common factors remain:
    // 1000000/2000000 stops at 15625/31250 after six halvings, because 15625 is odd. Zero and
    // negative numerators are left as they are.
    for (const Fraction f : {Fraction{8, 16, 1, 2}, Fraction{3, 8, 3, 8}, Fraction{6, 8, 3, 4}, Fraction{0, 8, 0, 8},
                             Fraction{-4, 8, -4, 8}, Fraction{5, 1, 5, 1}, Fraction{1000000, 2000000, 15625, 31250},
                             Fraction{2, 4, 1, 2}}) {
        Index n = f.numerator;
        Index d = f.denominator;
        reduceFractionByHalving(n, d);
        EXPECT_EQ(n, f.reducedNumerator) << f.numerator << "/" << f.denominator;
        EXPECT_EQ(d, f.reducedDenominator) << f.numerator << "/" << f.denominator;
    }

    // Rounds down, so 3 gives 1. Zero has no logarithm and gives 0, the same as 1 does.
    EXPECT_EQ(integerLog2(0), 0);
    EXPECT_EQ(integerLog2(1), 0);
    EXPECT_EQ(integerLog2(2), 1);
    EXPECT_EQ(integerLog2(3), 1);
    EXPECT_EQ(integerLog2(1024), 10);
    EXPECT_EQ(integerLog2(~std::uint64_t(0)), 63);

    // The plain remainder of -6 by 5 is -1 in C++, so 5 is added to reach 4.
    EXPECT_EQ(wrapIndex(-1, 5), 4);
    EXPECT_EQ(wrapIndex(-6, 5), 4);
    EXPECT_EQ(wrapIndex(-5, 5), 0); // not 5, which would index past the end
    EXPECT_EQ(wrapIndex(-10, 5), 0);
    EXPECT_EQ(wrapIndex(7, 5), 2);
    EXPECT_EQ(wrapIndex(5, 5), 0);
    EXPECT_EQ(wrapIndex(3, 5), 3);
    // A count of zero or less gives 0, which also avoids a division by zero.
    EXPECT_EQ(wrapIndex(3, 0), 0);
    EXPECT_EQ(wrapIndex(-3, -2), 0);

    const QByteArray bytes = QByteArray::fromHex("0102A0B0FF");
    // The last offset at which four bytes still fit into these five. A read that does not fit, or
    // starts below 0, gives 0, which a caller cannot tell from stored zeros.
    EXPECT_EQ(readBigEndian32(bytes, 0), 0x0102A0B0u);
    EXPECT_EQ(readBigEndian32(bytes, 1), 0x02A0B0FFu);
    EXPECT_EQ(readBigEndian32(bytes, 2), 0u); // would read past the end
    EXPECT_EQ(readBigEndian16(bytes, 3), 0xB0FFu);
    EXPECT_EQ(readBigEndian16(bytes, 4), 0u);
    EXPECT_EQ(readBigEndian16(bytes, -1), 0u);
    EXPECT_EQ(readBigEndian32(QByteArrayView(), 0), 0u);

    unsigned char block[4] = {1, 2, 3, 4};
    clearBytes(block, 3);
    EXPECT_EQ(block[2], 0);
    EXPECT_EQ(block[3], 4);
    // A null pointer is accepted even with a length, and a length of 0 writes nothing.
    clearBytes(nullptr, 8);
    clearBytes(block, 0);

    EXPECT_EQ(clampCapJoinStyle(1), 1);
    EXPECT_EQ(clampCapJoinStyle(2), 2);
    // Values outside the accepted range fall back to 0 instead of to the nearest valid one.
    EXPECT_EQ(clampCapJoinStyle(3), 0);
    EXPECT_EQ(clampCapJoinStyle(-1), 0);
}

TEST(PlaneTransforms, TransformStructureTests)
{
    EXPECT_EQ(identityTransformStruct(), AffineTransform());
    const AffineTransform flip = flipTransformForRect({0, 10, 50, 20});
    // Mirrors y about the rectangle's middle at 20, so y becomes 40 - y: the edge at 10 goes to 30
    // and the middle stays put.
    EXPECT_EQ(flip.transformPoint({3, 10}), Point(3, 30));
    EXPECT_EQ(flip.transformPoint({3, 20}), Point(3, 20));

    // Differences of 0.0001 still count as equal, and 0.0002 in a single component does not.
    EXPECT_TRUE(transformsAreEqual({1, 0, 0, 1, 0, 0}, {1.0001, 0, 0, 1, -0.0001, 0}));
    EXPECT_FALSE(transformsAreEqual({1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0.0002}));

    // The same factor of 1.0005 is ignored along y but counts as a change along x.
    EXPECT_FALSE(transformIsNotIdentity(AffineTransform::scaling(1, 1.0005)));
    EXPECT_TRUE(transformIsNotIdentity(AffineTransform::scaling(1.0005, 1)));
    EXPECT_TRUE(transformIsNotIdentity(AffineTransform::translation(0, 0.001)));
    EXPECT_FALSE(transformIsNotIdentity({}));

    EXPECT_TRUE(transformScalesUnevenly(AffineTransform::scaling(2, 1)));
    // Only the sizes of the scales are compared, so a mirrored axis is not uneven.
    EXPECT_FALSE(transformScalesUnevenly(AffineTransform::scaling(-2, 2)));
    EXPECT_FALSE(transformScalesUnevenly(AffineTransform::rotationDegrees(90)));
    EXPECT_TRUE(transformHasShearOrRotation({1, 0, 0.5, 1, 0, 0}));
    EXPECT_TRUE(transformHasShearOrRotation(AffineTransform::rotationDegrees(10)));
    EXPECT_FALSE(transformHasShearOrRotation(AffineTransform::scaling(3, -1)));

    AffineTransform turned = AffineTransform::scaling(2, 3);
    // The rotation is applied after the scaling. The other way round, the x axis would be turned
    // onto y before scaling and the two scales would come out swapped.
    turned.append(AffineTransform::rotationDegrees(-90));
    const TransformScales s = transformScalesAndRotation(turned);
    EXPECT_DOUBLE_EQ(s.xScale, 2);
    EXPECT_DOUBLE_EQ(s.yScale, 3);
    EXPECT_DOUBLE_EQ(s.rotationDegrees, -90);
    // A half turn is reported as 180, not -180.
    EXPECT_DOUBLE_EQ(transformScalesAndRotation(AffineTransform::rotationDegrees(180)).rotationDegrees, 180);
}
