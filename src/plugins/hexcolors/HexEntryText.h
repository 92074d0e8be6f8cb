// What the web and CSS colour page reads from typed text, apart from its fields: the CSS "rgb("
// code, colour names completed from the current list, and the live read-out of a half-typed
// whole code.
//
// The CSS entry takes, after the first "rgb(" (any case), three numbers of one to three digits,
// each below 256, with any spaces and commas before each; a number ends at a space, a comma, a ")"
// or the end. Anything after the third number is ignored (the ")" may be missing), so
// "navy: rgb(0, 0, 128);" and "rgb( 1 2 3" are taken, while "rgb(256,0,0)", "rgb(1.5,2,3)",
// "rgb(-1,2,3)" and "rgb(1,2)" are errors. Text shorter than four characters or without "rgb(" is
// no CSS entry at all, and no error either.
#pragma once

#include "plugins/hexcolors/HexColorCodes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace velloran {

class CLVHexColorSpec;

enum class CssEntryKind : std::uint8_t { Ignored, Error, Taken };

struct CssEntry {
    CssEntryKind kind = CssEntryKind::Ignored;
    std::array<std::uint64_t, 3> components{};
};

[[nodiscard]] CssEntry readCssEntry(const QString &text);

// The list's keys, in its order, that begin with the typed text, ignoring case.
[[nodiscard]] QStringList colorNamesMatching(const QStringList &keys, const QString &typed);
// Whether a colour-name lookup applies: not for empty text, nor for text that starts a CSS code.
[[nodiscard]] bool textAsksForColorName(const QString &text);
// Completions shown in the field and lists shown on the colour view: one name completes, two to
// this many are listed, more change nothing.
inline constexpr qsizetype kMostListedColorNames = 7;

// The read-out of a whole code while it is typed (one leading "#" left out): the digits read so
// far, a half-typed component marked "*" and its one digit taken as the high digit; "Error" past
// six digits. The formats pass through the localised strings.
[[nodiscard]] QString hexEntryReadout(const QString &typed, HexManagedColorSpace managed);

} // namespace velloran
