// Paths to DXF: subpaths as LWPOLYLINE or SPLINE, the outline's place beside its fill, the fill
// kinds and gradient angles, the centre mark, the table of rows, and the handles: every entity
// its own, a tag that reads as a used handle taking a new one that the fill and groups name.
#include "formats/DXFExportRowsSupport.h"
#include "formats/DXFBuildSupport.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "formats/dxf/entities/DXFHatchEntity.h"
#include "formats/dxf/entities/DXFPolyLineEntities.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "formats/dxf/export/DXFExportRows.h"
#include "formats/dxf/export/DXFFillExport.h"
#include "formats/dxf/export/DXFPathExport.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

#include <numbers>

namespace velloran {
namespace {

using test::ExportBench;
using test::exportStyle;

// Builds a closed triangle with its base on y = 0 and its apex at (5, 10), so its bounds are 10 by
// 10 when all its sides are straight. Several tests rely on those numbers.
BezierPath triangle(bool bulging)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    // curveTo takes the end point first and then the two controls. The side from (10, 0) to (5,
    // 10) lies on 2x + y = 20; the controls (14, 4) and (9, 9) give 32 and 27, so the side truly
    // bulges and straight vertices cannot stand for it.
    if (bulging)
        path.curveTo({5, 10}, {14, 4}, {9, 9});
    else
        path.lineTo({5, 10});
    path.closePath();
    return path;
}

// Places a path graphic on the bench under the given tag. The default tag reads as a handle that
// can be used unchanged, and the default style draws a line without a fill, so a test that names
// neither gets the outline entities alone.
std::shared_ptr<CLVBezier> pathGraphic(ExportBench &bench, const BezierPath &path, const char *tag = "4F200000",
                                       std::shared_ptr<const CLVGraphicStyle> style = exportStyle(true, false))
{
    auto graphic = bench.place(std::make_shared<CLVBezier>(), tag, std::move(style));
    graphic->setBezPath(path);
    return graphic;
}

// Checks the entity kinds, the closed flags and the handles together, because one graphic may
// write no entity, one or several. Only the first may take the graphic's tag as its handle.
TEST(DXFExportRowsPaths, SubpathsBecomeOnePolylineOrSplineEach)
{
    BezierPath onChord;
    onChord.moveTo({0, 0});
    // The controls (3, 0) and (6, 0) lie between the ends (0, 0) and (9, 0), so the curve draws a
    // straight line. Expecting an LWPOLYLINE shows that the geometry decides, not the kind of path
    // element.
    onChord.curveTo({9, 0}, {3, 0}, {6, 0});
    onChord.lineTo({9, 5});
    BezierPath two = triangle(false);
    // The second subpath is left open on purpose: the closed flag belongs to each subpath, so the
    // flags expected are true and then false.
    two.moveTo({20, 0});
    two.lineTo({30, 0});
    // A lone moveTo draws nothing, so the graphic writes no entity. This is the case that leaves
    // the list of handles empty further down.
    BezierPath single;
    single.moveTo({0, 0});
    struct Case {
        const char *name;
        BezierPath path;
        QStringList types;
        // One flag for each polyline, in order. Splines leave it empty, so the loop that casts
        // entities to polylines does not run for them; a cast of a spline by reference would
        // throw.
        std::vector<bool> closed;
    };
    const Case cases[] = {
        {"closed triangle of lines", triangle(false), {"LWPOLYLINE"}, {true}},
        {"triangle with a bulging side", triangle(true), {"SPLINE"}, {}},
        {"curve whose controls lie on its chord", onChord, {"LWPOLYLINE"}, {false}},
        {"two subpaths", two, {"LWPOLYLINE", "LWPOLYLINE"}, {true, false}},
        {"one element", single, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportBench bench;
        auto graphic = pathGraphic(bench, c.path);
        // Taken before the export, so that the checks at the end can show that handing out handles
        // did not change the graphic's own tag.
        const std::uint32_t tag = graphic->graphicTag();
        dxfWriteGraphicEntities(*graphic, bench.target);
        EXPECT_EQ(bench.types(), c.types);
        // Both sizes bound the loop because the check of the types above does not stop the test: a
        // list of entities that came out too short must not be indexed past its end.
        for (std::size_t i = 0; i < c.closed.size() && i < bench.entities.size(); ++i)
            EXPECT_EQ(dynamic_cast<DXFLWPolyLineEntity &>(*bench.entities[i]).isClosed(), c.closed[i]);
        const QStringList handles = bench.entityHandles();
        if (!handles.isEmpty()) {
            EXPECT_EQ(handles.front(), QStringLiteral("4F200000")) << "the first entity is the graphic's own";
        }
        // A set drops duplicates, so equal sizes mean that the handles are all different. Two
        // empty lists pass as well, which suits the case of one element.
        EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size()) << "no two entities share a handle";
        EXPECT_EQ(graphic->graphicTagString(), QStringLiteral("4F200000"));
        EXPECT_EQ(graphic->graphicTag(), tag);
    }
}

// Moves the layer's origin and turns its y axis before exporting, so that the vertices are
// compared through a mapping that depends on both settings. The second half sends the file through
// the reader.
TEST(DXFExportRowsPaths, PolylineVerticesReadBackThroughTheLayersScale)
{
    ExportBench bench;
    bench.layer->clvScale().setPlusDown(false);
    bench.layer->clvScale().setOrigin({100, 200});
    auto graphic = pathGraphic(bench, triangle(false));
    dxfWriteGraphicEntities(*graphic, bench.target);
    ASSERT_EQ(bench.types(), QStringList{"LWPOLYLINE"});
    const auto &polyline = dynamic_cast<DXFLWPolyLineEntity &>(*bench.entities.front());
    // Built after the layer's scale has been set, so the expected values follow the same origin
    // and direction as the export.
    const DXFExportMapping map = bench.map();
    // Closing the path adds no fourth vertex: the two lines and the starting point give three, and
    // the closed flag stands for the last side. The size must hold before elements 1 and 2 are
    // read.
    ASSERT_EQ(polyline.exportXPositionTexts().size(), 3u);
    // Vertex 1 is the base's far end (10, 0), and vertex 2 is the apex (5, 10), hence x of 10 here
    // and y of 10 on the next line.
    EXPECT_NEAR(polyline.exportXPositionTexts()[1].toDouble(), map.x(10), 1e-9);
    EXPECT_NEAR(polyline.exportYPositionTexts()[2].toDouble(), map.y(10), 1e-9);
    EXPECT_LT(map.y(10), map.y(0)) << "y grows upwards on a plus-up layer";

    const test::BuiltDXF read = bench.readBack();
    ASSERT_EQ(read.graphics.size(), 1u);
    const BezierPath *back = test::pathOf(*read.graphics.front());
    ASSERT_TRUE(back);
    // Our reader gives back the triangle: as wide as it is high, its apex above its base.
    const Rect bounds = back->bounds();
    // Only the proportions are compared, not the position or the absolute size. A path collapsed
    // to a point would also be as wide as high, so the next check asks for a width above zero.
    EXPECT_NEAR(bounds.width(), bounds.height(), 1e-6);
    EXPECT_GT(bounds.width(), 0);
    EXPECT_GE(test::pathPoints(*back).size(), 3u);
}

// The order of the entities is the order in which they are drawn, so the outline has to come first
// to lie behind its fill. The links between the two must hold in either order.
TEST(DXFExportRowsPaths, TheOutlineStandsBehindOrInFrontOfItsFill)
{
    struct Case {
        const char *name;
        bool line;
        StrokePosition position;
        QStringList types;
    };
    const Case cases[] = {
        {"stroke behind", true, StrokePosition::Back, {"LWPOLYLINE", "HATCH"}},
        {"stroke in front", true, StrokePosition::Front, {"HATCH", "LWPOLYLINE"}},
        {"no line", false, StrokePosition::Back, {"HATCH"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportBench bench;
        auto graphic = pathGraphic(bench, triangle(false), "4F200000", exportStyle(c.line, true, c.position));
        dxfWriteGraphicEntities(*graphic, bench.target);
        ASSERT_EQ(bench.types(), c.types);
        // The fill's place depends on the stroke position: index 1 when the stroke is behind, 0
        // when it is in front. Further down, 1 - hatchAt picks the other of the two entities, the
        // outline.
        const auto hatchAt = std::size_t(c.types.indexOf("HATCH"));
        auto &hatch = dynamic_cast<DXFHatchEntity &>(*bench.entities[hatchAt]);
        ASSERT_EQ(hatch.boundaries().size(), 1u) << "the outline bounds the fill";
        if (c.line) {
            // The outline keeps the graphic's tag as its handle even when it is written second.
            // With the stroke in front, the HATCH therefore names an entity that follows it in the
            // file.
            EXPECT_EQ(hatch.associatedTagString(), QStringLiteral("4F200000"));
            const DXFEntity &outline = *bench.entities[1 - hatchAt];
            // The tie runs both ways: the hatch holds the outline's handle as its source, and the
            // outline holds the hatch's handle as its one reactor.
            ASSERT_EQ(outline.entityReactors().size(), 1u);
            EXPECT_EQ(outline.entityReactors().front()->stringLinePair(), hatch.handleEntity()->stringLinePair());
            EXPECT_TRUE(outline.dxfColor().trueColorPresent()) << "the outline takes the line colour";
        } else {
            EXPECT_TRUE(hatch.associatedTagString().isEmpty()) << "no source that is not written";
            // Group code 97 in a HATCH counts its source objects. A count of 1 here would refer to
            // an outline that the file does not contain.
            EXPECT_FALSE(test::pairLines(hatch).contains("97 1"));
            EXPECT_EQ(bench.handles.knownHandleForGraphic(*graphic), hatch.handleEntity()->stringLinePair())
                << "groups list the fill that stands for the graphic";
        }
        // The fill takes a new handle even when it is the only entity, so whoever needs the
        // graphic's handle has to ask for it and cannot derive it from the tag.
        EXPECT_NE(hatch.handleEntity()->stringLinePair(), QStringLiteral("4F200000"));
    }
}

// The fill is on, but a single segment from (0, 0) to (10, 10) has no area. With the stroke
// behind, the outline comes first, so whether a HATCH will follow must be known before the outline
// gets a reactor.
TEST(DXFExportRowsPaths, AFilledOutlineThatEnclosesNothingWritesNoHatch)
{
    ExportBench bench;
    BezierPath stroke;
    stroke.moveTo({0, 0});
    stroke.lineTo({10, 10});
    auto graphic = pathGraphic(bench, stroke, "4F200000", exportStyle(true, true, StrokePosition::Back));
    dxfWriteGraphicEntities(*graphic, bench.target);
    EXPECT_EQ(bench.types(), QStringList{"LWPOLYLINE"});
    EXPECT_TRUE(bench.entities.front()->entityReactors().empty()) << "no reactor names a HATCH not written";
}

// The pattern stays set in both passes, so the second one shows that a hatch is written although a
// pattern is there too.
TEST(DXFExportRowsPaths, PatternsAreNeverWrittenHatchesAre)
{
    CLVMutablePattern pattern;
    pattern.setPatternFill(true);
    CLVMutableHatch hatch;
    hatch.setOnHatch(true);
    for (const bool withHatch : {false, true}) {
        SCOPED_TRACE(withHatch);
        ExportBench bench;
        // The style's fill is on, and a plain triangle with such a style would get a solid HATCH.
        // With a pattern and no hatch the outline stands alone: no solid fill takes the pattern's
        // place.
        auto graphic = pathGraphic(bench, triangle(false), "4F200000", exportStyle(true, true));
        graphic->setGraphicPattern(std::make_shared<const CLVPattern>(pattern));
        if (withHatch)
            graphic->setGraphicHatch(std::make_shared<const CLVHatch>(hatch));
        dxfWriteGraphicEntities(*graphic, bench.target);
        // The HATCH comes first because this style names no stroke position and its outline then
        // lies in front of the fill.
        EXPECT_EQ(bench.types(), withHatch ? QStringList({"HATCH", "LWPOLYLINE"}) : QStringList{"LWPOLYLINE"});
        if (withHatch) {
            EXPECT_FALSE(dynamic_cast<DXFHatchEntity &>(*bench.entities.front()).solidFill());
        }
    }
}

// Calls loadDXFHatch directly for a table of gradients, then exports one graphic to check that a
// gradient reaches the same code by the usual way.
TEST(DXFExportRowsPaths, GradientHatchAnglesByKindAndAxes)
{
    constexpr double pi = std::numbers::pi;
    struct Case {
        const char *name;
        GradientFillType type;
        double radius;
        bool plusDown;
        // The expected angle in radians, or -1 where the case leaves it open. A vertical gradient
        // turns by half a circle with the direction of y, 3π/2 against π/2, while the horizontal
        // one is expected at 0.
        double angle;
        double centred;
        std::int32_t shape;
    };
    const Case cases[] = {
        {"vertical, plus down", GradientFillType::Vertical, 0, true, 3 * pi / 2, 0, 280},
        {"vertical, plus up", GradientFillType::Vertical, 0, false, pi / 2, 0, 280},
        {"horizontal", GradientFillType::Horizontal, 0, true, 0, 0, 280},
        {"spot of radius 2", GradientFillType::Spot, 2, true, 0, 0, 284},
        {"spot of radius 250", GradientFillType::Spot, 250, false, -1, 1, 284},
        {"conical of radius 50", GradientFillType::Conical, 50, false, -1, 0.5, 284},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportBench bench;
        bench.layer->clvScale().setPlusDown(c.plusDown);
        CLVMutableGradientFill gradient;
        gradient.setGradientFillType(c.type);
        gradient.setGradientRadius(c.radius);
        gradient.setStartGradientColor(Color::srgb(1, 0, 0));
        gradient.setEndGradientColor(Color::srgb(0, 1, 0));
        DXFHatchEntity hatch(bench.arena, nullptr, std::nullopt, WindingRule::NonZero, QStringLiteral("AA"));
        loadDXFHatch(gradient, hatch, bench.map());
        EXPECT_TRUE(hatch.dxfGradientFillHatch());
        EXPECT_EQ(hatch.hatchPatternName(), QStringLiteral("SOLID,_O"));
        if (c.angle >= 0) {
            EXPECT_NEAR(hatch.radiansHatchGradient(), c.angle, 1e-12);
        }
        // Holds for every case, those without an expected angle included. The range is half open,
        // so a full turn has to be written as 0 and not as 2π.
        EXPECT_GE(hatch.radiansHatchGradient(), 0);
        EXPECT_LT(hatch.radiansHatchGradient(), 2 * pi);
        EXPECT_DOUBLE_EQ(hatch.centeredValueHatchGradient(), c.centred);
        EXPECT_EQ(hatch.shapeHatchGradient(), c.shape);
    }
    // Through the protocol: a graphic with a gradient on writes a gradient HATCH.
    ExportBench bench;
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Horizontal);
    // The style is made without a fill, so the HATCH expected below is owed to the gradient alone.
    auto graphic = pathGraphic(bench, triangle(false), "4F200000", exportStyle(true, false));
    graphic->setGradientFill(std::make_shared<const CLVGradientFill>(gradient));
    dxfWriteGraphicEntities(*graphic, bench.target);
    ASSERT_EQ(bench.types(), (QStringList{"HATCH", "LWPOLYLINE"}));
    EXPECT_TRUE(dynamic_cast<DXFHatchEntity &>(*bench.entities.front()).dxfGradientFillHatch());
}

// Starts from the pairs of a HATCH, reads them into a graphic, and writes that graphic's gradient
// to a second hatch.
TEST(DXFExportRowsPaths, ALinearGradientKeepsItsColourOrderThroughReadAndWrite)
{
    // Red first, blue second: a LINEAR gradient at angle 0 starts (left) with its first colour;
    // the graphic read starts with red, and its hatch written again names red first.
    const QByteArray text = "0 HATCH;8 0;62 3;2 SOLID;70 1;71 0;91 1;92 2;72 0;73 1;93 4;10 0;20 0;10 10;20 0;"
                            "10 10;20 10;10 0;20 10;97 0;75 0;76 1;450 1;451 0;460 0;461 0;452 0;462 1;453 2;"
                            "463 0;63 1;421 16711680;463 1;63 5;421 255;470 LINEAR";
    const test::BuiltDXF built = test::buildDXF(test::dxfFile(test::dxfText(text.constData())));
    ASSERT_EQ(built.graphics.size(), 1u);
    const std::shared_ptr<CLVGraphic> &graphic = built.graphics.front();
    ASSERT_TRUE(graphic->gradientFill());
    // Checked between reading and writing because a reader and a writer that both swapped the two
    // colours would cancel out, and the comparison of the written pairs at the end would still
    // pass.
    const GraphicsColor start = graphicsColorFromColor(*graphic->gradientFill()->startGradientColor());
    EXPECT_NEAR(start.red, 1, 0.02) << "the first colour is where the gradient starts";
    EXPECT_NEAR(start.blue, 0, 0.02);

    DXFPairArena arena;
    DXFHatchEntity hatch(arena, nullptr, std::nullopt, WindingRule::NonZero, QStringLiteral("AA"));
    loadDXFHatch(*graphic->gradientFill(), hatch, DXFExportMapping(*graphic));
    // Builds the hatch's list of pairs, which the loop below walks, so it has to come after the
    // gradient has been loaded.
    hatch.loadEntityLinePairs();
    QStringList colours;
    for (const DXFLinePair *pair : hatch.linePairsBase()) {
        if (pair->codeLinePair() == 421)
            colours << pair->stringLinePair();
    }
    // The values are colours packed into 24 bits: 16711680 is 255 × 65536, full red, and 255 is
    // full blue. The list keeps the order of the file, so it checks the order of the colours too.
    EXPECT_EQ(colours, (QStringList{"16711680", "255"}));
}

TEST(DXFExportRowsPaths, CentreMarkIsSixDashes)
{
    ExportBench bench;
    auto graphic = pathGraphic(bench, triangle(false), "4F200000", exportStyle(false, false));
    // Around (10, 10) with a size of 4 each arm runs from 6 to 14. It is cut into dashes of 2 with
    // gaps of 1: 6 to 8, 9 to 11, which crosses the centre, and 12 to 14. The arm along x comes
    // first.
    dxfCenterMarkAtPoint(*graphic, {10, 10}, 4, bench.target);
    ASSERT_EQ(bench.types(), QStringList(6, QStringLiteral("LINE")));
    const DXFExportMapping map = bench.map();
    const double expected[6][4] = {{6, 10, 8, 10},  {9, 10, 11, 10}, {12, 10, 14, 10},
                                   {10, 6, 10, 8},  {10, 9, 10, 11}, {10, 12, 10, 14}};
    for (int i = 0; i < 6; ++i) {
        auto &line = dynamic_cast<DXFLineEntity &>(*bench.entities[std::size_t(i)]);
        EXPECT_NEAR(test::pairValue(line, 10), map.x(expected[i][0]), 1e-9) << i;
        EXPECT_NEAR(test::pairValue(line, 20), map.y(expected[i][1]), 1e-9) << i;
        EXPECT_NEAR(test::pairValue(line, 11), map.x(expected[i][2]), 1e-9) << i;
        EXPECT_NEAR(test::pairValue(line, 21), map.y(expected[i][3]), 1e-9) << i;
        EXPECT_TRUE(line.dxfColor().trueColorPresent()) << "coloured though the line is off";
    }
    const QStringList handles = bench.entityHandles();
    // Six different handles, none of them the graphic's tag: the mark is written beside the
    // graphic's own entity, which may still need that tag.
    EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), 6);
    EXPECT_FALSE(handles.contains(QStringLiteral("4F200000"))) << "each dash under a new tag";
    EXPECT_EQ(graphic->graphicTagString(), QStringLiteral("4F200000"));
}

