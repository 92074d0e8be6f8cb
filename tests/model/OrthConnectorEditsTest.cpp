// The orthogonal connector and paths moved whole, re-snapped, cut, with a vertex dropped or
// added, and converted: every result keeps its segments horizontal or vertical and its ends.
#include "model/connectors/CLVOrthogonalPath.h"

#include "model/hosts/KnifeRoles.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPath.h"
#include "support/ConnectorDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// A knife that crosses where the test says.
class FixedKnife : public CLVGraphic, public KnifeRole {
public:
    // The values of a cut are the segment counted from 0, the fraction along it, the point, and a
    // vertex index that is -1 when a segment is meant. So {1, 0.5, {50, 25}, -1} is halfway along
    // the segment from (50, 0) to (50, 50).
    explicit FixedKnife(KnifeCut cut) : cut_(cut) {}
    const CLVGraphicClass &graphicClass() const override { return CLVGraphic::staticGraphicClass(); }
    GraphicRole *roleFor(RoleId id) override
    {
        // Only the cutting role is answered here; any other id goes on to the base.
        return id == RoleId::Cutting ? roleAs<KnifeRole>(this) : CLVGraphic::roleFor(id);
    }
    KnifeRole::GraphicList graphicsForKnife() const override { return {}; }
    void setGraphicsForKnife(KnifeRole::GraphicList) override {}
    void runIntersectCheckWithFlags(std::uint32_t) override {}
    bool haveCutPoint() const override { return true; }
    CLVGraphic *graphicToCut() const override { return nullptr; }
    Point cutPoint() const override { return cut_.cutPoint; }
    KnifeCut knifeCut() const override { return cut_; }

private:
    KnifeCut cut_;
};

// Each point becomes one element, so element index and point index agree. An empty list gives a
// path with no elements.
BezierPath polyline(const std::vector<Point> &points)
{
    BezierPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo(points[i]);
        else
            path.lineTo(points[i]);
    }
    return path;
}

template <class Kind>
std::shared_ptr<Kind> orthogonal(const std::vector<Point> &points)
{
    auto graphic = std::make_shared<Kind>();
    graphic->setBezPath(polyline(points));
    graphic->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
    graphic->invalidateBounds();
    return graphic;
}

// Takes the last point of each element, which for a curve is its end and not a control point. A
// graphic that is not a CLVBezier gives an empty list, because the null cast ends the loop before
// its first pass.
std::vector<Point> pointsOf(const CLVGraphic &graphic)
{
    std::vector<Point> points;
    const auto *path = dynamic_cast<const CLVBezier *>(&graphic);
    for (Index i = 0; path && i < path->path().elementCount(); ++i) {
        Point last;
        for (const Point p : path->path().elementPoints(i))
            last = p;
        points.push_back(last);
    }
    return points;
}

// Fails only when both coordinates of two neighbours differ by the tolerance or more: (200, 50) to
// (200, 150) passes, (0, 0) to (50, 50) does not. Equal neighbours pass, and so does a list of
// fewer than two points, so the tests check the points as well.
bool isOrthogonal(const CLVGraphic &graphic)
{
    const std::vector<Point> points = pointsOf(graphic);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1], b = points[i];
        if (std::abs(a.x - b.x) >= kOrthogonalTolerance && std::abs(a.y - b.y) >= kOrthogonalTolerance)
            return false;
    }
    return true;
}

