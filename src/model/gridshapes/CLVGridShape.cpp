/*
 * Draws, converts and exports a rectangle ruled with lines, and supplies the knob and guide
 * drawing helpers for such shapes. The ruled lines come from gridLinePaths or svgGridDrawPath,
 * while the fill and outline are left to CLVRectangle. Drawing, conversion and SVG writing each
 * put a modified copy of the style on the graphic, call code that works from the graphic, then put
 * the kept style back. SVG writing also switches svgWritingOutline_ between its two passes, so
 * that svgElement gives the lines first and the rectangle second.
 */
#include "model/gridshapes/CLVGridShape.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVXMLElement.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/StoredNumber.h"
#include "geometry/PathText.h"
#include "model/graphic/CLVColorModification.h"
#include "model/hosts/DocumentServices.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/line/CLVLine.h"
#include "model/roles/SvgWritingRole.h"
#include "platform/GraphicsContext.h"

#include "foundation/Angles.h"

#include <cmath>

namespace velloran {

namespace {

// Stands in for the controller's minimum line width when the graphic has no controller.
constexpr double kGridNoControllerMinLineWidth = 0.5;

} // namespace

// Tells an absent key (nullopt) from a stored off, so a caller can keep its default. The match is
// exact and case-sensitive: "YES" gives true, while "yes" or other text gives false.
std::optional<bool> gridStoredSwitch(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (value.isNone())
        return std::nullopt;
    return value.toString() == QStringLiteral("YES");
}

// Builds a closed five-cornered tag whose tip is the anchor and whose body is a square of side 2h
// lying along the angle. With anchor (0, 0), angle 0 and h = 4 the corners are (0, 0), (4, -4),
// (12, -4), (12, 4) and (4, 4).
BezierPath gridKnobPath(Point anchor, double angle, double h)
{
    BezierPath path;
    Point p = anchor;
    path.moveTo(p);
    const auto step = [&](double length, double direction) {
        p = {p.x + length * std::cos(direction), p.y + length * std::sin(direction)};
        path.lineTo(p);
    };
    step(std::sqrt(2.0) * h, angle - kPi / 4);
    step(2 * h, angle);
    step(2 * h, angle + kPi / 2);
    step(2 * h, angle + kPi);
    path.closePath();
    return path;
}

// The path is taken by value, so the widths, caps and joins set here stay off the caller's path. A
// solid knob is filled in the look's colour; a hollow one is stroked in it. The outline colour is
// used just when outlineHandles is on.
void drawGridKnobPath(GraphicsContext &context, BezierPath path, const GridKnobLook &look, double h, double outlineWidth,
                      const UserInterfaceStatics &statics)
{
    const GraphicsColor outline = statics.handleOutlineColor.value_or(kWhiteGraphicsColor);
    if (look.solid) {
        context.setFillColor(look.color);
        context.fillPath(path);
        if (!statics.outlineHandles)
            return;
        path.setLineWidth(outlineWidth);
        path.setLineCapStyle(LineCap::Round);
        path.setLineJoinStyle(LineJoin::Round);
        context.setStrokeColor(outline);
        context.strokePath(path);
        return;
    }
    path.setLineWidth(0.25 * h);
    const auto fill = [&] {
        if (!statics.outlineHandles)
            return;
        context.setFillColor(outline);
        context.fillPath(path);
    };
    const auto stroke = [&] {
        context.setStrokeColor(look.color);
        context.strokePath(path);
    };
    // The stroke straddles the path's edge, so the order decides its visible width. Filling last
    // covers the inner half: with h = 4 the stroke is 1 wide and 0.5 of it stays in view. An
    // opaque fill is assumed here.
    if (look.strokeFirst) {
        stroke();
        fill();
    } else {
        fill();
        stroke();
    }
}

void strokeGridGuide(GraphicsContext &context, Point from, Point to, const GraphicsColor &color, double width)
{
    BezierPath guide;
    guide.moveTo(from);
    guide.lineTo(to);
    guide.setLineWidth(width);
    context.setStrokeColor(color);
    context.strokePath(guide);
}

CLVGridShape::CLVGridShape(const CLVGraphic &source) : CLVRectangle(source)
{
}

// Edits a copy, since the current style is held as shared const, and starts from a default style
// when there is none. The qualified call goes straight to the base setter, past any override.
void CLVGridShape::makeGridStyle(bool lineAndFillOff)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    auto made = style ? std::make_shared<CLVMutableGraphicStyle>(*style) : std::make_shared<CLVMutableGraphicStyle>();
    if (lineAndFillOff) {
        made->setDrawsLine(false);
        made->setDrawsFill(false);
    }
    made->setAlwaysAcceptLineStyle(true);
    CLVRectangle::setGraphicStyle(std::move(made));
}

