/*
 * Computes a spiral's outline from its turns, stop turn, segments per revolution, profile curve
 * and flattening, and reads and writes those values as property lists. bezCreate steps a
 * revolution value down from the turns to the stop turn, gets each point from pointAtRevolution,
 * which applies the profile and then the flattening, and fits a cubic through each run of four
 * points. The setters and the key loading change just the fields, so bezCreate has to run after
 * them. generatedCubics estimates the number of cubics from two numbers alone, before a path
 * exists.
 */
#include "model/shapes/arcs/CLVSpiral.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicKind.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/arcs/ArcShapeKeys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace velloran {

namespace {

// These texts are the stored keys, shared by the writing and the reading; a changed text would
// leave values stored under the old one unread. The four inner and outer control keys live in the
// dictionary stored under this first one.
constexpr char kSpiralControlsKey[] = "SpiralControls";
constexpr char kSpiralTurnsKey[] = "SpiralTurns";
constexpr char kSpiralStopTurnKey[] = "SpiralStopTurn";
constexpr char kSpiralSegmentsKey[] = "SpiralSegmentsPerRevolution";
constexpr char kSpiralFlattenFactorKey[] = "FlattenFactorSpiral";
constexpr char kSpiralFlattenAxisKey[] = "FlattenAxisDegreesSpiral";
constexpr char kSpiralInnerRadiusKey[] = "SpiralInnerControlRadius";
constexpr char kSpiralInnerTurnsKey[] = "SpiralInnerControlTurns";
constexpr char kSpiralOuterRadiusKey[] = "SpiralOuterControlRadius";
constexpr char kSpiralOuterTurnsKey[] = "SpiralOuterControlTurns";

// Segments per revolution outside these take the default.
constexpr double kSpiralLeastSegments = 1.4;
constexpr double kSpiralMostSegments = 20;
constexpr double kSpiralDefaultSegments = 4;
constexpr double kSpiralDefaultTurns = 3.9;
// Turns at or below this are drawn in fifteen even steps; above it, three per segment.
constexpr double kSpiralShortTurns = 1.5;
// A multiple of three, since each cubic uses up three steps: fifteen make five cubics from the
// turns down to zero.
constexpr double kSpiralShortSteps = 15;
// The generation ends when the next cubic would end this close to the stop turn.
constexpr double kSpiralStopTolerance = 0.004;
// Within this of 1 the flatten factor flattens nothing.
constexpr double kSpiralUnflattened = 0.001;
constexpr double kSpiralLeastFlatten = 0.05;
constexpr double kSpiralMostFlatten = 8;
constexpr double kSpiralLeastFraction = 0.001;

void putNumber(PlistDictionary &dictionary, const char *key, int digits, double value)
{
    dictionary.insert(QString::fromLatin1(key), PlistValue::string(compactNumberString(digits, value)));
}

// Six decimals whatever the archive precision, so 3.9 becomes 3.900000. The default and the
// current values both go through here, and equal numbers therefore give equal text.
void putFormatted(PlistDictionary &dictionary, const char *key, double value)
{
    dictionary.insert(QString::fromLatin1(key), PlistValue::string(QString::asprintf("%f", value)));
}

// A key without a number leaves the target as it was, so a new spiral keeps its defaults and an
// overlay changes just the keys it carries.
void readNumber(const PlistDictionary &dictionary, const char *key, double &into)
{
    if (const std::optional<double> value = arcShapeNumber(dictionary, key))
        into = *value;
}

// The cubic's two control points through four points at t = 0, 1/3, 2/3 and 1.
std::array<Point, 2> controlsThrough(Point p0, Point p1, Point p2, Point p3)
{
    const auto mix = [](double a, Point pa, double b, Point pb, double c, Point pc, double d, Point pd) {
        return Point{(a * pa.x + b * pb.x + c * pc.x + d * pd.x) / 6, (a * pa.y + b * pb.y + c * pc.y + d * pd.y) / 6};
    };
    // Each set of weights adds up to 6, so shifting all four points shifts the controls equally.
    // Evenly spaced values 0, 1, 2, 3 give (18 - 18 + 6) / 6 = 1 and (-9 + 36 - 15) / 6 = 2, a
    // straight run.
    return {mix(-5, p0, 18, p1, -9, p2, 2, p3), mix(2, p0, -9, p1, 18, p2, -5, p3)};
}

} // namespace

