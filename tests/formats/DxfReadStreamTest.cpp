// A build-only read (records made as their pairs come, compact records keeping none of them, each
// let go once its graphic is built) against the whole read of the same file: the same records,
// sections and layers of the same graphics, for the fixtures and for files whose sections end,
// stop or nest in the ways the reading of a whole section treats specially.
#include "formats/DXFBuildSupport.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::dxfFile;
using test::dxfText;

// What one read leaves to compare. The names are copied out as text, so they outlast the records
// they came from. Layers are declared after the drawing and so are destroyed before it.
struct Opened {
    std::unique_ptr<DXFDrawing> drawing;
    QStringList records;
    QStringList sections;
    std::vector<std::shared_ptr<CLVLayer>> layers;
    std::size_t pairCount = 0;
};

// The order of steps matters: names and handles are read while the records still exist, because
// after clvLayers() a build-only read can leave null entries in the entity list.
Opened openWith(const QByteArray &text, bool buildOnly)
{
    Opened opened;
    CLVError error;
    DXFReadOptions options;
    options.buildOnly = buildOnly;
    opened.drawing = DXFDrawing::read(text, 0, &error, kDXFReadRevision, options);
    // A failed read gives back a null drawing with empty lists, which the caller must test before
    // it uses anything else here.
    if (!opened.drawing)
        return opened;
    // The kind's number goes in front of the name, so two sections of the same name but of
    // different kinds do not compare equal.
    for (const auto &section : opened.drawing->sections())
        opened.sections << QString::number(int(section->sectionKind())) + section->nameSection();
    if (const auto *records = opened.drawing->dxfEntities()) {
        for (const auto &record : *records) {
            // A record need not have a handle: the circle of the section test gives "CIRCLE#2A",
            // while a line made by lines() gives "LINE#".
            const DXFLinePair *handle = record->handleEntity();
            opened.records << record->nameEntity() + QLatin1Char('#') + (handle ? handle->stringLinePair() : QString());
        }
    }
    // The count is of the pairs read, not of those still held, so it can match between the two
    // reads. Letting the list go before the build makes the whole read, too, build from what its
    // sections and records hold themselves.
    opened.pairCount = opened.drawing->releaseLinePairs();
    opened.drawing->crosslinkDXFInformation();
    // Both reads build with the same arguments, so a difference between their graphics comes from
    // the reading. The scope must still be open when clvLayers() runs.
    DXFGraphicBuild build(0x100, 0);
    const DXFGraphicBuild::Scope scope(build);
    opened.layers = opened.drawing->clvLayers();
    return opened;
}

void expectSameOpening(const QByteArray &text)
{
    const Opened whole = openWith(text, false);
    const Opened streamed = openWith(text, true);
    // Two failed reads count as the same opening; one failure alone ends the comparison here.
    ASSERT_EQ(bool(whole.drawing), bool(streamed.drawing));
    if (!whole.drawing)
        return;
    EXPECT_EQ(streamed.drawing->hasSections(), whole.drawing->hasSections());
    EXPECT_EQ(streamed.sections, whole.sections);
    EXPECT_EQ(streamed.records, whole.records);
    EXPECT_EQ(streamed.pairCount, whole.pairCount);
    // Fatal, unlike the checks above, because the loop indexes both lists by the whole read's
    // size. The same holds for the graphics of a layer.
    ASSERT_EQ(streamed.layers.size(), whole.layers.size());
    for (std::size_t i = 0; i < whole.layers.size(); ++i) {
        const CLVLayer &a = *whole.layers[i];
        const CLVLayer &b = *streamed.layers[i];
        SCOPED_TRACE(a.layerName().toStdString());
        EXPECT_EQ(b.layerName(), a.layerName());
        EXPECT_EQ(b.layerState(), a.layerState());
        ASSERT_EQ(b.graphics().size(), a.graphics().size());
        for (std::size_t g = 0; g < a.graphics().size(); ++g)
            EXPECT_TRUE(b.graphics()[g]->propertyListRepresentation() == a.graphics()[g]->propertyListRepresentation())
                << "graphic " << g;
    }
}

// Makes six pairs a line and no handle. Line i runs from (i, 0) to (i + 1, 2), so lines(2) gives
// (0, 0) to (1, 2) and (1, 0) to (2, 2). A count of 0 gives no bytes.
QByteArray lines(int count, const char *layer = "0")
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "0\nLINE\n8\n" + QByteArray(layer) + "\n10\n" + QByteArray::number(i) + "\n20\n0\n11\n" +
               QByteArray::number(i + 1) + "\n21\n2\n";
    return out;
}

} // namespace

TEST(DxfReadStream, FixturesOpenAsTheWholeReadOpensThem)
{
    const QDir folder(test::testDataPath(QStringLiteral("dxf")));
    const QStringList files = folder.entryList({QStringLiteral("*.dxf")}, QDir::Files);
    // Without this an empty folder would pass, as the loop would compare nothing.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        expectSameOpening(file.readAll());
    }
}

