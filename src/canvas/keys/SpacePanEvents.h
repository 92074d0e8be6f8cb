// The events the space-bar pan takes while it runs its own loop: presses, drags and releases of
// the left button and the keyboard's presses and releases, by the design's event numbers. The
// window-backed source runs a nested event loop on the view and swallows what the mask leaves
// out; tests give a scripted list. Auto-repeated key events never reach the loop: X11 repeats a
// held key as release and press pairs, and such a release would end the pan at once.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace velloran {

class CLVDocumentView;

enum class SpacePanEventType : std::int32_t {
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    LeftMouseDragged = 6,
    KeyDown = 10,
    KeyUp = 11,
    Periodic = 16,
};

using SpacePanEventMask = std::uint32_t;
[[nodiscard]] constexpr SpacePanEventMask spacePanMaskOf(SpacePanEventType type)
{
    return 1u << static_cast<std::uint32_t>(type);
}
// Waiting for the click: left mouse-down, key-down, key-up and periodic (0x10C02).
inline constexpr SpacePanEventMask kSpacePanWaitMask = 0x10C02;
// Panning: the left button's down, up and dragged, the keys, periodic (0x10C46).
inline constexpr SpacePanEventMask kSpacePanDragMask = 0x10C46;
// After the space bar came up with the button still down: up, dragged, periodic (0x10044).
inline constexpr SpacePanEventMask kSpacePanFinishMask = 0x10044;

struct SpacePanEvent {
    SpacePanEventType type = SpacePanEventType::KeyUp;
    // In the top-level window's coordinates (y grows downwards).
    Point locationInWindow;
};

class SpacePanEventSource {
public:
    virtual ~SpacePanEventSource() = default;
    // The next event of a kind in the mask; events of other kinds are swallowed. None when no
    // more can come (the window went away, the script ran out): the pan ends.
    [[nodiscard]] virtual std::optional<SpacePanEvent> nextEventMatchingMask(SpacePanEventMask mask) = 0;
};

// Events from a list.
class ScriptedSpacePanEventSource : public SpacePanEventSource {
public:
    explicit ScriptedSpacePanEventSource(std::deque<SpacePanEvent> events) : events_(std::move(events)) {}
    [[nodiscard]] std::optional<SpacePanEvent> nextEventMatchingMask(SpacePanEventMask mask) override;

private:
    std::deque<SpacePanEvent> events_;
};

// The view's own input, taken through a nested event loop until the source goes away.
[[nodiscard]] std::unique_ptr<SpacePanEventSource> makeWindowSpacePanEventSource(CLVDocumentView &view);

} // namespace velloran
