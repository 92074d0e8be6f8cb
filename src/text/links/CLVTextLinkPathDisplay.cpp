// When a text link shows: only on the canvas, while it or one of its areas is selected; its
// bounds, handles, drawing (with the drop image while it is dragged out) and hit test.
#include "model/hosts/DocumentServices.h"
#include "text/links/CLVTextLinkPath.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/DrawsForScreen.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/CLVTextLinkTarget.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/GraphicsContext.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextAreaNamedColor.h"

#include <cmath>

namespace velloran {

namespace {

// The drawn line is this share of the half handle width.
constexpr double kTextLinkLineShare = 0.2;
// Widths closer than this count as equal, so that drawing does not replace the style again and
// again over rounding.
constexpr double kTextLinkWidthSlack = 0.001;

bool isTextAreaInShape(const CLVGraphic *graphic)
{
    const auto *area = roleOf<TextAreaRole>(graphic);
    return area && area->containingGraphicO() != nullptr;
}

} // namespace

// True when both ends are attached to the same graphic and that graphic is a group. Two unattached
// ends do not count, although their null targets are equal.
bool CLVTextLinkPath::bothEndsInOneGroup() const
{
    const std::shared_ptr<CLVGraphic> start = connectionTarget().targetGraphicOForSpot(0);
    return start && start == connectionTarget().targetGraphicOForSpot(1) && CLVGroup::asGroup(start.get());
}

// Decides whether the link shows; drawing and hit testing both ask here, so a hidden link cannot
// be clicked. It shows while selected, while being created, or while the graphic at either end is
// selected.
bool CLVTextLinkPath::isLinkPathVisible()
{
    const DocumentControllerHost *controller = graphicController();
    const std::shared_ptr<CLVGraphic> s0 = connectionTarget().targetGraphicOForSpot(0);
    const std::shared_ptr<CLVGraphic> s1 = connectionTarget().targetGraphicOForSpot(1);
    const CLVGraphic *editing = controller ? controller->editingGraphic() : nullptr;
    const bool beingCreated = creating_ || (controller && controller->creatingGraphic() == this);
    bool show = selected() || beingCreated;
    // A selected end that is being edited does not bring up the link, unless it is a text area
    // inside a shape.
    if (!show && s0 && s0->selected())
        show = s0.get() != editing || isTextAreaInShape(s0.get());
    if (!show && s1 && s1->selected())
        show = s1.get() != editing || isTextAreaInShape(s1.get());
    if (!show)
        return false;
    // A link with both ends on one graphic stays hidden even when selected, except when that
    // graphic is a group.
    return !(s0 && s0 == s1 && !bothEndsInOneGroup());
}

// Hits when the point is near the line or, for a selected link, inside the hit rectangle of any
// vertex, both ends included. Without a controller the distance is 16.
bool CLVTextLinkPath::graphicIsUnderPoint(Point point)
{
    if (!isLinkPathVisible())
        return false;
    const DocumentControllerHost *controller = graphicController();
    const double hitDistance = controller ? controller->graphicHitDistance() : 16;
    if (computeDistanceToPoint(point) < hitDistance)
        return true;
    if (!selected())
        return false;
    for (Index i = 0; i < path().elementCount(); ++i) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForPathIndex(i)), point))
            return true;
    }
    return false;
}

