// The flow-chart symbols: outlines, knobs and their limits, snapping lines and orientation
// segments, natural size, refused flips and the stored fractions.
#include "model/chart/CLVFlowChartSymbols.h"

#include "attributes/CLVGraphicStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velloran {
namespace {

// Builds a shape with a line of the given width and its outline in place. The style goes on before
// bezCreateWithRect because the paper's outline depends on the line width.
template <class Kind>
std::shared_ptr<Kind> symbol(const Rect &frame, double lineWidth = 0)
{
    auto shape = std::make_shared<Kind>();
    // The shape's style is replaced rather than edited: a changeable copy is altered and then put
    // back as a new constant style.
    CLVMutableGraphicStyle style(*shape->graphicStyle());
    style.setDrawsLine(true);
    style.setLineWidth(lineWidth);
    shape->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    shape->bezCreateWithRect(frame);
    shape->invalidateBounds();
    return shape;
}

// The end point of every element up to a close, with the element count.
struct SymbolOutline {
    std::vector<Point> ends;
    Index curves = 0;
    bool closed = false;
};

// Keeps the last point of an element, which drops a cubic's controls. The opening move counts as
// an end, so the folder's 12 cubics give 13 points.
SymbolOutline symbolOutlineOf(const BezierPath &path)
{
    SymbolOutline outline;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::ClosePath) {
            outline.closed = true;
            break;
        }
        outline.curves += kind == PathElement::CurveTo ? 1 : 0;
        outline.ends.push_back(path.elementPoints(i).back());
    }
    return outline;
}

