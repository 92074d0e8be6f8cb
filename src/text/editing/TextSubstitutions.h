// What a typed character turns into while the substitution switches are on: straight quotes into
// curly ones (opening after a space, an opening bracket or a dash, closing elsewhere, so that an
// apostrophe curls as a closing single quote), two hyphens into an em dash, and the shortcuts of
// the replacement table, each standing alone after a space or at the start, into their symbols.
// Pure: the field editor applies the answer as part of the typed key's step.
#pragma once

#include "model/archive/CLVRange.h"

#include <QChar>
#include <QString>

#include <optional>
#include <span>

namespace velloran {

struct TextSubstitutionSwitches {
    bool smartQuotes = false;
    bool smartDashes = false;
    bool textReplacement = false;

    friend bool operator==(const TextSubstitutionSwitches &, const TextSubstitutionSwitches &) = default;
};

struct TextReplacementEntry {
    const char16_t *shortcut;
    const char16_t *replacement;
};

// The replacement table: (c), (r) and (tm).
[[nodiscard]] std::span<const TextReplacementEntry> textReplacementTable();

struct TextSubstitution {
    // The characters that give way: the selection, and before it what the typed key completes.
    CLVRange replaced;
    // What goes in their place; the typed character is part of it.
    QString text;
};

// None when no switch that is on changes the typed character.
[[nodiscard]] std::optional<TextSubstitution> typedSubstitution(const QString &text, CLVRange selection, QChar typed,
                                                                const TextSubstitutionSwitches &switches);

} // namespace velloran
