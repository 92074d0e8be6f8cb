// The drawing scale of one layer: how native document coordinates (points, x to the right, y
// downward) read as real-world measurements. It holds the measuring origin, the factor of real
// length per drawn length, the units in which real lengths are shown, the directions of the
// measured axes, and the significant digits with which the layer's graphics are written.
//
// Everything that reports or accepts a real-world size converts through the scale of the
// graphic's layer with the rules below. The class also owns the built-in named scales and
// their names. New scales copy one shared default that the user may store in the user defaults.
#pragma once

#include "foundation/CLVUnits.h"
#include "foundation/NumberText.h"
#include "foundation/UserDefaultSetting.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

// Posted with the layer whose scale changed as its object. One change may post it several
// times (by the layer, by the scale palette for each layer, once more for the active layer):
// observers tolerate repeats.
inline constexpr char kCLVScaleChangedNotification[] = "CLVScaleChangedNotification";
// The user-defaults key of the shared default scale, and the layer dictionary's key.
inline constexpr char kScaleDefaultsKey[] = "Scale.Calvorn";
inline constexpr char kLayerScaleKey[] = "FullLayerScale";

// Stored factors outside this range are not taken: they would make lengths vanish or overflow.
inline constexpr double kMinimumScaleScale = 1e-10;
inline constexpr double kMaximumScaleScale = 1e10;
// Stored archive precisions outside 1 to this are not taken.
inline constexpr std::uint32_t kMaximumArchivePrecision = 20;

class CLVScale {
public:
    // Both axes positive and 12 digits, then the settings of the shared default scale.
    CLVScale();
    // The factory settings: origin zero, 1 : 1, centimetres in a metric locale else inches.
    [[nodiscard]] static CLVScale makeDefaultDefault();

    // The shared default for new scales: made on first use from the factory settings and the
    // dictionary under kScaleDefaultsKey in the user defaults, kept for the life of the process.
    // Safe to copy from loading threads; a loading thread that comes first gets the factory
    // settings without making the shared default (the user defaults belong to the main thread).
    [[nodiscard]] static CLVScale userDefaultScale();
    // The factory settings with the dictionary under kScaleDefaultsKey laid over them, read now;
    // on any thread but the main one, the factory settings alone.
    [[nodiscard]] static CLVScale scaleOfUserDefaults();

    // --- fields -----------------------------------------------------------------------------
    // The native position that measures as zero on both axes.
    [[nodiscard]] Point origin() const { return origin_; }
    void setOrigin(Point origin) { origin_ = origin; }
    // Real length per drawn length in the same unit (a quarter inch to the foot is 48).
    [[nodiscard]] double scaleScale() const { return scaleScale_; }
    void setScaleScale(double scale) { scaleScale_ = scale; }
    // The units of scale lengths; callers may change them in place.
    [[nodiscard]] const CLVUnits &units() const { return units_; }
    [[nodiscard]] CLVUnits &units() { return units_; }
    void setUnits(CLVUnits units) { units_ = units; }
    // The units in which the user entered the drawn and the real side of the ratio.
    [[nodiscard]] const std::optional<CLVUnits> &unitsFrom() const { return unitsFrom_; }
    void setUnitsFrom(std::optional<CLVUnits> units) { unitsFrom_ = units; }
    [[nodiscard]] const std::optional<CLVUnits> &unitsTo() const { return unitsTo_; }
    void setUnitsTo(std::optional<CLVUnits> units) { unitsTo_ = units; }
    [[nodiscard]] bool plusToRight() const { return plusToRight_; }
    void setPlusToRight(bool flag) { plusToRight_ = flag; }
    [[nodiscard]] bool plusDown() const { return plusDown_; }
    void setPlusDown(bool flag) { plusDown_ = flag; }
    // The drawn-side and real-side numbers the user entered; 0 for none.
    [[nodiscard]] double userFromValue() const { return userFromValue_; }
    void setUserFromValue(double value) { userFromValue_ = value; }
    [[nodiscard]] double userToValue() const { return userToValue_; }
    void setUserToValue(double value) { userToValue_ = value; }
    [[nodiscard]] std::uint32_t archivePrecision() const { return archivePrecision_; }
    void setArchivePrecision(std::uint32_t digits) { archivePrecision_ = digits; }
    // What the layer hands its graphics' writers: its precision as the digits.
    [[nodiscard]] ArchiveWriting archiveWriting() const { return {int(archivePrecision_)}; }