void expectSymbolPoints(const std::vector<Point> &actual, const std::vector<Point> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

// Returns the vector as resizeByMovingKnob leaves it, which is the move after the shape's limits.
// The bow tie's down knob, sent from (50, 15) to (80, 24), returns (0, 9).
Point dragSymbolKnobTo(CLVGraphic &shape, Index knob, Point to)
{
    Point vector = to - shape.pointForKnob(knob);
    (void)shape.resizeByMovingKnob(knob, vector, 0);
    return vector;
}

TEST(FlowChartOutlines, eachSymbolBuildsItsOutlineInItsFrame)
{
    struct Row {
        const char *name;
        std::function<std::shared_ptr<CLVGraphic>()> make;
        std::vector<Point> ends;
        Index curves;
        bool closed;
    };
    const double r = 3.75; // the folder's corner in a frame 100 high: 0.15 x 100 / 4
    // The bow tie's fractions are shares of half the frame: down 0.5 of 30 puts the waist at 15
    // and 45, and over 0.5 of 50 brings the side points in to 25 and 75. Paper and card take their
    // corner from the width, 0.15 of 100, even in a frame 200 high.
    const std::vector<Row> rows{
        {"bow tie, down 0.5 and over 0", [] { return symbol<CLVBowTie>({0, 0, 100, 60}); },
         {{0, 0}, {50, 15}, {100, 0}, {100, 30}, {100, 60}, {50, 45}, {0, 60}, {0, 30}}, 0, true},
        {"bow tie, down 1: two triangles meeting at the centre",
         [] {
             // The outline is built a second time because symbol has already drawn it with the
             // default fractions.
             auto bowTie = symbol<CLVBowTie>({0, 0, 100, 60});
             bowTie->setDownBowtieChartFraction(1);
             bowTie->setOverBowtieChartFraction(0.5);
             bowTie->bezCreateWithRect({0, 0, 100, 60});
             return bowTie;
         },
         {{0, 0}, {50, 30}, {100, 0}, {75, 30}, {100, 60}, {50, 30}, {0, 60}, {25, 30}}, 0, true},
        {"hexagon", [] { return symbol<CLVHexagonChart>({0, 0, 100, 60}); },
         {{25, 0}, {75, 0}, {100, 30}, {75, 60}, {25, 60}, {0, 30}}, 0, true},
        {"cloud's ten cubics", [] { return symbol<CLVCloud>({0, 0, 1000, 1000}); },
         {{185, 127}, {102, 471}, {43, 751}, {325, 969}, {568, 866}, {855, 852}, {1000, 487}, {888, 283},
          {843, 32}, {485, 174}, {185, 127}},
         10, true},
        {"folder's twelve cubics, open",
         [] { return symbol<CLVFolderChart>({0, 0, 100, 100}); },
         {{0, 15}, {0, r}, {r, 0}, {30 - r, 0}, {30, r}, {30, 15 - r}, {30 + r, 15}, {100 - r, 15}, {100, 15 + r},
          {100, 100}, {0, 100}, {0, 15}, {30 + r, 15}},
         12, false},
        {"paper, its fold half a line inside", [] { return symbol<CLVPaperChart>({0, 0, 100, 200}, 2); },
         {{85, 0}, {0, 0}, {0, 200}, {100, 200}, {100, 15}, {85, 0}, {83, 0}, {84, 0}, {84, 15}, {99, 15}}, 0, false},
        {"paper whose fold leaves no line width of top edge",
         [] {
             // A corner of 99 leaves 1 of top edge, less than the line width of 2. The fold then
             // stays at x 1 instead of moving half a line in, and the point a line width to its
             // left stops at 0 instead of -1.
             auto paper = symbol<CLVPaperChart>({0, 0, 100, 200}, 2);
             paper->setCornerPaperChartFraction(0.99);
             paper->bezCreateWithRect({0, 0, 100, 200});
             return paper;
         },
         {{1, 0}, {0, 0}, {0, 200}, {100, 200}, {100, 99}, {1, 0}, {0, 0}, {1, 0}, {1, 99}, {100, 99}}, 0, false},
        {"paper's corner no deeper than the page",
         [] {
             // Half the width would be 50, but the page is 20 high, so the corner is 20 and its
             // top point lies at x 80.
             auto paper = symbol<CLVPaperChart>({0, 0, 100, 20});
             paper->setCornerPaperChartFraction(0.5);
             paper->bezCreateWithRect({0, 0, 100, 20});
             return paper;
         },
         {{80, 0}, {0, 0}, {0, 20}, {100, 20}, {100, 20}, {80, 0}, {80, 0}, {80, 0}, {80, 20}, {100, 20}}, 0, false},
        {"card, its top-left corner cut", [] { return symbol<CLVCardChart>({0, 0, 100, 200}); },
         {{15, 0}, {100, 0}, {100, 200}, {0, 200}, {0, 15}}, 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The temporary shape lives until the end of this statement, long enough for the points to
        // be copied out. A path pointer kept for a later line could outlast its owner.
        const SymbolOutline outline = symbolOutlineOf(*row.make()->bezPath());
        expectSymbolPoints(outline.ends, row.ends);
        EXPECT_EQ(outline.curves, row.curves);
        EXPECT_EQ(outline.closed, row.closed);
    }
}

TEST(FlowChartOutlines, theCloudsPreciseBoundsAreItsCurvesNotItsFrame)
{
    // The controls reach outside the frame (x -0.021, y -0.05 and 1.037 of it); the curves come
    // near its left and bottom edges without touching them, and meet its right edge.
    auto cloud = symbol<CLVCloud>({0, 0, 1000, 1000});
    const Rect precise = cloud->preciseBounds();
    // The expected bounds are rounded to four decimals, hence the looser tolerance. The right edge
    // is the end point of a cubic at exactly 1000 and is held to 1e-9.
    EXPECT_NEAR(precise.minX(), 9.4776, 1e-3);
    EXPECT_NEAR(precise.maxX(), 1000, 1e-9);
    EXPECT_NEAR(precise.minY(), 13.9513, 1e-3);
    EXPECT_NEAR(precise.maxY(), 987.0593, 1e-3);
    // A box around the controls would start left of the frame, which tells it apart from the
    // precise bounds above.
    EXPECT_LT(cloud->path().controlPointBounds().minX(), 0);
    cloud = symbol<CLVCloud>({0, 0, 100, 100});
    EXPECT_EQ(cloud->nSnappingLines(), 0);
    EXPECT_EQ(cloud->snappingPointAtIndex(0), (Point{50, 50}));
    Point found;
    // The centre is the point found: from (53, 54) it lies 3 across and 4 up, a distance of 5.
    EXPECT_DOUBLE_EQ(cloud->bestDistanceFromPoint({53, 54}, &found, {}, nullptr), 5);
    EXPECT_EQ(found, (Point{50, 50}));
    // The last argument is a graphic to leave out. With the cloud itself left out there is no
    // candidate, and the distance stays at 1000000.
    EXPECT_EQ(cloud->bestDistanceFromPoint({53, 54}, &found, {}, cloud.get()), 1000000);
}

TEST(FlowChartKnobs, theBowTiesKnobsMoveAlongTheirAxesAndClamp)
{
    // Knob 9 sets the over fraction along the middle height and knob 10 the down fraction along
    // the middle width. Either fraction is the knob's distance from the frame's edge divided by
    // half the frame, held between 0 and 1.
    auto bowTie = symbol<CLVBowTie>({0, 0, 100, 60});
    EXPECT_EQ(bowTie->pointForKnob(9), (Point{0, 30}));
    EXPECT_EQ(bowTie->pointForKnob(10), (Point{50, 15}));
    // The down knob reads only the vertical move: above the frame 0, past the middle 1.
    EXPECT_EQ(dragSymbolKnobTo(*bowTie, 10, {80, 24}), (Point{0, 9}));
    EXPECT_DOUBLE_EQ(bowTie->downBowtieChartFraction(), 0.8);
    dragSymbolKnobTo(*bowTie, 10, {50, -5});
    EXPECT_EQ(bowTie->downBowtieChartFraction(), 0);
    dragSymbolKnobTo(*bowTie, 10, {50, 50});
    EXPECT_EQ(bowTie->downBowtieChartFraction(), 1);
    // 20 of the half width 50 gives 0.4; the target's height has no effect.
    dragSymbolKnobTo(*bowTie, 9, {20, 0});
    EXPECT_DOUBLE_EQ(bowTie->overBowtieChartFraction(), 0.4);
    dragSymbolKnobTo(*bowTie, 9, {90, 30});
    EXPECT_EQ(bowTie->overBowtieChartFraction(), 1);

    // A frame 0.05 high ignores the down knob.
    auto low = symbol<CLVBowTie>({0, 0, 100, 0.05});
    // Measured as usual, 0.01 of the half height 0.025 would give 0.4, so the default of 0.5 shows
    // that the drag changed nothing.
    dragSymbolKnobTo(*low, 10, {50, 0.01});
    EXPECT_EQ(low->downBowtieChartFraction(), 0.5);
}

TEST(FlowChartKnobs, thePaperAndCardCornerKnobs)
{
    auto paper = symbol<CLVPaperChart>({0, 0, 100, 200});
    EXPECT_EQ(paper->pointForKnob(9), (Point{85, 15}));
    EXPECT_EQ(paper->pointForKnob(10), (Point{0, 0}));
    // The x position alone sets the corner: 100 - 70 = 30, or 0.3 of the width. The knob ends 30
    // below the top instead of the 40 asked for, so the move is (-15, 15).
    EXPECT_EQ(dragSymbolKnobTo(*paper, 9, {70, 40}), (Point{-15, 15}));
    EXPECT_DOUBLE_EQ(paper->cornerPaperChartFraction(), 0.3);
    // Right of the frame the corner closes to 0 instead of turning negative.
    dragSymbolKnobTo(*paper, 9, {120, 40});
    EXPECT_EQ(paper->cornerPaperChartFraction(), 0);
    // The paper's corner is no shape parameter.
    EXPECT_FALSE(paper->aParameterName());

    auto card = symbol<CLVCardChart>({0, 0, 100, 40});
    // The card's knob sits at the middle of the cut, half of the corner's 15 on both axes. The
    // drag to (10, 10) below therefore means a corner of 20, or 0.2 of the width.
    EXPECT_EQ(card->pointForKnob(9), (Point{7.5, 7.5}));
    dragSymbolKnobTo(*card, 9, {10, 10});
    EXPECT_DOUBLE_EQ(card->cornerPaperChartFraction(), 0.2);
    // Past BX + BH: a corner of 2 BH / BW, which the outline limits to the height.
    dragSymbolKnobTo(*card, 9, {70, 10});
    EXPECT_DOUBLE_EQ(card->cornerPaperChartFraction(), 0.8);
    EXPECT_EQ(symbolOutlineOf(card->bezPath()).ends.front(), (Point{40, 0}));

    // A frame of no width keeps the corner.
    auto thin = symbol<CLVPaperChart>({0, 0, 0, 40});
    // The corner is a share of the width, which cannot be worked out by dividing by 0.
    dragSymbolKnobTo(*thin, 9, {-10, 10});
    EXPECT_EQ(thin->cornerPaperChartFraction(), 0.15);
}

TEST(FlowChartSnapping, linesAndOrientationSegmentsOfEachSymbol)
{
    struct Line {
        Index index;
        Point a, b;
    };
    const struct {
        const char *name;
        std::function<std::shared_ptr<CLVGraphic>()> make;
        // The two counts can differ: the hexagon has six edges to snap to but four orientation
        // segments, its slanted sides.
        Index lines, orients;
        std::vector<Line> lineChecks;
        std::vector<Line> orientChecks;
    } rows[] = {
        // All eight edges: the last one back to the start, no chord across the shape.
        {"bow tie", [] { return symbol<CLVBowTie>({0, 0, 100, 60}); }, 8, 8,
         {{5, {50, 45}, {0, 60}}, {7, {0, 30}, {0, 0}}}, {{6, {0, 60}, {0, 30}}}},
        {"hexagon", [] { return symbol<CLVHexagonChart>({0, 0, 100, 60}); }, 6, 4,
         {{5, {0, 30}, {25, 0}}}, {{0, {75, 0}, {100, 30}}, {3, {0, 30}, {25, 0}}}},
        {"folder", [] { return symbol<CLVFolderChart>({0, 0, 100, 100}); }, 6, 0,
         {{4, {100, 15}, {0, 15}}, {5, {30, 0}, {30, 15}}, {8, {0, 0}, {100, 0}}}, {}},
        {"paper", [] { return symbol<CLVPaperChart>({0, 0, 100, 200}); }, 7, 1,
         {{4, {85, 0}, {85, 15}}, {5, {85, 15}, {100, 15}}, {6, {85, 0}, {100, 15}}}, {{3, {85, 0}, {100, 15}}}},
        {"card", [] { return symbol<CLVCardChart>({0, 0, 100, 200}); }, 5, 1,
         {{4, {0, 15}, {15, 0}}}, {{0, {15, 0}, {0, 15}}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVGraphic> shape = row.make();
        // The rows know the base class alone, so the snapping calls are reached through a role.
        // The local shape keeps the graphic alive while this plain pointer is in use.
        auto *snaps = shape->role<SnapPointsRole>();
        ASSERT_NE(snaps, nullptr);
        EXPECT_EQ(snaps->nSnappingLines(), row.lines);
        EXPECT_EQ(snaps->orientSegments(), row.orients);
        for (const Line &line : row.lineChecks) {
            Point a;
            Point b;
            snaps->snappingLineAtIndex(line.index, &a, &b);
            EXPECT_EQ(a, line.a) << "line " << line.index;
            EXPECT_EQ(b, line.b) << "line " << line.index;
        }
        for (const Line &segment : row.orientChecks) {
            Point a;
            Point b;
            snaps->loadOrientWithIndex(segment.index, &a, &b);
            EXPECT_EQ(a, segment.a) << "segment " << segment.index;
            EXPECT_EQ(b, segment.b) << "segment " << segment.index;
        }
    }
}

TEST(FlowChartSymbols, noneOffersAFlipAndTheNaturalFramesAndFractionsAreTheirOwn)
{
    const std::vector<std::shared_ptr<CLVRectGraphic>> shapes{
        symbol<CLVBowTie>({0, 0, 10, 10}), symbol<CLVCloud>({0, 0, 10, 10}), symbol<CLVFolderChart>({0, 0, 10, 10}),
        symbol<CLVHexagonChart>({0, 0, 10, 10}), symbol<CLVPaperChart>({0, 0, 10, 10}), symbol<CLVCardChart>({0, 0, 10, 10})};
    // Flip specs 1 to 5 are refused, and asking for one anyway returns the very same object,
    // compared here by address.
    for (const auto &shape : shapes)
        for (int spec = 1; spec <= 5; ++spec) {
            EXPECT_FALSE(shape->acceptsFlipWithFlipSpec(spec)) << shape->graphicClass().className().toStdString();
            EXPECT_EQ(shape->flipWithFlipSpec(spec).get(), shape.get());
        }

    // Reads the height from the Bounds entry, which is held as a string. It needs a shape whose
    // natural properties carry that key; the bow tie's do not.
    const auto naturalHeight = [](CLVRectGraphic &shape) {
        const std::optional<PlistDictionary> natural = shape.naturalProperties();
        return rectFromString(natural->value(QStringLiteral("Bounds")).toString()).height();
    };
    // The frames start 40 high, so the heights expected below cannot be the frame's own: 220 for a
    // width of 170, and 170 for the folder's width of 220.
    auto paper = symbol<CLVPaperChart>({5, 5, 170, 40});
    auto card = symbol<CLVCardChart>({5, 5, 170, 40});
    auto folder = symbol<CLVFolderChart>({5, 5, 220, 40});
    EXPECT_NEAR(naturalHeight(*paper), 220, 1e-9);
    EXPECT_NEAR(naturalHeight(*card), 220, 1e-9);
    EXPECT_NEAR(naturalHeight(*folder), 170, 1e-9);
    EXPECT_FALSE(symbol<CLVBowTie>({0, 0, 10, 10})->naturalProperties()->contains(QStringLiteral("Bounds")));

    // Stored as written; a missing key keeps the default.
    auto bowTie = symbol<CLVBowTie>({0, 0, 100, 60});
    // 1.25 lies beyond the 1 at which the knob stops. It comes back unchanged from setting,
    // storing and loading, so the limit belongs to the drag.
    bowTie->setDownBowtieChartFraction(1.25);
    bowTie->setOverBowtieChartFraction(0.3);
    PlistDictionary stored = bowTie->propertyListWith(ArchiveWriting{});
    CLVBowTie loaded;
    loaded.loadPropertyListRepresentation(stored);
    EXPECT_EQ(loaded.downBowtieChartFraction(), 1.25);
    EXPECT_EQ(loaded.overBowtieChartFraction(), 0.3);
    paper->setCornerPaperChartFraction(0.4);
    stored = paper->propertyListWith(ArchiveWriting{});
    EXPECT_EQ(stored.value(QStringLiteral("CornerPaperChartFraction")).toString(), QStringLiteral("0.4"));
    // The shape written out still holds 0.4, so the 0.15 read below can only be the new shape's
    // default.
    stored.remove(QStringLiteral("CornerPaperChartFraction"));
    CLVPaperChart defaulted;
    defaulted.loadPropertyListRepresentation(stored);
    EXPECT_EQ(defaulted.cornerPaperChartFraction(), 0.15);
}

} // namespace
} // namespace velloran
