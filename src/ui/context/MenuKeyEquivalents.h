// A menu item's key equivalent as the menus keep it: the key's characters and the designed
// modifier mask. The mask's flags are those of the stored menu keys (Command 0x100000, Option
// 0x80000, Control 0x40000, Shift 0x20000, numeric pad 0x200000, function key 0x800000); Shift
// is usually written as a capital letter rather than as a flag, and the function and arrow keys
// are the private-use characters U+F700 and on. The model keeps these; they become a
// QKeySequence only when an item's shortcut is set: Command is Ctrl, Option Alt, Control Meta.
#pragma once

#include <QKeySequence>
#include <QString>

#include <cstdint>

class QKeyEvent;

namespace velloran {

inline constexpr std::uint32_t kMenuKeyShiftMask = 0x20000;
inline constexpr std::uint32_t kMenuKeyControlMask = 0x40000;
inline constexpr std::uint32_t kMenuKeyOptionMask = 0x80000;
inline constexpr std::uint32_t kMenuKeyCommandMask = 0x100000;
inline constexpr std::uint32_t kMenuKeyNumericPadMask = 0x200000;
inline constexpr std::uint32_t kMenuKeyFunctionMask = 0x800000;
// The modifier flags a key equivalent can hold.
inline constexpr std::uint32_t kMenuKeyModifierMasks = kMenuKeyShiftMask | kMenuKeyControlMask | kMenuKeyOptionMask
    | kMenuKeyCommandMask | kMenuKeyNumericPadMask | kMenuKeyFunctionMask;

// The first of the function and navigation key characters (F1 is U+F704, F35 U+F726).
inline constexpr char16_t kMenuKeyUpArrow = 0xF700;
inline constexpr char16_t kMenuKeyDownArrow = 0xF701;
inline constexpr char16_t kMenuKeyLeftArrow = 0xF702;
inline constexpr char16_t kMenuKeyRightArrow = 0xF703;
inline constexpr char16_t kMenuKeyF1 = 0xF704;
inline constexpr char16_t kMenuKeyF35 = 0xF726;
inline constexpr char16_t kMenuKeyHome = 0xF729;
inline constexpr char16_t kMenuKeyEnd = 0xF72B;
inline constexpr char16_t kMenuKeyPageUp = 0xF72C;
inline constexpr char16_t kMenuKeyPageDown = 0xF72D;
inline constexpr char16_t kMenuKeyDeleteForward = 0xF728;

struct MenuKeyEquivalent {
    QString key;             // empty: no key equivalent
    std::uint32_t mask = 0;  // the designed modifier flags

    [[nodiscard]] bool isEmpty() const { return key.isEmpty(); }
    friend bool operator==(const MenuKeyEquivalent &, const MenuKeyEquivalent &) = default;
};

// The shortcut that presses the key equivalent; empty for none or for a key Qt cannot name.
// A capital letter adds Shift. A key of the first platform's window system (Command with Control
// alone: Command-Control-F, full screen) is the freedesktop key of that command (F11).
[[nodiscard]] QKeySequence keySequenceForKeyEquivalent(const MenuKeyEquivalent &equivalent);

// The designed flags of a key event's modifiers (Ctrl is Command, Alt Option, Meta Control).
[[nodiscard]] std::uint32_t menuKeyMaskOfEvent(const QKeyEvent &event);
// The event's characters ignoring modifiers, as a key equivalent spells them: letters in lower
// case unless Shift is held, the function and navigation keys as their private-use characters.
[[nodiscard]] QString menuKeyCharactersOfEvent(const QKeyEvent &event);

} // namespace velloran
