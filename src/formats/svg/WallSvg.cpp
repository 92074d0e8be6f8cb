/*
 * Builds the SVG elements of a wall from the outlines its SvgWallForm supplies. Fill and stroke
 * are made first as separate paths, then joined or passed on alone, then handed to the vector
 * gradient writer where one applies, and last a dashed centre line is added. Each step works on
 * the result of the one before, and later children paint over earlier ones, so the order matters.
 * The ids share one tag: for w1 they are w1_f, w1_s, w1_g and w1_dashCenterLine.
 */
#include "formats/svg/WallSvg.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/NumberText.h"
#include "formats/svg/GradientSvg.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "geometry/PathText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/SvgWritingRole.h"

namespace velloran {

namespace {

// One outline path: "style" (when there is a style text), "id", "d".
std::shared_ptr<CLVXMLElement> wallSvgOutlineElement(const std::optional<QString> &style, const QString &id,
                                                     const BezierPath &outline, bool newlines)
{
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    // Without a style text the attribute is left out, not written empty.
    if (style)
        element->appendAttribute(QStringLiteral("style"), *style);
    element->appendAttribute(QStringLiteral("id"), id);
    element->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(outline, kExportNumberDigits));
    element->setUseNewlines(newlines);
    return element;
}

std::shared_ptr<CLVXMLElement> wallSvgGroup(const QString &id, bool newlines)
{
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), id);
    group->setUseNewlines(newlines);
    return group;
}

// Shadow and hidden bounds come from the graphic while the style is the caller's variant, so the
// fill, stroke and dash paths are all described with the same shadow and bounds.
std::optional<QString> wallSvgStyleText(CLVGraphic &graphic, const CLVGraphicStyle &style, const QString &tag,
                                        SvgExportContext &context)
{
    return svgStyleString(style, graphic.graphicShadow().get(), tag, graphic.hiddenBounds(), context);
}

} // namespace

std::shared_ptr<CLVXMLElement> svgWallRepresentation(CLVGraphic &graphic, SvgWallForm &wall, SvgExportContext &context,
                                                     const QString &idSuffix)
{
    static const CLVGraphicStyle factoryStyle;
    // This pointer keeps the style alive while the reference below points into it, so it must stay
    // in scope for the whole method. A graphic without a style uses the default one.
    const std::shared_ptr<const CLVGraphicStyle> own = graphic.graphicStyle();
    const CLVGraphicStyle &style = own ? *own : factoryStyle;
    const QString tag = graphic.graphicTagString_Required() + idSuffix;
    const std::shared_ptr<const CLVDashPattern> dashes = graphic.dashPattern();
    const bool dashed = dashes && dashes->dash();
    const bool fills = style.drawsFill();
    const bool strokes = style.drawsLine();

    std::shared_ptr<CLVXMLElement> fill;
    // Declared outside the block because its vectorGradient flag is needed again once the paths
    // are joined.
    SvgFillPaint paint;
    if (fills) {
        // The switch is changed on a copy, so the graphic's style keeps both. With the line left
        // on, the fill path would be stroked along its own outline as well.
        CLVMutableGraphicStyle fillOnly(style);
        fillOnly.setDrawsLine(false);
        paint = svgFillPaintForGraphic(graphic, context);
        const std::optional<QString> text = svgStyleWithFillPaint(wallSvgStyleText(graphic, fillOnly, tag, context), paint);
        fill = wallSvgOutlineElement(text, tag + QStringLiteral("_f"), wall.svgWallFillOutline(), true);
    }
    std::shared_ptr<CLVXMLElement> stroke;
    if (strokes) {
        CLVMutableGraphicStyle lineOnly(style);
        lineOnly.setDrawsFill(false);
        stroke = wallSvgOutlineElement(wallSvgStyleText(graphic, lineOnly, tag, context), tag + QStringLiteral("_s"),
                                       wall.svgWallStrokeOutline(), true);
    }

    std::shared_ptr<CLVXMLElement> result;
    bool grouped = false;
    if (fill && stroke) {
        result = wallSvgGroup(tag + QStringLiteral("_g"), true);
        // SVG paints children in order, so a stroke that belongs behind the fill is added first.
        if (style.strokePosition() == StrokePosition::Back) {
            result->addChild(stroke);
            result->addChild(fill);
        } else {
            result->addChild(fill);
            result->addChild(stroke);
        }
        grouped = true;
    } else if (fill) {
        result = fill;
    } else if (stroke) {
        // With no fill to carry it, a gradient that is on is applied to the stroke path.
        const std::shared_ptr<const CLVGradientFill> gradient = graphic.gradientFill();
        result = gradient && gradient->gradientFillIsOn()
                     ? svgRepresentationVectorGradient(*gradient, stroke, graphic, context)
                     : stroke;
    }
    // A gradient written as bands goes under the band it fills.
    if (fill && paint.vectorGradient && graphic.gradientFill())
        result = svgRepresentationVectorGradient(*graphic.gradientFill(), result, graphic, context);

    if (dashed) {
        // The line is switched on even if the style draws none, so a dash pattern alone is enough
        // for a centre line.
        CLVMutableGraphicStyle lineOnly(style);
        lineOnly.setDrawsFill(false);
        lineOnly.setDrawsLine(true);
        std::optional<QString> text = wallSvgStyleText(graphic, lineOnly, tag, context);
        // The dash text follows the style after a semicolon, or stands alone when there is no
        // style text; an empty one adds nothing.
        if (const QString dash = dashes->svgDashes(); !dash.isEmpty())
            text = text ? *text + QLatin1Char(';') + dash : dash;
        auto centre = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
        centre->appendAttribute(QStringLiteral("id"), tag + QStringLiteral("_dashCenterLine"));
        if (text)
            centre->appendAttribute(QStringLiteral("style"), *text);
        centre->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(wall.svgWallCentreLine(), kExportNumberDigits));
        // The name is tested as well as the flag, since the gradient step may have put another
        // element in the group's place. In the other cases a new group takes what was written, if
        // anything, and then the centre line, which therefore paints on top.
        if (grouped && result->name() == u"g") {
            result->addChild(centre);
        } else {
            auto group = wallSvgGroup(tag + QStringLiteral("_g"), false);
            if (result)
                group->addChild(result);
            group->addChild(centre);
            result = group;
        }
    }
    return result;
}

} // namespace velloran
