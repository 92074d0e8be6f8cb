/*
 * Reads the numeric values of SVG attributes and the small keyword values beside them. One
 * scanner, steered by a syntax table, cuts lengths, number lists, view boxes and angles into a
 * number and a unit, while point lists have a state machine of their own; both then go through
 * readSVGNumber and the unit conversions. Lengths without a unit or in pixels are multiplied by
 * the caller's pixel factor, while absolute units come out in points whatever that factor is. In
 * the parsers that take a pointer to the text, a null one stands for an absent attribute and
 * succeeds.
 */
#include "formats/svg/in/SvgValues.h"

#include "foundation/Angles.h"
#include "foundation/ErrorCatalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velloran {

namespace {

// "e" is left out as it may begin an exponent; kLengthSyntax takes it as a unit letter only where
// "m" or "x" follows.
constexpr bool isLengthUnitLetter(char c)
{
    return c == 'c' || c == 'i' || c == 'm' || c == 'n' || c == 'p' || c == 't' || c == 'x';
}

constexpr bool isAngleUnitLetter(char c)
{
    return c == 'a' || c == 'd' || c == 'g' || c == 'r' || c == 't' || c == 'u';
}

constexpr bool beginsSvgNumber(char c) { return c == '+' || c == '-' || c == '.' || c == 'E' || isSvgDigit(c); }

constexpr bool isPlainNumberCharacter(char c) { return c == '+' || c == '-' || c == '.' || isSvgDigit(c); }

// A converted length: the units error for a unit of one letter, three or more, or an unknown pair;
// the geometry error for a result that is not finite.
bool convertScannedLength(std::string_view number, std::string_view unit, const double *reference, double &value,
                          CLVError *error, double pixelFactor)
{
    double read = 0;
    if (!readSVGNumber(number, read))
        return setSVGGeometryError(error);
    // The unit's length is tested because convertSVGUnit looks at its first two letters only. The
    // scanner takes the last character of a text unchecked, so "5pxx" arrives here with the unit
    // "pxx" and would pass as pixels.
    if (unit.empty()) {
        read *= pixelFactor;
    } else if (unit == "%") {
        if (!convertSVGUnit(unit, reference, read, pixelFactor))
            return setSVGUnitsError(error);
    } else if (unit.size() != 2 || !convertSVGUnit(unit, reference, read, pixelFactor)) {
        return setSVGUnitsError(error);
    }
    // A finite number can overflow in the conversion, as "1e308cm" does. value is written only
    // after this test, so a failure leaves it as it was.
    if (!std::isfinite(read))
        return setSVGGeometryError(error);
    value = read;
    return true;
}

bool allPlainNumberCharacters(std::string_view text)
{
    for (const char c : text) {
        if (!isPlainNumberCharacter(c))
            return false;
    }
    return true;
}

// How one kind of value is written: whether a comma separates values (white space always does),
// which letters make its unit and how many are too many, what a percent sign is, and the error
// for any other character.
enum class PercentSign { Stray, TrailingUnit, InNumber };
struct ValueSyntax {
    bool commaSeparates;
    bool (*isUnitLetter)(std::string_view chars, std::size_t at);
    // The count at which the scan gives up: with 3, two letters are allowed. The text's last
    // character is taken before letters are counted.
    int tooManyUnitLetters;
    PercentSign percent;
    bool (*strayCharacter)(CLVError *error);
};

// Lengths: a two-letter unit, "e" beginning one only before "m" or "x"; a percent sign only last.
constexpr ValueSyntax kLengthSyntax{
    true,
    [](std::string_view chars, std::size_t at) {
        const char c = chars[at];
        return isLengthUnitLetter(c) || (c == 'e' && at + 1 < chars.size() && (chars[at + 1] == 'm' || chars[at + 1] == 'x'));
    },
    3, PercentSign::TrailingUnit, setSVGLengthError};
// Number lists (dash arrays): a percent sign is read as part of the number.
constexpr ValueSyntax kNumberListSyntax{
    true, [](std::string_view chars, std::size_t at) { return isLengthUnitLetter(chars[at]); }, 3,
    PercentSign::InNumber, setSVGDashArrayError};
// View boxes: written as number lists, refused as what they are.
constexpr ValueSyntax kViewBoxSyntax{kNumberListSyntax.commaSeparates, kNumberListSyntax.isUnitLetter,
                                     kNumberListSyntax.tooManyUnitLetters, kNumberListSyntax.percent, setSVGParseError};
// Angles: deg, grad or rad after the number; a comma ends the value only as its last character.
constexpr ValueSyntax kAngleSyntax{
    false, [](std::string_view chars, std::size_t at) { return isAngleUnitLetter(chars[at]); }, 5,
    PercentSign::Stray, setSVGLengthError};

// Whether the text begins with "inf" or "nan" in any case: words for no number, whose first
// letters would otherwise pass for a unit.
bool spellsNoNumber(std::string_view text)
{
    const auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    if (text.size() < 3)
        return false;
    const std::string_view word = lower(text[0]) == 'i' ? "inf" : "nan";
    return lower(text[0]) == word[0] && lower(text[1]) == word[1] && lower(text[2]) == word[2];
}

// The number and unit of one scanned value, and where the value ended.
struct ScannedValue {
    bool found = false;
    std::string_view number;
    std::string_view unit;
    std::size_t end = 0;
};

// The one scanner of a number and its unit: from at, separators before the value are passed over
// and the value ends at a separator or with the text, whose last character is taken without a
// check. at is left where the scan stopped. False with the syntax's error (also for "inf" or
// "nan", which are no numbers rather than units) or the units error for a unit before the number
// or of too many letters.
bool scanNumberAndUnit(std::string_view chars, std::size_t &at, const ValueSyntax &syntax, ScannedValue &scanned,
                       CLVError *error)
{
    constexpr std::size_t none = std::string_view::npos;
    const std::size_t length = chars.size();
    std::size_t numberStart = none;
    std::size_t unitStart = none;
    std::size_t end = length;
    int unitLetters = 0;
    // at belongs to the caller, so a list is read by calling again: the separator that ended one
    // value is passed over at the start of the next call.
    for (; at < length; ++at) {
        const char c = chars[at];
        if (isSvgWhiteSpace(c) || (syntax.commaSeparates && c == ',')) {
            if (numberStart != none) {
                end = at;
                break;
            }
            continue;
        }
        // The last character closes the value here, so "10%" as a length gives "10" and "%", and a
        // final comma is cut off. A text of a single digit does not come this way, as no number is
        // open yet; it begins the number below and ends with the loop.
        if (at + 1 == length && numberStart != none) {
            if (c == '%' && syntax.percent == PercentSign::TrailingUnit && unitStart == none)
                unitStart = at;
            end = c == ',' ? at : length;
            at = length;
            break;
        }
        if (syntax.isUnitLetter(chars, at)) {
            if (numberStart == none)
                return spellsNoNumber(chars.substr(at)) ? syntax.strayCharacter(error) : setSVGUnitsError(error);
            if (unitStart == none)
                unitStart = at;
            if (++unitLetters >= syntax.tooManyUnitLetters)
                return setSVGUnitsError(error);
            continue;
        }
        if (beginsSvgNumber(c) || c == 'e' || (c == '%' && syntax.percent == PercentSign::InNumber)) {
            if (numberStart == none)
                numberStart = at;
            continue;
        }
        return syntax.strayCharacter(error);
    }
    if (numberStart == none)
        return true;
    // In "12.5mm" the unit starts at 4 and the value ends at 6, so the number is "12.5" and the
    // unit "mm".
    const std::size_t numberEnd = unitStart == none ? end : unitStart;
    scanned.found = true;
    scanned.number = chars.substr(numberStart, numberEnd - numberStart);
    scanned.unit = unitStart == none ? std::string_view() : chars.substr(unitStart, end - unitStart);
    scanned.end = end;
    return true;
}

} // namespace

