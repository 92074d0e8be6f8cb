// How a selected graphic draws its handles, the centre lock, the reference centre of a
// selection, its centre mark, the highlighted selected nodes and the fading guide line of an
// aspect-ratio corner drag. Sizes are multiples of the controller's half handle width, so the
// marks keep their size on screen at every zoom.
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "attributes/Color.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/LockHandleDrawing.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicLayerContext.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/SnapPointsRole.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Colour resources of the cloak dot in a handle, and the values used where the application
// gives none.
constexpr char kCloakVerticesColorName[] = "CLV_Graphic_Cloak_Vertices";
constexpr char kCloakGuidelinesColorName[] = "CLV_Graphic_Cloak_Guidelines";
constexpr char kCloakBothColorName[] = "CLV_Graphic_Cloak_Both";
constexpr GraphicsColor kCloakVerticesFallback{0.95, 0.55, 0.1, 1};
constexpr GraphicsColor kCloakGuidelinesFallback{0.2, 0.7, 0.9, 1};
constexpr GraphicsColor kCloakBothFallback{0.85, 0.2, 0.2, 1};
// Comes off each side of the handle rectangle, so a handle 8 units wide gets a dot 5 units wide,
// leaving a rim of the handle visible around it.
constexpr double kCloakDotInset = 1.5;

constexpr GraphicsColor kHandleGray{0.5, 0.5, 0.5, 1};
// How far the handle colour of a size-locked graphic is blended with kHandleGray.
constexpr double kSizeLockedGrayFraction = 0.55;

// Sizes in half handle widths.
constexpr double kCenterLockSide = 1.7;
constexpr double kReferenceCenterSpan = 4.5;
// A fraction of the cross, not of the handle: the square has a side of 0.4 * 4.5 = 1.8 half handle
// widths, while each line of the cross is 4.5 long.
constexpr double kReferenceCenterSquareFraction = 0.4;
constexpr double kReferenceCenterLineWidth = 0.333333333;
constexpr double kReferenceCenterStrokeBlackFraction = 0.45;
constexpr double kReferenceCenterFillWhiteFraction = 0.65;
constexpr double kSelectedNodeSide = 2.9;
constexpr double kSelectedNodeLineWidth = 0.18;
// Added once to the whole side in plain units, so each edge of the repaint square gains 1.
constexpr double kSelectedNodeRepaintRoom = 2;
constexpr double kTrackingDashLength = 1.4;
constexpr double kTrackingLineWidthFraction = 0.35;
// A tracking line far longer than the screen at a high zoom still draws a bounded number of dashes.
constexpr Index kMaximumTrackingDashes = 4096;

// The centre mark: its span in line widths, how small it may get against the bounds, and how
// far the line width or the centre may drift before the path is built again.
constexpr double kMarkCenterSpanLineWidths = 5;
// The step of the mark may be at most a fifteenth of the smaller side of the bounds. The mark is
// four steps across, so it covers at most 4/15 of that side.
constexpr double kMarkCenterBoundsFraction = 15;
constexpr double kMarkCenterLineWidthDrift = 0.1;
constexpr double kMarkCenterCentreDrift = 1;
// The six dashes of a finished mark give twelve elements, a move and a line each. A path with
// fewer than four is not asked for its bounds.
constexpr Index kMarkCenterMinimumElements = 4;

Rect squareCentredAt(Point center, double side)
{
    return {center.x - side / 2, center.y - side / 2, side, side};
}

void appendHandleShape(BezierPath &path, const Rect &rect, const UserInterfaceStatics &statics)
{
    if (statics.handleShape == kSquareHandleShape)
        path.appendOval(rect);
    else
        path.appendRect(rect);
}

GraphicsColor strokeColorOf(const std::optional<Color> &color)
{
    return color ? graphicsColorFromColor(*color) : kBlackGraphicsColor;
}

GraphicsColor cloakColor(const UserInterfaceTheme &theme, const char *name, const GraphicsColor &fallback)
{
    return theme.ownNamedColor(QString::fromLatin1(name)).value_or(fallback);
}