// --- the profile -------------------------------------------------------------------------------

Point SpiralControl::profileAt(double f) const
{
    const double u = 1 - f;
    // The start point's weight is left out because that point is (0, 0). f = 0 gives (0, 0) and f
    // = 1 gives (1, 1) whatever the controls; with the default ones f = 0.5 gives 0.375 * 0.33 +
    // 0.375 * 0.66 + 0.125 = 0.49625 for both fractions.
    const double b1 = 3 * u * u * f, b2 = 3 * u * f * f, b3 = f * f * f;
    return {b1 * innerRadius + b2 * outerRadius + b3, b1 * innerTurns + b2 * outerTurns + b3};
}

Point SpiralControl::controlKnob(Point center, double radius, double startAngle, double radiusFraction,
                                 double turnsFraction)
{
    const double sigma = reverseAngle(normalizeAngle(startAngle));
    // Fractions 0.3 and 0.4 give d = 0.5, a knob halfway out to the radius. fractionsAt undoes
    // this mapping, so a change to one needs the matching change in the other.
    const double d = std::hypot(radiusFraction, turnsFraction);
    const double a = angleOfVector(radiusFraction, turnsFraction);
    const double angle = normalizeAngle(-(a - std::numbers::pi / 4 + sigma));
    return {center.x + d * radius * std::cos(angle), center.y + d * radius * std::sin(angle)};
}

std::optional<Point> SpiralControl::fractionsAt(Point point, Point center, double radius, double startAngle)
{
    // Written as a negation so that a NaN radius is refused along with one too small to divide by.
    if (!(radius > 1e-4))
        return std::nullopt;
    const double sigma = reverseAngle(normalizeAngle(startAngle));
    const double r = std::hypot(point.x - center.x, point.y - center.y) / radius;
    // The y offset is negated because controlKnob negated the angle; then the start angle comes
    // off and the 45 degrees go back on. Nothing is clamped, so a point far round from the start
    // direction can give a negative fraction.
    const double gamma =
        normalizeAngle(normalizeAngle(angleOfVector(point.x - center.x, -(point.y - center.y)) - sigma) + std::numbers::pi / 4);
    return Point{r * std::cos(gamma), r * std::sin(gamma)};
}

PlistDictionary SpiralControl::propertyList(int digits) const
{
    PlistDictionary dictionary;
    putNumber(dictionary, kSpiralInnerRadiusKey, digits, innerRadius);
    putNumber(dictionary, kSpiralInnerTurnsKey, digits, innerTurns);
    putNumber(dictionary, kSpiralOuterRadiusKey, digits, outerRadius);
    putNumber(dictionary, kSpiralOuterTurnsKey, digits, outerTurns);
    return dictionary;
}

void SpiralControl::load(const PlistDictionary &propertyList)
{
    readNumber(propertyList, kSpiralInnerRadiusKey, innerRadius);
    readNumber(propertyList, kSpiralInnerTurnsKey, innerTurns);
    readNumber(propertyList, kSpiralOuterRadiusKey, outerRadius);
    readNumber(propertyList, kSpiralOuterTurnsKey, outerTurns);
}

// --- the class ---------------------------------------------------------------------------------

const CLVGraphicClass &CLVSpiral::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVSpiral",
        .superclass = &CLVArc::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVSpiral>,
        .menuNameKey = "Spiral",
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVSpiral>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Creation; },
        .createsByDragging = true,
        // Its cubics come from its turns and segments per turn: a drawing cannot ask for more
        // than the read allows.
        .storedPathElements = [](const PlistDictionary &propertyList) -> std::uint64_t {
            // Absent keys count with the defaults: 3.9 turns at 4 segments make 3.9 * 4 + 1 =
            // 16.6, cut to 16.
            double turns = kSpiralDefaultTurns, segments = kSpiralDefaultSegments;
            readNumber(propertyList, kSpiralTurnsKey, turns);
            readNumber(propertyList, kSpiralSegmentsKey, segments);
            const double cubics = generatedCubics(turns, segments);
            // Converting a double too large for 64 bits is undefined, so a count from 1.8e19 up,
            // just under 2^64, is reported as 2^63.
            return cubics >= 1.8e19 ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(cubics);
        },
    };
    return graphicClass;
}

