#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/CLVSnap.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVJoin.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/group/InteractiveModeRole.h"
#include "model/group/PivotPlacementRole.h"
#include "model/guides/GuideLineRole.h"
#include "model/line/CLVLine.h"
#include "model/line/LineRole.h"
#include "model/shapes/RectangleFrameRole.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "model/shapes/rounded/CornerRadiiRole.h"
#include "model/connectors/CLVOrthConnector.h"
#include "model/image/CLVPDFImage.h"
#include "model/group/GroupConnectorRoles.h"
#include "model/hosts/ConnectorEndRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/hosts/MoveServiceRoles.h"
#include "model/hosts/CLVTextTarget.h"
#include "model/hosts/FlowAroundRole.h"
#include "model/hosts/PdfImageServicesRole.h"
#include "model/hosts/SwapRoles.h"
#include "model/path/conversions/PathWallRole.h"
#include "model/roles/ImageRole.h"
#include "model/rotator/CLVRotator.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/PathTextExportHost.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/roles/ContentMetricsRole.h"
#include "model/roles/CsvExportRole.h"
#include "model/roles/GraphicUrlRole.h"
#include "model/roles/FreeTransformGroupRole.h"
#include "model/roles/IconSetRole.h"
#include "model/roles/InspectorTreeRole.h"
#include "model/roles/LibraryConversionRole.h"
#include "model/roles/LibraryRecordRole.h"
#include "model/roles/PdfImagesRole.h"
#include "model/roles/TouchBarRole.h"
#include "model/roles/ImageGraphicRole.h"
#include "model/roles/NestedPivotRole.h"
#include "model/roles/PathRole.h"
#include "model/roles/SnappingRole.h"
#include "model/roles/TangentSnappingRole.h"
#include "model/roles/TapeRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/WallGraphicRole.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/walls/CLVWallPath.h"

#include <gtest/gtest.h>

#include <optional>

namespace velloran {
namespace {

// Two unrelated roles on one kind: each answer must land on its own base, at its own offset.
class FirstTestRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextEditing;
    virtual int first() const = 0;
};

class SecondTestRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Knobs;
    virtual int second() const = 0;
};

class TwoRoleGraphic : public CLVGraphic, public FirstTestRole, public SecondTestRole {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        switch (id) {
        case RoleId::TextEditing:
            return roleAs<FirstTestRole>(this);
        case RoleId::Knobs:
            return roleAs<SecondTestRole>(this);
        default:
            return CLVGraphic::roleFor(id);
        }
    }
    int first() const override { return 1; }
    int second() const override { return 2; }
};

TEST(GraphicRole, AnswersEachRoleAtItsOwnBaseAndNoneForOthers)
{
    auto graphic = std::make_shared<TwoRoleGraphic>();
    const CLVGraphic &asGraphic = *graphic;
    ASSERT_NE(graphic->role<FirstTestRole>(), nullptr);
    ASSERT_NE(asGraphic.role<SecondTestRole>(), nullptr);
    EXPECT_EQ(graphic->role<FirstTestRole>()->first(), 1);
    EXPECT_EQ(asGraphic.role<SecondTestRole>()->second(), 2);
    EXPECT_EQ(static_cast<const SecondTestRole *>(graphic.get()), asGraphic.role<SecondTestRole>());

    CLVGraphic plain;
    EXPECT_EQ(plain.role<FirstTestRole>(), nullptr);
    EXPECT_EQ(plain.role<SecondTestRole>(), nullptr);
}

// A role declared outside the core names its own id: the kind answers it beside the enum's, a
// graphic without it answers none, and no named id meets an enumerator or another name's.
class NamedTestRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("NamedTestRole");
    virtual int named() const = 0;
};

class OtherNamedTestRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("OtherNamedTestRole");
};

class NamedRoleGraphic : public TwoRoleGraphic, public NamedTestRole {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        return id == NamedTestRole::kRoleId ? roleAs<NamedTestRole>(this) : TwoRoleGraphic::roleFor(id);
    }
    int named() const override { return 3; }
};

