// The handles of a selected text area, all turned with its box: eight resize knobs, three
// stretch arrows that scale the text, and the angle handle on its arc. Knob points are offsets
// from the box's centre in the unturned box, turned by the text angle.
#include "model/hosts/DocumentServices.h"
#include "text/area/CLVTextArea.h"

#include "foundation/Angles.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"
#include "text/area/TextAreaNamedColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The stretch arrow: tips 3.04 a apart, heads a long and 2.5 a wide, a shaft 1.1 a thick.
constexpr double kStretchArrowLength = 3.04;
constexpr double kStretchArrowWidth = 2.5;
// Coordinates are in half handles, with the first tip at the origin. The arrow therefore grows
// from the point it is placed at instead of being centred on it: x runs from 0 to 3.04 and y from
// -1.25 to 1.25, which has to match the length and width constants above.
constexpr double kStretchArrowPoints[][2] = {{0, 0},      {1, -1.25},     {1, -0.55}, {2.04, -0.55}, {2.04, -1.25},
                                             {3.04, 0},   {2.04, 1.25},   {2.04, 0.55}, {1, 0.55},   {1, 1.25}};
// Arrows show only on boxes taller than this many half handles.
constexpr double kStretchArrowMinBoxHeight = 9;
// The angle handle lies this fraction of the width right of the centre.
constexpr double kAngleHandleDistance = 0.4;
// Degrees on either side of the handle, so the whole arc covers at most 30.
constexpr double kAngleArcMaxSpan = 15;
constexpr double kAngleArcSpanDivisor = 1.5;
constexpr double kAngleArcLineWidth = 0.4;
constexpr double kSelectedBoxLineWidth = 0.25;
// A double click turns the box upright only when it is turned by more than this.
constexpr double kAngleDoubleClickThreshold = 1e-4;
constexpr Index kTextStretchColor = 35;
constexpr Index kTextRotateHandleColor = 37;
constexpr Index kKnobAcross = 9, kKnobDown = 10, kKnobCorner = 11, kKnobAngle = 12;
// The across arrow keeps the drawn direction, the down arrow makes a quarter turn and the corner
// arrow half of that. Hit testing and drawing must pass the same pitch for a knob, or the
// clickable area leaves the visible arrow.
constexpr double kKnobAcrossPitch = 0, kKnobDownPitch = std::numbers::pi / 2, kKnobCornerPitch = std::numbers::pi / 4;
constexpr double kTextKnobFallbackHalfHandle = 4;

} // namespace

// The unit behind the handle sizes here: arrows, link offsets, line widths and the minimum box
// sizes are multiples of it. An area without a controller still gets a usable value, 4.
double CLVTextArea::halfHandleWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : kTextKnobFallbackHalfHandle;
}

// With a half handle of 4 this gives 12.16 by 10. The size is that of the unturned arrow; pitch
// and text angle are left out.
Size CLVTextArea::stretchHandleSize() const
{
    const double a = halfHandleWidth();
    return {kStretchArrowLength * a, kStretchArrowWidth * a};
}

// Measured from the box's centre along its unturned width, so a box 200 wide has its angle handle
// 80 from the centre.
double CLVTextArea::angleHandlePointDistance()
{
    return kAngleHandleDistance * hiddenBounds().size.width;
}

// Knobs 1 to 8 run row by row from the corner with the smallest x and y, leaving out the centre; 9
// to 12 are the arrows and the angle handle, 13 and 14 the link handles. A number outside these
// keeps the default offset. The result is already turned, so it must not be used under a context
// that carries the text rotation as well.
Point CLVTextArea::rotatedPointForKnob(Index knob)
{
    const Rect box = hiddenBounds();
    const double w = box.size.width, h = box.size.height, a = halfHandleWidth();
    const Size arrow = stretchHandleSize();
    const double link = 2.4 * a;
    Point offset;
    switch (knob) {
    case 1: offset = {-w / 2, -h / 2}; break;
    case 2: offset = {0, -h / 2}; break;
    case 3: offset = {w / 2, -h / 2}; break;
    case 4: offset = {-w / 2, 0}; break;
    case 5: offset = {w / 2, 0}; break;
    case 6: offset = {-w / 2, h / 2}; break;
    case 7: offset = {0, h / 2}; break;
    case 8: offset = {w / 2, h / 2}; break;
    // Leaves room for the arrow's length and one half handle before the edge. With a width of 200
    // and a half handle of 4 the arrow starts at 83.84 and its far tip reaches 96.
    case kKnobAcross: offset = {w / 2 - a - arrow.width, h / 4}; break;
    case kKnobDown: offset = {0.3 * w, h / 2 - a - arrow.height}; break;
    case kKnobCorner: offset = {w / 2 - a - arrow.width, h / 2 - a - arrow.height}; break;
    case kKnobAngle: offset = {angleHandlePointDistance(), 0}; break;
    // The two link points mirror each other through the centre, just outside the left and right
    // edges. For a 200 by 80 box and a half handle of 4, link is 9.6, which puts knob 13 at
    // (-109.6, -25.2) and knob 14 at (109.6, 25.2) before turning.
    case 13: offset = {-(w / 2 + link), -(0.375 * h - link / 2)}; break;
    case 14: offset = {w / 2 + link, 0.375 * h - link / 2}; break;
    default: break;
    }
    const Point centre = box.center();
    return rotationAboutCentre().transformPoint(centre + offset);
}

