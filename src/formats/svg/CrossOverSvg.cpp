/*
 * Writes a path's broken or jumped line and its crossing marks as paths beside the path's own
 * element. The steps depend on each other: svgCrossOverLineOf() gives the line and marks,
 * svgCrossOverStrokesApart() tells from the still unstyled element whether the line needs a path
 * of its own, and svgCrossOverFillStyle() then gives the style that keeps the element from
 * stroking too. The same decision goes to svgPathWithCrossOvers(), which groups the pieces in
 * painting order.
 */
#include "formats/svg/CrossOverSvg.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"
#include "geometry/PathText.h"
#include "model/roles/PathRole.h"

namespace velloran {

namespace {

std::shared_ptr<CLVXMLElement> crossOverPathElement(const BezierPath &path, const QString &id,
                                                    const std::optional<QString> &style)
{
    const QString data = svgPathWithPrecision(path, kExportNumberDigits);
    // Without path data there is nothing to draw; null lets the caller leave the piece out.
    if (data.isEmpty())
        return nullptr;
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    if (style)
        element->appendAttribute(QStringLiteral("style"), *style);
    element->appendAttribute(QStringLiteral("id"), id);
    element->appendAttribute(QStringLiteral("d"), data);
    element->setUseNewlines(true);
    return element;
}

} // namespace

std::optional<CLVBezier::CrossOverLine> svgCrossOverLineOf(CLVGraphic &graphic)
{
    auto *path = graphic.role<PathRole>();
    if (!path)
        return std::nullopt;
    return path->pathGraphic().crossOverLineForWriting();
}

bool svgCrossOverStrokesApart(const CLVGraphicStyle &style, const std::optional<CLVBezier::CrossOverLine> &crossed,
                              const CLVXMLElement &element)
{
    if (!crossed || !crossed->line)
        return false;
    if (style.drawsFill())
        return true;
    const std::optional<QString> data = element.valueForName(u"d");
    // The data is compared as text, so it has to be written with the same number of digits as the
    // element's own. An equal "d" means that the element already is the jumped line and can keep
    // its stroke.
    return element.name() != u"path" || !data || *data != svgPathWithPrecision(*crossed->line, kExportNumberDigits);
}

std::shared_ptr<const CLVGraphicStyle> svgCrossOverFillStyle(const CLVGraphicStyle &style)
{
    CLVMutableGraphicStyle fill(style);
    fill.setDrawsLine(false);
    return std::make_shared<const CLVGraphicStyle>(fill);
}

std::shared_ptr<CLVXMLElement> svgPathWithCrossOvers(std::shared_ptr<CLVXMLElement> element, CLVGraphic &graphic,
                                                     const CLVBezier::CrossOverLine &crossed, bool strokesApart,
                                                     SvgExportContext &context)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (!element || !style)
        return element;
    const QString tag = graphic.graphicTagString_Required();
    std::shared_ptr<CLVXMLElement> line;
    if (strokesApart && crossed.line) {
        CLVMutableGraphicStyle stroke(*style);
        stroke.setDrawsFill(false);
        std::optional<QString> text = svgStyleString(stroke, nullptr, QString(), Rect(), context);
        if (const std::shared_ptr<const CLVDashPattern> dashes = graphic.dashPattern(); dashes && dashes->dash()) {
            // The dashes are joined to the style text with a semicolon, or form the whole style
            // when there is no other text.
            if (const QString dash = dashes->svgDashes(); !dash.isEmpty())
                text = text ? *text + QLatin1Char(';') + dash : dash;
        }
        line = crossOverPathElement(*crossed.line, tag + QStringLiteral("_crossOverLine"), text);
    }
    std::shared_ptr<CLVXMLElement> marks;
    // Marks take the line colour, so a style without one writes none.
    if (!crossed.marks.isEmpty() && style->lineColor()) {
        // Filled in the line colour, as the canvas fills them over the line.
        CLVMutableGraphicStyle fill(*style);
        fill.setDrawsLine(false);
        fill.setDrawsFill(true);
        fill.setFillColor(style->lineColor());
        fill.setCLVWindingRule(crossed.marks.windingRule());
        const SvgLayerStyleScope aside(context, nullptr);
        marks = crossOverPathElement(crossed.marks, tag + QStringLiteral("_crossOverMarks"),
                                     svgStyleString(fill, nullptr, QString(), Rect(), context));
    }
    // With nothing to add, the element goes back as it came, without a group around it.
    if (!line && !marks)
        return element;
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), tag + QStringLiteral("_crossOvers"));
    group->setUseNewlines(true);
    // The line behind the fill or in front of it, as the style places it; the marks over the line.
    const bool behind = style->strokePosition() == StrokePosition::Back;
    // Later children paint over earlier ones. With the stroke at the back the order is line,
    // marks, element; otherwise it is element, line, marks.
    if (!behind)
        group->addChild(element);
    if (line)
        group->addChild(line);
    if (marks)
        group->addChild(marks);
    if (behind)
        group->addChild(element);
    return group;
}

} // namespace velloran
