// A few fixed words that are stored in files by number and shown in menus: start, center and end
// (along-path positions), interval and count (spacing modes), and the no-colour marker of colour
// keys.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

// Stored in the property lists of along-arrow shapes and brushes.
enum WordCode : std::int64_t {
    kWordStart = 98221,
    kWordCenter = 98222,
    kWordEnd = 98223,
    kWordInterval = 88221,
    kWordCount = 88222,
};

// Appended to a colour key to make the key of the no-colour entry of colour pick menus.
inline constexpr char kNothingColorMarker[] = "__nothing__";

// "Start", "Center" or "End" (localised when localize is set and the switch is on); empty for
// any other code.
[[nodiscard]] QString stringFromStartCenterEnd(std::int64_t code, bool localize);
// kWordCenter or kWordEnd for an exact match of their word, kWordStart for anything else.
[[nodiscard]] std::int64_t startCenterEndFromString(const QString &text, bool localize);
// The localised words for pop-up menus, built once.
[[nodiscard]] const QStringList &startCenterEndStrings();

[[nodiscard]] QString stringFromIntervalCount(std::int64_t code, bool localize);
// kWordCount for an exact match of "Count", kWordInterval for anything else.
[[nodiscard]] std::int64_t intervalCountFromString(const QString &text, bool localize);
[[nodiscard]] const QStringList &intervalCountStrings();

// The key with the marker appended; empty for an empty key.
[[nodiscard]] QString nothingColorKey(const QString &colorKey);
// The key less its last eleven characters when it is longer than the marker and contains it;
// empty otherwise.
[[nodiscard]] QString keyWithoutNothingMarker(const QString &key);

} // namespace velloran
