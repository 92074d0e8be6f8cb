// The text of a path's annotation, read from its layout along the host path: one MTEXT for a
// text block ("Text Box", "Along", "Dimension", the last after its frame when the frame shows),
// or one MTEXT per glyph cell for contour text ("Contour", "Mirror", "Flipped", "Reverse"). Each
// MTEXT is written under a new tag of the host.
#include "formats/dxf/export/DXFEntityExport.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFAttributedString.h"
#include "formats/dxf/entities/DXFMTextEntity.h"
#include "formats/dxf/export/DXFExportMapping.h"
#include "formats/dxf/export/DXFExportTags.h"
#include "formats/dxf/export/DXFTextExport.h"
#include "model/hosts/DxfExportRoles.h"
#include "model/path/CLVAnnotation.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The frame of a dimension text stands this many voids off the text.
constexpr double kDimensionFrameVoids = 1.3;
// Contour cells are moved along their upright by this share of the text's size.
constexpr double kContourCellRaise = 0.212;

double radiansOfDegrees(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The frame behind a "Dimension" text, when its box style fills or strokes.
void writeDimensionFrame(DxfAnnotationLayoutRole &layout, CLVGraphic &host, DXFEntityTarget &target)
{
    const std::shared_ptr<const CLVGraphicStyle> boxStyle = layout.dimensionBoxStyle();
    if (!boxStyle || (!boxStyle->drawsFill() && !boxStyle->drawsLine()))
        return;
    double grow = kDimensionFrameVoids * layout.dimensionVoid();
    if (boxStyle->drawsLine())
        grow += boxStyle->lineWidth() / 2;
    const Rect text = layout.exactEnclosingRect();
    const Rect frame(text.minX() - grow, text.minY() - grow, text.width() + 2 * grow, text.height() + 2 * grow);
    dxfWritePathAsTemporaryGraphic(host, BezierPath::withRect(frame), boxStyle, target);
}

void writeTypesetText(const CLVAnnotation &annotation, DxfAnnotationLayoutRole &layout, CLVGraphic &host,
                      DXFGraphicTagScope &tags, DXFEntityTarget &target)
{
    std::unique_ptr<DXFAttributedString> coded = dxfCodedText(layout.textStorageSimpleBox(), std::nullopt, target);
    if (!coded)
        return;
    const double b = coded->basePointSize();
    const bool dimension = annotation.annotationFormat() == kAnnotationFormatDimension;
    const Rect enclosing = dimension ? layout.exactEnclosingRect() : Rect();
    const Point p = dimension ? enclosing.origin : layout.pointOnCurveAtStart();
    const double width = dimension ? enclosing.width() : annotation.annotateWidth();
    const Point glyph = layout.locationOfFirstGlyphForWidth(width).value_or(Point{});
    const double a = radiansOfDegrees(layout.boxStyleFormat() ? annotation.annotateAngle()
                                                              : layout.pathTangentDegreesAtFirstGlyph());
    const DXFExportMapping map(host);
    const Point position = map.point({p.x + glyph.x * std::cos(a), p.y + (glyph.y - b) * std::sin(a)});
    tags.takeNewTag();
    if (auto mtext = dxfMText(host, target, std::move(coded), position, map.length(kDXFMTextBoxWidening * width), map.length(b),
                              a, std::nullopt))
        target.entities.push_back(std::move(mtext));
}

void writeContourText(DxfAnnotationLayoutRole &layout, CLVGraphic &host, DXFGraphicTagScope &tags, DXFEntityTarget &target)
{
    const DXFExportMapping map(host);
    for (const DxfAnnotationCell &cell : layout.textStores()) {
        std::unique_ptr<DXFAttributedString> coded = dxfCodedText(cell.text, std::nullopt, target);
        if (!coded)
            continue;
        const double b = coded->basePointSize();
        Point p = cell.containerRect.origin;
        const double width = kDXFMTextBoxWidening * cell.containerRect.width();
        const double a = dxfWrapAngle(radiansOfDegrees(-cell.containerDegrees) + std::numbers::pi / 2);
        p.x += kContourCellRaise * b * std::cos(a);
        p.y += kContourCellRaise * b * std::sin(a);
        tags.takeNewTag();
        if (auto mtext = dxfMText(host, target, std::move(coded), map.point(p), map.length(width), map.length(b),
                                  dxfWrapAngle(a - std::numbers::pi / 2), std::nullopt))
            target.entities.push_back(std::move(mtext));
    }
}

} // namespace

void dxfAnnotationEntitiesWithStyleTable(CLVAnnotation &annotation, DXFEntityTarget &target, CLVGraphic &hostBezier)
{
    auto *layout = hostBezier.role<DxfAnnotationLayoutRole>();
    if (!layout)
        return;
    DXFGraphicTagScope tags(hostBezier);
    switch (annotation.annotationFormat()) {
    case kAnnotationFormatTextBox:
    case kAnnotationFormatAlong:
        writeTypesetText(annotation, *layout, hostBezier, tags, target);
        break;
    case kAnnotationFormatDimension:
        writeDimensionFrame(*layout, hostBezier, target);
        writeTypesetText(annotation, *layout, hostBezier, tags, target);
        break;
    case kAnnotationFormatContour:
    case kAnnotationFormatMirror:
    case kAnnotationFormatFlipped:
    case kAnnotationFormatReverse:
        writeContourText(*layout, hostBezier, tags, target);
        break;
    default:
        break;
    }
}

} // namespace velloran
