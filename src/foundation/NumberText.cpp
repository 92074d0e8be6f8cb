#include "foundation/NumberText.h"

#include "platform/HexDigits.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace velloran {

namespace {

// Decimals for a value: the digits, less the count of integer digits above 10; outside 0..11
// that becomes 12. The buffer form keeps at least 2 decimals above 10.
int compactDecimals(int digits, double value, bool atLeastTwoAboveTen)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude))
        return 0; // written as nan or inf whatever the decimals
    std::int64_t decimals = digits;
    if (magnitude > 10) {
        const int integerDigits = magnitude < 100 ? 2
            : magnitude < 1000                    ? 3
                                                  : 1 + int(std::trunc(std::log10(magnitude)));
        decimals -= integerDigits;
        if (atLeastTwoAboveTen && decimals < 3)
            decimals = 2;
    }
    if (decimals < 0 || decimals > 11)
        decimals = 12;
    return int(decimals);
}

// Cuts trailing zeros after the decimal point and a point left bare; answers the new length.
int cutCompactZeros(char *text, int length)
{
    if (length < 2)
        return length;
    const char *point = static_cast<const char *>(std::memchr(text, '.', size_t(length)));
    if (!point)
        return length;
    const int pointIndex = int(point - text);
    while (length > pointIndex + 1 && text[length - 1] == '0')
        --length;
    if (length == pointIndex + 1) {
        if (pointIndex == 0) {
            text[0] = '0';
            return 1;
        }
        --length;
    }
    return length;
}

// Powers of ten up to the most decimals compactDecimals gives, each exact as a double.
constexpr std::array<double, 13> kCompactDecimalScales = {1,    1e1,  1e2,  1e3,  1e4,   1e5,  1e6,
                                                          1e7,  1e8,  1e9,  1e10, 1e11,  1e12};

// Below 2^52 the spacing of doubles is at most half a unit, so a scaled value and its nearest
// integer differ by an exact double.
constexpr double kRoundedScaledLimit = 4503599627370496.0;

// The value rounded to `decimals` places, trailing zeros cut: what the fixed-point conversion
// writes, rounding the exact binary value half to even, without its digit generation. The
// product value * 10^k is rounded once; its exact error (a fused multiply-add) decides the cases
// where the rounded product lands on a half and the exact one does not. Coordinates of every
// magnitude a drawing holds take this path whatever their digits; 0 for a scaled value of 2^52
// or more (and anything not finite), which the caller converts.
int roundedCompactNumber(char *out, int decimals, double value)
{
    if (decimals < 0 || decimals >= int(kCompactDecimalScales.size()))
        return 0;
    const double scale = kCompactDecimalScales[std::size_t(decimals)];
    const double scaled = value * scale;
    if (!(std::fabs(scaled) < kRoundedScaledLimit))
        return 0;
    const double error = std::fma(value, scale, -scaled); // value * scale == scaled + error
    double whole = std::nearbyint(scaled);                 // half to even
    const double rest = scaled - whole;                    // exact
    if (rest == 0.5 && error > 0)
        whole += 1;
    else if (rest == -0.5 && error < 0)
        whole -= 1;
    std::uint64_t digitsValue = std::uint64_t(std::fabs(whole));
    int k = decimals;
    while (k > 0 && digitsValue % 10 == 0) {
        digitsValue /= 10;
        --k;
    }
    char digits[24];
    const int count = int(std::to_chars(digits, digits + sizeof digits, digitsValue).ptr - digits);
    char *p = out;
    // The sign of the value, as the conversion writes it: a negative value that rounds to zero
    // is -0.
    if (std::signbit(value))
        *p++ = '-';
    if (count <= k) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, k - count, '0');
        p = std::copy_n(digits, count, p);
    } else {
        p = std::copy_n(digits, count - k, p);
        if (k > 0) {
            *p++ = '.';
            p = std::copy_n(digits + count - k, k, p);
        }
    }
    *p = 0;
    return int(p - out);
}

// Formats into out (room for kCompactNumberBufferSize bytes) and terminates with a zero byte.
int formatCompactNumber(char *out, int decimals, double value)
{
    if (const int rounded = roundedCompactNumber(out, decimals, value))
        return rounded;
    char *const limit = out + kCompactNumberMaxLength;
    auto result = std::to_chars(out, limit, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        // Fixed-point text longer than a number may be (magnitudes beyond about 1e240): the
        // shortest text that reads back to the same double, in exponent form, at most 24
        // characters. It is not cut, since its trailing zeros belong to the exponent.
        result = std::to_chars(out, limit, value);
        *result.ptr = 0;
        return int(result.ptr - out);
    }
    const int length = cutCompactZeros(out, int(result.ptr - out));
    out[length] = 0;
    return length;
}

// A stack buffer that composes a few numbers and separators; sized by its caller for the
// longest numbers, each number write needing kCompactNumberBufferSize bytes of room.
template <int Numbers>
class CompactTextBuffer {
public:
    void append(std::string_view text)
    {
        std::memcpy(bytes_.data() + length_, text.data(), text.size());
        length_ += int(text.size());
    }
    void appendNumber(int digits, double value) { length_ += writeCompactNumber(bytes_.data() + length_, digits, value); }
    [[nodiscard]] QString toString() const { return QString::fromLatin1(bytes_.data(), length_); }

private:
    std::array<char, Numbers * kCompactNumberBufferSize + 16> bytes_;
    int length_ = 0;
};