// A step from the right middle of a box on the left to the left middle of a box on the right.
struct StepDrawing : LinkDrawing {
    // The boxes are built by their member initialisers before this body runs, so their connection
    // points can be asked for here. They give the step (100, 50) (200, 50) (200, 150) (300, 150),
    // which is not attached to anything yet.
    StepDrawing()
    {
        const CLVConnectorSpec spec;
        s = left->pointForConnectionIndex(3, spec);
        e = right->pointForConnectionIndex(7, spec);
        connector = add(orthogonal<CLVOrthConnector>({s, {200, s.y}, {200, e.y}, e}));
    }
    // Spot 0 is the start and spot 1 the end. The connection indexes are those the constructor
    // read the end points from, so both ends are already in place.
    void attachBoth()
    {
        attachEnd(*connector, 0, *left, 3);
        attachEnd(*connector, 1, *right, 7);
    }
    std::shared_ptr<CLVGraphic> left = box({{0, 0}, {100, 100}});
    std::shared_ptr<CLVGraphic> right = box({{300, 100}, {100, 100}});
    std::shared_ptr<CLVOrthConnector> connector;
    // The right middle of the left box, the left middle of the right box.
    Point s, e;
};

TEST(OrthConnectorWhole, movedAloneOrWithItsGraphicsItsEndsStayWhereTheyBelong)
{
    struct Row {
        const char *name;
        bool attached;
        std::vector<Point> after;
    };
    const Point v{20, 30};
    const StepDrawing at;
    const Point s = at.s, e = at.e;
    // In numbers (120, 80) (220, 80) (220, 180) (320, 180).
    const std::vector<Point> shifted{s + v, {220, s.y + 30}, {220, e.y + 30}, e + v};
    const Row rows[] = {
        {"loose, it moves whole", false, shifted},
        {"attached and alone, the segment between the ends moves sideways", true,
         {s, {220, s.y}, {220, e.y}, e}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        StepDrawing drawing;
        if (row.attached)
            drawing.attachBoth();
        // With both ends held by boxes that stay, only the 20 sideways can act: the middle segment
        // goes from x 200 to 220. The 30 has no effect, as the outer segments are bound to the
        // heights of their ends.
        drawing.connector->moveBy(v.x, v.y);
        expectPoints(orthPoints(*drawing.connector), row.after);
        EXPECT_TRUE(isOrthogonal(*drawing.connector));
    }
    // Moving with the start's graphic only: the start and its segment go along, the end stays.
    StepDrawing drawing;
    drawing.attachBoth();
    // The graphics that move along are named before the move, since moveBy takes no such list. An
    // end whose graphic is listed travels by the full vector, although the box itself is not moved
    // here.
    ASSERT_TRUE(drawing.connector->setMoveConnectionLocksWithGraphics({drawing.left}));
    drawing.connector->moveBy(v.x, v.y);
    // The first segment goes from y 50 to 80 with the start. The middle segment stays at x 200 and
    // takes up the difference, now running from 80 to 150.
    expectPoints(orthPoints(*drawing.connector), {s + v, {200, s.y + 30}, {200, e.y}, e});
    // With both graphics: whole.
    StepDrawing both;
    both.attachBoth();
    ASSERT_TRUE(both.connector->setMoveConnectionLocksWithGraphics({both.left, both.right}));
    both.connector->moveBy(v.x, v.y);
    expectPoints(orthPoints(*both.connector), shifted);
}

TEST(OrthConnectorWhole, aMovedTargetTakesTheEndAndItsSegmentAlong)
{
    StepDrawing drawing;
    drawing.attachBoth();
    ASSERT_TRUE(drawing.connector->connectionTarget().isAttachedAtSpot(0));
    drawing.left->moveBy(0, 20);
    drawing.left->notifyConnectedGraphicsOfChange();
    const Point s = drawing.s, e = drawing.e;
    expectPoints(orthPoints(*drawing.connector), {s + Point{0, 20}, {200, s.y + 20}, {200, e.y}, e});
    // The ends must still name the connection points they were attached to; the right coordinates
    // alone would not show that.
    EXPECT_EQ(drawing.connector->connectionTarget().targetIndexForSpot(0), 3);
    EXPECT_EQ(drawing.connector->connectionTarget().targetIndexForSpot(1), 7);
}

TEST(OrthConnectorKnife, piecesKeepTheirTurnsOrBecomePlain)
{
    struct Row {
        const char *name;
        KnifeCut cut;
        // A piece with a corner left in it keeps the class that was cut, and a single straight
        // segment becomes plain: cutting (50, 50) to (100, 50) at (75, 50) leaves the tail no
        // corner.
        const char *head;
        const char *tail;
    };
    // The step (0, 0) (50, 0) (50, 50) (100, 50); a plain piece is a connector of an orthogonal
    // connector, a path of an orthogonal path.
    const Row rows[] = {
        {"a cut in the middle segment", {1, 0.5, {50, 25}, -1}, "own", "own"},
        {"a cut in the last segment", {2, 0.5, {75, 50}, -1}, "own", "plain"},
        {"a cut in the first segment", {0, 0.5, {25, 0}, -1}, "plain", "own"},
    };
    for (const bool free : {false, true}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(row.name) + (free ? " of a path" : " of a connector"));
            std::shared_ptr<CLVOrthConnector> step =
                free ? std::shared_ptr<CLVOrthConnector>(orthogonal<CLVOrthogonalPath>({{0, 0}, {50, 0}, {50, 50}, {100, 50}}))
                     : orthogonal<CLVOrthConnector>({{0, 0}, {50, 0}, {50, 50}, {100, 50}});
            FixedKnife knife(row.cut);
            const CLVGraphic::GraphicList pieces = step->cutWithKnife(knife);
            ASSERT_EQ(pieces.size(), 2u);
            const CLVGraphicClass &plain = free ? CLVPath::staticGraphicClass() : CLVConnector::staticGraphicClass();
            // Class objects are compared by address, so a derived class would not pass for the
            // plain one.
            const auto expectClass = [&](const CLVGraphic &piece, const char *which) {
                EXPECT_EQ(&piece.graphicClass(), std::string_view(which) == "own" ? &step->graphicClass() : &plain);
            };
            expectClass(*pieces[0], row.head);
            expectClass(*pieces[1], row.tail);
            EXPECT_EQ(pointsOf(*pieces[0]).back(), row.cut.cutPoint);
            EXPECT_EQ(pointsOf(*pieces[1]).front(), row.cut.cutPoint);
        }
    }
    // The head keeps the start's graphic, the tail the end's.
    StepDrawing drawing;
    drawing.attachBoth();
    // The middle segment runs from (200, 50) to (200, 150), so this is its midpoint and each piece
    // keeps one corner.
    FixedKnife knife({1, 0.5, {200, 100}, -1});
    const CLVGraphic::GraphicList pieces = drawing.connector->cutWithKnife(knife);
    ASSERT_EQ(pieces.size(), 2u);
    const auto *head = dynamic_cast<CLVConnector *>(pieces[0].get());
    const auto *tail = dynamic_cast<CLVConnector *>(pieces[1].get());
    ASSERT_TRUE(head && tail);
    EXPECT_EQ(head->connectionTarget().targetGraphicOForSpot(0), drawing.left);
    EXPECT_FALSE(head->connectionTarget().isAttachedAtSpot(1));
    EXPECT_EQ(tail->connectionTarget().targetGraphicOForSpot(1), drawing.right);
    EXPECT_FALSE(tail->connectionTarget().isAttachedAtSpot(0));
}

