// A text area's geometry is its box (the hidden bounds) turned by its rotation about the box's
// centre. From the two come its drawn and selected bounds, its outline, the rubber-band path and
// the hit test. Bounds count the box as turned above kTextRotationThreshold; the hit test only
// above kTextHitRotationThreshold, and not within it of a whole turn.
#include "text/area/CLVTextArea.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathQueries.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/path/TextShadowDrawing.h"
#include "text/area/CLVTextContainer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Highlights blend more strongly in the main window.
constexpr double kMainWindowCompositeFraction = 0.6;
// Also used when the area has no controller, and so no window to ask.
constexpr double kOtherWindowCompositeFraction = 0.3;
// A stretch this close to 1 is no stretch.
constexpr double kTextStretchTolerance = 0.005;
// The hit test's margin around a turned box, in half handle widths.
constexpr double kTextHitHandleMargin = 3;
// The window controller's handle metrics at 100 %, for an area without a window.
constexpr double kTextFallbackHitDistance = 16;
// Half a handle's width, which the hit test multiplies by kTextHitHandleMargin.
constexpr double kTextFallbackHalfHandleWidth = 4;

// Starts from the first point with no size and not from an empty rectangle at zero, which would
// pull the origin into the bounds. The list must hold at least one point.
Rect boundsOfPoints(std::initializer_list<Point> points)
{
    Rect bounds{*points.begin(), {0, 0}};
    for (Point point : points)
        bounds = rectIncludingPoint(bounds, point);
    return bounds;
}

} // namespace

bool CLVTextArea::isRotatedForBounds() const
{
    return std::fabs(rotateRadiansText_) > kTextRotationThreshold;
}

bool CLVTextArea::isRotatedForHitTest() const
{
    return std::fabs(rotateRadiansText_) > kTextHitRotationThreshold
           && std::fabs(rotateRadiansText_ - 2 * std::numbers::pi) > kTextHitRotationThreshold;
}

// Moves the box's centre to the origin, turns, and moves it back. The order of the appends
// matters: turning first would swing the box around the page's origin. The const_cast is there
// because hiddenBounds is not a const method.
AffineTransform CLVTextArea::rotationAboutCentre() const
{
    const Point centre = const_cast<CLVTextArea *>(this)->hiddenBounds().center();
    AffineTransform transform = AffineTransform::translation(-centre.x, -centre.y);
    transform.append(AffineTransform::rotationRadians(rotateRadiansText_));
    transform.append(AffineTransform::translation(centre.x, centre.y));
    return transform;
}

// The upright rectangle around the turned one, which is larger than the turned shape itself except
// at quarter turns. For a box of 100 by 20 at (0, 0), a quarter turn about (50, 10) gives 20 by
// 100 at (40, -40). The turn is about the box's centre, even when the given rectangle has another.
Rect CLVTextArea::spinBoundsWithRect(const Rect &rect) const
{
    const AffineTransform turn = rotationAboutCentre();
    return boundsOfPoints({turn.transformPoint({rect.minX(), rect.minY()}), turn.transformPoint({rect.maxX(), rect.minY()}),
                           turn.transformPoint({rect.maxX(), rect.maxY()}), turn.transformPoint({rect.minX(), rect.maxY()})});
}

Rect CLVTextArea::boxWithLineAndShadow()
{
    Rect bounds = hiddenBounds();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    // A line is centred on the box's edge, so only half of its width lies outside: a width of 4
    // adds 2 on each side.
    if (style && style->drawsLine())
        bounds = rectInset(bounds, -style->lineWidth() / 2, -style->lineWidth() / 2);
    if (shadowIsOn())
        bounds = unionRectWithLines(bounds, shadowBoundsForText(*graphicShadow(), *this));
    return bounds;
}

Rect CLVTextArea::generateVisibleBounds()
{
    Rect bounds;
    if (isRotatedForBounds()) {
        // The line and shadow are added while the box is upright and then turned along with it.
        // This branch does not go through the base class, so it stores the bounds, marks them
        // valid and drops the old rubber-band path itself.
        bounds = spinBoundsWithRect(adjustBoundsRect(boxWithLineAndShadow()));
        setVisibleBounds(bounds);
        setVisibleBoundsValid(true);
        invalidateBezPathForRubberbandSelect();
        return bounds;
    }
    bounds = CLVGraphic::generateVisibleBounds();
    if (shadowIsOn()) {
        bounds = unionRectWithLines(bounds, shadowBoundsForText(*graphicShadow(), *this));
        // Stored again after widening, so that the cached bounds equal the ones returned.
        setVisibleBounds(bounds);
    }
    // Runs with a shadow of their own draw it beside their glyphs, outside the box.
    if (std::any_of(contents_.runs.begin(), contents_.runs.end(),
                    [](const TextRun &run) { return run.attributes && run.attributes->shadow; })) {
        bounds = generateTextShadowVisibleBoundsWithBounds(bounds);
        setVisibleBounds(bounds);
    }
    return bounds;
}

