// Path conversions: what a path offers to become, the closed outlines, the pieces by segment
// and by dash, the wall built through its role, and reversal with one arrow.
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/CLVBezier.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "geometry/PathEditing.h"
#include "model/path/conversions/PathWallRole.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "support/FakeViewHost.h"
#include "ConversionTestDoubles.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A wall that records what the conversion asked of it.
class WallDouble : public CLVBezier, public PathWallRole, public PathWallSpecRole {
public:
    // The base class's answer is passed along as well, so the double offers the wall role on top
    // of what a plain path answers. The conversion reaches the wall through this role and needs no
    // knowledge of the class.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<PathWallRole>(this, role, CLVBezier::roleFor(role)); }
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass()
    {
        // A function-local static is built once, on the first call, so every caller gets the same
        // object and class identity can be tested by address, as the tests below do with other
        // classes.
        static const CLVGraphicClass graphicClass{
            .name = "CLVWallDoubleForTests", .superclass = &CLVBezier::staticGraphicClass(), .make = makeGraphicOfKind<WallDouble>};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // The wall is its own specification, so the recorded values can be read straight from the wall
    // the conversion returns.
    PathWallSpecRole &wallSpec() override { return *this; }
    // The two reference points differ in every coordinate, so the recorded mate shows which one
    // went where: {1, 2} arrives as ourEnd and {3, 4} as otherStart.
    Point startWallAngleReferencePoint() override { return {1, 2}; }
    Point endWallAngleReferencePoint() override { return {3, 4}; }
    void freeMateStartToEnd(CLVBezier &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd,
                            bool selfMaster) override
    {
        // The other path is stored as a bare address for comparison. In the closed case it is the
        // wall itself, which an owning pointer would keep alive for good.
        mates.push_back({&other, ourStart, ourEnd, otherStart, otherEnd, selfMaster});
    }
    BezierPath wallFillPath() override { return {}; }
    // The line width alone is enough to tell which style was handed in: 10 is that of the source
    // path, 1.5 the one the finished wall carries.
    void loadWallAttributesWithGraphicStyle(const CLVGraphicStyle &style) override { loadedLineWidth = style.lineWidth(); }
    void setWallThickness(double value) override { thickness = value; }

    struct Mate {
        CLVBezier *other;
        Point ourStart, ourEnd, otherStart, otherEnd;
        bool selfMaster;
    };
    std::vector<Mate> mates;
    // Minus one is a width the tests never set, so a call that was never made shows up as such and
    // cannot pass for a width of zero.
    double loadedLineWidth = -1;
    double thickness = -1;
};

// Builds the path through the class's own factory, so the result has the requested kind. The class
// must make a CLVBezier or a descendant; for another kind the cast gives null and the next use of
// it fails.
std::shared_ptr<CLVBezier> conversionPath(std::initializer_list<Point> points, bool closed,
                                          const CLVGraphicClass &graphicClass = CLVBezier::staticGraphicClass())
{
    auto bezier = std::dynamic_pointer_cast<CLVBezier>(graphicClass.make());
    BezierPath path;
    bool first = true;
    // The first point opens the path and the others add lines, so n points give n elements, plus
    // one when closed. The element counts in the acceptance table rest on this.
    for (const Point &p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    if (closed)
        path.closePath();
    bezier->setBezPath(std::move(path));
    // The outline has just been exchanged, so bounds computed for the earlier one must not be used
    // again.
    bezier->invalidateBounds();
    return bezier;
}

// Lists where the segments end and leaves out the control points, so a polyline and the same
// polyline raised to cubics compare equal.
std::vector<Point> conversionVertices(const BezierPath &path)
{
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i) {
        // Room for three points, as a cubic yields two controls and its end; moves and lines use
        // only the first.
        Point p[3];
        const PathElement element = path.elementAt(i, p);
        // A move straight after a close is skipped, so a closed triangle lists three vertices even
        // when its path ends with such a move. The start of a further outline after a closed one
        // is skipped too, so use this for single outlines.
        if (element == PathElement::MoveTo && i > 0 && path.elementAt(i - 1) == PathElement::ClosePath)
            continue;
        if (element == PathElement::MoveTo || element == PathElement::LineTo)
            points.push_back(p[0]);
        else if (element == PathElement::CurveTo)
            points.push_back(p[2]);
    }
    return points;
}

struct PathConversionFixture : ::testing::Test {
    // The view is declared before the controller, which takes its address, and so also outlives
    // it.
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};