TEST(OrthConnectorVertices, aDroppedVertexMergesItsCorner)
{
    struct Row {
        const char *name;
        Index vertex;
        std::vector<Point> after;
    };
    // Five points: (0, 0) (50, 0) (50, 50) (100, 50) (100, 100).
    const Row rows[] = {
        {"the start", 0, {{50, 0}, {50, 50}, {100, 50}, {100, 100}}},
        {"the end", 4, {{0, 0}, {50, 0}, {50, 50}, {100, 50}}},
        {"the second goes with the third", 1, {{0, 0}, {100, 0}, {100, 100}}},
        {"an inner corner", 2, {{0, 0}, {100, 0}, {100, 100}}},
        {"the corner before the end keeps the end", 3, {{0, 0}, {50, 0}, {50, 100}, {100, 100}}},
    };
    // Dropping an end shortens the path by a segment. Joining the neighbours of an inner vertex
    // directly would give a slanted segment, so for vertex 2 both (50, 0) and (50, 50) go and
    // (100, 50) becomes (100, 0), in line with the start. For vertex 3 the end must not move, so
    // (50, 50) slides to (50, 100) instead.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto connector = orthogonal<CLVOrthConnector>({{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}});
        // The fourth value names the vertex; segment, fraction and point are left empty.
        const CLVGraphic::GraphicList dropped
            = connector->dropVertexToClass(connector->graphicClass(), {0, 0, {}, row.vertex});
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(&dropped.front()->graphicClass(), &CLVOrthConnector::staticGraphicClass());
        expectPoints(pointsOf(*dropped.front()), row.after);
        EXPECT_TRUE(isOrthogonal(*dropped.front()));
    }
    // Three points: the straight piece between the ends, of the class asked for.
    auto elbow = orthogonal<CLVOrthConnector>({{0, 0}, {50, 0}, {50, 50}});
    // With the only corner gone the line is slanted, so this result is not held to the orthogonal
    // check.
    const CLVGraphic::GraphicList straight = elbow->dropVertexToClass(CLVConnector::staticGraphicClass(), {0, 0, {}, 1});
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_EQ(&straight.front()->graphicClass(), &CLVConnector::staticGraphicClass());
    expectPoints(pointsOf(*straight.front()), {{0, 0}, {50, 50}});
}

