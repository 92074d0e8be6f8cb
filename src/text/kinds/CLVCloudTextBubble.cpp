// The thought bubble's cloud and circles, and drawing the circles in the bubble's style.
#include "text/kinds/CLVCloudTextBubble.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/PathColorFill.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/PatternFillToGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/GraphicsContext.h"
#include "text/kinds/CLVRoundedTextBubble.h"

#include <cmath>

namespace velloran {

namespace {

// The cloud as fractions of the box: a start point, then ten cubics (end, control 1, control 2).
constexpr Point kCloudStart{0.185, 0.127};
// The last curve ends on kCloudStart, so the outline meets itself without a closing step; change
// both together.
constexpr Point kCloudCurves[10][3] = {
    {{0.102, 0.471}, {0.043, 0.141}, {0.193, 0.396}}, {{0.043, 0.751}, {0.011, 0.547}, {-0.015, 0.704}},
    {{0.301, 0.866}, {0.13, 0.82}, {0.164, 0.872}},   {{0.55, 0.812}, {0.43, 0.861}, {0.415, 0.824}},
    {{0.855, 0.852}, {0.701, 0.808}, {0.737, 0.888}}, {{0.98, 0.485}, {0.986, 0.811}, {0.945, 0.605}},
    {{0.91, 0.271}, {1, 0.419}, {0.967, 0.329}},      {{0.784, 0.113}, {0.854, 0.215}, {0.89, 0.155}},
    {{0.485, 0.174}, {0.665, -0.068}, {0.613, 0.174}}, {{0.185, 0.127}, {0.357, 0.174}, {0.326, 0.118}},
};
// The cloud is stretched about the box's centre beyond the box.
constexpr double kCloudScaleAcross = 1.35;
constexpr double kCloudScaleDown = 1.55;
// Each circle's radius and its place along the trail.
constexpr double kFirstCircleRadius = 0.75;
// Offsets are multiples of the circle's own radius, not of the tip's length, so the circles keep
// their proportions when the base width changes.
constexpr double kFirstCircleOffset = 0.75;
constexpr double kCircleShrink = 0.65;
constexpr double kSecondCircleOffset = 0.95;
constexpr double kThirdCircleOffset = 0.48;
constexpr double kCloudFallbackMinLineWidth = 0.5;

BezierPath cloudCircle(Point centre, double radius)
{
    return BezierPath::withOval({{centre.x - radius, centre.y - radius}, {2 * radius, 2 * radius}});
}

} // namespace

const CLVGraphicClass &CLVCloudTextBubble::staticGraphicClass()
{
    // Built on the first call. The lambda's own call to staticGraphicClass() runs only when a
    // default graphic is made, after this initialisation is over.
    static const CLVGraphicClass graphicClass{
        .name = kCLVCloudTextBubbleClassName,
        .superclass = &CLVTextBubble::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVCloudTextBubble>,
        .menuNameKey = "Thought Bubble",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicOfClass(staticGraphicClass(), bounds); },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVCloudTextBubble::graphicClass() const
{
    return staticGraphicClass();
}

// Fills the given path with the cloud and, as a side effect, sets circles_ from the tip's handles.
// The other methods rely on that side effect, so both must be built together.
void CLVCloudTextBubble::buildBubblePath(BezierPath &path)
{
    const Rect box = hiddenBounds();
    const auto place = [&box](Point fraction) {
        return Point{box.minX() + fraction.x * box.width(), box.minY() + fraction.y * box.height()};
    };
    path.moveTo(place(kCloudStart));
    for (const auto &curve : kCloudCurves)
        path.curveTo(place(curve[0]), place(curve[1]), place(curve[2]));
    const Point centre = box.center();
    // Moving the centre to the origin first makes the scaling grow the cloud evenly on both sides.
    // In a 200 by 100 box at the origin, the start point (37, 12.7) ends at (14.95, -7.815), above
    // the box.
    AffineTransform stretch = AffineTransform::translation(-centre.x, -centre.y);
    stretch.append(AffineTransform::scaling(kCloudScaleAcross, kCloudScaleDown));
    stretch.append(AffineTransform::translation(centre.x, centre.y));
    path.transform(stretch);

    const Point base = baseHandlePoint();
    const Point bend = bendHandlePoint();
    const Point tip = tipHandlePoint();
    const Point widthHandle = baseWidthHandlePoint();
    // The distance from the base to its width handle sets the size of all three circles. A reach
    // of 20 gives radii of 15, 9.75 and 6.3375.
    const double reach = std::hypot(widthHandle.x - base.x, widthHandle.y - base.y);
    const double along = std::hypot(bend.x - base.x, bend.y - base.y);
    // A tip of no length has no direction: the trail runs along +x.
    const Point u = along > 0 ? Point{(bend.x - base.x) / along, (bend.y - base.y) / along} : Point{1, 0};
    const double r1 = kFirstCircleRadius * reach;
    const double r2 = kCircleShrink * r1;
    const double r3 = kCircleShrink * r2;
    // With those radii the first centre lies 11.25 past the base and the second 9.2625 past the
    // bend, both along u. The third lies 3.042 back from the tip, so its edge passes the tip by
    // about 3.3. All three use the direction from base to bend.
    circles_[0] = cloudCircle(base + kFirstCircleOffset * r1 * u, r1);
    circles_[1] = cloudCircle(bend + kSecondCircleOffset * r2 * u, r2);
    circles_[2] = cloudCircle(tip - kThirdCircleOffset * r3 * u, r3);
}

// Shifts the stored circles in place, which spares rebuilding them when the bubble only moves.
void CLVCloudTextBubble::translateBubbleCaches(Point vector)
{
    for (BezierPath &circle : circles_)
        circle.transform(AffineTransform::translation(vector.x, vector.y));
}

std::vector<BezierPath> CLVCloudTextBubble::bubbleExtraPaths()
{
    (void)textBoxPath();
    return {circles_.begin(), circles_.end()};
}

Rect CLVCloudTextBubble::coreTextBubbleRect()
{
    // Must come before circles_ is read, since building the path is what fills them. The result
    // covers the cloud and the trail, which can reach well outside the box.
    const BezierPath cloud = textBoxPath();
    Rect bounds = cloud.elementCount() >= 1 ? cloud.bounds() : Rect{};
    for (const BezierPath &circle : circles_) {
        if (!circle.isEmpty())
            bounds = unionRectWithLines(bounds, circle.bounds());
    }
    return bounds;
}

// Every knob is allowed except the midpoint of the edge the tip sits on. The nodes are ignored and
// the optional output is left untouched.
bool CLVCloudTextBubble::editKnobAllowedWithNodes(Index knob, std::span<const CLVNode>, std::optional<CLVNode> *) const
{
    return knob != bubbleTipEdgeMidpointKnob(edgeForTip());
}

// Draws the cloud only; drawWithRect() adds the circles afterwards.
void CLVCloudTextBubble::drawBubbleFrame(GraphicsContext &context)
{
    fillCoreBoxFrame(context);
    drawStrokedFrame(context, textBoxPath());
}

void CLVCloudTextBubble::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // The base class draws first, so the circles lie over the cloud where they meet it.
    CLVTextBubble::drawWithRect(rect, colorModification, renderTarget);
    GraphicsContext *context = GraphicsContext::current();
    std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (!context || !style || isContainedText())
        return;
    if (colorModification)
        style = colorModification->modifyGraphicStyle(style);
    // Tested again because the colour modification may hand back no style.
    if (!style)
        return;
    (void)textBoxPath();
    const DocumentControllerHost *controller = graphicController();
    const double minimum = controller ? controller->minLineWidth() : kCloudFallbackMinLineWidth;
    const std::shared_ptr<const CLVDashPattern> dash = dashPattern();
    const auto strokeCircles = [&] {
        // Each circle is copied, since applying the style works on the path itself and the stored
        // ones must stay as built.
        for (BezierPath circle : circles_) {
            style->applyStyleToBezier(circle, minimum);
            dash->strokeWithBezier(circle, *style);
        }
    };
    context->saveGraphicsState();
    context->concatTransform(textRotationTransform());
    // A back stroke goes under the fill and a front stroke over fill and pattern, so exactly this
    // order of steps decides what shows.
    if (style->drawsLine() && style->strokePosition() == StrokePosition::Back)
        strokeCircles();
    if (style->drawsFill() && style->fillColor()) {
        // Runs from the tip's circle to the base's, so that where circles overlap the larger one
        // nearer the bubble is on top.
        for (auto circle = circles_.rbegin(); circle != circles_.rend(); ++circle)
            fillPathWithColor(context, *circle, *style->fillColor());
    }
    if (patternIsOn()) {
        // The pattern takes the colour modification itself, because only the style was modified
        // above.
        for (auto circle = circles_.rbegin(); circle != circles_.rend(); ++circle)
            fillPatternWithPath(graphicPattern(), *circle, colorModification, *context);
    }
    if (style->drawsLine() && style->strokePosition() == StrokePosition::Front)
        strokeCircles();
    // Undoes the rotation; there is no early return between the save and this line, and one added
    // there would leave the context rotated.
    context->restoreGraphicsState();
}

} // namespace velloran
