/*
 * Turns a measuring graphic into SVG elements, with a free dimension taking one route and the
 * other kinds sharing another. In both, the measured path becomes an element that is handed to the
 * annotation writer, which sets the text around it; the result is then completed with the box and
 * any extra lines. SVG paints in document order, so the order of adding children decides what
 * covers what. A free dimension still yields its group without text, while the others then yield
 * null. Ids are built from the graphic's tag, and arrow markers go into the definitions held by
 * the export context.
 */
#include "formats/svg/DimensionSvg.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/AnnotationSvg.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/PathArrowSvg.h"
#include "attributes/CLVArrow.h"
#include "geometry/PathText.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/AnnotationSvgRole.h"
#include "model/hosts/DimensionSvgRole.h"
#include "model/roles/PathRole.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr double kDimensionFaintAlpha = 0.25;

// Uses the same digit count as the path data, so a line element and a path through one point write
// that point alike.
QString dimensionNumber(double value)
{
    return compactNumberString(kExportNumberDigits, value);
}

// Empty both when the graphic has no style and when the style yields no text; callers then leave
// the style attribute out.
std::optional<QString> dimensionStyleText(CLVGraphic &graphic, SvgExportContext &context)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    return style ? svgPlainStyleString(*style, nullptr, context) : std::nullopt;
}

// The segment's first point becomes x1, y1 and its second x2, y2. That order matters once markers
// are attached, because SVG puts a start marker at x1, y1 and an end marker at x2, y2.
std::shared_ptr<CLVXMLElement> dimensionLine(const QString &id, const SvgDimensionRole::Segment &segment,
                                             const std::optional<QString> &style)
{
    auto line = std::make_shared<CLVXMLElement>(QStringLiteral("line"));
    line->appendAttribute(QStringLiteral("id"), id);
    if (style)
        line->appendAttribute(QStringLiteral("style"), *style);
    line->appendAttribute(QStringLiteral("x1"), dimensionNumber(segment.first.x));
    line->appendAttribute(QStringLiteral("y1"), dimensionNumber(segment.first.y));
    line->appendAttribute(QStringLiteral("x2"), dimensionNumber(segment.second.x));
    line->appendAttribute(QStringLiteral("y2"), dimensionNumber(segment.second.y));
    line->setUseNewlines(true);
    return line;
}

// Like dimensionStyleText, but with the line colour's alpha replaced on a mutable style built from
// the graphic's const one, so the graphic keeps its own colour.
std::optional<QString> faintStyleText(CLVGraphic &graphic, SvgExportContext &context)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (!style)
        return std::nullopt;
    CLVMutableGraphicStyle faint(*style);
    // A style may carry no line colour; the zero gray then stands in, so there is a colour to
    // apply the alpha to.
    const Color line = style->lineColor().value_or(Color::gray(0));
    faint.setLineColor(line.withAlpha(kDimensionFaintAlpha));
    return svgPlainStyleString(faint, nullptr, context);
}

// The target's centre mark, drawn whether or not the target shows it itself.
std::shared_ptr<CLVXMLElement> dimensionCentreMark(CLVGraphic &target, SvgExportContext &context)
{
    // Null tells the caller to add no mark; the inside line is still written in that case.
    if (!target.acceptsMarkCenter())
        return nullptr;
    // The target is a live graphic of the model, so its own setting is remembered here and touched
    // only if it was off.
    const bool shown = target.markCenter();
    if (!shown)
        target.setMarkCenter(true);
    std::shared_ptr<CLVXMLElement> mark = svgDrawMarkCenter(target, context);
    // The flag goes back only after the mark is built. A return added between the two setter calls
    // would leave the mark switched on in the user's drawing.
    if (!shown)
        target.setMarkCenter(false);
    return mark;
}

