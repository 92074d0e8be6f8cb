// Linear and aligned dimensions as dimension graphics, through a maker that records what the
// builders set: the kind chosen from the points, the four builders, the aligned quadrants, the
// styling steps in their order and the fit check. Then DIMENSION entities: their kinds and
// flags, style overrides kept per dimension, the text the user typed, the block drawn when no
// graphic is made, and the association objects that snap a dimension to what it measures.
#include "formats/DXFBuildSupport.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFArrow.h"
#include "formats/dxf/entities/DXFDimStyleTable.h"
#include "formats/dxf/entities/DXFDimensionBuilders.h"
#include "formats/dxf/entities/DXFDimensionEntity.h"
#include "formats/dxf/entities/DXFTextCapitals.h"
#include "model/group/CLVGroup.h"
#include "support/RecordingDimensionMaker.h"
#include "support/TestData.h"

#include <QFile>

#include <algorithm>

namespace velloran {
namespace {

using test::buildDXF;
using test::dxfFile;
using test::dxfText;
using test::RecordingDimensionMaker;

// One dimension style read from "code value" pairs and crosslinked without a header.
struct Style {
    // Declared ahead of the table so that it is destroyed after it: members go in reverse order,
    // and the table is built from pairs this arena holds.
    DXFPairArena arena;
    std::unique_ptr<DXFDimStyleTable> table;

