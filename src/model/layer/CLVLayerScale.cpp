// The layer's drawing scale: the conversions every number the user reads or types goes through,
// and scale changes that keep the graphics at the same real-world places and sizes.
#include "model/layer/CLVLayer.h"

#include "foundation/CLVAffineTrans.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/AffineTransform.h"
#include "platform/NotificationCenter.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Origins closer than this are the same place, in points.
constexpr double kScaleChangeOriginTolerance = 0.00001;
// Relative factor tolerances: the undoable change is exact to this ...
constexpr double kScaleChangeUndoableFactorTolerance = 0.0000000001;
// ... and the change without undo (pasted layers taking the receiving drawing's scale) to this.
constexpr double kScaleChangeFactorTolerance = 0.00001;

// Gives null for a layer without a document, or whatever the document's own controller pointer is,
// so each caller tests the result before using it.
DocumentControllerHost *layerScaleController(const CLVDocument *document)
{
    return document ? documentContextOf(document)->graphicController() : nullptr;
}

} // namespace

// --- conversions --------------------------------------------------------------------------------

double CLVLayer::nativeLengthFromDocLength(double length) const
{
    // Inverse of the native-to-doc length conversion, without a sign: the axis directions are
    // applied by the x and y variants below, which build on this one.
    return scale_.nativeLengthFromScaleLength(length);
}

// Converts a distance along x, not a position, so the origin plays no part. On a reversed axis the
// sign turns: a move of 10 to the right reads as minus 10 units of whatever the length converts
// to.
double CLVLayer::xDocLengthFromNativeLength(double length) const
{
    const double doc = docLengthFromNativeLength(length);
    return scale_.plusToRight() ? doc : -doc;
}

double CLVLayer::yDocLengthFromNativeLength(double length) const
{
    const double doc = docLengthFromNativeLength(length);
    return scale_.plusDown() ? doc : -doc;
}

double CLVLayer::xNativeLengthFromDocLength(double length) const
{
    // The sign is applied after the unit conversion, mirroring xDocLengthFromNativeLength, so a
    // value sent through both comes back with its sign intact.
    const double native = nativeLengthFromDocLength(length);
    return scale_.plusToRight() ? native : -native;
}

double CLVLayer::yNativeLengthFromDocLength(double length) const
{
    const double native = nativeLengthFromDocLength(length);
    return scale_.plusDown() ? native : -native;
}

// Here the native position is an offset from the measuring origin along the measured axis. With
// the origin at 100 and an offset of 30, the result is 130, or 70 when plus points left.
double CLVLayer::xScreenPositionFromXNativePosition(double x) const
{
    return scale_.plusToRight() ? scale_.origin().x + x : scale_.origin().x - x;
}

double CLVLayer::yScreenPositionFromYNativePosition(double y) const
{
    return scale_.plusDown() ? scale_.origin().y + y : scale_.origin().y - y;
}

Point CLVLayer::nativePositionFromScreenPosition(Point point) const
{
    return {xNativePositionFromXScreenPosition(point.x), yNativePositionFromYScreenPosition(point.y)};
}

// Converts both corners rather than the origin and size, because a reversed axis makes the far
// edge the smaller value. Taking the minimum and the absolute difference gives a rect with a
// non-negative size for each combination of axis directions.
Rect CLVLayer::docRectFromNativeRect(const Rect &rect) const
{
    const double x1 = docLengthFromNativeLength(xNativePositionFromXScreenPosition(rect.minX()));
    const double y1 = docLengthFromNativeLength(yNativePositionFromYScreenPosition(rect.minY()));
    const double x2 = docLengthFromNativeLength(xNativePositionFromXScreenPosition(rect.minX() + rect.width()));
    const double y2 = docLengthFromNativeLength(yNativePositionFromYScreenPosition(rect.minY() + rect.height()));
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
}