TEST(GraphicRole, ARoleWithAnIdOfItsOwnIsAnsweredBesideTheEnumsRoles)
{
    static_assert(roleIdNamed("NamedTestRole") == NamedTestRole::kRoleId);
    static_assert(NamedTestRole::kRoleId != OtherNamedTestRole::kRoleId);
    static_assert((std::uint32_t(NamedTestRole::kRoleId) & 0x80000000u) != 0, "above every enumerator");
    NamedRoleGraphic graphic;
    ASSERT_NE(graphic.role<NamedTestRole>(), nullptr);
    EXPECT_EQ(graphic.role<NamedTestRole>()->named(), 3);
    EXPECT_EQ(graphic.role<FirstTestRole>()->first(), 1);
    EXPECT_EQ(graphic.role<OtherNamedTestRole>(), nullptr);
    EXPECT_EQ(TwoRoleGraphic().role<NamedTestRole>(), nullptr);
}

std::shared_ptr<CLVGraphic> makeKind(const char *className)
{
    const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(className));
    return graphicClass && graphicClass->make ? graphicClass->make() : nullptr;
}

// Every path-like kind answers the path role on itself, with the drawing path and the snapping
// to its own points beside it; pictures, guides and groups are no paths.
TEST(GraphicRole, PathKindsAnswerThePathRoleAndOtherKindsNone)
{
    struct Row {
        const char *className;
        bool path;
    };
    const Row rows[] = {
        {"CLVBezier", true},        {"CLVContinuousBezier", true}, {"CLVQuadraticBezier", true},
        {"CLVQuadContinuousBezier", true}, {"CLVPencilBez", true}, {"CLVBrushBez", true},
        {"CLVSilhouette", true},    {"CLVPath", true},             {"CLVPolygon", true},
        {"CLVRectangle", true},     {"CLVLine", true},             {"CLVOval", true},
        {"CLVArc", true},           {"CLVPathPath", true},         {"CLVOrthConnector", true},
        {"CLVImage", false},        {"CLVGroup", false},           {"CLVJoin", false},
        {"CLVPivotInteractive", false}, {"CLVGraphic", false},
    };
    const BezierPath square = BezierPath::withRect({0, 0, 10, 10});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const std::shared_ptr<CLVGraphic> graphic = makeKind(row.className);
        ASSERT_NE(graphic, nullptr);
        PathRole *path = graphic->role<PathRole>();
        ASSERT_EQ(path != nullptr, row.path);
        EXPECT_EQ(graphic->role<SnappingRole>() != nullptr, row.path);
        if (!row.path)
            continue;
        // The role is the graphic itself: what it sets, the graphic holds.
        EXPECT_EQ(static_cast<CLVGraphic *>(&path->pathGraphic()), graphic.get());
        path->setBezPath(square);
        EXPECT_EQ(graphic->bezPath()->bounds(), square.bounds());
        EXPECT_EQ(path->path().elementCount(), square.elementCount());
        ASSERT_NE(graphic->role<DrawingPathRole>(), nullptr);
        EXPECT_TRUE(graphic->role<DrawingPathRole>()->bezPathForDrawing().has_value());
        const CLVGraphic &asConst = *graphic;
        EXPECT_EQ(asConst.role<PathRole>(), path);
    }
}

// A join draws its members' paths as one: it answers the drawing path, not the path role.
TEST(GraphicRole, JoinAnswersTheDrawingPathOfItsMembers)
{
    auto join = std::make_shared<CLVJoin>();
    for (const Rect &box : {Rect{0, 0, 10, 10}, Rect{20, 0, 10, 10}}) {
        auto member = std::make_shared<CLVBezier>();
        member->setBezPath(BezierPath::withRect(box));
        join->groupAddGraphic(member);
    }
    EXPECT_EQ(join->role<PathRole>(), nullptr);
    auto *drawing = join->role<DrawingPathRole>();
    ASSERT_NE(drawing, nullptr);
    const std::optional<BezierPath> drawn = drawing->bezPathForDrawing();
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->bounds(), (Rect{0, 0, 30, 10}));
}

