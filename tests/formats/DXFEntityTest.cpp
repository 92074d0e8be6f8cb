// The entity base: the records of a section by type (an empty record skipped, not ending the
// section), the common codes resolved against layers and line types, the graphic style they
// give, and the common export pairs read back.
#include "formats/dxf/entities/DXFEntity.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/DXFTestPairs.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/tables/DXFLTypeTable.h"
#include "formats/dxf/tables/DXFLayerTable.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran {
namespace {

// Gathers what one fixture yields when its tables and entities are read and linked step by step,
// without DXFDrawing. Members are destroyed in reverse order of declaration, so the records and
// tables go before the arena they were read with; keep the arena first.
struct ReadDrawing {
    DXFPairArena arena;
    DXFPairList pairs;
    std::unique_ptr<DXFLayerTable> layers;
    std::unique_ptr<DXFLTypeTable> lineTypes;
    std::vector<std::unique_ptr<DXFEntity>> records;
    DXFCrosslinkContext context;

    // The order matters: both tables are read first because the context takes its layer and line
    // type lists from them, and the context has to be complete before the loop at the end hands it
    // to each entity.
    explicit ReadDrawing(const char *fixture)
    {
        pairs = test::dxfFixturePairs(arena, fixture);
        // The pair 2 LAYER names the table and stands one place after the pair that opens it, as
        // in "0 TABLE;2 LTYPE". Taking one off starts the table's constructor on the opening pair.
        std::size_t at = test::dxfPairIndex(pairs, 2, "LAYER") - 1;
        layers = std::make_unique<DXFLayerTable>(pairs, &at, arena);
        at = test::dxfPairIndex(pairs, 2, "LTYPE") - 1;
        lineTypes = std::make_unique<DXFLTypeTable>(pairs, &at, arena);
        // One past the section's name is its first record. The search for ENDSEC starts from
        // there, so the end of an earlier section is not picked up, and the added one keeps the
        // ENDSEC pair itself inside the half-open range.
        at = test::dxfPairIndex(pairs, 2, "ENTITIES") + 1;
        const std::size_t end = test::dxfPairIndex(pairs, 0, "ENDSEC", at) + 1;
        const DXFPairList section(pairs.begin() + std::ptrdiff_t(at), pairs.begin() + std::ptrdiff_t(end));
        std::vector<std::unique_ptr<DXFLinePairBase>> read;
        readDXFEntityRecords(section, arena, &read);
        // Ownership moves one record at a time: release empties the pointer in the first list and
        // the new list takes the object over, in the same order.
        for (std::unique_ptr<DXFLinePairBase> &record : read)
            records.emplace_back(dynamic_cast<DXFEntity *>(record.release()));
        context.layers = layers->layerRecords();
        context.lineTypes = lineTypes->lineTypeRecords();
        context.autoCADVersion = 15;
        // Doubling x and flipping and doubling y makes a converted point impossible to mistake for
        // the raw one: (1, 2) in the fixture becomes (2, -4), which a test below checks.
        context.documentPoint = [](double x, double y) { return Point{x * 2, -y * 2}; };
        context.trueColorSpace = CLVSupportedColorSpace::SRGB;
        lineTypes->crosslinkLineTypesWithUnitScale(1);
        for (const auto &entity : records)
            entity->crosslink(context);
    }
};

// An export entity of a kind that names itself.
class LineForExport : public DXFEntity {
public:
    using DXFEntity::DXFEntity;
    // This text is the value of the leading 0 pair in the export expectations below.
    [[nodiscard]] QString entityType() const override { return QStringLiteral("LINE"); }
};

// Turns the first three components from the range 0 to 1 into whole bytes, so colours compare
// exactly. A component of 0.5 gives 127.5, which lround takes away from zero to 128. Any further
// component is ignored.
std::array<int, 3> lineColorBytes(const CLVGraphicStyle &style)
{
    const Color color = style.lineColor().value();
    return {int(std::lround(color.components[0] * 255)), int(std::lround(color.components[1] * 255)),
            int(std::lround(color.components[2] * 255))};
}

// Runs each record of the fixture against one row of expectations, then checks a few single
// entities by index. The style handed to each entity is filled with marker values first, so the
// test can tell what loading overwrites from what it leaves alone.
TEST(DXFEntity, RecordsResolveTheirLayerColourLineTypeAndStyle)
{
    ReadDrawing drawing("entity-base.dxf");
    const auto &entities = drawing.records;
    // An assertion rather than an expectation, because the loop and the checks after it index the
    // records up to the seventh.
    ASSERT_EQ(entities.size(), 7u) << "the empty POINT record is skipped and the records after it are read";
    struct Row {
        const char *handle;
        const char *layer;
        const char *lineType; // "" for none
        std::array<int, 3> line;
        double width;
    };
    // A width that no row expects from a record, so finding it afterwards shows that loading left
    // the line width untouched.
    const double unchanged = 3.5;
    // Rows are matched to records by index, so they must stay in the fixture's order. The width
    // column tells three cases apart: a record without a weight gives 1.0, a weight of -1 keeps
    // the width already in the style, and a weight of 50 hundredths of a millimetre becomes 0.5 *
    // 72 / 25.4, about 1.417 points.
    const Row rows[] = {
        {"100", "Walls", "DASHED", {0, 255, 0}, 1.0},       // by layer: colour 3, line type DASHED, no weight
        {"101", "Walls", "", {255, 0, 0}, unchanged},       // "dashed" names no line type; weight -1
        {"102", "Doors", "", {0, 0, 0}, 50 * 0.01 * 2.8346456692913384}, // by block; 7 swaps to black
        {"103", "0", "CONTINUOUS", {0, 0, 0}, 1.0},          // an attribute: a text
        {"104", "Gaps", "GAPFIRST", {0, 0, 0}, 1.0},         // 0 swaps to 7, white not allowed
        {"105", "Gaps", "GAPFIRST", {0, 0, 255}, 1.0},       // 256 said outright: the layer's colour
        {"106", "0", "CONTINUOUS", {255, 0, 0}, 1.0},        // no layer: the first; group 420 red
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        DXFEntity &entity = *entities[i];
        SCOPED_TRACE(rows[i].handle);
        EXPECT_EQ(entity.handleEntity()->stringLinePair(), QString::fromLatin1(rows[i].handle));
        ASSERT_TRUE(entity.layer());
        EXPECT_EQ(entity.layer()->nameDXFLayer(), QString::fromLatin1(rows[i].layer));
        // An entity without a line type gives a null pointer, which is turned into an empty string
        // here to match the "" in the table.
        EXPECT_EQ(entity.lineType() ? entity.lineType()->nameLineTypeStr() : QString(), QString::fromLatin1(rows[i].lineType));
        // The name has to agree with the resolved pointer. For handle 101 that means empty text
        // after linking, not the unmatched "dashed".
        EXPECT_EQ(entity.lineTypeStr(), QString::fromLatin1(rows[i].lineType));
        EXPECT_EQ(entity.autoCADVersion(), 15);
        // Every kind here builds its graphic (the attribute its text).
        EXPECT_TRUE(entity.clvGraphicWithZone());
        CLVMutableGraphicStyle style;
        style.setLineWidth(unchanged);
        // Fill is switched on beforehand so that the check for no fill proves loading turns it
        // off.
        style.setDrawsFill(true);
        entity.loadGraphicStyle(style);
        EXPECT_EQ(lineColorBytes(style), rows[i].line);
        EXPECT_DOUBLE_EQ(style.lineWidth(), rows[i].width);
        EXPECT_FALSE(style.drawsFill());
        // A text draws its glyphs, not a line.
        EXPECT_EQ(style.drawsLine(), entity.nameEntity() != QLatin1String("ATTRIB"));
    }
    EXPECT_EQ(entities[0]->positionPt(), (Point{2, -4})) << "the header's conversion";
    EXPECT_EQ(entities[0]->rtnDashPattern()->nameDash(), QStringLiteral("DASHED"));
    // Entity 101 has no line type, so it is expected to return the shared default pattern.
    EXPECT_EQ(entities[1]->rtnDashPattern(), CLVDashPattern::sharedDefaultDefault());
    EXPECT_EQ(entities[4]->dxfColor().colorIndex(), 7u);
    // Handles are hexadecimal text: "102" answers to 0x102. Asking the same entity for another
    // handle gives null.
    EXPECT_EQ(entities[2]->entityWithHandle(0x102), entities[2].get());
    EXPECT_EQ(entities[2]->entityWithHandle(0x101), nullptr);
}

// The reader's crosslink: line types scaled to points by the header's unit, entities resolved
// against the table's layers and those only entities name.
TEST(DXFEntity, TheDrawingResolvesItsEntitiesAgainstItsTablesAndImplicitLayers)
{
    // The same fixture now goes through the full reader, so the unit scale, point conversion and
    // version come from its header instead of the fixed values in ReadDrawing.
    QFile file(test::testDataPath(QStringLiteral("dxf/entity-base.dxf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CLVError error;
    DXFReadOptions options;
    // Differs from the sRGB used by ReadDrawing, so the last checks of this test can show that the
    // option reaches both the entity and the style it loads.
    options.trueColorSpace = CLVSupportedColorSpace::DisplayP3;
    const std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file.readAll(), 0, &error, kDXFRevision2010, options);
    ASSERT_TRUE(drawing);
    drawing->crosslinkDXFInformation();
    QStringList names;
    for (const DXFLayer *layer : drawing->dxfLayers())
        names.append(layer->nameDXFLayer());
    EXPECT_EQ(names, (QStringList{QStringLiteral("0"), QStringLiteral("Walls"), QStringLiteral("Doors"), QStringLiteral("Gaps"),
                                  QStringLiteral("walls")}))
        << "a name used by an entity and no record, compared exactly, adds a layer";
    // The table's four layers come first, so the last one is "walls", made from a name alone; its
    // colour number is 0.
    EXPECT_EQ(drawing->dxfLayers().back()->colorNumberDXFLayer(), 0);
    // Holds the layer pointers themselves. The next comparison is therefore by identity, and
    // layers rebuilt under equal names would fail it; the list is used again for the search
    // further down.
    const std::vector<DXFLayer *> records = drawing->dxfLayers();
    EXPECT_EQ(drawing->dxfLayers(), records) << "the implicit layers are made once, not again on each call";

    ASSERT_TRUE(drawing->dxfEntities());
    ASSERT_EQ(drawing->dxfEntities()->size(), 7u);
    const auto *line = dynamic_cast<const DXFEntity *>(drawing->dxfEntities()->front().get());
    ASSERT_TRUE(line && line->layer() && line->lineType());
    EXPECT_EQ(line->layer()->nameDXFLayer(), QStringLiteral("Walls")) << "the table's record comes first";
    for (const std::unique_ptr<DXFLinePairBase> &record : *drawing->dxfEntities()) {
        const auto *entity = dynamic_cast<const DXFEntity *>(record.get());
        ASSERT_TRUE(entity && entity->layer());
        EXPECT_NE(std::find(records.begin(), records.end(), entity->layer()), records.end())
            << "an entity resolves against the records the drawing's layers are built from";
    }
    EXPECT_EQ(line->autoCADVersion(), drawing->dxfHeader().autoCADVersion());
    EXPECT_EQ(line->positionPt(), drawing->dxfHeader().clvPointWithDXF(1, 2));
    // Points per millimetre, about 2.835, so the fixture's dash of 0.5 is expected as about 1.417
    // points.
    const double millimetre = 72 / 25.4;
    EXPECT_NEAR(line->rtnDashPattern()->patternDash()[0], 0.5 * millimetre, 1e-9);
    // The last record is handle 106, whose colour comes from group 420, a true colour and so one
    // that carries the chosen colour space.
    const auto *red = dynamic_cast<const DXFEntity *>(drawing->dxfEntities()->back().get());
    ASSERT_TRUE(red);
    EXPECT_EQ(red->trueColorSpace(), CLVSupportedColorSpace::DisplayP3);
    CLVMutableGraphicStyle style;
    red->loadGraphicStyle(style);
    EXPECT_EQ(style.lineColor()->space, CLVSupportedColorSpace::DisplayP3);
}

// A line type's dashes are drawn at the drawing's line-type scale ($LTSCALE) times the
// entity's own (code 48), as CAD programs draw them; entities of one scale share one pattern.
TEST(DXFEntity, DashesTakeTheDrawingsAndTheEntitysLineTypeScale)
{
    // Four lines share one line type with a dash of 0.5 and a gap of 0.25, under a drawing scale
    // of 2. They differ in code 48: 3 on the first, none on the second and third, -1 on the
    // fourth.
    const QByteArray text = test::dxfText("0 SECTION;2 HEADER;9 $LTSCALE;40 2;0 ENDSEC;"
                                          "0 SECTION;2 TABLES;0 TABLE;2 LTYPE;70 1;"
                                          "0 LTYPE;2 DASHED;70 0;3 dashes;72 65;73 2;40 0.75;49 0.5;74 0;49 -0.25;74 0;"
                                          "0 ENDTAB;0 ENDSEC;0 SECTION;2 ENTITIES;"
                                          "0 LINE;8 0;6 DASHED;48 3;10 0;20 0;11 10;21 0;"
                                          "0 LINE;8 0;6 DASHED;10 0;20 1;11 10;21 1;"
                                          "0 LINE;8 0;6 DASHED;10 0;20 2;11 10;21 2;"
                                          "0 LINE;8 0;6 DASHED;48 -1;10 0;20 3;11 10;21 3;"
                                          "0 ENDSEC;0 EOF");
    CLVError error;
    const std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(text, 0, &error, kDXFRevision2010, DXFReadOptions{});
    ASSERT_TRUE(drawing);
    drawing->crosslinkDXFInformation();
    ASSERT_TRUE(drawing->dxfEntities());
    std::vector<std::shared_ptr<const CLVDashPattern>> patterns;
    for (const auto &record : *drawing->dxfEntities())
        patterns.push_back(dynamic_cast<const DXFEntity &>(*record).rtnDashPattern());
    ASSERT_EQ(patterns.size(), 4u);
    const double inch = 72;
    // 0.5 * 72 * 2 * 3 gives 216 points. The gap, stored in the file as -0.25, is expected as a
    // positive 108.
    EXPECT_NEAR(patterns[0]->patternDash()[0], 0.5 * inch * 2 * 3, 1e-9) << "the drawing's scale times the entity's";
    EXPECT_NEAR(patterns[0]->patternDash()[1], 0.25 * inch * 2 * 3, 1e-9);
    EXPECT_NEAR(patterns[1]->patternDash()[0], 0.5 * inch * 2, 1e-9) << "the drawing's alone";
    // Comparing shared pointers compares addresses, so this demands the very same pattern object,
    // not just equal dashes.
    EXPECT_EQ(patterns[1], patterns[2]) << "one pattern for one scale";
    EXPECT_EQ(patterns[3], patterns[1]) << "a scale that is no positive number counts as none";
}

// The first list opens with a code 8 pair before any 0 pair. The read then returns false and adds
// nothing, even though a complete LINE follows.
TEST(DXFEntity, ASectionOfNoRecordsOrAFirstPairOutsideARecordReadsNone)
{
    DXFPairArena arena;
    const DXFPairList noRecord{arena.add(DXFLinePair::readPair(8, QStringLiteral("0"), 5)),
                               arena.add(DXFLinePair::readPair(0, QStringLiteral("LINE"), 8)),
                               arena.add(DXFLinePair::readPair(8, QStringLiteral("0"), 5)),
                               arena.add(DXFLinePair::readPair(0, QStringLiteral("ENDSEC"), 10))};
    std::vector<std::unique_ptr<DXFLinePairBase>> none;
    EXPECT_FALSE(readDXFEntityRecords(noRecord, arena, &none));
    EXPECT_TRUE(none.empty());

    // A block's contents end at its ENDBLK record, which is read.
    const DXFPairList block{arena.add(DXFLinePair::readPair(0, QStringLiteral("LINE"), 8)),
                            arena.add(DXFLinePair::readPair(8, QStringLiteral("0"), 5)),
                            arena.add(DXFLinePair::readPair(0, QStringLiteral("endblk"), 10)),
                            arena.add(DXFLinePair::readPair(8, QStringLiteral("0"), 5)),
                            arena.add(DXFLinePair::readPair(0, QStringLiteral("LINE"), 8)),
                            arena.add(DXFLinePair::readPair(8, QStringLiteral("0"), 5)),
                            arena.add(DXFLinePair::readPair(0, QStringLiteral("ENDSEC"), 10))};
    std::vector<std::unique_ptr<DXFLinePairBase>> records;
    EXPECT_TRUE(readDXFEntityRecords(block, arena, &records));
    // The LINE and the ENDBLK make two records; the LINE after them is not read. The lower-case
    // "endblk" shows that the end is recognised whatever its case.
    ASSERT_EQ(records.size(), 2u);
    for (const auto &record : records)
        EXPECT_TRUE(dynamic_cast<DXFEntity *>(record.get())) << "types of no class of their own are plain entities";
}

TEST(DXFEntity, CommonExportPairsInTheirOrderReadBack)
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QStringLiteral("Plan"));
    auto path = std::make_shared<CLVBezier>();
    // The tag is written as the handle under code 5, and the last check reads it back as the
    // number 0x4F200000.
    path->setGraphicTagString(QStringLiteral("4F200000"));
    // The path gets a raw pointer, while the local shared pointer keeps the layer alive to the end
    // of the test.
    path->setGraphicLayer(layer.get());
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setLineWidth(0.72);
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));

    DXFPairArena arena;
    LineForExport plain(arena, path, 3, 4);
    // The components become the bytes 255, 128 and 0, packed as 255 * 65536 + 128 * 256 =
    // 16744448, the value expected under code 420.
    plain.setDXFColor(DXFColor::withColor(Color::srgb(1, 0.5, 0)));
    plain.addReactor(arena.add(DXFLinePair::handle(330, QStringLiteral("1F"))));
    // A null reactor leaves no trace: the expected group holds a single 330 pair.
    plain.addReactor(nullptr);
    // Pairs come out in the order they are loaded, so the common ones must be loaded before the
    // position for codes 10, 20 and 30 to end the record.
    plain.loadEntityLinePairs();
    plain.loadEntityPositionLinePairs();
    EXPECT_EQ(test::dxfWrittenPairs(plain.linePairsBase()),
              QByteArray("0\nLINE\n5\n4F200000\n100\nAcDbEntity\n8\nPlan\n420\n16744448\n102\n{ACAD_REACTORS\n330\n1F\n"
                         "102\n}\n6\nByBlock\n370\n25\n10\n3\n20\n4\n30\n0\n"))
        << "0.72 points are 25 hundredths of a millimetre";

    // Weights between the standard ones are written as the nearest standard weight.
    const std::pair<double, const char *> weights[] = {
        {0.5, "\n370\n18\n"}, {0.1, "\n370\n5\n"}, {1.2, "\n370\n40\n"}, {20.0, "\n370\n211\n"}};
    // In hundredths of a millimetre, 0.5 points is about 17.6 and goes to 18, 0.1 is about 3.5 and
    // goes to 5, 1.2 is about 42.3 and goes to 40, and 20 is about 706, which ends at 211.
    for (const auto &[points, written] : weights) {
        CLVMutableGraphicStyle weighted = style;
        weighted.setLineWidth(points);
        path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(weighted));
        DXFPairArena weightArena;
        LineForExport line(weightArena, path, 3, 4);
        line.loadEntityLinePairs();
        EXPECT_TRUE(test::dxfWrittenPairs(line.linePairsBase()).contains(written)) << points << " points";
    }
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));

    DXFPairArena tableArena;
    const DXFPairList tablePairs = test::dxfFixturePairs(tableArena, "tables-layers-linetypes.dxf");
    std::size_t at = test::dxfPairIndex(tablePairs, 2, "LTYPE") - 1;
    DXFLTypeTable lineTypes(tablePairs, &at, tableArena);
    style.setDrawsLine(false);
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    LineForExport dashed(arena, path, 0, 0);
    dashed.setNameAndLineType(lineTypes.dxfLineTypes()[1].get());
    // White is expected as colour index 250 under code 62, unlike the orange above, which is
    // written as a true colour under 420.
    dashed.setDXFColor(DXFColor::withColor(Color::gray(1)));
    dashed.loadEntityLinePairs();
    const QByteArray written = test::dxfWrittenPairs(dashed.linePairsBase());
    EXPECT_EQ(written, QByteArray("0\nLINE\n5\n4F200000\n100\nAcDbEntity\n8\nPlan\n6\nDASHED\n62\n250\n370\n0\n"))
        << "one line type and no line weight when no line is drawn";

    // The same path at the R12 revision: the line above wrote a weight of 0 for it, while here
    // code 370 must be missing altogether.
    LineForExport r12(arena, path, 0, 0);
    r12.setDXFExportRevision(kDXFRevisionR12);
    r12.loadEntityLinePairs();
    EXPECT_FALSE(test::dxfWrittenPairs(r12.linePairsBase()).contains("370"));

    // Read back as a file's record: the same common codes.
    DXFPairArena back;
    // The added ENDSEC gives the single record a following 0 pair, as it would have in a file's
    // section.
    const DXFPairList reread = test::dxfPairsOfBytes(back, written + QByteArray("0\nENDSEC\n"));
    std::size_t index = 0;
    const DXFEntity entity(reread, &index, back);
    EXPECT_EQ(entity.entityLayerName(), QStringLiteral("Plan"));
    EXPECT_EQ(entity.lineTypeStr(), QStringLiteral("DASHED"));
    EXPECT_EQ(entity.dxfColor().colorIndex(), 250u);
    // A weight of 0 still counts as given, so its presence is checked apart from its value.
    EXPECT_TRUE(entity.hasLineThicknessMM());
    EXPECT_EQ(entity.lineThicknessHundredthsOfMM(), 0);
    EXPECT_EQ(entity.quickHandle(), 0x4F200000u);
}

} // namespace
} // namespace velloran
