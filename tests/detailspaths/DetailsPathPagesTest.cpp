// The path dispatch, and the "Path" and "OrthogonalPath" pages as the drawer fills them from real
// paths: the segment ending at the tickled vertex, a closing segment that returns onto its start,
// coincident ends, the marks on the canvas and an orthogonal path's corners.
#include "detailspaths/DetailsPathsFixture.h"

#include "foundation/Angles.h"
#include "model/connectors/CLVConnector.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/DetailsPathDispatch.h"

#include <cmath>

namespace velloran::test {
namespace {

// An orthogonal path, a kind still to come, as the drawer sees it: a connector with corners.
class OrthogonalPathDouble final : public CLVConnector, public OrthogonalPathDetailsRole {
public:
    // The name is what addOutline looks up, make builds this double, and detailsPage is the page
    // the dispatch test expects for it.
    static const CLVGraphicClass &staticGraphicClass()
    {
        // A function-local static is built once and keeps its address, so both tests that register
        // the class hand over the same object.
        static const CLVGraphicClass graphicClass{.name = "CLVOrthogonalPath",
                                                  .superclass = &CLVConnector::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<OrthogonalPathDouble>,
                                                  .detailsPage = "OrthogonalPath"};
        return graphicClass;
    }
    // Without this override the object would report the connector's class, and with it the
    // connector's name and page.
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        // Only the orthogonal role is answered here. Any other id goes on to CLVConnector, so the
        // roles a connector already has stay reachable.
        return id == OrthogonalPathDetailsRole::kRoleId ? roleAs<OrthogonalPathDetailsRole>(this) : CLVConnector::roleFor(id);
    }
    [[nodiscard]] std::int32_t orthogonalJoin() const override { return join; }
    // The radius grows with the element, 5 at corner 1 and 6 at corner 2, so the shown number
    // tells which corner the page asked about.
    [[nodiscard]] double radiusForPoint(Index element) const override { return 4.0 + double(element); }
    // Public and changeable, so a test can switch the join between two loads of the same path.
    std::int32_t join = CLVConnectorSpec::kOrthogonalJoinSquare;
};

// Three elements: a move-to and two cubic curves that meet at (100, 0).
BezierPath twoCurves()
{
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({100, 0}, {30, -40}, {70, -40});
    path.curveTo({200, 0}, {130, 40}, {170, 40});
    return path;
}

TEST(DetailsPathDispatch, eachKindOfPathGetsItsPageAndABrushBezierThePlainBezierPage)
{
    // Registration has to come before addOutline, which finds the class by its name and fails the
    // test for an unknown one.
    registerGraphicClass(OrthogonalPathDouble::staticGraphicClass());
    DetailsPathsFixture fixture;
    BezierPath quadratic;
    quadratic.moveTo({0, 0});
    quadratic.quadraticCurveTo({100, 0}, {50, 50});
    // The kind alone does not settle the page: CLVPath and CLVPathPath get "Line" for two points
    // and "Path" for three. The brush Bezier shares "Bez" with the plain one.
    const struct {
        const char *kind;
        BezierPath outline;
        const char *page;
    } rows[] = {
        {"CLVLine", polyline({{0, 0}, {50, 0}}), "Line"},
        {"CLVPath", polyline({{0, 0}, {50, 0}}), "Line"},
        {"CLVPath", polyline({{0, 0}, {50, 0}, {50, 50}}), "Path"},
        {"CLVPathPath", polyline({{0, 0}, {50, 0}}), "Line"},
        {"CLVPathPath", polyline({{0, 0}, {50, 0}, {50, 50}}), "Path"},
        {"CLVBezier", twoCurves(), "Bez"},
        {"CLVPencilBez", twoCurves(), "Bez"},
        {"CLVSilhouette", twoCurves(), "Bez"},
        {"CLVBrushBez", twoCurves(), "Bez"},
        {"CLVContinuousBezier", twoCurves(), "continuousBezier"},
        {"CLVPolygon", polyline({{0, 0}, {50, 0}, {50, 50}}), "Polygon"},
        {"CLVOrthogonalPath", polyline({{0, 0}, {50, 0}, {50, 50}}), "OrthogonalPath"},
        {"CLVQuadraticBezier", quadratic, "Quad"},
        {"CLVQuadContinuousBezier", quadratic, "Quad"},
    };
    for (const auto &row : rows) {
        const std::shared_ptr<CLVBezier> path = fixture.addOutline(row.kind, row.outline);
        ASSERT_NE(path, nullptr);
        // The page is checked twice, first as the dispatch names it and then as the drawer shows
        // it after a selection, so the two cannot drift apart unnoticed.
        EXPECT_EQ(detailsPathDispatchPage(*path), QString::fromLatin1(row.page)) << row.kind;
        fixture.select({path});
        EXPECT_EQ(fixture.shownPage(), QString::fromLatin1(row.page)) << row.kind;
    }
}

TEST(DetailsPathPages, thePathPageShowsTheSegmentEndingAtTheTickledVertex)
{
    DetailsPathsFixture fixture;
    // Segment n runs from vertex n - 1 to vertex n, so the four points make three segments.
    const auto path = fixture.addOutline("CLVPath", polyline({{10, 10}, {110, 10}, {110, 60}, {30, 60}}));
    // No segment ends at vertex 0, so the page falls back to segment 1 and shows the same ends for
    // both vertices.
    for (const Index tickled : {0, 1}) {
        fixture.show(path, tickled);
        EXPECT_EQ(fixture.text("pSegNumTextField"), "1") << tickled;
        EXPECT_EQ(fixture.text("pSegXStartTextField"), fixture.shownAcross(10));
        EXPECT_EQ(fixture.text("pSegXEndTextField"), fixture.shownAcross(110));
    }
    fixture.show(path, 3);
    EXPECT_EQ(fixture.shownPage(), "Path");
    EXPECT_EQ(fixture.text("pSegNumTextField"), "3");
    EXPECT_EQ(fixture.text("pSegNumSegmentsTextField"), "3");
    EXPECT_EQ(fixture.text("pSegXStartTextField"), fixture.shownAcross(110));
    EXPECT_EQ(fixture.text("pSegYStartTextField"), fixture.shownDown(60));
    EXPECT_EQ(fixture.text("pSegXEndTextField"), fixture.shownAcross(30));
    // From (110, 60) to (30, 60) is 80 across and nothing down.
    EXPECT_EQ(fixture.text("pSegLengthTextField"), fixture.shownLength(80));
    EXPECT_EQ(fixture.text("pSegAngleTextField"), fixture.shownAngle(angleBetweenPoints({110, 60}, {30, 60})));
    auto *stepper = fixture.control<QSpinBox>("pathIndexStepper");
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->value(), 3);
    // The range reaches 4, one more than the number of segments, and wraps round.
    EXPECT_EQ(stepper->maximum(), 4);
    EXPECT_TRUE(stepper->wrapping());
    // Both ends are marked, and each load replaces the marks of the last.
    EXPECT_EQ(fixture.highlighted(*path), (std::vector<Index>{2, 3}));
    // A step of the stepper shows the segment before and makes its end the tickled vertex.
    stepper->stepBy(-1);
    EXPECT_EQ(path->lastTickledVertex(), 2);
    EXPECT_EQ(fixture.text("pSegNumTextField"), "2");
    EXPECT_EQ(fixture.highlighted(*path), (std::vector<Index>{1, 2}));
}

