// The titles of characters in the menus of a font's characters, from which a character is
// chosen for insertion: "0x0041: A" (the code and the character) for a character the menu font
// shows, "0x000a: Return" (the code and a name) for controls, the space, the tab and characters
// the menu font lacks. The lists are built once per family and kind and kept.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QFont;

namespace velloran {

class CharacterCoverage;

enum CharacterMenuKind : std::int32_t {
    kCharacterMenuAll = 1064,
    kCharacterMenuAlphanumeric = 1065,
    kCharacterMenuExtended = 1066,
    kCharacterMenuControl = 1067,
};

// The tag of the menus' first item, None, outside the range of codes.
inline constexpr std::int32_t kCharacterMenuNoneTag = 0x10000;

struct CharacterMenuItem {
    QString title;
    std::int32_t tag = 0;
};

// With the menu font's coverage given (tests); unicharName uses the menu font at 9 points.
[[nodiscard]] QString unicharNameWithCoverage(char32_t code, const CharacterCoverage &menuFont);
[[nodiscard]] QString unicharName(char32_t code);
// The None item, then every code of the kind the font covers, ascending.
[[nodiscard]] std::vector<CharacterMenuItem> codeMenuItems(const CharacterCoverage &fontCoverage, std::int32_t kind,
                                                           const CharacterCoverage &menuFont);
// The cached list of a family's menu; empty when the family has no font.
[[nodiscard]] const std::vector<CharacterMenuItem> &menuItemArrayWithFontFamily(const QString &family, std::int32_t kind);

} // namespace velloran