    PathConversionFixture()
    {
        // Must come before the test bodies: they look up CLVLine by name or expect pieces of that
        // class.
        test::ensureLineClassForConversions();
        // Used by the closing tests, which attach their paths to this controller. Their near ends,
        // (3, 2) and (2, 1), lie about 3.6 and 2.2 from the start, inside 4; the far ones lie well
        // outside.
        controller.halfHandleWidth = 4;
    }
    // The path keeps a raw pointer to the fixture's controller. Paths local to a test body are
    // gone before the fixture is destroyed, so no detaching is needed.
    std::shared_ptr<CLVBezier> attached(std::shared_ptr<CLVBezier> bezier)
    {
        bezier->copyControllerTriad(&controller, nullptr);
        return bezier;
    }
};

TEST_F(PathConversionFixture, acceptanceTable)
{
    auto polyline = conversionPath({{0, 0}, {10, 0}, {10, 10}}, false);
    auto curve = std::make_shared<CLVBezier>();
    BezierPath curved;
    curved.moveTo({0, 0});
    // The end point is passed first and the two controls after it, while an element's points are
    // read back with the end last, at index 2.
    curved.curveTo({30, 0}, {10, 10}, {20, 10});
    curve->setBezPath(curved);
    auto single = conversionPath({{0, 0}}, false);
    const CLVGraphicClass *line = graphicClassNamed(QStringLiteral("CLVLine"));
    const CLVGraphicClass *wallFree = graphicClassNamed(QStringLiteral("CLVWallFreePath"));
    // The rows dereference both classes, so a failed lookup by name has to stop the test here.
    ASSERT_NE(line, nullptr);
    ASSERT_NE(wallFree, nullptr);
    // The answer hangs on the contents as well as the target. The polyline has three elements and
    // may become a polygon; the curve has two and may not. Converting to the own class is accepted
    // only while there is a line to raise, so the curve and the single point are refused.
    const struct {
        const char *name;
        const CLVBezier *receiver;
        const CLVGraphicClass *target;
        bool accepts;
    } rows[] = {
        {"own class with lines: promoted to curves", polyline.get(), &CLVBezier::staticGraphicClass(), true},
        {"own class, curves only", curve.get(), &CLVBezier::staticGraphicClass(), false},
        {"to a path", polyline.get(), &CLVPath::staticGraphicClass(), true},
        {"to a polygon with three elements", polyline.get(), &CLVPolygon::staticGraphicClass(), true},
        {"to a polygon with two", curve.get(), &CLVPolygon::staticGraphicClass(), false},
        {"to lines", curve.get(), line, true},
        {"to the continuous curve", polyline.get(), &CLVContinuousBezier::staticGraphicClass(), true},
        {"a straight polyline to a free wall", polyline.get(), wallFree, true},
        {"a path to a Bezier with one element", single.get(), &CLVBezier::staticGraphicClass(), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.receiver->acceptsConvertToClass(*row.target), row.accepts);
    }

    // The own-class conversion raises every line to a cubic.
    const CLVGraphic::GraphicList promoted = polyline->convertToClass(CLVBezier::staticGraphicClass());
    ASSERT_EQ(promoted.size(), 1u);
    // The temporary cast result dies at the end of this statement, but the list still owns the
    // path, so the reference stays valid while the list lives.
    const BezierPath &raised = std::dynamic_pointer_cast<CLVBezier>(promoted[0])->path();
    EXPECT_FALSE(anyLineToElements(raised));
    EXPECT_EQ(conversionVertices(raised), conversionVertices(polyline->path()));
    // The receiver is left as it was.
    EXPECT_TRUE(anyLineToElements(polyline->path()));

    const CLVGraphic::GraphicList asPath = curve->convertToClass(CLVPath::staticGraphicClass());
    ASSERT_EQ(asPath.size(), 1u);
    EXPECT_EQ(&asPath[0]->graphicClass(), &CLVPath::staticGraphicClass());
    EXPECT_FALSE(std::dynamic_pointer_cast<CLVBezier>(asPath[0])->path().hasCurves());
}