TEST(DetailsPathPages, aClosingSegmentOntoItsStartShowsTheOneBeforeAndCoincidentEndsShowNA)
{
    DetailsPathsFixture fixture;
    // A closed polyline whose last point already lies on its start: the close adds nothing.
    BezierPath closed = polyline({{10, 10}, {110, 10}, {110, 60}, {10, 10.01}});
    closed.closePath();
    const auto path = fixture.addOutline("CLVPath", closed);
    // Closing adds two elements, the close and a move-to. The 4 points therefore become 6
    // elements, with the close at 4 and the move-to at 5.
    const Index last = closed.elementCount() - 2; // the close
    fixture.show(path, last);
    // The last point is only 0.01 from the start, so the close counts as having no length and
    // segment 3, from (110, 60) to (10, 10.01), is shown in its place.
    EXPECT_EQ(fixture.text("pSegNumTextField"), QString::number(last - 1));
    EXPECT_EQ(fixture.text("pSegXStartTextField"), fixture.shownAcross(110));
    EXPECT_EQ(fixture.text("pSegYEndTextField"), fixture.shownDown(10.01));
    // The segment count leaves out the empty close as well, so number and total agree.
    EXPECT_EQ(fixture.text("pSegNumSegmentsTextField"), QString::number(path->numSegments() - 1));
    // The move-to that closing puts last is no segment either.
    fixture.show(path, closed.elementCount() - 1);
    EXPECT_EQ(fixture.text("pSegNumTextField"), QString::number(last - 1));

    // The second and third points are about 0.022 apart. That is near enough to count as
    // coincident, though the coordinates are not equal.
    const auto repeated = fixture.addOutline("CLVPath", polyline({{10, 10}, {50, 10}, {50.02, 10.01}, {90, 40}}));
    fixture.show(repeated, 2);
    for (const char *name : {"pSegXEndTextField", "pSegYEndTextField", "pSegLengthTextField", "pSegAngleTextField"})
        EXPECT_EQ(fixture.text(name), "NA") << name;
    // The start is still shown; only the values that need a distinct end turn to "NA".
    EXPECT_EQ(fixture.text("pSegXStartTextField"), fixture.shownAcross(50));
}

