// The LAYER table: the records after the table's header, their flags, colours and line types,
// and the export records that copy the template's master layer, read back.
#include "formats/dxf/tables/DXFLayerTable.h"

#include "formats/DXFTestPairs.h"
#include "formats/dxf/tables/DXFLayer.h"
#include "model/layer/CLVLayer.h"

#include <QSet>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Checks layer records both as objects and as raw pairs. The first test reads a fixture and
// compares the parsed layers, then the defaults of a layer built without a record. The second
// appends three document layers to each of three templates, compares the new pairs one by one,
// then writes the table and parses the bytes again. New records come after the template's, so the
// template's record count is the index of the first new one throughout.
std::unique_ptr<DXFLayerTable> layerTableOf(DXFPairArena &arena, const DXFPairList &pairs)
{
    std::size_t at = test::dxfPairIndex(pairs, 2, "LAYER") - 1;
    // Checked before the table is built, since the constructor gets a pointer to this index and
    // may change it.
    EXPECT_TRUE(pairs[at]->isSeparator(DXFSeparator::Table));
    auto table = std::make_unique<DXFLayerTable>(pairs, &at, arena);
    EXPECT_TRUE(table->made());
    return table;
}

std::shared_ptr<CLVLayer> documentLayer(const char *name, LayerState state, bool locked, const char *tag)
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QString::fromUtf8(name));
    layer->setLayerState(state);
    layer->setLayerLock(locked);
    layer->setLayerTagString(QString::fromLatin1(tag));
    return layer;
}

// The pairs of the record that starts at the n-th code-0 "LAYER" pair of the table.
std::vector<std::pair<int, QString>> recordPairs(const DXFPairList &pairs, int n)
{
    std::size_t at = 0;
    // Starting at -1 makes n count from zero. The table's own header names LAYER under code 2, so
    // the test for code 0 passes over it. With fewer than n + 1 records the index runs to the end
    // and the result is empty.
    for (int seen = -1; at < pairs.size(); ++at) {
        if (pairs[at]->codeLinePair() == 0 && pairs[at]->stringLinePair() == QLatin1String("LAYER") && ++seen == n)
            break;
    }
    std::vector<std::pair<int, QString>> record;
    // The record's own code 0 pair is let in by the test on its index; the next code 0, another
    // record or the table's end, stops the copy.
    for (std::size_t i = at; i < pairs.size() && (i == at || pairs[i]->codeLinePair() != 0); ++i)
        record.emplace_back(pairs[i]->codeLinePair(), pairs[i]->stringLinePair());
    return record;
}