// Expects an angle from 0 up to, but not including, a full turn, and gives one in the same range.
// With both axes reversed the two mirrors add up to a half turn: pi/2 becomes 3pi/2 in the first,
// then pi - 3pi/2 = -pi/2, wrapped to 3pi/2.
double CLVLayer::docAngleFromNativeAngle(double radians) const
{
    constexpr double twoPi = 2 * std::numbers::pi;
    // Zero is kept apart because 2pi - 0 would give a full turn, which lies outside the range.
    const auto mirrorAboutXAxis = [](double a) { return a == 0 ? 0.0 : twoPi - a; };
    const auto mirrorLeftToRight = [](double a) {
        const double mirrored = std::numbers::pi - a;
        return mirrored < 0 ? mirrored + twoPi : mirrored;
    };
    double angle = radians;
    if (!scale_.plusDown())
        angle = mirrorAboutXAxis(angle);
    if (!scale_.plusToRight())
        angle = mirrorLeftToRight(angle);
    return angle;
}

// One mirrored axis reverses the sense of rotation; two mirrored axes cancel out, so only a
// difference between the directions matters.
bool CLVLayer::docClockwiseFromNativeClockwise(bool clockwise) const
{
    return scale_.plusToRight() == scale_.plusDown() ? clockwise : !clockwise;
}

// --- transforms of every graphic ----------------------------------------------------------------

void CLVLayer::applyScaleWithTransform(const AffineTransform &transform)
{
    // A copy: a graphic's change may not touch the list, but nothing here relies on that.
    const GraphicList graphics = graphics_;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        applyScaleWithTransform(transform, *graphic);
}

// Mirrors about the vertical line through the current scale's origin, not about each graphic's own
// centre: with the origin at x = 100, a point at 130 lands on 70.
void CLVLayer::xFlipGraphics()
{
    applyScaleWithTransform(AffineTransform::scaling(-1, 1));
}

void CLVLayer::yFlipGraphics()
{
    applyScaleWithTransform(AffineTransform::scaling(1, -1));
}

// Distances from the current origin grow along with the sizes: with factor 2, a point 30 points
// from the origin ends 60 points from it.
void CLVLayer::scaleGraphicsBy(double factor)
{
    applyScaleWithTransform(AffineTransform::scaling(factor, factor));
}

// Shifts each graphic by the vector between the two origins. It calls moveBy directly instead of
// using applyScaleWithTransform, so it does the redisplay, the marker update and the change
// notification itself.
void CLVLayer::moveGraphicsFromOrigin(Point from, Point to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    DocumentControllerHost *controller = layerScaleController(document_);
    // The negative inset widens the area by one point on each side. It is called before and after
    // the move, since the place a graphic leaves needs repainting as much as the place it reaches.
    const auto markForRedisplay = [](CLVGraphic &graphic) {
        if (GraphicViewHost *view = graphic.graphicView())
            view->setNeedsDisplayInRect(rectInset(view->centerScanRect(graphic.drawingBounds()), -1, -1));
    };
    const GraphicList graphics = graphics_;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        graphic->makeBoundsValid();
        markForRedisplay(*graphic);
        graphic->moveBy(dx, dy);
        graphic->didMoveWithVector(dx, dy);
        markForRedisplay(*graphic);
        if (controller)
            controller->updateMarkersForGraphic(*graphic);
    }
    // One notification with the layer as object stands for the whole move. It is held back while
    // the controller reports either hold-off, and is posted when there is no controller.
    if (!(controller && (controller->sizeHoldOffSync() || controller->attributesHoldOffSync())))
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification),
                                                                 this);
}

// --- scale changes ------------------------------------------------------------------------------

