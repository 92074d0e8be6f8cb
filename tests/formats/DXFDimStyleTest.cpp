// Dimension styles and their arrows: the DIMSTYLE table's records, their defaults and the
// variables the program reads, the crosslink's document settings (units, decimals, the text
// around the value, the arrow blocks found through the BLOCK_RECORD handles), and the arrow made
// from the block names: the standard names, the user's named shapes, and two heads blended.
#include "formats/DXFBuildSupport.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFArrow.h"
#include "formats/dxf/entities/DXFDimStyleTable.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/tables/DXFSymbolTable.h"
#include "formats/dxf/tables/DXFTablesSection.h"
#include "model/dimensions/CLVDimension.h"
#include "model/hosts/DimensionGraphicMaker.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "model/hosts/NamedArrowShapes.h"
#include "model/path/ArrowDecorations.h"
#include "model/path/ArrowHeads.h"

#include <functional>

namespace velloran {
namespace {

using test::dxfText;

// Wraps the given DIMSTYLE records in a small drawing and checks what the program makes of them.
// The style tests follow one path: read the text, find the record by name, crosslink it against
// the block records, then ask for its settings. The arrow tests skip the reading and make a
// DXFArrow straight from two block names, a size and a source of head outlines. User-named shapes
// aren't passed in: they reach the arrow through the DXFGraphicBuild whose scope is open while it
// is constructed.
QByteArray tablesWithDimStyles(const QByteArray &records)
{
    // The handles 1F, 20 and 21 are what the 342, 343 and 344 pairs in the cases refer to, so a
    // change here changes their expected names. The DIMSTYLE table states 70 1 whatever is passed
    // in, and a test with two records still gets both.
    return dxfText("0 SECTION;2 TABLES;0 TABLE;2 BLOCK_RECORD;5 1;70 3;0 BLOCK_RECORD;5 1F;2 _ArchTick;"
                   "0 BLOCK_RECORD;5 20;2 _Open;0 BLOCK_RECORD;5 21;2 _dot;0 ENDTAB;0 TABLE;2 DIMSTYLE;5 A;70 1")
           + records + dxfText("0 ENDTAB;0 ENDSEC;0 SECTION;2 ENTITIES;0 ENDSEC;0 EOF");
}

// Owns the drawing; table points into it and is usable only while this object lives. When the read
// fails table stays null, so tests assert it before they call style().
struct ReadStyles {
    std::unique_ptr<DXFDrawing> drawing;
    DXFDimStyleTable *table = nullptr;
    DXFCrosslinkContext context;