TEST(OrthConnectorVertices, anAddedVertexIsAJogThatKeepsTheEnds)
{
    struct Row {
        const char *name;
        std::vector<Point> before;
        KnifeCut cut;
        std::vector<Point> after;
    };
    // Jogs are 6 wide without a window (twice a handle of 3).
    const Row rows[] = {
        {"a middle segment", {{0, 0}, {50, 0}, {50, 50}, {100, 50}}, {1, 0.5, {50, 25}, -1},
         {{0, 0}, {44, 0}, {44, 25}, {56, 25}, {56, 50}, {100, 50}}},
        {"the last segment ends on its end", {{0, 0}, {50, 0}, {50, 50}}, {1, 0.5, {50, 25}, -1},
         {{0, 0}, {44, 0}, {44, 25}, {50, 25}, {50, 50}}},
        {"the first segment turns by the third point", {{0, 0}, {0, 50}, {50, 50}}, {0, 0.5, {0, 20}, -1},
         {{0, 0}, {0, 20}, {6, 20}, {6, 50}, {50, 50}}},
        // No third point: the jog bulges to the insert point's side and comes back.
        {"a lone segment", {{0, 0}, {100, 0}}, {0, 0.4, {40, 2}, -1},
         {{0, 0}, {40, 0}, {40, 6}, {46, 6}, {46, 0}, {100, 0}}},
        {"a lone segment, the other side, near its end", {{0, 100}, {0, 0}}, {0, 0.99, {-1, 1}, -1},
         {{0, 100}, {0, 6}, {-6, 6}, {-6, 0}, {0, 0}, {0, 0}}},
    };
    // In the middle segment at x 50 the part before the cut moves to 44 and the part after it to
    // 56, and the neighbouring segments are shortened to meet them. A part that holds an end of
    // the path cannot move, so in a first or last segment only the other part shifts.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto connector = orthogonal<CLVOrthConnector>(row.before);
        FixedKnife picker(row.cut);
        const CLVGraphic::GraphicList inserted = connector->addVertexWithInsertPicker(picker);
        ASSERT_EQ(inserted.size(), 1u);
        // The point places the jog, not the fraction: the cut at (0, 20) turns at y 20 although
        // its fraction is 0.5. A jog that would run past the end is pushed back: with the cut at y
        // 1 and the end at y 0 it runs from 6 to 0, which leaves the last two points equal.
        expectPoints(pointsOf(*inserted.front()), row.after);
        EXPECT_TRUE(isOrthogonal(*inserted.front()));
    }
}