// The box behind the text, or none when the format asks for none or its style draws nothing.
std::shared_ptr<CLVXMLElement> dimensionBox(SvgDimensionRole &dimension, const QString &base, SvgExportContext &context)
{
    const std::shared_ptr<const CLVGraphicStyle> style = dimension.svgDimensionBoxStyle();
    if (!dimension.svgDimensionBoxAsked() || !style || !(style->drawsFill() || style->drawsLine()))
        return nullptr;
    // The negative inset moves each side outward by the gap: with a gap of 3, a 40 by 12 rectangle
    // becomes 46 by 18.
    const double gap = dimension.svgDimensionVoid();
    const Rect rect = rectInset(dimension.svgDimensionEnclosingRect(), -gap, -gap);
    auto box = std::make_shared<CLVXMLElement>(QStringLiteral("rect"));
    // The free dimension recognises boxes by this id ending, so a change here must be made in its
    // filter too.
    const QString id = base + QStringLiteral("_dimension_box");
    box->appendAttribute(QStringLiteral("id"), id);
    if (const std::optional<QString> text = svgPlainStyleString(*style, nullptr, context))
        box->appendAttribute(QStringLiteral("style"), *text);
    addSVGRectAttributes(*box, rect);
    box->setUseNewlines(true);
    return box;
}

// The box goes just before the first "text" (or first when there is none), or first of all.
void insertDimensionBox(std::shared_ptr<CLVXMLElement> box, CLVXMLElement &group, bool first)
{
    // No box is an ordinary outcome of dimensionBox, and the group then stays as it is.
    if (!box)
        return;
    // This is a copy of the list; its shared pointers keep the children alive while the group's
    // own list is emptied and refilled.
    std::vector<std::shared_ptr<CLVXMLElement>> children = group.children();
    auto at = first ? children.end()
                    : std::find_if(children.begin(), children.end(),
                                   [](const std::shared_ptr<CLVXMLElement> &child) { return child && child->name() == u"text"; });
    // The end position means either that the box was asked to go first or that no text was found.
    // For children path, text the result is path, box, text; with first set it is box, path, text.
    if (at == children.end())
        at = children.begin();
    children.insert(at, std::move(box));
    // Without this the old children would appear twice, since the loop adds them all again.
    group.children().clear();
    for (std::shared_ptr<CLVXMLElement> &child : children)
        group.addChild(std::move(child));
}

// The graphic's own arrow, which its measured line, arc or pointer draws at its ends.
std::shared_ptr<const CLVArrow> dimensionArrow(CLVGraphic &graphic)
{
    // A graphic without a path role has no arrow, which dimensionArrowMarkers accepts as null.
    const PathRole *path = graphic.role<PathRole>();
    return path ? path->arrow() : nullptr;
}

// The marker references of an arrow for a dimension line, when either end draws one and the
// document keeps definitions; the markers are named after the tag.
std::optional<QString> dimensionArrowMarkers(const std::shared_ptr<const CLVArrow> &arrow, CLVGraphic &graphic,
                                             const QString &tag, SvgExportContext &context)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (!arrow || !arrow->arrowIsOn() || !(arrow->arrowAtFrontEnd() || arrow->arrowAtBackEnd()) || !style
        || !context.definitions)
        return std::nullopt;
    // Reached only once the definitions callback is known to be set and the style to exist, as
    // both are used here without another test. Lines of one graphic that use different arrows need
    // different tags to keep their marker names apart.
    return svgArrowStyleLoadDefs(*arrow, context.definitions(), tag, *style, context);
}

// A line's style with its markers after it.
std::optional<QString> styleWithMarkers(const std::optional<QString> &style, const std::optional<QString> &markers)
{
    // Style "a:1" with markers "b:2" gives "a:1;b:2". Either one alone is returned without a
    // separator, and with neither the result is empty.
    if (!markers)
        return style;
    return style ? *style + QLatin1Char(';') + *markers : *markers;
}

// Writes no style of its own: in a free dimension these paths inherit the one on the enclosing
// group.
std::shared_ptr<CLVXMLElement> dimensionPathElement(const QString &id, const BezierPath &path)
{
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    element->appendAttribute(QStringLiteral("id"), id);
    element->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(path, kExportNumberDigits));
    element->setUseNewlines(true);
    return element;
}

