/*
 * Turns a style number into a list of ticks and translates between that number and its name.
 * Choosing a style clears the old ticks and adds the new ones through a single method, which keeps
 * the two vectors and the packed records in step. Property lists hold the untranslated name rather
 * than the number, so loading looks the name up and then chooses the style like any other caller.
 */
#include "model/ruler/CLVTickPattern.h"

#include "foundation/LocalizedStrings.h"

#include <cmath>

namespace velloran {

namespace {

// Indexed by style number, so the order must follow the enum; the last entry serves the unset
// style 12. These strings are written to files and also serve as keys for translation. Changing a
// spelling, even "Eights", would make existing files fall back to style 0.
constexpr std::array<const char *, 13> kTickPatternStoredNames = {
    "Major Only", "Halves",        "Quarters",   "Eights", "Sixteenths", "Fifths",     "Even Tenths",
    "Tenths",     "Architectural", "Twentieths", "Log",    "Log Fine",   "Major Only",
};

// The lookup order of names: the architectural pattern is tried before the tenths.
constexpr std::array<std::int32_t, 12> kTickPatternLookupOrder = {0, 1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11};

constexpr double kTickPatternMajorLength = 0.8;

// The last style is included, and a name's index in the list equals its style number.
// Dereferencing the name needs lastStyle to be at most 12, which both callers meet.
QStringList tickPatternLocalizedNamesUpTo(std::int32_t lastStyle)
{
    QStringList names;
    for (std::int32_t style = 0; style <= lastStyle; ++style)
        names.append(*CLVTickPattern::tickPatternName(style, true));
    return names;
}

} // namespace

// The style is still unset here, so the call gets past the early return and builds the ticks.
CLVTickPattern::CLVTickPattern()
{
    setTickPatternStyle(kTickPatternQuarters);
}

// Leaves style_ as it is. Setting the same style afterwards returns early and does not bring the
// ticks back.
void CLVTickPattern::clearTicks()
{
    tickData_.fill(TickRecord{});
    positions_.clear();
    lengths_.clear();
}

void CLVTickPattern::addTickPosition(double position, double length)
{
    // The vector's size doubles as the next free index into the packed records, so the limit check
    // also keeps the write inside the array. The longest built-in pattern, the fine logarithmic
    // one, uses 23 of the 30 places.
    const auto count = positions_.size();
    if (count >= static_cast<std::size_t>(kMaxTicks))
        return;
    tickData_[count] = TickRecord{position, length};
    positions_.push_back(position);
    lengths_.push_back(length);
}

void CLVTickPattern::setTickPatternStyle(std::int32_t style)
{
    // The exception for the unset style lets 12 be set again on an unset pattern, which clears any
    // ticks added by hand.
    if (style == style_ && style_ != kTickPatternUnset)
        return;
    clearTicks();
    style_ = style;
    switch (style) {
    case kTickPatternMajorOnly:
        addTickPosition(0, kTickPatternMajorLength);
        break;
    case kTickPatternHalves:
        addTickPosition(0, kTickPatternMajorLength);
        addTickPosition(0.5, 0.5);
        break;
    case kTickPatternQuarters:
        addTickPosition(0, kTickPatternMajorLength);
        addTickPosition(0.25, 0.2);
        addTickPosition(0.5, 0.5);
        addTickPosition(0.75, 0.2);
        break;
    case kTickPatternEights:
        addTickPosition(0, kTickPatternMajorLength);
        // Odd eighths are shortest, quarters longer and the half longest: k = 1 gives 0.15 at
        // 0.125, k = 2 gives 0.3 at 0.25, k = 4 gives 0.6 at 0.5.
        for (int k = 1; k <= 7; ++k)
            addTickPosition(k / 8.0, k % 2 ? 0.15 : (k == 4 ? 0.6 : 0.3));
        break;
    case kTickPatternSixteenths:
        buildSixteenthMarksTickPatternStyle();
        break;
    case kTickPatternFifths:
        addTickPosition(0, kTickPatternMajorLength);
        for (int k = 1; k <= 4; ++k)
            addTickPosition(k / 5.0, 0.3);
        break;
    case kTickPatternEvenTenths:
        buildEvenTenthsMarksTickPatternStyle();
        break;
    case kTickPatternTenths:
        buildTenthsWithHalfMarksTickPatternStyle();
        break;
    case kTickPatternArchitectural:
        buildArchitecturalMarksTickPatternStyle();
        break;
    case kTickPatternTwentieths:
        buildTwentysMarksTickPatternStyle();
        break;
    case kTickPatternLog:
        buildLogMajorMarksTickPatternStyle();
        break;
    case kTickPatternLogFine:
        buildLogMajorMinorMarksTickPatternStyle();
        break;
    // An unknown number has already been recorded in style_ and its ticks cleared, so
    // tickPatternStyle() reports it while the pattern stays empty.
    default:
        break;
    }
}

// Like the other build methods, this is public and clears first, so a direct call does not append
// to old ticks. It leaves style_ alone, so the name that gets saved does not change with it.
void CLVTickPattern::buildSixteenthMarksTickPatternStyle()
{
    clearTicks();
    addTickPosition(0, kTickPatternMajorLength);
    for (int k = 1; k <= 15; ++k) {
        double length = 0.2;
        // The order of the tests matters: 8, 4 and 12 are even too and would otherwise end up with
        // 0.25. For example, k = 4 gives 0.3 at 0.25, k = 6 gives 0.25 at 0.375.
        if (k == 8)
            length = 0.5;
        else if (k == 4 || k == 12)
            length = 0.3;
        else if (k % 2 == 0)
            length = 0.25;
        addTickPosition(k / 16.0, length);
    }
}

// Only the middle tick stands out, with 0.7 at 0.5; the other eight are equal at 0.4.
void CLVTickPattern::buildEvenTenthsMarksTickPatternStyle()
{
    clearTicks();
    addTickPosition(0, kTickPatternMajorLength);
    for (int k = 1; k <= 9; ++k)
        addTickPosition(k / 10.0, k == 5 ? 0.7 : 0.4);
}

// Here the lengths alternate, with even tenths the longer: k = 4 gives 0.4, while k = 5, the
// middle, gives 0.2.
void CLVTickPattern::buildTenthsWithHalfMarksTickPatternStyle()
{
    clearTicks();
    addTickPosition(0, kTickPatternMajorLength);
    for (int k = 1; k <= 9; ++k)
        addTickPosition(k / 10.0, k % 2 ? 0.2 : 0.4);
}

// Divides the interval into twelfths, with longer ticks at the quarters (k = 3 and 9) and the
// longest at the half (k = 6).
void CLVTickPattern::buildArchitecturalMarksTickPatternStyle()
{
    clearTicks();
    addTickPosition(0, kTickPatternMajorLength);
    for (int k = 1; k <= 11; ++k) {
        double length = 0.2;
        if (k == 6)
            length = 0.6;
        else if (k == 3 || k == 9)
            length = 0.4;
        addTickPosition(k / 12.0, length);
    }
}

void CLVTickPattern::buildTwentysMarksTickPatternStyle()
{
    clearTicks();
    addTickPosition(0, kTickPatternMajorLength);
    // Even steps fall on the tenths and get the longer tick: k = 2 gives 0.3 at 0.1, k = 3 gives
    // 0.15 at 0.15.
    for (int k = 1; k <= 19; ++k)
        addTickPosition(k / 20.0, k % 2 ? 0.15 : 0.3);
}

void CLVTickPattern::buildLogMajorMarksTickPatternStyle()
{
    clearTicks();
    addTickPosition(0, kTickPatternMajorLength);
    // One interval is one decade. The logarithm of 1 is 0, the major tick already added, and that
    // of 10 is 1, where the next interval starts, so only 2 to 9 remain: 2 lands at about 0.301, 9
    // at about 0.954.
    for (int m = 2; m <= 9; ++m)
        addTickPosition(std::log10(static_cast<double>(m)), 0.5);
}

void CLVTickPattern::buildLogMajorMinorMarksTickPatternStyle()
{
    // Whole values carry the long ticks; the fine steps between them the short ones.
    static constexpr std::array<double, 22> kMantissas = {1.2, 1.4, 1.6, 1.8, 2,   2.2, 2.4, 2.6, 2.8, 3,   3.2,
                                                          3.4, 3.6, 3.8, 4,   4.5, 5,   5.5, 6,   7,   8,   9};
    clearTicks();
    addTickPosition(0, 0.85);
    // Comparing with floor is exact because whole numbers have exact doubles. So 2 gets 0.55 at
    // about 0.301, and 2.2 gets 0.15 at about 0.342.
    for (double m : kMantissas)
        addTickPosition(std::log10(m), m == std::floor(m) ? 0.55 : 0.15);
}

std::optional<QString> CLVTickPattern::tickPatternName(std::int32_t style, bool localize)
{
    // Style 12 passes and yields "Major Only"; 13 or -1 yields none. The check must come before
    // the array access.
    if (style < 0 || style > kTickPatternUnset)
        return std::nullopt;
    const QString stored = QString::fromLatin1(kTickPatternStoredNames[static_cast<std::size_t>(style)]);
    return localize ? clvLocalizedString(stored) : stored;
}

// The match is exact, including case. A result of 0 can mean either "Major Only" or an unknown
// name, and the caller cannot tell which.
std::int32_t CLVTickPattern::tickPatternFromString(const QString &name, bool localize)
{
    // Trying the styles in a set order matters only if two names are equal, as translations could
    // be; the earlier one then wins.
    for (std::int32_t style : kTickPatternLookupOrder) {
        if (tickPatternName(style, localize) == name)
            return style;
    }
    return kTickPatternMajorOnly;
}

const QStringList &CLVTickPattern::tickPatternNoLogNameStrings()
{
    // Built once and kept, so the list holds the translations that applied at the first call.
    static const QStringList names = tickPatternLocalizedNamesUpTo(kTickPatternTwentieths);
    return names;
}

const QStringList &CLVTickPattern::tickPatternNameStrings()
{
    static const QStringList names = tickPatternLocalizedNamesUpTo(kTickPatternLogFine);
    return names;
}

PlistDictionary CLVTickPattern::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    // An unset pattern is written as "Major Only" and reads back as style 0, with one tick. A
    // style outside 0 to 12 writes nothing, and loading that leaves the target unchanged.
    if (std::optional<QString> name = tickPatternName(style_, false))
        dictionary.insert(QString::fromLatin1(kTickPatternStyleKey), PlistValue::string(*name));
    return dictionary;
}

