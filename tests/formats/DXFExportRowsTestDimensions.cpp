// Arrows and dimensions to DXF: heads as filled outlines each under its own handle, nothing for
// heads of no fill and no line; dimension lines broken round a "Dimension" text, extension lines,
// centre dimensions with their mark and diameter dimensions with their diameter line and heads
// (through stand-ins, and through the program's own kinds on a circle); every tag unchanged
// afterwards.
#include "formats/DXFExportRowsSupport.h"

#include "attributes/CLVAlongArrowShape.h"
#include "attributes/CLVMutableArrow.h"
#include "formats/dxf/entities/DXFHatchEntity.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "formats/dxf/export/DXFDimensionExport.h"
#include "formats/dxf/export/DXFExportRows.h"
#include "model/dimensiongraphics/CLVCenterDimension.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/hosts/DxfExportRoles.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/ovals/CLVCircle.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::ExportBench;
using test::exportStyle;
using test::pairValue;

BezierPath segment(Point from, Point to)
{
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

// By default the heads take the curve's colours and the style argument is ignored. Only with
// ownStyle does the style reach the arrow.
std::shared_ptr<const CLVArrow> bothEnds(bool ownStyle = false, std::shared_ptr<const CLVGraphicStyle> style = nullptr)
{
    CLVMutableArrow arrow;
    arrow.setArrowAtFrontEnd(true);
    arrow.setArrowAtBackEnd(true);
    if (ownStyle) {
        // The head style belongs with this switch off, since with it on the heads follow the
        // curve.
        arrow.setUseCurveFillAndStrokeColor(false);
        arrow.setArrowGraphicStyle(std::move(style));
    }
    return std::make_shared<const CLVArrow>(arrow);
}

// An outline is written as an LWPOLYLINE or, when it has curves, as a SPLINE, so both are counted
// together. A LINE or a HATCH does not count.
int outlineCount(const QStringList &types)
{
    return int(types.count(QStringLiteral("LWPOLYLINE")) + types.count(QStringLiteral("SPLINE")));
}

TEST(DXFExportRowsArrows, HeadsAreFilledOutlinesOfTheirOwn)
{
    {
        // Each block has a bench of its own, so used handles and entities from one case cannot
        // leak into the next.
        ExportBench bench;
        auto line = bench.place(std::make_shared<CLVLine>(), "4F200000");
        line->setBezPath(segment({0, 0}, {100, 0}));
        line->setArrow(bothEnds());
        dxfWriteGraphicEntities(*line, bench.target);
        const QStringList types = bench.types();
        ASSERT_FALSE(types.isEmpty());
        EXPECT_EQ(types.front(), QStringLiteral("LINE"));
        // The line itself is a LINE, so the two outlines counted here can only be the heads.
        EXPECT_EQ(outlineCount(types), 2) << types.join(',').toStdString();
        EXPECT_EQ(types.count(QStringLiteral("HATCH")), 2) << "solid heads are filled";
        for (const auto &entity : bench.entities) {
            if (auto *hatch = dynamic_cast<DXFHatchEntity *>(entity.get())) {
                EXPECT_EQ(hatch->boundaries().size(), 1u) << "each head's fill lies within its outline";
            }
        }
        const QStringList handles = bench.entityHandles();
        // The set drops duplicates, so the sizes agree only if all handles differ. Two entities
        // without a handle would both give an empty string and fail here too.
        EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size());
        // The line is shortened under the heads.
        EXPECT_GT(pairValue(*bench.entities.front(), 10), bench.map().x(0));
        // Several entities come from one graphic, each under its own handle, yet the graphic must
        // leave the export with the tag it came in with.
        EXPECT_EQ(line->graphicTagString(), QStringLiteral("4F200000"));
        EXPECT_EQ(line->graphicStyle()->lineWidth(), 1) << "the host's own style is put back";
    }
    {
        // Heads in their own style that neither fills nor strokes write nothing.
        ExportBench bench;
        auto line = bench.place(std::make_shared<CLVLine>(), "4F200000");
        line->setBezPath(segment({0, 0}, {100, 0}));
        line->setArrow(bothEnds(true, exportStyle(false, false)));
        dxfWriteGraphicEntities(*line, bench.target);
        // The exact list also rules out empty outlines and fills, not just visible ones.
        EXPECT_EQ(bench.types(), QStringList{"LINE"});
    }
    {
        // An arrow of shapes along the path only writes those shapes.
        ExportBench bench;
        auto line = bench.place(std::make_shared<CLVLine>(), "4F200000");
        line->setBezPath(segment({0, 0}, {100, 0}));
        CLVAlongArrowShape along(CLVArrowShape(BezierPath::withRect(Rect(-2, -2, 4, 4)), QStringLiteral("Square"), false));
        along.setOnArrowShape(true);
        along.setRepeatAlongArrowShape(25);
        CLVMutableArrow arrow;
        arrow.setAlongArrowShape(along);
        line->setArrow(std::make_shared<const CLVArrow>(arrow));
        // Neither end is switched on in this arrow, so the shape along the path alone has to turn
        // the arrow on. Without that the export would have nothing to add to the line.
        ASSERT_TRUE(line->arrowIsOn());
        dxfWriteGraphicEntities(*line, bench.target);
        const QStringList types = bench.types();
        ASSERT_FALSE(types.isEmpty());
        EXPECT_EQ(types.front(), QStringLiteral("LINE"));
        EXPECT_GE(outlineCount(types), 2) << types.join(',').toStdString();
        // Past the leading LINE there may be only straight outlines and fills. A second LINE or a
        // SPLINE fails.
        for (const QString &type : types.mid(1))
            EXPECT_TRUE(type == QLatin1String("LWPOLYLINE") || type == QLatin1String("HATCH")) << type.toStdString();
    }
}