// The opacity of dash i of n: fading in over the first third and out over the last.
double trackingDashAlpha(Index i, Index n)
{
    // For n = 9 the third is 3: dashes 0 to 2 get 0, 1/3 and 2/3, dashes 3 to 6 get 1, and dashes
    // 7 and 8 get 2/3 and 1/3. With fewer than three dashes the third is 0, which would divide by
    // zero below, so those dashes stay fully opaque.
    const Index third = n / 3;
    if (third == 0)
        return 1;
    double alpha = 1;
    if (i < third)
        alpha = double(i) / double(third);
    else if (i >= 2 * n / 3)
        alpha = 1 - (double(i) - 2.0 * double(n) / 3.0) / double(third);
    // The fade-out starts at a whole dash but is measured from the exact two thirds, so its first
    // value can exceed 1. For n = 10, dash 6 gives 1 - (6 - 6.67) / 3 = 1.22, which is cut back to
    // 1.
    return std::clamp(alpha, 0.0, 1.0);
}

} // namespace

GraphicsColor CLVGraphic::graphicHandleColor() const
{
    // A graphic without a controller takes its colour as if its window were the main one.
    const bool windowIsMain = controller_ ? controller_->windowIsMain() : true;
    const GraphicsColor color = documentServices().theme.color(kThemeGraphicHandleColor, windowIsMain);
    return sizeLock() ? blendedColorWithFraction(color, kSizeLockedGrayFraction, kHandleGray) : color;
}

// Unlike graphicHandleColor(), this takes the theme colour as it is, whether or not the size is
// locked.
GraphicsColor CLVGraphic::graphicHandleHighlightColor() const
{
    const bool windowIsMain = controller_ ? controller_->windowIsMain() : true;
    return documentServices().theme.color(kThemeGraphicHandleHighlightColor, windowIsMain);
}

void CLVGraphic::drawHandlesInView(GraphicViewHost *view)
{
    graphicDrawHandlesInView(view, hiddenBounds());
}

void CLVGraphic::graphicDrawHandlesInView(GraphicViewHost *view, const Rect &rect)
{
    // Bit k of the mask switches knob k on. The loop relies on the knob codes running without a
    // gap from the top left to the bottom right knob; a kind of graphic leaves out a knob by
    // clearing its bit.
    const std::uint32_t mask = knobMask();
    for (Index knob = kTopLeftKnob; knob <= kBottomRightKnob; ++knob) {
        if (mask & (std::uint32_t(1) << knob))
            drawHandleAtPoint(knobPointOnRect(knob, rect), view);
    }
    // Drawn after the knobs, so it lies on top where a small graphic makes them overlap. The lock
    // may still be null here when the mask has no knob set, hence the test.
    if (attributes_->lock && attributes_->lock->centerLock())
        drawCenterLock();
    if (knobTrackingLineShown())
        drawKnobTrackingLine();
}

void CLVGraphic::drawHandleAtPoint(Point point, GraphicViewHost *view)
{
    drawHandleAtPoint(point, view, graphicHandleColor());
}

// The colour passed in applies to ordinary graphics only; one that is matched inside a group is
// drawn in the theme's accent colour instead.
void CLVGraphic::drawHandleAtPoint(Point point, GraphicViewHost *, const GraphicsColor &color)
{
    const Rect handle = handleRectAtPoint(point);
    const bool verticesCloaked = verticesGraphicCloak();
    const bool guidelinesCloaked = guidelinesGraphicCLoak();
    // Both branches below dereference the lock, so a graphic without one is given the shared
    // default first. Drawing a handle can therefore change the attributes.
    if (!attributes_->lock)
        setCLVLock(CLVLock::sharedDefaultDefault());
    const bool layerLocked = layer_ && layerContext()->layerLock();
    if (matchedGroupNested()) {
        // The match flag is set on a local copy, so the lock stored in the attributes, which may
        // be shared, keeps its own value.
        CLVMutableLock matchLock(*attributes_->lock);
        matchLock.setMatchLock(true);
        drawLockHandleRect(matchLock, handle, documentServices().theme.controlAccentColor(), layerLocked, interfaceStaticsOf(documentServices()));
    } else {
        drawLockHandleRect(*attributes_->lock, handle, color, layerLocked, interfaceStaticsOf(documentServices()));
    }

    // From here on only the dot of a cloaked graphic is drawn, over the finished handle.
    if (!verticesCloaked && !guidelinesCloaked)
        return;
    const GridPairHost *grid = controller_ ? controller_->gridPair() : nullptr;
    // The dot tells that a cloak has an effect, so it is left out when there is no grid, when the
    // guides layer does the snapping, or when snapping to both ends and guidelines is off.
    if (!grid || grid->snappingGuidesLayer() || (!grid->snappingEnds() && !grid->snappingGuidelines()))
        return;
    const SnapPointsRole *points = role<SnapPointsRole>();
    // A cloak counts only if there is something for it to hide: its kind of snapping is on and the
    // graphic has points of that kind. With only end snapping on, a graphic cloaked both ways gets
    // the vertices colour, not the colour for both.
    const bool verticesCount = grid->snappingEnds() && guidelinePointCount(*this) > 0 && verticesCloaked;
    const bool guidelinesCount =
        grid->snappingGuidelines() && points && points->orientSegments() > 0 && guidelinesCloaked;
    if (!verticesCount && !guidelinesCount)
        return;
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    GraphicsColor dot;
    if (verticesCount && guidelinesCount)
        dot = cloakColor(documentServices().theme, kCloakBothColorName, kCloakBothFallback);
    else if (verticesCount)
        dot = cloakColor(documentServices().theme, kCloakVerticesColorName, kCloakVerticesFallback);
    else
        dot = cloakColor(documentServices().theme, kCloakGuidelinesColorName, kCloakGuidelinesFallback);
    context->setFillColor(dot);
    context->fillPath(BezierPath::withOval(rectInset(handle, kCloakDotInset, kCloakDotInset)));
}