// A free dimension: a group of the two witness lines, the box and the dimension line, the line
// handed to the text's annotation, whose own box gives way to the group's (written once, before
// the line).
std::shared_ptr<CLVXMLElement> freeDimensionRepresentation(SvgDimensionRole &dimension, CLVGraphic &graphic,
                                                          SvgExportContext &context)
{
    const QString tag = graphic.graphicTagString_Required();
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), tag);
    if (const std::optional<QString> style = dimensionStyleText(graphic, context))
        group->appendAttribute(QStringLiteral("style"), *style);
    group->setUseNewlines(true);
    // Witness lines are optional and are added first, so the box and the dimension line paint over
    // them.
    if (const std::optional<std::pair<BezierPath, BezierPath>> witness = dimension.svgWitnessLines()) {
        group->addChild(dimensionPathElement(tag + QStringLiteral("_dimension_a"), witness->first));
        group->addChild(dimensionPathElement(tag + QStringLiteral("_dimension_b"), witness->second));
    }
    SvgAnnotationRole *annotation = dimension.svgDimensionAnnotation();
    // Decides both whether a box is written and whether the annotation writer is called; the
    // pointer must not be followed when this is false.
    const bool written = annotation && annotation->svgAnnotationInUse() && !annotation->svgAnnotateText().text.isEmpty();
    if (written)
        if (std::shared_ptr<CLVXMLElement> box = dimensionBox(dimension, tag, context))
            group->addChild(std::move(box));
    std::shared_ptr<CLVXMLElement> line = dimensionPathElement(tag + QStringLiteral("_dimension_path"), dimension.svgDimensionPath());
    // The markers sit on this line, not on the group, because SVG marker properties are inherited
    // and the witness lines would otherwise get arrows too.
    if (const std::optional<QString> markers =
            dimensionArrowMarkers(dimensionArrow(graphic), graphic, tag + QStringLiteral("_dimArrow"), context))
        line->appendAttribute(QStringLiteral("style"), *markers);
    if (!written) {
        group->addChild(std::move(line));
        return group;
    }
    // The line is kept after this call, for the comparison below and as the fallback at the end.
    std::shared_ptr<CLVXMLElement> text = svgAnnotationRepresentation(*annotation, graphic, line, context);
    if (text && text != line) {
        std::vector<std::shared_ptr<CLVXMLElement>> kept;
        for (std::shared_ptr<CLVXMLElement> &child : text->children()) {
            // Only direct children are tested, and both the element name and the id ending must
            // match.
            const bool ownBox = child && child->name() == u"rect"
                                && child->elementID().value_or(QString()).endsWith(u"_dimension_box");
            if (!ownBox)
                kept.push_back(std::move(child));
        }
        // The kept children were moved out, leaving null entries behind, so the list is cleared
        // before they return in their old order.
        text->children().clear();
        for (std::shared_ptr<CLVXMLElement> &child : kept)
            text->addChild(std::move(child));
    }
    // If the annotation writer returns null, the bare line goes in, so the measurement is still
    // drawn.
    group->addChild(text ? std::move(text) : std::move(line));
    return group;
}

} // namespace

