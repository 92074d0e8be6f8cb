// The cycle brush: the piece cut from the first brush path, and the line its repeats make along
// the host.
#include "model/path/brush/BrushCycle.h"

#include "attributes/BrushCyclePieceCache.h"
#include "support/GeometryAssertions.h"
#include "support/PathFixtures.h"

#include <gtest/gtest.h>

using namespace velloran;
using test::expectNearPoint;
using test::polylinePath;

namespace {

// One tooth 10 wide and 5 high: its piece runs from (0, -2.5) over (5, 2.5) to (10, -2.5).
const BezierPath kZigzag = polylinePath({{0, 0}, {5, 5}, {10, 0}});

// Two arches of a wave 100 wide and 20 high, both ends at mid height.
BezierPath waveBrushPath()
{
    BezierPath wave;
    wave.moveTo({0, 10});
    wave.curveTo({50, 10}, {15, 36}, {35, 36});
    wave.curveTo({100, 10}, {65, -16}, {85, -16});
    return wave;
}

double pieceWidth(const CLVBezSegmentList &piece)
{
    return piece.back()->end().x - piece.front()->start().x;
}

struct CycleLine {
    BezierPath line;
    BrushWalkResult walk;
};

CycleLine cycleLineOn(const BezierPath &hostPath, const CLVBezSegmentList &piece)
{
    CycleLine made;
    made.walk = cycleBrushLine(piece, BrushHostPath(hostPath), made.line);
    return made;
}

Point lastPoint(const BezierPath &path)
{
    return path.elementPoints(path.elementCount() - 1).back();
}

} // namespace

TEST(BrushCyclePiece, theWavesPieceRunsItsWholeWidthAndEndsAtItsStartHeight)
{
    const CLVBezSegmentList piece = cutCycleBrushPiece(waveBrushPath(), {}, 500);
    ASSERT_EQ(piece.size(), 2u);
    expectNearPoint(piece.front()->start(), {0, 0}, 1e-6);
    expectNearPoint(piece.back()->end(), {100, 0}, 0.05);
}

TEST(BrushCyclePiece, fractionsCutThePieceWhereThePathComesBackToItsStartHeight)
{
    // From where the first arch crosses x = 10 to where it comes down to that height again:
    // the start segment itself holds the end.
    const CLVBezSegmentList piece = cutCycleBrushPiece(waveBrushPath(), {0.1, 1}, 500);
    ASSERT_EQ(piece.size(), 1u);
    EXPECT_NEAR(piece.front()->start().x, 0, 1e-9);
    const double startHeight = piece.front()->start().y;
    EXPECT_GT(startHeight, 5);
    EXPECT_NEAR(piece.back()->end().y, startHeight, 0.05);
    EXPECT_NEAR(pieceWidth(piece), 30, 0.1);
}