    // --- conversions ------------------------------------------------------------------------
    // A factor that is not a positive finite number converts as 1 : 1.
    [[nodiscard]] double scaleLengthFromNativeLength(double points) const;
    [[nodiscard]] double nativeLengthFromScaleLength(double length) const;
    // Signed lengths along the measured axes: negated where the axis is reversed.
    [[nodiscard]] double xScaleLengthFromNativeLength(double points) const;
    [[nodiscard]] double yScaleLengthFromNativeLength(double points) const;
    [[nodiscard]] double xNativeLengthFromScaleLength(double length) const;
    [[nodiscard]] double yNativeLengthFromScaleLength(double length) const;
    // Offsets from the origin along the measured axes, in points.
    [[nodiscard]] double xOffsetFromNativePosition(double x) const;
    [[nodiscard]] double yOffsetFromNativePosition(double y) const;
    [[nodiscard]] double xNativePositionFromOffset(double offset) const;
    [[nodiscard]] double yNativePositionFromOffset(double offset) const;
    // Measured positions in the scale's units, and back.
    [[nodiscard]] Point scalePositionFromNativePosition(Point position) const;
    [[nodiscard]] Point nativePositionFromScalePosition(Point position) const;
    // Native angles turn from +x towards native +y (clockwise on screen); a measured angle
    // turns the same way from the measured +x towards the measured +y. Both in [0, 2pi).
    [[nodiscard]] double scaleAngleFromNativeAngle(double radians) const;
    [[nodiscard]] double nativeAngleFromScaleAngle(double radians) const;
    // Whether a clockwise turn on screen is counterclockwise as measured (one axis reversed).
    [[nodiscard]] bool rotationSenseInverted() const { return plusToRight_ != plusDown_; }

    // --- comparison and limits --------------------------------------------------------------
    // Factor within 0.0001, origin within 0.002, equal axis directions and unit indexes (a
    // missing from or to unit counting as index 0), user values within 0.0001.
    [[nodiscard]] bool targetMatches(const CLVScale &other) const;
    // The smallest change of an entered value that counts, by the archive precision.
    [[nodiscard]] double inputChangeLimit() const;
    [[nodiscard]] double inputChangeLimitRadians() const { return inputChangeLimit(); }
    [[nodiscard]] double inputChangeLimitDegrees() const { return inputChangeLimit() * 10; }

    // --- named scales -----------------------------------------------------------------------
    // The 29 built-in factors, in menu order.
    [[nodiscard]] static const std::vector<double> &namedScales();
    // The localised "Other" and "Work Sheet".
    [[nodiscard]] static QString nameForUnnamedScale();
    [[nodiscard]] static QString nameForWorksheetScale();
    // The name of a factor ("1/4\"", "1 : 100"...), or "Other". The units given (when not null)
    // receive the name's suggested drawn and real units, index 16 for no suggestion.
    [[nodiscard]] static QString nameFromScale(double scale, CLVUnits *suggestedFrom = nullptr,
                                               CLVUnits *suggestedTo = nullptr);
    // "Work Sheet", "Other", then the name of each named scale.
    [[nodiscard]] static QStringList namesOfAllScales();
    // The factor of the first named scale with that name; 1 for any other name.
    [[nodiscard]] static double scaleFromName(const QString &name);

    // --- stored form ------------------------------------------------------------------------
    // Numbers at the default precision: the scale's own precision is what it hands its layer's
    // graphics (archiveWriting), not what it is written with.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // In place. The from and to units are not read: a loaded scale keeps those it had. Unusable
    // factors and precisions are not taken; an origin or user value that is not finite reads 0.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    friend void copyScaleSettings(CLVScale &target, const CLVScale &source);

private:
    struct FactoryTag {};
    explicit CLVScale(FactoryTag);
    [[nodiscard]] double usableScaleScale() const;

    Point origin_;
    double scaleScale_ = 1;
    CLVUnits units_;
    std::optional<CLVUnits> unitsFrom_;
    std::optional<CLVUnits> unitsTo_;
    bool plusToRight_ = true;
    bool plusDown_ = true;
    double userFromValue_ = 0;
    double userToValue_ = 0;
    std::uint32_t archivePrecision_ = 12;
};

// Sets the shared default for new scales (CLVScale::userDefaultScale) for this run.
template <>
struct UserDefaultHandover<CLVScale> {
    using Type = const CLVScale &;
};
template <>
void setUserDefault<CLVScale>(const CLVScale &scale);

// Copies the source's settings into the target: its from and to units only when the source has
// them (the target keeps its own otherwise), then every other field.
void copyScaleSettings(CLVScale &target, const CLVScale &source);

// Tells observers that the layer's drawing scale changed (kCLVScaleChangedNotification on the
// default centre, the layer as object).
void postScaleChangedNotification(const void *layer);

} // namespace velloran
