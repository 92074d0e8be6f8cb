// The plug-ins read numbers of a document dictionary as the program stored them: as numbers, or
// as number text ("3", "36.0"), which older drawings write.
#pragma once

#include "platform/PropertyList.h"

#include <cstdint>
#include <optional>

namespace velloran {

// The integer of a number or of the leading integer of a text ("3 pages" is 3; no digits is 0);
// none for a value of another kind or a missing one.
[[nodiscard]] std::optional<std::int64_t> pluginIntegerValue(const PlistValue &value);
// The real of a number or of the leading number of a text; none for another kind.
[[nodiscard]] std::optional<double> pluginRealValue(const PlistValue &value);
// The text of a string value; none for another kind.
[[nodiscard]] std::optional<QString> pluginStringValue(const PlistValue &value);

} // namespace velloran