TEST(DXFLayerTable, RecordsFollowTheHeaderWithTheirFlagsColoursAndLineTypes)
{
    DXFPairArena arena;
    const DXFPairList pairs = test::dxfFixturePairs(arena, "tables-layers-linetypes.dxf");
    const auto table = layerTableOf(arena, pairs);
    ASSERT_TRUE(table->hasLayerArray());
    struct Row {
        const char *name;
        const char *lineType;
        std::int64_t color;
        bool off, frozen, locked;
    };
    // Colours are expected without a sign even for a layer that is off, such as Walls with 3; the
    // off state is a flag of its own.
    const Row rows[] = {
        {"0", "CONTINUOUS", 7, false, false, false},
        {"Walls", "DASHED", 3, true, true, true},
        {"Doors", "CONTINUOUS", 0, false, false, false},
        {"Gaps", "GAPFIRST", 5, false, false, false},
    };
    ASSERT_EQ(table->dxfLayers().size(), std::size(rows)) << "the table's header is no record";
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const DXFLayer &layer = *table->dxfLayers()[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(layer.nameDXFLayer(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(layer.lineTypeNameDXFLayer(), QString::fromLatin1(rows[i].lineType));
        EXPECT_EQ(layer.colorNumberDXFLayer(), rows[i].color);
        EXPECT_EQ(layer.offDXFLayer(), rows[i].off);
        EXPECT_EQ(layer.frozenDXFLayer(), rows[i].frozen);
        EXPECT_EQ(layer.lockedDXFLayer(), rows[i].locked);
    }
    EXPECT_EQ(table->masterLayer(), table->dxfLayers()[0].get());

    // A layer made from the arena alone, with no pairs to read, takes fixed defaults.
    const DXFLayer implicit(arena);
    EXPECT_EQ(implicit.nameDXFLayer(), QStringLiteral("Paper"));
    EXPECT_EQ(implicit.colorNumberDXFLayer(), 0);
    EXPECT_EQ(implicit.lineTypeNameDXFLayer(), QStringLiteral("CONTINUOUS"));
    EXPECT_FALSE(implicit.offDXFLayer() || implicit.frozenDXFLayer() || implicit.lockedDXFLayer());
}

TEST(DXFLayerTable, ExportedLayersCopyTheMasterRecordAndReadBack)
{
    // Together these cover the off, active and on states and a locked layer. "Walls" repeats a
    // name in the first fixture, to show that a duplicate is appended and neither merged nor
    // dropped.
    const std::vector<std::shared_ptr<CLVLayer>> layers{
        documentLayer("Plan", LayerState::Off, true, "01000000"),
        documentLayer("Notes", LayerState::Active, false, "02000000"),
        documentLayer("Walls", LayerState::On, false, "03000000"),
    };
    struct Row {
        const char *fixture;
        std::size_t templateRecords;
        // The pairs copied from the master after the program's own.
        std::vector<std::pair<int, QString>> copied;
    };
    // The copied pairs differ with each template's master record. The last template has no
    // records, so there is nothing to copy and a new record ends after its colour.
    const Row rows[] = {
        {"tables-layers-linetypes.dxf", 4, {{330, QStringLiteral("2")}, {6, QStringLiteral("CONTINUOUS")}, {370, QStringLiteral("-3")}, {390, QStringLiteral("F")}}},
        {"tables-layers-without-zero.dxf", 2, {{6, QStringLiteral("DASHED")}, {390, QStringLiteral("B")}, {347, QStringLiteral("C")}}},
        {"tables-layers-without-records.dxf", 0, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.fixture);
        DXFPairArena arena;
        const DXFPairList pairs = test::dxfFixturePairs(arena, row.fixture);
        const auto table = layerTableOf(arena, pairs);
        ASSERT_EQ(table->dxfLayers().size(), row.templateRecords);
        table->exportLayers(layers);
        ASSERT_EQ(table->dxfLayers().size(), row.templateRecords + 3);

        // Each record takes a new handle of the export's set, never the layer's tag (drawn anew
        // each time a drawing opens) nor a handle the table holds.
        QStringList handles;
        // Template records are included, so a new handle that repeats one of theirs is caught as
        // well.
        for (int record = 0; record < int(row.templateRecords) + 3; ++record) {
            const auto recordHandle = recordPairs(table->linePairsTable(), record);
            ASSERT_GE(recordHandle.size(), 2u);
            // The handle is the second pair of a record, straight after its code 0 pair.
            handles << recordHandle[1].second;
        }
        // A set drops repeats, so equal sizes mean that no two handles are the same.
        EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size()) << handles.join(u' ').toStdString();
        for (const char *tag : {"01000000", "02000000", "03000000"})
            EXPECT_FALSE(handles.contains(QString::fromLatin1(tag))) << tag;
        // The program's own seven pairs come first, in this order. Flag value 4 marks the layer
        // locked, and the minus sign on colour 7 marks it off.
        std::vector<std::pair<int, QString>> plan{{0, QStringLiteral("LAYER")},
                                                  {5, handles[qsizetype(row.templateRecords)]},
                                                  {100, QStringLiteral("AcDbSymbolTableRecord")},
                                                  {100, QStringLiteral("AcDbLayerTableRecord")},
                                                  {2, QStringLiteral("Plan")},
                                                  {70, QStringLiteral("4")},
                                                  {62, QStringLiteral("-7")}};
        plan.insert(plan.end(), row.copied.begin(), row.copied.end());
        EXPECT_EQ(recordPairs(table->linePairsTable(), int(row.templateRecords)), plan) << "off and locked";
        // The second layer is neither locked nor off, so the same two positions hold 0 and a
        // positive 7.
        const auto notes = recordPairs(table->linePairsTable(), int(row.templateRecords) + 1);
        ASSERT_GE(notes.size(), 7u);
        EXPECT_EQ(notes[5], (std::pair<int, QString>{70, QStringLiteral("0")}));
        EXPECT_EQ(notes[6], (std::pair<int, QString>{62, QStringLiteral("7")})) << "an active layer is on";

        // Written with its "ENDTAB" and read again, the table lists the template's records and
        // the new ones, a name it already had included.
        DXFOutputBuffer buffer([&] {
            // The length is worked out from the finished records and sizes the buffer, so this has
            // to follow exportLayers.
            std::uint64_t length = 0;
            table->computeExportContentLength(&length);
            return length;
        }());
        table->exportContent(buffer);
        ASSERT_FALSE(buffer.failed());
        // The second reading gets its own arena and pairs, so nothing in it can come from the
        // table that was written.
        DXFPairArena again;
        const DXFPairList reread = test::dxfPairsOfBytes(again, buffer.takeBytes());
        std::size_t at = 0;
        const DXFLayerTable back(reread, &at, again);
        ASSERT_TRUE(back.made());
        // For the first fixture this is 4 + 3 = 7 records, with "Walls" among them twice.
        ASSERT_EQ(back.dxfLayers().size(), row.templateRecords + 3);
        const DXFLayer &plan0 = *back.dxfLayers()[row.templateRecords];
        EXPECT_EQ(plan0.nameDXFLayer(), QStringLiteral("Plan"));
        EXPECT_TRUE(plan0.offDXFLayer());
        EXPECT_TRUE(plan0.lockedDXFLayer());
        // The -7 written comes back as colour 7 together with the off flag checked above, so the
        // sign is not lost or left in the number.
        EXPECT_EQ(plan0.colorNumberDXFLayer(), 7);
        EXPECT_EQ(back.dxfLayers().back()->nameDXFLayer(), QStringLiteral("Walls"));
        // The last record keeps the handle it was given on export, so reading does not number
        // records anew.
        EXPECT_EQ(back.dxfLayers().back()->handleEntity()->stringLinePair(), handles.back());
    }
}

} // namespace
} // namespace velloran
