// Brushed paths as SVG, written from the drawing the brush end-to-end test opens (nine S-curves,
// one for each brush type, laying red outlines "From Brush"): each path is written as its
// brush's copies, as the canvas draws it, not as its bare line.
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "support/TestData.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QString brushedSvg()
{
    const QString path = test::testDataPath(QStringLiteral("../../brushes/data/brushed-paths.vlojson"));
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders, &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    if (!document)
        return {};
    const std::optional<QByteArray> data = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt);
    EXPECT_TRUE(data);
    return data ? QString::fromUtf8(*data) : QString();
}

TEST(BrushSvg, eachBrushedPathIsAGroupOfItsBrushCopiesInTheirOwnStyle)
{
    const QString svg = brushedSvg();
    ASSERT_FALSE(svg.isEmpty());
    // Every copy is painted red ("From Brush": the brush path's style, not the host's black
    // hairline); no bare host line is left.
    const QRegularExpression copy(QStringLiteral("<path\\s+style=\"([^\"]*)\"\\s+id=\"([0-9A-F]+)_brush(\\d+)\""));
    QMap<QString, int> copiesByPath;
    for (QRegularExpressionMatchIterator it = copy.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        EXPECT_TRUE(match.captured(1).contains(QStringLiteral("#ff0000"))) << match.captured(1).toStdString();
        copiesByPath[match.captured(2)] += 1;
        // The group holding them carries the path's own id.
        EXPECT_TRUE(svg.contains(QRegularExpression(QStringLiteral("<g\\s+id=\"%1\"").arg(match.captured(2)))))
            << match.captured(2).toStdString();
    }
    EXPECT_EQ(copiesByPath.size(), 9);
    // The rigid kinds lay many copies; the bent kinds one a brush path or segment.
    int many = 0;
    for (int count : copiesByPath)
        many += count >= 5 ? 1 : 0;
    EXPECT_GE(many, 4);
    // The only black line left is the layer's own style.
    EXPECT_EQ(svg.count(QStringLiteral("stroke:#000000")), 1);
}

TEST(BrushSvg, rsvgConvertDrawsTheBrushesWideWhereTheBareLinesWereHairlines)
{
    const QString svg = brushedSvg();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = folder.filePath(QStringLiteral("brushed.svg"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg.toUtf8());
    file.close();
    const QString output = folder.filePath(QStringLiteral("brushed.png"));
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), output, input});
    if (!rsvg.waitForStarted())
        GTEST_SKIP() << "rsvg-convert is missing";
    rsvg.waitForFinished();
    ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
    const QImage image(output);
    ASSERT_FALSE(image.isNull());
    qint64 red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += (c.red() > 200 && c.green() < 80 && c.blue() < 80) ? 1 : 0;
        }
    }
    // Nine 400-point hairlines ink under 8,000 pixels; the brushes (four bands, one 45 points
    // wide, and rows of squares) ink several times that.
    EXPECT_GT(red, 30000) << red;
}

} // namespace
} // namespace velloran
