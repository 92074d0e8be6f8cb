/*
 * Keeps a radial shape as a centre, two radii, a count and a start angle, and treats the outline
 * as something derived from them. Setters and loading change only those values, so the outline
 * stays stale until bezCreate runs, and since that is virtual, the shared code here draws
 * whichever subclass the object is. Copying, reversing, converting and making a default shape
 * therefore all end their changes with a rebuild. Counts go through the virtual setSidesStellate
 * where a subclass may need to adjust them. Drawer parameters and extra stored fractions share one
 * table per class, which saving, loading and the named accessors all walk.
 */
#include "model/shapes/stellate/CLVStellate.h"
#include "model/shapes/stellate/CLVStar.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/StellateSidesHost.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/arcs/ArcShapeKeys.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace velloran {

namespace {

// The radial classes any radial shape converts into.
bool isStellateTarget(const CLVGraphicClass &graphicClass)
{
    // Classes are compared by address, so a class derived from one of these three is not itself a
    // target.
    return &graphicClass == &CLVEquilateralPolygon::staticGraphicClass() || &graphicClass == &CLVStar::staticGraphicClass()
           || &graphicClass == &CLVCrossStar::staticGraphicClass();
}

// A default shape made in a rectangle without width is made this size.
constexpr double kDefaultStellateExtent = 100;
// A default shape's inside radius, as a fraction of its frame's width.
constexpr double kDefaultStellateInsideFraction = 0.2;

} // namespace

// The description is a function-local static: it is built on the first call and every caller gets
// the same object, which is what lets classes be compared by address elsewhere in this code.
const CLVGraphicClass &CLVStellate::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVStellate",
        .superclass = &CLVPolygon::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVStellate>,
        .menuNameKey = "Stellate",
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVStellate>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::NSides; },
        .detailsPage = "Stellate",
        .detailsPageForSubclasses = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVStellate::graphicClass() const
{
    return staticGraphicClass();
}

// The fields are assigned directly instead of through the setters, so a subclass's count rule
// cannot alter a count the source already holds. The rebuild comes last because it reads all five
// of them.
std::shared_ptr<CLVGraphic> CLVStellate::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVPolygon::copyWithZone();
    if (auto *stellate = graphicOfKind<CLVStellate>(copy.get())) {
        stellate->startAngle_ = startAngle_;
        stellate->sides_ = sides_;
        stellate->center_ = center_;
        stellate->radius_ = radius_;
        stellate->insideRadius_ = insideRadius_;
        stellate->bezCreate();
    }
    return copy;
}

Index CLVStellate::stepNSidesStellate(Index step) const
{
    return step > 0 ? sides_ + 1 : sides_ - 1;
}

Index CLVStellate::allowedNSidesForRequestedNSides(Index requested) const
{
    return requested;
}

// The neighbouring values are caught before the general rule because that rule could undo a click.
// A cross star crossing Across with 7 points takes odd counts only: a stepper asks for 8, which
// the allowed-count rule would bring back to 7, while stepping by two gives 9.
Index CLVStellate::sidesForControlValue(Index value) const
{
    if (value == sides_ + 1)
        return stepNSidesStellate(1);
    if (value == sides_ - 1)
        return stepNSidesStellate(-1);
    return allowedNSidesForRequestedNSides(value);
}

Index CLVStellate::creationSidesStellate(const DocumentServices &services)
{
    // The host is optional. Without one, or with a number outside the range, the default count is
    // used: 500 is taken as it is, 501 gives 5.
    if (const StellateSidesHost *host = services.stellateSides) {
        const Index sides = host->panelStellateSides();
        if (sides >= 3 && sides <= kStellateCreationMaximumSides)
            return sides;
    }
    return kStellateDefaultSides;
}