TEST_F(PathConversionFixture, closedPolygonDropsANearlyClosingVertex)
{
    // The last vertex (3, 2) is close enough to the start to count as the same corner. Dropping it
    // leaves three vertices and avoids a tiny closing edge.
    auto nearly = attached(conversionPath({{0, 0}, {50, 0}, {50, 40}, {3, 2}}, false));
    const CLVGraphic::GraphicList polygon = nearly->closedPolygon();
    ASSERT_EQ(polygon.size(), 1u);
    EXPECT_EQ(&polygon[0]->graphicClass(), &CLVPolygon::staticGraphicClass());
    const BezierPath &triangle = std::dynamic_pointer_cast<CLVBezier>(polygon[0])->path();
    EXPECT_EQ(conversionVertices(triangle), (std::vector<Point>{{0, 0}, {50, 0}, {50, 40}}));
    EXPECT_TRUE(std::dynamic_pointer_cast<CLVBezier>(polygon[0])->isGraphicClosedBezier());

    // Here the last vertex is about 36 from the start, so it stays a corner and the polygon has
    // four.
    auto far = attached(conversionPath({{0, 0}, {50, 0}, {50, 40}, {20, 30}}, false));
    EXPECT_EQ(conversionVertices(std::dynamic_pointer_cast<CLVBezier>(far->closedPolygon()[0])->path()).size(), 4u);
    // Two points enclose no area; the answer is an empty list, so callers must check its size
    // before they take the first entry.
    EXPECT_TRUE(attached(conversionPath({{0, 0}, {5, 5}}, false))->closedPolygon().empty());
}

TEST_F(PathConversionFixture, closedBezierNearAndFarFromTheStart)
{
    const auto curveEndingAt = [this](Point end) {
        auto bezier = std::make_shared<CLVBezier>();
        BezierPath path;
        path.moveTo({0, 0});
        path.curveTo({60, 0}, {20, -30}, {40, -30});
        path.curveTo(end, {60, 40}, {20, 40});
        bezier->setBezPath(std::move(path));
        return attached(bezier);
    };
    auto near = curveEndingAt({2, 1});
    const CLVGraphic::GraphicList closedNear = near->closedBezier();
    ASSERT_EQ(closedNear.size(), 1u);
    const BezierPath &movedEnd = std::dynamic_pointer_cast<CLVBezier>(closedNear[0])->path();
    // Near the start no segment is added: elements 0 to 2 remain the move and the two curves, the
    // last end is pulled from (2, 1) onto (0, 0), and the close follows directly as element 3.
    EXPECT_EQ(movedEnd.elementAt(2), PathElement::CurveTo);
    EXPECT_EQ(movedEnd.elementPoints(2)[2], (Point{0, 0}));
    EXPECT_EQ(movedEnd.elementAt(3), PathElement::ClosePath);

    auto far = curveEndingAt({20, 20});
    const CLVGraphic::GraphicList closedFar = far->closedBezier();
    ASSERT_EQ(closedFar.size(), 1u);
    const BezierPath &added = std::dynamic_pointer_cast<CLVBezier>(closedFar[0])->path();
    // Far from the start the old end stays and a new curve takes index 3, moving the close to
    // index 4. The check stops the test before points of another element kind are read.
    ASSERT_EQ(added.elementAt(3), PathElement::CurveTo);
    EXPECT_EQ(added.elementPoints(2)[2], (Point{20, 20}));
    // A straight cubic back to the start, its controls at the thirds.
    const std::span<const Point> back = added.elementPoints(3);
    // From (20, 20) back to (0, 0) the first control has x = 20 - 6.67 = 13.33 and the second has
    // y = 20 - 13.33 = 6.67.
    EXPECT_NEAR(back[0].x, 20 - 20.0 / 3, 1e-9);
    EXPECT_NEAR(back[1].y, 20 - 40.0 / 3, 1e-9);
    EXPECT_EQ(back[2], (Point{0, 0}));
    EXPECT_EQ(added.elementAt(4), PathElement::ClosePath);
    // Curved paths close as curves; straight ones as polygons.
    EXPECT_EQ(&far->convertToClosed()[0]->graphicClass(), &CLVBezier::staticGraphicClass());
}

