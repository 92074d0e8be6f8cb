// Walls written to SVG as their band: the fill and stroke outlines apart, grouped when both are
// drawn (in the order the line is drawn), the dash on the centre line only, nothing for a wall
// that draws nothing; the wall's style, dash and arrow as they were after the export.
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/export/SvgExportRoutes.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "foundation/JsonReader.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/walls/CLVFreeDoor.h"
#include "model/walls/CLVWallLine.h"
#include "model/archive/FileTypes.h"
#include "platform/UndoManager.h"
#include "support/TestData.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran {
namespace {

struct WallLook {
    bool fill;
    bool line;
    StrokePosition position;
    bool dash;
};

std::shared_ptr<CLVWallLine> lookingWall(const WallLook &look, double y)
{
    auto wall = std::make_shared<CLVWallLine>();
    BezierPath line;
    line.moveTo({10, y});
    line.lineTo({110, y});
    wall->setBezPath(std::move(line));
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(look.fill);
    style->setDrawsLine(look.line);
    style->setFillColor(Color::srgb(1, 0, 0));
    style->setLineColor(Color::srgb(0, 0, 1));
    style->setStrokePosition(look.position);
    wall->setGraphicStyle(style);
    if (look.dash) {
        auto dash = std::make_shared<CLVMutableDashPattern>();
        dash->setDash(true);
        dash->setCountDash(2);
        dash->setPatternDash({4, 2});
        wall->setDashPattern(dash);
    }
    wall->invalidateBounds();
    return wall;
}

// The ids of the elements the wall wrote, in document order, without the tag.
std::string writtenIds(const QString &svg, const QString &tag)
{
    std::string ids;
    const QRegularExpression pattern(QStringLiteral("<(\\w+)[^>]*id=\"%1([^\"]*)\"").arg(tag));
    for (auto match = pattern.globalMatch(svg); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (!ids.empty())
            ids += ' ';
        ids += (found.captured(1) + QLatin1Char(':') + found.captured(2)).toStdString();
    }
    return ids;
}

TEST(WallSvg, theBandIsWrittenAsItsFillAndStrokeOutlines)
{
    struct Case {
        WallLook look;
        const char *ids;
    };
    const Case cases[] = {
        {{true, true, StrokePosition::Front, false}, "g:_g path:_f path:_s"},
        {{true, true, StrokePosition::Back, false}, "g:_g path:_s path:_f"},
        {{true, false, StrokePosition::Front, false}, "path:_f"},
        {{false, true, StrokePosition::Front, false}, "path:_s"},
        {{false, false, StrokePosition::Front, false}, ""},
        {{false, false, StrokePosition::Front, true}, "g:_g path:_dashCenterLine"},
        {{false, true, StrokePosition::Front, true}, "g:_g path:_s path:_dashCenterLine"},
        {{true, true, StrokePosition::Front, true}, "g:_g path:_f path:_s path:_dashCenterLine"},
    };
    auto document = std::make_shared<CLVDocument>();
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    CLVLayer *layer = document->layers().front().get();
    std::vector<std::shared_ptr<CLVWallLine>> walls;
    double y = 20;
    for (const Case &c : cases) {
        walls.push_back(lookingWall(c.look, y));
        layer->insertGraphic(walls.back(), kNotFound);
        walls.back()->copyControllerTriad(nullptr, layer);
        y += 30;
    }
    std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
    std::vector<std::shared_ptr<const CLVDashPattern>> dashes;
    for (const auto &wall : walls) {
        styles.push_back(wall->graphicStyle());
        dashes.push_back(wall->dashPattern());
    }
    const std::optional<QByteArray> data = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt);
    ASSERT_TRUE(data);
    const QString svg = QString::fromUtf8(*data);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const QString tag = walls[i]->graphicTagString_Required();
        EXPECT_EQ(writtenIds(svg, tag), cases[i].ids);
        // What the wall wears is as it was.
        EXPECT_EQ(walls[i]->graphicStyle(), styles[i]);
        EXPECT_EQ(walls[i]->dashPattern(), dashes[i]);
    }
    // The fill without its line, the stroke without its fill, each along its outline; the dash
    // on the centre line alone.
    const QString tag = walls.front()->graphicTagString_Required();
    const QRegularExpression fill(QStringLiteral("<path\\s+style=\"([^\"]*)\"\\s+id=\"%1_f\"\\s+d=\"([^\"]*)\"").arg(tag));
    const QRegularExpressionMatch fillMatch = fill.match(svg);
    ASSERT_TRUE(fillMatch.hasMatch()) << svg.toStdString();
    EXPECT_TRUE(fillMatch.captured(1).contains(QStringLiteral("stroke:none"))) << fillMatch.captured(1).toStdString();
    EXPECT_TRUE(fillMatch.captured(2).endsWith(QStringLiteral("z"))) << fillMatch.captured(2).toStdString();
    const QRegularExpression stroke(QStringLiteral("<path\\s+style=\"([^\"]*)\"\\s+id=\"%1_s\"\\s+d=\"M([^\"]*)\"").arg(tag));
    const QRegularExpressionMatch strokeMatch = stroke.match(svg);
    ASSERT_TRUE(strokeMatch.hasMatch());
    EXPECT_TRUE(strokeMatch.captured(1).contains(QStringLiteral("fill:none"))) << strokeMatch.captured(1).toStdString();
    EXPECT_FALSE(strokeMatch.captured(1).contains(QStringLiteral("dasharray")));
    const QString dashedTag = walls.back()->graphicTagString_Required();
    const QRegularExpression centre(
        QStringLiteral("id=\"%1_dashCenterLine\"\\s+style=\"([^\"]*)\"\\s+d=\"M10,230 L110,230\"").arg(dashedTag));
    const QRegularExpressionMatch centreMatch = centre.match(svg);
    ASSERT_TRUE(centreMatch.hasMatch()) << svg.toStdString();
    EXPECT_TRUE(centreMatch.captured(1).contains(QStringLiteral("stroke-dasharray:4,2")));
    EXPECT_TRUE(centreMatch.captured(1).contains(QStringLiteral("fill:none")));
}

