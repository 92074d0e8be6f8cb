// What the basic shapes read of the application's settings: the creation mode of rectangles,
// squares, ovals and circles, and what a line's details report. The window program hands its
// delegate's settings to its documents (DocumentServices::shapeSettings); without them (tests, the
// converter) shapes are drawn from corner to corner and lines report length and angle. Main
// thread only.
#pragma once

#include <cstdint>

namespace velloran {

struct DocumentServices;

// The creation mode: drag from corner to corner, or from the centre outwards.
enum class CircleAndSquareCreate : std::int32_t {
    BoxCreate = 9835,
    CenterOutCreate = 9836,
};

class ShapeApplicationSettings {
public:
    virtual ~ShapeApplicationSettings() = default;
    // The stored mode; other values than the two codes may come from old settings files.
    [[nodiscard]] virtual std::int32_t circleAndSquareCreate() const = 0;
    // What a line's details show: 0 length and angle, 1 the midpoint, 2 the deltas.
    [[nodiscard]] virtual std::int32_t lineReport() const { return 0; }

    // --- the line report chosen in the details drawer ---
    // Makes the code the application's line report and remembers it for the next launch (the
    // delegate's application states, under "LineReport" by its unlocalised name). The settings
    // themselves hold nothing: they pass it to the application. False when nothing keeps it.
    virtual bool recordLineReport(std::int32_t code) const
    {
        (void)code;
        return false;
    }
};

// The mode of these services' settings, or BoxCreate without them.
[[nodiscard]] std::int32_t shapeCircleAndSquareCreate(const DocumentServices &services);
// The line report mode of these services' settings, or 0 (length and angle) without them.
[[nodiscard]] std::int32_t shapeLineReport(const DocumentServices &services);
// Through these services' settings; false without them.
bool recordShapeLineReport(const DocumentServices &services, std::int32_t code);

} // namespace velloran