// With both ends in one group the bounds are the rectangle between the first and last vertex, so
// inner corners outside it do not enlarge them. An empty path has no such vertices and goes to the
// base class, as do other links.
Rect CLVTextLinkPath::generateHiddenBounds()
{
    if (!bothEndsInOneGroup() || path().isEmpty())
        return CLVOrthConnector::generateHiddenBounds();
    const Rect bounds = rectFromTwoPoints(pointForPathIndex(0), pointForPathIndex(lastPointIndex()));
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

Rect CLVTextLinkPath::generateVisibleBounds()
{
    if (!bothEndsInOneGroup() || path().isEmpty())
        return CLVOrthConnector::generateVisibleBounds();
    const Rect bounds = rectFromTwoPoints(pointForPathIndex(0), pointForPathIndex(lastPointIndex()));
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    return bounds;
}

// Covers what shows around a selected link besides the line: the drop image during a drag and the
// link boxes that drawHandlesInView draws at the ends. If those were left out, the bounds would be
// smaller than the drawing.
Rect CLVTextLinkPath::generateSelectedBounds()
{
    if (bothEndsInOneGroup() && !path().isEmpty()) {
        const Rect bounds = rectFromTwoPoints(pointForPathIndex(0), pointForPathIndex(lastPointIndex()));
        setSelectedBounds(bounds);
        return bounds;
    }
    Rect bounds = CLVOrthConnector::generateSelectedBounds();
    if (creating_)
        bounds = rectUnion(bounds, linkDropImageRect());
    for (Index spot = 0; spot < 2; ++spot) {
        const std::shared_ptr<CLVGraphic> end = connectionTarget().targetGraphicOForSpot(spot);
        auto *target = roleOf<CLVTextLinkTarget>(end.get());
        // The null test on the target comes first and also covers an unattached end, which must
        // not be dereferenced. The box of a selected end is not added.
        if (!target || end->selected())
            continue;
        Rect box;
        // Passes false and a rectangle to fill, to get the box's extent; drawHandlesInView passes
        // true and no rectangle.
        target->drawLinkTargetBoxInView(graphicView(), connectionTarget().targetIndexForSpot(spot), false, &box);
        bounds = rectUnion(bounds, box);
    }
    setSelectedBounds(bounds);
    return bounds;
}

// Where the drop image goes. Over empty canvas it is a small box beside the pointer: with a width
// of 4 and an end point of (100, 100), it starts at (108, 92) and measures 40 by 24. Over a target
// it is the visible bounds of the graphic the target answers with, or an empty rectangle if it
// answers none.
Rect CLVTextLinkPath::linkDropImageRect()
{
    const double a = linkHalfHandleWidth();
    const std::shared_ptr<CLVGraphic> target = targetTextLinkGraphic_.lock();
    auto *linkTarget = roleOf<CLVTextLinkTarget>(target.get());
    if (!linkTarget)
        return {{endPoint_.x + 2 * a, endPoint_.y - 2 * a}, {10 * a, 6 * a}};
    CLVGraphic *answer = linkingOut_ ? linkTarget->preTextLinkTargetForPoint(endPoint_, hostTextArea_)
                                     : linkTarget->postTextLinkTargetForPoint(endPoint_, hostTextArea_);
    return answer ? answer->visibleBounds() : Rect{};
}

// Draws handles at the inner vertices; the ends are marked by the target's link box instead.
// During a drag nothing is drawn here.
void CLVTextLinkPath::drawHandlesInView(GraphicViewHost *view)
{
    if (creating_)
        return;
    const Index n = path().elementCount();
    for (Index i = 1; i + 1 < n; ++i)
        drawHandleAtPoint(pointForPathIndex(i), view);
    for (Index spot = 0; spot < 2; ++spot) {
        const std::shared_ptr<CLVGraphic> end = connectionTarget().targetGraphicOForSpot(spot);
        if (auto *target = roleOf<CLVTextLinkTarget>(end.get()))
            target->drawLinkTargetBoxInView(view, connectionTarget().targetIndexForSpot(spot), true, nullptr);
    }
}

void CLVTextLinkPath::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // Only the canvas shows links: printing, export and previews draw none.
    if (!drawsForScreen() || !graphicView() || !isLinkPathVisible())
        return;
    const double width = kTextLinkLineShare * linkHalfHandleWidth();
    // Brings the line to a fifth of the half handle width, 0.8 for a width of 4. setHostTextArea
    // starts it at the full width, so the first draw replaces the style with a thinner copy.
    if (const auto &style = graphicStyle(); style && std::abs(style->lineWidth() - width) > kTextLinkWidthSlack) {
        auto held = std::make_shared<CLVMutableGraphicStyle>(*style);
        held->setLineWidth(width);
        setGraphicStyle(std::move(held));
    }
    CLVOrthConnector::drawWithRect(rect, colorModification, renderTarget);
    // No drop image while the end point is still over the host, where the drag began.
    if (creating_ && hostTextArea_ && !hostTextArea_->graphicIsUnderPoint(endPoint_))
        drawDropImage();
}