// The points of a path's data, in order.
std::vector<Point> pathDataPoints(const QString &data)
{
    std::vector<Point> points;
    const QRegularExpression pair(QStringLiteral("(-?[0-9.]+),(-?[0-9.]+)"));
    for (auto match = pair.globalMatch(data); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        points.push_back({found.captured(1).toDouble(), found.captured(2).toDouble()});
    }
    return points;
}

// Two walls joined at a corner, drawn in the window and saved, exported without a window: the
// export moves the drawing to its origin and back, and each wall's outline is written as the wall
// draws it there, with its joined corners rather than two bands crossing; the walls are still
// joined as they were, and the export left nothing to undo.
TEST(WallSvg, joinedWallsAreWrittenWithTheirCornersAsDrawn)
{
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("joined-walls.vlojson")), typeNameForFileType(FileTypeCode::NativeJSON),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document) << error.description().toStdString();
    std::vector<std::shared_ptr<CLVWallLine>> walls;
    for (const std::shared_ptr<CLVGraphic> &graphic : document->layers().front()->graphics())
        if (auto wall = std::dynamic_pointer_cast<CLVWallLine>(graphic))
            walls.push_back(wall);
    ASSERT_EQ(walls.size(), 2u);
    ASSERT_TRUE(walls[0]->wallSpec().endMated() && walls[1]->wallSpec().startMated());
    std::vector<CLVWallSpec> specs;
    std::vector<BezierPath> outlines;
    for (const std::shared_ptr<CLVWallLine> &wall : walls) {
        specs.push_back(wall->wallSpec());
        outlines.push_back(wall->wallStrokePath());
    }

    // The window's export of the open drawing, and the converter's of the file's dictionary.
    QFile file(test::testDataPath(QStringLiteral("joined-walls.vlojson")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    PlistDictionary dictionary;
    ASSERT_TRUE(jsonDictionaryWithData(file.readAll(), dictionary));
    const std::optional<QByteArray> exports[2] = {
        svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt),
        dataWriteSVG(dictionary, std::nullopt, SvgExportOptions(), nullptr, QString(), &error)};
    for (int route = 0; route < 2; ++route) {
        SCOPED_TRACE(route == 0 ? "the drawing" : "the file's dictionary");
        ASSERT_TRUE(exports[route]);
        const QString svg = QString::fromUtf8(*exports[route]);
        for (std::size_t i = 0; i < walls.size(); ++i) {
            SCOPED_TRACE(i);
            const QRegularExpression stroke(
                QStringLiteral("id=\"%1_s\"\\s+d=\"([^\"]*)\"").arg(walls[i]->graphicTagString_Required()));
            const QRegularExpressionMatch found = stroke.match(svg);
            ASSERT_TRUE(found.hasMatch()) << svg.toStdString();
            const std::vector<Point> written = pathDataPoints(found.captured(1));
            std::vector<Point> drawn;
            for (Index e = 0; e < outlines[i].elementCount(); ++e)
                for (Point point : outlines[i].elementPoints(e))
                    drawn.push_back(point);
            ASSERT_EQ(written.size(), drawn.size()) << found.captured(1).toStdString();
            // The drawing moved to the picture's origin: every point by the same vector.
            const Point shift = written.front() - drawn.front();
            for (std::size_t k = 0; k < drawn.size(); ++k) {
                EXPECT_NEAR(written[k].x, drawn[k].x + shift.x, 0.01) << k;
                EXPECT_NEAR(written[k].y, drawn[k].y + shift.y, 0.01) << k;
            }
            EXPECT_EQ(walls[i]->wallSpec(), specs[i]) << "the joins as they were";
        }
    }
    EXPECT_FALSE(document->undoManager().canUndo()) << "an export is no change to the drawing";
}

