// The LTYPE table: records with and without dash elements, their scaling and program patterns,
// and the records added for the exported graphics' patterns, written and read back.
#include "formats/dxf/tables/DXFLTypeTable.h"

#include "attributes/CLVDashPattern.h"
#include "formats/DXFTestPairs.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Takes one LTYPE table through reading, crosslinking, export and a second reading. The helpers
// build the inputs: a table from fixture pairs, a dash pattern, and a path that carries a tag and
// a pattern. The first test checks the imported records and then their scaled patterns. The second
// loads graphics into the same kind of table, writes it to bytes and reads those back, so records
// are found by index: the template's five first, then the added ones in the order of the graphics.
std::unique_ptr<DXFLTypeTable> lineTypeTableOf(DXFPairArena &arena, const DXFPairList &pairs)
{
    // The search finds the pair naming the table, and the table is read from the pair before it,
    // its opening separator.
    std::size_t at = test::dxfPairIndex(pairs, 2, "LTYPE") - 1;
    auto table = std::make_unique<DXFLTypeTable>(pairs, &at, arena);
    EXPECT_TRUE(table->made());
    return table;
}

std::shared_ptr<const CLVDashPattern> pattern(std::vector<double> lengths, double phase, const char *name = "")
{
    CLVMutableDashPattern made;
    made.setDash(true);
    // The count is taken before the next line moves the vector away; afterwards its size could not
    // be relied on.
    made.setCountDash(Index(lengths.size()));
    made.setPatternDash(std::move(lengths));
    made.setPhaseDash(phase);
    made.setNameDash(QString::fromLatin1(name));
    return std::make_shared<const CLVDashPattern>(made);
}

std::shared_ptr<CLVGraphic> dashedPath(const char *tag, std::shared_ptr<const CLVDashPattern> dashes)
{
    auto path = std::make_shared<CLVBezier>();
    path->setGraphicTagString(QString::fromLatin1(tag));
    path->setDashPattern(std::move(dashes));
    return path;
}

