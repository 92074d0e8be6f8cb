// A marker on a ruler: where an edge of a selected graphic's box, or the vertex last touched on a
// path, lies along the ruler's axis. It remembers the graphic by its tag string, so that the
// markers are found again when the graphic moves, and keeps the graphic's style as it was when
// the marker was made, whose colours it draws in.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace velloran {

class CLVGraphicStyle;

enum RulerMarkerKind : std::int32_t {
    RulerMarkerNone = 0,
    RulerMarkerTickle = 1,
    RulerMarkerLeft = 2,
    RulerMarkerRight = 3,
};

// Geometry of the markers, in view points.
inline constexpr double kRulerMarkerWidth = 8;
inline constexpr double kRulerMarkerLineWidth = 1.5;
// Of the ruler's base tick height.
inline constexpr double kRulerMarkerHeightShare = 0.6;
// A ruler holding more markers than this draws none: the selection is too large to read.
inline constexpr std::size_t kRulerMarkersDrawnAtMost = 4;
// The markers' colours are drawn half transparent.
inline constexpr double kRulerMarkerAlpha = 0.5;

class CLVRulerMarker {
public:
    CLVRulerMarker() = default;
    CLVRulerMarker(RulerMarkerKind kind, double location, QString graphicIDString,
                   std::shared_ptr<const CLVGraphicStyle> style)
        : kind_(kind), location_(location), graphicIDString_(std::move(graphicIDString)), style_(std::move(style))
    {
    }

    [[nodiscard]] RulerMarkerKind rulerMarker() const { return kind_; }
    void setRulerMarker(RulerMarkerKind kind) { kind_ = kind; }
    // Along the ruler's axis, in the canvas's coordinates.
    [[nodiscard]] double rulerMarkerLocation() const { return location_; }
    void setRulerMarkerLocation(double location) { location_ = location; }
    [[nodiscard]] const QString &markerGraphicIDString() const { return graphicIDString_; }
    [[nodiscard]] const std::shared_ptr<const CLVGraphicStyle> &markerGraphicGraphicStyle() const { return style_; }

private:
    RulerMarkerKind kind_ = RulerMarkerNone;
    double location_ = 0;
    QString graphicIDString_;
    std::shared_ptr<const CLVGraphicStyle> style_;
};

} // namespace velloran
