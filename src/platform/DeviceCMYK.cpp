#include "platform/DeviceCMYK.h"

#include "platform/UnitClamp.h"

#include <cmath>

namespace velloran {

namespace {

// The sRGB colours of the sixteen ink combinations, indexed by c·8 + m·4 + y·2 + k: white paper,
// each ink and every overprint, as a press proof of the standard inks shows them.
constexpr std::array<std::array<double, 3>, 16> kInkCorners{{
    {1.0000, 1.0000, 1.0000}, {0.1373, 0.1216, 0.1255}, {1.0000, 0.9490, 0.0000}, {0.1098, 0.1020, 0.0000},
    {0.9255, 0.0000, 0.5490}, {0.1412, 0.0000, 0.0000}, {0.9294, 0.1098, 0.1412}, {0.1333, 0.0000, 0.0000},
    {0.0000, 0.6784, 0.9373}, {0.0000, 0.0588, 0.1412}, {0.0000, 0.6510, 0.3137}, {0.0000, 0.0745, 0.0000},
    {0.1804, 0.1922, 0.5725}, {0.0000, 0.0000, 0.0078}, {0.2118, 0.2119, 0.2235}, {0.0000, 0.0000, 0.0000},
}};

template <typename Sample>
void samplesToRGB(const Sample cmyk[4], Sample rgb[3], double full)
{
    const std::array<double, 3> shown =
        deviceCMYKToRGB(double(cmyk[0]) / full, double(cmyk[1]) / full, double(cmyk[2]) / full, double(cmyk[3]) / full);
    for (int i = 0; i < 3; ++i)
        rgb[i] = Sample(std::lround(shown[std::size_t(i)] * full));
}

} // namespace

std::array<double, 3> deviceCMYKToRGB(double c, double m, double y, double k)
{
    // The blend taken one ink at a time: black halves the sixteen corners to eight, yellow to
    // four, magenta to two and cyan to one, the same sum of weighted corners in fewer steps.
    const double inks[4] = {unitClamped(c), unitClamped(m), unitClamped(y), unitClamped(k)};
    std::array<std::array<double, 3>, 16> corners = kInkCorners;
    std::size_t count = corners.size();
    for (int ink = 3; ink >= 0; --ink) {
        const double t = inks[ink];
        count /= 2;
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                corners[i][j] = corners[2 * i][j] * (1 - t) + corners[2 * i + 1][j] * t;
    }
    return {unitClamped(corners[0][0]), unitClamped(corners[0][1]), unitClamped(corners[0][2])};
}

void deviceCMYKBytesToRGB(const std::uint8_t cmyk[4], std::uint8_t rgb[3])
{
    samplesToRGB(cmyk, rgb, 255.0);
}

void deviceCMYKWordsToRGB(const std::uint16_t cmyk[4], std::uint16_t rgb[3])
{
    samplesToRGB(cmyk, rgb, 65535.0);
}

} // namespace velloran