const UserInterfaceStatics &CLVGridShape::gridHandleStatics() const
{
    return interfaceStaticsOf(documentServicesOf(graphicDocument()));
}

double CLVGridShape::gridHalfHandleWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 4;
}

void CLVGridShape::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    const std::shared_ptr<const CLVGraphicStyle> kept = graphicStyle();
    if (!context || !kept)
        return;
    // An outline positioned at the back is drawn by the base call together with the fill, so it
    // ends up under the grid lines.
    const bool behind = kept->drawsLine() && kept->strokePosition() == StrokePosition::Back;
    // Fill, effects and annotation first; the outline is stroked after the lines unless it lies
    // behind them.
    if (kept->drawsFill() || patternIsOn() || gradientFillIsOn() || behind) {
        if (!behind) {
            auto fillOnly = std::make_shared<CLVMutableGraphicStyle>(*kept);
            fillOnly->setDrawsLine(false);
            CLVRectangle::setGraphicStyle(fillOnly);
        }
        CLVRectangle::drawWithRect(rect, colorModification, renderTarget);
        // The fill-only style must not outlast the base call, or the graphic would be left with
        // its line switched off.
        CLVRectangle::setGraphicStyle(kept);
    }
    const DocumentControllerHost *controller = graphicController();
    const double minWidth = controller ? controller->minLineWidth() : kGridNoControllerMinLineWidth;
    auto lined = std::make_shared<CLVMutableGraphicStyle>(*kept);
    // The grid lines are stroked even when the kept style draws no line; that switch is consulted
    // again below, for the outline.
    lined->setDrawsLine(true);
    std::shared_ptr<const CLVGraphicStyle> used = lined;
    if (colorModification) {
        // A null result leaves the unmodified line style in use.
        if (std::shared_ptr<const CLVGraphicStyle> modified = colorModification->modifyGraphicStyle(used))
            used = std::move(modified);
    }
    const std::shared_ptr<const CLVDashPattern> dash = dashPattern();
    // A pattern with no dash entries counts as no pattern, so the lines are stroked solid.
    const CLVDashPattern *dashing = dash && dash->dash() && dash->countDash() > 0 ? dash.get() : nullptr;
    const auto stroke = [&](const BezierPath &path) {
        // Works on a copy because the style and dash settings are written into the path, and the
        // family paths are reached through const pointers.
        BezierPath stroked = path;
        used->applyStyleToBezier(stroked, minWidth);
        if (dashing) {
            dashing->strokeWithBezier(stroked, *used);
            return;
        }
        stroked.setLineDash({}, 0);
        used->applyLineColor(*context);
        context->strokePath(stroked);
    };
    for (const BezierPath *lines : gridLinePaths()) {
        if (lines->elementCount() > 0)
            stroke(*lines);
    }
    // A back-positioned outline was already drawn with the fill; stroking it here would put it
    // over the lines as well.
    if (!behind && kept->drawsLine()) {
        if (const std::optional<BezierPath> outline = bezPathForDrawing())
            stroke(*outline);
    }
}

// --- conversion -----------------------------------------------------------------------------------

bool CLVGridShape::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // Classes are compared by address, so this accepts exactly CLVLine and not a class derived
    // from it.
    return &graphicClass == &CLVLine::staticGraphicClass();
}

const CLVGraphicClass *CLVGridShape::conversionClassForRotation() const
{
    return &CLVLine::staticGraphicClass();
}

