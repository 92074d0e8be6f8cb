// Damaged and inconsistent drawings through the two read routes, the window's open and the
// windowless open (the converter, Revert): each file of the table is refused by both or opens
// as the same drawing in both. A drawing that lost its layer list is refused by both with the
// file-type read error, never opened as an empty drawing that a save would write without its
// layers.
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "support/DocumentReadRoutes.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velloran {
namespace {

QByteArray damagedDrawing(const QString &name)
{
    QFile file((velloran::test::testDataPath(QStringLiteral("damaged")) + QLatin1Char('/')) + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

struct DamagedDrawingRow {
    const char *file;
    // Refused by both routes with the file-type read error, else opened by both.
    bool refused;
};

constexpr DamagedDrawingRow kDamagedDrawings[] = {
    {"layers-list-missing.vlojson", true},
    {"layers-list-not-array.vlojson", true},
    {"layers-list-empty.vlojson", true},
    {"layers-list-without-layers.vlojson", true},
    {"skeleton-names-disagree.vlojson", false},
    {"skeleton-longer-than-layers.vlojson", false},
    {"skeleton-not-array.vlojson", false},
    {"graphic-id-malformed.vlojson", false},
    {"graphic-ids-duplicate.vlojson", false},
    {"group-members-without-ids.vlojson", false},
    {"layer-states-inconsistent.vlojson", false},
    {"layer-names-missing-and-repeated.vlojson", false},
    {"graphic-classes-unknown.vlojson", false},
    {"layer-entries-mixed.vlojson", false},
    {"graphics-lists-wrong-type.vlojson", false},
};

TEST(DamagedDrawingRoutes, BothRoutesRefuseOrOpenTheSameDrawing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Every file of the folder is in the table.
    EXPECT_EQ(QDir(velloran::test::testDataPath(QStringLiteral("damaged"))).entryList(QDir::Files).size(),
              qsizetype(std::size(kDamagedDrawings)));
    for (const DamagedDrawingRow &row : kDamagedDrawings) {
        SCOPED_TRACE(row.file);
        const QByteArray bytes = damagedDrawing(QLatin1String(row.file));
        const test::RouteOutcome window = test::openThroughWindowRoute(bytes, FileTypeCode::NativeJSON);
        const test::RouteOutcome windowless =
            test::openThroughWindowlessRoute(bytes, FileTypeCode::NativeJSON, folder.filePath(QStringLiteral("drawing.vlojson")));
        if (row.refused) {
            EXPECT_FALSE(window.dump);
            EXPECT_FALSE(windowless.dump);
            EXPECT_EQ(window.error.code(), CLVErrorCode::DrawingReadFileType);
            EXPECT_EQ(windowless.error.code(), CLVErrorCode::DrawingReadFileType);
            continue;
        }
        ASSERT_TRUE(window.dump) << window.error.description().toStdString();
        ASSERT_TRUE(windowless.dump) << windowless.error.description().toStdString();
        EXPECT_EQ(window.dump->toStdString(), windowless.dump->toStdString());
    }
}

// Revert reads through the windowless route: a file without its layer list leaves the drawing
// as it was.
TEST(DamagedDrawingRoutes, RevertKeepsTheDrawingWhenTheLayerListIsGone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing.vlojson"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damagedDrawing(QStringLiteral("layers-list-missing.vlojson")));
    file.close();
    CLVDocument document;
    const std::size_t layersBefore = document.layers().size();
    CLVError error;
    EXPECT_FALSE(document.revertToContentsOfURL(path, typeNameForFileType(FileTypeCode::NativeJSON),
                                                &CLVDocument::readLayersWithDocumentReaders, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingReadFileType);
    EXPECT_EQ(document.layers().size(), layersBefore);
}

} // namespace
} // namespace velloran
