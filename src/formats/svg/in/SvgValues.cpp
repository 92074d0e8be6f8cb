#include "formats/svg/in/SvgValues.h"

#include "foundation/Angles.h"
#include "foundation/ErrorCatalogue.h"

#include <charconv>
#include <cmath>

namespace velloran {

namespace {

constexpr bool isLengthUnitLetter(char c)
{
    return c == 'c' || c == 'i' || c == 'm' || c == 'n' || c == 'p' || c == 't' || c == 'x';
}

constexpr bool isAngleUnitLetter(char c) { return c == 'a' || c == 'd' || c == 'g' || c == 'r'; }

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
    if (unit.empty()) {
        read *= pixelFactor;
    } else if (unit == "%") {
        if (!convertSVGUnit(unit, reference, read, pixelFactor))
            return setSVGUnitsError(error);
    } else if (unit.size() != 2 || !convertSVGUnit(unit, reference, read, pixelFactor)) {
        return setSVGUnitsError(error);
    }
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

} // namespace

bool readSVGNumber(std::string_view text, double &value)
{
    // from_chars takes no leading plus sign.
    if (!text.empty() && text.front() == '+' && (text.size() < 2 || text[1] != '-'))
        text.remove_prefix(1);
    double read = 0;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
    (void)end;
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
        if (reference)
            value = value * 0.01 * *reference;
        return true;
    }
    double factor = 0;
    if (a == 'p' && b == 'x')
        factor = pixelFactor;
    else if (a == 'p' && b == 't')
        factor = 1;
    else if (a == 'p' && b == 'c')
        factor = 12;
    else if (a == 'i' && b == 'n')
        factor = 72;
    else if (a == 'c' && b == 'm')
        factor = 28.34646;
    else if (a == 'm' && b == 'm')
        factor = 2.834646;
    else if (a == 'e' && b == 'm')
        factor = 12;
    else if (a == 'e' && b == 'x')
        factor = 9;
    else
        return false;
    value *= factor;
    return true;
}

bool scanSVGLength(std::string_view chars, const double *reference, double &value, std::size_t *nextIndex,
                   CLVError *error, double pixelFactor)
{
    const std::size_t length = chars.size();
    std::size_t numberStart = std::string_view::npos;
    std::size_t unitStart = std::string_view::npos;
    std::size_t end = length;
    int unitLetters = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = chars[i];
        if (isSvgSeparator(c)) {
            if (numberStart != std::string_view::npos) {
                end = i;
                break;
            }
            continue;
        }
        if (i + 1 == length && numberStart != std::string_view::npos) {
            if (c == '%' && unitStart == std::string_view::npos)
                unitStart = i;
            end = length;
            break;
        }
        const bool unitE = c == 'e' && i + 1 < length && (chars[i + 1] == 'm' || chars[i + 1] == 'x');
        if (unitE || isLengthUnitLetter(c)) {
            if (numberStart == std::string_view::npos)
                return setSVGUnitsError(error);
            if (unitStart == std::string_view::npos)
                unitStart = i;
            if (++unitLetters >= 3)
                return setSVGUnitsError(error);
            continue;
        }
        if (beginsSvgNumber(c) || c == 'e') {
            if (numberStart == std::string_view::npos)
                numberStart = i;
            continue;
        }
        return setSVGLengthError(error);
    }
    if (numberStart == std::string_view::npos) {
        if (nextIndex)
            *nextIndex = length;
        return true;
    }
    const std::size_t numberEnd = unitStart == std::string_view::npos ? end : unitStart;
    const std::string_view number = chars.substr(numberStart, numberEnd - numberStart);
    const std::string_view unit = unitStart == std::string_view::npos ? std::string_view() : chars.substr(unitStart, end - unitStart);
    if (!convertScannedLength(number, unit, reference, value, error, pixelFactor))
        return false;
    if (nextIndex) {
        std::size_t next = end;
        while (next < length && isSvgSeparator(chars[next]))
            ++next;
        *nextIndex = next;
    }
    return true;
}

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
        next += after;
    }
    return true;
}

