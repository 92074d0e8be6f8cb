// Cursive joining of Arabic (and the other joining scripts): which characters join the one
// before them, the one after them, both or neither, and from that the positional form a letter
// takes in a text. Fonts that draw each form as a glyph of its own (SVG fonts, through their
// glyphs' "arabic-form") pick the glyph by this form; no shaping engine is involved.
//
// The joining types come from a table generated from the Unicode character database
// (UnicodeJoiningTable.cpp, made by scripts/make-joining-types). Characters it does not list are
// non-joining. Texts are in logical order: "previous" is the character read before, which in a
// right-to-left script stands to its right.
#pragma once

#include <QStringView>

#include <cstdint>

namespace velloran {

enum class UnicodeJoiningType : std::uint8_t {
    NonJoining,
    Right,        // joins the previous character only (alef, dal, reh, waw)
    Left,         // joins the next character only
    Dual,         // joins on both sides (beh, seen, lam)
    JoinCausing,  // joins both neighbours without changing shape (tatweel, zero width joiner)
    Transparent,  // marks: skipped when looking for a neighbour
};

// The character's joining type; non-joining for characters the table does not list.
[[nodiscard]] UnicodeJoiningType unicodeJoiningType(char32_t code);

// The positional forms, in the order of SVG's "arabic-form" words.
enum class PositionalForm : std::uint8_t { Isolated, Initial, Medial, Terminal };

// The form of the characters text[first, last) (one letter, or the letters of a ligature) in
// their text: joined to the previous letter, the next, both or neither. Marks between letters
// do not break a join. first < last <= text.size().
[[nodiscard]] PositionalForm positionalFormOf(QStringView text, qsizetype first, qsizetype last);

} // namespace velloran