// Returns null when there is nothing to write, the bare host when the annotation writer adds no
// element around it, or otherwise a group with the extras.
std::shared_ptr<CLVXMLElement> svgDimensionRepresentation(SvgDimensionRole &dimension, CLVGraphic &graphic,
                                                          SvgExportContext &context)
{
    const QString tag = graphic.graphicTagString_Required();
    const SvgDimensionKind kind = dimension.svgDimensionKind();
    // Handled before the text test below, because a free dimension is written even without text.
    if (kind == SvgDimensionKind::Free)
        return freeDimensionRepresentation(dimension, graphic, context);
    // For tag "T7" a centre dimension uses "T7_CenterDimGroup" and a diameter
    // "T7_DiameterDimGroup"; other kinds use "T7" itself. The pointer, box and marker names build
    // on this.
    const QString base = kind == SvgDimensionKind::Center     ? QStringLiteral("%1_CenterDimGroup").arg(tag)
                         : kind == SvgDimensionKind::Diameter ? QStringLiteral("%1_DiameterDimGroup").arg(tag)
                                                              : tag;
    SvgAnnotationRole *annotation = dimension.svgDimensionAnnotation();
    // Without its text a dimension writes nothing.
    if (!annotation || !annotation->svgAnnotationInUse() || annotation->svgAnnotateText().text.isEmpty())
        return nullptr;
    // Kept free of markers so that the angle lines can reuse it without gaining arrowheads.
    const std::optional<QString> style = dimensionStyleText(graphic, context);
    const BezierPath drawn = dimension.svgDimensionPath();
    const QString data = svgPathWithPrecision(drawn, kExportNumberDigits);
    auto host = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    const bool pointer = kind == SvgDimensionKind::Center || kind == SvgDimensionKind::Diameter;
    // With tag "T7" a measured line is "T7_path", while a centre pointer is
    // "T7_CenterDimGroup_Pointer".
    host->appendAttribute(QStringLiteral("id"), pointer ? QStringLiteral("%1_Pointer").arg(base) : tag + QStringLiteral("_path"));
    // The measured line, the arc or the pointer draws the graphic's arrow at its ends, as the free
    // dimension's line does; a line of no length (an arc not yet sized) has no ends to draw it at.
    const std::optional<QString> hostStyle =
        drawn.elementCount() < 2
            ? style
            : styleWithMarkers(style, dimensionArrowMarkers(dimensionArrow(graphic), graphic, base + QStringLiteral("_dimArrow"), context));
    // A simple pointer writes its style first; the measured line and a bent pointer their data.
    const bool styleFirst = pointer && !dimension.svgDimensionPointerBent();
    if (styleFirst && hostStyle)
        host->appendAttribute(QStringLiteral("style"), *hostStyle);
    host->appendAttribute(QStringLiteral("d"), data);
    if (!styleFirst && hostStyle)
        host->appendAttribute(QStringLiteral("style"), *hostStyle);
    host->setUseNewlines(true);
    std::shared_ptr<CLVXMLElement> result = svgAnnotationRepresentation(*annotation, graphic, host, context);
    // With no result, or only the host path, there is no group to hold further children, so the
    // extra lines and the box are left out.
    if (!result || result == host)
        return result;
    if (kind == SvgDimensionKind::Angle) {
        // The indicator and the reference line are independent; either may be present without the
        // other.
        if (const std::optional<SvgDimensionRole::Segment> indicator = dimension.svgAngleIndicator())
            result->addChild(dimensionLine(QStringLiteral("%1_AngleIndicator").arg(tag), *indicator, style));
        if (const std::optional<SvgDimensionRole::Segment> reference = dimension.svgAngleReferenceLine())
            result->addChild(dimensionLine(QStringLiteral("%1_AngleReferenceLine").arg(tag), *reference, style));
    } else if (kind == SvgDimensionKind::Center) {
        // A missing target drops only the centre mark; the inside line below is asked for
        // separately.
        if (CLVGraphic *target = dimension.svgCenterTarget()) {
            if (std::shared_ptr<CLVXMLElement> mark = dimensionCentreMark(*target, context))
                result->addChild(std::move(mark));
        }
        // The line inside the target is faint: a quarter of the line colour's opacity.
        if (const std::optional<SvgDimensionRole::Segment> inside = dimension.svgCenterInsideLine())
            result->addChild(dimensionLine(QStringLiteral("%1_InsideLine").arg(base), *inside, faintStyleText(graphic, context)));
    } else if (kind == SvgDimensionKind::Diameter) {
        if (const std::optional<SvgDimensionRole::Segment> across = dimension.svgDiameterLine()) {
            // The line across has an arrow of its own, separate from the pointer's, and its own
            // marker tag keeps the two sets of definitions apart.
            const std::optional<QString> markers = dimensionArrowMarkers(dimension.svgDiameterLineArrow(), graphic,
                                                                         base + QStringLiteral("_DiameterLineArrow"), context);
            result->addChild(dimensionLine(QStringLiteral("%1_DiameterLine").arg(base), *across, styleWithMarkers(style, markers)));
        }
    }
    // A centre dimension's box lies under everything, its pointer included.
    insertDimensionBox(dimensionBox(dimension, base, context), *result, kind == SvgDimensionKind::Center);
    return result;
}

} // namespace velloran