    // Wraps the pairs in a DIMSTYLE table with one record named S, so that the table's own reader
    // parses them as it would those of a file. A test lists just the codes it cares about; the
    // rest keep the record's defaults.
    explicit Style(const char *pairs)
    {
        DXFPairList list;
        const QByteArray text = dxfText("0 TABLE;2 DIMSTYLE;70 1;0 DIMSTYLE;2 S;") + dxfText(pairs) + dxfText("0 ENDTAB");
        const QList<QByteArray> lines = text.split('\n');
        // Lines come in twos, a group code and its value. The bound i + 1 also drops the empty
        // piece that split leaves after the last newline.
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
            list.push_back(arena.add(DXFLinePair::readPair(lines[i].toInt(), QString::fromLatin1(lines[i + 1]), 8)));
        std::size_t at = 0;
        table = std::make_unique<DXFDimStyleTable>(list, &at, arena);
        table->dimStyleRecordWithName(QStringLiteral("S"))->crosslink(DXFCrosslinkContext{});
    }
    // The record lives inside this Style, so the pointer must not be used after the Style is gone.
    [[nodiscard]] const DXFDimStyleRecord *record() const { return table->dimStyleRecordWithName(QStringLiteral("S")); }
};

// With this empty context lengths pass through unscaled, which is why the sizes expected below are
// plain sums of the points' distances and the style's values.
const DXFDimensionContext kNoHeader{};

// Here y grows downwards, so a dimension line at y = 10 is below the points. It counts as
// horizontal or vertical when P shares an x or a y with R, and the graphic's first and last points
// follow from the side it lies on, whatever the order of L and R.
TEST(DXFDimensionBuilders, TheKindAndItsBuilderComeFromThePoints)
{
    RecordingDimensionMaker maker;
    // Heads small enough that every case fits between its extension lines.
    const Style style("44 2;42 1;41 0.11");
    struct Case {
        const char *what;
        Point l, r, p, t;
        DimensionGraphicKind kind;
        Point first, last;
        double size, position;
    };
    // Size and position can be worked out by hand. In the first row the line is 10 from R and the
    // overhang 2, giving 12; the graphic runs from (30, 0) to (0, 0), so a text at x = 6 is 24 of
    // 30 along it, or 80. The second row's 30.005 still counts as level with R's 30. In the last
    // row the size is taken from L: 10 - 5 + 2 = 7.
    const std::vector<Case> cases{
        {"below: bottom", {0, 0}, {30, 0}, {30, 10}, {6, 10}, DimensionGraphicKind::Bottom, {30, 0}, {0, 0}, 12, 80},
        {"above: top", {0, 0}, {30, 0}, {30.005, -10}, {6, -10}, DimensionGraphicKind::Top, {0, 0}, {30, 0}, 12, 20},
        {"left of it: left", {0, 0}, {0, 30}, {-10, 30}, {-10, 6}, DimensionGraphicKind::Left, {0, 0}, {0, 30}, 12, 20},
        {"right of it: right", {0, 30}, {0, 0}, {10, 0}, {10, 6}, DimensionGraphicKind::Right, {0, 0}, {0, 30}, 12, 20},
        {"a short span: centred", {0, 0}, {0.5, 0}, {0.5, 10}, {100, 10}, DimensionGraphicKind::Bottom, {0.5, 0}, {0, 0}, 12, 50},
        {"equal x: from L, no room for arrows", {0, 5}, {0, 0}, {0, 10}, {0, 10}, DimensionGraphicKind::ExternalBottom, {0, 5}, {0, 0}, 7, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A text without extent leaves the position where the text point puts it and the heads
        // alone to decide whether the arrows fit.
        maker.textSize = {0, 0};
        const DXFLinearDimension built(maker, c.l, c.r, c.p, c.t, style.record(), kNoHeader);
        ASSERT_TRUE(built.clvDimension());
        const test::RecordedDimension &record = maker.of(*built.clvDimension());
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_EQ(record.first, c.first);
        EXPECT_EQ(record.last, c.last);
        EXPECT_DOUBLE_EQ(record.size, c.size) << "the distance plus the overhang";
        EXPECT_DOUBLE_EQ(record.overhang, 2);
        EXPECT_DOUBLE_EQ(record.standoff, 1);
        EXPECT_NEAR(record.position, c.position, 1e-9);
        EXPECT_EQ(record.format, kDimensionAnnotationDimension);
    }
    // P = (20, 20) shares neither x nor y with R = (30, 0). The unchanged count shows that the
    // builder gives up before it asks the maker for anything.
    const std::size_t before = maker.madeCount();
    const DXFLinearDimension slanted(maker, {0, 0}, {30, 0}, {20, 20}, {10, 20}, style.record(), kNoHeader);
    EXPECT_FALSE(slanted.clvDimension()) << "a dimension line neither horizontal nor vertical";
    EXPECT_EQ(maker.madeCount(), before);
}

TEST(DXFDimensionBuilders, AlignedDimensionsRunByTheQuadrantOfTheirLine)
{
    RecordingDimensionMaker maker;
    maker.textSize = {1, 1};
    // Code 73 set to 1 lays the text along the dimension line. These dimensions therefore skip the
    // fit check, and half of the text's width enters the position.
    const Style along("73 1");
    const DXFAlignedDimension under(maker, {0, 0}, {30, 0}, {30, 10}, {24, 10}, along.record(), kNoHeader);
    ASSERT_TRUE(under.clvDimension());
    const auto &u = maker.of(*under.clvDimension());
    EXPECT_EQ(u.kind, DimensionGraphicKind::Full);
    EXPECT_EQ(u.first, (Point{30, 0})) << "quadrant 0: from R to L";
    EXPECT_EQ(u.format, kDimensionAnnotationReverse) << "a path pointing left";
    // The graphic starts at R, so a text at x = 24 is 6 of 30 along, or 20; half of the text width
    // 1 adds about 1.67.
    EXPECT_NEAR(u.position, 20 + 0.5 / 30 * 100, 1e-9) << "t, then half the text width along the line";
    // The style sets no overhang, so the default of 0.18 is added to the distance of 10.
    EXPECT_DOUBLE_EQ(u.size, 10 + 0.18);

    // The mirror of the case above: the line now lies on the other side and the graphic starts at
    // L. The same text point gives 100 - 20 = 80, and the half width is taken off instead of
    // added.
    const DXFAlignedDimension over(maker, {0, 0}, {30, 0}, {30, -10}, {24, -10}, along.record(), kNoHeader);
    const auto &o = maker.of(*over.clvDimension());
    EXPECT_EQ(o.first, (Point{0, 0})) << "quadrant 2: from L to R";
    EXPECT_EQ(o.format, kDimensionAnnotationAlong);
    EXPECT_NEAR(o.position, 80 - 0.5 / 30 * 100, 1e-9) << "100 - t";

    // (33, 4) is 3 across and 4 down from R, exactly 5 away, so this row pins the limit as
    // inclusive.
    EXPECT_FALSE(DXFAlignedDimension(maker, {0, 0}, {30, 0}, {33, 4}, {24, 4}, along.record(), kNoHeader).clvDimension())
        << "a dimension line 5 or less from R";
}

TEST(DXFDimensionBuilders, StylingTakesItsStepsInOrder)
{
    RecordingDimensionMaker maker;
    // Several of these codes reach the same property, so the order of the steps matters: 170 turns
    // on the alternate form and 277 sets a unit format, and whichever is applied last wins.
    const Style style("41 1;170 1;177 1;178 3;147 1;271 2;277 4;3 <>mm;140 2.5;372 35");
    const DXFLinearDimension built(maker, {0, 0}, {30, 0}, {30, 10}, {15, 10}, style.record(), kNoHeader);
    ASSERT_TRUE(built.clvDimension());
    const auto &record = maker.of(*built.clvDimension());
    // Calls up to and including "format" set the geometry, which the tests above cover. What
    // follows is the styling proper; in it "form" comes twice, and the text is rebuilt at the
    // start and after changes to what it shows.
    const std::vector<std::string> styling(std::find(record.calls.begin(), record.calls.end(), "format") + 1,
                                           record.calls.end());
    EXPECT_EQ(styling, (std::vector<std::string>{"rebuild", "form", "arrow", "text", "box", "precision", "units",
                                                 "form", "text", "range", "rebuild", "text", "rebuild"}));
    EXPECT_EQ(record.form, kDimensionFormFractionFeetInches) << "the unit format replaces the alternate form";
    EXPECT_EQ(record.units, kDimensionUnitsPunctuation);
    EXPECT_EQ(record.precision, 2);
    EXPECT_TRUE(record.box->drawsLine());
    // In the style's "<>mm" the brackets stand for the measured value. The recording maker's value
    // is "10", so the text becomes "10mm", and the range below, 0 with length 2, marks the digits
    // that are the value.
    EXPECT_EQ(record.text.text, QStringLiteral("10mm"));
    EXPECT_EQ(record.rangeLocation, 0);
    EXPECT_EQ(record.rangeLength, 2);
    // A suffix from the style shares the value's run, unlike text typed by the user, which keeps a
    // run of its own.
    ASSERT_EQ(record.text.runs.size(), 1u);
    const TextRunAttributes &run = *record.text.runs.front().attributes;
    ASSERT_TRUE(run.font && run.foreColor);
    // The style's text height (140) is the capitals'.
    EXPECT_NEAR(run.font->pointSizeF() * dxfCapitalShare(*run.font), 2.5, 1e-9);
    // The text takes its colour from code 178, here index 3, and the lines below theirs from 177,
    // index 1.
    EXPECT_EQ(*run.foreColor, DXFColor::withColorIndex(3).color(false, CLVSupportedColorSpace::SRGB));
    const CLVGraphicStyle &line = *built.clvDimension()->graphicStyle();
    EXPECT_EQ(line.lineColor(), DXFColor::withColorIndex(1).color(false, CLVSupportedColorSpace::SRGB));
    // Code 372 counts hundredths of a millimetre: 35 is 0.35 mm, and 0.35 / 25.4 * 72 is about
    // 0.99 points.
    EXPECT_NEAR(line.lineWidth(), 0.35 / 25.4 * 72, 1e-9);
}

TEST(DXFDimensionBuilders, TheFitCheckKeepsMovesOrReplacesTheGraphic)
{
    struct Case {
        const char *what;
        const char *style;
        Point l, r, p;
        Size text;
        DimensionGraphicKind kind;
        double position, slide;
        bool arrowsOn;
    };
    // The rows agree with a demand of the text plus four head lengths: 26 + 4 * 1 fills the span
    // of 30 exactly and stays, while 20 + 4 * 3 = 32 goes external. A text that fits the bare span
    // stays at 50. One pushed out of an external form slides by the arrow length 7, half its width
    // and one head: 7 + 10 + 3. When the graphic stays and the text leaves first, the 7 drops out,
    // giving 13. Vertical rows test the height 8 but slide by half the width.
    const std::vector<Case> cases{
        {"exactly fits", "41 1", {0, 0}, {30, 0}, {30, 10}, {26, 8}, DimensionGraphicKind::Bottom, 50, 0, true},
        {"arrows do not fit", "41 3", {0, 0}, {10, 0}, {10, 10}, {20, 8}, DimensionGraphicKind::ExternalBottom, 0, -(7 + 10 + 3), true},
        {"arrows do not fit, text inside", "41 3;174 1", {0, 0}, {10, 0}, {10, 10}, {20, 8}, DimensionGraphicKind::ExternalBottom, 50, 0, true},
        {"DIMSOXD", "41 3;175 1", {0, 0}, {30, 0}, {30, 10}, {20, 8}, DimensionGraphicKind::Bottom, 50, 0, false},
        {"DIMSOXD, text too wide", "41 3;175 1", {0, 0}, {30, 0}, {30, 10}, {31, 8}, DimensionGraphicKind::ExternalBottom, 0, -(7 + 15.5 + 3), true},
        {"text out first", "41 3;289 2", {0, 0}, {30, 0}, {30, 10}, {20, 8}, DimensionGraphicKind::Bottom, 0, -13, true},
        {"external, the text fits", "41 3", {0, 0}, {30, 0}, {30, 10}, {20, 8}, DimensionGraphicKind::ExternalBottom, 50, 0, true},
        {"top", "41 3", {0, 0}, {10, 0}, {10, -10}, {20, 8}, DimensionGraphicKind::ExternalTop, 0, -20, true},
        {"right: the height is tested", "41 3", {0, 0}, {0, 10}, {10, 10}, {20, 8}, DimensionGraphicKind::ExternalRight, 0, -20, true},
        {"left: the height fits", "41 3", {0, 0}, {0, 30}, {-10, 30}, {20, 8}, DimensionGraphicKind::Left, 50, 0, true},
        {"text along: no check", "41 3;73 1", {0, 0}, {10, 0}, {10, 10}, {20, 8}, DimensionGraphicKind::Bottom, -1, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new maker for each row, so that no recorded graphic or text size carries over from the
        // one before.
        RecordingDimensionMaker maker;
        maker.textSize = c.text;
        const Style style(c.style);
        // The text point is the middle of the measured span, so the position starts at 50; a row
        // expecting 50 says that the fit check left the text alone.
        const DXFLinearDimension built(maker, c.l, c.r, c.p, Point{(c.l.x + c.r.x) / 2, (c.l.y + c.r.y) / 2},
                                       style.record(), kNoHeader);
        ASSERT_TRUE(built.clvDimension());
        const auto &record = maker.of(*built.clvDimension());
        EXPECT_EQ(record.kind, c.kind);
        // A negative position marks a row that makes no claim about it.
        if (c.position >= 0)
            EXPECT_DOUBLE_EQ(record.position, c.position);
        EXPECT_DOUBLE_EQ(record.slide, c.slide);
        ASSERT_TRUE(record.arrow);
        // Heads count as on when both ends have one, so losing either makes this false.
        EXPECT_EQ(record.arrow->arrowAtFrontEnd() && record.arrow->arrowAtBackEnd(), c.arrowsOn);
        // Set when the graphic was replaced by an external form made from it; the plain ones have
        // no external arrow length to compare.
        if (record.copiedFrom)
            EXPECT_DOUBLE_EQ(record.externalArrowLength, 7);
    }
    // An aligned dimension goes through the same check and has its own external form. Four heads
    // of 3 exceed the span of 10 before any text is counted.
    RecordingDimensionMaker maker;
    const Style style("41 3");
    const DXFAlignedDimension aligned(maker, {0, 0}, {10, 0}, {10, 10}, {5, 10}, style.record(), kNoHeader);
    EXPECT_EQ(maker.of(*aligned.clvDimension()).kind, DimensionGraphicKind::ExternalFull);
}

// --- DIMENSION entities -------------------------------------------------------------------------

QByteArray tables(const char *dimStyles)
{
    // Callers put this section in front of what dxfFile returns, so the style is read ahead of the
    // dimensions that name it.
    return dxfText("0 SECTION;2 TABLES;0 TABLE;2 DIMSTYLE;70 1") + dxfText(dimStyles) + dxfText("0 ENDTAB;0 ENDSEC");
}

// The block a dimension falls back on. Its one line from (0, 0) to (30, 0) shows exactly two
// points, and the tests below tell a drawn block from a made graphic by that count.
QByteArray dimensionBlock(const char *name)
{
    return dxfText("0 BLOCK;8 0") + "2\n" + name + "\n" + dxfText("10 0;20 0;70 1;0 LINE;8 0;10 0;20 0;11 30;21 0;0 ENDBLK;8 0");
}

// A DIMENSION with style S. The points, the flags of code 70 and any extended data are left to the
// last argument, so a test can also leave code 70 out.
QByteArray dimension(const char *handle, const char *block, const char *more)
{
    return dxfText("0 DIMENSION;8 0") + "5\n" + handle + "\n2\n" + block + "\n" + dxfText("3 S") + dxfText(more);
}

// The points of the paths a graphic shows, those of a group's members in order.
std::vector<Point> dimensionShownPoints(const CLVGraphic &graphic)
{
    if (const auto *group = dynamic_cast<const CLVGroup *>(&graphic)) {
        std::vector<Point> points;
        for (const auto &member : group->groupArray()) {
            for (const Point p : dimensionShownPoints(*member))
                points.push_back(p);
        }
        return points;
    }
    // A graphic that shows no path adds no points instead of failing.
    const BezierPath *path = test::pathOf(graphic);
    return path ? test::pathPoints(*path) : std::vector<Point>{};
}

// A span of 30 from (0, 0) to (30, 0), codes 13 and 14, with the dimension line through (30, 10)
// and the text at (15, 10). 32 in code 70 is a flag on top of type 0, a linear dimension.
constexpr char kHorizontal[] = "10 30;20 10;11 15;21 10;13 0;23 0;14 30;24 0;70 32";

// Builds a file and gathers its dimension entities in file order, so that index i is the i-th
// DIMENSION. The pointers belong to the drawing inside built and are valid as long as this object
// is. Without a maker the dimensions are drawn as their blocks.
struct BuiltFile {
    test::BuiltDXF built;
    std::vector<DXFDimensionEntity *> dimensions;

    explicit BuiltFile(const QByteArray &text, DimensionGraphicMaker *maker = nullptr) : built(buildDXF(text, 0, 0, maker))
    {
        // A file that can't be read leaves the list empty, which the tests' checks on its size
        // then report.
        if (!built.drawing || !built.drawing->dxfEntities())
            return;
        for (const auto &record : *built.drawing->dxfEntities()) {
            if (auto *d = dynamic_cast<DXFDimensionEntity *>(record.get()))
                dimensions.push_back(d);
        }
    }
};

TEST(DXFDimensionEntities, KindsAndFlagsComeFromCode70)
{
    struct Case {
        const char *flags;
        DXFDimensionType type;
        bool byUser, xOrdinate;
    };
    // The low part of the code is the type and the higher bits are flags. 33 is 32 + 1, aligned;
    // 70 is 64 + 6, an ordinate along x; 128 is type 0 with the text placed by the user. 135 is
    // 128 + 7, and as 7 is no type the user flag is not reported either. An absent code gives None
    // too.
    const std::vector<Case> cases{
        {"70 0", DXFDimensionType::Linear, false, false},     {"70 33", DXFDimensionType::Aligned, false, false},
        {"70 2", DXFDimensionType::Angular, false, false},    {"70 3", DXFDimensionType::Diameter, false, false},
        {"70 4", DXFDimensionType::Radius, false, false},     {"70 5", DXFDimensionType::AngularThreePoint, false, false},
        {"70 70", DXFDimensionType::Ordinate, false, true},   {"70 128", DXFDimensionType::Linear, true, false},
        {"70 135", DXFDimensionType::None, false, false},     {"", DXFDimensionType::None, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        const BuiltFile file(dxfFile(dimension("A0", "*D1", "10 0;20 0") + dxfText(c.flags)));
        ASSERT_EQ(file.dimensions.size(), 1u);
        EXPECT_EQ(file.dimensions[0]->dimensionType(), c.type);
        EXPECT_EQ(file.dimensions[0]->textPositionedByUser(), c.byUser);
        EXPECT_EQ(file.dimensions[0]->xOrdinate(), c.xOrdinate);
    }
}

TEST(DXFDimensionEntities, WithoutAMakerTheBlockShowsTheDimensionAsDrawn)
{
    const BuiltFile file(tables("0 DIMSTYLE;2 S") + dxfFile(dimension("A0", "*D1", kHorizontal), dimensionBlock("*D1")));
    ASSERT_EQ(file.built.graphics.size(), 1u);
    const std::vector<Point> points = dimensionShownPoints(*file.built.graphics[0]);
    ASSERT_EQ(points.size(), 2u);
    test::expectNear(points[0], file.built.doc(0, 0));
    test::expectNear(points[1], file.built.doc(30, 0));
    // The entity keeps hold of the very graphic that went into the drawing; later steps such as
    // the associations reach the graphic through it.
    EXPECT_EQ(file.dimensions[0]->clvGraphic(), file.built.graphics[0]);
}

TEST(DXFDimensionEntities, MeasurableDimensionsBecomeGraphicsOthersKeepTheirBlock)
{
    RecordingDimensionMaker maker;
    const char *styles = "0 DIMSTYLE;2 S;41 1";
    const BuiltFile horizontal(tables(styles) + dxfFile(dimension("A0", "*D1", kHorizontal), dimensionBlock("*D1")), &maker);
    ASSERT_EQ(horizontal.built.graphics.size(), 1u);
    EXPECT_TRUE(maker.made(*horizontal.built.graphics[0])) << "the block is not drawn";

    // The second point is (20, 0) while the line passes through (30, 10): it shares neither
    // coordinate, so the linear builder refuses and the block is drawn instead.
    const BuiltFile slanted(tables(styles) + dxfFile(dimension("A0", "*D1", "10 30;20 10;11 15;21 10;13 0;23 0;14 20;24 0;70 0"),
                                                     dimensionBlock("*D1")), &maker);
    ASSERT_EQ(slanted.built.graphics.size(), 1u);
    EXPECT_FALSE(maker.made(*slanted.built.graphics[0]));
    EXPECT_EQ(dimensionShownPoints(*slanted.built.graphics[0]).size(), 2u) << "the block's line";

    const BuiltFile radius(tables(styles) + dxfFile(dimension("A0", "*D1", "10 30;20 10;11 15;21 10;15 0;25 0;70 4"),
                                                    dimensionBlock("*D1")), &maker);
    ASSERT_EQ(radius.built.graphics.size(), 1u);
    ASSERT_TRUE(maker.made(*radius.built.graphics[0]));
    EXPECT_EQ(maker.of(*radius.built.graphics[0]).kind, DimensionGraphicKind::Radius);

    const BuiltFile ordinate(tables(styles) + dxfFile(dimension("A0", "*D1", "10 30;20 10;11 15;21 10;13 0;23 0;14 20;24 0;70 6"),
                                                      dimensionBlock("*D1")), &maker);
    ASSERT_EQ(ordinate.built.graphics.size(), 1u);
    EXPECT_FALSE(maker.made(*ordinate.built.graphics[0]));

    // Dimensions that measure nothing keep their block: two points that are one, and a
    // horizontal dimension whose points are level across it. A rotated one measures along its
    // rotation.
    struct Degenerate {
        const char *pairs;
        bool made;
    } degenerate[] = {
        {"10 30;20 10;11 15;21 10;13 30;23 0;14 30;24 0;70 32", false},
        {"10 30;20 10;11 15;21 10;13 30;23 0;14 30;24 0;70 33", false},
        {"10 30;20 -10;11 15;21 10;13 30;23 0;14 30;24 20;70 32", false},
        {"10 30;20 -10;11 15;21 10;13 30;23 0;14 30;24 20;50 90;70 32", true},
    };
    // The last two rows have the same points, (30, 0) and (30, 20). Measured horizontally they are
    // 0 apart, so the block stays; turned by 90 in code 50 the dimension measures 20 and a graphic
    // is made. The first two rows cover coinciding points for the linear and the aligned type.
    for (const Degenerate &row : degenerate) {
        SCOPED_TRACE(row.pairs);
        const BuiltFile file(tables(styles) + dxfFile(dimension("A0", "*D1", row.pairs), dimensionBlock("*D1")), &maker);
        ASSERT_EQ(file.built.graphics.size(), 1u);
        EXPECT_EQ(maker.made(*file.built.graphics[0]), row.made);
        if (!row.made)
            EXPECT_EQ(dimensionShownPoints(*file.built.graphics[0]).size(), 2u) << "the block's line";
    }
}

TEST(DXFDimensionEntities, UserTextReplacesTheMeasuredValueUnlessItStandsForIt)
{
    struct Case {
        const char *text;
        const char *shown;
        bool replaced;
    };
    const std::vector<Case> cases{{"", "10", false}, {" ", "10", false}, {"<>", "10", false},
                                  {"Wall", "Wall10", true}, {"a <> b", "a <> b10", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        RecordingDimensionMaker maker;
        // For the empty case code 1 is left out altogether, so that row covers a dimension without
        // any typed text.
        const QByteArray user = *c.text ? QByteArray("1\n") + c.text + "\n" : QByteArray();
        const BuiltFile file(tables("0 DIMSTYLE;2 S;41 1")
                             + dxfFile(dimension("A0", "*D1", kHorizontal) + user, dimensionBlock("*D1")), &maker);
        ASSERT_EQ(file.built.graphics.size(), 1u);
        const auto &record = maker.of(*file.built.graphics[0]);
        EXPECT_EQ(record.text.text, QString::fromLatin1(c.shown));
        // When typed text takes over, the value's form is set to nothing; otherwise the style's
        // form stays.
        EXPECT_EQ(record.form == kDimensionFormNothing, c.replaced);
        if (c.replaced) {
            // The value follows the typed text directly: for "Wall" the range starts at 4 and
            // covers the two digits of "10".
            EXPECT_EQ(record.rangeLocation, Index(qstrlen(c.text)));
            EXPECT_EQ(record.rangeLength, 2);
            ASSERT_EQ(record.text.runs.size(), 2u) << "the typed text and the value each keep a run";
            EXPECT_EQ(record.text.runs[0].length, Index(qstrlen(c.text)));
            // The second run reaches the end of the text, so no character at the tail is left
            // without attributes.
            EXPECT_EQ(record.text.runs[1].location + record.text.runs[1].length, record.text.text.size());
        }
    }
}

TEST(DXFDimensionEntities, StyleOverridesStayWithTheirOwnDimension)
{
    // Overrides are pairs of a style code (1070) and its value (1040) between braces under ACAD
    // and DSTYLE. The first dimension also carries a 41 of 9 under OTHER, which must be ignored;
    // the third never closes its brace, so its two pairs and the two after them all count, yet 41
    // still ends up as 5.
    RecordingDimensionMaker maker;
    const QByteArray first = dimension("A0", "*D1", kHorizontal)
                             + dxfText("1001 ACAD;1000 DSTYLE;1002 {;1070 41;1040 2.5;1002 };1001 OTHER;1070 41;1040 9");
    const QByteArray second = dimension("A1", "*D1", kHorizontal)
                              + dxfText("1001 ACAD;1000 DSTYLE;1002 {;1070 41;1040 4;1070 271;1070 3;1002 }");
    const QByteArray third = dimension("A2", "*D1", kHorizontal) + dxfText("1001 ACAD;1000 DSTYLE;1002 {;1070 41;1040 5;1001 X;1070 7");
    const QByteArray plain = dimension("A3", "*D1", kHorizontal);
    const BuiltFile file(tables("0 DIMSTYLE;2 S;41 1") + dxfFile(first + second + third + plain, dimensionBlock("*D1")), &maker);
    ASSERT_EQ(file.dimensions.size(), 4u);
    ASSERT_TRUE(file.dimensions[0]->overrideDimStyleLinePairs());
    EXPECT_EQ(file.dimensions[0]->overrideDimStyleLinePairs()->size(), 2u) << "the pairs between the braces";
    EXPECT_EQ(file.dimensions[2]->overrideDimStyleLinePairs()->size(), 4u) << "a block never closed takes the rest";
    EXPECT_FALSE(file.dimensions[3]->overrideDimStyleLinePairs());
    // Three sizes come from the overrides, and the last, 1, from the shared style. Were an
    // override written into that style, the plain dimension would show it.
    const double sizes[] = {2.5, 4, 5, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(file.dimensions[i]->dimStyle());
        EXPECT_DOUBLE_EQ(file.dimensions[i]->dimStyle()->arrowSizeCLV(), sizes[i]);
        EXPECT_DOUBLE_EQ(maker.of(*file.dimensions[i]->clvGraphic()).arrow->arrowSize(), sizes[i]);
    }
    EXPECT_TRUE(file.dimensions[1]->dimStyle()->hasPrecision());
    EXPECT_FALSE(file.dimensions[3]->dimStyle()->hasPrecision()) << "the shared style took no override";
}

// Every graphic under the graphic, itself included, through groups and the free transforms of
// turned inserts.
void collectGraphics(const std::shared_ptr<CLVGraphic> &graphic, std::vector<const CLVGraphic *> *into)
{
    // A graphic reached by two ways is entered twice on purpose: that is how the caller detects
    // one placed in two spots. The raw pointers are good while the built file holds the graphics.
    into->push_back(graphic.get());
    if (const auto *group = dynamic_cast<const CLVGroup *>(graphic.get())) {
        for (const auto &member : group->groupArray())
            collectGraphics(member, into);
    }
}

// A graphic can have one parent, so the first insert of HOLD takes the dimension's graphic and the
// second has to show the lines of *D1. HOLD stands before *D1 in the file, so the fallback must
// find a block defined after the one that refers to it.
TEST(DXFDimensionEntities, ADimensionInABlockPlacedTwiceIsOneGraphicThenItsDrawing)
{
    RecordingDimensionMaker maker;
    const QByteArray holder = dxfText("0 BLOCK;8 0;2 HOLD;10 0;20 0;70 0") + dimension("A0", "*D1", kHorizontal)
                              + dxfText("0 ENDBLK;8 0");
    const QByteArray inserts = dxfText("0 INSERT;8 0;2 HOLD;10 0;20 0;0 INSERT;8 0;2 HOLD;10 50;20 50");
    const BuiltFile file(tables("0 DIMSTYLE;2 S;41 1") + dxfFile(inserts, holder + dimensionBlock("*D1")), &maker);
    ASSERT_EQ(file.built.graphics.size(), 2u);
    std::vector<const CLVGraphic *> all;
    for (const auto &graphic : file.built.graphics)
        collectGraphics(graphic, &all);
    const auto dimensions = std::count_if(all.begin(), all.end(), [&maker](const CLVGraphic *g) { return maker.made(*g); });
    EXPECT_EQ(dimensions, 1) << "one graphic stands in one place";
    // Sorting brings equal pointers side by side, so adjacent_find reaching the end proves that no
    // graphic occurs twice in the tree.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "no graphic is placed twice";
    EXPECT_EQ(dimensionShownPoints(*file.built.graphics[1]).size(), 2u) << "the second insert shows the block's line";
}

QByteArray objects(const char *records)
{
    return dxfText("0 SECTION;2 OBJECTS") + dxfText(records) + dxfText("0 ENDSEC");
}

// Cuts the closing EOF pair off the file, adds the section and puts EOF back. The cut goes by
// length without looking at the bytes, so the file must end with exactly that pair.
QByteArray withObjects(const QByteArray &file, const QByteArray &objectSection)
{
    QByteArray text = file;
    text.chop(dxfText("0 EOF").size());
    return text + objectSection + dxfText("0 EOF");
}

// In a DIMASSOC, 330 names the dimension and 331 what it measures, both by hexadecimal handle. A0
// is tied to the line B0. A1 is named by two objects, first with the line and then with no target,
// and the later one decides.
TEST(DXFDimensionEntities, AssociationsSnapTheDimensionToItsFirstTarget)
{
    RecordingDimensionMaker maker;
    const QByteArray entities = dxfText("0 LINE;5 B0;8 0;10 0;20 0;11 30;21 0") + dimension("A0", "*D1", kHorizontal)
                                + dimension("A1", "*D1", kHorizontal);
    const QByteArray file = tables("0 DIMSTYLE;2 S;41 1") + dxfFile(entities, dimensionBlock("*D1"));
    BuiltFile read(withObjects(file, objects("0 DIMASSOC;5 C0;330 A0;331 B0;0 DIMASSOC;5 C1;330 A1;331 B0;"
                                             "0 DIMASSOC;5 C2;330 A1;70 1")), &maker);
    ASSERT_EQ(read.dimensions.size(), 2u);
    // The build reads the associations but doesn't apply them; the snapping recorded by the maker
    // happens in this call, once the graphics exist.
    for (DXFDimensionEntity *d : read.dimensions)
        d->establishAssociations(*read.built.drawing);
    const DXFDimensionEntity &snapped = *read.dimensions[0];
    EXPECT_TRUE(snapped.hasAssociatedTargetA());
    EXPECT_EQ(snapped.handleAssociatedTargetA(), 0xB0u);
    // The line comes first, then the two dimensions, so graphics[0] below is the target itself.
    ASSERT_EQ(read.built.graphics.size(), 3u);
    EXPECT_EQ(maker.of(*snapped.clvGraphic()).snappedTo, read.built.graphics[0].get());

    const DXFDimensionEntity &cleared = *read.dimensions[1];
    EXPECT_FALSE(cleared.hasAssociatedTargetA()) << "a later object without a target replaces the earlier one";
    EXPECT_EQ(maker.of(*cleared.clvGraphic()).snappedTo, nullptr);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// A fixture that won't open is reported by name and reading goes on; the size checks in the test
// then stop it.
QByteArray dimensionFixture(const char *name)
{
    QFile file(test::testDataPath(QStringLiteral("dxf/") + QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(DXFDimensionEntities, AFileOfDimensionsOfOneStyleEachWithItsOverrides)
{
    {
        // The same file is first read without a maker, to show that its blocks are sound drawings
        // by themselves; this scope ends before the second reading.
        const BuiltFile asDrawn(dimensionFixture("dimensions.dxf"));
        ASSERT_EQ(asDrawn.built.graphics.size(), 4u) << "the line and each dimension's block";
        const std::vector<Point> points = dimensionShownPoints(*asDrawn.built.graphics[1]);
        ASSERT_EQ(points.size(), 6u);
        // The first two points are the ends of the drawn dimension line, 100 long and 15 below the
        // measured points.
        test::expectNear(points[0], asDrawn.built.doc(0, -15));
        test::expectNear(points[1], asDrawn.built.doc(100, -15));
    }
    RecordingDimensionMaker maker;
    BuiltFile read(dimensionFixture("dimensions.dxf"), &maker);
    ASSERT_EQ(read.dimensions.size(), 3u);
    for (DXFDimensionEntity *d : read.dimensions)
        d->establishAssociations(*read.built.drawing);
    ASSERT_EQ(read.built.graphics.size(), 4u);
    const auto &overridden = maker.of(*read.built.graphics[1]);
    const auto &typed = maker.of(*read.built.graphics[2]);
    EXPECT_FALSE(maker.made(*read.built.graphics[3])) << "the slanted dimension keeps its block";
    // One drawing unit as a length in the program. The file's head sizes are in drawing units, 4
    // from an override and 2.5 from the style, so both are multiplied by it.
    const double mm = read.built.drawing->dxfHeader().clvLengthWithDXFLength(1);
    EXPECT_NEAR(overridden.arrow->arrowSize(), 4 * mm, 1e-9);
    EXPECT_NEAR(typed.arrow->arrowSize(), 2.5 * mm, 1e-9);
    // A precision of 2 for one dimension and 0 for the other, though both share a style, shows
    // that the override stayed with its own dimension.
    EXPECT_EQ(overridden.precision, 2);
    EXPECT_EQ(typed.precision, 0);
    EXPECT_EQ(overridden.arrow->arrowForm(), kArrowFormDot) << "DIMBLK2 names the first head";
    EXPECT_TRUE(overridden.text.text.endsWith(QStringLiteral(" mm")));
    EXPECT_TRUE(typed.text.text.startsWith(QStringLiteral("Wall")));
    EXPECT_EQ(overridden.snappedTo, read.built.graphics[0].get()) << "tied to the line it measures";
    EXPECT_EQ(typed.snappedTo, nullptr);
    // The entity list has no entry for the line, so its indices are one behind the graphics:
    // dimensions[1] is the dimension with the typed text at graphics[2].
    EXPECT_TRUE(read.dimensions[1]->textPositionedByUser());
}

} // namespace
} // namespace velloran
