// How the document's settings records (properties, numbering, time format) write flags, whole
// numbers and texts into their property lists, and read them back forgivingly: a flag is on only
// for "YES", a number that is too large is limited to the 32-bit range, and a value of the
// wrong type counts as missing.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

[[nodiscard]] PlistValue settingsYesNo(bool flag);
// True exactly for the string "YES".
[[nodiscard]] bool settingsIsYes(const PlistValue &value);
// The stored text; none for a missing key or a value that is not a string.
[[nodiscard]] std::optional<QString> settingsText(const PlistDictionary &dictionary, const char *key);
// The leading decimal integer of the stored text (white space and a sign allowed before it),
// limited to the 32-bit range; 0 for a text without one; none for a missing key. Integers stored
// as numbers are taken too.
[[nodiscard]] std::optional<std::int32_t> settingsInt32(const PlistDictionary &dictionary, const char *key);
// A number held to [low, high] as the settings sheets hold what they take: the stored text's
// leading number (0 for a text without one), or a stored number; a value that is no finite
// number ("nan", "inf", a text too large for a double) gives the fallback, as does a missing key
// or a value of the wrong type.
[[nodiscard]] double settingsDoubleInRange(const PlistDictionary &dictionary, const char *key, double low, double high,
                                           double fallback);
// A double as number text at the archive precision.
[[nodiscard]] PlistValue settingsNumber(double value);
// A whole number as decimal text ("%ld").
[[nodiscard]] PlistValue settingsInteger(std::int64_t value);
[[nodiscard]] QString settingsKey(const char *key);

} // namespace velloran
