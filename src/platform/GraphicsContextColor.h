// The colour the drawing context paints with: red, green, blue and alpha in sRGB, each from 0
// to 1, not premultiplied. The program's own colour value (a colour space and its components)
// converts to this one at the moment of drawing; this layer knows nothing of colour spaces.
#pragma once

class QColor;

namespace velloran {

struct GraphicsColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend constexpr bool operator==(const GraphicsColor &, const GraphicsColor &) = default;

    [[nodiscard]] constexpr GraphicsColor withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
};

inline constexpr GraphicsColor kBlackGraphicsColor{0, 0, 0, 1};
inline constexpr GraphicsColor kWhiteGraphicsColor{1, 1, 1, 1};
inline constexpr GraphicsColor kClearGraphicsColor{0, 0, 0, 0};

// Components are clamped to [0, 1]; NaN counts as 0.
[[nodiscard]] QColor toQColor(const GraphicsColor &color);
[[nodiscard]] GraphicsColor fromQColor(const QColor &color);

} // namespace velloran
