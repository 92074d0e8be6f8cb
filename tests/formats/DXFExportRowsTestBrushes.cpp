// Brushed paths to DXF, written as the canvas draws them (the drawing of nine S-curves, one for
// each brush type, laying red outlines "From Brush"): each path is its brush's copies, filled or
// stroked in red, and never its bare black line; the first copy answers for the graphic.
#include "formats/DXFExportRowsSupport.h"

#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(DXFExportRowsBrushes, eachBrushedPathIsWrittenAsItsCopies)
{
    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("../../brushes/data/brushed-paths.vlojson")),
        typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document) << error.description().toStdString();

    int paths = 0;
    int rigidRows = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : document->graphicsForActiveLayer()) {
        test::ExportBench bench;
        dxfWriteGraphicEntities(*graphic, bench.target);
        ASSERT_FALSE(bench.entities.empty()) << graphic->graphicTagString_Required().toStdString();
        ++paths;
        // Every entity in the brush path's red (true colour: 420 a line's, 421 a hatch's), none in
        // the host's black.
        for (const auto &entity : bench.entities) {
            const QStringList lines = test::pairLines(*entity);
            EXPECT_TRUE(lines.contains(QStringLiteral("420 16711680")) || lines.contains(QStringLiteral("421 16711680")))
                << lines.join(' ').toStdString();
        }
        rigidRows += bench.types().count(QStringLiteral("HATCH")) >= 5 ? 1 : 0;
        // The graphic's handle is its first copy's.
        EXPECT_EQ(bench.handles.knownHandleForGraphic(*graphic), bench.entityHandles().front());
    }
    EXPECT_EQ(paths, 9);
    // Interval and the three sequences lay a row of filled squares each.
    EXPECT_EQ(rigidRows, 4);
}

} // namespace
} // namespace velloran