TEST(DxfReadStream, SectionsThatEndStopOrNestReadTheSameRecords)
{
    const QByteArray polyline = dxfText("0 POLYLINE;8 A;66 1;70 1;0 VERTEX;8 A;10 0;20 0;0 VERTEX;8 A;10 5;20 0;"
                                        "0 VERTEX;8 A;10 5;20 5;0 SEQEND;8 A");
    const QByteArray text = dxfText("0 TEXT;8 B;10 1;20 1;40 2;1 Note");
    const QByteArray circle = dxfText("0 CIRCLE;5 2A;8 B;10 3;20 4;40 2");
    // Rows made with dxfText alone spell out their own section and end, which lets them stop
    // early. The row of two sections strips the EOF that dxfFile wrote, so that the second section
    // still belongs to the file. In the last row the group names its lines by the handles A1 and
    // A2.
    const struct {
        const char *name;
        QByteArray file;
    } cases[] = {
        {"compact and other kinds interleaved",
         dxfFile(lines(2) + polyline + lines(1, "A") + text + circle + dxfText("0 LWPOLYLINE;8 A;90 2;70 0;10 0;20 0;10 4;20 4") + polyline)},
        {"a polyline's vertices ended by a line", dxfFile(dxfText("0 POLYLINE;8 A;66 1;0 VERTEX;10 0;20 0;0 VERTEX;10 1;20 1") + lines(2))},
        {"a first pair that starts no record", dxfFile(dxfText("5 1F") + lines(3))},
        {"an end of block among the entities", dxfFile(lines(1) + dxfText("0 ENDBLK;8 0") + lines(2))},
        {"an end of block with nothing after its type", dxfFile(lines(1) + dxfText("0 ENDBLK") + lines(2))},
        {"records with no pairs", dxfFile(dxfText("0 LINE;0 TEXT") + lines(1) + dxfText("0 LINE"))},
        {"two entities sections", dxfFile(lines(2)) .replace("0\nEOF\n", "") + dxfText("0 SECTION;2 ENTITIES") + circle + lines(1) + dxfText("0 ENDSEC;0 EOF")},
        {"cut short inside the last line", dxfText("0 SECTION;2 ENTITIES") + lines(2) + dxfText("0 LINE;8 0;10 1")},
        {"cut short after a line's type", dxfText("0 SECTION;2 ENTITIES") + lines(1) + dxfText("0 LINE")},
        {"ended by EOF without its ENDSEC", dxfText("0 SECTION;2 ENTITIES") + lines(2) + dxfText("0 EOF")},
        {"a section of its name alone", dxfText("0 SECTION;2 ENTITIES")},
        {"a section of one pair", dxfText("0 SECTION;2 ENTITIES;0 LINE;0 ENDSEC;0 EOF")},
        {"lines on a group's layer",
         dxfText("0 SECTION;2 ENTITIES") + dxfText("0 LINE;5 A1;8 0;10 0;20 0;11 1;21 1;0 LINE;5 A2;8 0;10 2;20 0;11 3;21 1") +
             dxfText("0 ENDSEC;0 SECTION;2 OBJECTS;0 GROUP;5 B1;330 D;100 AcDbGroup;300 x;70 1;71 1;340 A1;340 A2;0 ENDSEC;0 EOF")},
    };
    for (const auto &row : cases) {
        // Names the row in a failure reported from inside expectSameOpening, whose own line
        // numbers are the same for every row.
        SCOPED_TRACE(row.name);
        expectSameOpening(row.file);
    }
}

TEST(DxfReadStream, ABuildOnlyReadHoldsNoPairOfItsLinesAndLetsThemGoOnceBuilt)
{
    // Six pairs for each of 3000 lines make 18,000; the other four counted below come from what
    // dxfFile puts around them.
    const QByteArray file = dxfFile(lines(3000));
    CLVError error;
    DXFReadOptions options;
    options.buildOnly = true;
    std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file, 0, &error, kDXFReadRevision, options);
    ASSERT_TRUE(drawing);
    // 18,004 pairs were read; the drawing keeps the sections' own and one type pair for the lines.
    EXPECT_EQ(drawing->releaseLinePairs(), 18004u);
    // One pair kept for each line would already make 3000, far over this bound.
    EXPECT_LT(drawing->arena().pairCount(), 16u);
    ASSERT_TRUE(drawing->dxfEntities());
    // Checked before the build, while the list still has its records.
    ASSERT_EQ(drawing->dxfEntities()->size(), 3000u);
    drawing->crosslinkDXFInformation();
    DXFGraphicBuild build;
    const DXFGraphicBuild::Scope scope(build);
    const std::vector<std::shared_ptr<CLVLayer>> layers = drawing->clvLayers();
    std::size_t graphics = 0;
    for (const auto &layer : layers)
        graphics += layer->graphics().size();
    EXPECT_EQ(graphics, 3000u);
    // The build empties the entries but does not remove them, so code that walks this list after
    // clvLayers() on a build-only drawing must expect null.
    for (const auto &record : *drawing->dxfEntities())
        EXPECT_EQ(record, nullptr);
}

} // namespace velloran