// Draws a framed box with a mark in it: lines of text when the drop would make a new area, an
// arrow when it would link to an existing one. Sizes are multiples of the half handle width.
void CLVTextLinkPath::drawDropImage()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const double a = linkHalfHandleWidth();
    const Rect r = linkDropImageRect();
    const bool hasTarget = targetTextLinkGraphic_.lock() != nullptr;
    // The inset is half the stroke width of 0.6 a, so the outer edge of the frame falls on the
    // rectangle and the drawing stays within the bounds computed from it.
    BezierPath frame = BezierPath::withRect(rectInset(r, 0.3 * a, 0.3 * a));
    frame.setLineWidth(0.6 * a);
    frame.setLineJoinStyle(LineJoin::Round);
    frame.setLineCapStyle(LineCap::Butt);
    const char *background = !hasTarget  ? "CLV_Text_Drop_Image_Background"
                           : linkingOut_ ? "CLV_Text_Drop_Image_Background_Text"
                                         : "CLV_Text_Drop_Target_Background";
    context->setFillColor(textAreaNamedColor(documentServices().theme, background, {1, 1, 1, 0.8}));
    context->fillPath(frame);
    context->setStrokeColor(textAreaNamedColor(documentServices().theme, "CLV_Text_Drop_Image", {0.2, 0.45, 0.9, 1}));
    context->strokePath(frame);
    const Rect inner = rectInset(r, 1.6 * a, 1.6 * a);
    const double left = inner.origin.x, top = inner.origin.y, right = left + inner.size.width;
    BezierPath mark;
    if (!hasTarget) {
        // Three lines standing for text.
        mark.moveTo({left, top});
        mark.lineTo({right, top});
        mark.moveTo({left, top + a});
        // Without a target the box is 10 a wide and its inner part 6.8 a, so the second line is
        // 4.6 a long and the third 5.6 a.
        mark.lineTo({right - 0.22 * r.size.width, top + a});
        mark.moveTo({left, top + 2 * a});
        mark.lineTo({right - 0.12 * r.size.width, top + 2 * a});
        mark.setLineWidth(0.4 * a);
        context->strokePath(mark);
        return;
    }
    // The arrow points right in both cases: near the top left of the target for an out link, and
    // near the bottom right for an in link, the side where text leaves towards the host.
    const double length = 5.5 * a;
    const Point tip = linkingOut_ ? Point{left + 2 * a + length, top + 3 * a}
                                  : Point{right - 2 * a, top + inner.size.height - 3 * a};
    mark.moveTo({tip.x - length, tip.y});
    mark.lineTo(tip);
    // The two barbs go back from the tip by 0.35 of the length both across and up or down, so each
    // stands at 45 degrees to the shaft.
    mark.moveTo({tip.x - 0.35 * length, tip.y - 0.35 * length});
    mark.lineTo(tip);
    mark.lineTo({tip.x - 0.35 * length, tip.y + 0.35 * length});
    mark.setLineWidth(1.4 * a);
    mark.setLineCapStyle(LineCap::Round);
    context->setStrokeColor(
        textAreaNamedColor(documentServices().theme, linkingOut_ ? "CLV_Text_Link_Plus_Mark" : "CLV_Text_Link_Plus_Mark_In", {0.1, 0.6, 0.2, 1}));
    context->strokePath(mark);
}

} // namespace velloran
