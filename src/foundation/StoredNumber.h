// A number read from a stored dictionary only when it is one: number text or a number, finite.
// Readers that keep their field when the stored value is damaged ask this rather than
// plistDoubleValue, which reads anything as some number.
#pragma once

#include "platform/PropertyList.h"

#include <optional>

namespace velloran {

// None for a missing key, a dictionary, an array, data, text that is no number, or a value that
// is not finite.
[[nodiscard]] std::optional<double> finiteStoredNumber(const PlistDictionary &propertyList, const char *key);

} // namespace velloran
