// What a graphic answers the snapping engine without snapping roles of its own (its bounds'
// corners and centre, its bounds' edges), the root guide tests that line a point up with those
// points or turn a dragged segment parallel or square to another graphic's segment, and giving a
// graphic a new grid reference, which moves it onto the grid only on a real change, or carrying
// its reference through a flip or a turn, and the corner of a rectangle near a point.

#include "attributes/GridRefPositions.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/graphic/CLVSnap.h"
#include "model/grids/CLVGridPair.h"
#include "model/roles/GuideTestRole.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/SnapPointsRole.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace velloran;

namespace {

// A graphic with bounds and nothing else: every snapping answer is the plain graphic's.
class PlainBox : public CLVGraphic {
public:
    explicit PlainBox(Rect bounds) : box(bounds) {}
    Rect generateHiddenBounds() override
    {
        setHiddenBounds(box);
        setHiddenBoundsValid(true);
        return box;
    }
    Rect box;
};

// A graphic offering one straight segment to orient along.
class SlantedSegment : public PlainBox, public SnapPointsRole {
public:
    SlantedSegment(Point a, Point b) : PlainBox({a, {b.x - a.x, b.y - a.y}}), a_(a), b_(b) {}
    GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::SnapPoints ? roleAs<SnapPointsRole>(this) : PlainBox::roleFor(id);
    }
    Index nSnappingPoints() const override { return 0; }
    Point snappingPointAtIndex(Index) const override { return {}; }
    Index orientSegments() const override { return 1; }
    void loadOrientWithIndex(Index, Point *a, Point *b) override
    {
        *a = a_;
        *b = b_;
    }

private:
    Point a_;
    Point b_;
};

struct DocumentFixture {
    DocumentFixture() : controller(&document, &view) { document.setGraphicController(&controller); }
    ~DocumentFixture() { document.setGraphicController(nullptr); }
    CLVDocument document;
    test::FakeViewHost view;
    test::FakeDocumentController controller;
};

} // namespace

TEST(GraphicSnapping, APlainGraphicOffersItsCornersCentreAndEdges)
{
    PlainBox box({10, 20, 40, 30});
    ASSERT_EQ(guidelinePointCount(box), 5);
    const struct {
        Point point;
        Index kind;
    } expected[] = {{{10, 20}, 4}, {{50, 20}, 5}, {{50, 50}, 6}, {{10, 50}, 7}, {{30, 35}, 2}};
    for (Index i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(guidelinePointOf(box, i, nullptr), expected[i].point);
        EXPECT_EQ(guidelineSnapKindOf(box, i), expected[i].kind);
    }
    EXPECT_EQ(guidelinePointOf(box, 9, nullptr), (Point{10, 20})) << "past the end: the origin";
    EXPECT_EQ(guidelineSnapKindOf(box, 9), 4);

    EXPECT_EQ(snappingPointCountOf(box), 0);
    EXPECT_FALSE(acceptsSnap(box));
    ASSERT_EQ(snappingLineCountOf(box), 4);
    // The four edges go round as one closed loop: the last runs from the bottom left back up.
    const Point corners[] = {{10, 20}, {50, 20}, {50, 50}, {10, 50}};
    for (Index i = 0; i < 4; ++i) {
        Point a;
        Point b;
        snappingLineOf(box, i, &a, &b);
        EXPECT_EQ(a, corners[i]) << i;
        EXPECT_EQ(b, corners[(i + 1) % 4]) << i;
    }
    Point a{-1, -1};
    Point b{-1, -1};
    snappingLineOf(box, 4, &a, &b);
    EXPECT_EQ(a, (Point{-1, -1}));
    EXPECT_EQ(orientSegmentCountOf(box), 0);
}