const CLVGraphicClass &CLVSpiral::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVSpiral::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVArc::copyWithZone();
    // The spiral's own fields are copied one by one, so a new field has to be added here, and to
    // the key reading and writing if it is stored. The rebuild comes last because the outline
    // depends on them.
    if (auto *spiral = graphicOfKind<CLVSpiral>(copy.get())) {
        spiral->control_ = control_;
        spiral->turns_ = turns_;
        spiral->stopTurn_ = stopTurn_;
        spiral->segments_ = segments_;
        spiral->flattenFactor_ = flattenFactor_;
        spiral->flattenAxisDegrees_ = flattenAxisDegrees_;
        spiral->bezCreate();
    }
    return copy;
}

// Numbers that are not finite count as 0, and segments outside 1.4 to 20 count as 4, as loading
// would replace them. At 1.5 turns or fewer the result is 15 / 3 + 1 = 6 whatever the segments.
// The stop turn is not considered; the added one leaves room for a part segment at the end.
double CLVSpiral::generatedCubics(double turns, double segmentsPerRevolution)
{
    if (!std::isfinite(turns) || !std::isfinite(segmentsPerRevolution))
        return 0;
    const double segments = segmentsPerRevolution < kSpiralLeastSegments || segmentsPerRevolution > kSpiralMostSegments
                                ? kSpiralDefaultSegments
                                : segmentsPerRevolution;
    return std::abs(turns) <= kSpiralShortTurns ? kSpiralShortSteps / 3 + 1 : std::abs(turns) * segments + 1;
}

// --- the named parameters ----------------------------------------------------------------------

QString CLVSpiral::parameterName(std::int32_t selection)
{
    switch (selection) {
    case kSpiralMasterRadius:
        return QStringLiteral("Master Radius");
    case kSpiralInsideRadius:
        return QStringLiteral("Inside Radius");
    case kSpiralInsideTurns:
        return QStringLiteral("Inside Turns");
    case kSpiralOutsideRadius:
        return QStringLiteral("Outside Radius");
    case kSpiralOutsideTurns:
        return QStringLiteral("Outside Turns");
    case kSpiralFlattenFactor:
        return QStringLiteral("Flatten Factor");
    case kSpiralFlattenAxis:
        return QStringLiteral("Flatten Axis");
    case kSpiralTurnSegments:
        return QStringLiteral("Turn Segments");
    default:
        return {};
    }
}

// Hands back the stored numbers as they are. An unknown code gives 0, which a caller cannot tell
// from a stored 0.
double CLVSpiral::valueWithParameter(std::int32_t selection) const
{
    switch (selection) {
    case kSpiralMasterRadius:
        return radiusArc();
    case kSpiralInsideRadius:
        return control_.innerRadius;
    case kSpiralInsideTurns:
        return control_.innerTurns;
    case kSpiralOutsideRadius:
        return control_.outerRadius;
    case kSpiralOutsideTurns:
        return control_.outerTurns;
    case kSpiralFlattenFactor:
        return flattenFactor_;
    case kSpiralFlattenAxis:
        return flattenAxisDegrees_;
    case kSpiralTurnSegments:
        return segments_;
    default:
        return 0;
    }
}

// Returns the adjusted value and stores nothing. Radii are raised to at least 0.001 and the
// flatten factor is clamped, but segments out of range fall back to the default: 25 gives 4, not
// 20.
double CLVSpiral::verifyValue(double value, std::int32_t selection) const
{
    switch (selection) {
    case kSpiralMasterRadius:
    case kSpiralInsideRadius:
    case kSpiralOutsideRadius:
        return std::max(value, kSpiralLeastFraction);
    case kSpiralFlattenFactor:
        return std::clamp(value, kSpiralLeastFlatten, kSpiralMostFlatten);
    case kSpiralTurnSegments:
        return value < kSpiralLeastSegments || value > kSpiralMostSegments ? kSpiralDefaultSegments : value;
    default:
        return value;
    }
}

