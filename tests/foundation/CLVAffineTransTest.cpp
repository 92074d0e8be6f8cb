/*
 * Checks how a transform matrix is classified and measured: as property bits, as coarse yes or no
 * answers, as scales and an angle about a pivot, and by comparisons with a tolerance. Plain
 * transforms are built first and then wrapped through made(), which hands them to the class under
 * test. One test draws random transforms and predicts their bits from the turn, mirror, scales,
 * shear and move that went in. The last test follows the declarations a caller sets by hand
 * through copying, loading and cleaning.
 */
#include "foundation/CLVAffineTrans.h"

#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace velloran;

namespace {

CLVAffineTrans made(const AffineTransform &t) { return CLVAffineTrans(t); }

// p, then `first`, then `second`: the general multiply of the platform transform.
AffineTransform then(AffineTransform first, const AffineTransform &second)
{
    first.append(second);
    return first;
}

} // namespace

TEST(TransformProperties, KindsOfChange)
{
    AffineTransform turnAndMove = AffineTransform::rotationDegrees(90);
    turnAndMove.append(AffineTransform::translation(50, 50));
    struct Row {
        const char *name;
        AffineTransform transform;
        std::uint32_t properties;
    };
    // The masks add up from single bits: 0x1 valid, 0x2 identity, 0x8 and 0x10 a move along x and
    // y, 0x8000 nothing but a move, 0x4 a move beside another change, 0x20 a turn, 0x40 scaling
    // with 0x100 for even or 0x80 for uneven. Right angles add 0x200 and one of 0x400, 0x1000 or
    // 0x800 for a quarter, half or three-quarter turn. The quarter turn moved is thus 0x0621 + 0x4
    // + 0x8 + 0x10 = 0x063D. Singular or non-finite input loses even the valid bit.
    const Row rows[] = {
        {"identity", {}, 0x0003},
        {"translation along x", AffineTransform::translation(5, 0), 0x8009},
        {"small translation along y", AffineTransform::translation(0, 0.05), 0x8011},
        {"translation below the tolerance", AffineTransform::translation(0.00005, 0), 0x0003},
        {"quarter turn", AffineTransform::rotationDegrees(90), 0x0621},
        {"half turn", AffineTransform::rotationDegrees(180), 0x1221},
        {"three-quarter turn", AffineTransform::rotationDegrees(270), 0x0A21},
        {"quarter turn in radians", AffineTransform::rotationRadians(kPi / 2), 0x0621},
        {"free rotation", AffineTransform::rotationDegrees(45), 0x0021},
        {"even scaling", AffineTransform::scaling(2, 2), 0x0141},
        {"uneven scaling", AffineTransform::scaling(2, 1), 0x00C1},
        {"quarter turn moved", turnAndMove, 0x063D},
        {"mirror of x reads as a half turn", AffineTransform::scaling(-1, 1), 0x1221},
        {"mirror of y changes no axis direction", AffineTransform::scaling(1, -1), 0x0001},
        {"singular", AffineTransform::scaling(0, 1), 0},
        {"nearly singular", AffineTransform::scaling(0.00001, 1), 0},
        {"not a number", {std::nan(""), 0, 0, 1, 0, 0}, 0},
        {"infinite translation", {1, 0, 0, 1, std::numeric_limits<double>::infinity(), 0}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(made(row.transform).transformProperties(), row.properties);
    }
    const std::uint32_t shear = made({1, 0, 0.5, 1, 0, 0}).transformProperties();
    EXPECT_TRUE(shear & kTransformPropertySkews);
    EXPECT_FALSE(shear & kTransformPropertyRightAngle);
}

// Transforms built step by step with the general multiply, whose right angles are therefore off
// by rounding, are classified by what they do: the turn, flip, scaling and translation that
// went into them.
TEST(TransformProperties, AgreeWithTransformsBuiltByTheGeneralMultiply)
{
    // A fixed seed with plain remainders gives the same cases on each platform, which the standard
    // distributions do not promise. Adding, removing or reordering a draw changes the cases after
    // it.
    std::mt19937 random(20240517);
    const double scales[] = {1, 2, 0.5, 3};
    // The 0.05 and 0.08 moves lie between two limits: they count as a move when nothing else
    // changes, but are too short to count beside a rotation or scaling.
    const Point moves[] = {{0, 0}, {50, -20}, {0.05, 0}, {0, -0.08}, {1e6, 3}};
    for (int round = 0; round < 400; ++round) {
        const int quarters = int(random() % 4);
        const bool mirrorX = random() % 2;
        const double sx = scales[random() % 4];
        const double sy = random() % 3 == 0 ? sx : scales[random() % 4];
        const Point move = moves[random() % 5];
        const bool shear = random() % 5 == 0;

        // Scaling, shear, turn and move are applied in this order to keep the expectations simple:
        // the turn preserves the axis lengths, and the final translation lands unchanged in tX and
        // tY.
        AffineTransform t = AffineTransform::scaling(mirrorX ? -sx : sx, sy);
        if (shear)
            t = then(t, {1, 0, 0.4, 1, 0, 0});
        // Three steps of 30 degrees per quarter leave rounding errors in entries that should be 0;
        // three quarters take nine multiplications.
        for (int step = 0; step < 3 * quarters; ++step)
            t = then(t, AffineTransform::rotationDegrees(30));
        t = then(t, AffineTransform::translation(move.x, move.y));
        SCOPED_TRACE(testing::Message() << "quarters " << quarters << " mirror " << mirrorX << " scales " << sx << ","
                                        << sy << " move " << move.x << "," << move.y << " shear " << shear);

        std::uint32_t expected = 0;
        const bool linearIdentity = quarters == 0 && !mirrorX && sx == 1 && sy == 1 && !shear;
        const bool movesX = std::fabs(move.x) > 0.0001;
        const bool movesY = std::fabs(move.y) > 0.0001;
        if (linearIdentity) {
            expected = (movesX || movesY) ? 0x8001 | (movesX ? 0x8 : 0) | (movesY ? 0x10 : 0) : 0x3;
        } else {
            expected = kTransformPropertyValid;
            if (std::hypot(move.x, move.y) > 0.1)
                expected |= 0x4 | (movesX ? 0x8 : 0) | (movesY ? 0x10 : 0);
            // Axis lengths of the analysis, in hundreds: the shear lengthens the y axis.
            const double xLength = 100 * sx;
            const double yLength = 100 * (shear ? sy * std::hypot(0.4, 1) : sy);
            // Doubling both axes gives 200 and 200, hence 0x140. A shear alone gives 100 and about
            // 107.7, hence 0x0C0 beside the skew bit.
            if (std::fabs(xLength - 100) > 0.1 || std::fabs(yLength - 100) > 0.1)
                expected |= 0x40 | (std::fabs(xLength - yLength) < 0.1 ? 0x100 : 0x80);
            if (shear)
                expected |= kTransformPropertySkews;
            // The turn is read from the x axis alone, so mirroring x adds two quarters: three
            // quarters plus a mirror is 5 % 4 = 1, a quarter turn. A shear leaves the x axis, and
            // so this index, unchanged.
            const int turn = (quarters + (mirrorX ? 2 : 0)) % 4;
            const std::uint32_t turns[] = {0, 0x0620, 0x1220, 0x0A20};
            expected |= turns[turn];
        }
        const CLVAffineTrans analysed = made(t);
        EXPECT_EQ(analysed.transformProperties(), expected);

        // What the bits promise holds for the matrix: a pure translation moves every point by the
        // translation, a quarter turn maps x onto y.
        const Point p{3.5, -7.25};
        const Point image = t.transformPoint(p);
        if (expected & kTransformPropertyPureTranslation) {
            EXPECT_TRUE(pointsNear(image, {p.x + t.tX, p.y + t.tY}, 1e-9));
        }
        // Both bits have to be compared, since 0x0200 is also set for the other right angles:
        // 0x1220 & 0x0600 is 0x0200.
        if ((expected & 0x0600) == 0x0600) {
            EXPECT_NEAR(t.m11, 0, 1e-12);
            EXPECT_GT(t.m12, 0);
        }
        if (expected & kTransformPropertyHalfTurn) {
            EXPECT_NEAR(t.m12, 0, 1e-12);
            EXPECT_LT(t.m11, 0);
        }
    }
}

TEST(TransformAnalysis, CoarseAnswers)
{
    struct Row {
        const char *name;
        AffineTransform transform;
        bool skew, rotation, asymmetric, flip;
    };
    // A quarter turn answers flip, not rotation, which is kept for free angles such as 30 degrees.
    // Asymmetry compares the axis lengths in hundreds and needs more than 0.5 between them: 1.006
    // gives 100 against 100.6, while 1.005 does not pass. That is coarser than the 0.1 that
    // decides the scaling bits above.
    const Row rows[] = {
        {"identity", {}, false, false, false, false},
        {"mirror of x", AffineTransform::scaling(-1, 1), false, false, false, true},
        {"mirror of y", AffineTransform::scaling(1, -1), false, false, false, false},
        {"quarter turn", AffineTransform::rotationDegrees(90), false, false, false, true},
        {"free rotation", AffineTransform::rotationDegrees(30), false, true, false, false},
        {"tiny clockwise turn", AffineTransform::rotationRadians(-0.00001), false, false, false, false},
        {"asymmetric beyond half a point", AffineTransform::scaling(1, 1.006), false, false, true, false},
        {"asymmetric within half a point", AffineTransform::scaling(1, 1.005), false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from true proves that each no is really written and not left over.
        bool skew = true, rotation = true, asymmetric = true, flip = true;
        made(row.transform).transformHasSkew(&skew, &rotation, &asymmetric, &flip);
        EXPECT_EQ(skew, row.skew);
        EXPECT_EQ(rotation, row.rotation);
        EXPECT_EQ(asymmetric, row.asymmetric);
        EXPECT_EQ(flip, row.flip);
    }

    // A skew answers yes to all three and leaves the flip output alone.
    bool skew = false, rotation = false, asymmetric = false, flip = false;
    made({1, 0, 0.5, 1, 0, 0}).transformHasSkew(&skew, &rotation, &asymmetric, &flip);
    EXPECT_TRUE(skew && rotation && asymmetric);
    EXPECT_FALSE(flip);

    // Without a flip output, a flip is reported as a rotation.
    rotation = false;
    // The same mirror gives no rotation in the table above, where a flip output is passed, so the
    // answer depends on which pointers the caller supplies.
    made(AffineTransform::scaling(-1, 1)).transformHasSkew(nullptr, &rotation, nullptr, nullptr);
    EXPECT_TRUE(rotation);
    made(AffineTransform::rotationDegrees(180)).transformHasSkew(nullptr, nullptr, nullptr, nullptr);
}

TEST(TransformAnalysis, EffectAboutAPivot)
{
    AffineTransform aboutPivot = AffineTransform::translation(-10, -10);
    aboutPivot.append(AffineTransform::rotationDegrees(90));
    aboutPivot.append(AffineTransform::translation(10, 10));
    double xScale = 0, yScale = 0, degrees = 0, dx = 1, dy = 1;
    // The matrix itself carries a translation of (20, 0), yet the point (10, 10) stays where it
    // is, so the move measured at the pivot is zero. dx and dy start at 1 to show that the zeros
    // are written.
    made(aboutPivot).effectOfTransformXScale(&xScale, &yScale, &degrees, &dx, &dy, {10, 10});
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(xScale, 1);
    EXPECT_EQ(yScale, 1);
    EXPECT_EQ(degrees, 90);

    AffineTransform stretched = AffineTransform::scaling(2, 3);
    stretched.append(AffineTransform::rotationDegrees(270));
    stretched.append(AffineTransform::translation(5, 0));
    made(stretched).effectOfTransformXScale(&xScale, &yScale, &degrees, &dx, &dy, {0, 0});
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(xScale, 2);
    EXPECT_EQ(yScale, 3);
    EXPECT_EQ(degrees, -90);
    made(stretched).effectOfTransformXScale(nullptr, nullptr, nullptr, nullptr, nullptr, {1, 1});
}

TEST(TransformMeasures, ScalesAndComparisons)
{
    const CLVAffineTrans stretch = made(AffineTransform::scaling(3, 1));
    AffineTransform movedStretch = AffineTransform::scaling(3, 1);
    movedStretch.append(AffineTransform::translation(400, -90));
    // Four measures are averaged: the axis lengths 3 and 1, and twice sqrt(5), which is the
    // stretched unit diagonal sqrt(10) over its former sqrt(2). The mean is about 2.118, so 10
    // becomes about 21.18.
    const double mean = (2 * std::sqrt(5.0) + 3 + 1) / 4;
    EXPECT_DOUBLE_EQ(stretch.transformScalar(10), 10 * mean);
    EXPECT_DOUBLE_EQ(made(movedStretch).transformScalar(10), 10 * mean);
    AffineTransform turnedScale = AffineTransform::rotationDegrees(33);
    turnedScale.scale(2);
    turnedScale.translate(7, 7);
    EXPECT_NEAR(made(turnedScale).transformScalar(5), 10, 1e-12);

    EXPECT_EQ(made(AffineTransform::scaling(2, 3)).boundsTransform({10, 10}), Size(20, 30));
    // Width and height are not swapped: the axis lengths scale the size and the turn is ignored,
    // so this is not the box around the turned shape.
    EXPECT_EQ(made(AffineTransform::rotationDegrees(90)).boundsTransform({4, 5}), Size(4, 5));

    const CLVAffineTrans plain;
    const AffineTransform nearly{1.00005, 0, 0, 1, 0, -0.00009};
    // A null transform is compared as six zeros, not as the identity: it matches `zeros` and fails
    // against the default object.
    const AffineTransform zeros{0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(plain.transformsMatch(&nearly));
    EXPECT_FALSE(plain.transformsMatch(nullptr));
    EXPECT_TRUE(made(zeros).transformsMatch(nullptr));
    const AffineTransform off{1, 0, 0, 1, 0.0001, 0};
    EXPECT_FALSE(plain.transformsMatch(&off)); // strictly less than the tolerance

    EXPECT_FALSE(plain.transformIsNonUnity());
    EXPECT_FALSE(made(nearly).transformIsNonUnity());
    EXPECT_TRUE(made(AffineTransform::translation(0, -0.0002)).transformIsNonUnity());
    EXPECT_TRUE(made(AffineTransform::scaling(1, 0.9998)).transformIsNonUnity());

    EXPECT_TRUE(plain.canInvert());
    EXPECT_FALSE(made(AffineTransform::scaling(0.00001, 1)).canInvert());
    EXPECT_TRUE(made(AffineTransform::scaling(0.001, 1)).canInvert());
}

TEST(TransformDeclarations, ConstructionCopiesAndLoading)
{
    CLVAffineTrans fresh;
    EXPECT_TRUE(fresh.isIdentity());
    EXPECT_EQ(fresh.textMorphMethod(), TextMorphMethod::Stretch);
    EXPECT_FALSE(fresh.pureTranslation() || fresh.pureRotation() || fresh.pureScaling() || fresh.purePivotRotation());

    const CLVAffineTrans fromPlain(AffineTransform::translation(3, 4));
    EXPECT_EQ(fromPlain.textMorphMethod(), TextMorphMethod::Box);
    EXPECT_EQ(fromPlain.tX, 3);

    CLVAffineTrans declared(AffineTransform::rotationDegrees(90));
    declared.setPureRotation(true);
    declared.setPurePivotRotation(true);
    declared.setTextMorphMethod(TextMorphMethod::Font);
    const CLVAffineTrans copy = declared;
    EXPECT_EQ(copy, declared);
    EXPECT_TRUE(copy.pureRotation());
    EXPECT_EQ(copy.textMorphMethod(), TextMorphMethod::Font);

    CLVAffineTrans loaded = declared;
    // Loading a plain transform replaces the matrix and drops pureRotation, but purePivotRotation
    // and the text morph method survive; cleanTransform further down resets the whole object.
    loaded.loadFromTransform(AffineTransform::scaling(2, 2));
    EXPECT_EQ(static_cast<const AffineTransform &>(loaded), AffineTransform::scaling(2, 2));
    EXPECT_FALSE(loaded.pureRotation());
    EXPECT_TRUE(loaded.purePivotRotation());
    EXPECT_EQ(loaded.textMorphMethod(), TextMorphMethod::Font);

    CLVAffineTrans other;
    other.setPureTranslation(true);
    other.tX = 8;
    // With a CLVAffineTrans as the source its declarations come along, so purePivotRotation is
    // overwritten as well.
    loaded.loadFromTransform(other);
    EXPECT_EQ(loaded, other);
    EXPECT_FALSE(loaded.purePivotRotation());

    declared.cleanTransform();
    EXPECT_EQ(declared, CLVAffineTrans());

    // The platform operations stay available and keep the declarations.
    CLVAffineTrans moved = other;
    // On x, 8 + 1 = 9. The flag stays set because it is the caller's statement and is not worked
    // out again from the matrix.
    moved.translate(1, 1);
    EXPECT_EQ(moved.transformPoint({0, 0}), Point(9, 1));
    EXPECT_TRUE(moved.pureTranslation());
}