bool parseSVGLength(const std::string *text, const double *reference, double &value, CLVError *error,
                    double pixelFactor)
{
    return parseSVGLengthList(text, reference, value, nullptr, error, pixelFactor);
}

bool scanSVGNumberList(std::string_view chars, SvgScratch &scratch, std::size_t &count, CLVError *error,
                       double pixelFactor)
{
    const std::size_t length = chars.size();
    std::size_t i = 0;
    while (i < length) {
        std::size_t numberStart = std::string_view::npos;
        std::size_t unitStart = std::string_view::npos;
        std::size_t end = length;
        int unitLetters = 0;
        for (; i < length; ++i) {
            const char c = chars[i];
            if (isSvgSeparator(c)) {
                if (numberStart != std::string_view::npos) {
                    end = i;
                    break;
                }
                continue;
            }
            if (i + 1 == length && numberStart != std::string_view::npos) {
                end = length;
                i = length;
                break;
            }
            if (isLengthUnitLetter(c)) {
                if (numberStart == std::string_view::npos)
                    return setSVGUnitsError(error);
                if (unitStart == std::string_view::npos)
                    unitStart = i;
                if (++unitLetters >= 3)
                    return setSVGUnitsError(error);
                continue;
            }
            if (beginsSvgNumber(c) || c == 'e' || c == '%') {
                if (numberStart == std::string_view::npos)
                    numberStart = i;
                continue;
            }
            return setSVGDashArrayError(error);
        }
        if (numberStart == std::string_view::npos)
            break;
        const std::size_t numberEnd = unitStart == std::string_view::npos ? end : unitStart;
        const std::string_view unit = unitStart == std::string_view::npos ? std::string_view() : chars.substr(unitStart, end - unitStart);
        double read = 0;
        if (unit == "%" || !convertScannedLength(chars.substr(numberStart, numberEnd - numberStart), unit, nullptr, read,
                                                 error, pixelFactor))
            return unit == "%" ? setSVGUnitsError(error) : false;
        scratch.ensureResultSlot(count);
        scratch.results[count++] = read;
    }
    return true;
}