// Null when the class has no maker or makes something that is not a stellate. Both radii come from
// the width, while the height only helps place the centre. A rectangle 200 wide with a line width
// of 2 is inset by 1 to 198, giving an outer radius of 99 and an inside radius of 39.6.
std::shared_ptr<CLVGraphic> CLVStellate::defaultPolygonInRect(const CLVGraphicClass &graphicClass, const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *stellate = graphicOfKind<CLVStellate>(graphic.get());
    if (!stellate)
        return nullptr;
    Rect frame = bounds;
    if (frame.width() == 0)
        frame = Rect{frame.minX(), frame.minY(), kDefaultStellateExtent, kDefaultStellateExtent};
    const std::shared_ptr<const CLVGraphicStyle> style = stellate->graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    frame = rectInset(frame, inset, inset);
    // Set through the virtual setter, so the class may adjust the palette's count before the
    // outline is built.
    stellate->setSidesStellate(creationSidesStellate(DocumentServices::none()));
    stellate->center_ = {frame.midX(), frame.midY()};
    stellate->radius_ = frame.width() / 2;
    stellate->insideRadius_ = kDefaultStellateInsideFraction * frame.width();
    stellate->startAngle_ = 0;
    stellate->bezCreate();
    return graphic;
}

Point CLVStellate::apexEPoly(Index) const
{
    return center_;
}

// Neighbouring vertices lie pi / n apart, half the angle between two points. With 5 points and
// start angle 0, vertex 1 is a notch at 36 degrees and vertex 2 a point at 72. The early return
// also keeps a count of 0 out of the division.
Point CLVStellate::apexStar(Index index) const
{
    if (sides_ < 1)
        return center_;
    // Wrapped before the parity test, so an index past the end still picks the right radius: with
    // 5 points, index 10 is vertex 0 again, on the outer radius.
    const Index j = wrapIndex(index, 2 * sides_);
    const double a = startAngle_ + double(j) * kPi / double(sides_);
    const double r = j % 2 == 0 ? radius_ : insideRadius_;
    return {center_.x + r * std::cos(a), center_.y + r * std::sin(a)};
}

std::shared_ptr<CLVGraphic> CLVStellate::reversePath()
{
    // Arrows at both ends or at neither look the same either way round, so only a one-sided arrow
    // is swapped.
    if (const std::shared_ptr<const CLVArrow> &ends = arrow(); ends && ends->arrowAtFrontEnd() != ends->arrowAtBackEnd()) {
        // The arrow is held as const, so a new one is made from its property list, which carries
        // its other settings over unchanged.
        PlistDictionary swapped = ends->propertyListRepresentation();
        const PlistValue front = swapped.value(QString::fromLatin1(kArrowFrontEndKey));
        const PlistValue back = swapped.value(QString::fromLatin1(kArrowBackEndKey));
        // Both keys go before either is put back. An end whose key was absent then leaves the
        // opposite key absent too, instead of keeping its old value.
        swapped.remove(QString::fromLatin1(kArrowFrontEndKey));
        swapped.remove(QString::fromLatin1(kArrowBackEndKey));
        if (!back.isNone())
            swapped.insert(QString::fromLatin1(kArrowFrontEndKey), back);
        if (!front.isNone())
            swapped.insert(QString::fromLatin1(kArrowBackEndKey), front);
        setArrow(std::make_shared<const CLVArrow>(swapped));
    }
    // The flag must turn before the rebuild, because closeStellateOutline reads it to choose the
    // direction.
    setReversedPath(!reversedPath());
    bezCreate();
    invalidateBounds();
    // Gives null, where shared_from_this would throw, if no shared_ptr owns the shape.
    return weak_from_this().lock();
}

// For a subclass's bezCreate to call once its points are in. The path is reversed while still open
// and closed afterwards, so either direction ends with a single close. The reversed branch
// replaces the stored path, after which the reference p is no longer read.
void CLVStellate::closeStellateOutline()
{
    BezierPath &p = bezPath();
    if (reversedPath()) {
        BezierPath reversed = velloran::reversePath(p);
        reversed.closePath();
        setBezPath(std::move(reversed));
    } else {
        p.closePath();
    }
}

// The built outline is shifted by the base class and not rebuilt here, so both must move by the
// same amount.
void CLVStellate::moveBy(double dx, double dy)
{
    center_ = {center_.x + dx, center_.y + dy};
    CLVPolygon::moveBy(dx, dy);
}