TEST(BrushCyclePiece, scalesAlongAndAcrossAndFitsWholeCountsWhenSynchronised)
{
    const BezierPath tooth40 = polylinePath({{0, 0}, {20, 10}, {40, 0}});
    struct Row {
        const char *name;
        CyclePieceSettings settings;
        double hostLength;
        double width;
        double peak;
    };
    const Row rows[] = {
        {"unsynchronised keeps its scale", {0, 1, 1.5, 1, false}, 130, 60, 5},
        {"three on 130", {0, 1, 1, 1, true}, 130, 130.0 / 3, 5},
        {"one squeezed onto 10", {0, 1, 1, 1, true}, 10, 10, 5},
        {"y scale of 1.0008 is none", {0, 1, 1, 1.0008, false}, 130, 40, 5},
        {"y scale 1.5", {0, 1, 1, 1.5, false}, 130, 40, 7.5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVBezSegmentList piece = cutCycleBrushPiece(tooth40, row.settings, row.hostLength);
        ASSERT_EQ(piece.size(), 2u);
        EXPECT_NEAR(pieceWidth(piece), row.width, 1e-6);
        EXPECT_NEAR(piece.front()->end().y, row.peak, 1e-9);
    }
}

TEST(BrushCyclePiece, noPieceFromFractionsOutOfOrderOrATooSmallPath)
{
    struct Row {
        const char *name;
        BezierPath path;
        CyclePieceSettings settings;
    };
    const Row rows[] = {
        {"start equals end", kZigzag, {0.5, 0.5}},
        {"end above 1", kZigzag, {0, 1.2}},
        {"negative start", kZigzag, {-0.1, 1}},
        {"NaN start", kZigzag, {std::nan(""), 1}},
        {"flat path", polylinePath({{0, 0}, {10, 0.004}}), {}},
        {"no path", BezierPath(), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(cutCycleBrushPiece(row.path, row.settings, 100).empty());
    }
}

TEST(BrushCycle, repeatsTenTimesOrNineAndAHalfAndSynchronisedFitsTen)
{
    struct Row {
        const char *name;
        double hostLength;
        bool sync;
        Index lines;
        Point last;
    };
    const Row rows[] = {
        {"10 on 100", 100, false, 20, {100, -2.5}},
        {"9.5 on 95", 95, false, 19, {95, 2.5}},
        {"synchronised: 10 on 95", 95, true, 20, {95, -2.5}},
        {"cut on 97 at the pattern's height there", 97, false, 20, {97, 0.5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVBezSegmentList piece = cutCycleBrushPiece(kZigzag, {0, 1, 1, 1, row.sync}, row.hostLength);
        const CycleLine made = cycleLineOn(polylinePath({{0, 0}, {row.hostLength, 0}}), piece);
        ASSERT_EQ(made.line.elementCount(), row.lines + 1);
        expectNearPoint(made.line.elementPoints(0)[0], {0, -2.5}, 1e-6);
        expectNearPoint(lastPoint(made.line), row.last, 1e-3);
        EXPECT_FALSE(made.walk.stoppedAtLimit);
    }
}

TEST(BrushCycle, aCurvedLastPieceIsCutAtTheHostsEnd)
{
    const CLVBezSegmentList piece = cutCycleBrushPiece(waveBrushPath(), {}, 130);
    const CycleLine made = cycleLineOn(polylinePath({{0, 0}, {130, 0}}), piece);
    // Two whole arches, then a third cut where the host ends.
    ASSERT_EQ(made.line.elementCount(), 4);
    EXPECT_NEAR(lastPoint(made.line).x, 130, 0.05);
    // The wave is below its mid height at 30 of its 100.
    EXPECT_GT(lastPoint(made.line).y, 5);
}

TEST(BrushCycle, aPatternOfTwoSubpathsDrawsSeparatePieces)
{
    BezierPath twoDashes = polylinePath({{0, 0}, {4, 5}});
    twoDashes.moveTo({6, 5});
    twoDashes.lineTo({10, 0});
    const CLVBezSegmentList piece = cutCycleBrushPiece(twoDashes, {}, 100);
    const CycleLine made = cycleLineOn(polylinePath({{0, 0}, {20, 0}}), piece);
    Index moves = 0;
    for (Index i = 0; i < made.line.elementCount(); ++i)
        moves += made.line.elementAt(i) == PathElement::MoveTo ? 1 : 0;
    EXPECT_EQ(moves, 3);
}

TEST(BrushCycle, aHostOfNoLengthDrawsOnlyTheStartAndBoundsItsSquare)
{
    const CLVBezSegmentList piece = cutCycleBrushPiece(kZigzag, {}, 0.004);
    const BrushHostPath host(polylinePath({{10, 10}, {10.004, 10}}));
    BezierPath line;
    (void)cycleBrushLine(piece, host, line);
    EXPECT_EQ(line.elementCount(), 1);
    test::expectRectNear(cycleBrushLineBounds(piece, host), Rect(9, 6.5, 2, 3.5), 1e-9);
}

TEST(BrushCycle, hitsNearTheLineOnlyAndBoundsHoldIt)
{
    const CLVBezSegmentList piece = cutCycleBrushPiece(kZigzag, {}, 100);
    const BrushHostPath host(polylinePath({{0, 0}, {100, 0}}));
    EXPECT_TRUE(cycleBrushLineIsClose(piece, host, {5, 2.4}, 0.5));
    EXPECT_TRUE(cycleBrushLineIsClose(piece, host, {15, 2.5}, 0.5));
    // Inside a tooth, between its two lines.
    EXPECT_FALSE(cycleBrushLineIsClose(piece, host, {5, 0}, 0.5));
    EXPECT_FALSE(cycleBrushLineIsClose(piece, host, {50, 30}, 0.5));
    const Rect bounds = cycleBrushLineBounds(piece, host);
    EXPECT_LE(bounds.minY(), -2.5);
    EXPECT_GE(bounds.maxY(), 2.5);
    EXPECT_GE(bounds.maxX(), 100);
}

TEST(BrushCycle, aPatternThatDoesNotAdvanceStopsAtTheStepLimit)
{
    BezierPath upAndDown = polylinePath({{0, 0}, {0, 5}, {0, 0}});
    CLVBezSegmentList piece = *bezSegmentsOfPath(upAndDown);
    const BrushHostPath host(polylinePath({{0, 0}, {100, 0}}));
    BezierPath line;
    const BrushWalkResult drawn = cycleBrushLine(piece, host, line);
    EXPECT_TRUE(drawn.stoppedAtLimit);
    EXPECT_EQ(drawn.copies, kBrushWalkStepLimit);
    BrushWalkResult hit;
    EXPECT_FALSE(cycleBrushLineIsClose(piece, host, {50, 50}, 0.5, &hit));
    EXPECT_TRUE(hit.stoppedAtLimit);
    BrushWalkResult bounded;
    (void)cycleBrushLineBounds(piece, host, &bounded);
    EXPECT_TRUE(bounded.stoppedAtLimit);
}

TEST(BrushCyclePieceCache, aSynchronisedPieceIsCutAgainOnlyForAnotherHostLength)
{
    struct Row {
        const char *name;
        bool sync;
        double first;
        double second;
        int cuts;
    };
    const Row rows[] = {
        {"synchronised, 100 then 100.05", true, 100, 100.05, 1},
        {"synchronised, 100 then 100.1", true, 100, 100.1, 2},
        {"unsynchronised, any length", false, 100, 250, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const BrushCyclePieceCache cache;
        int cuts = 0;
        const auto cut = [&] {
            ++cuts;
            return cutCycleBrushPiece(kZigzag, {}, 100);
        };
        const BrushCyclePieceCache::Piece first = cache.piece(row.sync, row.first, cut);
        const BrushCyclePieceCache::Piece second = cache.piece(row.sync, row.second, cut);
        EXPECT_EQ(cuts, row.cuts);
        EXPECT_EQ(first == second, row.cuts == 1);
    }
    // Switching synchronisation cuts again; a copy of a cache holds nothing.
    const BrushCyclePieceCache cache;
    int cuts = 0;
    const auto cut = [&] {
        ++cuts;
        return CLVBezSegmentList();
    };
    (void)cache.piece(false, 100, cut);
    (void)cache.piece(true, 100, cut);
    const BrushCyclePieceCache copy(cache);
    (void)copy.piece(true, 100, cut);
    EXPECT_EQ(cuts, 3);
}