// Builds the arrow at the origin in real size and then places it. The path serves both the fill
// and, through its bounds, the hit test.
BezierPath CLVTextArea::placedStretchHandlePath(Index knob, double pitch)
{
    const double a = halfHandleWidth();
    BezierPath arrow;
    for (std::size_t i = 0; i < std::size(kStretchArrowPoints); ++i) {
        const Point point{kStretchArrowPoints[i][0] * a, kStretchArrowPoints[i][1] * a};
        if (i == 0)
            arrow.moveTo(point);
        else
            arrow.lineTo(point);
    }
    arrow.closePath();
    // The order matters: pitch and text angle turn the arrow about its first tip while that is
    // still at the origin, and the translation comes last. Moving it first would swing the arrow
    // around the origin of the coordinate system.
    AffineTransform place = AffineTransform::rotationRadians(pitch);
    place.append(AffineTransform::rotationRadians(rotateRadiansText_));
    const Point at = rotatedPointForKnob(knob);
    place.append(AffineTransform::translation(at.x, at.y));
    return arrow.transformed(place);
}

// Compares the upright bounds of the turned arrows, so the answer depends on the text angle as
// well as the box size. In an upright box 200 by 60 with a half handle of 4, the across arrow
// covers y 10 to 20 and the corner arrow starts at about 15.3, so the corner arrow is dropped; at
// a height of 80 they just clear each other.
bool CLVTextArea::roomForCornerStretch()
{
    const Rect across = placedStretchHandlePath(kKnobAcross, kKnobAcrossPitch).bounds();
    const Rect corner = placedStretchHandlePath(kKnobCorner, kKnobCornerPitch).bounds();
    const Rect down = placedStretchHandlePath(kKnobDown, kKnobDownPitch).bounds();
    return !rectsIntersect(corner, across) && !rectsIntersect(corner, down);
}

// Half the arc's opening, or 0 when no arc is to be drawn. A quarter of the height over half the
// width gives the angle, which is divided by 1.5 and capped: a 200 by 80 box gives about 11.3 and
// so 7.5 degrees, a 200 by 200 box about 17.7 and so 15.
double CLVTextArea::angleHandleSpanDegrees()
{
    const Rect box = hiddenBounds();
    const double w = box.size.width, h = box.size.height;
    if (w <= 0)
        return 0;
    const double e = std::atan2(h / 4, w / 2);
    // The product comes to a fifth of the box's height, so the arc is left out on boxes lower than
    // ten half handles, whatever their width.
    if (std::tan(e) * angleHandlePointDistance() < 2 * halfHandleWidth())
        return 0;
    return std::min(kAngleArcMaxSpan, std::fabs(degreesFromRadians(e)) / kAngleArcSpanDivisor);
}

// The first hit wins, so a resize knob takes the click where it overlaps an arrow, and an arrow
// where it overlaps a link handle. Arrows are hit by their bounding rectangle, not their outline.
// The result is 0 when nothing is hit.
Index CLVTextArea::textBoxKnobUnderPoint(Point point)
{
    for (Index knob = 1; knob <= 8; ++knob) {
        if (rectContainsPoint(handleHitRectAtPoint(rotatedPointForKnob(knob)), point))
            return knob;
    }
    if (rectContainsPoint(placedStretchHandlePath(kKnobAcross, kKnobAcrossPitch).bounds(), point))
        return kKnobAcross;
    if (rectContainsPoint(placedStretchHandlePath(kKnobDown, kKnobDownPitch).bounds(), point))
        return kKnobDown;
    // The same condition decides whether the corner arrow is drawn, so a click cannot land on one
    // that was left out for lack of room.
    if (roomForCornerStretch() && rectContainsPoint(placedStretchHandlePath(kKnobCorner, kKnobCornerPitch).bounds(), point))
        return kKnobCorner;
    return linkKnobUnderPoint(point);
}

Index CLVTextArea::rotateKnobUnderPoint(Point point)
{
    return rectContainsPoint(handleHitRectAtPoint(rotatedPointForKnob(kKnobAngle)), point) ? kKnobAngle : 0;
}