// Nested pivots are a group's: a plain group answers the pivot knobs of the pivot groups inside
// it, a path answers none.
TEST(GraphicRole, GroupsAnswerTheirMembersNestedPivots)
{
    auto pivotGroup = std::make_shared<CLVPivotInteractive>();
    auto member = std::make_shared<CLVBezier>();
    member->setBezPath(BezierPath::withRect({0, 0, 10, 10}));
    pivotGroup->groupAddGraphic(member);
    auto outer = std::make_shared<CLVGroup>();
    outer->groupAddGraphic(pivotGroup);

    EXPECT_EQ(member->role<NestedPivotRole>(), nullptr);
    const NestedPivotRole *pivots = outer->role<NestedPivotRole>();
    ASSERT_NE(pivots, nullptr);
    EXPECT_TRUE(pivots->anyNestedPivots());
    EXPECT_EQ(pivots->numberNestedPivotKnobs(), pivotGroup->numberNestedPivotKnobs());
    EXPECT_GT(pivots->numberNestedPivotKnobs(), 0);

    auto empty = std::make_shared<CLVGroup>();
    ASSERT_NE(empty->role<NestedPivotRole>(), nullptr);
    EXPECT_FALSE(empty->role<NestedPivotRole>()->anyNestedPivots());
}

// Callers outside the group room ask the class table whether a graphic is a group: for every
// registered kind it must agree with the C++ class, in the mutable, const and shared forms alike.
TEST(GraphicRole, TheClassTableSaysAGroupExactlyForEveryGroupClass)
{
    int groups = 0;
    for (const QString &name : registeredGraphicClassNames()) {
        const CLVGraphicClass *graphicClass = graphicClassNamed(name);
        ASSERT_NE(graphicClass, nullptr) << name.toStdString();
        if (!graphicClass->make)
            continue;
        const std::shared_ptr<CLVGraphic> graphic = graphicClass->make();
        ASSERT_NE(graphic, nullptr) << name.toStdString();
        auto *group = dynamic_cast<CLVGroup *>(graphic.get());
        EXPECT_EQ(CLVGroup::asGroup(graphic.get()), group) << name.toStdString();
        EXPECT_EQ(CLVGroup::asGroup(static_cast<const CLVGraphic *>(graphic.get())), group) << name.toStdString();
        EXPECT_EQ(CLVGroup::asGroup(graphic).get(), group) << name.toStdString();
        groups += group != nullptr;
    }
    EXPECT_GE(groups, 5);
    EXPECT_EQ(CLVGroup::asGroup(static_cast<const CLVGraphic *>(nullptr)), nullptr);
}

