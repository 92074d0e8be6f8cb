#include "model/shapes/arcs/CLVArc.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "model/graphic/GraphicKind.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/path/conversions/PathConversionClassNames.h"

#include "attributes/CLVGraphicStyle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Axis factors this close to 1 leave the arc circular.
constexpr double kArcAxisUnitTolerance = 1e-4;
// A new arc runs from 30 to 330 degrees.
constexpr double kDefaultArcStartDegrees = 30;
constexpr double kDefaultArcEndDegrees = 330;

// The default arc of a new graphic, centred in the rectangle inset by half the line width of the
// style for new graphics, as large as fits.
std::shared_ptr<CLVGraphic> defaultArcInRect(const CLVGraphicClass &graphicClass, const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *arc = graphicOfKind<CLVArc>(graphic.get());
    if (!arc)
        return nullptr;
    const std::shared_ptr<const CLVGraphicStyle> style = arc->graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    const Rect frame = rectInset(bounds, inset, inset);
    arc->setCenterArc({frame.midX(), frame.midY()});
    arc->setRadiusArc(std::max(0.0, std::min(frame.width(), frame.height()) / 2));
    arc->setStartAngleArc(kDefaultArcStartDegrees * std::numbers::pi / 180);
    arc->setEndAngleArc(kDefaultArcEndDegrees * std::numbers::pi / 180);
    arc->bezCreate();
    return graphic;
}

} // namespace

const CLVGraphicClass &CLVArc::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVArcClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVArc>,
        .menuNameKey = "Arc",
        .makeDefault = [](const Rect &bounds) { return defaultArcInRect(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVArc>(source);
        },
    };
    return graphicClass;
}

std::shared_ptr<CLVArc> CLVArc::defaultGraphicWithZone(const Rect &bounds)
{
    // The kind's own table makes only graphics of the kind.
    return std::static_pointer_cast<CLVArc>(staticGraphicClass().defaultGraphicWithZone(bounds));
}

const CLVGraphicClass &CLVArc::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVArc::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVBezier::copyWithZone();
    if (auto *arc = graphicOfKind<CLVArc>(copy.get())) {
        arc->startAngle_ = startAngle_;
        arc->endAngle_ = endAngle_;
        arc->orientation_ = orientation_;
        arc->center_ = center_;
        arc->radius_ = radius_;
        arc->axes_ = axes_;
        arc->clockwise_ = clockwise_;
        arc->bezCreate();
    }
    return copy;
}

AffineTransform CLVArc::orientationTransform() const
{
    if (std::abs(axes_.x - 1) <= kArcAxisUnitTolerance && std::abs(axes_.y - 1) <= kArcAxisUnitTolerance)
        return AffineTransform::identity();
    // p -> c + R(orientation) S(axes) (p - c).
    AffineTransform map = AffineTransform::translation(-center_.x, -center_.y);
    map.append(AffineTransform::scaling(axes_.x, axes_.y));
    map.append(AffineTransform::rotationRadians(orientation_));
    map.append(AffineTransform::translation(center_.x, center_.y));
    return map;
}

void CLVArc::bezCreate()
{
    BezierPath arc;
    if (std::isfinite(radius_) && std::isfinite(startAngle_) && std::isfinite(endAngle_) && isFinitePoint(center_)
        && isFinitePoint(axes_) && std::isfinite(orientation_))
        arc.appendArc(center_, radius_, degreesFromRadians(startAngle_), degreesFromRadians(endAngle_), !clockwise_);
    const AffineTransform map = orientationTransform();
    setBezPath(map.isIdentity() ? std::move(arc) : map.transformPath(arc));
}

void CLVArc::moveBy(double dx, double dy)
{
    center_ = {center_.x + dx, center_.y + dy};
    CLVBezier::moveBy(dx, dy);
}

PlistDictionary CLVArc::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVBezier::propertyListWith(writing);
    const int digits = writing.digits;
    const auto put = [&propertyList](const char *key, const QString &text) {
        propertyList.insert(QString::fromLatin1(key), PlistValue::string(text));
    };
    put(kArcCenterKey, compactPointString(digits, center_));
    put(kArcRadiusKey, compactNumberString(digits, radius_));
    put(kArcStartAngleKey, compactNumberString(digits, startAngle_));
    put(kArcEndAngleKey, compactNumberString(digits, endAngle_));
    put(kArcOrientationKey, compactNumberString(digits, orientation_));
    put(kArcAxesKey, compactPointString(digits, axes_));
    put(kArcClockwiseKey, clockwise_ ? QStringLiteral("YES") : QStringLiteral("NO"));
    return propertyList;
}

void CLVArc::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVBezier::loadPropertyListRepresentation(propertyList);
    if (const std::optional<double> orientation = arcShapeNumber(propertyList, kArcOrientationKey))
        orientation_ = *orientation;
    if (const std::optional<double> radius = arcShapeNumber(propertyList, kArcRadiusKey))
        radius_ = *radius;
    if (const std::optional<double> start = arcShapeNumber(propertyList, kArcStartAngleKey))
        startAngle_ = *start;
    if (const std::optional<double> end = arcShapeNumber(propertyList, kArcEndAngleKey))
        endAngle_ = *end;
    if (const std::optional<Point> axes = arcShapePoint(propertyList, kArcAxesKey))
        axes_ = *axes;
    if (const std::optional<Point> center = arcShapePoint(propertyList, kArcCenterKey))
        center_ = *center;
    const PlistValue &clockwise = propertyList.value(QString::fromLatin1(kArcClockwiseKey));
    if (clockwise.isString())
        clockwise_ = clockwise.toString() == QStringLiteral("YES");
}

} // namespace velloran
