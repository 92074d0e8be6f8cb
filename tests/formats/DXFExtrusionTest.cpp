// Entities written in the plane of their extrusion direction (210, 220, 230), as mirrored ones
// come: a circle, an arc, polylines, an insert and a text in the plane (0, 0, -1), whose x runs
// the other way, land where that plane puts them and turn the way it turns.
#include "formats/DXFBuildSupport.h"

#include "formats/dxf/entities/DXFExtrusion.h"
#include "model/graphic/CLVGraphic.h"
#include "model/document/LayerInspectorRecord.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::buildDXF;
using test::dxfFile;
using test::dxfText;
using test::expectNear;

constexpr char kMirrored[] = ";210 0;220 0;230 -1";

QByteArray mirrored(const char *pairs)
{
    return dxfText((QByteArray(pairs) + kMirrored).constData());
}

Rect shownBounds(const CLVGraphic &graphic)
{
    auto &shown = const_cast<CLVGraphic &>(graphic);
    shown.makeBoundsValid();
    return shown.hiddenBounds();
}

TEST(DXFExtrusion, ThePlaneOfADirectionByTheArbitraryAxisRule)
{
    const DXFExtrusion drawing(0, 0, 1);
    EXPECT_TRUE(drawing.isDrawingPlane());
    EXPECT_TRUE(DXFExtrusion(0, 0, 0).isDrawingPlane()) << "no direction";
    EXPECT_TRUE(DXFExtrusion(std::nan(""), 0, 1).isDrawingPlane());
    const DXFExtrusion below(0, 0, -1);
    EXPECT_FALSE(below.isDrawingPlane());
    EXPECT_TRUE(below.mirrors());
    expectNear(below.world(3, 4, 7), {-3, 4}, 1e-12);
    EXPECT_NEAR(below.worldAngle(0), M_PI, 1e-12);
    EXPECT_NEAR(below.worldAngle(M_PI / 2), M_PI / 2, 1e-12);
    // A plane standing up (its normal along x) shows its y axis as the drawing's y, its x axis
    // edge on.
    const DXFExtrusion standing(1, 0, 0);
    EXPECT_FALSE(standing.mirrors());
    expectNear(standing.world(2, 5, 9), {9, 2}, 1e-12);
}

