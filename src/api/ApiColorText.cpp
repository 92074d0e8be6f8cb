/*
 * Writes colours as hexadecimal text and reads such text back. The writers ask
 * colorForPropertyList for a colour and its space code, then use its components without naming the
 * space; the reader places the digits in the default RGB space.
 */
#include "api/ApiColorText.h"

#include "attributes/ColorPropertyList.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velloran {

namespace {

// From here up the alpha byte would be FF anyway: 0.999 × 255 + 0.5 = 255.245, cut to 255.
constexpr double kApiOpaqueAlpha = 0.999;

int colorTextByte(double component)
{
    // Adding 0.5 rounds: 0.5 gives 128, which is written 80; 1.2 gives 306 and is held at 255.
    return std::clamp(int(component * 255 + 0.5), 0, 255);
}

QString colorTextPair(double component)
{
    return QStringLiteral("%1").arg(colorTextByte(component), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

std::optional<QString> apiHexStringForColor(const std::optional<Color> &color)
{
    if (!color || color->kind() != ColorKind::Component)
        return std::nullopt;
    CLVSupportedColorSpace code = CLVSupportedColorSpace::None;
    const std::optional<Color> prepared = colorForPropertyList(*color, code);
    if (!prepared)
        return std::nullopt;
    double red = 0, green = 0, blue = 0;
    switch (code) {
    case CLVSupportedColorSpace::Gray:
        red = green = blue = prepared->components[0];
        break;
    case CLVSupportedColorSpace::GenericRGB:
    case CLVSupportedColorSpace::DisplayP3:
    case CLVSupportedColorSpace::AdobeRGB1998:
    case CLVSupportedColorSpace::SRGB:
        red = prepared->components[0];
        green = prepared->components[1];
        blue = prepared->components[2];
        break;
    default:
        return std::nullopt;
    }
    return QLatin1Char('#') + colorTextPair(red) + colorTextPair(green) + colorTextPair(blue);
}

std::optional<QString> apiHexStringWithAlphaForColor(const std::optional<Color> &color)
{
    std::optional<QString> text = apiHexStringForColor(color);
    // A text exists only for a colour that is present, so color can be read here.
    if (text && color->alpha < kApiOpaqueAlpha)
        *text += colorTextPair(color->alpha);
    return text;
}

std::optional<Color> apiColorFromHexString(const QString &text)
{
    // White space and line ends around the text are allowed; inside it, only digits.
    const QString trimmed = text.trimmed();
    const QStringView digits = trimmed.startsWith(QLatin1Char('#')) ? QStringView(trimmed).mid(1) : QStringView(trimmed);
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    for (const QChar c : digits) {
        // Characters beyond ASCII become 0 before the test; cut to one byte, U+0141 would pass as
        // "A".
        if (!std::isxdigit(static_cast<unsigned char>(c.unicode() < 128 ? c.unicode() : 0)))
            return std::nullopt;
    }
    // Six digits leave the alpha at 1.
    std::array<double, 4> parts{0, 0, 0, 1};
    for (qsizetype i = 0; i < digits.size(); i += 2)
        parts[std::size_t(i / 2)] = digits.mid(i, 2).toInt(nullptr, 16) / 255.0;
    return Color::rgb(defaultRGBColorSpace(), parts[0], parts[1], parts[2], parts[3]);
}

} // namespace velloran
