/*
 * Computes the red, green and blue bytes of a DXF colour index and gathers all 256 into a named
 * colour list. Fixed entries, the grey tail and four exceptions are answered first; the other
 * indices are worked out from a hue, a brightness level and a pale flag. nuDXFColorList asks the
 * saved lists first and builds, registers and saves a new list only when the saved one is absent
 * or lacks the check key.
 */
#include "model/colorlists/DXFColorList.h"

#include <QString>

#include <cmath>

namespace velloran {

namespace {

constexpr int kDXFColorCount = 256;
// A saved list holding this key holds the whole index; one without it was cut short.
constexpr char kDXFCheckKey[] = "DXF_039";

// The first ten entries: black, the six primaries and secondaries, white and two greys.
constexpr std::array<std::array<std::uint8_t, 3>, 10> kDXFFixedColors{{{0, 0, 0},
                                                                       {255, 0, 0},
                                                                       {255, 255, 0},
                                                                       {0, 255, 0},
                                                                       {0, 255, 255},
                                                                       {0, 0, 255},
                                                                       {255, 0, 255},
                                                                       {255, 255, 255},
                                                                       {128, 128, 128},
                                                                       {192, 192, 192}}};
constexpr std::array<int, 5> kDXFLevelBrightness{255, 204, 153, 127, 76};
constexpr std::array<std::uint8_t, 6> kDXFGreys{51, 91, 132, 173, 214, 255};

// Quarter weights of red, green and blue for the hue step 0-23.
std::array<int, 3> dxfHueWeights(int h)
{
    // One channel stays at the full 4, one moves by quarters and one stays at 0, so the hue runs
    // from red at 0 through yellow at 4, green at 8, cyan at 12, blue at 16 and magenta at 20 back
    // towards red.
    if (h < 4)
        return {4, h, 0};
    if (h < 8)
        return {8 - h, 4, 0};
    if (h < 12)
        return {0, 4, h - 8};
    if (h < 16)
        return {0, 16 - h, 4};
    if (h < 20)
        return {h - 16, 0, 4};
    return {4, 0, 24 - h};
}

CLVColorList buildDXFColorList()
{
    CLVColorList list(QString::fromLatin1(kDXFColorListName));
    for (int i = 0; i < kDXFColorCount; ++i) {
        const auto bytes = dxfColorIndexBytes(i);
        // The padding to three digits must agree with kDXFCheckKey: index 39 becomes "DXF_039".
        list.setColorForKey(QStringLiteral("DXF_%1").arg(i, 3, 10, QLatin1Char('0')),
                            Color::rgb(CLVSupportedColorSpace::DisplayP3, bytes[0] / 255.0, bytes[1] / 255.0,
                                       bytes[2] / 255.0, 1));
    }
    return list;
}

} // namespace

std::array<std::uint8_t, 3> dxfColorIndexBytes(int index)
{
    // An index out of range is answered with black, the same bytes as index 0.
    if (index < 0 || index >= kDXFColorCount)
        return {0, 0, 0};
    if (index < 10)
        return kDXFFixedColors[static_cast<std::size_t>(index)];
    if (index >= 250) {
        const std::uint8_t grey = kDXFGreys[static_cast<std::size_t>(index - 250)];
        return {grey, grey, grey};
    }
    // Entries the hue rule does not give.
    switch (index) {
    // These must be matched before the rule below, which would give 204, 127, 102 for index 23.
    case 23:
        return {204, 172, 102};
    case 132:
        return {0, 204, 153};
    case 134:
        return {0, 153, 114};
    case 185:
        return {76, 76, 153};
    default:
        break;
    }
    // A hue takes ten indices: five levels, each full and then pale. Index 39 is step 29, so hue
    // 2, level 4, pale.
    const int step = index - 10;
    const int hue = step / 10;
    const int level = (step % 10) / 2;
    const bool pale = step % 2 == 1;
    const int brightness = kDXFLevelBrightness[static_cast<std::size_t>(level)];
    const std::array<int, 3> weights = dxfHueWeights(hue);
    std::array<std::uint8_t, 3> bytes{};
    for (std::size_t c = 0; c < 3; ++c) {
        // Multiplying before dividing keeps the quarters that integer division would drop. Index
        // 39 has brightness 76 and weights 4, 2, 0, which give 76, 38, 0; the pale step then moves
        // each channel half way to 76, giving 76, 57, 38.
        int value = brightness * weights[c] / 4;
        if (pale)
            value += (brightness - value) / 2;
        bytes[c] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

std::shared_ptr<const CLVColorList> nuDXFColorList()
{
    const QString name = QString::fromLatin1(kDXFColorListName);
    if (std::shared_ptr<const CLVColorList> saved = savedColorListNamed(name);
        saved && saved->indexOfKey(QString::fromLatin1(kDXFCheckKey)) != kNotFound)
        return saved;
    // A failed save is logged by the save; the list still serves this run.
    const CLVColorList built = buildDXFColorList();
    registerAndSaveColorList(built);
    return savedColorListNamed(name);
}

} // namespace velloran