TEST_F(PathConversionFixture, chopIntoLinesAndCurves)
{
    auto triangle = conversionPath({{0, 0}, {40, 0}, {0, 30}}, true);
    const CLVGraphic::GraphicList lines = triangle->chopBezToLines();
    ASSERT_EQ(lines.size(), 3u);
    // Three vertices give three lines because the closing edge, from (0, 30) to (0, 0), becomes a
    // piece of its own.
    const std::vector<std::vector<Point>> expected{{{0, 0}, {40, 0}}, {{40, 0}, {0, 30}}, {{0, 30}, {0, 0}}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(lines[i]->graphicClass().name, "CLVLine");
        EXPECT_EQ(conversionVertices(std::dynamic_pointer_cast<CLVBezier>(lines[i])->path()), expected[i]);
    }
    EXPECT_TRUE(conversionPath({{0, 0}}, false)->chopBezToLines().empty());

    auto mixed = std::make_shared<CLVBezier>();
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    path.curveTo({20, 10}, {15, 0}, {20, 5});
    mixed->setBezPath(path);
    const CLVGraphic::GraphicList pieces = mixed->chopBezToCurves();
    // Three elements make two pieces, since the opening move draws nothing. The straight piece
    // becomes a CLVLine; only the curved one stays a CLVBezier.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_STREQ(pieces[0]->graphicClass().name, "CLVLine");
    EXPECT_EQ(&pieces[1]->graphicClass(), &CLVBezier::staticGraphicClass());
}

std::shared_ptr<const CLVDashPattern> conversionDashes(std::vector<double> lengths, double phase)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    // The count has to be read before the next statement moves the lengths away, because a
    // moved-from vector can no longer be relied on for its size.
    pattern.setCountDash(static_cast<Index>(lengths.size()));
    pattern.setPatternDash(std::move(lengths));
    pattern.setPhaseDash(phase);
    return std::make_shared<const CLVDashPattern>(pattern);
}

TEST_F(PathConversionFixture, dashesBecomeStrokes)
{
    auto line = conversionPath({{0, 0}, {100, 0}}, false);
    line->setDashPattern(conversionDashes({10, 10}, 0));
    const CLVGraphic::GraphicList dashes = line->dashesToStrokes();
    // One dash and one gap take 10 + 10 = 20 units, so a line of 100 holds five dashes, from 0 to
    // 10, 20 to 30 and so on up to 80 to 90.
    ASSERT_EQ(dashes.size(), 5u);
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        SCOPED_TRACE(i);
        auto piece = std::dynamic_pointer_cast<CLVBezier>(dashes[i]);
        EXPECT_STREQ(piece->graphicClass().name, "CLVLine");
        const std::vector<Point> ends = conversionVertices(piece->path());
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_NEAR(ends[0].x, 20.0 * static_cast<double>(i), 1e-6);
        EXPECT_NEAR(ends[1].x, 20.0 * static_cast<double>(i) + 10, 1e-6);
        // The pieces must be solid, either without a pattern or with dashing off; otherwise each
        // dash would be dashed again.
        EXPECT_FALSE(piece->dashPattern() && piece->dashPattern()->dash());
    }
    // A phase of a quarter starts half-way into the first dash.
    line->setDashPattern(conversionDashes({10, 10}, 0.25));
    const CLVGraphic::GraphicList shifted = line->dashesToStrokes();
    ASSERT_FALSE(shifted.empty());
    const std::vector<Point> first = conversionVertices(std::dynamic_pointer_cast<CLVBezier>(shifted[0])->path());
    EXPECT_NEAR(first[0].x, 0, 1e-6);
    // The phase is a fraction of the whole pattern: 0.25 of 20 is 5 units, so 5 of the first
    // dash's 10 remain.
    EXPECT_NEAR(first[1].x, 5, 1e-6);

    // The same pattern on this length would make 100000 / 20 = 5000 pieces. The conversion
    // declines and answers an empty list, just as it does for a path without dashes.
    auto longLine = conversionPath({{0, 0}, {100000, 0}}, false);
    longLine->setDashPattern(conversionDashes({10, 10}, 0));
    EXPECT_TRUE(longLine->dashesToStrokes().empty());
    auto undashed = conversionPath({{0, 0}, {100, 0}}, false);
    undashed->setDashPattern(nullptr);
    EXPECT_TRUE(undashed->dashesToStrokes().empty());
}