Point CLVGraphic::handlePointWithKnob(Index knobCode, const Rect &rect)
{
    // Code 16 stands for the left-centre knob; code 4 is not a knob here.
    constexpr Index kLeftCenterHandleCode = 16;
    if (knobCode == kLeftCenterHandleCode)
        return knobPointOnRect(kLeftCenterKnob, rect);
    // Other codes give a default Point and no error, so the caller has to pass a valid code. The
    // left-centre knob's own code is turned down too; that knob is reached through 16 above.
    if (knobCode < kTopLeftKnob || knobCode > kBottomRightKnob || knobCode == kLeftCenterKnob)
        return {};
    return knobPointOnRect(knobCode, rect);
}

void CLVGraphic::drawCenterHandleInView(GraphicViewHost *view)
{
    drawHandleAtPoint(nativeCenterGraphic(), view);
}

void CLVGraphic::drawMatchHandlesInView(GraphicViewHost *view)
{
    // An unmatched graphic draws nothing here. A matched one draws its whole set of handles,
    // centre lock and tracking line included.
    if (matched())
        drawHandlesInView(view);
}

void CLVGraphic::drawCenterLock()
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // Without a controller the half width is 0 and the square shrinks to a point.
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 0;
    const Point center = nativeCenterGraphic();
    BezierPath path;
    path.moveTo(center);
    appendHandleShape(path, squareCentredAt(center, kCenterLockSide * halfHandle), interfaceStaticsOf(documentServices()));
    const GraphicsColor color = graphicHandleColor();
    if (interfaceStaticsOf(documentServices()).outlineHandles) {
        context->setFillColor(color);
        context->fillPath(path);
    } else {
        context->setStrokeColor(color);
        context->strokePath(path);
    }
}

Rect CLVGraphic::centerMarkBounds()
{
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 0;
    // Half the line width is added for the stroke. With a half handle width of 3 this is 13.5 +
    // 0.5 = 14, so the square is 28 across. The cross drawn by
    // drawSelectReferenceCenterHandleInView() reaches 6.75 from the centre and lies well inside
    // it.
    const double halfSide = kReferenceCenterSpan * halfHandle + halfHandle * kReferenceCenterLineWidth * 0.5;
    return squareCentredAt(nativeCenterGraphic(), 2 * halfSide);
}

void CLVGraphic::drawSelectReferenceCenterHandleInView(GraphicViewHost *)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 0;
    const double a = kReferenceCenterSpan * halfHandle;
    const Point c = nativeCenterGraphic();
    const GraphicsColor handle = graphicHandleColor();
    // Both colours come from the handle colour, the stroke blended with black and the fill with
    // white, so the mark follows the theme and the size lock while its outline stands out from its
    // square.
    const GraphicsColor stroke = blendedColorWithFraction(handle, kReferenceCenterStrokeBlackFraction, kBlackGraphicsColor);
    const GraphicsColor fill = blendedColorWithFraction(handle, kReferenceCenterFillWhiteFraction, kWhiteGraphicsColor);

    BezierPath path;
    path.appendRect(squareCentredAt(c, kReferenceCenterSquareFraction * a));
    // The path holds only the square at this point, so the fill must come before the lines of the
    // cross are added. With a locked centre the square stays hollow.
    if (!(attributes_->lock && attributes_->lock->centerLock())) {
        context->setFillColor(fill);
        context->fillPath(path);
    }
    path.moveTo({c.x - a / 2, c.y});
    path.lineTo({c.x + a / 2, c.y});
    path.moveTo({c.x, c.y - a / 2});
    path.lineTo({c.x, c.y + a / 2});
    // One stroke draws the square's outline and both lines of the cross, so they share this width.
    path.setLineWidth(halfHandle * kReferenceCenterLineWidth);
    context->setStrokeColor(stroke);
    context->strokePath(path);
}