// Reads the number at the start of the text and ignores what follows it: "5px" reads as 5. On
// failure value is left as it was.
bool readSVGNumber(std::string_view text, double &value)
{
    // from_chars takes no leading plus sign.
    if (!text.empty() && text.front() == '+' && (text.size() < 2 || text[1] != '-'))
        text.remove_prefix(1);
    double read = 0;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
    (void)end;
    // Text that does not begin with a number counts as 0 and succeeds, so callers that must refuse
    // it have to check the characters first.
    if (code == std::errc::invalid_argument) {
        value = 0;
        return true;
    }
    if (code == std::errc::result_out_of_range) {
        // Too small reads as 0, too large is no number.
        const std::size_t exponent = text.find_first_of("eE");
        if (exponent != std::string_view::npos && exponent + 1 < text.size() && text[exponent + 1] == '-') {
            value = 0;
            return true;
        }
        return false;
    }
    // from_chars accepts the words for infinity and not-a-number, so its success does not yet mean
    // a finite value.
    if (!std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool convertSVGUnit(std::string_view unit, const double *reference, double &value, double pixelFactor)
{
    const char a = unit.size() > 0 ? unit[0] : '\0';
    const char b = unit.size() > 1 ? unit[1] : '\0';
    if (a == '\0') {
        value *= pixelFactor;
        return true;
    }
    if (a == '%') {
        // With a reference of 200, 50% gives 100. Without a reference the number stays as written,
        // and 50% yields 50.
        if (reference)
            value = value * 0.01 * *reference;
        return true;
    }
    if (a == 'p' && b == 'x') {
        value *= pixelFactor;
        return true;
    }
    // Points per unit of the absolute units and of the font-relative ones (a 12-point font).
    struct UnitFactor {
        char first;
        char second;
        double points;
    };
    // These factors are in points and take no pixel factor: an inch is 72 points, so a centimetre
    // is 72 / 2.54, and "2cm" gives 56.69292.
    static constexpr UnitFactor kUnits[] = {{'p', 't', 1},  {'p', 'c', 12},       {'i', 'n', 72},
                                            {'c', 'm', 28.34646}, {'m', 'm', 2.834646}, {'e', 'm', 12},
                                            {'e', 'x', 9}};
    for (const UnitFactor &unitFactor : kUnits) {
        if (unitFactor.first == a && unitFactor.second == b) {
            value *= unitFactor.points;
            return true;
        }
    }
    return false;
}

// nextIndex receives the place in chars where the next value begins, or the size of chars when
// there is none; in "10, 20" it is 4. A text with no value succeeds and leaves value as it was.
bool scanSVGLength(std::string_view chars, const double *reference, double &value, std::size_t *nextIndex,
                   CLVError *error, double pixelFactor)
{
    std::size_t at = 0;
    ScannedValue scanned;
    if (!scanNumberAndUnit(chars, at, kLengthSyntax, scanned, error))
        return false;
    if (!scanned.found) {
        if (nextIndex)
            *nextIndex = chars.size();
        return true;
    }
    if (!convertScannedLength(scanned.number, scanned.unit, reference, value, error, pixelFactor))
        return false;
    if (nextIndex) {
        std::size_t next = scanned.end;
        while (next < chars.size() && isSvgSeparator(chars[next]))
            ++next;
        *nextIndex = next;
    }
    return true;
}

// An absent attribute leaves value alone and succeeds, while an empty one is an error. The list is
// filled only when the text holds more than one value; it then holds the first as well, which
// value also receives.
bool parseSVGLengthList(const std::string *text, const double *reference, double &value, std::vector<double> *list,
                        CLVError *error, double pixelFactor)
{
    if (!text)
        return true;
    if (text->empty())
        return setSVGGeometryError(error);
    if (allPlainNumberCharacters(*text)) {
        double read = 0;
        if (!readSVGNumber(*text, read) || !std::isfinite(read * pixelFactor))
            return setSVGGeometryError(error);
        value = read * pixelFactor;
        return true;
    }
    std::size_t next = 0;
    const std::string_view chars(*text);
    if (!scanSVGLength(chars, reference, value, list ? &next : nullptr, error, pixelFactor))
        return false;
    if (!list || next >= chars.size())
        return true;
    list->push_back(value);
    while (next < chars.size()) {
        double item = 0;
        std::size_t after = chars.size();
        if (!scanSVGLength(chars.substr(next), reference, item, &after, error, pixelFactor))
            return false;
        list->push_back(item);
        // after counts from the start of the remaining text, not of the whole, so it is added to
        // next.
        next += after;
    }
    return true;
}

// With no list the reading stops after the first value: "10 20" gives 10.
bool parseSVGLength(const std::string *text, const double *reference, double &value, CLVError *error,
                    double pixelFactor)
{
    return parseSVGLengthList(text, reference, value, nullptr, error, pixelFactor);
}

namespace {

// Appends from slot count on and does not reset it, so the caller sets count to 0 for a new list.
// After a fault count still tells how many values were read before it.
bool scanNumberList(std::string_view chars, const ValueSyntax &syntax, SvgScratch &scratch, std::size_t &count,
                    CLVError *error, double pixelFactor)
{
    std::size_t at = 0;
    while (at < chars.size()) {
        ScannedValue scanned;
        if (!scanNumberAndUnit(chars, at, syntax, scanned, error))
            return false;
        if (!scanned.found)
            break;
        double read = 0;
        if (!convertScannedLength(scanned.number, scanned.unit, nullptr, read, error, pixelFactor))
            return false;
        scratch.ensureResultSlot(count);
        scratch.results[count++] = read;
    }
    return true;
}

} // namespace

bool parseSVGLength(std::string_view attribute, const std::string *text, const double *reference, double &value,
                    CLVError *error, double pixelFactor)
{
    // Whether the error was still unset has to be noted before the parse, which may set it.
    // Dereferencing text after a failure holds because a null text never fails.
    const bool errorWasNull = error && error->isNull();
    if (parseSVGLength(text, reference, value, error, pixelFactor))
        return true;
    nameRefusedSVGValue(error, errorWasNull, attribute, *text);
    return false;
}

bool scanSVGNumberList(std::string_view chars, SvgScratch &scratch, std::size_t &count, CLVError *error,
                       double pixelFactor)
{
    return scanNumberList(chars, kNumberListSyntax, scratch, count, error, pixelFactor);
}

// rect is written only when exactly four values were read. Its size is not judged here:
// svgViewBoxTransform answers a width or height of zero or less with the identity.
bool parseSVGViewBox(const std::string *text, Rect &rect, SvgScratch &scratch, CLVError *error, double pixelFactor)
{
    if (!text)
        return true;
    const bool errorWasNull = error && error->isNull();
    std::size_t count = 0;
    const bool scanned = scanNumberList(*text, kViewBoxSyntax, scratch, count, error, pixelFactor);
    if (count != 4 || !scanned) {
        setSVGParseError(error);
        nameRefusedSVGValue(error, errorWasNull, "viewBox", *text);
        return false;
    }
    rect = Rect(scratch.results[0], scratch.results[1], scratch.results[2], scratch.results[3]);
    std::fill_n(scratch.results.begin(), 4, 0.0);
    return true;
}

// The points land in the scratch results as x, y pairs, and count is the number of points, not of
// values. A minus sign ends x without a separator: with a pixel factor of 1, "10-20 30,40" gives
// 10, -20, 30 and 40 and a count of 2. After a failure count holds the points completed before it.
bool parseSVGPointList(std::string_view text, SvgScratch &scratch, std::size_t &count, CLVError *error,
                       double pixelFactor)
{
    enum class State { StartOfPoint, InX, BetweenXY, InY };
    State state = State::StartOfPoint;
    count = 0;
    std::size_t tokenStart = 0;
    std::size_t unitStart = std::string_view::npos;
    int unitLetters = 0;
    double x = 0;

    // Reads the token [tokenStart, end) with its unit into value.
    const auto readToken = [&](std::size_t end, double &value) {
        const std::size_t numberEnd = unitStart == std::string_view::npos ? end : unitStart;
        const std::string_view unit = unitStart == std::string_view::npos ? std::string_view() : text.substr(unitStart, end - unitStart);
        return convertScannedLength(text.substr(tokenStart, numberEnd - tokenStart), unit, nullptr, value, error,
                                    pixelFactor);
    };
    const auto beginToken = [&](std::size_t at) {
        tokenStart = at;
        unitStart = std::string_view::npos;
        unitLetters = 0;
    };
    // A coordinate begins at the character, unless it is a unit letter.
    const auto beginCoordinate = [&](std::size_t at, bool unitChar, State next) {
        if (unitChar)
            return setSVGUnitsError(error);
        beginToken(at);
        state = next;
        return true;
    };
    const auto finishPoint = [&](std::size_t end) {
        double y = 0;
        if (!readToken(end, y))
            return false;
        scratch.ensureResultSlot(2 * count + 1);
        scratch.results[2 * count] = x;
        scratch.results[2 * count + 1] = y;
        ++count;
        state = State::StartOfPoint;
        return true;
    };
    // A unit letter inside a number: the first begins the unit, a third is too many.
    const auto unitLetter = [&](std::size_t at) {
        if (unitStart == std::string_view::npos)
            unitStart = at;
        return ++unitLetters < 3 || setSVGUnitsError(error);
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool numberChar = beginsSvgNumber(c) || c == 'e';
        const bool unitChar = isLengthUnitLetter(c);
        if (!numberChar && !unitChar && !isSvgSeparator(c))
            return setSVGIllegalCharacterError(error);
        switch (state) {
        case State::StartOfPoint:
            if (isSvgWhiteSpace(c))
                break;
            // A comma after y has already closed the point; a second one, or one before the first
            // point, is an error.
            if (c == ',')
                return setSVGIllegalCharacterError(error);
            if (!beginCoordinate(i, unitChar, State::InX))
                return false;
            break;
        case State::InX:
            if (isSvgSeparator(c)) {
                if (!readToken(i, x))
                    return false;
                state = State::BetweenXY;
            } else if ((c == '+' || c == '-') && i > tokenStart && unitStart == std::string_view::npos) {
                if (!readToken(i, x))
                    return false;
                // A minus belongs to y and begins its token. A plus is dropped: the state between
                // the coordinates passes over it, and y begins at the next character that is no
                // separator.
                if (c == '-') {
                    beginToken(i);
                    state = State::InY;
                } else {
                    state = State::BetweenXY;
                }
            } else if (unitChar && !unitLetter(i)) {
                return false;
            }
            break;
        case State::BetweenXY:
            if (isSvgSeparator(c) || c == '+')
                break;
            if (!beginCoordinate(i, unitChar, State::InY))
                return false;
            break;
        case State::InY:
            if (isSvgSeparator(c)) {
                if (!finishPoint(i))
                    return false;
            } else if (unitChar && !unitLetter(i)) {
                return false;
            }
            break;
        }
    }
    // The end of the text closes a y as a separator would. Ending inside or just after an x means
    // that its y is missing.
    if (state == State::InY)
        return finishPoint(text.size());
    if (state != State::StartOfPoint)
        return setSVGPointsOddCountError(error);
    return true;
}

// A unit other than these four is an error and leaves radians alone. 200 grad are 180 degrees, so
// "100grad" and "0.25turn" both stand for 90 degrees.
bool convertSVGAngleUnit(std::string_view unit, double &radians, double value, CLVError *error)
{
    if (unit == "grad")
        radians = radiansFromDegrees(value / 200.0 * 180.0);
    else if (unit == "rad")
        radians = normalizeAngle(value);
    else if (unit == "deg")
        radians = normalizeAngle(radiansFromDegrees(value));
    else if (unit == "turn")
        radians = normalizeAngle(radiansFromDegrees(value * 360.0));
    else
        return setSVGUnitsError(error);
    return true;
}

// An angle without a unit is in degrees. Only the first value is read, and a text without one
// leaves radians as it was.
bool parseSVGAngle(std::string_view chars, double &radians, CLVError *error)
{
    std::size_t at = 0;
    ScannedValue scanned;
    if (!scanNumberAndUnit(chars, at, kAngleSyntax, scanned, error))
        return false;
    if (!scanned.found)
        return true;
    double value = 0;
    if (!readSVGNumber(scanned.number, value))
        return setSVGGeometryError(error);
    if (scanned.unit.empty()) {
        radians = radiansFromDegrees(value);
        return true;
    }
    return convertSVGAngleUnit(scanned.unit, radians, value, error);
}

// For values that take neither a unit nor the pixel factor: white space, exponents and percent
// signs are refused along with units. An absent attribute leaves value as it was.
bool parseSVGPlainNumber(const std::string *text, double &value, CLVError *error)
{
    if (!text)
        return true;
    if (text->empty() || !allPlainNumberCharacters(*text))
        return setSVGGeometryError(error);
    double read = 0;
    if (!readSVGNumber(*text, read))
        return setSVGGeometryError(error);
    value = read;
    return true;
}

namespace {

// One axis of the alignment, the two letters after its "M": "in", "id" or "ax" add the axis's
// minimum, middle or maximum bit (the three follow each other from minBit); another pair that
// begins with "a" adds nothing; anything else is the units error.
bool addSVGAlignAxis(std::string_view letters, std::uint32_t minBit, std::uint32_t &mask, CLVError *error)
{
    if (letters == "in")
        mask |= minBit;
    else if (letters == "id")
        mask |= minBit << 1;
    else if (letters == "ax")
        mask |= minBit << 2;
    else if (letters[0] != 'a')
        return setSVGUnitsError(error);
    return true;
}

} // namespace

bool parseSVGPreserveAspectRatio(const std::string *text, std::uint32_t &mask, CLVError *error)
{
    mask = kSvgAlignDefault;
    if (!text || text->empty())
        return true;
    const std::string_view chars(*text);
    if (chars.size() < 4)
        return setSVGGeometryError(error);
    // Fewer than eight characters cannot hold an alignment, which takes eight, as in "xMidYMid".
    // Of these short texts only one that begins with "none" changes the mask; the others keep the
    // default.
    if (chars.size() < 8) {
        if (chars.substr(0, 4) == "none")
            mask |= kSvgAlignNone;
        return true;
    }
    // Cleared so that the default's bits do not mix with those read. In "xMidYMax slice" the pairs
    // at 2 and 6 are "id" and "ax" and the rest after the blank is "slice", so the mask gets the
    // middle bit for x, the maximum bit for y and the slice bit.
    mask = 0;
    if (chars.substr(0, 2) != "xM")
        return setSVGUnitsError(error);
    if (!addSVGAlignAxis(chars.substr(2, 2), kSvgAlignXMin, mask, error))
        return false;
    if (chars.substr(4, 2) != "YM")
        return setSVGGeometryError(error);
    if (!addSVGAlignAxis(chars.substr(6, 2), kSvgAlignYMin, mask, error))
        return false;
    std::size_t next = 8;
    while (next < chars.size() && isSvgSeparator(chars[next]))
        ++next;
    const std::string_view rest = chars.substr(next);
    // Nothing after the alignment, or too short a word, means meet. A longer word that begins with
    // neither leaves both bits clear, which svgViewBoxTransform treats like meet.
    if (rest.size() >= 5 && rest.substr(0, 4) != "meet") {
        if (rest.substr(0, 5) == "slice")
            mask |= kSvgAlignSlice;
    } else {
        mask |= kSvgAlignMeet;
    }
    return true;
}

AffineTransform svgViewBoxTransform(const Rect &viewBox, const Rect &viewport, std::uint32_t mask)
{
    // The tests are negated so that a width or height that is not a number is caught too, before
    // it serves as a divisor.
    if (!(viewBox.width() > 0) || !(viewBox.height() > 0))
        return AffineTransform();
    double sx = viewport.width() / viewBox.width();
    double sy = viewport.height() / viewBox.height();
    if (!(mask & kSvgAlignNone)) {
        // For a box of 100 by 50 in a viewport of 200 by 200 the scales are 2 and 4. Meet takes 2
        // and leaves 100 to spare in height, so a middle alignment moves the drawing by 50. Slice
        // takes 4, which makes the spare width -200 and the middle shift -100.
        const double s = (mask & kSvgAlignSlice) ? std::max(sx, sy) : std::min(sx, sy);
        sx = s;
        sy = s;
    }
    const double spareX = viewport.width() - viewBox.width() * sx;
    const double spareY = viewport.height() - viewBox.height() * sy;
    double tx = viewport.minX() - viewBox.minX() * sx;
    double ty = viewport.minY() - viewBox.minY() * sy;
    if (!(mask & kSvgAlignNone)) {
        tx += (mask & kSvgAlignXMid) ? spareX / 2 : (mask & kSvgAlignXMax) ? spareX : 0;
        ty += (mask & kSvgAlignYMid) ? spareY / 2 : (mask & kSvgAlignYMax) ? spareY : 0;
    }
    return AffineTransform{sx, 0, 0, sy, tx, ty};
}

// The reference for percentages of lengths that belong to neither axis. For a square it equals the
// side; for 300 by 400 it is the square root of 125000, about 353.55.
double svgNormalizedDiagonal(Size viewport)
{
    return std::sqrt((viewport.width * viewport.width + viewport.height * viewport.height) / 2);
}

namespace {

// Letter case and "_" against "-" make no difference. One tag may be the beginning of the other,
// in either direction, if a subtag starts where the shorter ends: "en" matches "en-US" but not
// "eng". An empty tag matches nothing.
bool svgLanguageTagsMatch(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c == '_' ? '-' : c; };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    if (a.size() == b.size())
        return common > 0;
    const std::string_view longer = a.size() > b.size() ? a : b;
    return common > 0 && (longer[common] == '-' || longer[common] == '_');
}

} // namespace

// True as soon as one tag of the list matches one of the user's languages: "fr, en" matches
// "en_GB" through its second tag. Empty entries are passed over, and an empty list matches
// nothing.
bool svgSystemLanguageMatches(std::string_view list, const std::vector<std::string> &userLanguages)
{
    std::size_t at = 0;
    while (at < list.size()) {
        std::size_t end = list.find(',', at);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view tag = list.substr(at, end - at);
        while (!tag.empty() && isSvgWhiteSpace(tag.front()))
            tag.remove_prefix(1);
        while (!tag.empty() && isSvgWhiteSpace(tag.back()))
            tag.remove_suffix(1);
        for (const std::string &language : userLanguages) {
            if (!tag.empty() && svgLanguageTagsMatch(tag, language))
                return true;
        }
        at = end + 1;
    }
    return false;
}

} // namespace velloran
