// The orthogonal paths: free paths of the orthogonal connector's segments and corners, which
// never attach, one with a radius for each corner.
#include "model/connectors/CLVOrthogonalPath.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/KnifeRoles.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

// The default for this zone has four points, so two corners. The cast gives null if the class
// makes another kind, which the first test asserts against before it reads anything.
std::shared_ptr<CLVOrthRadiusPath> fourPointRadiusPath()
{
    return std::dynamic_pointer_cast<CLVOrthRadiusPath>(
        CLVOrthRadiusPath::staticGraphicClass().defaultGraphicWithZone({{0, 0}, {100, 50}}));
}

TEST(OrthRadiusPath, eachCornerHasItsRadiusStoredAsNumbers)
{
    const auto path = fourPointRadiusPath();
    ASSERT_TRUE(path);
    ASSERT_EQ(path->path().elementCount(), 4);
    EXPECT_EQ(path->orthogonalPathRadii(), (std::vector<double>{3, 3})) << "the factory join radius";
    EXPECT_EQ(path->orthogonalJoin(), CLVConnectorSpec::kOrthogonalJoinRadius);
    // Points 0 and 3 are the ends, which are no corners, so they answer 0 and have no place in the
    // list.
    EXPECT_EQ(path->radiusForPoint(0), 0);
    EXPECT_EQ(path->radiusForPoint(3), 0);

    // The radius comes first and the point second. Point 1 is the first corner and fills slot 0,
    // point 2 fills slot 1; point 3 is the end, so the 9 is dropped and {2, 5} remains.
    path->setRadiusForPoint(2, 1);
    path->setRadiusForPoint(5, 2);
    path->setRadiusForPoint(9, 3);
    const PlistDictionary written = path->propertyListRepresentation();
    const PlistValue &radii = written.value(QStringLiteral("PathRadii"));
    ASSERT_TRUE(radii.isArray());
    ASSERT_EQ(radii.toArray().count(), 2);
    EXPECT_EQ(radii.toArray().at(0).type(), PlistValue::Type::Real) << "numbers, not number text";

    CLVOrthRadiusPath read;
    read.loadPropertyListRepresentation(written);
    EXPECT_EQ(read.orthogonalPathRadii(), (std::vector<double>{2, 5}));
    EXPECT_EQ(read.radiusForPoint(1), 2);
    // A dictionary without the key keeps the list the path has.
    PlistDictionary without = written;
    without.remove(QStringLiteral("PathRadii"));
    read.loadPropertyListRepresentation(without);
    EXPECT_EQ(read.orthogonalPathRadii(), (std::vector<double>{2, 5}));
    // The drawn corners take each corner's own radius.
    const std::optional<BezierPath> drawn = read.bezPathForDrawing();
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->hasCurves());
}

