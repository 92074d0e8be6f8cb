/*
 * Converts between native points and the measurements of a drawing scale, names the built-in
 * factors and looks after the default that new scales start from. A position is first turned into
 * an offset from the origin along the measured axis, then into the scale's units, then multiplied
 * by the factor; the way back undoes these steps in reverse order. New scales start from factory
 * settings and copy the shared default over them, which is built from the user defaults on the
 * main thread only. Names come from a table compared within a tolerance, and a name is turned back
 * into a factor by naming each built-in factor until one fits.
 */
#include "model/layer/CLVScale.h"

#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"
#include "model/page/PaperCatalogue.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The one holder of the shared default, built on first call so that it does not depend on the
// order in which static objects are initialised.
SharedSettingsDefault<CLVScale> &sharedDefaultScale()
{
    static SharedSettingsDefault<CLVScale> shared;
    return shared;
}

// Also false while no application object exists. A scale made that early gets factory settings,
// and the shared default stays unmade.
bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// One factor with its label and the indexes of the units suggested for the drawn and the real
// side.
struct NamedScaleRow {
    double factor;   // the comparison constant, rounded as names have always been matched
    const char *name; // UTF-8; the inch mark is '"', the foot mark '\'', µ the micro sign
    int suggestedFrom;
    int suggestedTo;
};

// Each factor in namedScales needs a row here within the matching tolerance, or it would be listed
// as "Other". Labels must stay distinct, because scaleFromName returns the first factor whose
// label fits.
constexpr NamedScaleRow kNamedScaleRows[] = {
    {1, "1 : 1", kUnitsNoUnit, kUnitsNoUnit},
    {192, "1/16\"", kUnitsInches, kUnitsFeet},
    {96, "1/8\"", kUnitsInches, kUnitsFeet},
    {48, "1/4\"", kUnitsInches, kUnitsFeet},
    {24, "1/2\"", kUnitsInches, kUnitsFeet},
    {16, "3/4\"", kUnitsNoUnit, kUnitsNoUnit},
    {12, "1\"", kUnitsNoUnit, kUnitsNoUnit},
    {8, "1-1/2\"", kUnitsNoUnit, kUnitsNoUnit},
    {6, "2\"", kUnitsNoUnit, kUnitsNoUnit},
    {4, "3\"=1'", kUnitsNoUnit, kUnitsNoUnit},
    {1200, "1\"=100'", kUnitsNoUnit, kUnitsNoUnit},
    {600, "1\"=50'", kUnitsNoUnit, kUnitsNoUnit},
    {300, "1\"=25'", kUnitsNoUnit, kUnitsNoUnit},
    {240, "1\"=20'", kUnitsNoUnit, kUnitsNoUnit},
    {120, "1\"=10'", kUnitsNoUnit, kUnitsNoUnit},
    {2, "1 : 2", kUnitsNoUnit, kUnitsNoUnit},
    {5, "1 : 5", kUnitsNoUnit, kUnitsNoUnit},
    {10, "1 : 10", kUnitsNoUnit, kUnitsNoUnit},
    {20, "1 : 20", kUnitsNoUnit, kUnitsNoUnit},
    {50, "3m = 6cm (1:50)", kUnitsNoUnit, kUnitsNoUnit},
    {100, "3m = 3cm (1:100)", kUnitsNoUnit, kUnitsNoUnit},
    {200, "3m = 1.5cm (1:200)", kUnitsNoUnit, kUnitsNoUnit},
    {500, "3m = .6cm (1:500)", kUnitsNoUnit, kUnitsNoUnit},
    {3.937, "1\"=m", kUnitsNoUnit, kUnitsNoUnit},
    {0.3937, "1\"=cm", kUnitsNoUnit, kUnitsNoUnit},
    {0.03937, "1\"=mm", kUnitsNoUnit, kUnitsNoUnit},
    {3.937e-5, "1\"=\u00b5", kUnitsNoUnit, kUnitsNoUnit},
    {0.0001, "cm=\u00b5", kUnitsNoUnit, kUnitsNoUnit},
    {1000, "1 : 1000", kUnitsNoUnit, kUnitsNoUnit},
};

} // namespace

// Delegates to the tagged constructor, then lays the shared default over it. The default itself is
// made through the tagged constructor too; making it through this one would recurse without end.
CLVScale::CLVScale() : CLVScale(FactoryTag{})
{
    plusDown_ = true;
    plusToRight_ = true;
    archivePrecision_ = 12;
    copyScaleSettings(*this, userDefaultScale());
}

// Sets only the units, by locale; the other fields keep the initial values given in the class.
CLVScale::CLVScale(FactoryTag)
    : units_(CLVUnits::unitsFromIndex(usesMetricSystem() ? kUnitsCentimeters : kUnitsInches))
{
}

CLVScale CLVScale::makeDefaultDefault()
{
    return CLVScale(FactoryTag{});
}

