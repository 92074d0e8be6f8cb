/*
 * Adds dashes and arrow heads to a path element that is already built, in three steps run by
 * svgPathWithArrows. The dash text comes first and needs no arrow; next, an open path gets
 * references to markers placed in the definitions; last, heads along the path become its siblings
 * in a new group. arrowOnPath gives the shape of the marker, vertex and closed-end heads, while
 * custom shapes come from the document's arrow decorations. arrowSvgStyleText styles markers and
 * siblings alike, and suffixes on the graphic's tag keep their ids apart.
 */
#include "formats/svg/PathArrowSvg.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"
#include "geometry/PathQueries.h"
#include "geometry/PathText.h"
#include "model/path/ArrowDecorations.h"
#include "model/path/ArrowHeads.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/SvgWritingRole.h"

namespace velloran {

namespace {

// The style text of the heads (ArrowHeads.h), standing complete: the layer style is set aside.
std::optional<QString> arrowSvgStyleText(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle, SvgExportContext &context)
{
    // The scope object has a name so that it lasts until the return: an unnamed temporary would
    // end before the style text below is built.
    const SvgLayerStyleScope aside(context, nullptr);
    return svgStyleString(arrowHeadStyle(arrow, hostStyle), nullptr, QString(), Rect(), context);
}

// Builds one end's marker, adds it to the definitions and returns the style declaration that
// points at it. It returns text in every case, so callers may dereference the result untested.
// With tag "p7" and start true the ids are "p7_start_arrow" and "p7_start_arrow_path".
std::optional<QString> arrowSvgMarker(const CLVArrow &arrow, CLVXMLElement &definitions, const QString &tag,
                                      const std::optional<QString> &style, bool start)
{
    // A reference segment 100 long ending (or starting) at the marker's reference point. It
    // lies along the x axis: with orient="auto" a marker's x axis follows the path, so a segment
    // along y would draw the heads across the line.
    BezierPath reference;
    if (start) {
        reference.moveTo({0, 0});
        reference.lineTo({100, 0});
    } else {
        reference.moveTo({-100, 0});
        reference.lineTo({0, 0});
    }
    // The first index is the element that carries the head, the second the neighbour it is aimed
    // by. Both reference segments put the carrying point at (0, 0), which the refX and refY of 0
    // below pin to the path's end.
    const std::optional<BezierPath> head = start ? arrowOnPath(arrow, reference, 0, 1, ArrowPosition::Start)
                                                 : arrowOnPath(arrow, reference, 1, 0, ArrowPosition::End);
    const QString id = tag + (start ? QStringLiteral("_start_arrow") : QStringLiteral("_end_arrow"));
    auto marker = std::make_shared<CLVXMLElement>(QStringLiteral("marker"));
    marker->appendAttribute(QStringLiteral("orient"), QStringLiteral("auto"));
    marker->appendAttribute(QStringLiteral("refX"), QStringLiteral("0.0"));
    marker->appendAttribute(QStringLiteral("refY"), QStringLiteral("0.0"));
    marker->appendAttribute(QStringLiteral("id"), id);
    // SVG clips a marker to its small viewport unless overflow is visible, which would cut the
    // head off.
    marker->appendAttribute(QStringLiteral("style"), QStringLiteral("overflow:visible"));
    // By default SVG scales a marker by the stroke width; the head's shape has to be taken in
    // drawing units as it is.
    marker->appendAttribute(QStringLiteral("markerUnits"), QStringLiteral("userSpaceOnUse"));
    marker->setUseNewlines(true);
    auto child = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    child->appendAttribute(QStringLiteral("id"), id + QStringLiteral("_path"));
    if (style)
        child->appendAttribute(QStringLiteral("style"), *style);
    if (head) {
        const QString data = svgPathWithPrecision(*head, kExportNumberDigits);
        if (!data.isEmpty())
            child->appendAttribute(QStringLiteral("d"), data);
    }
    child->setUseNewlines(true);
    marker->addChild(child);
    // The reference handed back takes precedence over this marker's own id, which lets equal
    // arrows share one marker. The fallback adds its "#" here, so a returned reference has to
    // bring its own.
    const std::optional<QString> used = definitions.hRefCheckForDuplicateAddChild(marker);
    return (start ? QStringLiteral("marker-start:url(") : QStringLiteral("marker-end:url(")) + used.value_or(QLatin1Char('#') + id)
        + QLatin1Char(')');
}

// A missing head or one without path data adds nothing, so callers can pass on the result of
// arrowOnPath untested.
void arrowSvgAddHead(const std::optional<BezierPath> &head, std::vector<std::shared_ptr<CLVXMLElement>> &children,
                     const std::optional<QString> &style, const QString &id)
{
    if (!head)
        return;
    const QString data = svgPathWithPrecision(*head, kExportNumberDigits);
    if (data.isEmpty())
        return;
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    element->appendAttribute(QStringLiteral("id"), id);
    if (style)
        element->appendAttribute(QStringLiteral("style"), *style);
    element->appendAttribute(QStringLiteral("d"), data);
    element->setUseNewlines(true);
    children.push_back(std::move(element));
}

void arrowSvgAddAlong(const CLVArrow &arrow, std::vector<std::shared_ptr<CLVXMLElement>> &children,
                      const std::optional<QString> &style, const BezierPath &path, const QString &tag, bool closedEnds)
{
    const Index n = path.elementCount();
    const auto isClose = [&path](Index i) { return path.elementAt(i) == PathElement::ClosePath; };
    const bool ends = arrow.arrowAtFrontEnd() || arrow.arrowAtBackEnd();
    if (ends && arrow.arrowForEachSegment() && n >= 2) {
        // The first front vertex and the last back vertex are the ordinary end arrows.
        if (arrow.arrowAtFrontEnd() && n >= 4) {
            // The loop stops before n - 2 so that element i + 2 still exists when the next one is
            // a close, which is stepped over as a neighbour. For move, line, line, close, move (n
            // = 5), i = 1 aims at element 2; i = 2 finds the close at 3, aims at element 4 and
            // takes the id "_startVertex_3"; the step of 2 then ends the loop.
            for (Index i = 1; i < n - 2;) {
                const bool closeNext = isClose(i + 1);
                arrowSvgAddHead(arrowOnPath(arrow, path, i, closeNext ? i + 2 : i + 1, ArrowPosition::Vertex), children,
                                style, tag + QStringLiteral("_startVertex_%1").arg(closeNext ? i + 1 : i));
                i += closeNext ? 2 : 1;
            }
        }
        if (arrow.arrowAtBackEnd() && n != 2) {
            // The same walk with the roles swapped: the head sits on the later element and is
            // aimed by the earlier one. For a move and three lines (n = 4) that puts heads on
            // elements 1 and 2, leaving 3 to the end marker.
            for (Index i = 0; i < n - 2;) {
                const bool closeNext = isClose(i + 1);
                arrowSvgAddHead(arrowOnPath(arrow, path, closeNext ? i + 2 : i + 1, i, ArrowPosition::Vertex), children,
                                style, tag + QStringLiteral("_endVertex_%1").arg(closeNext ? i + 1 : i));
                i += closeNext ? 2 : 1;
            }
        }
    }
    if (closedEnds) {
        if (arrow.arrowAtFrontEnd() && n >= 2)
            arrowSvgAddHead(arrowOnPath(arrow, path, 0, 1, ArrowPosition::Vertex), children, style,
                            tag + QStringLiteral("_startClosed"));
        // The end point is taken just before a final close, or just after the close when one more
        // element follows. For move, line, line, close, move (n = 5) the close is at 3, so the
        // head goes on 4 and is aimed by 2. Needing four elements keeps n - 3 at 1 or more.
        if (arrow.arrowAtBackEnd() && n >= 4) {
            std::optional<Index> at;
            if (isClose(n - 1))
                at = n - 2;
            else if (isClose(n - 2))
                at = n - 1;
            if (at)
                arrowSvgAddHead(arrowOnPath(arrow, path, *at, n - 3, ArrowPosition::Vertex), children, style,
                                tag + QStringLiteral("_endClosed"));
        }
    }
}

// Appends text to the element's style, making the attribute (first) when there is none.
void arrowSvgAppendStyle(CLVXMLElement &element, const QString &text)
{
    // This is a copy, so an edit reaches the element only through setAttributes.
    std::vector<CLVXMLElement::Attribute> attributes = element.attributes();
    for (CLVXMLElement::Attribute &attribute : attributes) {
        if (attribute.name == u"style") {
            // Of two declarations for one property in a style the later wins, so the order of
            // calls matters.
            attribute.value += QLatin1Char(';') + text;
            element.setAttributes(std::move(attributes));
            return;
        }
    }
    attributes.insert(attributes.begin(), {QStringLiteral("style"), text});
    element.setAttributes(std::move(attributes));
}

} // namespace

std::optional<QString> svgArrowStyleLoadDefs(const CLVArrow &arrow, CLVXMLElement &definitions, const QString &tag,
                                             const CLVGraphicStyle &hostStyle, SvgExportContext &context)
{
    if (!arrow.arrowAtFrontEnd() && !arrow.arrowAtBackEnd())
        return std::nullopt;
    // Without a tag the markers of different graphics would get the same ids, such as
    // "_start_arrow".
    if (tag.isEmpty())
        return std::nullopt;
    const std::optional<QString> style = arrowSvgStyleText(arrow, hostStyle, context);
    QStringList references;
    if (arrow.arrowAtFrontEnd())
        references.append(*arrowSvgMarker(arrow, definitions, tag, style, true));
    if (arrow.arrowAtBackEnd())
        references.append(*arrowSvgMarker(arrow, definitions, tag, style, false));
    return references.join(QLatin1Char(';'));
}

// Callers must go on with the returned element, as the one passed in may now be inside a group.
// Dash and marker text goes on the path itself, not on the group, where the heads would inherit
// it.
std::shared_ptr<CLVXMLElement> svgPathWithArrows(std::shared_ptr<CLVXMLElement> element, CLVGraphic &graphic,
                                                 SvgPathForm &path, SvgExportContext &context)
{
    if (!element)
        return element;
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    // Done ahead of the arrow tests, because a path without arrows returns at those.
    if (const std::shared_ptr<const CLVDashPattern> dashes = graphic.dashPattern(); dashes && dashes->dash() && style
        && style->drawsLine()) {
        if (const QString text = dashes->svgDashes(); !text.isEmpty())
            arrowSvgAppendStyle(*element, text);
    }
    const std::shared_ptr<const CLVArrow> arrow = path.svgArrow();
    if (!arrow || !arrow->arrowIsOn() || !style)
        return element;
    const std::optional<BezierPath> arrowPath = path.svgArrowPath();
    if (!arrowPath || arrowPath->isEmpty())
        return element;
    const bool closed = pathIsExplicitlyClosed(*arrowPath);
    const bool ends = arrow->arrowAtFrontEnd() || arrow->arrowAtBackEnd();
    const QString tag = graphic.graphicTagString_Required();
    // Arrows of a closed path are never markers: they go along it.
    if (!closed && ends && context.definitions) {
        if (const std::optional<QString> references = svgArrowStyleLoadDefs(*arrow, context.definitions(), tag, *style, context))
            arrowSvgAppendStyle(*element, *references);
    }
    const bool vertices = ends && arrow->arrowForEachSegment();
    const bool closedEnds = ends && closed;
    // Asked for whatever the end switches say: custom shapes alone are reason enough for the
    // group.
    std::optional<BezierPath> custom = arrowDecorationsOf(graphic.documentServices()).customShapesAlongPath(*arrow, *arrowPath);
    // An empty path counts as none; otherwise it could cause a group with nothing beside the path.
    if (custom && custom->isEmpty())
        custom.reset();
    if (!vertices && !closedEnds && !custom)
        return element;
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), tag + QStringLiteral("_arrowsAlong"));
    group->setUseNewlines(true);
    // The path goes in first: SVG paints in document order, so the heads lie on top of the line.
    group->addChild(element);
    const std::optional<QString> headStyle = arrowSvgStyleText(*arrow, *style, context);
    arrowSvgAddAlong(*arrow, group->children(), headStyle, *arrowPath, tag, closedEnds);
    if (custom)
        arrowSvgAddHead(custom, group->children(), headStyle, tag + QStringLiteral("_customVertex"));
    return group;
}

} // namespace velloran