// A value that is not finite is dropped and the old one stays. No bezCreate is called here, so the
// caller rebuilds the outline.
void CLVSpiral::setValue(double value, std::int32_t selection)
{
    if (!std::isfinite(value))
        return;
    switch (selection) {
    case kSpiralMasterRadius:
        setRadiusArc(value);
        break;
    case kSpiralInsideRadius:
        control_.innerRadius = value;
        break;
    case kSpiralInsideTurns:
        control_.innerTurns = value;
        break;
    case kSpiralOutsideRadius:
        control_.outerRadius = value;
        break;
    case kSpiralOutsideTurns:
        control_.outerTurns = value;
        break;
    case kSpiralFlattenFactor:
        flattenFactor_ = value;
        break;
    case kSpiralFlattenAxis:
        flattenAxisDegrees_ = value;
        break;
    case kSpiralTurnSegments:
        segments_ = verifyValue(value, selection);
        break;
    default:
        break;
    }
}

// --- the outline -------------------------------------------------------------------------------

double CLVSpiral::reverseStartDegrees() const
{
    return degreesFromRadians(reverseAngle(normalizeAngle(startAngleArc())));
}

Point CLVSpiral::flattenMapPoint(Point point) const
{
    if (std::abs(flattenFactor_ - 1) <= kSpiralUnflattened)
        return point;
    const Point c = centerArc();
    // The axis is measured from the start direction and changes side with the winding, so a
    // clockwise spiral flattens as the mirror image of a counterclockwise one.
    const double phi = clockwiseArc() ? -flattenAxisDegrees_ : flattenAxisDegrees_;
    const double turn = radiansFromDegrees(reverseStartDegrees() + phi);
    const double dx = point.x - c.x, dy = point.y - c.y;
    // Into the frame where the flatten direction is the x axis, scale x, and back.
    const double cs = std::cos(turn), sn = std::sin(turn);
    // Just x is scaled: at a factor of 0.5 an offset of 10 along the axis becomes 5, while an
    // offset across it keeps its length.
    const double x = (dx * cs - dy * sn) * flattenFactor_, y = dx * sn + dy * cs;
    return {c.x + x * cs + y * sn, c.y - x * sn + y * cs};
}