TEST(OrthRadiusPath, damagedRadiiReadAsSharpCorners)
{
    // Each entry is judged alone and keeps its slot: negative, infinite, not-a-number and
    // unreadable ones become 0 instead of being left out, since removing one would shift the later
    // radii to other corners. Integers count as well as reals. All eight entries remain though the
    // path has only two corners.
    PlistArray radii;
    radii.append(PlistValue::real(4));
    radii.append(PlistValue::real(-1));
    radii.append(PlistValue::real(std::numeric_limits<double>::infinity()));
    radii.append(PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
    radii.append(PlistValue::string(QStringLiteral("6")));
    radii.append(PlistValue::string(QStringLiteral("six")));
    radii.append(PlistValue(PlistDictionary()));
    radii.append(PlistValue::integer(7));
    PlistDictionary stored = fourPointRadiusPath()->propertyListRepresentation();
    stored.insert(QStringLiteral("PathRadii"), PlistValue(radii));
    CLVOrthRadiusPath read;
    read.loadPropertyListRepresentation(stored);
    // The JSON form's number text reads as its number.
    EXPECT_EQ(read.orthogonalPathRadii(), (std::vector<double>{4, 0, 0, 0, 6, 0, 0, 7}));
    // A sharp corner is drawn as a plain corner.
    EXPECT_EQ(read.radiusForPoint(2), 0);
}

TEST(OrthogonalPath, neverAttachesAndIsNoConnector)
{
    CLVDocument document;
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerLoaded(true);
    document.setLayers({layer});
    document.setActiveLayer(layer.get());
    const auto box = CLVRectangle::staticGraphicClass().defaultGraphicWithZone({{200, 0}, {100, 100}});
    document.insertGraphic(box, 0);
    const auto path = std::dynamic_pointer_cast<CLVOrthogonalPath>(
        CLVOrthogonalPath::staticGraphicClass().defaultGraphicWithZone({{0, 0}, {100, 50}}));
    ASSERT_TRUE(path);
    document.insertGraphic(path, 1);
    path->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
    const Index last = path->lastPointIndex();
    const Point onBox = box->pointForConnectionIndex(7, path->connectionTarget().connectorSpec());
    // Brings the last point exactly onto the box's left middle, (200, 50), where a connector's end
    // could attach. Anywhere else the missing attachment would prove little.
    Point vector = onBox - path->pointForPathIndex(last);
    path->movePointAtIndex(last, &vector, 0);
    EXPECT_FALSE(path->connectionTarget().isAttachedAtSpot(1));
    // The link is looked for from both sides: the path has no target at its end, and the box lists
    // no connected graphic.
    EXPECT_TRUE(box->connectedGraphics().empty());
    EXPECT_FALSE(path->isConnector());
    EXPECT_FALSE(path->hasConnector());
    EXPECT_NE(path->role<OrthogonalPathDetailsRole>(), nullptr);
    EXPECT_NE(path->role<OrthogonalPathEditRole>(), nullptr);
    EXPECT_TRUE(CLVOrthogonalPath::staticGraphicClass().createsByDragging);
    EXPECT_TRUE(CLVOrthRadiusPath::staticGraphicClass().createsByDragging);

    // One radius for every corner: the settings' own.
    path->setRadiusForPoint(12, 2);
    EXPECT_EQ(path->radiusForPoint(1), 12);
    EXPECT_EQ(path->connectionTarget().connectorSpec().orthogonalJoinRadius(), 12);
}

// Needs at least one point, as the first is read unchecked. The radii are used only for
// CLVOrthRadiusPath and ignored for another kind, and the constexpr test means that such a kind
// needs no setter for them.
template <class Kind>
std::shared_ptr<Kind> pathThrough(const std::vector<Point> &points, std::vector<double> radii = {})
{
    auto path = std::make_shared<Kind>();
    BezierPath bez;
    bez.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        bez.lineTo(points[i]);
    path->setBezPath(bez);
    if constexpr (std::is_same_v<Kind, CLVOrthRadiusPath>)
        path->setOrthogonalPathRadii(std::move(radii));
    path->invalidateBounds();
    return path;
}

// Corners lie at points 1, 2 and 3, so a radius list for this path has three entries.
const std::vector<Point> kFivePoints{{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}};

TEST(OrthogonalPath, filletAnswersARadiusPathThenACircleAtEachCorner)
{
    const auto path = pathThrough<CLVOrthogonalPath>(kFivePoints);
    EXPECT_TRUE(path->acceptsFillet());
    // The arguments are the radius, the kind of corner, 0 for round and 1 for chamfer, and whether
    // circles are added. Three corners give one path and three circles, the path first.
    const CLVGraphic::GraphicList made = path->filletWithRadius(4, 0, true);
    ASSERT_EQ(made.size(), 4u);
    const auto *rounded = dynamic_cast<CLVOrthRadiusPath *>(made[0].get());
    ASSERT_TRUE(rounded);
    EXPECT_FALSE(rounded->acceptsFillet());
    EXPECT_EQ(rounded->orthogonalPathRadii(), (std::vector<double>{4, 4, 4}));
    EXPECT_EQ(rounded->connectionTarget().connectorSpec().orthogonalJoin(), CLVConnectorSpec::kOrthogonalJoinRadius);
    // The corner point itself does not move; the rounding is held in the radii and the join.
    EXPECT_EQ(rounded->pointForPathIndex(2), (Point{50, 50}));
    // Each circle sits inside its corner, a radius along each leg.
    const Point centres[] = {{46, 4}, {54, 46}, {96, 54}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Rect bounds = made[i + 1]->hiddenBounds();
        EXPECT_NEAR(bounds.size.width, 8, 1e-9);
        EXPECT_NEAR(bounds.origin.x + 4, centres[i].x, 1e-9);
        EXPECT_NEAR(bounds.origin.y + 4, centres[i].y, 1e-9);
        const auto &style = made[i + 1]->graphicStyle();
        ASSERT_TRUE(style);
        EXPECT_EQ(style->lineWidth(), 0.5);
        EXPECT_FALSE(style->drawsFill());
    }
    // A chamfer cuts the corners, and without circles there are none.
    const CLVGraphic::GraphicList cut = path->filletWithRadius(4, 1, false);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(dynamic_cast<CLVOrthRadiusPath &>(*cut[0]).connectionTarget().connectorSpec().orthogonalJoin(),
              CLVConnectorSpec::kOrthogonalJoinMiter);
}

// A knife crossing where the test says.
class RadiiKnife : public CLVGraphic, public KnifeRole {
public:
    explicit RadiiKnife(KnifeCut cut) : cut_(cut) {}
    const CLVGraphicClass &graphicClass() const override { return CLVGraphic::staticGraphicClass(); }
    GraphicRole *roleFor(RoleId id) override { return id == RoleId::Cutting ? roleAs<KnifeRole>(this) : CLVGraphic::roleFor(id); }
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

// A graphic of another kind, or null, answers {-1}, which cannot be taken for the empty list of a
// path without corners.
std::vector<double> radiiOf(const std::shared_ptr<CLVGraphic> &graphic)
{
    const auto *path = dynamic_cast<const CLVOrthRadiusPath *>(graphic.get());
    return path ? path->orthogonalPathRadii() : std::vector<double>{-1};
}

TEST(OrthRadiusPath, theRadiiFollowTheirCornersThroughTheKnifeAndThePicker)
{
    // Sliced in the third segment: the head keeps two corners, the tail one.
    {
        // The cut at (75, 50) leaves the head (0, 0) (50, 0) (50, 50) (75, 50) with corners 1 and
        // 2, and the tail (75, 50) (100, 50) (100, 100) with corner 3. The cut itself adds no
        // corner.
        const auto path = pathThrough<CLVOrthRadiusPath>(kFivePoints, {1, 2, 3});
        RadiiKnife knife({2, 0.5, {75, 50}, -1});
        const CLVGraphic::GraphicList pieces = path->cutWithKnife(knife);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(radiiOf(pieces[0]), (std::vector<double>{1, 2}));
        EXPECT_EQ(radiiOf(pieces[1]), (std::vector<double>{3}));
    }
    struct Drop {
        const char *name;
        Index vertex;
        std::vector<double> radii;
    };
    // Six points, corners 1 to 4.
    const Drop drops[] = {
        {"the third point takes the first two corners", 2, {3, 4}},
        {"the start takes the first", 0, {2, 3, 4}},
        {"the second point takes the first two", 1, {3, 4}},
        {"the point before the end takes the last", 4, {1, 2, 3}},
        {"the end takes the last", 5, {1, 2, 3}},
    };
    for (const Drop &drop : drops) {
        SCOPED_TRACE(drop.name);
        const auto path = pathThrough<CLVOrthRadiusPath>({{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {150, 100}},
                                                         {1, 2, 3, 4});
        // Dropping point 1 or 2 takes two points away, so six become four and two radii go.
        // Dropping the start, the end or point 4 takes one point; the neighbour of a dropped end
        // becomes the new end and loses its radius.
        const CLVGraphic::GraphicList dropped = path->dropVertexToClass(path->graphicClass(), {0, 0, {}, drop.vertex});
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(radiiOf(dropped[0]), drop.radii);
        const auto *result = dynamic_cast<const CLVOrthRadiusPath *>(dropped[0].get());
        ASSERT_TRUE(result);
        // The list must have one radius for each inner point and none for the two ends, or radii
        // would land on the wrong corners.
        EXPECT_EQ(Index(result->orthogonalPathRadii().size()), result->path().elementCount() - 2);
    }
    // Three points: a plain path.
    const auto elbow = pathThrough<CLVOrthRadiusPath>({{0, 0}, {50, 0}, {50, 50}}, {5});
    const CLVGraphic::GraphicList straight = elbow->dropVertexToClass(elbow->graphicClass(), {0, 0, {}, 1});
    ASSERT_EQ(straight.size(), 1u);
    // Its own class was asked for, but two points have no corner to hold a radius, so the result
    // is plain.
    EXPECT_EQ(&straight[0]->graphicClass(), &CLVPath::staticGraphicClass());

    // A jog in the second segment: two new corners at the join radius, where the segment was.
    const auto step = pathThrough<CLVOrthRadiusPath>({{0, 0}, {50, 0}, {50, 50}, {100, 50}}, {1, 2});
    // A value unlike both stored radii, so the new corners can be told apart. The old corners at
    // the segment's ends move sideways with its two parts and keep 1 and 2.
    step->connectionTarget().connectorSpec().setOrthogonalJoinRadius(7);
    RadiiKnife picker({1, 0.5, {50, 25}, -1});
    const CLVGraphic::GraphicList jogged = step->addVertexWithInsertPicker(picker);
    ASSERT_EQ(jogged.size(), 1u);
    EXPECT_EQ(radiiOf(jogged[0]), (std::vector<double>{1, 7, 7, 2}));
}

TEST(OrthRadiusPath, reportsTheRadiusOnlyAtAVertexsConnectionIndex)
{
    const auto path = pathThrough<CLVOrthRadiusPath>(kFivePoints, {1, 2, 3});
    EXPECT_TRUE(path->supportsDimensionReport(kReportRadius));
    CLVConnectorSpec halves;
    halves.setConnectorResolution(2);
    struct Row {
        Index index;
        double radius;
    };
    // Halves: two connection points a segment, so vertex v is index 2v.
    for (const Row row : {Row{2, 1}, Row{4, 2}, Row{6, 3}}) {
        // Corner v has radius v in this path, so indexes 2, 4 and 6 lead to points 1, 2 and 3 and
        // must report 1, 2 and 3.
        SCOPED_TRACE(row.index);
        const std::optional<std::vector<CLVReportInfo>> report = path->dimensionReport(kReportRadius, row.index, &halves);
        ASSERT_TRUE(report);
        ASSERT_EQ(report->size(), 1u);
        EXPECT_EQ(report->front().value(), row.radius);
    }
    // Index 3 is the middle of the second segment, between point 1 at index 2 and point 2 at index
    // 4, so the radius 2 of the following corner must not be reported for it.
    const std::optional<std::vector<CLVReportInfo>> between = path->dimensionReport(kReportRadius, 3, &halves);
    EXPECT_FALSE(between && between->size() == 1 && between->front().value() == 2);
}

} // namespace
} // namespace velloran