// A single outer radius cannot describe a shape stretched differently in x and y, so such scaling
// needs a general path class.
const CLVGraphicClass *CLVStellate::conversionClassForScaling() const
{
    return &CLVBezier::staticGraphicClass();
}

bool CLVStellate::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportRadius || kind == kReportCenter || kind == kReportPair
        || CLVPolygon::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVStellate::dimensionReport(std::int32_t kind, Index index,
                                                                       const CLVConnectorSpec *spec)
{
    switch (kind) {
    case kReportRadius:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithRadius(radius_)};
    case kReportCenter:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithCenterX(center_.x),
                                          CLVReportInfo::reportWithCenterY(center_.y)};
    case kReportPair:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithPairX(center_.x),
                                          CLVReportInfo::reportWithPairY(center_.y)};
    default:
        return CLVPolygon::dimensionReport(kind, index, spec);
    }
}

Rect CLVStellate::generateSelectedBounds()
{
    Rect bounds = visibleBounds();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const double halfLine = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    const DocumentControllerHost *controller = graphicController();
    const double halfHandle = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    if (halfLine < halfHandle)
        bounds = rectInset(bounds, -halfHandle, -halfHandle);
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

double CLVStellate::bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                          const CLVGraphic *callingGraphic)
{
    switch (stellateSnapSearch()) {
    case SnapSearch::Outline:
        break;
    case SnapSearch::PointsWithCenter:
        return bestSnappingPointDistanceFromPoint(p, pointFound, watchBox, callingGraphic, true);
    case SnapSearch::PointsWithoutCenter:
        return bestSnappingPointDistanceFromPoint(p, pointFound, watchBox, callingGraphic, false);
    }
    return CLVPolygon::bestDistanceFromPoint(p, pointFound, watchBox, callingGraphic);
}

bool CLVStellate::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &this->graphicClass())
        return false;
    return isStellateTarget(graphicClass) || CLVPolygon::acceptsConvertToClass(graphicClass);
}

// The setters only store, so bezCreate has to come last. Each class's count rule still applies: a
// triangle of radius 50 becomes a star of 4 points with an inside radius of 25. If the new object
// offers no stellate role, it is dropped and the polygon's conversion is used.
CLVGraphic::GraphicList CLVStellate::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass == &this->graphicClass())
        return {};
    if (!isStellateTarget(graphicClass) || !graphicClass.makeWithGraphic)
        return CLVPolygon::convertToClass(graphicClass);
    std::shared_ptr<CLVGraphic> made = graphicClass.makeWithGraphic(*this);
    auto *stellate = made ? made->role<StellateDetailsRole>() : nullptr;
    if (!stellate)
        return CLVPolygon::convertToClass(graphicClass);
    stellate->setStartAngleStellate(startAngle_);
    stellate->setCenterStellate(center_);
    stellate->setRadiusStellate(radius_);
    if (auto *crossStar = made->role<CrossStarMethodRole>()) {
        // The method goes first because the counts a cross star allows depend on it.
        crossStar->setMethodCrossStar(kCrossStarAcross);
        stellate->setSidesStellate(stellate->allowedNSidesForRequestedNSides(sides_));
    } else {
        stellate->setSidesStellate(sides_);
    }
    if (stellate->acceptsInsideRadius())
        stellate->setInsideRadiusStellate(radius_ / 2);
    stellate->bezCreate();
    return {made};
}

// The angle is written in degrees although the field holds radians. Lengths and angles are rounded
// to the writer's digits; the count is written as a whole number.
PlistDictionary CLVStellate::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVPolygon::propertyListWith(writing);
    const int digits = writing.digits;
    const auto put = [&propertyList](const char *key, const QString &text) {
        propertyList.insert(QString::fromLatin1(key), PlistValue::string(text));
    };
    put(kStellateStartAngleKey, compactNumberString(digits, degreesFromRadians(startAngle_)));
    put(kStellateNumberSidesKey, QString::number(sides_));
    put(kStellateCenterKey, compactPointString(digits, center_));
    put(kStellateRadiusKey, compactNumberString(digits, radius_));
    put(kStellateInsideRadiusKey, compactNumberString(digits, insideRadius_));
    for (const StellateParameter &row : stellateParameters()) {
        // A row without a key is shown only. The Start Angle row is one, its value being already
        // written under the base key.
        if (row.key)
            put(row.key, compactNumberString(digits, row.value(*this)));
    }
    return propertyList;
}