Point CLVSpiral::pointAtRevolution(double q) const
{
    const double t = turns_;
    // Turns of 0 would divide by zero; the point is then the centre.
    const Point profile = t != 0 ? control_.profileAt(q / t) : Point{0, 0};
    const double r = profile.x * radiusArc();
    const double mappedTurns = profile.y * t;
    const double sd = reverseStartDegrees();
    const double a = 360 * mappedTurns;
    // At q = t the profile is (1, 1) and a is 360 t, so both branches leave -sd: the outer end
    // stays on the start direction whatever the turns. With 2 turns and the default controls, q =
    // 1 has a profile of 0.49625, so a = 357.3 and the point lies 362.7 degrees of winding in from
    // the outer end, at 0.49625 of the radius.
    const double degrees = clockwiseArc() ? 360 * t - sd - a : a - sd - 360 * t;
    const double angle = radiansFromDegrees(degrees);
    const Point c = centerArc();
    return flattenMapPoint({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
}

void CLVSpiral::bezCreate()
{
    BezierPath path;
    // The setters store whatever they are given, so the numbers are checked here: infinite turns
    // would never step down to the stop turn, and 0 segments would divide by zero. Unsound numbers
    // give an empty path instead of leaving the old outline standing.
    const bool sound = arcNumbersFinite() && std::isfinite(turns_) && turns_ > 0 && std::isfinite(stopTurn_)
                       && stopTurn_ >= 0 && stopTurn_ < turns_ && std::isfinite(segments_) && segments_ > 0
                       && std::isfinite(flattenFactor_) && std::isfinite(flattenAxisDegrees_);
    if (!sound) {
        setBezPath(std::move(path));
        return;
    }
    double q = turns_;
    // Three steps make one cubic, so 4 segments per revolution give steps of 1/12 turn. In the
    // short case the step comes from the turns alone and segments_ has no effect.
    double delta = turns_ > kSpiralShortTurns ? 1 / (3 * segments_) : turns_ / kSpiralShortSteps;
    // After each call q is one step past the point returned, so q + delta is the revolution of the
    // last point. The loop test and the refitting of the step rely on this.
    const auto next = [this, &q, &delta] {
        const Point p = pointAtRevolution(q);
        q -= delta;
        return p;
    };
    // Room for one move, one line and three points a cubic: the default 16.6 gives 18 elements and
    // 50 points.
    path.reserveElements(Index(generatedCubics(turns_, segments_)) + 2, 3 * Index(generatedCubics(turns_, segments_)) + 2);
    Point p0 = next();
    path.moveTo(p0);
    while (std::abs(q + delta - stopTurn_) > kSpiralStopTolerance) {
        // True when fewer than four and a half steps remain after the last point; a regular cubic
        // thus leaves at least one and a half for the final one. With 3.9 turns, 4 segments and a
        // stop turn of 0, fifteen cubics reach 3.9 - 3.75 = 0.15; the step then becomes 0.05 and
        // the sixteenth cubic ends at 0.
        if (q < stopTurn_ + 3.5 * delta) {
            // The last three steps end exactly at the stop turn.
            q += delta;
            delta = (q - stopTurn_) / 3;
            q -= delta;
        }
        const Point p1 = next();
        const Point p2 = next();
        const Point p3 = next();
        const std::array<Point, 2> controls = controlsThrough(p0, p1, p2, p3);
        path.curveTo(p3, controls[0], controls[1]);
        p0 = p3;
    }
    // The last cubic already ends here up to rounding, so the line has next to no length. If the
    // turns start within the tolerance of the stop turn, no cubic is made and this line is the
    // whole outline.
    path.lineTo(pointAtRevolution(stopTurn_));
    // The points are laid from the outer end inwards each time, so the flag is applied on each
    // rebuild. The namespace is spelled out because the member reversePath hides the free
    // function.
    if (reversedPath())
        path = velloran::reversePath(path);
    setBezPath(std::move(path));
}

// --- conversions and vertices ------------------------------------------------------------------

namespace {

// The line, a kind above the shapes, is known here as the registry holds it.
bool spiralConvertsTo(const CLVGraphicClass &graphicClass)
{
    // Classes are compared by address, as each hands out one static object. The offer and the
    // conversion both ask this function, so they agree.
    return &graphicClass == &CLVBezier::staticGraphicClass() || &graphicClass == &CLVContinuousBezier::staticGraphicClass()
           || &graphicClass == &CLVPath::staticGraphicClass()
           || &graphicClass == graphicClassNamed(QString::fromLatin1(kCLVLineClassName))
           || graphicClass.declaresKindFact(KindFact::Picture);
}

} // namespace

bool CLVSpiral::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    return spiralConvertsTo(graphicClass);
}

CLVGraphic::GraphicList CLVSpiral::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (!spiralConvertsTo(graphicClass))
        return {};
    // Past the arc's own conversions: the spiral is a path of cubics.
    return CLVBezier::convertToClass(graphicClass);
}

CLVGraphic::GraphicList CLVSpiral::doubleVertices()
{
    std::shared_ptr<CLVGraphic> copy = copyWithZone();
    if (auto *spiral = graphicOfKind<CLVSpiral>(copy.get())) {
        // Only the copy changes: 4 segments become 8, and the step shrinks from 1/12 to 1/24 turn.
        spiral->segments_ = segments_ * 2;
        spiral->bezCreate();
    }
    return {copy};
}

std::shared_ptr<CLVGraphic> CLVSpiral::halveVertices()
{
    std::shared_ptr<CLVGraphic> copy = copyWithZone();
    if (auto *spiral = graphicOfKind<CLVSpiral>(copy.get())) {
        // 4 segments become 2, with steps of 1/6 turn; acceptsHalveVertices asks for more than 2
        // to begin with.
        spiral->segments_ = segments_ / 2;
        spiral->bezCreate();
    }
    return copy;
}

// --- stored form -------------------------------------------------------------------------------

std::optional<PlistDictionary> CLVSpiral::naturalProperties() const
{
    PlistDictionary properties = CLVArc::naturalProperties().value_or(PlistDictionary{});
    // A newly made spiral supplies the values, so changed member initialisers carry over here.
    // kSpiralDefaultTurns and kSpiralDefaultSegments repeat two of them and have to be kept equal.
    const CLVSpiral plain;
    properties.insert(QString::fromLatin1(kSpiralControlsKey), PlistValue(plain.control_.propertyList(kDefaultArchivePrecision)));
    putFormatted(properties, kSpiralTurnsKey, plain.turns_);
    putFormatted(properties, kSpiralStopTurnKey, plain.stopTurn_);
    putFormatted(properties, kSpiralSegmentsKey, plain.segments_);
    putFormatted(properties, kSpiralFlattenFactorKey, plain.flattenFactor_);
    putFormatted(properties, kSpiralFlattenAxisKey, plain.flattenAxisDegrees_);
    return properties;
}

