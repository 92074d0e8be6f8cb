// Paths with arrows as SVG: shared markers for open paths, heads along closed paths and at every
// segment, written from a stored drawing and read back by xmllint and rsvg-convert.
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "support/RsvgPaint.h"
#include "support/TestData.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QString arrowsSvg()
{
    const QString path = test::testDataPath(QStringLiteral("arrows.vlojson"));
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

// The opening tag of the element with that id.
QString elementWithId(const QString &svg, const QString &id)
{
    const qsizetype at = svg.indexOf(QStringLiteral("id=\"%1\"").arg(id));
    if (at < 0)
        return {};
    const qsizetype start = svg.lastIndexOf(QLatin1Char('<'), at);
    return svg.mid(start, svg.indexOf(QLatin1Char('>'), at) - start + 1);
}

TEST(PathArrowSvg, openPathsReferToSharedMarkersAndClosedOnesCarryTheirHeads)
{
    const QString svg = arrowsSvg();
    ASSERT_FALSE(svg.isEmpty());
    // Two equal arrows: the second path refers to the first one's markers, and only they exist.
    EXPECT_EQ(svg.count(QStringLiteral("<marker")), 2) << svg.toStdString();
    const QString first = elementWithId(svg, QStringLiteral("00000401"));
    const QString second = elementWithId(svg, QStringLiteral("00000402"));
    const QString references = QStringLiteral("marker-start:url(#00000401_start_arrow);marker-end:url(#00000401_end_arrow)");
    EXPECT_TRUE(first.contains(references + QLatin1Char('"'))) << first.toStdString();
    EXPECT_TRUE(second.contains(references + QLatin1Char('"'))) << second.toStdString();
    EXPECT_FALSE(elementWithId(svg, QStringLiteral("00000401_start_arrow_path")).isEmpty());
    EXPECT_TRUE(elementWithId(svg, QStringLiteral("00000401_end_arrow")).contains(QStringLiteral("markerUnits=\"userSpaceOnUse\"")));
    // The heads lie along the marker's x axis, which orient="auto" turns along the path: the end
    // head's barbs behind its tip at the origin, the start head's ahead of it.
    EXPECT_TRUE(elementWithId(svg, QStringLiteral("00000401_end_arrow_path"))
                    .contains(QStringLiteral("d=\"M0,0 L-7.517540966287,2.736161146605 L-7.517540966287,-2.736161146605 z\"")));
    EXPECT_TRUE(elementWithId(svg, QStringLiteral("00000401_start_arrow_path"))
                    .contains(QStringLiteral("d=\"M0,0 L7.517540966287,-2.736161146605 L7.517540966287,2.736161146605 z\"")));

    // The closed triangle: no marker references, its heads beside it in a group.
    EXPECT_FALSE(elementWithId(svg, QStringLiteral("00000403")).contains(QStringLiteral("marker")));
    EXPECT_TRUE(elementWithId(svg, QStringLiteral("00000403_arrowsAlong")).startsWith(QStringLiteral("<g")));
    EXPECT_FALSE(elementWithId(svg, QStringLiteral("00000403_startClosed")).isEmpty());
    EXPECT_FALSE(elementWithId(svg, QStringLiteral("00000403_endClosed")).isEmpty());
    // Filled heads in the line colour at a quarter of the line width.
    const QString head = elementWithId(svg, QStringLiteral("00000403_startClosed"));
    EXPECT_TRUE(head.contains(QStringLiteral("stroke-width:0.5"))) << head.toStdString();
}

TEST(PathArrowSvg, headsAtEverySegmentFollowTheIndexRules)
{
    const QString svg = arrowsSvg();
    // Four elements: a front vertex head at 1, back vertex heads at 0 and 1.
    EXPECT_FALSE(elementWithId(svg, QStringLiteral("00000404_startVertex_1")).isEmpty());
    EXPECT_TRUE(elementWithId(svg, QStringLiteral("00000404_startVertex_2")).isEmpty());
    EXPECT_FALSE(elementWithId(svg, QStringLiteral("00000404_endVertex_0")).isEmpty());
    EXPECT_FALSE(elementWithId(svg, QStringLiteral("00000404_endVertex_1")).isEmpty());
    // Three elements: one back vertex head at 0 and no front one.
    EXPECT_FALSE(elementWithId(svg, QStringLiteral("00000405_endVertex_0")).isEmpty());
    EXPECT_EQ(svg.count(QStringLiteral("00000405_startVertex_")), 0);
    EXPECT_EQ(svg.count(QStringLiteral("00000405_endVertex_")), 1);
}

QString svgOfDrawing(const char *name)
{
    const QString path = test::testDataPath(QString::fromLatin1(name));
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders, &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    if (!document)
        return {};
    const std::optional<QByteArray> data = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt);
    return data ? QString::fromUtf8(*data) : QString();
}

// A custom start head and a shape repeated along a line, both drawn from the stored dictionaries.
TEST(PathArrowSvg, customHeadsAndShapesAlongThePathAreWrittenWhereTheyAreDrawn)
{
    const QString svg = svgOfDrawing("arrow-shapes.vlojson");
    ASSERT_FALSE(svg.isEmpty());
    // The start marker holds the wedge turned to point out of the line's start: its tip at the
    // marker's origin and its back 12 along the line.
    const QString start = elementWithId(svg, QStringLiteral("00000701_start_arrow_path"));
    EXPECT_TRUE(start.contains(QStringLiteral("d=\"M0,0 L12,-6 L12,6 z\""))) << start.toStdString();
    // The along shape every 40 points on a line 300 long: seven wedges in the line's group.
    const QString group = elementWithId(svg, QStringLiteral("00000702_arrowsAlong"));
    EXPECT_TRUE(group.startsWith(QStringLiteral("<g"))) << svg.toStdString();
    const QString custom = elementWithId(svg, QStringLiteral("00000702_customVertex"));
    EXPECT_EQ(custom.count(QLatin1Char('M')), 7) << custom.toStdString();
    EXPECT_TRUE(custom.contains(QStringLiteral("M140,480 "))) << custom.toStdString();
}

TEST(PathArrowSvg, theFileIsWellFormedAndItsHeadsRender)
{
    const QString svg = arrowsSvg();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("checked.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg.toUtf8());
    file.close();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    if (!xmllint.waitForStarted())
        GTEST_SKIP() << "no xmllint";
    xmllint.waitForFinished();
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    // The same drawing without the marker references paints less: the markers draw.
    QString withoutMarkers = svg;
    withoutMarkers.remove(QRegularExpression(QStringLiteral(";marker-(start|end):url\\(#[^)]*\\)")));
    ASSERT_NE(withoutMarkers, svg);
    const std::optional<int> with = test::rsvgPaintedPixels(svg, folder, QStringLiteral("with"));
    if (!with)
        GTEST_SKIP() << "no rsvg-convert";
    const std::optional<int> without = test::rsvgPaintedPixels(withoutMarkers, folder, QStringLiteral("without"));
    ASSERT_TRUE(without);
    // Four filled heads of about 8 by 5.8 points each.
    EXPECT_GT(*with - *without, 4 * 15) << *with << " " << *without;
}

} // namespace
} // namespace velloran