// Each kind written at x = -10 to -30 in the mirrored plane stands at x = 10 to 30.
TEST(DXFExtrusion, MirroredEntitiesStandWhereTheirPlanePutsThem)
{
    struct Row {
        const char *name;
        QByteArray entity;
        Rect dxfExtent; // in the drawing's plane, y up
    };
    const Row rows[] = {
        {"circle", mirrored("0 CIRCLE;10 -20;20 5;30 0;40 10"), Rect(10, -5, 20, 20)},
        {"light polyline", mirrored("0 LWPOLYLINE;90 3;70 0;10 -10;20 0;10 -30;20 0;10 -30;20 8"), Rect(10, 0, 20, 8)},
        {"2D polyline", mirrored("0 POLYLINE;66 1;70 0;10 0;20 0;30 0") + dxfText("0 VERTEX;10 -10;20 0;0 VERTEX;10 -30;20 8;0 SEQEND"),
         Rect(10, 0, 20, 8)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const test::BuiltDXF built = buildDXF(dxfFile(row.entity + dxfText("0 LINE;10 0;20 0;11 0;21 1")));
        ASSERT_EQ(built.graphics.size(), 2u);
        const Rect extents = built.drawing->dxfHeader().dxfBounds();
        EXPECT_NEAR(extents.maxX(), row.dxfExtent.maxX(), 1e-9);
        const Rect shown = shownBounds(*built.graphics[0]);
        const Point left = built.doc(row.dxfExtent.minX(), 0);
        const Point right = built.doc(row.dxfExtent.maxX(), 0);
        EXPECT_NEAR(shown.minX(), left.x, 1.5);
        EXPECT_NEAR(shown.maxX(), right.x, 1.5);
    }
}

// An arc from 0 to 90 degrees in the mirrored plane is, seen from above, the arc from 90 to 180
// degrees about the mirrored centre; a bulge turns the other way round; an ellipse's half shows
// its other side.
TEST(DXFExtrusion, MirroredArcsAndBulgesTurnTheOtherWay)
{
    const test::BuiltDXF arc = buildDXF(dxfFile(mirrored("0 ARC;10 -20;20 0;30 0;40 10;50 0;51 90")));
    ASSERT_EQ(arc.graphics.size(), 1u);
    const Rect arcShown = shownBounds(*arc.graphics[0]);
    // From (10, 0) up to (20, 10): left of the centre (20, 0), above it.
    EXPECT_NEAR(arcShown.minX(), arc.doc(10, 0).x, 1);
    EXPECT_NEAR(arcShown.maxX(), arc.doc(20, 0).x, 1);
    EXPECT_NEAR(arcShown.minY(), arc.doc(0, 10).y, 1);
    EXPECT_NEAR(arcShown.maxY(), arc.doc(0, 0).y, 1);

    // A half circle bulging up (bulge 1 from right to left in the plane) still bulges up.
    const test::BuiltDXF bulge = buildDXF(dxfFile(mirrored("0 LWPOLYLINE;90 3;70 0;10 -10;20 0;42 1;10 -30;20 0;10 -30;20 -5")));
    ASSERT_EQ(bulge.graphics.size(), 1u);
    const Rect bulgeShown = shownBounds(*bulge.graphics[0]);
    EXPECT_NEAR(bulgeShown.minY(), bulge.doc(0, 10).y, 1) << "the arc reaches 10 above its chord";
    EXPECT_NEAR(bulgeShown.maxY(), bulge.doc(0, -5).y, 1);

    // The upper half of an ellipse (parameters 0 to pi) in the mirrored plane is its lower half.
    const test::BuiltDXF half = buildDXF(dxfFile(mirrored("0 ELLIPSE;10 0;20 0;30 0;11 10;21 0;31 0;40 0.5;41 0;42 3.141592653589793")));
    ASSERT_EQ(half.graphics.size(), 1u);
    const Rect halfShown = shownBounds(*half.graphics[0]);
    EXPECT_NEAR(halfShown.minY(), half.doc(0, 0).y, 1);
    EXPECT_NEAR(halfShown.maxY(), half.doc(0, -5).y, 1);
}

// An insert in the mirrored plane places its block mirrored: a flag pointing right in the block
// points left, at the mirrored insertion point; a text there reads mirrored about its point.
TEST(DXFExtrusion, MirroredInsertsAndTextsAreMirroredInPlace)
{
    const QByteArray blocks = dxfText("0 BLOCK;2 FLAG;70 0;10 0;20 0;0 LINE;10 0;20 0;11 10;21 0;0 ENDBLK");
    const test::BuiltDXF insert = buildDXF(dxfFile(mirrored("0 INSERT;2 FLAG;10 -40;20 0;30 0"), blocks));
    ASSERT_EQ(insert.graphics.size(), 1u);
    const Rect flag = shownBounds(*insert.graphics[0]);
    EXPECT_NEAR(flag.minX(), insert.doc(30, 0).x, 1.5);
    EXPECT_NEAR(flag.maxX(), insert.doc(40, 0).x, 1.5);
    EXPECT_NEAR(insert.drawing->dxfHeader().dxfBounds().minX(), 30, 1e-9);

    // The text is the same text as written at the mirrored point in the drawing's plane,
    // reflected about that point: its box stands as far left of the point as the other's right.
    const QByteArray line = dxfText("0 LINE;10 0;20 0;11 0;21 1;0 LINE;10 60;20 0;11 -60;21 0");
    const test::BuiltDXF text = buildDXF(dxfFile(mirrored("0 TEXT;10 -20;20 0;30 0;40 10;1 Mirror") + line));
    const test::BuiltDXF plain = buildDXF(dxfFile(dxfText("0 TEXT;10 20;20 0;30 0;40 10;1 Mirror") + line));
    ASSERT_EQ(text.graphics.size(), 3u);
    ASSERT_EQ(plain.graphics.size(), 3u);
    const Rect mirroredBox = shownBounds(*text.graphics[0]);
    const Rect plainBox = shownBounds(*plain.graphics[0]);
    const double point = text.doc(20, 0).x;
    EXPECT_NEAR(point - mirroredBox.minX(), plainBox.maxX() - point, 1e-6);
    EXPECT_NEAR(mirroredBox.maxX() - point, point - plainBox.minX(), 1e-6);
    EXPECT_NEAR(mirroredBox.minY(), plainBox.minY(), 1e-6);
}

// An MTEXT stands at its point in the drawing's coordinates whatever its plane; in the plane seen
// from below its lines run along its direction and its letters are mirrored across them, as CAD
// programs draw it: the box of the plain text reflected about the line through its point (drawn
// upright before). A text cannot stand mirrored alone, so the drawing's clean-up of groups of one
// (as the fit onto the pages runs) keeps the mirror's group.
TEST(DXFExtrusion, AnMTextInTheMirroredPlaneIsMirroredAcrossItsLine)
{
    const QByteArray line = dxfText("0 LINE;10 0;20 -30;11 0;21 30;0 LINE;10 80;20 0;11 -80;21 0");
    const test::BuiltDXF text = buildDXF(dxfFile(mirrored("0 MTEXT;10 20;20 0;30 0;40 10;71 1;1 Mirror") + line));
    const test::BuiltDXF plain = buildDXF(dxfFile(dxfText("0 MTEXT;10 20;20 0;30 0;40 10;71 1;1 Mirror") + line));
    ASSERT_EQ(text.graphics.size(), 3u);
    ASSERT_EQ(plain.graphics.size(), 3u);
    const Rect mirroredBox = shownBounds(*text.graphics[0]);
    const Rect plainBox = shownBounds(*plain.graphics[0]);
    const Point point = text.doc(20, 0);
    ASSERT_GT(plainBox.maxY(), point.y + 5) << "the plain text hangs below its point";
    EXPECT_NEAR(mirroredBox.minX(), plainBox.minX(), 1e-6);
    EXPECT_NEAR(mirroredBox.maxX(), plainBox.maxX(), 1e-6);
    EXPECT_NEAR(point.y - mirroredBox.minY(), plainBox.maxY() - point.y, 1e-6);
    EXPECT_NEAR(point.y - mirroredBox.maxY(), plainBox.minY() - point.y, 1e-6);

    CLVLayer layer;
    layer.insertGraphic(text.graphics[0], kNotFound);
    cleanSingleElementFreeTransforms(layer);
    ASSERT_EQ(layer.graphics().size(), 1u);
    auto *group = dynamic_cast<CLVFreeTransformInteractive *>(layer.graphics()[0].get());
    ASSERT_TRUE(group) << "the mirrored text was taken out of the group that mirrors it";
    const AffineTransform shown = group->memberDisplayTransform();
    EXPECT_LT(shown.m11 * shown.m22 - shown.m12 * shown.m21, 0);
    const Rect kept = shownBounds(*group);
    EXPECT_NEAR(kept.minY(), mirroredBox.minY(), 1e-6);
    EXPECT_NEAR(kept.maxY(), mirroredBox.maxY(), 1e-6);
}

} // namespace
} // namespace velloran
