/*
 * Turns a path's stroke into filled graphics by two routes. The outline route takes the path as
 * drawn, converts it for the platform, strokes it, reads the result as segment records and builds
 * a new path from them; a stage that yields nothing ends the conversion with the list untouched.
 * The wall route passes the line's settings to the caller's generator and asks it for the band.
 * Both finish in the same helper, which makes the line colour the fill colour. Neither route runs
 * the acceptance tests itself, so a caller that depends on them has to ask first.
 */
#include "model/path/filled/FilledShapes.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "geometry/PathSegmentRecord.h"
#include "model/path/CLVBezier.h"
#include "model/path/filled/WallBandGenerator.h"
#include "platform/PathStroking.h"

#include <optional>
#include <vector>

namespace velloran {

namespace {

// Below this a line is a hairline, converted as if 1 wide.
constexpr double kFilledShapeHairline = 0.001;
// Room reserved for the stroke's records: ten per element of the source.
constexpr Index kFilledShapeRecordsPerElement = 10;

// A new path graphic with the factory attributes, filled in the colour and without a line.
std::shared_ptr<CLVBezier> filledShapeWithPath(BezierPath path, const std::optional<Color> &fillColor)
{
    // The style is read after loadNullProperties, so the changes below are made to the attributes
    // that call leaves; a shape with no style starts from a default one.
    auto shape = std::make_shared<CLVBezier>();
    shape->loadNullProperties();
    CLVMutableGraphicStyle style = shape->graphicStyle() ? CLVMutableGraphicStyle(*shape->graphicStyle())
                                                         : CLVMutableGraphicStyle();
    style.setDrawsFill(true);
    style.setDrawsLine(false);
    style.setFillColor(fillColor);
    // The stroke's outline overlaps itself at joins and loops.
    style.setCLVWindingRule(WindingRule::NonZero);
    // The graphic takes its style as a shared const object, so every change has to be made on the
    // mutable copy before this point.
    shape->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    shape->setBezPath(std::move(path));
    shape->invalidateBounds();
    return shape;
}

// Empty both when the source has no style and when its style has no line colour; the caller cannot
// tell the two apart.
std::optional<Color> filledShapeLineColor(const CLVBezier &source)
{
    const auto &style = source.graphicStyle();
    return style ? style->lineColor() : std::nullopt;
}

} // namespace

// A source without a style is refused. A dash pattern that is merely present does not refuse the
// path; its dash() has to hold as well.
bool lineAcceptsConvertToFilledShape(const CLVBezier &source)
{
    const auto &style = source.graphicStyle();
    const bool dashOn = source.dashPattern() && source.dashPattern()->dash();
    return style && style->drawsLine() && !source.arrowIsOn() && !dashOn;
}

bool bezierAcceptsConvertToFilledShape(const CLVBezier &source)
{
    return lineAcceptsConvertToFilledShape(source) && !source.brushIsOn();
}

void coreConvertToFilledShapes(CLVBezier &source, CLVGraphic::GraphicList &shapes)
{
    // Either step may give no path, and both failures end in the one test below.
    const std::optional<BezierPath> drawn = source.bezPathForDrawing();
    const std::optional<BezierPath> platformPath = drawn ? cgPathFromBezierPath(*drawn) : std::nullopt;
    if (!platformPath)
        return;
    const auto &style = source.graphicStyle();
    // Without a style the stroke uses the defaults of PathStrokeSettings.
    PathStrokeSettings settings;
    if (style) {
        // The comparison is strict: a width of 0.0005 is stroked as 1, while exactly 0.001 stays
        // 0.001.
        settings.lineWidth = style->lineWidth() < kFilledShapeHairline ? 1.0 : style->lineWidth();
        settings.cap = style->lineCapStyle();
        settings.join = style->lineJoinStyle();
        settings.miterLimit = style->miterLimit();
    }
    const BezierPath stroked = strokedOutlineOfPath(*platformPath, settings);
    if (stroked.isEmpty())
        return;
    std::vector<PathSegmentRecord> records;
    // This sets capacity, not size: a path of 4 elements makes room for 40 records.
    records.reserve(std::size_t(kFilledShapeRecordsPerElement * platformPath->elementCount()));
    const Index count = pathSegmentsFromCGPath(records, stroked);
    if (count <= 0)
        return;
    BezierPath outline;
    // Only the first count records are read; the test above keeps the cast to an unsigned size
    // from wrapping.
    appendPathSegmentsToBezierPath(outline, std::span<const PathSegmentRecord>(records.data(), std::size_t(count)));
    if (outline.isEmpty())
        return;
    shapes.push_back(filledShapeWithPath(std::move(outline), filledShapeLineColor(source)));
}

void convertToFilledWallShapes(CLVBezier &source, CLVGraphic::GraphicList &shapes, WallBandGenerator &generator)
{
    const auto &style = source.graphicStyle();
    // One of the three is enough, so a pattern or gradient fill counts even where the style is
    // missing or has its fill off.
    const bool showsFill = (source.graphicPattern() && source.graphicPattern()->patternFill())
                           || (source.gradientFill() && source.gradientFill()->gradientFillType() != GradientFillType{})
                           || (style && style->drawsFill());
    if (showsFill) {
        std::shared_ptr<CLVGraphic> copy = source.copyWithZone();
        CLVMutableGraphicStyle fillOnly = style ? CLVMutableGraphicStyle(*style) : CLVMutableGraphicStyle();
        fillOnly.setDrawsLine(false);
        copy->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(fillOnly));
        shapes.push_back(std::move(copy));
    }
    // Without a style the generator keeps the settings its caller gave it.
    if (style) {
        // A hairline's band is as wide as the stroked outline takes it, not nothing.
        generator.setWallThickness(style->lineWidth() < kFilledShapeHairline ? 1.0 : style->lineWidth());
        // The miter limit is passed on for miter joins only; the other joins leave the generator's
        // limit as it was.
        switch (style->lineJoinStyle()) {
        case LineJoin::Miter:
            generator.setNodesWallJoinStyle(WallJoinStyle::Miter);
            generator.setMiterLimit(style->miterLimit());
            break;
        case LineJoin::Round:
            generator.setNodesWallJoinStyle(WallJoinStyle::Round);
            break;
        case LineJoin::Bevel:
            generator.setNodesWallJoinStyle(WallJoinStyle::Bevel);
            break;
        }
        generator.setAutoMate(false);
        switch (style->lineCapStyle()) {
        case LineCap::Butt:
            generator.setAllWallCornerShapes(WallCornerShape::Butt);
            break;
        case LineCap::Round:
            generator.setAllWallCornerShapes(WallCornerShape::Round);
            break;
        case LineCap::Square:
            generator.setAllWallCornerShapes(WallCornerShape::Extend);
            break;
        }
    }
    // The band is requested last because the generator must have its thickness, joins and corners
    // by then.
    shapes.push_back(filledShapeWithPath(generator.wallFillPath(), filledShapeLineColor(source)));
}

} // namespace velloran