TEST(DXFLTypeTable, RecordsReadTheirElementsOnlyWithATotalAndACount)
{
    DXFPairArena arena;
    const DXFPairList pairs = test::dxfFixturePairs(arena, "tables-layers-linetypes.dxf");
    const auto table = lineTypeTableOf(arena, pairs);
    struct Row {
        const char *name;
        bool solid;
        std::vector<double> elements;
        bool complete;
    };
    // These follow the fixture's order, since records are compared by index. A missing total
    // leaves a record solid yet complete, while a total without a count leaves it solid and
    // incomplete.
    const Row rows[] = {
        {"CONTINUOUS", true, {}, true},
        {"DASHED", false, {0.5, -0.25}, true},
        {"GAPFIRST", false, {-0.25, 0.5}, true},
        {"NOLENGTH", true, {}, true},
        {"NOCOUNT", true, {}, false},
    };
    ASSERT_EQ(table->dxfLineTypes().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const DXFLType &lineType = *table->dxfLineTypes()[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(lineType.nameLineTypeStr(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(lineType.solidLineType(), rows[i].solid);
        EXPECT_EQ(lineType.dashLengthsLineType(), rows[i].elements);
        EXPECT_EQ(lineType.informationFound(), rows[i].complete) << "a total without a count lacks what it needs";
    }

    // Millimetre drawing units: points per unit 72 / 25.4.
    table->crosslinkLineTypesWithUnitScale(72 / 25.4);
    // Lengths are scaled to points: 0.5 becomes about 1.417 and 0.25 about 0.709. The phase is a
    // fraction of the pattern, so the scale cancels out and GAPFIRST keeps 0.5 / 0.75.
    const auto dashed = table->dxfLineTypes()[1]->rtnDashPatternLType();
    ASSERT_TRUE(dashed->dash());
    EXPECT_EQ(dashed->nameDash(), QStringLiteral("DASHED"));
    EXPECT_NEAR(dashed->patternDash()[0], 0.5 * 72 / 25.4, 1e-9);
    EXPECT_NEAR(dashed->patternDash()[1], 0.25 * 72 / 25.4, 1e-9);
    EXPECT_EQ(dashed->phaseDash(), 0);
    const auto gapFirst = table->dxfLineTypes()[2]->rtnDashPatternLType();
    EXPECT_NEAR(gapFirst->patternDash()[0], 0.5 * 72 / 25.4, 1e-9) << "swapped to start with the dash";
    EXPECT_NEAR(gapFirst->phaseDash(), 0.5 / 0.75, 1e-9);
    // Solid records hand out the shared default itself, so these compare pointers, not contents.
    EXPECT_EQ(table->dxfLineTypes()[0]->rtnDashPatternLType(), CLVDashPattern::sharedDefaultDefault());
    EXPECT_EQ(table->dxfLineTypes()[3]->rtnDashPatternLType(), CLVDashPattern::sharedDefaultDefault());
    EXPECT_FALSE(table->dxfLineTypes()[1]->matchesCLVDash(*dashed)) << "imported records carry no export pattern";
}

TEST(DXFLTypeTable, ExportRecordsOnePerPatternNamedAfterTheFirstGraphicAndReadBack)
{
    DXFPairArena arena;
    const DXFPairList pairs = test::dxfFixturePairs(arena, "tables-layers-linetypes.dxf");
    const auto table = lineTypeTableOf(arena, pairs);
    const auto fine = pattern({6, 3}, 0);
    // "Dash_" and this tag is also a template name: the template's dashed records keep theirs.
    table->dxfLineTypes()[1]->setNameLineTypeStr(QStringLiteral("Dash_0A000000"));
    // Six graphics give four records: the solid path adds none, and the second {6, 3} at phase 0
    // joins the first.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics{
        std::make_shared<CLVBezier>(), // solid: no pattern
        dashedPath("0A000000", fine),
        dashedPath("0B000000", pattern({6, 3}, 0)),       // the same pattern: shares the record
        dashedPath("0C000000", pattern({6, 3}, 0.5)),     // another phase: a record of its own
        dashedPath("0D000000", pattern({4, 2, 9}, 0, "Three")),
        dashedPath("", pattern({1, 1}, 0)),              // no tag: a record without a name
    };
    table->loadForExportWithGraphics(graphics, nullptr);
    ASSERT_EQ(table->dxfLineTypes().size(), 5u + 4u);
    EXPECT_EQ(table->dxfLineTypes()[1]->clvDashPattern(), CLVDashPattern::sharedDefaultDefault())
        << "a dashed template record is set aside";
    // CONTINUOUS is solid and gets no export pattern, unlike the dashed record above, which gets
    // the shared default.
    EXPECT_EQ(table->dxfLineTypes()[0]->clvDashPattern(), nullptr);
    const DXFLType &first = *table->dxfLineTypes()[5];
    // The name taken makes uniqueName number on from its trailing digits.
    EXPECT_EQ(first.nameLineTypeStr(), QStringLiteral("Dash_0A_01"));
    EXPECT_EQ(first.dashLengthsLineType(), (std::vector<double>{6, -3}));
    // The pattern of graphics[2] is a separate object with equal values, so finding the first
    // record shows that lookup goes by value and not by pointer.
    EXPECT_EQ(table->lineTypeWithCLVDash(*graphics[2]->dashPattern()), &first);
    EXPECT_EQ(table->dxfLineTypes()[6]->nameLineTypeStr(), QStringLiteral("Dash_0C000000"));
    EXPECT_EQ(table->dxfLineTypes()[7]->dashLengthsLineType(), (std::vector<double>{4, -2})) << "odd last dropped";
    EXPECT_TRUE(table->dxfLineTypes()[8]->nameLineTypeStr().isEmpty());
    // The lengths match two records, but their phases are 0 and 0.5, so 0.25 finds neither.
    EXPECT_EQ(table->lineTypeWithCLVDash(*pattern({6, 3}, 0.25)), nullptr);

    // The records are exported before the length is computed, because the buffer is created with
    // exactly that length and a wrong count would show up in the check for failure.
    table->exportDXFLineTypes();
    std::uint64_t length = 0;
    table->computeExportContentLength(&length);
    DXFOutputBuffer buffer(length);
    table->exportContent(buffer);
    ASSERT_FALSE(buffer.failed());
    const QByteArray bytes = buffer.takeBytes();
    EXPECT_TRUE(bytes.contains("\n3\nDash_6.00_3.00\n")) << "the description of an unnamed pattern";
    EXPECT_TRUE(bytes.contains("\n3\nThree\n72\n65\n73\n2\n")) << "a named pattern's description, 2 elements";
    EXPECT_TRUE(bytes.contains("\n330\n5\n")) << "the table's handle";
    DXFPairArena again;
    const DXFPairList reread = test::dxfPairsOfBytes(again, bytes);
    // The bytes hold this table alone, so reading starts at the first pair and needs no search.
    std::size_t at = 0;
    const DXFLTypeTable back(reread, &at, again);
    ASSERT_EQ(back.dxfLineTypes().size(), 5u + 3u) << "the record without a name is not written";
    const DXFLType &written = *back.dxfLineTypes()[5];
    EXPECT_EQ(written.nameLineTypeStr(), QStringLiteral("Dash_0A_01"));
    EXPECT_FALSE(written.solidLineType());
    EXPECT_EQ(written.dashLengthsLineType(), (std::vector<double>{6, -3}));
    // The total is the sum of the magnitudes, 6 + 3, though the gap is stored as -3.
    EXPECT_EQ(written.totalDashPatternLength(), 9);
    // Index 7 is still the pattern given as {4, 2, 9}, because the record left out for want of a
    // name was the last one. Its count is 2, matching the elements written and not the three
    // lengths held.
    EXPECT_EQ(back.dxfLineTypes()[7]->nDashesLineType(), 2u);
}

} // namespace
} // namespace velloran