// Cuts each family into separate line graphics, adds the border sides if the kept style draws its
// line, and groups the result. Another target class gives an empty list.
CLVGraphic::GraphicList CLVGridShape::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass != &CLVLine::staticGraphicClass())
        return {};
    const std::shared_ptr<const CLVGraphicStyle> kept = graphicStyle();
    auto lined = kept ? std::make_shared<CLVMutableGraphicStyle>(*kept) : std::make_shared<CLVMutableGraphicStyle>();
    // The line is switched on while the pieces are made, as the grid's own style may have it off
    // although its lines show.
    lined->setDrawsLine(true);
    CLVRectangle::setGraphicStyle(lined);
    GraphicList lines;
    for (const BezierPath *family : gridLinePaths()) {
        if (std::optional<GraphicList> cut = individualLinesWithBezier(*family))
            lines.insert(lines.end(), cut->begin(), cut->end());
    }
    if (kept && kept->drawsLine()) {
        if (std::optional<GraphicList> sides = linesForBorder())
            lines.insert(lines.end(), sides->begin(), sides->end());
    }
    CLVRectangle::setGraphicStyle(kept);
    // A group needs at least two members here: an empty list or a lone line is returned as it is.
    if (lines.size() <= 1)
        return lines;
    return CLVGroup::groupPaths(lines);
}

std::optional<CLVXMLElement> CLVGridShape::svgElement()
{
    // writeSvgForm sets this flag for its second pass, which asks for the plain rectangle instead
    // of the ruled lines.
    if (svgWritingOutline_)
        return CLVRectangle::svgElement();
    const std::optional<BezierPath> lines = svgGridDrawPath();
    // With no lines to write there is no element, rather than a path with empty data.
    if (!lines || lines->isEmpty())
        return std::nullopt;
    CLVXMLElement element;
    element.setName(QStringLiteral("path"));
    element.appendAttribute(QStringLiteral("d"), svgPathWithPrecision(*lines, kExportNumberDigits));
    return element;
}

// Writes the lines, then, if the shape has a fill, line, gradient or pattern, the rectangle as a
// second element. With tag "7" the ids are "grid7" and "fill7" inside a group "g7"; a grid without
// such a form is returned alone as "grid7".
std::shared_ptr<CLVXMLElement> CLVGridShape::writeSvgForm(SvgFormWriter &writer)
{
    const std::shared_ptr<const CLVGraphicStyle> kept = graphicStyle();
    const QString tag = graphicTagString_Required();
    // The lines: the style's line on, no fill.
    auto lined = kept ? std::make_shared<CLVMutableGraphicStyle>(*kept) : std::make_shared<CLVMutableGraphicStyle>();
    lined->setDrawsLine(true);
    lined->setDrawsFill(false);
    CLVRectangle::setGraphicStyle(lined);
    svgWritingOutline_ = false;
    std::shared_ptr<CLVXMLElement> grid = writer.writePath(*this, *this);
    // The kept style must be back before the second pass, which writes the rectangle with its real
    // fill and line.
    CLVRectangle::setGraphicStyle(kept);
    if (grid)
        (void)grid->replaceAttributeValue(QStringLiteral("grid") + tag, QStringLiteral("id"));
    const bool ownForm = kept && (kept->drawsFill() || kept->drawsLine() || gradientFillIsOn() || patternIsOn());
    if (!ownForm)
        return grid;
    svgWritingOutline_ = true;
    std::shared_ptr<CLVXMLElement> outline = writer.writePath(*this, *this);
    svgWritingOutline_ = false;
    if (outline)
        (void)outline->replaceAttributeValue(QStringLiteral("fill") + tag, QStringLiteral("id"));
    auto group = std::make_shared<CLVXMLElement>();
    group->setName(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), QStringLiteral("g") + tag);
    // SVG paints children in document order, so the rectangle goes in first and its fill does not
    // hide the lines.
    if (outline)
        group->addChild(outline);
    if (grid)
        group->addChild(grid);
    return group;
}

} // namespace velloran