bool parseSVGViewBox(const std::string *text, Rect &rect, SvgScratch &scratch, CLVError *error, double pixelFactor)
{
    if (!text)
        return true;
    std::size_t count = 0;
    const bool scanned = scanSVGNumberList(*text, scratch, count, error, pixelFactor);
    if (count != 4)
        return setSVGParseError(error);
    rect = Rect(scratch.results[0], scratch.results[1], scratch.results[2], scratch.results[3]);
    std::fill_n(scratch.results.begin(), 4, 0.0);
    return scanned;
}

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
        double read = 0;
        if (!readSVGNumber(text.substr(tokenStart, numberEnd - tokenStart), read))
            return setSVGGeometryError(error);
        if (unitStart == std::string_view::npos) {
            read *= pixelFactor;
        } else {
            const std::string_view unit = text.substr(unitStart, end - unitStart);
            if (unit.size() != 2 || !convertSVGUnit(unit, nullptr, read, pixelFactor))
                return setSVGUnitsError(error);
        }
        if (!std::isfinite(read))
            return setSVGGeometryError(error);
        value = read;
        return true;
    };
    const auto beginToken = [&](std::size_t at) {
        tokenStart = at;
        unitStart = std::string_view::npos;
        unitLetters = 0;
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
            if (c == ',')
                return setSVGIllegalCharacterError(error);
            if (unitChar)
                return setSVGUnitsError(error);
            beginToken(i);
            state = State::InX;
            break;
        case State::InX:
            if (isSvgSeparator(c)) {
                if (!readToken(i, x))
                    return false;
                state = State::BetweenXY;
            } else if ((c == '+' || c == '-') && i > tokenStart && unitStart == std::string_view::npos) {
                if (!readToken(i, x))
                    return false;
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
            if (unitChar)
                return setSVGUnitsError(error);
            beginToken(i);
            state = State::InY;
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
    if (state == State::InY)
        return finishPoint(text.size());
    if (state != State::StartOfPoint)
        return setSVGPointsOddCountError(error);
    return true;
}

bool convertSVGAngleUnit(std::string_view unit, double &radians, double value, CLVError *error)
{
    if (unit == "grad")
        radians = radiansFromDegrees(value / 200.0 * 180.0);
    else if (unit == "rad")
        radians = normalizeAngle(value);
    else if (unit == "deg")
        radians = normalizeAngle(radiansFromDegrees(value));
    else
        return setSVGUnitsError(error);
    return true;
}

bool parseSVGAngle(std::string_view chars, double &radians, CLVError *error)
{
    const std::size_t length = chars.size();
    std::size_t numberStart = std::string_view::npos;
    std::size_t unitStart = std::string_view::npos;
    std::size_t end = length;
    int unitLetters = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = chars[i];
        if (isSvgWhiteSpace(c)) {
            if (numberStart != std::string_view::npos) {
                end = i;
                break;
            }
            continue;
        }
        if (i + 1 == length && numberStart != std::string_view::npos) {
            end = c == ',' ? i : length;
            break;
        }
        if (beginsSvgNumber(c) || c == 'e') {
            if (numberStart == std::string_view::npos)
                numberStart = i;
            continue;
        }
        if (isAngleUnitLetter(c)) {
            if (numberStart == std::string_view::npos)
                return setSVGUnitsError(error);
            if (unitStart == std::string_view::npos)
                unitStart = i;
            if (++unitLetters >= 5)
                return setSVGUnitsError(error);
            continue;
        }
        return setSVGLengthError(error);
    }
    if (numberStart == std::string_view::npos)
        return true;
    const std::size_t numberEnd = unitStart == std::string_view::npos ? end : unitStart;
    double value = 0;
    if (!readSVGNumber(chars.substr(numberStart, numberEnd - numberStart), value))
        return setSVGGeometryError(error);
    if (unitStart == std::string_view::npos) {
        radians = radiansFromDegrees(value);
        return true;
    }
    return convertSVGAngleUnit(chars.substr(unitStart, end - unitStart), radians, value, error);
}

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

bool parseSVGPreserveAspectRatio(const std::string *text, std::uint32_t &mask, CLVError *error)
{
    mask = kSvgAlignDefault;
    if (!text || text->empty())
        return true;
    const std::string_view chars(*text);
    if (chars.size() < 4)
        return setSVGGeometryError(error);
    if (chars.size() < 8) {
        if (chars.substr(0, 4) == "none")
            mask |= kSvgAlignNone;
        return true;
    }
    mask = 0;
    if (chars.substr(0, 2) != "xM")
        return setSVGUnitsError(error);
    const std::string_view x = chars.substr(2, 2);
    if (x == "in")
        mask |= kSvgAlignXMin;
    else if (x == "id")
        mask |= kSvgAlignXMid;
    else if (x == "ax")
        mask |= kSvgAlignXMax;
    else if (x[0] != 'a')
        return setSVGUnitsError(error);
    if (chars.substr(4, 2) != "YM")
        return setSVGGeometryError(error);
    const std::string_view y = chars.substr(6, 2);
    if (y == "in")
        mask |= kSvgAlignYMin;
    else if (y == "id")
        mask |= kSvgAlignYMid;
    else if (y == "ax")
        mask |= kSvgAlignYMax;
    else if (y[0] != 'a')
        return setSVGUnitsError(error);
    std::size_t next = 8;
    while (next < chars.size() && isSvgSeparator(chars[next]))
        ++next;
    const std::string_view rest = chars.substr(next);
    if (rest.size() >= 5 && rest.substr(0, 4) != "meet") {
        if (rest.substr(0, 5) == "slice")
            mask |= kSvgAlignSlice;
    } else {
        mask |= kSvgAlignMeet;
    }
    return true;
}

} // namespace velloran