TEST(GraphicSnapping, StraightGuideTestsTakeTheNearestPointAndBreakTiesByDistance)
{
    PlainBox box({10, 20, 40, 30});
    PlainBox other({0, 0, 1, 1});
    const struct Row {
        const char *name;
        bool horizontal;
        Point reference;
        double delta;
        Rect limit;
        bool found;
        Point point;
        std::int32_t kind;
    } rows[] = {
        // x 10 is 2 away at both left corners: the bottom one is nearer the reference.
        {"a tie goes to the nearer point", true, {12, 100}, 5, {}, true, {10, 50}, 7},
        {"the limit leaves the nearer one out", true, {12, 100}, 5, {0, 0, 100, 40}, true, {10, 20}, 4},
        {"the centre is strictly nearer", true, {29, 0}, 5, {}, true, {30, 35}, 2},
        {"nothing within the delta", true, {16, 0}, 5, {}, false, {}, 0},
        {"the vertical test lines y up", false, {100, 49}, 5, {}, true, {50, 50}, 6},
        {"within the tie tolerance of the delta", false, {0, 25.0004}, 5, {}, true, {10, 20}, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVSnap snap;
        snap.prepareForSnapCheckWithTestPoint(row.reference, row.delta, &other, {}, row.limit);
        if (row.horizontal)
            hGuideTestOf(box, snap);
        else
            vGuideTestOf(box, snap);
        ASSERT_EQ(snap.snapFound(), row.found);
        if (!row.found)
            continue;
        EXPECT_EQ(*snap.snapPoint(), row.point);
        EXPECT_EQ(snap.snapKind(), row.kind);
        const double d = row.horizontal ? std::fabs(row.point.x - row.reference.x) : std::fabs(row.point.y - row.reference.y);
        EXPECT_DOUBLE_EQ(snap.snapDelta(), d);
        EXPECT_DOUBLE_EQ(snap.callDistance(), distanceBetweenPoints(row.reference, row.point));
    }

    // A graphic is not lined up with its own points.
    CLVSnap own;
    own.prepareForSnapCheckWithTestPoint({12, 100}, 5, &box, {}, {});
    hGuideTestOf(box, own);
    EXPECT_FALSE(own.snapFound());
}

TEST(GraphicSnapping, TheSlantedTestTurnsTheDraggedSegmentParallelOrSquare)
{
    DocumentFixture fixture;
    // 45 degrees, well inside the view; the knob half-width of 4 asks for segments over 26.
    auto segment = std::make_shared<SlantedSegment>(Point{0, 0}, Point{100, 100});
    segment->setGraphicDocument(&fixture.document);
    PlainBox dragged({0, 0, 1, 1});
    const Point fixedEnd{200, 0};
    dragged.setReferenceOrientSnap(fixedEnd);
    const auto along = [&](double degrees, double length) {
        const double angle = degrees * std::numbers::pi / 180;
        return Point{fixedEnd.x + length * std::cos(angle), fixedEnd.y + length * std::sin(angle)};
    };
    const struct Row {
        const char *name;
        Point mouse;
        std::int32_t kind;
        // The direction the dragged segment turns to, keeping its length.
        double degrees;
    } rows[] = {
        {"nearly parallel", {along(45, 50).x + 0.6, along(45, 50).y - 0.4}, 10, 45},
        {"nearly square", {along(135, 50).x + 0.5, along(135, 50).y}, 11, 135},
        {"nearly opposite is parallel still", {along(225, 50).x, along(225, 50).y + 0.5}, 10, 225},
        {"square the other way", {along(315, 50).x - 0.5, along(315, 50).y}, 11, 315},
        {"too short a drag", {along(45, 20).x + 0.6, along(45, 20).y}, 0, 0},
        {"straight across belongs to the other tests", {250, 0}, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVSnap snap;
        snap.prepareForSnapCheckWithTestPoint(row.mouse, 3, &dragged, {}, {-1000, -1000, 2000, 2000});
        oGuideTestOf(*segment, snap);
        ASSERT_EQ(snap.snapFound(), row.kind != 0);
        if (!row.kind)
            continue;
        EXPECT_EQ(snap.snapKind(), row.kind);
        const Point snapped = along(row.degrees, distanceBetweenPoints(row.mouse, fixedEnd));
        EXPECT_NEAR(snap.snapPoint()->x, snapped.x, 1e-9);
        EXPECT_NEAR(snap.snapPoint()->y, snapped.y, 1e-9);
        EXPECT_EQ(snap.aGraphicOrientPoint(), *snap.snapPoint());
        EXPECT_EQ(snap.bGraphicOrientPoint(), fixedEnd);
        EXPECT_EQ(snap.aReferenceOrientPoint(), (Point{0, 0}));
        EXPECT_EQ(snap.bReferenceOrientPoint(), (Point{100, 100}));
    }

    // A segment outside the limit, or a graphic outside any window, gives no direction.
    CLVSnap limited;
    limited.prepareForSnapCheckWithTestPoint(rows[0].mouse, 3, &dragged, {}, {50, -100, 500, 500});
    oGuideTestOf(*segment, limited);
    EXPECT_FALSE(limited.snapFound());
    segment->setGraphicDocument(nullptr);
    CLVSnap windowless;
    windowless.prepareForSnapCheckWithTestPoint(rows[0].mouse, 3, &dragged, {}, {});
    oGuideTestOf(*segment, windowless);
    EXPECT_FALSE(windowless.snapFound());
}

TEST(GraphicSnapping, ANewGridReferenceMovesTheGraphicOntoTheGridOnlyWhenItChanged)
{
    DocumentFixture fixture;
    CLVGridPair &pair = fixture.document.ownGridPair();
    pair.setSoftSnap(false);
    pair.setSnapsToGrid(GridPairGrid::Major, true);
    PlainBox box({10, 10, 40, 40});
    box.setGraphicDocument(&fixture.document);
    std::vector<std::pair<Point, Point>> moves;
    const auto apply = [&](GridRefPosition position, Point point = {}) {
        moves.clear();
        box.applyGridRef(std::make_shared<const CLVGridRef>(position, point),
                         [&](Point from, Point to) { moves.push_back({from, to}); });
        return moves;
    };
    ASSERT_EQ(apply(GridRefPosition::TopLeft).size(), 1u) << "None to Top Left is a change";
    EXPECT_EQ(moves[0].first, (Point{10, 10}));
    EXPECT_EQ(moves[0].second, (Point{0, 0}));
    EXPECT_TRUE(apply(GridRefPosition::TopLeft).empty()) << "the same position again";
    ASSERT_EQ(apply(GridRefPosition::UserDefined, {0.5, 0.5}).size(), 1u);
    EXPECT_TRUE(apply(GridRefPosition::UserDefined, {0.5004, 0.5}).empty()) << "moved by less than 0.0005";
    EXPECT_EQ(apply(GridRefPosition::UserDefined, {0.5, 0.6}).size(), 1u);
    EXPECT_TRUE(apply(GridRefPosition::MouseDown).empty()) << "no point of its own";
    EXPECT_EQ(box.gridRef()->gridRefPosition(), GridRefPosition::MouseDown) << "given all the same";

    // On the grid already, or with nothing snapping, nothing moves.
    box.box = {72, 144, 40, 40};
    box.invalidateBounds();
    EXPECT_TRUE(apply(GridRefPosition::TopLeft).empty());
    pair.setSnapsToGrid(GridPairGrid::Major, false);
    EXPECT_TRUE(apply(GridRefPosition::Center).empty());
    box.setGraphicDocument(nullptr);
}

TEST(GraphicSnapping, AGridReferenceFollowsAFlipOrATurnOfItsGraphic)
{
    const Rect bounds{100, 100, 80, 40};
    const Point c = bounds.center();
    const auto about = [&](double sx, double sy, double degrees) {
        CLVAffineTrans transform;
        transform.translate(c.x, c.y);
        transform.scale(sx, sy);
        if (degrees != 0)
            transform.rotateByDegrees(degrees);
        transform.translate(-c.x, -c.y);
        return transform;
    };
    const CLVAffineTrans horizontal = about(-1, 1, 0);
    const CLVAffineTrans vertical = about(1, -1, 0);
    const CLVAffineTrans quarter = about(1, 1, 90);
    using P = GridRefPosition;
    const struct Row {
        P from;
        const CLVAffineTrans *transform;
        P to;
    } rows[] = {
        {P::TopLeft, &horizontal, P::TopRight},       {P::LeftCenter, &horizontal, P::RightCenter},
        {P::BottomCenter, &horizontal, P::BottomCenter}, {P::TopLeft, &vertical, P::BottomLeft},
        {P::TopLeft, &quarter, P::TopRight},          {P::Center, &horizontal, P::Center},
        {P::FirstPoint, &horizontal, P::FirstPoint},  {P::LastPoint, &vertical, P::LastPoint},
        {P::MouseDown, &horizontal, P::MouseDown},    {P::None, &horizontal, P::None},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.from));
        const CLVGridRef from(row.from, {});
        EXPECT_EQ(from.transformGridRef(*row.transform, bounds)->gridRefPosition(), row.to);
    }
    const CLVGridRef user(GridRefPosition::UserDefined, {0.2, 0.3});
    const Point flipped = user.transformGridRef(horizontal, bounds)->gridRefPoint();
    EXPECT_NEAR(flipped.x, 0.8, 1e-12);
    EXPECT_NEAR(flipped.y, 0.3, 1e-12);
    // A flat graphic keeps its row: the line's top stays its top under a horizontal flip.
    EXPECT_EQ(CLVGridRef(P::TopLeft, {}).transformGridRef(horizontal, {0, 50, 100, 0})->gridRefPosition(), P::TopRight);
}

TEST(GraphicSnapping, TheCornerNearAPointIsTheFirstWithinReachOrAPointOfTheUsers)
{
    using P = GridRefPosition;
    // Reach 0.05 x (100 + 60) = 8 around each corner of (0, 0, 100, 60).
    const Rect box{0, 0, 100, 60};
    const struct Row {
        Point point;
        Rect rect;
        P corner;
    } rows[] = {
        {{1, 1}, box, P::TopLeft},          {{99, 2}, box, P::TopRight},
        {{97, 57}, box, P::BottomRight},    {{3, 58}, box, P::BottomLeft},
        {{50, 30}, box, P::UserDefined},    {{8, 0}, box, P::UserDefined}, // exactly at the reach
        {{7.9, 0}, box, P::TopLeft},        {{500, 500}, box, P::UserDefined},
        // A flat rectangle puts its corners in pairs on one another: the first in the order wins.
        {{0, 0.1}, {0, 0, 0, 10}, P::TopLeft}, {{0, 9.9}, {0, 0, 0, 10}, P::BottomRight},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.point.x << "," << row.point.y);
        EXPECT_EQ(rectCornerNearPoint(row.point, row.rect), row.corner);
    }
}
