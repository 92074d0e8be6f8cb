/*
 * Checks how a drawing scale turns native lengths, positions and angles into measured ones and
 * back, and how it is named, compared, copied and stored. A native length is in points; the scale
 * multiplies it by its factor and expresses it in its unit, while positions also subtract the
 * origin and follow the axis directions. The measurement system and the shared default that new
 * scales copy are global, so the fixture sets both before a test and resets them afterwards.
 */
#include "model/layer/CLVScale.h"

#include "foundation/NumberText.h"
#include "model/page/PaperCatalogue.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

using namespace velloran;

namespace {

constexpr double kPi = std::numbers::pi;

class Scale : public ::testing::Test {
protected:
    // A factory scale is in inches or centimetres depending on the measurement system, so that is
    // fixed before the shared default is made.
    void SetUp() override
    {
        setUsesMetricSystem(false);
        setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
    }
    // The stored scale has to be gone and the forced system released before the default is remade,
    // or both would live on in it.
    void TearDown() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kScaleDefaultsKey));
        setUsesMetricSystem(std::nullopt);
        setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
    }
};

CLVScale scaleIn(int units, double factor)
{
    // Starting from the factory settings keeps the shared default out of the checks that use this
    // helper.
    CLVScale scale = CLVScale::makeDefaultDefault();
    scale.setUnits(CLVUnits::unitsFromIndex(units));
    scale.setScaleScale(factor);
    return scale;
}

using test::text;

} // namespace

TEST_F(Scale, LengthConversionsInSeveralUnits)
{
    // Points are divided by 72 to give inches, multiplied by the factor and turned into the unit:
    // 72 points at 48 are 48 inches, or 4 feet, and 720 points at 50 are 500 inches, or 12.7
    // metres.
    const struct {
        const char *name;
        int units;
        double factor;
        double points;
        double scaleLength;
    } rows[] = {
        {"quarter inch to the foot", kUnitsFeet, 48, 72, 4},
        {"1:100 in centimetres", kUnitsCentimeters, 100, 72, 254},
        {"full size in millimetres", kUnitsMillimeters, 1, 72, 25.4},
        {"points", kUnitsPoints, 1, 13.5, 13.5},
        {"1:50 in metres", kUnitsMeters, 50, 720, 12.7},
        {"enlarged microns", kUnitsMicrons, 0.001, 72, 25.4},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVScale scale = scaleIn(row.units, row.factor);
        // The tolerance is relative, so lengths of 4 and of 254 are held to the same number of
        // digits.
        EXPECT_NEAR(scale.scaleLengthFromNativeLength(row.points), row.scaleLength, 1e-9 * row.scaleLength);
        EXPECT_NEAR(scale.nativeLengthFromScaleLength(row.scaleLength), row.points, 1e-9 * row.points);
    }

    // A factor that cannot divide converts as 1 : 1 rather than to infinity.
    for (double bad : {0.0, -4.0, std::numeric_limits<double>::quiet_NaN()}) {
        const CLVScale scale = scaleIn(kUnitsInches, bad);
        EXPECT_EQ(scale.nativeLengthFromScaleLength(2), 144) << bad;
        EXPECT_EQ(scale.scaleLengthFromNativeLength(144), 2) << bad;
    }
}

