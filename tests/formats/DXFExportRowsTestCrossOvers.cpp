// Paths with crossovers to DXF, written as the canvas draws them: the jumped line as geometry of
// its own beside a filled outline, and the "Dot" marks filled in the line colour.
#include "formats/DXFExportRowsSupport.h"

#include "attributes/CLVDashPattern.h"
#include "formats/dxf/DXFWriter.h"
#include "formats/dxf/entities/DXFHatchEntity.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "support/DXFAudit.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <map>

namespace velloran {
namespace {

// The true colour (0xRRGGBB) of a HATCH, or -1.
std::int64_t hatchColour(DXFHatchEntity &hatch)
{
    std::int64_t colour = -1;
    for (const QString &line : test::pairLines(hatch)) {
        if (line.startsWith(QStringLiteral("421 ")))
            colour = line.mid(4).toLongLong();
    }
    return colour;
}

TEST(DXFExportRowsCrossOvers, JumpersAndMarksAreWrittenAsDrawn)
{
    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("crossovers-filled.vlojson")), typeNameForFileType(FileTypeCode::NativeJSON),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document) << error.description().toStdString();

    // What each graphic writes, by its tag.
    std::map<QString, QStringList> types;
    std::map<QString, std::vector<std::int64_t>> hatchColours;
    for (const std::shared_ptr<CLVGraphic> &graphic : document->graphicsForActiveLayer()) {
        test::ExportBench bench;
        dxfWriteGraphicEntities(*graphic, bench.target);
        const QString tag = graphic->graphicTagString_Required();
        types[tag] = bench.types();
        for (const auto &entity : bench.entities) {
            if (auto *hatch = dynamic_cast<DXFHatchEntity *>(entity.get()))
                hatchColours[tag].push_back(hatchColour(*hatch));
        }
    }

    // The filled rectangle jumped where the vertical lines pass beneath it: its outline bounds the
    // yellow fill, and its line, whose jumpers are curves, is a SPLINE of its own.
    const QStringList &filled = types[QStringLiteral("00000002")];
    EXPECT_TRUE(filled.contains(QStringLiteral("HATCH"))) << filled.join(' ').toStdString();
    EXPECT_TRUE(filled.contains(QStringLiteral("SPLINE"))) << filled.join(' ').toStdString();
    EXPECT_EQ(hatchColours[QStringLiteral("00000002")], std::vector<std::int64_t>{0xFFCC00});

    // The "Dot" line is drawn whole, with its dot filled in the line's red over the crossing.
    const QStringList &dotted = types[QStringLiteral("00000004")];
    EXPECT_EQ(dotted.count(QStringLiteral("LWPOLYLINE")), 1) << dotted.join(' ').toStdString();
    EXPECT_EQ(hatchColours[QStringLiteral("00000004")], std::vector<std::int64_t>{0xFF0000});

    // A line kind jumped over the vertical line beneath it.
    EXPECT_TRUE(types[QStringLiteral("00000006")].contains(QStringLiteral("SPLINE")))
        << types[QStringLiteral("00000006")].join(' ').toStdString();

    // A path without crossovers writes its one straight outline as before.
    EXPECT_EQ(types[QStringLiteral("00000001")], QStringList{QStringLiteral("LWPOLYLINE")});
}

// A filled dashed path jumped where other paths cross it: the line stroked apart from the fill's
// outline keeps the path's dashes, its jumpers with them, as the canvas draws it.
TEST(DXFExportRowsCrossOvers, AFilledDashedPathKeepsItsDashesOverItsJumpers)
{
    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("crossovers-filled.vlojson")), typeNameForFileType(FileTypeCode::NativeJSON),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document) << error.description().toStdString();
    auto dashes = std::make_shared<CLVMutableDashPattern>();
    dashes->setDash(true);
    dashes->setCountDash(2);
    dashes->setPatternDash({8, 4});
    bool found = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : document->graphicsForActiveLayer()) {
        if (graphic->graphicTagString_Required() == QStringLiteral("00000002")) {
            graphic->setDashPattern(dashes);
            found = true;
        }
    }
    ASSERT_TRUE(found);
    DXFWriteRequest request;
    request.revision = kDXFRevision2010;
    request.layers = document->layers();
    const std::optional<QByteArray> data = writeDXFData(request, &error);
    ASSERT_TRUE(data) << error.failureReason().toStdString();
    // The jumped lines are SPLINEs (this one's, and the line kind's of graphic 6, undashed): one
    // names the dashes' line type.
    QStringList lineTypes;
    bool inSpline = false;
    for (const auto &[code, value] : test::pairsOf(*data)) {
        if (code == 0)
            inSpline = value == QStringLiteral("SPLINE");
        else if (inSpline && code == 6)
            lineTypes.append(value);
    }
    EXPECT_EQ(lineTypes.filter(QStringLiteral("Dash_")).size(), 1) << lineTypes.join(' ').toStdString();
}

} // namespace
} // namespace velloran
