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
[[nodiscard]] QString settingsKey(const char *key);

} // namespace velloran