TEST_F(Scale, PositionsAndAnglesFollowTheAxisDirections)
{
    // The native point lies 72 and 144 points from the origin, which is 1 and 2 inches; reversing
    // an axis changes only the sign. One reversed axis mirrors the drawing and so inverts the
    // sense of rotation, while two amount to a half turn and keep it.
    const struct {
        const char *name;
        bool plusToRight;
        bool plusDown;
        Point measured;    // of the native point (172, 344)
        double angle;      // of the native angle pi/6
        bool senseInverted;
    } rows[] = {
        {"both positive", true, true, {1, 2}, kPi / 6, false},
        {"y up", true, false, {1, -2}, 2 * kPi - kPi / 6, true},
        {"x left", false, true, {-1, 2}, kPi - kPi / 6, true},
        {"both reversed", false, false, {-1, -2}, kPi + kPi / 6, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVScale scale = scaleIn(kUnitsInches, 1);
        scale.setOrigin({100, 200});
        scale.setPlusToRight(row.plusToRight);
        scale.setPlusDown(row.plusDown);
        const Point measured = scale.scalePositionFromNativePosition({172, 344});
        EXPECT_DOUBLE_EQ(measured.x, row.measured.x);
        EXPECT_DOUBLE_EQ(measured.y, row.measured.y);
        const Point back = scale.nativePositionFromScalePosition(measured);
        EXPECT_DOUBLE_EQ(back.x, 172);
        EXPECT_DOUBLE_EQ(back.y, 344);
        EXPECT_DOUBLE_EQ(scale.xScaleLengthFromNativeLength(72), row.measured.x);
        // Lengths carry the sign of their axis but ignore the origin. Half of the measured y is 1
        // or -1 inch, and with its own axis direction each leads back to +72 points.
        EXPECT_DOUBLE_EQ(scale.yNativeLengthFromScaleLength(row.measured.y / 2), 72);

        EXPECT_NEAR(scale.scaleAngleFromNativeAngle(kPi / 6), row.angle, 1e-12);
        EXPECT_NEAR(scale.nativeAngleFromScaleAngle(row.angle), kPi / 6, 1e-12);
        EXPECT_EQ(scale.rotationSenseInverted(), row.senseInverted);
    }
    CLVScale yUp = scaleIn(kUnitsInches, 1);
    // Mirroring computes 2 * pi - angle, as in the table above, which for 0 would be a full turn.
    yUp.setPlusDown(false);
    EXPECT_EQ(yUp.scaleAngleFromNativeAngle(0), 0) << "zero stays zero when mirrored";
}

TEST_F(Scale, NewScalesCopyTheStoredDefault)
{
    EXPECT_EQ(CLVScale().units().units(), kUnitsInches);
    setUsesMetricSystem(true);
    // The shared default holds a finished scale, so it has to be remade before new scales follow
    // the metric system.
    setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
    EXPECT_EQ(CLVScale().units().units(), kUnitsCentimeters);

    CLVScale stored = scaleIn(kUnitsFeet, 96);
    stored.setPlusDown(false);
    stored.setArchivePrecision(8);
    UserDefaults::standard().setValue(QString::fromLatin1(kScaleDefaultsKey), stored.propertyListRepresentation());

    // The user defaults belong to the main thread: a loading thread reads the factory settings.
    int threadUnits = -1;
    // Joining at once keeps the captured variable alive for the thread and makes its value visible
    // to the check. The result is centimetres although feet are already stored.
    std::thread([&threadUnits] { threadUnits = CLVScale::scaleOfUserDefaults().units().units(); }).join();
    EXPECT_EQ(threadUnits, kUnitsCentimeters);

    setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
    const CLVScale fresh;
    EXPECT_EQ(fresh.units().units(), kUnitsFeet);
    EXPECT_EQ(fresh.scaleScale(), 96);
    EXPECT_FALSE(fresh.plusDown());
    EXPECT_EQ(fresh.archivePrecision(), 8u);
    // A new scale copies the shared default instead of reading the user defaults, so once the main
    // thread has remade that default another thread gets the stored feet too.
    std::thread([&threadUnits] { threadUnits = CLVScale().units().units(); }).join();
    EXPECT_EQ(threadUnits, kUnitsFeet);
}

TEST_F(Scale, StoredFormRoundTrips)
{
    CLVScale scale = scaleIn(kUnitsMeters, 50);
    scale.setOrigin({28.125, -14.5});
    scale.setPlusToRight(false);
    scale.setArchivePrecision(9);
    scale.setUnitsFrom(CLVUnits::cm());
    scale.setUnitsTo(CLVUnits::meters());
    scale.setUserFromValue(2);
    scale.setUserToValue(1);

    const PlistDictionary stored = scale.propertyListRepresentation();
    EXPECT_EQ(stored.value(u"ScaleOriginX"), text("28.125"));
    EXPECT_EQ(stored.value(u"ScaleUnits"), text("Meters"));
    EXPECT_EQ(stored.value(u"ScalePlusToRight"), text("NO"));
    EXPECT_EQ(stored.value(u"ArchivePrecision"), text("9"));
    EXPECT_EQ(stored.value(u"ScaleUnitsFrom"), text("Centimeters"));
    // This key ends in the digit zero, not in the letter O, and has to be spelled that way
    // wherever it is looked up.
    EXPECT_EQ(stored.value(u"ScaleUnitsT0"), text("Meters"));
    EXPECT_EQ(stored.value(u"ScaleUserToValue"), text("1"));
    EXPECT_EQ(stored.count(), 11);

    CLVScale loaded = CLVScale::makeDefaultDefault();
    loaded.loadPropertyListRepresentation(stored);
    EXPECT_EQ(loaded.origin(), scale.origin());
    EXPECT_EQ(loaded.units(), scale.units());
    EXPECT_EQ(loaded.scaleScale(), 50);
    EXPECT_FALSE(loaded.plusToRight());
    EXPECT_EQ(loaded.archivePrecision(), 9u);
    EXPECT_EQ(loaded.userFromValue(), 2);
    // From and to units are not read: the loaded scale keeps its own (none).
    EXPECT_FALSE(loaded.unitsFrom());
    EXPECT_FALSE(loaded.unitsTo());

    // The scale's own numbers are written at the default precision, not at the digits it hands
    // its layer's graphics.
    scale.setArchivePrecision(3);
    scale.setOrigin({1.23456, 0});
    EXPECT_EQ(scale.propertyListRepresentation().value(u"ScaleOriginX"), text("1.23456"));
    // The 3 digits show up only here; applied to the origin above, they would have cut off its
    // last places.
    EXPECT_EQ(scale.archiveWriting().digits, 3);
}

TEST_F(Scale, StoredFormEdgeCases)
{
    PlistDictionary both;
    both.insert(QStringLiteral("ArchivePosition"), text("9"));
    both.insert(QStringLiteral("ArchivePrecision"), text("10"));
    both.insert(QStringLiteral("ScaleUnits"), text("Furlongs"));
    CLVScale scale = scaleIn(kUnitsMeters, 1);
    scale.setOrigin({5, 5});
    // With both keys present, ArchivePrecision goes before ArchivePosition. The unit and the
    // origin do not keep their earlier values: metres become inches, and (5, 5) becomes zero.
    scale.loadPropertyListRepresentation(both);
    EXPECT_EQ(scale.archivePrecision(), 10u);
    EXPECT_EQ(scale.units().units(), kUnitsInches) << "an unknown unit name reads as inches";
    EXPECT_EQ(scale.origin(), Point()) << "a missing origin reads as zero";

    CLVScale small = scaleIn(kUnitsInches, 1);
    small.setUserFromValue(0.00005);
    small.setUnitsFrom(CLVUnits::unitsFromIndex(kUnitsNoUnit));
    const PlistDictionary stored = small.propertyListRepresentation();
    // A user value this close to zero and a unit that is no unit are left out of the stored form.
    // A missing user value must therefore read as 0 and replace the 3 set below, or an old value
    // would survive the loading.
    EXPECT_FALSE(stored.contains(u"ScaleUserFromValue"));
    EXPECT_FALSE(stored.contains(u"ScaleUnitsFrom"));
    EXPECT_FALSE(stored.contains(u"ScaleUnitsT0"));
    CLVScale reloaded = scaleIn(kUnitsInches, 1);
    reloaded.setUserFromValue(3);
    reloaded.loadPropertyListRepresentation(stored);
    EXPECT_EQ(reloaded.userFromValue(), 0);
}

TEST_F(Scale, BadStoredValuesKeepTheCurrentOnes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The value 4000000000 still fits an unsigned 32-bit number, and 1e300 and 1e-200 are finite,
    // so conversion alone would not refuse them; it takes a check of the range.
    const struct {
        const char *name;
        const char *key;
        PlistValue value;
    } rows[] = {
        {"zero factor", "ScaleScale", text("0")},
        {"negative factor", "ScaleScale", text("-48")},
        {"absurd factor", "ScaleScale", text("1e300")},
        {"tiny factor", "ScaleScale", text("1e-200")},
        {"not-a-number factor", "ScaleScale", PlistValue::real(nan)},
        {"infinite factor", "ScaleScale", PlistValue::real(INFINITY)},
        {"zero precision", "ArchivePrecision", text("0")},
        {"negative precision", "ArchivePrecision", text("-3")},
        {"huge precision", "ArchivePrecision", text("4000000000")},
        {"not-a-number origin", "ScaleOriginX", PlistValue::real(nan)},
        {"not-a-number user value", "ScaleUserFromValue", PlistValue::real(nan)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Factor and precision are set first so that they can be seen to survive, both when their
        // own stored value is bad and when it is missing. The origin and the user value differ:
        // missing or bad, they read as zero.
        CLVScale scale = scaleIn(kUnitsFeet, 48);
        scale.setArchivePrecision(7);
        PlistDictionary stored;
        stored.insert(QString::fromLatin1(row.key), row.value);
        scale.loadPropertyListRepresentation(stored);
        EXPECT_EQ(scale.scaleScale(), 48);
        EXPECT_EQ(scale.archivePrecision(), 7u);
        EXPECT_EQ(scale.origin(), Point());
        EXPECT_EQ(scale.userFromValue(), 0);
        EXPECT_TRUE(std::isfinite(scale.nativeLengthFromScaleLength(1)));
    }
}

TEST_F(Scale, NamesOfScales)
{
    CLVUnits from;
    CLVUnits to;
    // A quarter inch for a foot is 12 / 0.25 = 48. A difference of 0.000005 still finds the name,
    // 0.00002 does not. The units are outputs, and without a match both are set to no unit rather
    // than left at the earlier result.
    EXPECT_EQ(CLVScale::nameFromScale(48.000005, &from, &to), "1/4\"");
    EXPECT_EQ(from.units(), kUnitsInches);
    EXPECT_EQ(to.units(), kUnitsFeet);
    EXPECT_EQ(CLVScale::nameFromScale(48.00002, &from, &to), "Other");
    EXPECT_EQ(from.units(), kUnitsNoUnit);
    EXPECT_EQ(to.units(), kUnitsNoUnit);
    EXPECT_EQ(CLVScale::nameFromScale(1.000005), "1 : 1");
    EXPECT_EQ(CLVScale::nameFromScale(1.00002), "Other");
    EXPECT_EQ(CLVScale::nameFromScale(0.000102), "Other") << "below 0.001 the tolerance is 1e-6";
    EXPECT_EQ(CLVScale::nameFromScale(100 / 25.4), "1\"=m");
    EXPECT_EQ(CLVScale::nameFromScale(0.001 / 25.4), QString::fromUtf8("1\"=\u00b5"));
    EXPECT_EQ(CLVScale::nameFromScale(500), "3m = .6cm (1:500)");

    EXPECT_EQ(CLVScale::namedScales().size(), 29u);
    // Going from factor to name and back must give the exact number. This also shows that no two
    // named factors share a name, since one of them would come back as the other.
    for (double scale : CLVScale::namedScales()) {
        const QString name = CLVScale::nameFromScale(scale);
        EXPECT_NE(name, "Other") << scale;
        EXPECT_EQ(CLVScale::scaleFromName(name), scale) << name.toStdString();
    }
    EXPECT_EQ(CLVScale::scaleFromName(QStringLiteral("Other")), 1);
    EXPECT_EQ(CLVScale::scaleFromName(QStringLiteral("1 : 3")), 1);
    const QStringList all = CLVScale::namesOfAllScales();
    // The 29 named scales follow two entries at the head of the list, which makes 31.
    ASSERT_EQ(all.size(), 31);
    EXPECT_EQ(all.at(0), "Work Sheet");
    EXPECT_EQ(all.at(1), "Other");
    EXPECT_EQ(all.at(2), "1 : 1");
    EXPECT_EQ(all.back(), "cm=\u00b5");
}

TEST_F(Scale, MatchingAndInputLimits)
{
    CLVScale a = scaleIn(kUnitsInches, 48);
    CLVScale b = scaleIn(kUnitsInches, 48.00009);
    // Small differences pass: 0.00009 in the factor and up to 0.002 in the origin. Further down,
    // each difference is undone before the next is made, so a single change decides each result.
    b.setOrigin({0.0015, -0.002});
    b.setUnitsFrom(CLVUnits::feet());
    EXPECT_TRUE(a.targetMatches(b)) << "a missing from unit counts as feet";
    b.setUnitsTo(CLVUnits::inches());
    // A missing to unit, by contrast, does not count as inches.
    EXPECT_FALSE(a.targetMatches(b));
    b.setUnitsTo(std::nullopt);
    b.setPlusDown(false);
    EXPECT_FALSE(a.targetMatches(b));
    b.setPlusDown(true);
    b.setUserToValue(0.0002);
    EXPECT_FALSE(a.targetMatches(b));

    // From 6 to 12 digits the limit is 5 * 10^-(precision - 1), so 7 gives 5e-6. A precision of 0
    // gets the same limit as 6, and 13 would give 5e-12 but is held at 1e-11.
    const struct {
        std::uint32_t precision;
        double limit;
    } limits[] = {{0, 5e-5}, {6, 5e-5}, {7, 5e-6}, {9, 5e-8}, {12, 5e-11}, {13, 1e-11}, {20, 1e-11}};
    for (const auto &row : limits) {
        a.setArchivePrecision(row.precision);
        EXPECT_EQ(a.inputChangeLimit(), row.limit) << row.precision;
    }
    a.setArchivePrecision(6);
    // The limit for degrees is ten times the one for lengths, 5e-5 at this precision.
    EXPECT_DOUBLE_EQ(a.inputChangeLimitDegrees(), 0.0005);
}

TEST_F(Scale, CopyingSettingsKeepsTheTargetsOwnFromAndToUnits)
{
    CLVScale target = scaleIn(kUnitsFeet, 1);
    target.setUnitsFrom(CLVUnits::mm());
    CLVScale source = scaleIn(kUnitsMeters, 20);
    source.setUnitsTo(CLVUnits::meters());
    source.setArchivePrecision(5);
    // A from or to unit is copied only where the source has one. The source has no from unit, so
    // the target keeps millimetres, while its to unit becomes metres.
    copyScaleSettings(target, source);
    EXPECT_EQ(target.units().units(), kUnitsMeters);
    EXPECT_EQ(target.unitsFrom(), CLVUnits::mm());
    EXPECT_EQ(target.unitsTo(), CLVUnits::meters());
    EXPECT_EQ(target.scaleScale(), 20);
    EXPECT_EQ(target.archivePrecision(), 5u);
}

TEST_F(Scale, ChangeNotificationNamesTheLayer)
{
    int layer = 0;
    std::vector<const void *> objects;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // The observer writes into a local vector and the notification centre is shared, so it has to
    // be removed before the vector goes out of scope.
    const ObserverToken token = center.addObserver(
        [&objects](const Notification &notification) { objects.push_back(notification.object); },
        QStringLiteral("CLVScaleChangedNotification"));
    postScaleChangedNotification(&layer);
    postScaleChangedNotification(&layer);
    center.removeObserver(token);
    // Two posts give two entries, so equal notifications are not merged, and both arrive before
    // the observer is removed.
    EXPECT_EQ(objects, (std::vector<const void *>{&layer, &layer}));
}
