// The one event value that every canvas tool reads, whatever Qt delivered: where it happened in
// the window, the modifier keys as the designed flag bits, a click count of our own, and the
// characters of a key. Tools and the graphics' tracking loops never see Qt's event types.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <cstdint>

namespace velloran {

// Numbered as the design numbers its event kinds.
enum class CanvasEventType : std::int32_t {
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    RightMouseDown = 3,
    RightMouseUp = 4,
    MouseMoved = 5,
    LeftMouseDragged = 6,
    RightMouseDragged = 7,
    KeyDown = 10,
    KeyUp = 11,
    FlagsChanged = 12,
    TabletProximity = 24,
};

struct CanvasEvent {
    CanvasEventType type = CanvasEventType::MouseMoved;
    // In the top-level window's coordinates (y grows downwards).
    Point locationInWindow;
    std::uint64_t modifierFlags = 0;
    // 1 for a single press, 2 for the second of a double click, 3 for a triple click; 0 for
    // events that are not presses or releases.
    int clickCount = 0;
    // Key events: the characters as typed and with the modifier keys ignored (Shift apart).
    QString characters;
    QString charactersIgnoringModifiers;
    // Tablet proximity: entering (true) or leaving.
    bool enteringProximity = false;
    // Milliseconds, as the platform stamps its events.
    std::uint64_t timestamp = 0;

    [[nodiscard]] bool isMouseDown() const
    {
        return type == CanvasEventType::LeftMouseDown || type == CanvasEventType::RightMouseDown;
    }
};

// Characters of function keys in key events.
inline constexpr char16_t kUpArrowFunctionKey = 0xF700;
inline constexpr char16_t kDownArrowFunctionKey = 0xF701;
inline constexpr char16_t kLeftArrowFunctionKey = 0xF702;
inline constexpr char16_t kRightArrowFunctionKey = 0xF703;
inline constexpr char16_t kF1FunctionKey = 0xF704;
inline constexpr char16_t kF2FunctionKey = 0xF705;
inline constexpr char16_t kDeleteFunctionKey = 0xF728;
inline constexpr char16_t kHomeFunctionKey = 0xF729;
inline constexpr char16_t kEndFunctionKey = 0xF72B;
inline constexpr char16_t kBackspaceCharacter = 127;
inline constexpr char16_t kReturnCharacter = 13;
inline constexpr char16_t kEnterCharacter = 3;
inline constexpr char16_t kTabCharacter = 9;
// Shift-Tab.
inline constexpr char16_t kBacktabCharacter = 25;
inline constexpr char16_t kEscapeCharacter = 27;

} // namespace velloran