// The twist gesture and the touch bar turn what answers an angle role: turned rectangles and ovals,
// pivot groups; a plain rectangle and a free-transform group answer neither. Free-transform and
// pivot groups answer the free-transform group role, no other interactive group does.
TEST(GraphicRole, TurnedShapesAndPivotGroupsAnswerTheirAngleRoles)
{
    struct Row {
        const char *className;
        bool rotatedRect;
        bool pivot;
        bool freeTransform;
    };
    const Row rows[] = {
        {"CLVRotatedRect", true, false, false},      {"CLVRotatedOval", true, false, false},
        {"CLVPivotInteractive", false, true, true},  {"CLVRectangle", false, false, false},
        {"CLVFreeTransformInteractive", false, false, true}, {"CLVInteractive", false, false, false},
        {"CLVScaleInteractive", false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const std::shared_ptr<CLVGraphic> graphic = makeKind(row.className);
        ASSERT_NE(graphic, nullptr);
        auto *rotated = graphic->role<RotatedRectAngleRole>();
        EXPECT_EQ(rotated != nullptr, row.rotatedRect);
        EXPECT_EQ(graphic->role<PivotAngleRole>() != nullptr, row.pivot);
        EXPECT_EQ(graphic->role<FreeTransformGroupRole>() != nullptr, row.freeTransform);
        if (rotated) {
            rotated->setAngleRotatedRect(0.5);
            EXPECT_DOUBLE_EQ(rotated->angleRotatedRect(), 0.5);
            const auto &shape = dynamic_cast<const CLVRotatedRect &>(*graphic);
            EXPECT_DOUBLE_EQ(rotated->widthRotatedRect(), shape.widthRotatedRect());
            EXPECT_DOUBLE_EQ(rotated->heightRotatedRect(), shape.heightRotatedRect());
            EXPECT_EQ(rotated->centerRotatedRect(), shape.centerRotatedRect());
        }
    }
}

// What the details drawer, the attribute bar and the palettes read of shapes, lines and
// interactive groups from outside their rooms: each kind answers the roles of its family, and
// what is set through a role is what the kind holds.
TEST(GraphicRole, FramedShapesLinesAndInteractiveGroupsAnswerTheirReadersRoles)
{
    struct Row {
        const char *className;
        bool frame;
        bool radii;
        bool line;
        bool guide;
        bool placement;
        std::optional<InteractiveGroupMode> mode;
    };
    using M = InteractiveGroupMode;
    const Row rows[] = {
        {"CLVRectangle", true, false, false, false, false, {}},
        {"CLVSquare", true, false, false, false, false, {}},
        {"CLVOval", true, false, false, false, false, {}},
        {"CLVCircle", true, false, false, false, false, {}},
        {"CLVDiamond", true, false, false, false, false, {}},
        {"CLVRadiusRectangle", true, true, false, false, false, {}},
        {"CLVRoundedRectangle", true, true, false, false, false, {}},
        {"CLVRotatedRect", false, false, false, false, false, {}},
        {"CLVPath", false, false, false, false, false, {}},
        {"CLVLine", false, false, true, false, false, {}},
        {"CLVTicker", false, false, true, false, false, {}},
        {"CLVVerticalGuide", false, false, true, true, false, {}},
        {"CLVHorizontalGuide", false, false, true, true, false, {}},
        {"CLVGroup", false, false, false, false, false, {}},
        {"CLVInteractive", false, false, false, false, false, M::Interactive},
        {"CLVScaleEditInteractive", false, false, false, false, false, M::ScaleEdit},
        {"CLVScaleInteractive", false, false, false, false, false, M::Scale},
        {"CLVUniformScaleInteractive", false, false, false, false, false, M::UniformScale},
        {"CLVFreezeInteractive", false, false, false, false, false, M::Freeze},
        {"CLVFreeTransformInteractive", false, false, false, false, false, M::FreeTransform},
        {"CLVPivotInteractive", false, false, false, false, true, M::Pivot},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const std::shared_ptr<CLVGraphic> graphic = makeKind(row.className);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->role<RectangleFrameRole>() != nullptr, row.frame);
        EXPECT_EQ(graphic->role<CornerRadiiRole>() != nullptr, row.radii);
        EXPECT_EQ(graphic->role<LineRole>() != nullptr, row.line);
        EXPECT_EQ(graphic->role<GuideLineRole>() != nullptr, row.guide);
        EXPECT_EQ(graphic->role<PivotPlacementRole>() != nullptr, row.placement);
        const auto *mode = graphic->role<InteractiveModeRole>();
        ASSERT_EQ(mode != nullptr, row.mode.has_value());
        if (mode)
            EXPECT_EQ(mode->interactiveMode(), *row.mode);
    }

    // The frame rebuilds the kind's own outline in the rectangle; the radii are the kind's.
    const auto rectangle = std::dynamic_pointer_cast<CLVRadiusRectangle>(makeKind("CLVRadiusRectangle"));
    ASSERT_NE(rectangle, nullptr);
    auto *radii = rectangle->role<CornerRadiiRole>();
    radii->setCornerRadiusAt(7, 2);
    radii->setCornerRadiusAt(3, 9);
    EXPECT_DOUBLE_EQ(rectangle->radiusForCorner(2), 7);
    EXPECT_DOUBLE_EQ(radii->cornerRadiusAt(3), 3);
    radii->setTickledCorner(1);
    EXPECT_EQ(rectangle->lastTickledVertex(), 1);
    rectangle->role<RectangleFrameRole>()->bezCreateWithRect(Rect{{10, 20}, {100, 50}});
    EXPECT_EQ(rectangle->definingRect(), (Rect{{10, 20}, {100, 50}}));
    EXPECT_GT(rectangle->bezPath().elementCount(), 4);
    radii->setEveryCornerRadius(4);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_DOUBLE_EQ(rectangle->radiusForCorner(corner), 4);

    // A line's ends through its role.
    const auto line = CLVLine::defaultLineWithStart(CLVLine::staticGraphicClass(), {1, 2}, {30, 40});
    Point start;
    Point end;
    ASSERT_TRUE(line->role<LineRole>()->loadLinePoints(&start, &end));
    EXPECT_EQ(start, (Point{1, 2}));
    EXPECT_EQ(end, (Point{30, 40}));
}