// Text inside another graphic leaves resizing to its container, so the area's own box, arrow and
// link knobs are not tested there. The angle handle is asked last in both cases and loses to a
// knob that overlaps it.
Index CLVTextArea::knobUnderPoint(Point point)
{
    Index knob = 0;
    if (const std::shared_ptr<CLVGraphic> container = containingGraphic_.lock())
        knob = container->graphicKnobUnderPoint(point);
    else
        knob = textBoxKnobUnderPoint(point);
    return knob != 0 ? knob : rotateKnobUnderPoint(point);
}

// Answers which knob a double click should reset, or 0 for none; it changes nothing itself. Resize
// and link knobs also end in 0.
Index CLVTextArea::doubleClickClearStretchWithHitPoint(Point point)
{
    const Index knob = knobUnderPoint(point);
    if (knob == kKnobAcross || knob == kKnobDown || knob == kKnobCorner)
        return knob;
    if (knob == kKnobAngle && std::fabs(rotateRadiansText_) > kAngleDoubleClickThreshold)
        return kKnobAngle;
    return 0;
}

void CLVTextArea::drawHandlesInView(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const double a = halfHandleWidth();
    BezierPath box = textBoxPath();
    box.setLineWidth(kSelectedBoxLineWidth * a);
    // With a container, the container's handles stand in for the area's own and the text box gets
    // just a border. A selected container ends the method before either is drawn.
    if (const std::shared_ptr<CLVGraphic> container = containingGraphic_.lock()) {
        if (container->selected())
            return;
        container->drawHandlesInView(view);
        context->setStrokeColor(textAreaNamedColor(documentServices().theme, "CLV_Text_Contained_Selected_Border", {0.2, 0.6, 0.3, 1}));
        context->strokePath(box);
        return;
    }
    const bool nested = matchedGroupNested();
    const DocumentControllerHost *controller = graphicController();
    const bool mainWindow = !controller || controller->windowIsMain();
    context->saveGraphicsState();
    // From here to the restore, points are those of the unturned box and the context does the
    // turning.
    context->concatTransform(textRotationTransform());
    context->setStrokeColor(textAreaNamedColor(documentServices().theme, "CLV_Text_Selected_NotEdit_Border", {0.5, 0.5, 0.5, 1}));
    context->strokePath(box);
    for (Index knob = 1; knob <= 8; ++knob) {
        // Leaves the four corner knobs 1, 3, 6 and 8.
        if (nested && (knob == 2 || knob == 4 || knob == 5 || knob == 7))
            continue;
        drawHandleAtPoint(graphicPointForKnob(knob), view);
    }
    if (!nested) {
        const GraphicsColor rotateColor = documentServices().theme.color(kTextRotateHandleColor, mainWindow);
        const Point centre = hiddenBounds().center();
        const double distance = angleHandlePointDistance();
        if (const double span = angleHandleSpanDegrees(); span > 0) {
            BezierPath arc;
            // Runs through angle 0, where the angle handle sits, with the same radius as the
            // handle's distance, so the handle lies on the middle of the arc.
            arc.appendArc(centre, distance, span, -span, true);
            arc.setLineWidth(kAngleArcLineWidth * a);
            context->setStrokeColor(rotateColor);
            context->strokePath(arc);
        }
        drawAngleHandleInView(view);
    }
    context->restoreGraphicsState();
    if (nested)
        return;
    // These two come after the restore because their points and paths already include the text
    // angle; under the rotated context they would be turned twice.
    drawLinkHandlesInView(view);
    drawStretchHandlesInView();
}

// Passes an unturned point and relies on the caller having put the text rotation on the context,
// as drawHandlesInView does.
void CLVTextArea::drawAngleHandleInView(GraphicViewHost *view)
{
    const DocumentControllerHost *controller = graphicController();
    const bool mainWindow = !controller || controller->windowIsMain();
    const Point centre = hiddenBounds().center();
    drawHandleAtPoint({centre.x + angleHandlePointDistance(), centre.y}, view, documentServices().theme.color(kTextRotateHandleColor, mainWindow));
}

void CLVTextArea::drawStretchHandlesInView()
{
    GraphicsContext *context = GraphicsContext::current();
    // With a half handle of 4 a box 36 high shows no arrows and one slightly higher does.
    if (!context || hiddenBounds().size.height <= kStretchArrowMinBoxHeight * halfHandleWidth())
        return;
    const DocumentControllerHost *controller = graphicController();
    const bool mainWindow = !controller || controller->windowIsMain();
    context->setFillColor(documentServices().theme.color(kTextStretchColor, mainWindow));
    context->fillPath(placedStretchHandlePath(kKnobAcross, kKnobAcrossPitch));
    context->fillPath(placedStretchHandlePath(kKnobDown, kKnobDownPitch));
    if (roomForCornerStretch())
        context->fillPath(placedStretchHandlePath(kKnobCorner, kKnobCornerPitch));
}

} // namespace velloran
