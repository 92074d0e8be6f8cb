// The image graphic's knobs, knob-drag resize, snapping points, measured size, capability
// answers and conversion back to the graphics it was rendered from. Every resize is a scaling
// appended to the combined transforms about a hold point.
#include "model/image/CLVImage.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/graphic/RectSnappingPoints.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A corner drag with Command never leaves a side shorter than this many half handle widths.
constexpr double kCommandMinimumSideHalfHandles = 7;
// A side turned inside out by less than this becomes this wide.
constexpr double kSmallestSide = 0.5;
// Uniform scaling needs a new width above this.
constexpr double kUniformMinimumWidth = 3;
// Command or Control: the corner drag keeps the aspect ratio.
constexpr std::uint64_t kUniformScalingModifierMask = kCommandKeyModifierFlag | kControlKeyModifierFlag;

bool isCornerKnob(Index knob)
{
    return knob == kTopLeftKnob || knob == kTopRightKnob || knob == kBottomLeftKnob || knob == kBottomRightKnob;
}
bool isLeftKnob(Index knob)
{
    return knob == kTopLeftKnob || knob == kLeftCenterKnob || knob == kBottomLeftKnob;
}
bool isRightKnob(Index knob)
{
    return knob == kTopRightKnob || knob == kRightCenterKnob || knob == kBottomRightKnob;
}
bool isTopKnob(Index knob)
{
    return knob == kTopLeftKnob || knob == kTopCenterKnob || knob == kTopRightKnob;
}
bool isBottomKnob(Index knob)
{
    return knob == kBottomLeftKnob || knob == kBottomCenterKnob || knob == kBottomRightKnob;
}

// A raw side below 0 turned the rectangle inside out: it becomes its mirror's length.
double soundSide(double raw)
{
    if (raw < 0)
        return raw > -kSmallestSide ? kSmallestSide : -raw;
    return std::max(raw, kSmallestSide);
}

} // namespace

Index CLVImage::knobUnderPoint(Point point)
{
    // Knobs 1 to 8 in order: where hit squares overlap, the lower number wins.
    return graphicKnobUnderPoint(point);
}

void CLVImage::drawHandlesInView(GraphicViewHost *view)
{
    graphicDrawHandlesInView(view, hiddenBounds());
}

void CLVImage::checkKnobTrackingWithModifiers(std::uint64_t modifierFlags)
{
    if (modifierFlags & kCommandKeyModifierFlag)
        setFlag(kGraphicFlagKnobTracking, true);
}

Index CLVImage::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Rect bounds = hiddenBounds();
    const double x = bounds.origin.x;
    const double y = bounds.origin.y;
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    const double dx = vector.x;
    const double dy = vector.y;
    // A picture without width or height has no scale to change: the factors would be infinite.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) || !std::isfinite(dx) || !std::isfinite(dy)
        || knob < kTopLeftKnob || knob > kBottomRightKnob) {
        vector = {0, 0};
        return knob;
    }
    const Point before = pointForKnob(knob);

    if ((modifierFlags & kCommandKeyModifierFlag) && isCornerKnob(knob)) {
        const DocumentControllerHost *controller = graphicController();
        const double m = kCommandMinimumSideHalfHandles * (controller ? controller->graphicHalfHandleWidth() : 0);
        const bool leftShrinks = isLeftKnob(knob) && dx > 0 && w - dx < m;
        const bool rightShrinks = isRightKnob(knob) && dx < 0 && w + dx < m;
        const bool topShrinks = isTopKnob(knob) && dy > 0 && h - dy < m;
        const bool bottomShrinks = isBottomKnob(knob) && dy < 0 && h + dy < m;
        if (leftShrinks || rightShrinks || topShrinks || bottomShrinks) {
            vector = {0, 0};
            return knob;
        }
    }

    const CLVLock &lock = clvLock() ? *clvLock() : *CLVLock::sharedDefaultDefault();
    const bool centerLock = lock.centerLockWithModifier(modifierFlags);
    const double reach = centerLock ? 2 : 1;
    const double rawWidth = isLeftKnob(knob) ? w - reach * dx : isRightKnob(knob) ? w + reach * dx : w;
    const double rawHeight = isTopKnob(knob) ? h - reach * dy : isBottomKnob(knob) ? h + reach * dy : h;

    Index held = knob;
    if (rawWidth < 0)
        held = flipKnob(held, true);
    if (rawHeight < 0)
        held = flipKnob(held, false);
    const double width = soundSide(rawWidth);
    const double height = soundSide(rawHeight);

    double sx = width / w;
    double sy = height / h;
    if ((modifierFlags & kUniformScalingModifierMask) && width > kUniformMinimumWidth && isCornerKnob(held)) {
        const double uniform = centerLock ? std::min(sx, sy) : (sx + sy) / 2;
        sx = uniform;
        sy = uniform;
    }
    if (rawWidth < 0)
        sx = -sx;
    if (rawHeight < 0)
        sy = -sy;

    // The side opposite the dragged knob stays, even when the picture turns over about it.
    const Point hold = centerLock ? bounds.center()
                                  : Point{isLeftKnob(knob) ? x + w : x, isTopKnob(knob) ? y + h : y};
    scaleImage(AffineTransform::scaling(sx, sy), hold);
    invalidateBounds();
    const Point after = pointForKnob(held);
    vector = {after.x - before.x, after.y - before.y};
    return held;
}