// Returns a copy, so a caller may change its scale without touching the shared default.
CLVScale CLVScale::userDefaultScale()
{
    if (std::optional<CLVScale> current = sharedDefaultScale().current())
        return *current;
    // Layers are made on loading threads too: one that comes first gets the factory settings and
    // leaves the shared default for the main thread to make.
    if (!onMainThread())
        return makeDefaultDefault();
    return sharedDefaultScale().keep(scaleOfUserDefaults());
}

// Reads afresh at each call and does not store the result as the shared default; userDefaultScale
// does that. Stored settings are loaded over the factory ones, so the latter remain where nothing
// is taken.
CLVScale CLVScale::scaleOfUserDefaults()
{
    CLVScale made = makeDefaultDefault();
    // The user defaults are read on the main thread only.
    if (onMainThread())
        loadStoredUserDefault(made, kScaleDefaultsKey);
    return made;
}

template <>
void setUserDefault<CLVScale>(const CLVScale &scale)
{
    // Scales made from now on copy this one; those that exist already hold their own values and do
    // not change.
    sharedDefaultScale().set(scale);
}

// Replaces a zero, negative, infinite or NaN factor with 1 for conversions only, which keeps the
// division in nativeLengthFromScaleLength from dividing by zero. The stored factor is unchanged,
// and scaleScale() still reports it.
double CLVScale::usableScaleScale() const
{
    return std::isfinite(scaleScale_) && scaleScale_ > 0 ? scaleScale_ : 1;
}

// Units first, then the factor: at 48 in inches, 18 points are a quarter inch drawn, hence 12
// inches real.
double CLVScale::scaleLengthFromNativeLength(double points) const
{
    return units_.convertDoubleFromUnits(points, CLVUnits::points()) * usableScaleScale();
}

double CLVScale::nativeLengthFromScaleLength(double length) const
{
    // The same steps backwards: 12 inches are 864 points, and 864 / 48 gives 18 points drawn.
    return units_.convertDoubleToUnits(length, CLVUnits::points()) / usableScaleScale();
}

// For distances and movements: the axis direction sets the sign, and the origin is left out.
// Positions go through xOffsetFromNativePosition first.
double CLVScale::xScaleLengthFromNativeLength(double points) const
{
    const double length = scaleLengthFromNativeLength(points);
    return plusToRight_ ? length : -length;
}

double CLVScale::yScaleLengthFromNativeLength(double points) const
{
    const double length = scaleLengthFromNativeLength(points);
    return plusDown_ ? length : -length;
}

double CLVScale::xNativeLengthFromScaleLength(double length) const
{
    const double points = nativeLengthFromScaleLength(length);
    return plusToRight_ ? points : -points;
}

double CLVScale::yNativeLengthFromScaleLength(double length) const
{
    const double points = nativeLengthFromScaleLength(length);
    return plusDown_ ? points : -points;
}

// Stays in points and applies no factor. With the origin at 100 and plus to the left, the native
// position 70 has the offset 30, and xNativePositionFromOffset returns 100 - 30 = 70.
double CLVScale::xOffsetFromNativePosition(double x) const
{
    const double offset = x - origin_.x;
    return plusToRight_ ? offset : -offset;
}

double CLVScale::yOffsetFromNativePosition(double y) const
{
    const double offset = y - origin_.y;
    return plusDown_ ? offset : -offset;
}

double CLVScale::xNativePositionFromOffset(double offset) const
{
    return plusToRight_ ? origin_.x + offset : origin_.x - offset;
}

double CLVScale::yNativePositionFromOffset(double offset) const
{
    return plusDown_ ? origin_.y + offset : origin_.y - offset;
}

// The sign comes from the offset step, so the unsigned length conversion follows; using the signed
// one here would negate a reversed axis twice. With the origin at x = 100, plus to the right and
// factor 48 in inches, x = 118 reads 12.
Point CLVScale::scalePositionFromNativePosition(Point position) const
{
    return {scaleLengthFromNativeLength(xOffsetFromNativePosition(position.x)),
            scaleLengthFromNativeLength(yOffsetFromNativePosition(position.y))};
}

// Exact reverse order: the length is brought back to points before the origin is added, since the
// origin is itself held in points.
Point CLVScale::nativePositionFromScalePosition(Point position) const
{
    return {xNativePositionFromOffset(nativeLengthFromScaleLength(position.x)),
            yNativePositionFromOffset(nativeLengthFromScaleLength(position.y))};
}

double CLVScale::scaleAngleFromNativeAngle(double radians) const
{
    // Each mapping is its own inverse: a mirror about an axis, or a half turn when both are.
    if (plusToRight_ && plusDown_)
        return radians;
    if (plusToRight_)
        return reverseAngle(radians);
    if (plusDown_)
        return flipAngleHorizontally(radians);
    // A half turn can pass the full circle, so the sum is normalised: 3pi/2 + pi = 5pi/2 comes
    // back as pi/2.
    return normalizeAngle(radians + std::numbers::pi);
}

// The forward mapping serves for the way back because applying it twice gives the starting angle.
// A change that breaks this symmetry needs a separate inverse here.
double CLVScale::nativeAngleFromScaleAngle(double radians) const
{
    return scaleAngleFromNativeAngle(radians);
}