TEST(DetailsPathPages, theOrthogonalPageShowsACornerAndOnlyARoundedInnerCornerHasARadius)
{
    // Registered here too, so this test also works when it runs alone.
    registerGraphicClass(OrthogonalPathDouble::staticGraphicClass());
    DetailsPathsFixture fixture;
    // Elements 1 and 2 are the inner corners, 0 and 3 the ends.
    const auto path = fixture.addOutline("CLVOrthogonalPath", polyline({{10, 10}, {110, 10}, {110, 60}, {200, 60}}));
    // The cast reaches the double's join field. The pointer owns nothing and is valid as long as
    // path holds the object.
    auto *corners = dynamic_cast<OrthogonalPathDouble *>(path.get());
    ASSERT_NE(corners, nullptr);
    // A radius is shown only for an inner corner whose join is not square: 4 + 1 = 5 and 4 + 2 =
    // 6. Otherwise the field reads a length of zero and is disabled, although radiusForPoint would
    // still return a number.
    const struct {
        std::int32_t join;
        Index corner;
        QString radius;
        bool radiusEnabled;
    } rows[] = {
        {CLVConnectorSpec::kOrthogonalJoinSquare, 1, fixture.shownLength(0), false},
        {CLVConnectorSpec::kOrthogonalJoinRadius, 1, fixture.shownLength(5), true},
        {CLVConnectorSpec::kOrthogonalJoinSmooth, 2, fixture.shownLength(6), true},
        // The ends of the path are no corners.
        {CLVConnectorSpec::kOrthogonalJoinRadius, 0, fixture.shownLength(0), false},
        {CLVConnectorSpec::kOrthogonalJoinRadius, 3, fixture.shownLength(0), false},
    };
    for (const auto &row : rows) {
        // Setting the plain field notifies nobody, so the join must be in place before show fills
        // the page.
        corners->join = row.join;
        // The same path is selected in each row, so the page has to reload even though the
        // selection holds the same object.
        fixture.show(path, row.corner);
        EXPECT_EQ(fixture.shownPage(), "OrthogonalPath");
        EXPECT_EQ(fixture.text("orthPathRadiusTextField"), row.radius) << row.join << " " << row.corner;
        EXPECT_EQ(fixture.enabled("orthPathRadiusTextField"), row.radiusEnabled) << row.join << " " << row.corner;
        EXPECT_EQ(fixture.text("orthPathCornerTextField"), QString::number(row.corner));
        EXPECT_EQ(fixture.highlighted(*path), std::vector<Index>{row.corner});
    }
    corners->join = CLVConnectorSpec::kOrthogonalJoinSmooth;
    fixture.show(path, 2);
    EXPECT_EQ(fixture.text("orthPathXTextField"), fixture.shownAcross(110));
    EXPECT_EQ(fixture.text("orthPathYTextField"), fixture.shownDown(60));
    auto *shape = fixture.control<QComboBox>("orthPathShapePopup");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->currentText(), "Smooth");
    auto *stepper = fixture.control<QSpinBox>("orthPathCornerStepper");
    ASSERT_NE(stepper, nullptr);
    // The stepper goes one beyond the corner indices 0 to 3 at either end and does not wrap,
    // unlike the one on the "Path" page.
    EXPECT_EQ(stepper->minimum(), -1);
    EXPECT_EQ(stepper->maximum(), 4);
    EXPECT_FALSE(stepper->wrapping());
}

} // namespace
} // namespace velloran::test