// A line dimension of the kinds to come.
class LineDimensionStandIn : public CLVBezier, public DxfLineDimensionExportRole {
public:
    explicit LineDimensionStandIn(DxfLineDimensionKind kind) : kind_(kind) {}
    GraphicRole *roleFor(RoleId id) override
    {
        return id == DxfLineDimensionExportRole::kRoleId ? roleAs<DxfLineDimensionExportRole>(this) : CLVBezier::roleFor(id);
    }
    const CLVGraphicClass &graphicClass() const override
    {
        static const CLVGraphicClass full{.name = "CLVFullDimension", .superclass = &CLVBezier::staticGraphicClass()};
        static const CLVGraphicClass external{.name = "CLVExternalDimension", .superclass = &CLVBezier::staticGraphicClass()};
        return kind_ == DxfLineDimensionKind::External ? external : full;
    }
    DxfLineDimensionKind dxfLineDimensionKind() const override { return kind_; }
    // The dimension line runs at y 50 from x 0 to 100. The extension lines below rise from y 0 to
    // 55, so they pass it by 5.
    BezierPath dimensionPathForDrawing() override { return segment({0, 50}, {100, 50}); }
    BezierPath aRefPath() override { return segment({0, 0}, {0, 55}); }
    BezierPath bRefPath() override { return segment({100, 0}, {100, 55}); }
    Point aRefPoint() const override { return {0, 0}; }
    Point bRefPoint() const override { return {100, 0}; }
    Point aArrowTail() const override { return {0, 50}; }
    Point bArrowTail() const override { return {100, 50}; }
    std::optional<DxfDimensionTextBox> dimension() override
    {
        // The text box spans x 40 to 60 and y 44 to 56, so the line at y 50 runs through it. Its
        // style neither strokes nor fills.
        return DxfDimensionTextBox{kAnnotationFormatDimension, voidSize, exportStyle(false, false), Rect(40, 44, 20, 12)};
    }
    double voidSize = 0;

private:
    DxfLineDimensionKind kind_;
};

