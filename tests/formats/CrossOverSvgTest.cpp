// Paths with crossovers as SVG, written from a stored drawing as the canvas draws them: a filled
// path keeps its fill and has its jumped line beside it, and the "Dot" marks are filled over the
// line; rsvg-convert shows the jumpers and the dot where they are drawn.
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "support/TestData.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QString crossedSvg()
{
    const QString path = test::testDataPath(QStringLiteral("crossovers-filled.vlojson"));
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

TEST(CrossOverSvg, aFilledPathKeepsItsFillAndWritesItsJumpedLineBesideIt)
{
    const QString svg = crossedSvg();
    ASSERT_FALSE(svg.isEmpty());
    // The outline is filled unstroked; the line, jumped where the vertical line passes beneath
    // it on the top and bottom edges, is stroked apart in the path's line colour.
    const QString fill = elementWithId(svg, QStringLiteral("00000002"));
    EXPECT_TRUE(fill.contains(QStringLiteral("fill:#ffcc00"))) << fill.toStdString();
    EXPECT_TRUE(fill.contains(QStringLiteral("stroke:none"))) << fill.toStdString();
    const QString line = elementWithId(svg, QStringLiteral("00000002_crossOverLine"));
    EXPECT_TRUE(line.contains(QStringLiteral("fill:none"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("stroke:#0000ff"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("M100,200 L192,200 C"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("L208,260 C"))) << line.toStdString();
    // Both in one group, the fill first.
    const qsizetype group = svg.indexOf(QStringLiteral("id=\"00000002_crossOvers\""));
    ASSERT_GE(group, 0);
    EXPECT_LT(group, svg.indexOf(QStringLiteral("id=\"00000002\"")));
    EXPECT_LT(svg.indexOf(QStringLiteral("id=\"00000002\"")), svg.indexOf(QStringLiteral("id=\"00000002_crossOverLine\"")));

    // The "Dot" line is stroked whole with a dot filled in its line colour over the crossing.
    const QString dotted = elementWithId(svg, QStringLiteral("00000004"));
    EXPECT_TRUE(dotted.contains(QStringLiteral("d=\"M350,200 L450,200\""))) << dotted.toStdString();
    const QString marks = elementWithId(svg, QStringLiteral("00000004_crossOverMarks"));
    EXPECT_TRUE(marks.contains(QStringLiteral("fill:#ff0000"))) << marks.toStdString();
    EXPECT_TRUE(marks.contains(QStringLiteral("stroke:none"))) << marks.toStdString();
    // A line kind writes a "line" of its own: it is left unstroked to place the head's marker,
    // and the jumped line is stroked beside it.
    const QString straight = elementWithId(svg, QStringLiteral("00000006"));
    EXPECT_TRUE(straight.startsWith(QStringLiteral("<line"))) << straight.toStdString();
    EXPECT_TRUE(straight.contains(QStringLiteral("stroke:none"))) << straight.toStdString();
    EXPECT_TRUE(straight.contains(QStringLiteral("marker-end:url("))) << straight.toStdString();
    const QString jumped = elementWithId(svg, QStringLiteral("00000006_crossOverLine"));
    EXPECT_TRUE(jumped.contains(QStringLiteral("M150,350 L242,350 C"))) << jumped.toStdString();
    EXPECT_TRUE(jumped.contains(QStringLiteral("stroke:#008000"))) << jumped.toStdString();
    // Paths without crossovers have no group.
    EXPECT_EQ(svg.indexOf(QStringLiteral("00000001_crossOvers")), -1);
}

TEST(CrossOverSvg, rsvgConvertDrawsTheJumpersAndTheDotWhereTheCanvasDoes)
{
    const QString svg = crossedSvg();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = folder.filePath(QStringLiteral("crossed.svg"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg.toUtf8());
    file.close();
    const QString output = folder.filePath(QStringLiteral("crossed.png"));
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), output, input});
    if (!rsvg.waitForStarted())
        GTEST_SKIP() << "rsvg-convert is missing";
    rsvg.waitForFinished();
    ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
    const QImage image(output);
    ASSERT_FALSE(image.isNull());
    const auto at = [&image](int x, int y) { return image.pixelColor(x, y); };
    const auto isBlue = [](const QColor &c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; };
    const auto isRed = [](const QColor &c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    // The top edge's line stops short of the crossing and humps into the fill over it.
    EXPECT_TRUE(isBlue(at(150, 200)));
    EXPECT_FALSE(isBlue(at(196, 199)));
    EXPECT_TRUE(isBlue(at(200, 207)));
    // The fill is whole.
    EXPECT_EQ(at(150, 230), QColor(255, 204, 0));
    // The line kind's jumper: background in the gap over the crossing, the hump below it.
    EXPECT_EQ(at(246, 349), QColor(Qt::white));
    EXPECT_TRUE(at(250, 357).green() > 100 && at(250, 357).red() < 60);
    // The dot covers the crossing, above and below the red line.
    EXPECT_TRUE(isRed(at(403, 196)));
    EXPECT_TRUE(isRed(at(397, 204)));
}

} // namespace
} // namespace velloran