TEST(OrthConnectorConversions, eachKindTakesTheOtherOverWithItsEndsAndCorners)
{
    StepDrawing drawing;
    drawing.attachBoth();
    CLVConnectorSpec &spec = drawing.connector->connectionTarget().connectorSpec();
    spec.setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
    spec.setOrthogonalJoinRadius(10);
    const CLVOrthConnector &connector = *drawing.connector;
    EXPECT_FALSE(connector.acceptsConvertToClass(CLVOrthConnector::staticGraphicClass()));
    EXPECT_FALSE(connector.acceptsConvertToClass(*graphicClassNamed(QStringLiteral("CLVPolygon"))));
    EXPECT_TRUE(connector.acceptsConvertToClass(CLVOrthRadiusPath::staticGraphicClass()));

    // To a path: the rounded corners go along as curves.
    const CLVGraphic::GraphicList curve = drawing.connector->convertToClass(CLVBezier::staticGraphicClass());
    ASSERT_EQ(curve.size(), 1u);
    const auto *bezier = dynamic_cast<const CLVBezier *>(curve.front().get());
    ASSERT_TRUE(bezier);
    // The cast alone would also accept the connector's own class, which is a CLVBezier too, so the
    // class object is compared.
    EXPECT_EQ(&bezier->graphicClass(), &CLVBezier::staticGraphicClass());
    EXPECT_TRUE(bezier->path().hasCurves());

    // To a radius path: the same points, each corner the connector's radius, no ends.
    const CLVGraphic::GraphicList radius = drawing.connector->convertToClass(CLVOrthRadiusPath::staticGraphicClass());
    ASSERT_EQ(radius.size(), 1u);
    const auto *radiusPath = dynamic_cast<CLVOrthRadiusPath *>(radius.front().get());
    ASSERT_TRUE(radiusPath);
    expectPoints(pointsOf(*radiusPath), orthPoints(connector));
    // Four points have two corners, hence two radii. The path keeps its sharp corner points, and
    // the rounding is held as numbers and not as curves.
    EXPECT_EQ(radiusPath->orthogonalPathRadii(), (std::vector<double>{10, 10}));
    EXPECT_FALSE(radiusPath->connectionTarget().isAttachedAtSpot(0));

    // A plain connector becomes an orthogonal one between the same two ends, registered with both.
    LinkDrawing plain;
    const auto a = plain.box({{0, 0}, {100, 100}});
    const auto b = plain.box({{300, 200}, {100, 100}});
    const auto line = plain.connector({{100, 0}, {200, 100}});
    LinkDrawing::attachEnd(*line, 0, *a, 3);
    LinkDrawing::attachEnd(*line, 1, *b, 7);
    const CLVGraphic::GraphicList made = line->convertToClass(CLVOrthConnector::staticGraphicClass());
    ASSERT_EQ(made.size(), 1u);
    auto *orth = CLVOrthConnector::asOrthConnector(made.front().get());
    ASSERT_TRUE(orth);
    EXPECT_EQ(orthPoints(*orth).front(), line->pointForPathIndex(0));
    EXPECT_EQ(orthPoints(*orth).back(), line->pointForPathIndex(1));
    EXPECT_TRUE(isOrthogonal(*orth));
    EXPECT_EQ(orth->connectionTarget().targetGraphicOForSpot(0), a);
    EXPECT_EQ(orth->connectionTarget().targetGraphicOForSpot(1), b);
    EXPECT_NE(orth->graphicTagString(), line->graphicTagString());
    // The result takes the line's place in the document before the box moves. Its start then has
    // to follow the box, which shows that the conversion made the new connector known to its
    // target and did not merely copy the reference.
    plain.document.removeGraphic(line);
    plain.document.insertGraphic(made.front(), 2);
    a->moveBy(0, 10);
    a->notifyConnectedGraphicsOfChange();
    EXPECT_EQ(orthPoints(*orth).front(), a->pointForConnectionIndex(3, orth->connectionTarget().connectorSpec()));
}

} // namespace
} // namespace velloran