// Uses the keys and number format of naturalProperties, so the two dictionaries can be compared
// entry by entry.
std::optional<PlistDictionary> CLVSpiral::currentNaturalProperties() const
{
    PlistDictionary properties = CLVArc::currentNaturalProperties().value_or(PlistDictionary{});
    properties.insert(QString::fromLatin1(kSpiralControlsKey), PlistValue(control_.propertyList(kDefaultArchivePrecision)));
    putFormatted(properties, kSpiralTurnsKey, turns_);
    putFormatted(properties, kSpiralStopTurnKey, stopTurn_);
    putFormatted(properties, kSpiralSegmentsKey, segments_);
    putFormatted(properties, kSpiralFlattenFactorKey, flattenFactor_);
    putFormatted(properties, kSpiralFlattenAxisKey, flattenAxisDegrees_);
    return properties;
}

void CLVSpiral::overlayProperties(const PlistDictionary &properties)
{
    // The rebuild comes last, so that the outline is made from the arc's and the spiral's new
    // values after they are brought into range.
    CLVArc::overlayProperties(properties);
    loadSpiralKeys(properties);
    bezCreate();
}

PlistDictionary CLVSpiral::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVArc::propertyListWith(writing);
    // The writer's precision applies here, not the fixed six decimals of the natural properties.
    const int digits = writing.digits;
    propertyList.insert(QString::fromLatin1(kSpiralControlsKey), PlistValue(control_.propertyList(digits)));
    putNumber(propertyList, kSpiralTurnsKey, digits, turns_);
    putNumber(propertyList, kSpiralStopTurnKey, digits, stopTurn_);
    putNumber(propertyList, kSpiralSegmentsKey, digits, segments_);
    putNumber(propertyList, kSpiralFlattenFactorKey, digits, flattenFactor_);
    putNumber(propertyList, kSpiralFlattenAxisKey, digits, flattenAxisDegrees_);
    return propertyList;
}

void CLVSpiral::loadSpiralKeys(const PlistDictionary &propertyList)
{
    const PlistValue &controls = propertyList.value(QString::fromLatin1(kSpiralControlsKey));
    // Without a dictionary under this key the profile stays as it is.
    if (controls.isDictionary())
        control_.load(controls.toDictionary());
    readNumber(propertyList, kSpiralFlattenAxisKey, flattenAxisDegrees_);
    readNumber(propertyList, kSpiralFlattenFactorKey, flattenFactor_);
    readNumber(propertyList, kSpiralStopTurnKey, stopTurn_);
    readNumber(propertyList, kSpiralTurnsKey, turns_);
    readNumber(propertyList, kSpiralSegmentsKey, segments_);
    // Runs once all keys are read, because the limit of the stop turn depends on the turns and
    // both may come in the same list.
    keepSpiralInRange();
}

void CLVSpiral::keepSpiralInRange()
{
    // The negated test catches NaN as well as 0 and negative turns.
    if (!(turns_ > 0))
        turns_ = kSpiralDefaultTurns;
    if (segments_ < kSpiralLeastSegments || segments_ > kSpiralMostSegments)
        segments_ = kSpiralDefaultSegments;
    // The turns have to be settled before this line. The inner max keeps the upper limit from
    // falling below 0, since std::clamp is undefined when its limits cross. At 3.9 turns a stored
    // stop turn of 5 comes down to 3.9 - kMinSpiralTurnDelta.
    stopTurn_ = std::clamp(stopTurn_, 0.0, std::max(0.0, turns_ - kMinSpiralTurnDelta));
    flattenFactor_ = std::clamp(flattenFactor_, kSpiralLeastFlatten, kSpiralMostFlatten);
}

void CLVSpiral::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVArc::loadPropertyListRepresentation(propertyList);
    loadSpiralKeys(propertyList);
}

} // namespace velloran
