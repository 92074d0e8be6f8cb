// What the gradient drawings share when they hand a fill to one Qt gradient: a fill colour as a
// QColor, and stops Qt keeps every one of. Private to src/attributes.
#pragma once

#include "attributes/Color.h"
#include "platform/GraphicsContextColor.h"

#include <QColor>
#include <QGradient>

#include <algorithm>
#include <optional>

namespace velloran {

// A fill colour clamped into what QColor holds; no colour is transparent.
[[nodiscard]] inline QColor gradientStopColor(const std::optional<Color> &color)
{
    if (!color)
        return QColor(Qt::transparent);
    const GraphicsColor c = graphicsColorFromColor(*color);
    return QColor::fromRgbF(static_cast<float>(std::clamp(c.red, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.green, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.blue, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.alpha, 0.0, 1.0)));
}

// Qt keeps one colour per position: two colours at one place (a sharp edge) are set a hair
// apart, else the first would be lost. The stops must be in order of position already.
inline void separateCoincidentGradientStops(QGradientStops &stops)
{
    constexpr double kStopSeparation = 1e-6;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        if (stops[i].first <= stops[i - 1].first)
            stops[i].first = std::min(1.0, stops[i - 1].first + kStopSeparation);
    }
    for (qsizetype i = stops.size() - 2; i >= 0; --i) {
        if (stops[i].first >= stops[i + 1].first)
            stops[i].first = std::max(0.0, stops[i + 1].first - kStopSeparation);
    }
}

// The stops ordered by position (equal positions keep their order), then separated.
inline void orderGradientStops(QGradientStops &stops)
{
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QGradientStop &a, const QGradientStop &b) { return a.first < b.first; });
    separateCoincidentGradientStops(stops);
}

} // namespace velloran