// The path roles that are views rather than bases reach the kind's own overrides, and a view
// asked again is the one asked first (callers may keep what roleFor answered while the graphic
// lives); a copy answers views of its own.
TEST(GraphicRole, PathRoleViewsAnswerForTheirKind)
{
    const auto line = CLVLine::defaultLineWithStart(CLVLine::staticGraphicClass(), {1, 2}, {30, 40});
    const auto path = makeKind("CLVBezier");
    ASSERT_NE(path, nullptr);
    auto *points = line->role<SnapPointsRole>();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->nSnappingPoints(), 3);
    EXPECT_EQ(points->nSnappingLines(), 1);
    Point a;
    Point b;
    points->snappingLineAtIndex(0, &a, &b);
    EXPECT_EQ(a, (Point{1, 2}));
    EXPECT_EQ(b, (Point{30, 40}));
    EXPECT_EQ(line->role<SnapPointsRole>(), points);
    EXPECT_TRUE(line->role<TapeRole>()->useLengthAndAngleForTapeCreate());
    EXPECT_FALSE(path->role<TapeRole>()->useLengthAndAngleForTapeCreate());
    EXPECT_TRUE(line->role<TangentSnappingRole>()->acceptsTangentSnapRefine());
    EXPECT_FALSE(path->role<TangentSnappingRole>()->acceptsTangentSnapRefine());
    TapeMarkInfo mark;
    mark.width = 7;
    EXPECT_EQ(path->role<TapeRole>()->prepareEditingCursorTapePoint({0, 0}, &mark), kTapeCursorStateNone);
    EXPECT_EQ(mark.width, 0);
    EXPECT_EQ(line->role<DrawingPathRole>()->bezPathForDrawing(), std::optional<BezierPath>(line->role<PathRole>()->path()));
    EXPECT_FALSE(line->role<ArrowRole>()->arrowIsOn());
    const std::shared_ptr<CLVGraphic> copy = line->copyWithZone();
    auto *copied = copy->role<SnapPointsRole>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(static_cast<GraphicRole *>(copied), static_cast<GraphicRole *>(points));
    EXPECT_EQ(copied->nSnappingPoints(), 3);
    // Roles the path neither derives from nor views are none.
    EXPECT_EQ(path->role<ImageReplacementRole>(), nullptr);
}