TEST(DXFExportRowsDimensions, DimensionLinesBreakRoundTheirText)
{
    // The field lines is the exact number of LINE entities expected, extension lines included.
    struct Case {
        const char *name;
        DxfLineDimensionKind kind;
        double voidSize;
        int lines;
    };
    // The second case keeps the same text box across the line but has no void, and the line stays
    // whole: 1 + 2 = 3. With a void of 3 it splits in two: 2 + 2 = 4.
    const Case cases[] = {
        {"full, void 3: two pieces and two extension lines", DxfLineDimensionKind::Full, 3, 4},
        {"full, void 0: one line and two extension lines", DxfLineDimensionKind::Full, 0, 3},
        {"external: two leaders and two extension lines", DxfLineDimensionKind::External, 3, 4},
        {"automatic line: the broken line only", DxfLineDimensionKind::AutoLine, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportBench bench;
        auto dimension = bench.place(std::make_shared<LineDimensionStandIn>(c.kind), "4F200000");
        dimension->voidSize = c.voidSize;
        dxfEntitiesWithStyleTable(*dimension, bench.target);
        // Comparing with a list of nothing but LINE checks the number and the type at once, so a
        // text or outline entity would fail too.
        EXPECT_EQ(bench.types(), QStringList(c.lines, QStringLiteral("LINE")));
        const QStringList handles = bench.entityHandles();
        ASSERT_FALSE(handles.isEmpty());
        // The first entity takes the graphic's own tag as its handle, and the later ones need new
        // handles.
        EXPECT_EQ(handles.front(), QStringLiteral("4F200000"));
        EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size());
        // Only a full dimension with a void has its line broken between extension lines, so only
        // there are the first two entities checked as pieces of it.
        if (c.kind == DxfLineDimensionKind::Full && c.voidSize > 0) {
            // The first piece ends where the line meets the text grown by the void.
            EXPECT_NEAR(pairValue(*bench.entities[0], 11), bench.map().x(37), 1e-9);
            // The box from 40 to 60 grown by 3 on each side spans 37 to 63. Code 11 is the end x
            // of the first piece and code 10 the start x of the second, both compared in the
            // export's mapped coordinates.
            EXPECT_NEAR(pairValue(*bench.entities[1], 10), bench.map().x(63), 1e-9);
        }
        EXPECT_EQ(dimension->graphicTagString(), QStringLiteral("4F200000"));
    }
    // The crossings of a segment with a rectangle, only when there are two.
    const auto crossings = dxfSegmentCrossingsWithRect({0, 5}, {20, 5}, Rect(5, 0, 10, 10));
    // The rectangle covers x 5 to 15 and y 0 to 10, so the segment enters at x 5 and leaves at x
    // 15. The points come in the segment's direction.
    ASSERT_TRUE(crossings);
    EXPECT_EQ(crossings->first, (Point{5, 5}));
    EXPECT_EQ(crossings->second, (Point{15, 5}));
    // Ending at x 10, the segment crosses only the left edge. One crossing is not enough to break
    // a line, so the result is empty.
    EXPECT_FALSE(dxfSegmentCrossingsWithRect({0, 5}, {10, 5}, Rect(5, 0, 10, 10))) << "ends inside";
    EXPECT_FALSE(dxfSegmentCrossingsWithRect({0, 20}, {20, 20}, Rect(5, 0, 10, 10))) << "passes by";
}