// With stroke false this only brings the cached path and the stored bounds up to date. That lets a
// caller have the mark counted in the bounds without painting it.
void CLVGraphic::drawMarkCenterDoStroke(bool stroke)
{
    if (!acceptsMarkCenter() || !markCenter())
        return;
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    // The reference stays valid because the local shared pointer holds the style until the
    // function ends.
    const CLVGraphicStyle &lineStyle = style ? *style : *CLVGraphicStyle::sharedDefaultDefault();
    const double lineWidth = lineStyle.lineWidth();
    const Point c = markCenterPoint();
    // A graphic whose centre is marked keeps the mark in its rare state.
    RareState &mark = rareToChange();
    const double drift = distanceBetweenPoints(c, mark.cachedMarkCenterPoint);
    const Rect bounds = hiddenBounds();

    // A width of 0 or an empty path means that nothing has been built yet. Small drifts keep the
    // cached path, so the mark may sit up to 1 unit away from the present centre before it is
    // built again.
    const bool rebuild = mark.markCenterBaseLineWidth == 0 || std::fabs(mark.markCenterBaseLineWidth - lineWidth) > kMarkCenterLineWidthDrift
                         || mark.markCenterPath.isEmpty() || drift > kMarkCenterCentreDrift;
    if (rebuild) {
        double a = kMarkCenterSpanLineWidths * lineWidth;
        const double smallerSide = std::min(bounds.width(), bounds.height());
        // With a line width of 2 the step is 10, which needs a smaller side of at least 150. If
        // that side is 60, the step becomes 60 / 15 = 4 and the mark spans 16.
        if (kMarkCenterBoundsFraction * a > smallerSide)
            a = smallerSide / kMarkCenterBoundsFraction;
        // The width shrinks in the same proportion as the step, so a small mark keeps its look: a
        // step of 4 gives 4 / 5 = 0.8 in place of 2. A step that was not reduced keeps the line
        // width.
        const double markWidth = kMarkCenterSpanLineWidths * lineWidth > a ? a / kMarkCenterSpanLineWidths : lineWidth;

        mark.markCenterPath.removeAllPoints();
        // Three dashes each way: outer, middle, outer.
        for (const auto &[from, to] : {std::pair{-2.0, -1.0}, std::pair{-0.5, 0.5}, std::pair{1.0, 2.0}}) {
            // The factors count steps from the centre and leave gaps of half a step. With a step
            // of 10 the dashes run from -20 to -10, -5 to 5 and 10 to 20.
            mark.markCenterPath.moveTo({c.x + from * a, c.y});
            mark.markCenterPath.lineTo({c.x + to * a, c.y});
        }
        for (const auto &[from, to] : {std::pair{-2.0, -1.0}, std::pair{-0.5, 0.5}, std::pair{1.0, 2.0}}) {
            mark.markCenterPath.moveTo({c.x, c.y + from * a});
            mark.markCenterPath.lineTo({c.x, c.y + to * a});
        }
        mark.markCenterPath.setLineCapStyle(LineCap::Butt);
        mark.markCenterPath.setLineWidth(markWidth);
        mark.markCenterBaseLineWidth = markWidth;
        mark.cachedMarkCenterPoint = c;

        Rect markBounds = mark.markCenterPath.elementCount() >= kMarkCenterMinimumElements ? mark.markCenterPath.bounds() : Rect{};
        // The path's bounds follow its geometry and not the thickness of its stroke, so a negative
        // inset widens them by one mark width on each side.
        markBounds = rectInset(markBounds, -markWidth, -markWidth);
        // A union can only grow the stored bounds. The place of an earlier mark stays inside them
        // until they are set anew elsewhere.
        setVisibleBounds(rectUnion(storedVisibleBounds(), markBounds));
        setSelectedBounds(rectUnion(storedSelectedBounds(), markBounds));
    }

    if (!stroke)
        return;
    if (GraphicsContext *context = GraphicsContext::current()) {
        context->setStrokeColor(strokeColorOf(lineStyle.lineColor()));
        context->strokePath(mark.markCenterPath);
    }
}

