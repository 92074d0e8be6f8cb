/*
 * Turns a colour into text, either a short hexadecimal code or a multi-line description with
 * localised words. The description branches on the colour's space, and the RGB and CMYK branches
 * build a hexadecimal label followed by one line per component. The two outputs make bytes
 * differently: the short code rounds, the description cuts. A component of 0.5 is thus 80 in the
 * first and 7F in the second.
 */
#include "attributes/ColorText.h"

#include "foundation/LocalizedStrings.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

QString colorTextWord(const char *word)
{
    return clvLocalizedString(QString::fromLatin1(word));
}

// Two upper-case digits of value × 255 cut towards zero, clamped to 0-255.
QString cutHexByte(double value)
{
    // NaN and infinities become 00 before the cast, which would be undefined for them.
    const double scaled = std::isfinite(value) ? std::clamp(std::trunc(value * 255), 0.0, 255.0) : 0.0;
    return QStringLiteral("%1").arg(static_cast<int>(scaled), 2, 16, QLatin1Char('0')).toUpper();
}

QString componentLine(const QString &prefix, const char *word, double value)
{
    return prefix + colorTextWord(word) + QStringLiteral(": ") + QString::number(value, 'f', 3);
}

// Alpha digits are added only for a colour that is not fully opaque.
QString alphaHexSuffix(double alpha)
{
    // An alpha of 0.999 scales to 254.745, is cut to 254 and adds FE; 1.0 gives 255 and adds
    // nothing.
    return std::trunc(alpha * 255) <= 254 ? cutHexByte(alpha) : QString();
}

QString rgbDescription(const Color &color)
{
    // The default label serves sRGB, the one remaining space colorDescription sends here.
    const char *label = "sRGB";
    switch (color.space) {
    case CLVSupportedColorSpace::GenericRGB:
        label = "Calibrated";
        break;
    case CLVSupportedColorSpace::DisplayP3:
        label = "P3";
        break;
    case CLVSupportedColorSpace::AdobeRGB1998:
        label = "Adobe1998";
        break;
    default:
        break;
    }
    const auto &c = color.components;
    const QString hex = QStringLiteral("RGB_") + cutHexByte(c[0]) + cutHexByte(c[1]) + cutHexByte(c[2]) +
                        alphaHexSuffix(color.alpha);
    // These values are printed unclamped, so a component of 1.2 reads 1.200 here but FF in the
    // label.
    const QString components = componentLine(QStringLiteral("\n     "), "Red", c[0]) +
                               componentLine(QStringLiteral("\n  "), "Green", c[1]) +
                               componentLine(QStringLiteral("\n    "), "Blue", c[2]) +
                               componentLine(QStringLiteral("\n  "), "Alpha", color.alpha);
    return colorTextWord(label) + QStringLiteral(" RGB\n ") + hex + QLatin1Char(' ') + components;
}

QString cmykDescription(const Color &color)
{
    const auto &c = color.components;
    const QString hex = QStringLiteral("CMYK_") + cutHexByte(c[0]) + cutHexByte(c[1]) + cutHexByte(c[2]) +
                        cutHexByte(c[3]) + alphaHexSuffix(color.alpha);
    QString components;
    const char *words[5] = {"Cyan", "Magenta", "Yellow", "Black", "Alpha"};
    const double values[5] = {c[0], c[1], c[2], c[3], color.alpha};
    // Words are right-aligned in nine characters so that the colons line up in a fixed-width font;
    // a longer translation is not cut.
    for (int i = 0; i < 5; ++i) {
        components += QStringLiteral("\n ") + QStringLiteral("%1").arg(colorTextWord(words[i]), 9) +
                      QStringLiteral(": ") + QString::number(values[i], 'f', 3);
    }
    return QLatin1Char(' ') + hex + QLatin1Char(' ') + components;
}

} // namespace

QString hexStringFromColor(const Color &color)
{
    // An RGB colour keeps its own space's components, so the same digits from two RGB spaces can
    // mean different colours.
    std::optional<Color> rgb = color;
    if (color.model() != ColorModel::RGB)
        rgb = colorConvertedToSupportedColorSpace(color, defaultRGBColorSpace());
    // The range test looks at the space of the colour passed in, not at the converted one.
    const int code = static_cast<int>(color.space);
    if (!rgb || code < 2 || code > 7)
        return {};
    QString text = QStringLiteral("#");
    for (int i = 0; i < 3; ++i) {
        const double value = rgb->components[i];
        const double scaled = std::isfinite(value) ? std::clamp(std::floor(value * 255 + 0.5), 0.0, 255.0) : 0.0;
        text += QStringLiteral("%1").arg(static_cast<int>(scaled), 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

QString colorDescription(const std::optional<Color> &color)
{
    // Must come before the switch, which reads through the optional.
    if (!color)
        return colorTextWord("No Color");
    switch (color->space) {
    case CLVSupportedColorSpace::Gray:
        return colorTextWord("White Color") + componentLine(QStringLiteral("\n    "), "Gray", color->components[0]) +
               componentLine(QStringLiteral("\n  "), "Alpha", color->alpha);
    case CLVSupportedColorSpace::CMYK:
        return cmykDescription(*color);
    case CLVSupportedColorSpace::GenericRGB:
    case CLVSupportedColorSpace::DisplayP3:
    case CLVSupportedColorSpace::AdobeRGB1998:
    case CLVSupportedColorSpace::SRGB:
        return rgbDescription(*color);
    default:
        return QStringLiteral("???");
    }
}

} // namespace velloran