bool isNumberListSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNumberRunCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// The leading decimal number of a run, as the C library's string-to-double reads it in the C
// locale: an optional sign, then digits, point and exponent as far as they form a number.
double leadingNumberOfRun(const char *first, const char *last)
{
    if (first < last && *first == '+') {
        ++first;
        if (first < last && (*first == '+' || *first == '-'))
            return 0;
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // No number, or one beyond a double's range: 0, so that no infinity enters the model.
    return result.ec == std::errc() ? value : 0;
}

} // namespace

QString compactNumberString(int digits, double value)
{
    char buffer[kCompactNumberBufferSize];
    const int length = writeCompactNumberText(buffer, digits, value);
    return QString::fromLatin1(buffer, length);
}

int writeCompactNumberText(char *destination, int digits, double value)
{
    return formatCompactNumber(destination, compactDecimals(digits, value, false), value);
}

int writeCompactNumber(char *destination, int digits, double value)
{
    return formatCompactNumber(destination, compactDecimals(digits, value, true), value);
}

QString compactPointString(int digits, Point point)
{
    CompactTextBuffer<2> text;
    text.append("{");
    text.appendNumber(digits, point.x);
    text.append(", ");
    text.appendNumber(digits, point.y);
    text.append("}");
    return text.toString();
}

QString compactRectString(int digits, const Rect &rect)
{
    CompactTextBuffer<4> text;
    text.append("{{");
    text.appendNumber(digits, rect.origin.x);
    text.append(", ");
    text.appendNumber(digits, rect.origin.y);
    text.append("}, {");
    text.appendNumber(digits, rect.size.width);
    text.append(", ");
    text.appendNumber(digits, rect.size.height);
    text.append("}}");
    return text.toString();
}

bool parseNumberList(std::string_view text, std::span<double> values)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    size_t count = 0;
    while (p < end && *p != 0) {
        if (isNumberListSeparator(*p)) {
            ++p;
            continue;
        }
        if (!isNumberRunCharacter(*p) || count >= values.size())
            return false;
        const char *runEnd = p + 1;
        while (runEnd < end && isNumberRunCharacter(*runEnd))
            ++runEnd;
        values[count++] = leadingNumberOfRun(p, runEnd);
        if (count == values.size())
            return false;
        p = runEnd;
    }
    return true;
}

AffineTransform transformFromMatrixString(QStringView text, QByteArray &scratch)
{
    static constexpr std::string_view prefix = "matrix ";
    const qsizetype length = text.size();
    if (length < qsizetype(prefix.size()))
        return {};
    if (scratch.size() < length)
        scratch.resize(length);
    char *bytes = scratch.data();
    // Only ASCII can be part of the form; any other character becomes a byte that is neither a
    // separator nor a number character, exactly as its UTF-8 bytes would be.
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i].unicode();
        bytes[i] = c < 0x80 ? char(c) : char(0x80);
    }
    if (std::string_view(bytes, prefix.size()) != prefix)
        return {};
    // A seventh slot catches a seventh number; slots the text does not reach keep the identity.
    std::array<double, 7> m{1, 0, 0, 1, 0, 0, 0};
    const std::string_view numbers(bytes + prefix.size(), size_t(length) - prefix.size());
    if (!parseNumberList(numbers, m))
        return {};
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

QString matrixStringFromTransform(const AffineTransform &transform, int digits)
{
    CompactTextBuffer<6> text;
    text.append("matrix");
    for (const double coefficient : {transform.m11, transform.m12, transform.m21, transform.m22, transform.tX, transform.tY}) {
        text.append(" ");
        text.appendNumber(digits, coefficient);
    }
    return text.toString();
}

std::uint64_t integerFromHexString(QStringView text)
{
    qsizetype i = 0;
    const qsizetype length = text.size();
    while (i < length) {
        const char16_t c = text[i].unicode();
        if (c != 'U' && c != 'u' && c != 'X' && c != 'x' && c != '0')
            break;
        ++i;
    }
    std::uint64_t value = 0;
    for (; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0)
            break; // the end of the text as C text
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return 0;
        value = (value << 4) | std::uint64_t(digit);
    }
    return value;
}

QString hexStringFromInteger(std::uint64_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    for (char *p = buffer; p < result.ptr; ++p) {
        if (*p >= 'a' && *p <= 'f')
            *p = char(*p - 'a' + 'A');
    }
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

double doubleValueOfText(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    QVarLengthArray<char, 64> run;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80 || !isNumberRunCharacter(char(c)))
            break;
        run.append(char(c));
    }
    return leadingNumberOfRun(run.data(), run.data() + run.size());
}

std::int64_t integerValueOfText(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max();
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].unicode() - u'0';
        if (magnitude > (kLimit - digit) / 10)
            return negative ? std::numeric_limits<std::int64_t>::min() : kLimit;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace velloran