// Tolerances are absolute, not relative to the size of the values, and a NaN on either side never
// matches. The archive precision is not compared, so scales that differ only in it count as
// matching.
bool CLVScale::targetMatches(const CLVScale &other) const
{
    const auto near = [](double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; };
    const auto index = [](const std::optional<CLVUnits> &units) { return units ? units->units() : 0; };
    return near(scaleScale_, other.scaleScale_, 0.0001) && near(origin_.x, other.origin_.x, 0.002)
        && near(origin_.y, other.origin_.y, 0.002) && plusDown_ == other.plusDown_
        && plusToRight_ == other.plusToRight_ && units_.units() == other.units_.units()
        && index(unitsTo_) == index(other.unitsTo_) && index(unitsFrom_) == index(other.unitsFrom_)
        && near(userFromValue_, other.userFromValue_, 0.0001) && near(userToValue_, other.userToValue_, 0.0001);
}

double CLVScale::inputChangeLimit() const
{
    // Half a unit of the last digit that 7 to 12 significant digits keep in a value near 1.
    static constexpr double kLimits[] = {5e-6, 5e-7, 5e-8, 5e-9, 5e-10, 5e-11};
    // The checks on both ends keep the index into the table between 0 and 5. A precision of 9
    // picks entry 2, a limit of 5e-8.
    if (archivePrecision_ < 7)
        return 5e-5;
    if (archivePrecision_ > 12)
        return 1e-11;
    return kLimits[archivePrecision_ - 7];
}

// Holds the full quotients, such as 100 / 25.4, where the name table has rounded constants. The
// order matters, as namesOfAllScales lists the names in it.
const std::vector<double> &CLVScale::namedScales()
{
    static const std::vector<double> scales{1,  192, 96,  48,  24,  16,  12,   8,
                                            6,  4,   1200, 600, 300, 240, 120,  2,
                                            5,  10,  20,  50,  100, 200, 500,  1000,
                                            100 / 25.4, 10 / 25.4, 1 / 25.4, 0.001 / 25.4, 0.0001};
    return scales;
}

QString CLVScale::nameForUnnamedScale()
{
    return clvLocalizedString(QStringLiteral("Other"));
}

QString CLVScale::nameForWorksheetScale()
{
    return clvLocalizedString(QStringLiteral("Work Sheet"));
}

QString CLVScale::nameFromScale(double scale, CLVUnits *suggestedFrom, CLVUnits *suggestedTo)
{
    // Wide enough to bridge the rounding in the table: 100 / 25.4 is about 3.937008, some 0.000008
    // from the row's 3.937. Below 0.001 a tighter limit applies, as the factors there are
    // themselves tiny.
    const double tolerance = scale < 0.001 ? 1e-6 : 1e-5;
    int from = kUnitsNoUnit;
    int to = kUnitsNoUnit;
    QString name;
    for (const NamedScaleRow &row : kNamedScaleRows) {
        if (std::abs(scale - row.factor) < tolerance) {
            name = QString::fromUtf8(row.name);
            from = row.suggestedFrom;
            to = row.suggestedTo;
            break;
        }
    }
    if (name.isEmpty())
        name = nameForUnnamedScale();
    // Written even when no row matched, so a suggestion left from an earlier call is replaced by
    // the no-unit index.
    if (suggestedFrom)
        suggestedFrom->setUnits(from);
    if (suggestedTo)
        suggestedTo->setUnits(to);
    return name;
}

QStringList CLVScale::namesOfAllScales()
{
    // Two entries precede the factors, so the name of a factor stands two places after its index
    // in namedScales: 192, at index 1, is entry 3.
    QStringList names{nameForWorksheetScale(), nameForUnnamedScale()};
    for (double scale : namedScales())
        names.append(nameFromScale(scale));
    return names;
}

// Returns the unrounded factor, so the label of the 3.937 row gives 100 / 25.4. The names of the
// first two menu entries match no built-in label and end at 1 like unknown text.
double CLVScale::scaleFromName(const QString &name)
{
    for (double scale : namedScales()) {
        if (nameFromScale(scale) == name)
            return scale;
    }
    return 1;
}

void copyScaleSettings(CLVScale &target, const CLVScale &source)
{
    target.units_ = source.units_;
    // An absent unit in the source does not clear the target's, so after copying the two can still
    // differ here. To drop a unit, call setUnitsFrom or setUnitsTo with an empty value.
    if (source.unitsFrom_)
        target.unitsFrom_ = source.unitsFrom_;
    if (source.unitsTo_)
        target.unitsTo_ = source.unitsTo_;
    target.origin_ = source.origin_;
    target.scaleScale_ = source.scaleScale_;
    target.plusToRight_ = source.plusToRight_;
    target.plusDown_ = source.plusDown_;
    target.archivePrecision_ = source.archivePrecision_;
    target.userFromValue_ = source.userFromValue_;
    target.userToValue_ = source.userToValue_;
}

// The pointer serves only as the notification's object, so no layer type is needed here.
void postScaleChangedNotification(const void *layer)
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kCLVScaleChangedNotification), layer);
}

} // namespace velloran
