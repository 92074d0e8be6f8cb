/*
 * Converts colour components to and from text for the colour page and checks whether a colour
 * falls on 1/255 steps. The readers report no errors: unusable input becomes 0 and large values
 * are held to 255, so text that must be refused goes through validHexString first. Colours pass
 * through hexWorkingComponents, which settles the working space and turns away what has no RGB
 * components.
 */
#include "plugins/hexcolors/HexColorCodes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace velloran {

// Generic RGB and Adobe RGB (1998) also work in Display P3; sRGB alone has its own space.
CLVSupportedColorSpace hexWorkingColorSpace(HexManagedColorSpace managed)
{
    return managed == HexManagedColorSpace::SRGB ? CLVSupportedColorSpace::SRGB : CLVSupportedColorSpace::DisplayP3;
}

std::optional<std::array<double, 3>> hexWorkingComponents(const std::optional<Color> &color,
                                                         HexManagedColorSpace managed)
{
    // The empty test must come first, as the later ones dereference the colour.
    if (!color || color->isPattern() || color->model() != ColorModel::RGB)
        return std::nullopt;
    const std::optional<Color> working =
        colorConvertedToSupportedColorSpace(color->componentColor(), hexWorkingColorSpace(managed));
    if (!working)
        return std::nullopt;
    return std::array<double, 3>{working->components[0], working->components[1], working->components[2]};
}

int decodeHex(QChar character)
{
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return 0;
}

QString hexFromInt(std::uint64_t value, HexEntryForm form)
{
    // Keeps the letter arithmetic below within A to F: 11 gives A + 1, "B".
    if (value > 15)
        return QStringLiteral("0");
    if (value < 10)
        return QString(QChar(char16_t(u'0' + value)));
    const char16_t base = form == HexEntryForm::Uppercase ? u'A' : u'a';
    return QString(QChar(char16_t(base + value - 10)));
}

QString hexCompStringHexColorSpec(std::uint64_t value, HexEntryForm form)
{
    // Only the low byte is shown: 300 (0x12C) gives "2C".
    return hexFromInt((value >> 4) & 0xF, form) + hexFromInt(value & 0xF, form);
}

QString compStringHexColorSpec(std::uint64_t value, HexEntryForm form, HexComponentDisplay display)
{
    switch (display) {
    case HexComponentDisplay::Hex:
    case HexComponentDisplay::CodeSnippet: return hexCompStringHexColorSpec(value, form);
    case HexComponentDisplay::Integer: return QString::number(value);
    case HexComponentDisplay::Fraction: return QString::asprintf("%.3f", double(value) / 255.0);
    }
    return {};
}

// Code Snippet is shown as hexadecimal but not read back: it gives 0.
std::uint64_t readComponent(const QString &text, HexComponentDisplay display)
{
    switch (display) {
    case HexComponentDisplay::Hex: return readHex(text);
    case HexComponentDisplay::Integer: return readInt(text);
    case HexComponentDisplay::Fraction: return readFraction(text);
    case HexComponentDisplay::CodeSnippet: break;
    }
    return 0;
}

std::uint64_t readHex(const QString &text)
{
    QStringView digits(text);
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return 0;
    // A lone digit is the high one, so "F" reads 240, not 15. Digits after the second are ignored.
    std::uint64_t value = std::uint64_t(decodeHex(digits[0])) << 4;
    if (digits.size() > 1)
        value += std::uint64_t(decodeHex(digits[1]));
    return value;
}

std::uint64_t readInt(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && !text[at].isDigit())
        ++at;
    std::uint64_t value = 0;
    // Stops after three digits, then limits: "1999" reads 199 and "999" reads 255.
    for (int read = 0; read < 3 && at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++read, ++at)
        value = value * 10 + std::uint64_t(text[at].unicode() - u'0');
    return std::min<std::uint64_t>(value, 255);
}

std::uint64_t readFraction(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    const qsizetype before = point < 0 ? text.size() : point;
    // Any non-zero digit before the point means at least 1, so "1.5" and "20" both give full 255.
    for (qsizetype i = 0; i < before; ++i) {
        if (text[i] >= u'1' && text[i] <= u'9')
            return 255;
    }
    if (point < 0)
        return 0;
    double fraction = 0;
    double place = 0.1;
    for (qsizetype i = point + 1; i < text.size() && i <= point + 4; ++i, place /= 10) {
        if (text[i] < u'0' || text[i] > u'9')
            break;
        fraction += double(text[i].unicode() - u'0') * place;
    }
    // The extra half step makes up for decimals rounded down on display: 0.502 × 255.5 = 128.26
    // gives 128, and 0.9999 still reaches 255.
    return std::min<std::uint64_t>(std::uint64_t(fraction * 255.5), 255);
}

QString validHexString(const QString &text, int digits)
{
    // The one extra character allows for "#".
    if (text.isEmpty() || text.size() > digits + 1)
        return {};
    const bool pound = text.startsWith(u'#');
    const QString typed = pound ? text.mid(1) : text;
    for (QChar c : typed) {
        // The cast keeps isxdigit within its permitted range, as a negative char would be
        // undefined.
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F)
            return {};
    }
    QString result;
    // Short form: "#F80" becomes "#FF8800". A single digit fills the whole length, "F" giving
    // "FFFFFF" for six digits.
    if (typed.size() == digits / 2) {
        for (QChar c : typed)
            result += QString(2, c);
    } else if (typed.size() == 1) {
        result = QString(digits, typed[0]);
    } else {
        result = typed;
    }
    if (digits == 6 && result.size() != 6)
        return {};
    return pound ? QLatin1Char('#') + result : result;
}

bool exactHexColor(const std::optional<Color> &color, HexManagedColorSpace managed)
{
    const std::optional<std::array<double, 3>> components = hexWorkingComponents(color, managed);
    if (!components)
        return false;
    for (double c : *components) {
        // Rounding down, even for negative components, keeps the remainder from going clearly
        // negative. One component over the limit decides.
        if (c - std::floor(c * 255) / 255 >= kHexExactRemainder)
            return false;
    }
    return true;
}

double distanceBetweenPoints(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace velloran