void CLVTickPattern::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    const PlistValue &stored = dictionary.value(QString::fromLatin1(kTickPatternStyleKey));
    if (stored.isNone())
        return;
    // Looks up the untranslated name, so a file reads the same in every language.
    setTickPatternStyle(tickPatternFromString(stored.toString(), false));
}

double CLVTickPattern::minorGridSpacing() const
{
    switch (style_) {
    case kTickPatternHalves:
        return 0.5;
    case kTickPatternQuarters:
    case kTickPatternSixteenths: // a sixteenth grid would be too dense to use
        return 0.25;
    case kTickPatternEights:
        return 0.125;
    case kTickPatternFifths:
        return 0.2;
    case kTickPatternEvenTenths:
    case kTickPatternTenths:
        return 0.1;
    case kTickPatternArchitectural:
        return 1.0 / 12.0;
    case kTickPatternTwentieths:
    // Logarithmic ticks are unevenly spaced and no single step can follow them, so they share the
    // spacing of the twentieths.
    case kTickPatternLog:
    case kTickPatternLogFine:
        return 0.05;
    // Major Only and styles without ticks take the whole interval, which puts the minor grid on
    // the major one.
    default:
        return 1.0;
    }
}

bool CLVTickPattern::tickerWillDraw() const
{
    // Both tests count: ticks added by hand to an unset pattern are not drawn, and a set style may
    // have had its ticks cleared.
    return style_ != kTickPatternUnset && !positions_.empty();
}

} // namespace velloran