// An absent key leaves its field as it was. The count goes through the virtual setter, so a
// subclass can adjust it, and a fraction is cut off: 5.9 loads as 5. A count above the maximum is
// passed over and the current one stays.
void CLVStellate::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVPolygon::loadPropertyListRepresentation(propertyList);
    if (const std::optional<double> degrees = arcShapeNumber(propertyList, kStellateStartAngleKey))
        startAngle_ = radiansFromDegrees(*degrees);
    if (const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
        sides && *sides <= double(kStellateMaximumStoredSides))
        setSidesStellate(static_cast<Index>(*sides));
    if (const std::optional<Point> center = arcShapePoint(propertyList, kStellateCenterKey))
        center_ = *center;
    if (const std::optional<double> radius = arcShapeNumber(propertyList, kStellateRadiusKey))
        radius_ = *radius;
    if (const std::optional<double> inside = arcShapeNumber(propertyList, kStellateInsideRadiusKey))
        insideRadius_ = *inside;
    // The kinds' own fractions read strictly: text or a number that is not finite leaves the field.
    for (const StellateParameter &row : stellateParameters()) {
        if (!row.key)
            continue;
        // Stored numbers are in the row's own unit, without shownScale, matching how
        // propertyListWith writes them.
        if (const std::optional<double> stored = stellateStoredNumber(propertyList, row.key))
            row.setValue(*this, *stored);
    }
    // The reader builds the outline once every stored value is in (a polygon of 100,000 sides
    // built twice was half of what reading it cost).
}

GraphicRole *CLVStellate::roleFor(RoleId id)
{
    if (id == RoleId::StellateDetails)
        return roleAs<StellateDetailsRole>(this);
    if (id == StellateRole::kRoleId)
        return roleAs<StellateRole>(this);
    return CLVPolygon::roleFor(id);
}

// The translation is looked up once and kept, so the name listed in the drawer and the name
// matched later are the same string.
const QString &CLVStellate::startAngleParameterName()
{
    static const QString name = clvLocalizedString(QStringLiteral("Start Angle"));
    return name;
}

// The rows are static, so the returned span stays valid. The name is a function address, which
// puts off the translation until a row's name is first asked for.
std::span<const StellateParameter> CLVStellate::stellateBaseParameters()
{
    static const StellateParameter rows[] = {{
        .name = &startAngleParameterName,
        .value = [](const CLVStellate &shape) { return degreesFromRadians(shape.startAngle_); },
        .setValue = [](CLVStellate &shape, double degrees) { shape.startAngle_ = radiansFromDegrees(degrees); },
    }};
    return rows;
}

// Matches the localized name. Rows without a name are stored but not shown, so they can never be
// found here.
const StellateParameter *CLVStellate::shownParameter(const QString &name) const
{
    for (const StellateParameter &row : stellateParameters()) {
        if (row.name && row.name() == name)
            return &row;
    }
    return nullptr;
}

QStringList CLVStellate::stellateParameterNameStrings() const
{
    QStringList names;
    for (const StellateParameter &row : stellateParameters()) {
        if (row.name)
            names << row.name();
    }
    return names;
}

bool CLVStellate::acceptsParameter(const QString &name) const
{
    return shownParameter(name) != nullptr;
}

// shownScale turns the row's value into the one displayed, and setValue divides by it again. With
// a scale of 100, a held 0.4 reads as 40, and setting 40 holds 0.4.
double CLVStellate::valueWithParameter(const QString &name) const
{
    const StellateParameter *row = shownParameter(name);
    return row ? row->value(*this) * row->shownScale : 0;
}

// Changes the field only; the outline follows when the caller rebuilds it.
void CLVStellate::setValue(double value, const QString &name)
{
    if (const StellateParameter *row = shownParameter(name); row && std::isfinite(value))
        row->setValue(*this, value / row->shownScale);
}

} // namespace velloran
