// Blocks and their inserts as graphics: an empty block, one entity, several grouped, inserts
// moved, turned, scaled and mirrored, each insert's BYBLOCK entities in its own colour, nested
// blocks, a block's entities on their own layers; and hostile files that must end quickly.
#include "formats/DXFBuildSupport.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/DXFBlocksSection.h"
#include "formats/dxf/entities/DXFBlock.h"
#include "formats/dxf/entities/DXFInsertEntity.h"
#include "formats/dxf/tables/DXFLayer.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/line/CLVLine.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <typeinfo>

namespace velloran {
namespace {

using test::buildDXF;
using test::dxfFile;
using test::dxfText;
using test::expectNear;

QByteArray block(const char *name, const char *entities)
{
    return dxfText("0 BLOCK;8 0") + "2\n" + name + "\n" + dxfText("10 0;20 0;70 0") + dxfText(entities) + dxfText("0 ENDBLK;8 0");
}

QByteArray insert(const char *name, const char *more = "")
{
    return dxfText("0 INSERT;8 0") + "2\n" + name + "\n" + dxfText(more);
}

// The path's points as the graphic shows them: through the free transform of an insert.
std::vector<Point> shownPoints(const CLVGraphic &graphic)
{
    if (const auto *turned = dynamic_cast<const CLVFreeTransformInteractive *>(&graphic)) {
        std::vector<Point> points;
        for (const auto &member : turned->groupArray()) {
            for (const Point p : shownPoints(*member))
                points.push_back(turned->exoTransform() ? turned->exoTransform()->transformPoint(p) : p);
        }
        return points;
    }
    if (const auto *group = dynamic_cast<const CLVGroup *>(&graphic)) {
        std::vector<Point> points;
        for (const auto &member : group->groupArray()) {
            for (const Point p : shownPoints(*member))
                points.push_back(p);
        }
        return points;
    }
    const BezierPath *path = test::pathOf(graphic);
    return path ? test::pathPoints(*path) : std::vector<Point>{};
}

std::array<int, 3> lineBytes(const CLVGraphic &graphic)
{
    const Color color = graphic.graphicStyle()->lineColor().value();
    return {int(std::lround(color.components[0] * 255)), int(std::lround(color.components[1] * 255)),
            int(std::lround(color.components[2] * 255))};
}

TEST(DXFBlocks, ABlockGivesItsEntitysGraphicOrAGroupOfThem)
{
    const QByteArray blocks = block("EMPTY", "") + block("ONE", "0 LINE;10 0;20 0;11 1;21 0")
                              + block("TWO", "0 LINE;10 0;20 0;11 1;21 0;0 CIRCLE;10 0;20 0;40 1");
    const auto built = buildDXF(dxfFile(insert("EMPTY", "10 0;20 0") + insert("ONE", "10 0;20 0") + insert("TWO", "10 0;20 0"), blocks));
    ASSERT_EQ(built.graphics.size(), 2u) << "an empty block inserts nothing";
    EXPECT_EQ(typeid(*built.graphics[0]), typeid(CLVLine));
    const auto *group = dynamic_cast<const CLVGroup *>(built.graphics[1].get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->groupArray().size(), 2u);
    const std::uint32_t first = group->groupArray()[0]->graphicTag();
    EXPECT_NE(first, 0u) << "members are tagged";
    EXPECT_NE(group->groupArray()[1]->graphicTag(), first);

    DXFBlocksSection *section = built.drawing->dxfBlocks();
    ASSERT_TRUE(section);
    DXFBlock *empty = section->blockWithName(QStringLiteral("EMPTY"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->clvGraphicWithZone(DXFColor()), nullptr);
    EXPECT_EQ(empty->entityWithHandle(1), nullptr);
    EXPECT_EQ(section->blockWithName(QStringLiteral("one")), nullptr) << "names are compared exactly";
    // A lone entity's graphic comes untagged: the caller tags what it places.
    DXFGraphicBuild own;
    const DXFGraphicBuild::Scope scope(own);
    const auto lone = section->blockWithName(QStringLiteral("ONE"))->clvGraphicWithZone(DXFColor());
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->graphicTag(), 0u);
}

TEST(DXFInserts, InsertsAreMovedTurnedScaledAndMirroredAboutTheirPoint)
{
    const QByteArray blocks = block("B", "0 LINE;10 0;20 0;11 1;21 0");
    struct Row {
        const char *name;
        const char *pairs;
        Point start, end; // DXF
    };
    const Row rows[] = {
        {"moved", "10 10;20 5", {10, 5}, {11, 5}},
        {"turned 90", "10 10;20 5;50 90", {10, 5}, {10, 6}},
        {"turned 0.005 (none)", "10 10;20 5;50 0.005", {10, 5}, {11, 5}},
        {"scaled 2", "10 10;20 5;41 2;42 2", {10, 5}, {12, 5}},
        {"mirrored", "10 10;20 5;41 -1", {10, 5}, {9, 5}},
        {"mirrored and turned 90", "10 10;20 5;41 -1;50 90", {10, 5}, {10, 4}},
    };
    // A block of its own rotation (code 50) is turned by it before the insert places it.
    {
        const auto built = buildDXF(dxfFile(insert("T", "10 10;20 5") + dxfText("0 POINT;10 -20;20 -20"),
                                            dxfText("0 BLOCK;2 T;10 0;20 0;50 90;0 LINE;10 0;20 0;11 1;21 0;0 ENDBLK")));
        ASSERT_EQ(built.graphics.size(), 2u);
        const auto points = shownPoints(*built.graphics[0]);
        ASSERT_EQ(points.size(), 2u);
        expectNear(points[1], built.doc(10, 6), 1e-9);
    }
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A far point fixes the drawing's extent whatever the insert's.
        const auto built = buildDXF(dxfFile(insert("B", row.pairs) + dxfText("0 POINT;10 -20;20 -20"), blocks));
        ASSERT_EQ(built.graphics.size(), 2u);
        const auto points = shownPoints(*built.graphics[0]);
        ASSERT_EQ(points.size(), 2u);
        if (const auto *turned = dynamic_cast<const CLVFreeTransformInteractive *>(built.graphics[0].get()))
            EXPECT_NE(turned->groupArray().front()->graphicTag(), 0u) << "the turned group's member is tagged";
        expectNear(points[0], built.doc(row.start.x, row.start.y), 1e-9);
        expectNear(points[1], built.doc(row.end.x, row.end.y), 1e-9);
    }
}

TEST(DXFInserts, AScaledInsertDrawsItsLinesAtTheirOwnWeights)
{
    // A line weight is a width on the paper: CAD programs draw a block's lines as wide at any
    // insert scale. A level line's drawn height through the insert's transform is its width.
    const double mm = 72 / 25.4;
    struct Row {
        const char *name;
        const char *entities;
        const char *scale;
        double width;
        double scaled; // the whole scale the block's line is drawn at
    };
    const Row rows[] = {
        {"the default weight at 2", "0 LINE;10 0;20 0;11 10;21 0", "41 2;42 2", 1, 2},
        {"the default weight at a half", "0 LINE;10 0;20 0;11 10;21 0", "41 0.5;42 0.5", 1, 0.5},
        {"1 mm at 3, mirrored", "0 LINE;370 100;10 0;20 0;11 10;21 0", "41 -3;42 3", mm, 3},
        {"nested, 2 inside 3", "0 INSERT;8 0;2 L;41 2;42 2;10 0;20 0", "41 3;42 3", 1, 6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray blocks = block("L", "0 LINE;10 0;20 0;11 10;21 0") + block("B", row.entities);
        const auto built = buildDXF(dxfFile(insert("B", row.scale) + dxfText("0 POINT;10 -200;20 -200"), blocks));
        ASSERT_EQ(built.graphics.size(), 2u);
        // Drawn bounds hold a stroke to within a twentieth of a point a side, scaled with it.
        const double height = built.graphics[0]->visibleBounds().height();
        EXPECT_GE(height, row.width - 0.01);
        EXPECT_LE(height, row.width + 0.1 * row.scaled + 0.01);
    }
}

TEST(DXFInserts, ATableIsDrawnFromItsBlockAtItsPointUnscaled)
{
    // An ACAD_TABLE names its anonymous block of cells under 2 and stands at 10/20; its 40, 41,
    // 42 and 50 are cell margins and sizes, not scales or a turn.
    const QByteArray blocks = block("*T1", "0 LINE;10 0;20 0;11 1;21 0");
    const auto built = buildDXF(dxfFile(dxfText("0 ACAD_TABLE;8 0;100 AcDbBlockReference;2 *T1;10 10;20 5;"
                                                "100 AcDbTable;91 1;92 1;141 10;142 40;40 1.5;41 1.5;42 3;50 30")
                                            + dxfText("0 POINT;10 -20;20 -20"),
                                        blocks));
    ASSERT_EQ(built.graphics.size(), 2u);
    const auto points = shownPoints(*built.graphics[0]);
    ASSERT_EQ(points.size(), 2u);
    expectNear(points[0], built.doc(10, 5), 1e-9);
    expectNear(points[1], built.doc(11, 5), 1e-9);
}

TEST(DXFInserts, EachInsertShowsItsByBlockEntitiesInItsOwnColour)
{
    const QByteArray blocks = block("B", "0 LINE;62 0;10 0;20 0;11 1;21 0;0 LINE;62 3;10 0;20 1;11 1;21 1");
    const auto built = buildDXF(dxfFile(insert("B", "62 1;10 0;20 0") + insert("B", "62 5;10 5;20 0"), blocks));
    ASSERT_EQ(built.graphics.size(), 2u);
    const auto *red = dynamic_cast<const CLVGroup *>(built.graphics[0].get());
    const auto *blue = dynamic_cast<const CLVGroup *>(built.graphics[1].get());
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(lineBytes(*red->groupArray()[0]), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(lineBytes(*blue->groupArray()[0]), (std::array<int, 3>{0, 0, 255}));
    // The entity of its own colour keeps it in both.
    EXPECT_EQ(lineBytes(*red->groupArray()[1]), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(lineBytes(*blue->groupArray()[1]), (std::array<int, 3>{0, 255, 0}));
}

TEST(DXFInserts, NestedBlocksAddTheirPointsAndLayersSeeTheirOwnEntities)
{
    const QByteArray blocks = block("INNER", "0 LINE;8 B;10 0;20 0;11 1;21 0") + block("OUTER", "0 INSERT;8 0;2 INNER;10 3;20 4");
    const auto built = buildDXF(dxfFile(insert("OUTER", "8 A;10 10;20 5") + dxfText("0 POINT;10 -20;20 -20"), blocks));
    ASSERT_EQ(built.graphics.size(), 2u);
    const auto points = shownPoints(*built.graphics[0]);
    ASSERT_EQ(points.size(), 2u);
    expectNear(points[0], built.doc(13, 9), 1e-9);
    expectNear(points[1], built.doc(14, 9), 1e-9);
    // An insert on layer A of a block whose entities lie on B gives its graphic to B only.
    auto *outer = dynamic_cast<DXFInsertEntity *>(built.drawing->dxfEntities()->front().get());
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->clvGraphicWithZoneOnLayer(QStringLiteral("A")), nullptr);
    EXPECT_EQ(outer->clvGraphicWithZoneOnLayer(QStringLiteral("0")), nullptr);
    const auto onB = outer->clvGraphicWithZoneOnLayer(QStringLiteral("B"));
    ASSERT_TRUE(onB);
    expectNear(shownPoints(*onB).front(), built.doc(13, 9), 1e-9);
    // The drawing's layers include B, which only the nested block's line names.
    QStringList names;
    for (const DXFLayer *layer : built.drawing->dxfLayers())
        names << layer->nameDXFLayer();
    EXPECT_TRUE(names.contains(QStringLiteral("B"))) << names.join(QLatin1Char(',')).toStdString();
}

TEST(DXFInserts, HostileNestingEndsWithGraphicsOrTheTooLargeRefusal)
{
    {
        // A block that inserts itself, directly and through another, gives what it holds once.
        const QByteArray blocks = block("SELF", "0 LINE;10 0;20 0;11 1;21 0;0 INSERT;2 SELF;10 1;20 1")
                                  + block("PING", "0 INSERT;2 PONG;10 1;20 0") + block("PONG", "0 INSERT;2 PING;10 1;20 0");
        const auto built = buildDXF(dxfFile(insert("SELF", "10 0;20 0") + insert("PING", "10 0;20 0"), blocks));
        ASSERT_EQ(built.graphics.size(), 1u);
        EXPECT_EQ(shownPoints(*built.graphics[0]).size(), 2u);
        EXPECT_FALSE(built.exceeded);
    }
    {
        // Ten levels of ten inserts would be 10^10 graphics: refused before building.
        QByteArray blocks = block("L0", "0 LINE;10 0;20 0;11 1;21 0");
        for (int level = 1; level <= 10; ++level) {
            QByteArray inserts;
            for (int i = 0; i < 10; ++i)
                inserts += "0\nINSERT\n2\nL" + QByteArray::number(level - 1) + "\n10\n" + QByteArray::number(i) + "\n20\n0\n";
            blocks += dxfText("0 BLOCK") + "2\nL" + QByteArray::number(level) + "\n" + dxfText("10 0;20 0") + inserts + dxfText("0 ENDBLK");
        }
        const auto built = buildDXF(dxfFile(insert("L10", "10 0;20 0"), blocks), std::uint64_t(64) << 20);
        EXPECT_TRUE(built.exceeded);
        EXPECT_TRUE(built.graphics.empty());
        // Two levels fit.
        const auto small = buildDXF(dxfFile(insert("L2", "10 0;20 0"), blocks), std::uint64_t(64) << 20);
        EXPECT_FALSE(small.exceeded);
        ASSERT_EQ(small.graphics.size(), 1u);
        EXPECT_EQ(shownPoints(*small.graphics[0]).size(), 200u);
    }
    {
        // Chains stop at 64 levels.
        QByteArray blocks = block("D0", "0 LINE;10 0;20 0;11 1;21 0");
        for (int level = 1; level <= 70; ++level)
            blocks += dxfText("0 BLOCK") + "2\nD" + QByteArray::number(level) + "\n" + dxfText("10 0;20 0") + "0\nINSERT\n2\nD"
                      + QByteArray::number(level - 1) + "\n10\n0\n20\n0\n" + dxfText("0 ENDBLK");
        EXPECT_EQ(buildDXF(dxfFile(insert("D70", "10 0;20 0"), blocks)).graphics.size(), 0u);
        EXPECT_EQ(buildDXF(dxfFile(insert("D60", "10 0;20 0"), blocks)).graphics.size(), 1u);
    }
}

TEST(DXFInserts, AHandleSearchVisitsEachBlockOnceOnADeepFanOut)
{
    // Forty levels of two inserts of the level below: a search down every insert would visit 2^40
    // blocks. The line at the bottom carries handle 1A.
    QByteArray blocks = block("F0", "0 LINE;5 1A;10 0;20 0;11 1;21 0");
    for (int level = 1; level <= 40; ++level) {
        QByteArray inserts;
        for (int i = 0; i < 2; ++i)
            inserts += "0\nINSERT\n2\nF" + QByteArray::number(level - 1) + "\n10\n" + QByteArray::number(i) + "\n20\n0\n";
        blocks += dxfText("0 BLOCK") + "2\nF" + QByteArray::number(level) + "\n" + dxfText("10 0;20 0") + inserts + dxfText("0 ENDBLK");
    }
    const auto built = buildDXF(dxfFile(insert("F40", "10 0;20 0"), blocks), std::uint64_t(64) << 20);
    DXFBlocksSection *section = built.drawing->dxfBlocks();
    ASSERT_TRUE(section);
    DXFBlock *top = section->blockWithName(QStringLiteral("F40"));
    ASSERT_TRUE(top);
    const std::clock_t start = std::clock();
    EXPECT_EQ(top->entityWithHandle(0x2B), nullptr) << "no entity has that handle";
    // Found at the bottom, within the 64-level limit, however the blocks are reached.
    const DXFEntity *line = top->entityWithHandle(0x1A);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->quickHandle(), std::optional<std::uint32_t>(0x1A));
    EXPECT_EQ(section->blockWithName(QStringLiteral("F3"))->entityWithHandle(0x1A), line);
    EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 2.0) << "seconds of CPU time";
}

} // namespace
} // namespace velloran
