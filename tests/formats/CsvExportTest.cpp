// The CSV export of path coordinates from a stored drawing: group members in order, one line
// each, and an encoding that cannot hold the layer's name giving no data.
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/CLVExportData.h"
#include "formats/export/CsvEncoding.h"
#include "model/document/CLVDocument.h"
#include "support/FakeFormatServices.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

std::shared_ptr<CLVDocument> openCsvFixture()
{
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("csv-group.vlojson")), typeNameForFileType(FileTypeCode::NativeJSON),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    return document;
}

TEST(CsvExport, aGroupOfThreePathsWritesThreeLinesInOrder)
{
    const std::shared_ptr<CLVDocument> document = openCsvFixture();
    ASSERT_TRUE(document);
    CLVExport options;
    options.setCSVStringEncoding(4);
    const std::optional<QByteArray> data = CLVExportData(options, *document, nullptr).exportDataWithType(FileTypeCode::CSV);
    ASSERT_TRUE(data);
    const QStringList lines = QString::fromUtf8(*data).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << data->toStdString();
    // The group's layer and its index in the layer, for each member.
    for (const QString &line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Plan Ł,0,M,"))) << line.toStdString();
    // Members in their order: each line lower than the one before.
    const auto y = [](const QString &line) { return line.section(QLatin1Char(','), 8, 8).toDouble(); };
    EXPECT_LT(y(lines[0]), y(lines[1]));
    EXPECT_LT(y(lines[1]), y(lines[2]));
    // Windows Latin 2 holds the name.
    options.setCSVStringEncoding(15);
    EXPECT_TRUE(CLVExportData(options, *document, nullptr).exportDataWithType(FileTypeCode::CSV));
}

TEST(CsvExport, anEncodingThatCannotHoldTheTextGivesNoData)
{
    const std::shared_ptr<CLVDocument> document = openCsvFixture();
    ASSERT_TRUE(document);
    test::FakeFormatServices formats;
    CLVExport options;
    for (const std::uint64_t encoding : {std::uint64_t(30), std::uint64_t(1), std::uint64_t(12)}) {
        options.setCSVStringEncoding(encoding);
        CLVExportController controller(formats.services, options, nullptr);
        EXPECT_FALSE(controller.exportDataWithType(*document, FileTypeCode::CSV, nullptr)) << encoding;
    }
    EXPECT_EQ(formats.beeps, 3);
}

TEST(CsvEncoding, eachEncodingWritesWhatItHoldsAndRefusesTheRest)
{
    EXPECT_EQ(csvEncodedText(QStringLiteral("é"), 30), QByteArray("\x8e"));
    EXPECT_EQ(csvEncodedText(QStringLiteral("é"), 12), QByteArray("\xe9"));
    EXPECT_EQ(csvEncodedText(QStringLiteral("ő"), 15), QByteArray("\xf5"));
    EXPECT_EQ(csvEncodedText(QStringLiteral("é"), 4), QByteArray("\xc3\xa9"));
    EXPECT_FALSE(csvEncodedText(QStringLiteral("é"), 1));
    EXPECT_FALSE(csvEncodedText(QStringLiteral("x"), 999));
    EXPECT_TRUE(csvEncodedText(QStringLiteral("日本"), 8));
}

} // namespace
} // namespace velloran