TEST_F(PathConversionFixture, wallThroughItsRole)
{
    auto square = conversionPath({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    CLVMutableGraphicStyle style;
    style.setLineWidth(10);
    square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    auto wall = std::dynamic_pointer_cast<WallDouble>(square->buildWallPathWithClass(WallDouble::staticGraphicClass()));
    ASSERT_NE(wall, nullptr);
    // The source's stroke of 10 is handed over whole, while the wall gets a thickness of 7 and an
    // outline of 1.5; 7 plus an outline of 1.5 on either side is 10 again.
    EXPECT_EQ(wall->loadedLineWidth, 10);
    EXPECT_DOUBLE_EQ(wall->thickness, 7);
    EXPECT_DOUBLE_EQ(wall->graphicStyle()->lineWidth(), 1.5);
    EXPECT_TRUE(wall->graphicStyle()->drawsFill());
    EXPECT_EQ(wall->graphicStyle()->fillColor(), std::optional<Color>(Color::srgb(1, 1, 1)));
    // Closed: the wall runs open and its end is mated to its own start.
    EXPECT_FALSE(wall->isGraphicClosedBezier());
    ASSERT_EQ(wall->mates.size(), 1u);
    // A closed path has no other wall to join, so the wall is mated with itself and is its own
    // master.
    EXPECT_EQ(wall->mates[0].other, wall.get());
    EXPECT_EQ(wall->mates[0].ourEnd, (Point{1, 2}));
    EXPECT_EQ(wall->mates[0].otherStart, (Point{3, 4}));
    EXPECT_TRUE(wall->mates[0].selfMaster);
    // A class whose graphics are no walls makes nothing.
    EXPECT_EQ(square->buildWallPathWithClass(CLVPath::staticGraphicClass()), nullptr);
}

TEST_F(PathConversionFixture, reversingWithOneArrowAnswersACopy)
{
    auto arrowed = conversionPath({{0, 0}, {10, 0}, {10, 10}}, false);
    PlistDictionary back;
    // The arrow is read from a dictionary in which a flag is the string YES; the front end is not
    // mentioned, so just one end has a head.
    back.insert(QString::fromLatin1(kArrowBackEndKey), PlistValue::string(QStringLiteral("YES")));
    arrowed->setArrow(std::make_shared<const CLVArrow>(back));
    const std::shared_ptr<CLVGraphic> answer = arrowed->reversePath();
    ASSERT_NE(answer, nullptr);
    EXPECT_NE(answer.get(), arrowed.get());
    auto reversed = std::dynamic_pointer_cast<CLVBezier>(answer);
    EXPECT_EQ(conversionVertices(reversed->path()), (std::vector<Point>{{10, 10}, {10, 0}, {0, 0}}));
    // Reversal swaps the ends, so the head has to change its flag from back to front to stay at
    // the same point of the drawing.
    EXPECT_TRUE(reversed->arrow()->arrowAtFrontEnd());
    EXPECT_FALSE(reversed->arrow()->arrowAtBackEnd());
    EXPECT_EQ(conversionVertices(arrowed->path()), (std::vector<Point>{{0, 0}, {10, 0}, {10, 10}}));

    auto plain = conversionPath({{0, 0}, {10, 0}}, false);
    plain->setArrow(nullptr);
    // Without an arrow the path is reversed in place and returns itself. Since the result may be
    // the receiver or a copy, callers have to go on with the returned path.
    EXPECT_EQ(plain->reversePath().get(), plain.get());
    EXPECT_EQ(conversionVertices(plain->path()), (std::vector<Point>{{10, 0}, {0, 0}}));
}

} // namespace
} // namespace velloran