TEST(WallSvg, anArrowedWallWritesItsHeadsInItsOutlinesAndNoMarkers)
{
    // Heads at both ends, a shape repeated along the path and at the start, and a dash: the
    // heads are corners of the band, so neither the outlines nor the dashed centre line refer to
    // a marker, and nothing is placed along the wall.
    auto document = std::make_shared<CLVDocument>();
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    CLVLayer *layer = document->layers().front().get();
    std::shared_ptr<CLVWallLine> wall = lookingWall({true, true, StrokePosition::Front, true}, 40);
    auto arrow = std::make_shared<CLVMutableArrow>();
    arrow->setArrowForm(1);
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowAtBackEnd(true);
    CLVArrowShape start;
    start.setOnArrowShape(true);
    arrow->setStartArrowShape(start);
    CLVAlongArrowShape along;
    along.setOnArrowShape(true);
    along.setRepeatAlongArrowShape(20);
    arrow->setAlongArrowShape(along);
    wall->setArrow(arrow);
    layer->insertGraphic(wall, kNotFound);
    wall->copyControllerTriad(nullptr, layer);
    const std::shared_ptr<const CLVArrow> worn = wall->arrow();
    const std::optional<QByteArray> data = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt);
    ASSERT_TRUE(data);
    const QString svg = QString::fromUtf8(*data);
    const QString tag = wall->graphicTagString_Required();
    EXPECT_EQ(writtenIds(svg, tag), "g:_g path:_f path:_s path:_dashCenterLine");
    EXPECT_FALSE(svg.contains(QStringLiteral("marker"))) << svg.toStdString();
    EXPECT_FALSE(svg.contains(QStringLiteral("_arrowsAlong")));
    // The start's head is the band's corner: the stroke outline reaches its tip, behind the start.
    const QRegularExpression stroke(QStringLiteral("id=\"%1_s\"\\s+d=\"([^\"]*)\"").arg(tag));
    const QRegularExpressionMatch match = stroke.match(svg);
    ASSERT_TRUE(match.hasMatch()) << svg.toStdString();
    double least = 1e9;
    const QRegularExpression point(QStringLiteral("[MLC ](-?[0-9.]+),"));
    for (auto found = point.globalMatch(match.captured(1)); found.hasNext();)
        least = std::min(least, found.next().captured(1).toDouble());
    EXPECT_LT(least, 10) << match.captured(1).toStdString();
    EXPECT_EQ(wall->arrow(), worn);
}

TEST(WallSvg, aDoorWritesItsLeafAndArcInItsStroke)
{
    auto document = std::make_shared<CLVDocument>();
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    CLVLayer *layer = document->layers().front().get();
    auto door = std::make_shared<CLVFreeDoor>();
    BezierPath line;
    line.moveTo({0, 0});
    line.lineTo({40, 0});
    door->setBezPath(std::move(line));
    door->invalidateBounds();
    layer->insertGraphic(door, kNotFound);
    door->copyControllerTriad(nullptr, layer);
    const std::optional<QByteArray> data = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt);
    ASSERT_TRUE(data);
    const QString svg = QString::fromUtf8(*data);
    const QString tag = door->graphicTagString_Required();
    const QRegularExpression stroke(QStringLiteral("id=\"%1_s\"\\s+d=\"([^\"]*)\"").arg(tag));
    const QRegularExpressionMatch match = stroke.match(svg);
    ASSERT_TRUE(match.hasMatch()) << svg.toStdString();
    // The swing arc's curves, from across the wall at the hinge to the far jamb.
    EXPECT_TRUE(match.captured(1).contains(QRegularExpression(QStringLiteral("M8,-26 (L8,-26 )?C[^MLZ]* 32,-2 "))))
        << match.captured(1).toStdString();
}

} // namespace
} // namespace velloran