Rect CLVTextArea::generateSelectedBounds()
{
    const DocumentControllerHost *controller = graphicController();
    const double handleRoom = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    Rect bounds;
    if (isRotatedForBounds()) {
        // The room for the handles is added before the turn, because they sit on the turned box
        // and not on the upright rectangle around it.
        const Rect handles = rectInset(hiddenBounds(), -handleRoom, -handleRoom);
        bounds = spinBoundsWithRect(adjustBoundsRect(rectUnion(boxWithLineAndShadow(), handles)));
    } else {
        const double grow = editingBoxLineWidth() * 0.5 + handleRoom;
        bounds = rectInset(visibleBounds(), -grow, -grow);
    }
    // Link handles and connectors are added once text links exist.
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

Rect CLVTextArea::alignmentBounds()
{
    if (!isRotatedForBounds())
        return hiddenBounds();
    // Leaves out line and shadow as the upright case does, so that objects align to the box
    // itself. bezPath always returns a path here, which makes the direct access valid.
    return bezPath()->bounds();
}

// The corners go around the box, each next to the one before, so joining them in order gives the
// outline without crossing lines.
std::array<Point, 4> CLVTextArea::rotatedCorners() const
{
    const Rect box = const_cast<CLVTextArea *>(this)->hiddenBounds();
    const AffineTransform turn = rotationAboutCentre();
    return {turn.transformPoint({box.minX(), box.minY()}), turn.transformPoint({box.maxX(), box.minY()}),
            turn.transformPoint({box.maxX(), box.maxY()}), turn.transformPoint({box.minX(), box.maxY()})};
}

std::optional<BezierPath> CLVTextArea::bezPath() const
{
    const std::array<Point, 4> corners = rotatedCorners();
    BezierPath outline;
    outline.moveTo(corners[0]);
    for (std::size_t i = 1; i < corners.size(); ++i)
        outline.lineTo(corners[i]);
    outline.closePath();
    return outline;
}

void CLVTextArea::generateBezPathForRubberbandSelect()
{
    const std::array<Point, 4> corners = rotatedCorners();
    BezierPath path;
    path.moveTo(corners[0]);
    for (std::size_t i = 1; i < corners.size(); ++i)
        path.lineTo(corners[i]);
    // Drawn back to the first corner as a line of its own, where bezPath closes the path instead.
    path.lineTo(corners[0]);
    setBezPathForRubberbandSelect(std::move(path));
}

std::optional<BezierPath> CLVTextArea::flowAroundPathFilled(bool *filled)
{
    if (filled)
        *filled = true;
    return bezPath();
}

bool CLVTextArea::graphicIsUnderPoint(Point point)
{
    const DocumentControllerHost *controller = graphicController();
    const double margin = (controller ? controller->graphicHitDistance() : kTextFallbackHitDistance) * 0.5;
    const double handle = kTextHitHandleMargin * (controller ? controller->graphicHalfHandleWidth() : kTextFallbackHalfHandleWidth);
    // A turned box is tested by its real outline, so a click in the empty corners of its upright
    // bounds misses. Without a controller the box grows by 8 + 12 = 20 on each side. With the
    // area's shadow on, the test uses the upright bounds below, which grow by 8 only.
    if (isRotatedForHitTest() && !shadowIsOn()) {
        const Rect grown = rectInset(hiddenBounds(), -(margin + handle), -(margin + handle));
        return clvPathContainsPoint(BezierPath::withRect(grown).transformed(rotationAboutCentre()), point);
    }
    const Rect rect = selected() ? selectedBounds() : visibleBounds();
    return rectContainsPoint(rectInset(rect, -margin, -margin), point);
}

// No transform at all means no stretch. A factor of 1.004 is still within the tolerance, while
// 1.01 counts. Only the horizontal factor is looked at; textYStretched does the same with the
// vertical one.
bool CLVTextArea::textXStretched() const
{
    return combinedTransforms_ && std::fabs(combinedTransforms_->m11 - 1) > kTextStretchTolerance;
}

bool CLVTextArea::textYStretched() const
{
    return combinedTransforms_ && std::fabs(combinedTransforms_->m22 - 1) > kTextStretchTolerance;
}

double CLVTextArea::adjustCompositeFractionForMainWindow() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller && controller->windowIsMain() ? kMainWindowCompositeFraction : kOtherWindowCompositeFraction;
}

} // namespace velloran