void CLVLayer::keepGraphicsInPlaceForScale(const CLVScale &oldScale, const CLVScale &newScale, double factorTolerance)
{
    // The move is left out when both coordinates agree within the tolerance, which also spares the
    // redisplay and the notification.
    const Point oldOrigin = oldScale.origin();
    const Point newOrigin = newScale.origin();
    if (std::abs(oldOrigin.x - newOrigin.x) > kScaleChangeOriginTolerance
        || std::abs(oldOrigin.y - newOrigin.y) > kScaleChangeOriginTolerance)
        moveGraphicsFromOrigin(oldOrigin, newOrigin);
    // Scaling and mirroring happen about the origin of the scale still in force: the old one.
    const CLVScale held = scale_;
    // applyScaleWithTransform takes its centre from scale_, so the old scale is put there for the
    // duration; the oldScale passed in need not equal the layer's present one.
    scale_ = oldScale;
    // Sizes change by old factor over new: going from 48 to 24 doubles a 24 point line to 48
    // points, and 24 x 48 equals 48 x 24, so its real length stays. The tolerance is relative to
    // the sum: 48 against 48.0001 differs by less than 96.0001 x 0.00001 and is left alone, but
    // exceeds the limit at the undoable change's tolerance.
    const double f = oldScale.scaleScale();
    const double g = newScale.scaleScale();
    // A new factor of (almost) zero is skipped, so no graphic is scaled by an infinite factor.
    if (std::abs(f - g) > (f + g) * factorTolerance && std::abs(g) > factorTolerance && std::isfinite(f / g))
        scaleGraphicsBy(f / g);
    if (oldScale.plusToRight() != newScale.plusToRight())
        xFlipGraphics();
    if (oldScale.plusDown() != newScale.plusDown())
        yFlipGraphics();
    // Puts back the scale found on entry. Installing the new one is left to the caller.
    scale_ = held;
}

// Both ways of changing the scale call this after scale_ holds the new value, so the panel and the
// observers can read the new scale from the layer.
void CLVLayer::announceScaleChange()
{
    if (DocumentApplicationHost *application = documentServicesOf(document_).application)
        application->syncScalePanel();
    postScaleChangedNotification(this);
}

// The graphics are always refitted here, unlike in setCLVScale, where the caller chooses, and
// nothing is registered for undo.
void CLVLayer::setWithoutUndoCLVScale(const CLVScale &scale)
{
    const CLVScale oldScale = scale_;
    keepGraphicsInPlaceForScale(oldScale, scale, kScaleChangeFactorTolerance);
    scale_ = scale;
    announceScaleChange();
    DocumentControllerHost *controller = layerScaleController(document_);
    if (controller && controller->isRulerOn())
        controller->invalidateGraphicRulers();
}

// oldScale comes from the caller and is not compared with scale_; both the refit and the undo step
// rely on it. With scaleGraphics false the drawing stays as it is and only its measurements
// change: a one inch line at factor 1 reads two inches at factor 2.
void CLVLayer::setCLVScale(const CLVScale &newScale, const CLVScale &oldScale, bool scaleGraphics)
{
    if (document_) {
        // Copies of both: the caller may go on editing its scale objects.
        const CLVScale undoNew = oldScale;
        const CLVScale undoOld = newScale;
        // The step replays only while the layer is still one of the document's.
        GraphicDocumentContext *document = documentContextOf(document_);
        // Undo runs this same method with the pair swapped, so a change from 48 to 24 is undone by
        // one from 24 to 48. That call registers its own opposite in turn, which is what makes
        // redo work.
        document->undoManager().registerUndo(this, [document, this, undoNew, undoOld, scaleGraphics] {
            if (document->indexForLayer(this) != kNotFound)
                setCLVScale(undoNew, undoOld, scaleGraphics);
        });
    }
    if (scaleGraphics)
        keepGraphicsInPlaceForScale(oldScale, newScale, kScaleChangeUndoableFactorTolerance);
    scale_ = newScale;
    announceScaleChange();
    DocumentControllerHost *controller = layerScaleController(document_);
    if (controller) {
        controller->syncAttributesBar();
        if (controller->isRulerOn())
            controller->refreshRulers();
    }
}

} // namespace velloran