// Covers both ways in which a tag can be taken already: by a handle in use before the export, and
// by another graphic written earlier in the same group.
TEST(DXFExportRowsPaths, ATagThatReadsAsAUsedHandleTakesANewOneThatItsFillAndGroupName)
{
    ExportBench bench;
    // The template's group dictionary is D; the tag "0000000D" reads as that handle.
    recordUsedDXFHandle(0xD);
    auto first = pathGraphic(bench, triangle(false), "0000000D", exportStyle(true, true, StrokePosition::Back));
    // A duplicated graphic: two graphics of one tag.
    auto second = pathGraphic(bench, triangle(false), "4F200000");
    // The order in the group decides which of the two keeps the tag: the second graphic is written
    // first and keeps 4F200000, and its twin takes a new handle.
    auto twin = pathGraphic(bench, triangle(false), "4F200000");
    auto group = bench.place(std::make_shared<CLVGroup>(), "5F200000");
    group->setGroupArray({first, second, twin});
    dxfWriteGraphicEntities(*group, bench.target);
    // The first member writes two entities, so index 0 is its outline, 1 its fill, 2 the second
    // graphic and 3 the twin. The checks below depend on these places.
    ASSERT_EQ(bench.types(), (QStringList{"LWPOLYLINE", "HATCH", "LWPOLYLINE", "LWPOLYLINE"}));
    const QStringList handles = bench.entityHandles();
    EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), 4) << handles.join(',').toStdString();
    EXPECT_NE(handles[0], QStringLiteral("0000000D"));
    EXPECT_EQ(handles[2], QStringLiteral("4F200000"));
    EXPECT_NE(handles[3], QStringLiteral("4F200000"));
    // What names the outline names the handle it took.
    EXPECT_EQ(dynamic_cast<DXFHatchEntity &>(*bench.entities[1]).associatedTagString(), handles[0]);
    EXPECT_EQ(bench.handles.knownHandleForGraphic(*first), handles[0]);
    // The second graphic and its twin share a tag but have different handles, so the handle must
    // be kept for the graphic itself and not looked up by its tag.
    EXPECT_EQ(bench.handles.knownHandleForGraphic(*twin), handles[3]);
    // Every member's entity is tied to the group, by the group's handle.
    const QString groupHandle = bench.handles.handleForGraphic(*group);
    EXPECT_EQ(groupHandle, QStringLiteral("5F200000"));
    for (const auto &entity : bench.entities) {
        ASSERT_FALSE(entity->entityReactors().empty());
        // The group's reactor is the last one. The first member's outline already has its fill as
        // a reactor, so reading the front would find the HATCH there.
        EXPECT_EQ(entity->entityReactors().back()->stringLinePair(), groupHandle);
    }
    EXPECT_EQ(first->graphicTagString(), QStringLiteral("0000000D"));
    EXPECT_EQ(twin->graphicTagString(), QStringLiteral("4F200000"));
}

