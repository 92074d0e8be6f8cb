#include "model/shapes/stellate/CLVEquilateralPolygon.h"

#include "foundation/Angles.h"
#include "model/document/DocumentServices.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/StellateSidesHost.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/path/conversions/PathConversionClassNames.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// A stored count beyond this is not a polygon anyone drew: it is refused like a bad one.
constexpr double kEquilateralPolygonMaximumSides = 100000;
// A default polygon made in a rectangle without width is made this size.
constexpr double kDefaultStellateExtent = 100;
// A default polygon's inside radius, as a fraction of its frame's width.
constexpr double kDefaultStellateInsideFraction = 0.2;

} // namespace

const CLVGraphicClass &CLVEquilateralPolygon::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVEquilateralPolygonClassName,
        .superclass = &CLVPolygon::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVEquilateralPolygon>,
        .menuNameKey = "Equilateral Polygon",
        .makeDefault = [](const Rect &bounds) { return defaultPolygonInRect(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVEquilateralPolygon>(source);
        },
        .createsByDragging = true,
        // Its sides are built from one stored number.
        .storedPathElements = [](const PlistDictionary &propertyList) -> std::uint64_t {
            const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
            return sides && *sides <= kEquilateralPolygonMaximumSides && *sides >= kEquilateralPolygonMinimumSides
                ? static_cast<std::uint64_t>(*sides)
                : 0;
        },
    };
    return graphicClass;
}

std::shared_ptr<CLVEquilateralPolygon> CLVEquilateralPolygon::defaultGraphicWithZone(const Rect &bounds)
{
    // The kind's own table makes only graphics of the kind.
    return std::static_pointer_cast<CLVEquilateralPolygon>(staticGraphicClass().defaultGraphicWithZone(bounds));
}

const CLVGraphicClass &CLVEquilateralPolygon::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVEquilateralPolygon::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVPolygon::copyWithZone();
    if (auto *polygon = graphicOfKind<CLVEquilateralPolygon>(copy.get())) {
        polygon->startAngle_ = startAngle_;
        polygon->sides_ = sides_;
        polygon->center_ = center_;
        polygon->radius_ = radius_;
        polygon->insideRadius_ = insideRadius_;
        polygon->bezCreate();
    }
    return copy;
}

void CLVEquilateralPolygon::setSidesStellate(Index sides)
{
    if (sides >= kEquilateralPolygonMinimumSides)
        sides_ = sides;
}

GraphicRole *CLVEquilateralPolygon::roleFor(RoleId id)
{
    return id == RoleId::StellateDetails ? roleAs<StellateDetailsRole>(this) : CLVPolygon::roleFor(id);
}

double CLVEquilateralPolygon::sideLengthEPoly() const
{
    return 2 * radius_ * std::sin(std::numbers::pi / double(sides_));
}

void CLVEquilateralPolygon::setRadiusFromSideLength(double side)
{
    radius_ = side / 2 / std::sin(std::numbers::pi / double(sides_));
    bezCreate();
}

Index CLVEquilateralPolygon::stepNSidesStellate(Index step) const
{
    return step > 0 ? sides_ + 1 : sides_ - 1;
}

Index CLVEquilateralPolygon::allowedNSidesForRequestedNSides(Index requested) const
{
    return requested;
}

Index CLVEquilateralPolygon::sidesForControlValue(Index value) const
{
    if (value == sides_ + 1)
        return stepNSidesStellate(1);
    if (value == sides_ - 1)
        return stepNSidesStellate(-1);
    return allowedNSidesForRequestedNSides(value);
}

Index CLVEquilateralPolygon::creationSidesStellate(const DocumentServices &services)
{
    if (const StellateSidesHost *host = services.stellateSides) {
        const Index sides = host->panelStellateSides();
        if (sides >= kEquilateralPolygonMinimumSides && sides <= kStellateCreationMaximumSides)
            return sides;
    }
    return kStellateDefaultSides;
}

std::shared_ptr<CLVGraphic> CLVEquilateralPolygon::defaultPolygonInRect(const CLVGraphicClass &graphicClass,
                                                                        const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *polygon = graphicOfKind<CLVEquilateralPolygon>(graphic.get());
    if (!polygon)
        return nullptr;
    Rect frame = bounds;
    if (frame.width() == 0)
        frame = Rect{frame.minX(), frame.minY(), kDefaultStellateExtent, kDefaultStellateExtent};
    const std::shared_ptr<const CLVGraphicStyle> style = polygon->graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    frame = rectInset(frame, inset, inset);
    polygon->setSidesStellate(creationSidesStellate(DocumentServices::none()));
    polygon->center_ = {frame.midX(), frame.midY()};
    polygon->radius_ = frame.width() / 2;
    polygon->insideRadius_ = kDefaultStellateInsideFraction * frame.width();
    polygon->startAngle_ = 0;
    polygon->bezCreate();
    return graphic;
}

Point CLVEquilateralPolygon::apexEPoly(Index index) const
{
    if (sides_ < 1)
        return center_;
    const Index j = wrapIndex(index, sides_);
    const double a = 2 * std::numbers::pi / static_cast<double>(sides_) * static_cast<double>(j) + startAngle_;
    return {center_.x + radius_ * std::cos(a), center_.y + radius_ * std::sin(a)};
}

void CLVEquilateralPolygon::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    if (sides_ < kEquilateralPolygonMinimumSides)
        return;
    p.moveTo(apexEPoly(0));
    for (Index i = 1; i < sides_; ++i)
        p.lineTo(apexEPoly(i));
    if (reversedPath()) {
        BezierPath reversed = velloran::reversePath(p);
        reversed.closePath();
        setBezPath(std::move(reversed));
    } else {
        p.closePath();
    }
}

PlistDictionary CLVEquilateralPolygon::propertyListRepresentation()
{
    PlistDictionary propertyList = CLVPolygon::propertyListRepresentation();
    const int digits = currentArchivePrecision();
    const auto put = [&propertyList](const char *key, const QString &text) {
        propertyList.insert(QString::fromLatin1(key), PlistValue::string(text));
    };
    put(kStellateStartAngleKey, compactNumberString(digits, degreesFromRadians(startAngle_)));
    put(kStellateNumberSidesKey, QString::number(sides_));
    put(kStellateCenterKey, compactPointString(digits, center_));
    put(kStellateRadiusKey, compactNumberString(digits, radius_));
    put(kStellateInsideRadiusKey, compactNumberString(digits, insideRadius_));
    return propertyList;
}

void CLVEquilateralPolygon::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVPolygon::loadPropertyListRepresentation(propertyList);
    if (const std::optional<double> degrees = arcShapeNumber(propertyList, kStellateStartAngleKey))
        startAngle_ = radiansFromDegrees(*degrees);
    if (const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
        sides && *sides <= kEquilateralPolygonMaximumSides)
        setSidesStellate(static_cast<Index>(*sides));
    if (const std::optional<Point> center = arcShapePoint(propertyList, kStellateCenterKey))
        center_ = *center;
    if (const std::optional<double> radius = arcShapeNumber(propertyList, kStellateRadiusKey))
        radius_ = *radius;
    if (const std::optional<double> inside = arcShapeNumber(propertyList, kStellateInsideRadiusKey))
        insideRadius_ = *inside;
    // The reader builds the outline once every stored value is in (a polygon of 100,000 sides
    // built twice was half of what reading it cost).
}

} // namespace velloran
