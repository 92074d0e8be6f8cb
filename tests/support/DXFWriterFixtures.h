// Drawings for the DXF writer's tests and benchmark.
#pragma once

#include "support/DXFAudit.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/DXFLinePairBase.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "text/area/CLVTextArea.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velloran::test {

// Makes a new style on each call, so graphics built by these helpers never share one. The fill is
// switched off explicitly, leaving a black line of the given width.
inline std::shared_ptr<CLVGraphicStyle> lineStyle(double width = 1)
{
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(true);
    style->setDrawsFill(false);
    style->setLineWidth(width);
    style->setLineColor(Color::srgb(0, 0, 0));
    return style;
}

// The path is exactly one move and one line. The tag is read as Latin-1 and is chosen by the
// caller, so a test can know it beforehand.
inline std::shared_ptr<CLVLine> dxfSegment(Point from, Point to, const char *tag)
{
    auto line = std::make_shared<CLVLine>();
    line->bezPath().moveTo(from);
    line->bezPath().lineTo(to);
    line->setGraphicStyle(lineStyle());
    line->setGraphicTagString(QString::fromLatin1(tag));
    return line;
}

// Always the same horizontal run of 50, from (0, 20) to (50, 20), so only the dash length varies.
// The second length is half the first: the default 6 gives 6 and 3, a period of 9 that fits five
// times with 5 left over.
inline std::shared_ptr<CLVLine> dxfDashedSegment(const char *tag, double dash = 6)
{
    std::shared_ptr<CLVLine> line = dxfSegment({0, 20}, {50, 20}, tag);
    auto pattern = std::make_shared<CLVMutableDashPattern>();
    pattern->setDash(true);
    // Must equal the number of lengths in the list set next.
    pattern->setCountDash(2);
    pattern->setPatternDash({dash, dash / 2});
    line->setDashPattern(pattern);
    return line;
}

inline std::shared_ptr<CLVRectangle> dxfRectangle(const Rect &bounds, const char *tag, bool filled = false)
{
    auto shape = std::make_shared<CLVRectangle>();
    shape->bezCreateWithRect(bounds);
    // lineStyle returns the base type, so a mutable copy is made here to let the fill be changed.
    // A filled rectangle keeps its black outline and gains red inside.
    auto style = std::make_shared<CLVMutableGraphicStyle>(*lineStyle());
    if (filled) {
        style->setDrawsFill(true);
        style->setFillColor(Color::srgb(1, 0, 0));
    }
    shape->setGraphicStyle(style);
    shape->setGraphicTagString(QString::fromLatin1(tag));
    return shape;
}

// The control points are the other two corners of the box spanned by the ends, giving an S shape.
// From (0, 0) to (40, 40) they are (0, 40) and (40, 0), and the curve passes (20, 20) halfway.
// Ends that share an x or a y would give a flat, straight curve.
inline std::shared_ptr<CLVBezier> dxfCurve(Point from, Point to, const char *tag)
{
    auto curve = std::make_shared<CLVBezier>();
    curve->bezPath().moveTo(from);
    curve->bezPath().curveTo(to, {from.x, to.y}, {to.x, from.y});
    curve->setGraphicStyle(lineStyle());
    curve->setGraphicTagString(QString::fromLatin1(tag));
    return curve;
}

// Needs at least one point, since front() of an empty vector is undefined. The path is never
// closed, even when the last point repeats the first.
inline std::shared_ptr<CLVBezier> dxfPolyline(std::vector<Point> points, const char *tag)
{
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path->bezPath().lineTo(points[i]);
    path->setGraphicStyle(lineStyle());
    path->setGraphicTagString(QString::fromLatin1(tag));
    return path;
}

inline std::shared_ptr<CLVCircle> dxfCircle(const Rect &bounds, const char *tag)
{
    auto circle = std::make_shared<CLVCircle>();
    circle->bezCreateWithRect(bounds);
    circle->setGraphicStyle(lineStyle());
    circle->setGraphicTagString(QString::fromLatin1(tag));
    return circle;
}

inline std::shared_ptr<CLVTextArea> dxfTextArea(const QString &text, const Rect &bounds, const char *tag)
{
    auto area = std::make_shared<CLVTextArea>();
    // The bounds are set outright and marked valid before the text goes in. No style is set,
    // unlike the drawn shapes above.
    area->setHiddenBounds(bounds);
    area->setHiddenBoundsValid(true);
    AttributedText contents;
    contents.text = text;
    area->setClvAttributedContents(contents);
    area->setGraphicTagString(QString::fromLatin1(tag));
    return area;
}

