// The gradient of a DXF gradient HATCH: one of nine shapes by name (group 470), one or two
// colours, an angle, a centred value and a tint, turned into one of the program's gradient fills.
// The same names are written back on export.
#pragma once

#include "attributes/Color.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVGradientFill;

// The colour counts (from group 452: 0 two colours, any other value one).
inline constexpr std::int32_t kDXFGradientOneColor = 820;
inline constexpr std::int32_t kDXFGradientTwoColors = 821;
// The shape codes, 280 LINEAR to 288 INVCURVED.
inline constexpr std::int32_t kDXFGradientLinear = 280;
inline constexpr std::int32_t kDXFGradientCylinder = 281;
inline constexpr std::int32_t kDXFGradientInvCylinder = 282;
inline constexpr std::int32_t kDXFGradientSpherical = 283;
inline constexpr std::int32_t kDXFGradientHemispherical = 284;
inline constexpr std::int32_t kDXFGradientCurved = 285;
inline constexpr std::int32_t kDXFGradientInvSpherical = 286;
inline constexpr std::int32_t kDXFGradientInvHemispherical = 287;
inline constexpr std::int32_t kDXFGradientInvCurved = 288;

// The shape code of a name, compared without regard to case; LINEAR for an unknown name.
[[nodiscard]] std::int32_t dxfGradientShapeFromName(const QString &name);
// The name of a shape code; "LINEAR" for any code outside 281-288.
[[nodiscard]] QString dxfGradientNameFromShape(std::int32_t shape);
// The second colour of a one-colour gradient: black for a tint below 0.05 in size, white above
// 0.95; between 0 and 1 the colour's hue at saturation 2 (1 - t) and full brightness above 0.5,
// else full saturation and brightness 2 t; white for any other tint. The hue is the colour's in
// the working RGB space, and the tint is made in that space.
[[nodiscard]] Color dxfGradientTintColor(const Color &color, double tint, CLVSupportedColorSpace workingSpace);

class DXFGradient {
public:
    // Prepares the colours by the count (a and b as they are for two colours; b the tint of a for
    // one) and builds the shape's fill with the colours in its order. Any other count leaves the
    // colours absent; any other shape builds no fill.
    DXFGradient(std::int32_t nColors, std::int32_t shape, const std::optional<Color> &aColor,
                const std::optional<Color> &bColor, double angle, double centered, double tintFraction,
                CLVSupportedColorSpace workingSpace = CLVSupportedColorSpace::SRGB);
    [[nodiscard]] const std::shared_ptr<const CLVGradientFill> &clvGradientFill() const { return fill_; }

private:
    void initLinear(const std::optional<Color> &left, const std::optional<Color> &right, double angle, double centered);
    void initCylinder(const std::optional<Color> &left, const std::optional<Color> &right, double angle, double centered);
    void initSpherical(const std::optional<Color> &left, const std::optional<Color> &right, double angle, double centered);
    void initHemiSpherical(const std::optional<Color> &left, const std::optional<Color> &right, double angle, double centered);
    void initCurved(const std::optional<Color> &left, const std::optional<Color> &right, double angle, double centered);

    std::shared_ptr<const CLVGradientFill> fill_;
};

} // namespace velloran
