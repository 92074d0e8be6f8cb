// How the document-setup values (print settings, page tiling, drawing scale) write and read the
// scalars of their dictionaries: numbers as number text at the archive precision, integers as
// decimal text, flags as "YES" and "NO". Private to the model library.
//
// Readers never let a stored file put a non-finite number into a value: a key whose number is
// not finite reads as missing. Plain functions without state.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr char kStoredYes[] = "YES";
inline constexpr char kStoredNo[] = "NO";

[[nodiscard]] PlistValue storedNumber(double value);
[[nodiscard]] PlistValue storedInteger(std::int64_t value);
[[nodiscard]] PlistValue storedFlag(bool flag);

// The number under the key; none when the key is missing or its number is not finite. Number
// text is read for its leading number (text without one reads 0).
[[nodiscard]] std::optional<double> storedNumberValue(const PlistDictionary &dictionary, QStringView key);
// The integer under the key: decimal text read for its leading integer (white space skipped, a
// sign, then digits; saturated at the 64-bit limits; no digits read 0), integers as they are,
// reals truncated; none when the key is missing.
[[nodiscard]] std::optional<std::int64_t> storedIntegerValue(const PlistDictionary &dictionary, QStringView key);
// None when the key is missing; otherwise true exactly for the text "YES".
[[nodiscard]] std::optional<bool> storedFlagValue(const PlistDictionary &dictionary, QStringView key);
// The text under the key; none when the key is missing or holds no string.
[[nodiscard]] std::optional<QString> storedStringValue(const PlistDictionary &dictionary, QStringView key);

// Whether a stored length or count is usable: finite and within (0, limit].
[[nodiscard]] bool storedPositiveWithin(double value, double limit);

} // namespace velloran