// Members go in in the order given and keep their own tags; the tag here belongs to the group
// alone.
inline std::shared_ptr<CLVGroup> dxfGroup(const std::vector<std::shared_ptr<CLVGraphic>> &members, const char *tag)
{
    auto group = std::make_shared<CLVGroup>();
    for (const std::shared_ptr<CLVGraphic> &member : members)
        group->groupAddGraphic(member);
    group->setGraphicTagString(QString::fromLatin1(tag));
    return group;
}

// The name is read as UTF-8, whereas graphic tags are Latin-1.
inline std::shared_ptr<CLVLayer> dxfLayer(const char *name, const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QString::fromUtf8(name));
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        layer->addGraphic(graphic);
    return layer;
}

// Two layers: "Walls" with two lines, a rectangle, a filled rectangle and a group of two lines;
// "Doors" with a curve, an open polyline, a circle and a text.
// Every graphic's entity, and the filled rectangle's HATCH.
inline constexpr int kDXFSampleEntityCount = 11;
// What our reader makes of them: the hatch goes back onto its rectangle and the group comes
// back as one graphic.
inline constexpr std::size_t kDXFSampleWallsGraphics = 5;
// Each graphic of "Doors" is one entity and comes back as one graphic. "Walls" writes 7 (two
// lines, two rectangles, the HATCH and the group's two lines, with none for the group itself), and
// 7 + 4 gives the 11 above.
inline constexpr std::size_t kDXFSampleDoorsGraphics = 4;

// Builds new layers on each call, so one test's changes don't reach another. A graphic added or
// removed here changes the three counts above, and dxfSampleDocument relies on "Doors" being
// second.
inline std::vector<std::shared_ptr<CLVLayer>> dxfSampleLayers()
{
    auto walls = dxfLayer("Walls", {
        dxfSegment({0, 0}, {200, 0}, "11110001"),
        dxfSegment({200, 0}, {200, 100}, "11110002"),
        dxfRectangle(Rect(10, 10, 50, 30), "11110003"),
        dxfRectangle(Rect(100, 10, 40, 40), "11110004", true),
        dxfGroup({dxfSegment({0, 100}, {50, 100}, "11110005"), dxfSegment({50, 100}, {50, 150}, "11110006")}, "11110007"),
    });
    auto doors = dxfLayer("Doors", {
        dxfCurve({0, 0}, {40, 40}, "22220001"),
        dxfPolyline({{60, 60}, {80, 60}, {80, 90}}, "22220002"),
        dxfCircle(Rect(100, 100, 40, 40), "22220003"),
        dxfTextArea(QStringLiteral("Door 1"), Rect(10, 120, 80, 20), "22220004"),
    });
    return {walls, doors};
}

// The sample's layers in a new drawing (after its empty paper layer): "Walls", "Doors" (active)
// and "Hidden" (off, one line).
inline std::shared_ptr<CLVDocument> dxfSampleDocument()
{
    auto document = std::make_shared<CLVDocument>();
    std::vector<std::shared_ptr<CLVLayer>> layers = dxfSampleLayers();
    // This layer's line is not part of the sample counts, which cover only "Walls" and "Doors".
    auto hidden = dxfLayer("Hidden", {dxfSegment({0, 0}, {5, 5}, "33330001")});
    hidden->setLayerState(LayerState::Off);
    layers.push_back(hidden);
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        document->addLayer(layer);
    // Index 1 is in the local vector, not in the document, whose paper layer comes first. The
    // layer is made active only after it has been added.
    document->setActiveLayer(layers[1].get());
    return document;
}

// The entity type of every record of the drawing's ENTITIES section, in order.
inline QStringList entityTypes(const DXFDrawing &drawing)
{
    QStringList types;
    // A drawing without the section gives an empty list. Records that are not a DXFEntity are
    // passed over, so a position in the result need not match the record's position in the
    // section.
    if (const auto *entities = drawing.dxfEntities()) {
        for (const std::unique_ptr<DXFLinePairBase> &entity : *entities)
            if (const auto *typed = dynamic_cast<const DXFEntity *>(entity.get()))
                types.append(typed->entityType());
    }
    return types;
}

} // namespace velloran::test