// Groups, the canvas and text links ask connectors for their ends through the roles: both
// connector kinds answer them as the graphic itself, paths and groups none.
TEST(GraphicRole, ConnectorsAnswerTheConnectionRolesAndOtherKindsNone)
{
    struct Row {
        const char *className;
        bool connector;
    };
    const Row rows[] = {
        {"CLVConnector", true}, {"CLVOrthConnector", true}, {"CLVPath", false},
        {"CLVBezier", false},   {"CLVGroup", false},        {"CLVImage", false},
        // Orthogonal paths are paths: they never attach.
        {"CLVOrthogonalPath", false}, {"CLVOrthRadiusPath", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const std::shared_ptr<CLVGraphic> graphic = makeKind(row.className);
        ASSERT_NE(graphic, nullptr);
        const CLVGraphic &asConst = *graphic;
        const ConnectionTargetRole *target = asConst.role<ConnectionTargetRole>();
        ConnectorRole *connector = graphic->role<ConnectorRole>();
        ASSERT_EQ(target != nullptr, row.connector);
        ASSERT_EQ(connector != nullptr, row.connector);
        // The steps of targets leaving and groups changing come with the connection roles.
        EXPECT_EQ(graphic->role<ConnectorEndRole>() != nullptr, row.connector);
        EXPECT_EQ(graphic->role<GroupConnectorRole>() != nullptr, row.connector);
        EXPECT_EQ(graphic->role<TextLinkDangleRole>() != nullptr, row.connector);
        if (!row.connector)
            continue;
        EXPECT_EQ(target->connectionTargetEnds().targetGraphicForSpot(ConnectionTargetEnds::kSourceSpot), nullptr);
        // The path roles still answer beside the connection ones.
        EXPECT_NE(graphic->role<PathRole>(), nullptr);
    }
}

// Group commands ask members for their arrows, crossovers and tile images through the roles:
// every path kind answers arrows and crossovers, images the
// replacement, walls the wall path role and straight walls and their kinds (the polyline wall among
// them) the gradient one.
TEST(GraphicRole, DecorationAndImageRolesAnswerTheirKindsOnly)
{
    struct Row {
        const char *className;
        bool path;
        bool image;
        bool wall = false;
        bool straightWall = false;
    };
    const Row rows[] = {
        {"CLVBezier", true, false},   {"CLVRectangle", true, false}, {"CLVOrthConnector", true, false},
        {"CLVImage", false, true},    {"CLVPDFImage", false, true},  {"CLVGroup", false, false},
        {"CLVPathPath", true, false, true, true}, {"CLVWallLine", true, false, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const std::shared_ptr<CLVGraphic> graphic = makeKind(row.className);
        ASSERT_NE(graphic, nullptr);
        const CLVGraphic &asConst = *graphic;
        EXPECT_EQ(asConst.role<ArrowRole>() != nullptr, row.path);
        EXPECT_EQ(asConst.role<CrossOverRole>() != nullptr, row.path);
        EXPECT_EQ(graphic->role<ImageReplacementRole>() != nullptr, row.image);
        // Every wall rejoins its ends when a group moves it; gradients lie across straight walls.
        EXPECT_EQ(graphic->role<WallPathRole>() != nullptr, row.wall);
        EXPECT_EQ(asConst.role<GradientWallRole>() != nullptr, row.straightWall);
        if (row.path)
            EXPECT_FALSE(asConst.role<ArrowRole>()->arrowIsOn());
    }
}

// The families that only some kinds take: which kinds answer each, and that a kind without the
// role still gets the base answers through the callers' helpers.
TEST(GraphicRole, MetricsInspectorLibraryTouchBarAndExportRolesAnswerTheirKindsOnly)
{
    struct Row {
        const char *className;
        bool metrics;
        bool tree;
        bool library;
        bool record;
        bool pdf;
        bool touchBar;
        bool csv;
    };
    const Row rows[] = {
        // class                 metrics tree   library record pdf    touch  csv
        {"CLVBezier",            true,  false, false, false, false, true,  true},
        {"CLVLine",              true,  false, false, false, false, true,  true},
        {"CLVRectangle",         true,  false, false, false, false, true,  true},
        {"CLVOval",              true,  false, false, false, false, true,  true},
        {"CLVCircle",            true,  false, true,  false, false, true,  true},
        {"CLVSquare",            true,  false, true,  false, false, true,  true},
        {"CLVGroup",             true,  true,  true,  true,  true,  true,  false},
        {"CLVJoin",              true,  true,  true,  true,  true,  true,  false},
        {"CLVPivotInteractive",  true,  true,  true,  true,  true,  true,  false},
        {"CLVImage",             true,  false, false, false, false, false, false},
        {"CLVPDFImage",          true,  false, false, false, true,  false, false},
        {"CLVGraphic",           false, false, false, false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const std::shared_ptr<CLVGraphic> graphic = makeKind(row.className);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->role<ContentMetricsRole>() != nullptr, row.metrics);
        EXPECT_EQ(graphic->role<InspectorTreeRole>() != nullptr, row.tree);
        EXPECT_EQ(graphic->role<IconSetRole>() != nullptr, row.tree);
        EXPECT_EQ(graphic->role<LibraryConversionRole>() != nullptr, row.library);
        EXPECT_EQ(graphic->role<LibraryRecordRole>() != nullptr, row.record);
        EXPECT_EQ(graphic->role<PdfImagesRole>() != nullptr, row.pdf);
        EXPECT_EQ(graphic->role<TouchBarRole>() != nullptr, row.touchBar);
        EXPECT_EQ(graphic->role<CsvExportRole>() != nullptr, row.csv);
        // No kind carries a link of its own.
        EXPECT_EQ(graphic->role<GraphicUrlRole>(), nullptr);
        // Whatever the kind, an empty graphic holds no words.
        EXPECT_FALSE(graphicHasContent(*graphic, kContentMetricWords));
        if (!row.tree)
            EXPECT_EQ(graphic->gPropertyForKey(QString::fromLatin1(CLVGraphic::kGPropertyPositionKey)),
                      graphic->gPositionText());
        if (!row.metrics) {
            EXPECT_EQ(graphicPrimaryContentMetric(*graphic), kContentMetricNone);
            EXPECT_EQ(graphicMetricForContent(*graphic, kContentMetricArea), 0.0);
            EXPECT_TRUE(graphicSupportsDimensionReport(*graphic, kReportPositionAndSize));
            EXPECT_FALSE(graphicSupportsDimensionReport(*graphic, kReportRadius));
            ASSERT_TRUE(graphicDimensionReport(*graphic, kReportArea, 0, nullptr).has_value());
        }
    }

    // An empty plain group: no touch bar of its own, nothing to convert, no icon set, and
    // "Graphics: 0" in its position row.
    auto group = makeKind("CLVGroup");
    EXPECT_EQ(group->role<TouchBarRole>()->preferredTouchBar(), QStringLiteral("com.velloran.text.group.touchbarID"));
    EXPECT_FALSE(group->role<LibraryConversionRole>()->requiresLibraryConversion());
    EXPECT_FALSE(group->role<IconSetRole>()->possibleIconSetSpecifier());
    EXPECT_EQ(group->role<InspectorTreeRole>()->gPropertyChildrenCount(), 0);
    EXPECT_TRUE(group->role<InspectorTreeRole>()->gPropertyIsExpandable());
    EXPECT_EQ(group->gPropertyForKey(QString::fromLatin1(CLVGraphic::kGPropertyPositionKey)),
              QStringLiteral("Graphics: 0"));
    // A circle is stored in libraries as an oval; a bare path answers no library role.
    auto circle = makeKind("CLVCircle");
    EXPECT_TRUE(circle->role<LibraryConversionRole>()->requiresLibraryConversion());
    EXPECT_FALSE(circle->role<LibraryConversionRole>()->requiresLibraryImageIcon());
    auto pivot = makeKind("CLVPivotInteractive");
    EXPECT_EQ(pivot->role<TouchBarRole>()->preferredTouchBar(), QStringLiteral("com.velloran.rotate.select.one.touchbarID"));
    EXPECT_EQ(makeKind("CLVBezier")->role<TouchBarRole>()->preferredTouchBar(), QString());
    // An empty path has no line to write.
    EXPECT_TRUE(makeKind("CLVBezier")->role<CsvExportRole>()->exportCSVString(PathTextExportHost()).isEmpty());
}

// The document's swaps, the gestures, the conversions and the Services requestor ask kinds for
// their parameters through roles: each kind answers its own families at its own base, and no kind
// yet takes the families of graphics still to come (stars, dimensions, walls, instant alpha).
TEST(GraphicRole, SwapGestureAndPictureRolesAnswerTheirKindsOnly)
{
    struct Row {
        const char *className;
        bool arc;
        bool image;
        bool pdf;
        bool flowAround;
        bool textTarget;
    };
    const Row rows[] = {
        {"CLVArc", true, false, false, false, true},      {"CLVBezier", false, false, false, false, true},
        {"CLVRectangle", false, false, false, false, true}, {"CLVImage", false, true, false, false, false},
        {"CLVPDFImage", false, true, true, false, false},  {"CLVGroup", false, false, false, true, false},
        {"CLVGraphic", false, false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const std::shared_ptr<CLVGraphic> graphic = makeKind(row.className);
        ASSERT_NE(graphic, nullptr);
        const CLVGraphic &asConst = *graphic;
        EXPECT_EQ(graphic->role<ArcRole>() != nullptr, row.arc);
        EXPECT_EQ(asConst.role<ArcOrientationRole>() != nullptr, row.arc);
        EXPECT_EQ(graphic->role<ImageRole>() != nullptr, row.image);
        EXPECT_EQ(graphic->role<ImageDataRole>() != nullptr, row.image);
        EXPECT_EQ(asConst.role<PdfPageRole>() != nullptr, row.pdf);
        EXPECT_EQ(graphic->role<PdfImageServicesRole>() != nullptr, row.pdf);
        EXPECT_EQ(asConst.role<FlowAroundRole>() != nullptr, row.flowAround);
        EXPECT_EQ(graphic->role<CLVTextTarget>() != nullptr, row.textTarget);
        EXPECT_EQ(graphic->role<StellateRole>(), nullptr);
        EXPECT_EQ(graphic->role<AutoDimensionRole>(), nullptr);
        EXPECT_EQ(graphic->role<PathWallRole>(), nullptr);
    }

    // What the role changes is the kind's own state.
    const std::shared_ptr<CLVGraphic> arc = makeKind("CLVArc");
    ArcRole *angles = arc->role<ArcRole>();
    angles->setStartAngleArc(0.25);
    angles->setEndAngleArc(1.5);
    EXPECT_DOUBLE_EQ(arc->role<ArcRole>()->startAngleArc(), 0.25);
    EXPECT_DOUBLE_EQ(arc->role<ArcRole>()->endAngleArc(), 1.5);
    auto group = std::make_shared<CLVGroup>();
    EXPECT_EQ(group->role<FlowAroundRole>(), static_cast<FlowAroundRole *>(group.get()));
}

// The pictures, the walls, the interactive groups and the orthogonal connectors are found
// through their roles or their class, as the graphic itself, by code outside their rooms; every
// other kind answers none.
TEST(GraphicRole, PicturesWallsInteractivesAndOrthogonalConnectorsAnswerThemselves)
{
    struct Row {
        const char *className;
        bool image;
        bool pdf;
        bool wall;
        bool interactive;
        bool orthogonal;
    };
    const Row rows[] = {
        {"CLVImage", true, false, false, false, false},      {"CLVPDFImage", true, true, false, false, false},
        {"CLVPathPath", false, false, true, false, false},   {"CLVBezier", false, false, false, false, false},
        {"CLVGroup", false, false, false, false, false},     {"CLVScaleInteractive", false, false, false, true, false},
        {"CLVPivotInteractive", false, false, false, true, false}, {"CLVOrthConnector", false, false, false, false, true},
        {"CLVConnector", false, false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        const std::shared_ptr<CLVGraphic> graphic = makeKind(row.className);
        ASSERT_NE(graphic, nullptr);
        const CLVGraphic *asConst = graphic.get();
        const CLVImage *image = imageGraphicOf(asConst);
        EXPECT_EQ(image != nullptr, row.image);
        if (image)
            EXPECT_EQ(static_cast<const CLVGraphic *>(image), asConst);
        const CLVPDFImage *pdf = placedPdfOf(asConst);
        EXPECT_EQ(pdf != nullptr, row.pdf);
        if (pdf)
            EXPECT_EQ(static_cast<const CLVGraphic *>(pdf), asConst);
        CLVWallPath *wall = wallGraphicOf(graphic.get());
        EXPECT_EQ(wall != nullptr, row.wall);
        if (wall)
            EXPECT_EQ(static_cast<CLVGraphic *>(wall), graphic.get());
        EXPECT_EQ(CLVInteractive::asInteractive(asConst) != nullptr, row.interactive);
        CLVOrthConnector *orthogonal = CLVOrthConnector::asOrthConnector(graphic.get());
        EXPECT_EQ(orthogonal != nullptr, row.orthogonal);
        if (orthogonal)
            EXPECT_EQ(static_cast<CLVGraphic *>(orthogonal), graphic.get());
    }
    EXPECT_EQ(imageGraphicOf(static_cast<CLVGraphic *>(nullptr)), nullptr);
    EXPECT_EQ(CLVInteractive::asInteractive(nullptr), nullptr);
}

} // namespace
} // namespace velloran