void CLVGraphic::drawKnobTrackingLine()
{
    const Index knob = rare().noteTrackingKnob;
    // Only the four corners have a guide line; for an edge knob, or when no knob is being tracked,
    // nothing is drawn.
    if (knob != kTopLeftKnob && knob != kTopRightKnob && knob != kBottomLeftKnob && knob != kBottomRightKnob)
        return;
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 0;
    const double dash = kTrackingDashLength * halfHandle;
    // The dash length is a divisor below. Without a controller it is 0, and the negated comparison
    // also catches a value that is not a number.
    if (!(dash > 0) || !std::isfinite(dash))
        return;
    Point start;
    Point end;
    knobTrackingStart(&start, &end);
    const double length = distanceBetweenPoints(start, end);
    if (!std::isfinite(length))
        return;
    // Counts whole pairs of dash and gap. A half handle width of 4 gives a dash of 5.6, so a line
    // of 100 holds floor(100 / 11.2) = 8. The limit is applied before the conversion, so that a
    // huge length cannot overflow Index.
    const Index n = Index(std::min(std::floor(length / (2 * dash)), double(kMaximumTrackingDashes)));
    if (n <= 0)
        return;
    const double t = angleBetweenPoints(start, end);
    // One dash as a vector along the line; the gap has the same length, so the pattern repeats
    // every 2 * d.
    const Point d{dash * std::cos(t), dash * std::sin(t)};

    // Start on a fixed phase of the dash pattern so that the dashes stay put while the line
    // grows: slide the start back along the line to a multiple of one dash and gap, measured
    // along the axis the line runs closer to.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        // With start.x = 25 and d.x = 5, u is 2.5 and the start moves back to 20. With start.x =
        // 23 and d.x = -5, u is -2.3, its floor is -3 and the start moves to 30, which is also
        // backwards along the line. The other coordinate slides by the same fraction, so the point
        // stays on the line.
        const double u = start.x / (2 * d.x);
        const double fraction = u - std::floor(u);
        start = {2 * std::floor(u) * d.x, start.y - 2 * d.y * fraction};
    } else {
        // Here d.y is at least as large as d.x and the dash is longer than 0, so the divisor is
        // not zero.
        const double u = start.y / (2 * d.y);
        const double fraction = u - std::floor(u);
        start = {start.x - 2 * d.x * fraction, 2 * std::floor(u) * d.y};
    }

    const GraphicsColor color = graphicHandleColor();
    Point p = start;
    for (Index i = 0; i < n; ++i) {
        // Each dash needs a path and a stroke of its own, because the opacity changes from one to
        // the next.
        BezierPath segment;
        segment.setLineCapStyle(LineCap::Butt);
        segment.setLineWidth(kTrackingLineWidthFraction * dash);
        segment.moveTo(p);
        segment.lineTo(p + d);
        context->setStrokeColor(color.withAlpha(trackingDashAlpha(i, n)));
        context->strokePath(segment);
        p = p + 2 * d;
    }
}

void CLVGraphic::highlightNodeKnobs(std::span<const CLVNode> nodes)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || nodes.empty())
        return;
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 0;
    BezierPath path;
    path.setLineWidth(kSelectedNodeLineWidth * halfHandle);
    path.setLineCapStyle(LineCap::Butt);
    path.setLineJoinStyle(LineJoin::Miter);
    // An empty pattern gives a solid outline.
    path.setLineDash({}, 0);
    context->setStrokeColor(kBlackGraphicsColor);
    for (const CLVNode &node : nodes) {
        // Emptied for each node, so that an outline already drawn is not stroked again with the
        // next one.
        path.removeAllPoints();
        appendHandleShape(path, squareCentredAt(pointForKnob(node.knobNode()), kSelectedNodeSide * halfHandle),
                          interfaceStaticsOf(documentServices()));
        context->strokePath(path);
    }
}

Rect CLVGraphic::nodeKnobRepaintRect(const CLVNode &node)
{
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 0;
    // Has to cover what highlightNodeKnobs() draws. With a half handle width of 4 the shape is
    // 11.6 wide and this square 13.6. That leaves 1 unit on each side, while half the line width
    // sticks out by only 0.36.
    return squareCentredAt(pointForKnob(node.knobNode()), kSelectedNodeSide * halfHandle + kSelectedNodeRepaintRoom);
}

} // namespace velloran