// A centre or diameter dimension of the kinds to come, pointing at a measured graphic.
class CenterDimensionStandIn : public CLVBezier, public DxfCenterDimensionExportRole {
public:
    CenterDimensionStandIn(bool diameter, std::shared_ptr<CLVGraphic> measured, Point hinge)
        : diameter_(diameter), measured_(std::move(measured)), hinge_(hinge)
    {
    }
    GraphicRole *roleFor(RoleId id) override
    {
        return id == DxfCenterDimensionExportRole::kRoleId ? roleAs<DxfCenterDimensionExportRole>(this) : CLVBezier::roleFor(id);
    }
    const CLVGraphicClass &graphicClass() const override
    {
        // The diameter class names the centre class as its superclass and takes its address, so
        // center has to be declared before it.
        static const CLVGraphicClass center{.name = "CLVCenterDimension", .superclass = &CLVBezier::staticGraphicClass()};
        static const CLVGraphicClass diameter{.name = "CLVDiameterDimension", .superclass = &center};
        return diameter_ ? diameter : center;
    }
    bool isDiameterDimension() const override { return diameter_; }
    CLVGraphic *measuredGraphic() override { return measured_.get(); }
    Point hingePoint() const override { return hinge_; }
    Point armTipPoint() const override { return {hinge_.x + 20, hinge_.y}; }
    double centerMarkLength() const override { return 4; }
    // The answers are fixed and ignore the arguments. They are the ends of the horizontal diameter
    // of the test circle, which spans x 10 to 30 around (20, 20): the tip at (30, 20) and the far
    // crossing at (10, 20).
    Point tipPointForGraphicCenter(Point, Point, const BezierPath &, Point *intersect) override
    {
        *intersect = {10, 20};
        return {30, 20};
    }
    Point oppositePointForGraphicCenter(Point, Point, const BezierPath &) override { return {10, 20}; }

private:
    bool diameter_;
    std::shared_ptr<CLVGraphic> measured_;
    Point hinge_;
};

TEST(DXFExportRowsDimensions, CentreAndDiameterDimensions)
{
    const Rect circleBounds(10, 10, 20, 20);
    {
        // Hinge inside the measured shape: its drawn path and the centre mark.
        ExportBench bench;
        auto circle = bench.place(std::dynamic_pointer_cast<CLVCircle>(CLVCircle::staticGraphicClass().defaultGraphicWithZone(
                                      Rect(9.5, 9.5, 21, 21))),
                                  "5F200000");
        // The hinge lies 2 from the centre (20, 20), well within the radius of 10, which selects
        // the centre mark.
        auto dimension = bench.place(std::make_shared<CenterDimensionStandIn>(false, circle, Point{22, 20}), "4F200000");
        dimension->setBezPath(segment({20, 20}, {22, 20}));
        dxfEntitiesWithStyleTable(*dimension, bench.target);
        QStringList expected{"LWPOLYLINE"};
        // Six dashes make up the centre mark, so with the pointer the whole export is seven
        // entities.
        expected << QStringList(6, QStringLiteral("LINE"));
        EXPECT_EQ(bench.types(), expected);
        EXPECT_EQ(bench.entityHandles().front(), QStringLiteral("4F200000"));
        EXPECT_EQ(dimension->graphicTagString(), QStringLiteral("4F200000"));
    }
    {
        // A diameter dimension on a circle, hinge outside: the pointer, the diameter line, two heads.
        ExportBench bench;
        auto circle = bench.place(std::dynamic_pointer_cast<CLVCircle>(CLVCircle::staticGraphicClass().defaultGraphicWithZone(
                                      Rect(9.5, 9.5, 21, 21))),
                                  "5F200000");
        ASSERT_EQ(circle->hiddenBounds(), circleBounds);
        // The hinge is now 30 from the centre, outside the circle.
        auto dimension = bench.place(std::make_shared<CenterDimensionStandIn>(true, circle, Point{50, 20}), "4F200000");
        dimension->setBezPath(segment({30, 20}, {50, 20}));
        dxfEntitiesWithStyleTable(*dimension, bench.target);
        const QStringList types = bench.types();
        ASSERT_GE(types.size(), 4) << types.join(',').toStdString();
        EXPECT_EQ(types[0], QStringLiteral("LWPOLYLINE"));
        EXPECT_EQ(types[1], QStringLiteral("LINE"));
        // The pointer is an LWPOLYLINE as well, so the first two entities are skipped to count the
        // heads alone.
        EXPECT_EQ(outlineCount(types.mid(2)), 2) << "a head at each end of the diameter line";
        EXPECT_EQ(types.count(QStringLiteral("LINE")), 1);
        const QStringList handles = bench.entityHandles();
        EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size());
        EXPECT_EQ(dimension->graphicTagString(), QStringLiteral("4F200000"));
        // Without a measured graphic: its drawn path only.
        ExportBench alone;
        // With nothing measured there is no diameter to draw, so the line and its heads must both
        // be missing.
        auto unattached = alone.place(std::make_shared<CenterDimensionStandIn>(true, nullptr, Point{50, 20}), "4F200000");
        unattached->setBezPath(segment({30, 20}, {50, 20}));
        dxfEntitiesWithStyleTable(*unattached, alone.target);
        EXPECT_EQ(alone.types(), QStringList{"LWPOLYLINE"});
    }
}