    explicit ReadStyles(const QByteArray &records)
    {
        CLVError error;
        drawing = DXFDrawing::read(tablesWithDimStyles(records), 0, &error, kDXFReadRevision);
        if (!drawing)
            return;
        DXFTablesSection *tables = drawing->dxfTables();
        table = dynamic_cast<DXFDimStyleTable *>(tables->tableOfKind(DXFTableKind::DimStyles));
        context.symbolTable = dynamic_cast<const DXFSymbolTable *>(tables->tableOfKind(DXFTableKind::BlockRecords));
    }
    // The named record, crosslinked.
    DXFDimStyleRecord &style(const char *name)
    {
        // Pass only names that the records contain, with the same capitals: the check below
        // reports a missing one but doesn't stop the function.
        DXFDimStyleRecord *record = table->dimStyleRecordWithName(QString::fromLatin1(name));
        EXPECT_TRUE(record) << name;
        // Arrow handles become block names through the symbol table in this context, so the arrow
        // names are read after this step. Each call crosslinks again.
        record->crosslink(context);
        return *record;
    }
};

TEST(DXFDimStyles, RecordsStartFromTheirDefaultsAndAreFoundByTheirExactName)
{
    // Plain sets none of the variables checked below, so its values are the defaults. In Sized, 41
    // is the arrow size, 42 the stand-off, 44 the overhang, 372 the line thickness and 140 the
    // text size.
    ReadStyles read(dxfText("0 DIMSTYLE;2 Plain;70 0;0 DIMSTYLE;2 Sized;41 2.5;42 0.5;44 1.25;372 50;140 3"));
    ASSERT_TRUE(read.table);
    ASSERT_EQ(read.table->dimStyleRecords().size(), 2u);
    EXPECT_FALSE(read.table->dimStyleRecordWithName(QStringLiteral("plain"))) << "names are compared exactly";
    EXPECT_FALSE(read.table->dimStyleRecordWithName(std::nullopt));

    const DXFDimStyleRecord &plain = read.style("Plain");
    EXPECT_DOUBLE_EQ(plain.dimOverhangCLV(), 0.18);
    EXPECT_DOUBLE_EQ(plain.dimStandOffCLV(), 0.0625);
    EXPECT_DOUBLE_EQ(plain.arrowSizeCLV(), 0);
    EXPECT_EQ(plain.dxfFitOption(), 0);
    EXPECT_FALSE(plain.hasPrecision() || plain.hasUnitFormat() || plain.hasTextHeight() || plain.lineThicknessSet()
                 || plain.hasTextBoxSpec() || plain.wantsAlongDimension() || plain.suppressArrowsIfTheyDontFit());
    EXPECT_FALSE(plain.dxfColorDimension() || plain.dxfTextColorDimension());
    ASSERT_TRUE(plain.dxfArrow());
    EXPECT_DOUBLE_EQ(plain.dxfArrow()->clvArrow()->arrowSize(), userDefaultArrow()->arrowSize())
        << "no DIMASZ: the arrow keeps the size of new items";

    const DXFDimStyleRecord &sized = read.style("Sized");
    EXPECT_DOUBLE_EQ(sized.arrowSizeCLV(), 2.5);
    EXPECT_DOUBLE_EQ(sized.dxfArrow()->clvArrow()->arrowSize(), 2.5);
    EXPECT_DOUBLE_EQ(sized.dimStandOffCLV(), 0.5);
    EXPECT_DOUBLE_EQ(sized.dimOverhangCLV(), 1.25);
    EXPECT_TRUE(sized.lineThicknessSet());
    // 372 counts hundredths of a millimetre and the result is in points: 50 is 0.5 mm, and 0.5 /
    // 25.4 * 72 is about 1.417.
    EXPECT_NEAR(sized.lineThicknessCLV(), 0.5 / 25.4 * 72, 1e-9);
    EXPECT_DOUBLE_EQ(sized.clvPointSize(), 3);
}

TEST(DXFDimStyles, TheVariablesTurnIntoTheDocumentSettings)
{
    // The check receives the record after its crosslink, so cases can test plain variables and
    // resolved arrow names alike.
    struct Case {
        const char *pairs;
        std::function<void(const DXFDimStyleRecord &)> check;
    };
    // Pairs act in the order written, so cases that differ only in order show which variable wins.
    // Decimals stop at 6, so 271 9 gives 6, and a negative 271 counts as not set. Text in group 3
    // is split at <>: "~<>" gives the prefix "~" and an empty suffix. Without a < the whole text
    // is the suffix, while "R<" gives the prefix "R".
    const std::vector<Case> cases{
        {"277 3", [](const auto &s) { EXPECT_EQ(s.clvDimensionForm(), kDimensionFormDecimal); EXPECT_EQ(s.clvDimensionUnits(), kDimensionUnitsPunctuation); }},
        {"277 4", [](const auto &s) { EXPECT_EQ(s.clvDimensionForm(), kDimensionFormFractionFeetInches); EXPECT_EQ(s.clvDimensionUnits(), kDimensionUnitsPunctuation); }},
        {"277 5", [](const auto &s) { EXPECT_EQ(s.clvDimensionForm(), kDimensionFormFractions); EXPECT_EQ(s.clvDimensionUnits(), kDimensionUnitsPunctuation); }},
        {"277 2", [](const auto &s) { EXPECT_EQ(s.clvDimensionForm(), kDimensionFormDecimal); EXPECT_EQ(s.clvDimensionUnits(), kDimensionUnitsNothing); }},
        {"277 6", [](const auto &s) { EXPECT_EQ(s.clvDimensionForm(), kDimensionFormDecimal); EXPECT_EQ(s.clvDimensionUnits(), kDimensionUnitsNothing); }},
        {"271 9", [](const auto &s) { EXPECT_TRUE(s.hasPrecision()); EXPECT_EQ(s.nDecimalPoints(), 6); }},
        {"271 -1", [](const auto &s) { EXPECT_FALSE(s.hasPrecision()); }},
        {"272 3", [](const auto &s) { EXPECT_EQ(s.nDecimalPoints(), 3); }},
        {"70 0", [](const auto &s) { EXPECT_EQ(s.nAngularDecimalPoints(), 0) << "DIMADEC's default"; }},
        {"179 2;271 5", [](const auto &s) { EXPECT_EQ(s.nAngularDecimalPoints(), 2); }},
        {"179 -1;271 3", [](const auto &s) { EXPECT_EQ(s.nAngularDecimalPoints(), 3) << "-1 takes DIMDEC"; }},
        {"179 -1", [](const auto &s) { EXPECT_EQ(s.nAngularDecimalPoints(), 4) << "DIMDEC's default"; }},
        {"3 <> mm", [](const auto &s) { EXPECT_EQ(s.clvPrefixText(), QString()); EXPECT_EQ(s.clvSuffixText(), QStringLiteral(" mm")); }},
        {"3 ~<>", [](const auto &s) { EXPECT_EQ(s.clvPrefixText(), QStringLiteral("~")); EXPECT_EQ(s.clvSuffixText(), QString()); }},
        {"3 mm", [](const auto &s) { EXPECT_EQ(s.clvPrefixText(), QString()); EXPECT_EQ(s.clvSuffixText(), QStringLiteral("mm")); }},
        {"3 R<", [](const auto &s) { EXPECT_EQ(s.clvPrefixText(), QStringLiteral("R")); EXPECT_EQ(s.clvSuffixText(), QString()); }},
        {"174 1;289 2", [](const auto &s) { EXPECT_EQ(s.dxfFitOption(), kDXFDimFitTextInside) << "DIMTIX beats a later DIMATFIT 2"; }},
        {"289 2;174 1", [](const auto &s) { EXPECT_EQ(s.dxfFitOption(), kDXFDimFitTextInside); }},
        {"289 2", [](const auto &s) { EXPECT_EQ(s.dxfFitOption(), kDXFDimFitTextOutFirst); }},
        {"289 3;289 7", [](const auto &s) { EXPECT_EQ(s.dxfFitOption(), 3) << "other values leave it"; }},
        {"174 0", [](const auto &s) { EXPECT_EQ(s.dxfFitOption(), 0); }},
        {"73 0", [](const auto &s) { EXPECT_TRUE(s.wantsAlongDimension()) << "DIMTIH lays the text along whatever its value"; }},
        {"175 1;147 0.5;170 1", [](const auto &s) { EXPECT_TRUE(s.suppressArrowsIfTheyDontFit()); EXPECT_TRUE(s.hasTextBoxSpec()); EXPECT_EQ(s.dxfDisplayAlternateUnits(), 1); }},
        {"177 1;178 3", [](const auto &s) { ASSERT_TRUE(s.dxfColorDimension()); EXPECT_EQ(s.dxfColorDimension()->colorIndex(), 1u); ASSERT_TRUE(s.dxfTextColorDimension()); EXPECT_EQ(s.dxfTextColorDimension()->colorIndex(), 3u); }},
        {"342 1F", [](const auto &s) { EXPECT_EQ(s.firstArrowName(), QStringLiteral("_ArchTick")); EXPECT_EQ(s.secondArrowName(), QStringLiteral("_ArchTick")); }},
        {"342 1F;343 20;344 21", [](const auto &s) {
             // 342 alone names both heads; here 343 and 344 each replace one, so nothing of
             // _ArchTick is left.
             EXPECT_EQ(s.secondArrowName(), QStringLiteral("_Open")) << "DIMBLK1 is the second head";
             EXPECT_EQ(s.firstArrowName(), QStringLiteral("_dot")) << "DIMBLK2 the first"; }},
        {"343 99", [](const auto &s) { EXPECT_FALSE(s.firstArrowName()); EXPECT_FALSE(s.secondArrowName()) << "no record of the handle"; }},
        {"342 zz", [](const auto &s) { EXPECT_FALSE(s.hasFirstArrow()); EXPECT_FALSE(s.hasSecondArrow()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pairs);
        // Each case reads a drawing of its own, so no setting carries over to the next. The empty
        // item after the last semicolon is dropped by dxfText.
        ReadStyles read(dxfText("0 DIMSTYLE;2 S;") + dxfText(c.pairs));
        ASSERT_TRUE(read.table);
        c.check(read.style("S"));
    }
}

TEST(DXFDimStyles, ATableOfThreePairsOrFewerHasNoRecords)
{
    DXFPairArena arena;
    DXFPairList pairs;
    // The smallest table: its start, its name and its end. The name pair must not be taken for a
    // record, which the lookup of "DIMSTYLE" below confirms.
    for (const auto &[code, text] : std::vector<std::pair<int, const char *>>{{0, "TABLE"}, {2, "DIMSTYLE"}, {0, "ENDTAB"}})
        pairs.push_back(arena.add(DXFLinePair::readPair(code, QString::fromLatin1(text), 8)));
    // The constructor takes the position by pointer; it starts at the TABLE pair.
    std::size_t at = 0;
    DXFDimStyleTable table(pairs, &at, arena);
    EXPECT_TRUE(table.dimStyleRecords().empty());
    EXPECT_FALSE(table.dimStyleRecordWithName(QStringLiteral("DIMSTYLE")));
}

TEST(DXFDimStyles, OverridesActOnACopyForTheDimension)
{
    ReadStyles read(dxfText("0 DIMSTYLE;2 S;41 1"));
    DXFDimStyleRecord &shared = read.style("S");
    DXFPairArena &arena = read.drawing->arena();
    // Overrides come in twos: a 1070 pair holding the variable's code, then a pair holding its
    // value. Here 41 takes 2.5, and the closing 271 has no value after it.
    const DXFPairList overrides{arena.add(DXFLinePair::plain(1070, QStringLiteral("41"))),
                                arena.add(DXFLinePair::plain(1040, QStringLiteral("2.5"))),
                                arena.add(DXFLinePair::plain(1070, QStringLiteral("271")))};
    std::unique_ptr<DXFDimStyleRecord> own = shared.copyForDimension();
    // Overrides go in before the crosslink, because that is the step which receives the block
    // records: an arrow handle among the overrides could not be resolved earlier.
    own->overrideDimStyleWithLinePairs(overrides);
    own->crosslink(read.context);
    EXPECT_DOUBLE_EQ(own->arrowSizeCLV(), 2.5);
    EXPECT_FALSE(own->hasPrecision()) << "a last single pair is ignored";
    EXPECT_EQ(own->nameStyleRecord(), QStringLiteral("S"));
    // Crosslinked again after the copy was changed, so a value shared between the two would show
    // up here as 2.5.
    shared.crosslink(read.context);
    EXPECT_DOUBLE_EQ(shared.arrowSizeCLV(), 1) << "the shared record stays as read";
}

// Heads drawn as a triangle, so that two standard heads blend.
class TriangleHeads final : public ArrowDecorations {
public:
    // Answers with the same outline for any arrow and either end, so the blending can be tested
    // without the program's real head geometry.
    std::optional<BezierPath> arrowHeadOutline(const CLVArrow &, Point tip, double, ArrowPosition, double) override
    {
        // A move, two lines and a close make four elements, the least that the _dot with _Open
        // case accepts for the second head's outline.
        BezierPath path;
        path.moveTo(tip);
        path.lineTo(Point{tip.x - 4, tip.y - 2});
        path.lineTo(Point{tip.x - 4, tip.y + 2});
        path.closePath();
        return path;
    }
};

// Hands out a copy of a list that the test fills directly. The build is given only a pointer to
// this object, so it must outlive the build.
class NamedShapes final : public NamedArrowShapes {
public:
    std::vector<CLVArrowShape> shapes;
    std::vector<CLVArrowShape> currentArrowShapes() const override { return shapes; }
};

// A null pointer stands for a head without a block name, which is different from an empty name.
std::optional<QString> name(const char *text)
{
    return text ? std::optional<QString>(QString::fromLatin1(text)) : std::nullopt;
}

TEST(DXFArrows, TheBlockNamesGiveTheirHeads)
{
    TriangleHeads triangle;
    // The size new items get, expected when the requested one is too small to use: 0.1 falls back
    // to it, while -2 is kept with its sign.
    const double newSize = userDefaultArrow()->arrowSize();
    struct Case {
        const char *first;
        const char *second;
        double size;
        std::function<void(const CLVArrow &)> check;
    };
    // An arrow has one form and one style for both ends, taken from the first name. A different
    // second head is therefore carried as an end shape, a path of its own. "_None" turns its end
    // off instead, and an unknown first name leaves the default form without any blending.
    const std::vector<Case> cases{
        {nullptr, nullptr, 3, [](const CLVArrow &a) {
             EXPECT_TRUE(a.arrowAtFrontEnd() && a.arrowAtBackEnd()); EXPECT_FALSE(a.arrowForEachSegment());
             EXPECT_DOUBLE_EQ(a.arrowSize(), 3); }},
        {nullptr, nullptr, 0.1, [newSize](const CLVArrow &a) { EXPECT_DOUBLE_EQ(a.arrowSize(), newSize); }},
        {nullptr, nullptr, -2, [](const CLVArrow &a) { EXPECT_DOUBLE_EQ(a.arrowSize(), -2) << "the magnitude counts"; }},
        {"_Closed", "_Closed", 3, [](const CLVArrow &a) {
             EXPECT_EQ(a.arrowForm(), kArrowFormOpen); EXPECT_TRUE(a.arrowAtFrontEnd() && a.arrowAtBackEnd());
             EXPECT_FALSE(a.endArrowShape()) << "the same name needs no blend";
             EXPECT_FALSE(a.arrowGraphicStyle()->drawsFill()); EXPECT_DOUBLE_EQ(a.arrowGraphicStyle()->lineWidth(), 0.6);
             EXPECT_EQ(a.arrowGraphicStyle()->lineJoinStyle(), LineJoin::Round); EXPECT_FALSE(a.useCurveFillAndStrokeColor()); }},
        {"_CLOSEDBLANK", nullptr, 3, [](const CLVArrow &a) {
             EXPECT_EQ(a.arrowForm(), kArrowFormOpen) << "table names match in any case";
             EXPECT_TRUE(a.arrowGraphicStyle()->drawsFill()); }},
        {"_None", "_dot", 3, [](const CLVArrow &a) {
             // With "_None" first, the dot named second supplies the form, and only the back end
             // is drawn.
             EXPECT_FALSE(a.arrowAtFrontEnd()); EXPECT_TRUE(a.arrowAtBackEnd()); EXPECT_EQ(a.arrowForm(), kArrowFormDot);
             EXPECT_TRUE(a.arrowGraphicStyle()->drawsFill()); }},
        {"_NONE", "_dot", 3, [](const CLVArrow &a) {
             EXPECT_FALSE(a.arrowAtFrontEnd()) << "the table's _None switched every head off";
             EXPECT_FALSE(a.arrowAtBackEnd()) << "only an exact \"_None\" first name moves the second head to the back";
             ASSERT_TRUE(a.endArrowShape()); EXPECT_TRUE(a.endArrowShape()->onArrowShape()); }},
        {"_ArchTick", "_None", 3, [](const CLVArrow &a) {
             // The reverse case: "_None" second keeps the first head and turns off the back end
             // alone.
             EXPECT_TRUE(a.arrowAtFrontEnd()); EXPECT_FALSE(a.arrowAtBackEnd()); EXPECT_EQ(a.arrowForm(), kArrowFormSlash);
             // The size of the finished arrow need not be the one passed in: 3 becomes 6.6 for
             // this head.
             EXPECT_DOUBLE_EQ(a.arrowSize(), 6.6); EXPECT_DOUBLE_EQ(a.arrowPitchInDegrees(), 135);
             EXPECT_EQ(a.arrowGraphicStyle()->lineCapStyle(), LineCap::Butt); }},
        {"_BoxFilled", nullptr, 3, [](const CLVArrow &a) { EXPECT_DOUBLE_EQ(a.arrowOffset(), 1.5); }},
        {"_BoxBlank", nullptr, 3, [](const CLVArrow &a) { EXPECT_DOUBLE_EQ(a.arrowOffset(), 6) << "half the row's size"; }},
        {"_dot", "_Open", 3, [](const CLVArrow &a) {
             EXPECT_EQ(a.arrowForm(), kArrowFormDot) << "the first head's form and style";
             EXPECT_TRUE(a.arrowGraphicStyle()->drawsFill());
             ASSERT_TRUE(a.endArrowShape()); EXPECT_TRUE(a.endArrowShape()->onArrowShape());
             EXPECT_GE(a.endArrowShape()->arrowShapePath().elementCount(), 4) << "the second head's outline"; }},
        {"unknown", "_Open", 3, [](const CLVArrow &a) {
             EXPECT_EQ(a.arrowForm(), userDefaultArrow()->arrowForm()); EXPECT_FALSE(a.endArrowShape()); }},
    };
    for (const Case &c : cases) {
        // Names the failing pair in the output; a null name prints as "none", since std::string
        // can't be made from a null pointer.
        SCOPED_TRACE(std::string(c.first ? c.first : "none") + " / " + (c.second ? c.second : "none"));
        const DXFArrow arrow(name(c.first), name(c.second), c.size, triangle);
        c.check(*arrow.clvArrow());
    }
}

TEST(DXFArrows, WithoutHeadOutlinesTheFirstHeadStaysAlone)
{
    // The base class supplies no outline, so there is nothing to make an end shape from.
    ArrowDecorations none;
    const DXFArrow arrow(name("_dot"), name("_Open"), 3, none);
    EXPECT_EQ(arrow.clvArrow()->arrowForm(), kArrowFormDot);
    EXPECT_FALSE(arrow.clvArrow()->endArrowShape());
    // Tells that the second name was recognised, not that its head is drawn: it is true although
    // no end shape exists.
    EXPECT_TRUE(arrow.secondArrowLoaded());
}

TEST(DXFArrows, TheProgramsLineEndsGiveTheSecondHeadItsOutline)
{
    const DXFArrow arrow(name("_dot"), name("_Open"), 3, lineEndArrowDecorations());
    ASSERT_TRUE(arrow.clvArrow()->endArrowShape());
    EXPECT_TRUE(arrow.clvArrow()->endArrowShape()->onArrowShape());
    // Asks only that an outline exists, so the real head's geometry can change without breaking
    // this test.
    EXPECT_FALSE(arrow.clvArrow()->endArrowShape()->arrowShapePath().isEmpty());
}

TEST(DXFArrows, AUsersNamedShapeWinsOverTheStandardName)
{
    NamedShapes named;
    BezierPath square;
    // Three corners and a close, so the shape is a right triangle whatever the variable is called.
    // The checks use its name and on state, not its points.
    square.moveTo(Point{0, 0});
    square.lineTo(Point{2, 0});
    square.lineTo(Point{2, 2});
    square.closePath();
    named.shapes.emplace_back(square, QStringLiteral("_dot"), false);
    // The read's build carries the program's named shapes to the arrows it makes.
    DXFGraphicBuild build;
    // Declared after named, the build is destroyed first and its pointer stays valid throughout.
    build.setNamedArrowShapes(&named);
    // Optionals let the arrows be made inside the scope and examined after it has ended.
    std::optional<DXFArrow> custom;
    std::optional<DXFArrow> exact;
    {
        // Makes the build current until the closing brace. An arrow made outside that span finds
        // no named shapes, even while the build still exists.
        const DXFGraphicBuild::Scope scope(build);
        custom.emplace(name("_dot"), name("_Open"), 3, lineEndArrowDecorations());
        exact.emplace(name("_DOT"), std::nullopt, 3, lineEndArrowDecorations());
    }
    // Outside the read, no named shape takes the name.
    const DXFArrow plain(name("_dot"), std::nullopt, 3, lineEndArrowDecorations());
    // Accepts either no start shape at all or one that is switched off.
    EXPECT_FALSE(plain.clvArrow()->startArrowShape() && plain.clvArrow()->startArrowShape()->onArrowShape());

    const CLVArrow &a = *custom->clvArrow();
    ASSERT_TRUE(a.startArrowShape());
    EXPECT_TRUE(a.startArrowShape()->onArrowShape());
    EXPECT_EQ(a.startArrowShape()->arrowShapeName(), QStringLiteral("_dot"));
    EXPECT_TRUE(a.arrowAtFrontEnd());
    EXPECT_FALSE(a.endArrowShape() && a.endArrowShape()->onArrowShape())
        << "a custom first head with a standard second: its end shape off";
    // The opposite of two standard heads, where the first gives the form: here the custom outline
    // already draws the first head, which leaves the form free for _Open.
    EXPECT_EQ(a.arrowForm(), kArrowFormLine) << "the second head's form";
    // "_DOT" differs in case from the user's "_dot", so the named shape is passed over, while the
    // standard table ignores case and still finds the dot.
    EXPECT_EQ(exact->clvArrow()->arrowForm(), kArrowFormDot) << "named shapes match exactly: the table's row";
    EXPECT_FALSE(exact->clvArrow()->startArrowShape() && exact->clvArrow()->startArrowShape()->onArrowShape());
}

} // namespace
} // namespace velloran