// Checks the table itself and then the lookup, which climbs from a kind to its parents until it
// meets a listed one and ends at the base row.
TEST(DXFExportRowsPaths, KindsTakeTheNearestListedRow)
{
    // Every row names a kind once.
    QSet<QString> names;
    for (const DXFExportRow &row : dxfExportRows()) {
        ASSERT_TRUE(row.className);
        // A kind listed twice would leave it open which of its two rows applies.
        EXPECT_FALSE(names.contains(QString::fromLatin1(row.className))) << row.className;
        names.insert(QString::fromLatin1(row.className));
        EXPECT_TRUE(row.writeEntities) << row.className;
    }
    // A picture has no row in its line: it writes nothing.
    EXPECT_EQ(&dxfExportRowForClass(CLVImage::staticGraphicClass()), &dxfBaseExportRow());
    ExportBench bench;
    auto image = bench.place(std::make_shared<CLVImage>(), "4F200000");
    dxfWriteGraphicEntities(*image, bench.target);
    EXPECT_TRUE(bench.entities.empty());
    // A kind below a listed one that has no row of its own takes its parent's.
    static const CLVGraphicClass unlisted{.name = "CLVSomeFuturePath", .superclass = &CLVBezier::staticGraphicClass()};
    // The made-up class is in no row, so the name that comes back must be that of its superclass.
    // A new kind of path is thus exported as a path before it has a row of its own.
    EXPECT_EQ(QString::fromLatin1(dxfExportRowForClass(unlisted).className), QStringLiteral("CLVBezier"));
}

} // namespace
} // namespace velloran