// The program's own centre and diameter dimensions, attached to a circle's centre, through the
// export's rows and role.
TEST(DXFExportRowsDimensions, TheCentreAndDiameterDimensionsOfTheProgram)
{
    for (const bool diameter : {false, true}) {
        ExportBench bench;
        auto circle = bench.place(std::dynamic_pointer_cast<CLVCircle>(CLVCircle::staticGraphicClass().defaultGraphicWithZone(
                                      Rect(9.5, 9.5, 21, 21))),
                                  "5F200000");
        // The dimension names its target by tag, so the circle is put in the layer before the
        // connection is registered.
        bench.layer->insertGraphic(circle, kNotFound);
        std::shared_ptr<CLVCenterDimension> dimension =
            diameter ? std::make_shared<CLVDiameterDimension>() : std::make_shared<CLVCenterDimension>();
        bench.place(dimension, "4F200000");
        // The path starts at (0, 0), off the circle, so its attachment has to come from the
        // connection set below and not from where it was drawn.
        dimension->setBezPath(segment({0, 0}, {50, 20}));
        bench.layer->insertGraphic(dimension, kNotFound);
        // This is a copy, so the changes take effect only once it is set back on the dimension.
        // The end not named here keeps its values.
        CLVConnectionTarget ends = dimension->connectionTarget();
        ends.setTargetGraphicTagString(QStringLiteral("5F200000"), 0);
        ends.setTargetIndex(0, 0);
        dimension->setConnectionTarget(ends);
        dimension->registerConnectorWithLayer(bench.layer.get());
        // Snapping comes after registering, when the connector knows its layer and can find the
        // circle there.
        dimension->snapConnectorEnds();
        ASSERT_EQ(dimension->measuredGraphic(), circle.get());
        // The diameter dimension must get a row of its own class, not that of the centre
        // dimension.
        ASSERT_EQ(dxfExportRowForGraphic(*dimension).className, std::string_view(diameter ? "CLVDiameterDimension" : "CLVCenterDimension"));
        dxfEntitiesWithStyleTable(*dimension, bench.target);
        const QStringList types = bench.types();
        ASSERT_GE(types.size(), 2) << types.join(',').toStdString();
        EXPECT_EQ(types[0], QStringLiteral("LWPOLYLINE")) << "the leader, bent to the circle";
        if (diameter) {
            EXPECT_EQ(types[1], QStringLiteral("LINE")) << "the diameter line";
            EXPECT_GE(outlineCount(types.mid(2)), 2) << "a head at each end of it";
        } else {
            // Only the six entities after the leader are compared, so anything written after the
            // mark is left open.
            EXPECT_EQ(types.mid(1, 6), QStringList(6, QStringLiteral("LINE"))) << "the centre mark's six dashes";
        }
        EXPECT_EQ(dimension->graphicTagString(), QStringLiteral("4F200000"));
    }
}

} // namespace
} // namespace velloran
