#include "attributes/ColorListKeys.h"

#include "platform/HexDigits.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The last six characters of a key, padded in front with '0' when it is shorter.
QString colorKeyTail(const QString &key)
{
    return key.size() >= 6 ? key.right(6) : QString(6 - key.size(), u'0') + key;
}

// A character that is no hex digit counts as 0, so that any key gives a colour.
int colorKeyHexValue(QChar c)
{
    return std::max(hexDigitValue(c.unicode()), 0);
}

Color colorKeyHSBToRGB(double hue, double saturation, double brightness)
{
    // The usual six-sector conversion; a hue of 1 is the same as 0.
    const double h = (hue >= 1 ? 0 : hue) * 6;
    const int sector = std::min(5, static_cast<int>(std::floor(h)));
    const double f = h - sector;
    const double p = brightness * (1 - saturation);
    const double q = brightness * (1 - saturation * f);
    const double t = brightness * (1 - saturation * (1 - f));
    const double v = brightness;
    double r = v, g = t, b = p;
    switch (sector) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
    return Color::rgb(defaultRGBColorSpace(), r, g, b);
}

struct ColorKeyWheelStep {
    double above;
    double red, green, blue;
};

// Each step applies above its bound up to the next step's; at or below the first bound the hue
// colour itself stands.
constexpr ColorKeyWheelStep kColorKeyWheel[] = {
    {0.03125, 1, 0.333, 0},   {0.09375, 1, 0.666, 0},   {0.15625, 1, 1, 0},       {0.21875, 0.666, 1, 0},
    {0.28125, 0.333, 1, 0},   {0.34375, 0, 1, 0},       {0.40625, 0, 1, 0.666},   {0.46875, 0, 1, 1},
    {0.53125, 0, 0.666, 1},   {0.59375, 0, 0.333, 1},   {0.65625, 0, 0, 1},       {0.71875, 0.5, 0, 1},
    {0.78125, 1, 0, 1},       {0.84375, 1, 0, 0.5},     {0.90625, 1, 0, 0},
};

double webSafeComponent(QChar c)
{
    switch (c.unicode()) {
    case u'3': return 0.2;
    case u'6': return 0.4;
    case u'8': return 0.5;
    case u'9': return 0.6;
    case u'C': return 0.8;
    case u'F': return 1.0;
    default: return 0;
    }
}

} // namespace

Color colorFromHSBKey(const QString &key)
{
    const QString tail = colorKeyTail(key);
    double parts[3];
    for (int i = 0; i < 3; ++i)
        parts[i] = (colorKeyHexValue(tail[2 * i]) * 16 + colorKeyHexValue(tail[2 * i + 1])) / 255.0;
    const double hue = parts[0], saturation = parts[1], brightness = parts[2];
    Color color = colorKeyHSBToRGB(hue, saturation, brightness);
    if (std::abs(saturation - 1) <= 0.0001 && std::abs(brightness - 1) <= 0.0001) {
        for (const ColorKeyWheelStep &step : kColorKeyWheel) {
            if (hue > step.above)
                color = Color::rgb(defaultRGBColorSpace(), step.red, step.green, step.blue);
        }
    }
    return color;
}

Color colorFromWebSafeKey(const QString &key)
{
    const QString tail = colorKeyTail(key);
    return Color::rgb(defaultRGBColorSpace(), webSafeComponent(tail[0]), webSafeComponent(tail[2]),
                      webSafeComponent(tail[4]));
}

} // namespace velloran
