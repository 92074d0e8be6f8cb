/*
 * Turns a numeric tape state, a point and the mark's measures into the cursor read-out, and the
 * two ends of a dragged tape into its statistics. The state picks the labels, the fields of the
 * mark that are read and their scaling: through CLVDisplayDetails, by the layer's
 * docLengthFromNativeLength, or not at all. No state is kept between calls, so the same input and
 * layer settings give the same text.
 */
#include "ui/tape/TapeReadOuts.h"

#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

QString loc(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

// The format must take exactly one double. QString::asprintf ignores the user's locale, so these
// numbers keep a point as decimal separator. The minimum width of 3 in the callers' formats never
// pads, as even 0.0 fills it.
QString number(const char *format, double value)
{
    return QString::asprintf(format, value);
}

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

} // namespace

// Values go in through multi-argument arg calls, which replace the markers in a single pass, so a
// percent sign inside an inserted value is not taken for a marker. The last field of the result is
// set in the states that show an angle and stays empty in the others.
TapeReadOut tapeReadOut(std::int64_t state, Point p, const TapeMarkInfo &m, CLVDisplayDetails &details,
                        const CLVLayer &layer)
{
    // When details.angle gives nothing, the label stands without a value, but the radians still go
    // back to the caller.
    const auto angleText = [&](double radians) { return details.angle(radians, layer).value_or(QString()); };
    const auto xy = [&] {
        return QStringLiteral("%1: %2  %3: %4")
            .arg(loc("x"), details.across(p.x, layer), loc("y"), details.down(p.y, layer));
    };
    const QString width = QStringLiteral("CLV_Tape_Width");
    const QString polar = QStringLiteral("CLV_Tape_Polar");
    const QString snappedBackground = QStringLiteral("CLV_Tape_Snapped_Background");
    const TapeReadOutStyle snapped = TapeReadOutStyle::Snapped;
    const double w = m.width;
    const double h = m.height;
    switch (state) {
    case 99321:
        return {xy(), QStringLiteral("CLV_Tape_Free_Background"), TapeReadOutStyle::Cursor, {}};
    case 99322:
        return {xy(), snappedBackground, snapped, {}};
    case 99323:
        return {QStringLiteral("%1: %2 @ %3= %4").arg(loc("w"), details.length(w, layer), loc("y"), details.down(p.y, layer)),
                width, snapped, {}};
    case 99324:
        return {QStringLiteral("%1: %2 @ %3= %4").arg(loc("h"), details.length(h, layer), loc("x"), details.across(p.x, layer)),
                width, snapped, {}};
    case 99325:
        return {QStringLiteral("%1: %2 %3: %4").arg(loc("W"), details.length(w, layer), loc("H"), details.length(h, layer)),
                polar, snapped, {}};
    // The mark brings its angle in degrees here and in 99327, while 99328 to 99331 work theirs out
    // from w and h. 90 degrees becomes about 1.571 radians.
    case 99326: {
        const double a = m.angleDegrees * kRadiansPerDegree;
        return {QStringLiteral("%1: %2 %3: %4 %5: %6")
                    .arg(loc("W"), details.length(w, layer), loc("H"), details.length(h, layer), loc("A"), angleText(a)),
                polar, snapped, a};
    }
    case 99327: {
        const double a = m.angleDegrees * kRadiansPerDegree;
        return {QStringLiteral("%1: %2").arg(loc("A"), angleText(a)), width, snapped, a};
    }
    // w and h are the legs of a vector here: 3 and 4 give a length of 5, which is then put into
    // the layer's units.
    case 99328: {
        const double a = angleOfVector(w, h);
        return {QStringLiteral("%1: %2 %3: %4").arg(loc("L"), details.length(std::hypot(w, h), layer), loc("A"), angleText(a)),
                width, snapped, a};
    }
    // Both states share the text and differ only in the background.
    case 99329:
    case 99330: {
        const double a = angleOfVector(w, h);
        return {QStringLiteral("%1  %2: %3").arg(xy(), loc("A"), angleText(a)), state == 99329 ? width : snappedBackground,
                snapped, a};
    }
    case 99331: {
        const double a = angleOfVector(w, h);
        return {QStringLiteral("%1: %2  %3: %4").arg(loc("R"), details.length(std::hypot(w, h), layer), loc("A"), angleText(a)),
                polar, snapped, a};
    }
    // h is shown unconverted here and in 99333. There the colon is part of the string's key, so
    // the format adds none.
    case 99332:
        return {QStringLiteral("%1: %2").arg(loc("Cycles"), number("%3.3f", h)), polar, snapped, {}};
    case 99333:
        return {QStringLiteral("%1 %2").arg(loc("Phase:"), number("%3.3f", h)), polar, snapped, {}};
    // With a base, h is shown as a share of it: 30 over a yPercentBase of 120 gives 25.0%. A zero
    // base cannot be divided by, so the amplitude is then shown as a document length.
    case 99334:
        if (m.yPercentBase != 0)
            return {QStringLiteral("%1: %2%").arg(loc("Amplitude"), number("%3.1f", h / m.yPercentBase * 100)), polar,
                    snapped, {}};
        return {QStringLiteral("%1: %2").arg(loc("Amplitude"), number("%3.3f", layer.docLengthFromNativeLength(h))), polar,
                snapped, {}};
    case 99335:
        return {QStringLiteral("%1: %2").arg(loc("Sigma"), number("%3.3f", layer.docLengthFromNativeLength(w))), polar,
                snapped, {}};
    case 99336:
        return {QStringLiteral("%1 %2").arg(loc("Shift:"), number("%3.3f", layer.docLengthFromNativeLength(h))), polar,
                snapped, {}};
    // The mark's width carries the lower limit, and its height the upper one in 99338; neither is
    // converted.
    case 99337:
        return {QStringLiteral("%1 %2").arg(loc("X Min:"), number("%3.3f", w)), polar, snapped, {}};
    case 99338:
        return {QStringLiteral("%1 %2").arg(loc("X Max:"), number("%3.3f", h)), polar, snapped, {}};
    case 99339:
        return {QStringLiteral("%1: %2").arg(loc("Knee"), number("%3.3f", layer.docLengthFromNativeLength(w))), polar,
                snapped, {}};
    // Percentages need both bases; if either is zero, both values become lengths, so one text
    // never mixes the two. With h 20 over 80 and w 20 over 200, Y reads 25.0% and X 10.0%.
    case 99340:
        if (m.yPercentBase != 0 && m.xPercentBase != 0)
            return {QStringLiteral("%1: %2% %3: %4%")
                        .arg(loc("Y"), number("%3.1f", h / m.yPercentBase * 100), loc("X"),
                             number("%3.1f", w / m.xPercentBase * 100)),
                    polar, snapped, {}};
        return {QStringLiteral("%1: %2 %3: %4")
                    .arg(loc("Y"), number("%3.3f", layer.docLengthFromNativeLength(h)), loc("X"),
                         number("%3.3f", layer.docLengthFromNativeLength(w))),
                polar, snapped, {}};
    // The bases are themselves the values here, as fractions: 0.25 shows as 25.0%. Nothing is
    // divided, so zero is allowed.
    case 99341:
        return {QStringLiteral("%1% : %2%").arg(number("%3.1f", m.xPercentBase * 100), number("%3.1f", m.yPercentBase * 100)),
                std::nullopt, TapeReadOutStyle::Cursor, {}};
    default:
        return {loc("???"), std::nullopt, TapeReadOutStyle::Cursor, {}};
    }
}

QString tapeStatisticsText(Point start, Point end, std::uint64_t modifierFlags, const CLVLayer &layer)
{
    // Only this bit is tested, so other modifiers held with it change nothing. Both ends become
    // native positions before the subtraction, and the differences are end minus start, so they
    // can be negative.
    if (modifierFlags & kTapeDeltasFlag) {
        const Point s = layer.nativePositionFromScreenPosition(start);
        const Point e = layer.nativePositionFromScreenPosition(end);
        return QString::asprintf("Delta X: %3.2f Y: %3.2f", layer.docLengthFromNativeLength(e.x - s.x),
                                 layer.docLengthFromNativeLength(e.y - s.y));
    }
    const double length = layer.docLengthFromNativeLength(distanceBetweenPoints(start, end));
    // reverseAngle works on radians, so it has to come before the change to degrees.
    const double angle = signedDegreesFromRadians(reverseAngle(angleBetweenPoints(start, end)));
    return QString::asprintf("L: %3.2f A: %3.1f", length, angle);
}

} // namespace velloran