Size CLVImage::reportingSize() const
{
    const Size size = sourceImageSize();
    const CLVAffineTrans *transform = graphicTransform();
    if (!transform)
        return size;
    const AffineTransform &t = *transform;
    // The lengths of the images of the unit x and y vectors.
    return {size.width * std::hypot(t.m11, t.m12), size.height * std::hypot(t.m21, t.m22)};
}

bool CLVImage::hasContent(std::int32_t metric)
{
    return metric == kContentMetricBytes;
}

std::int32_t CLVImage::primaryContentMetric()
{
    return kContentMetricBytes;
}

double CLVImage::metricForContent(std::int32_t metric)
{
    if (metric != kContentMetricBytes)
        return 0;
    if (imageData_)
        return double(imageData_->size());
    return image_.isNull() ? 0 : double(image_.depth()) * image_.height() * image_.width() / 8;
}

std::optional<std::vector<CLVReportInfo>> CLVImage::dimensionReport(std::int32_t kind, Index, const CLVConnectorSpec *)
{
    return boundsReport(kind);
}

Point CLVImage::snappingPointAtIndex(Index index) const
{
    return rectSnappingPointAtIndex(const_cast<CLVImage *>(this)->hiddenBounds(), index);
}

bool CLVImage::acceptsDashes() const
{
    return graphicStyle() && graphicStyle()->drawsLine();
}

bool CLVImage::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&this->graphicClass() == &graphicClass)
        return false;
    if (!sourceGraphic_)
        return false;
    if (sourceGraphic_->graphicClass().isKindOf(graphicClass))
        return true;
    return sourceGraphic_->acceptsConvertToClass(graphicClass);
}

CLVGraphic::GraphicList CLVImage::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (!sourceGraphic_)
        return {};
    // The image's own source is never handed out: a copy, or what the source converts to.
    GraphicList graphics = sourceGraphic_->graphicClass().isKindOf(graphicClass)
                               ? GraphicList{sourceGraphic_->copyWithZone()}
                               : sourceGraphic_->convertToClass(graphicClass);
    graphics = prepareArrayForTransform(graphics);
    const CLVAffineTrans transform(combinedTransforms());
    for (const auto &graphic : graphics)
        if (graphic)
            graphic->transformGraphic(transform);
    return graphics;
}

CLVGraphic::GraphicList CLVImage::prepareArrayForTransform(const GraphicList &graphics) const
{
    const AffineTransform transform = combinedTransforms();
    const bool turns = transformHasShearOrRotation(transform);
    const bool uneven = transformScalesUnevenly(transform);
    if ((!turns && !uneven) || graphics.empty())
        return graphics;
    const auto accepts = [&](const CLVGraphic &graphic) {
        return (!turns || graphic.acceptsRotationTransform()) && (!uneven || graphic.acceptsScalingTransform());
    };
    if (std::all_of(graphics.begin(), graphics.end(), [&](const auto &graphic) { return !graphic || accepts(*graphic); }))
        return graphics;
    GraphicList prepared;
    for (const auto &graphic : graphics) {
        const CLVGraphicClass *conversion = nullptr;
        if (graphic && uneven && !graphic->acceptsScalingTransform())
            conversion = graphic->conversionClassForScaling();
        else if (graphic && turns && !graphic->acceptsRotationTransform())
            conversion = graphic->conversionClassForRotation();
        if (conversion) {
            GraphicList converted = graphic->convertToClass(*conversion);
            prepared.insert(prepared.end(), converted.begin(), converted.end());
        } else {
            prepared.push_back(graphic);
        }
    }
    return prepared;
}

} // namespace velloran
