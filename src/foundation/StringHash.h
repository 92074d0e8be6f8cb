// The cheap string hash that spreads named values (arrow shapes by their names) over the 16
// bins of the archive store.
#pragma once

#include <QStringView>

namespace velloran {

// A bin 0 to 15: the first UTF-16 unit plus the length, modulo 16; 0 for an empty string.
[[nodiscard]] int stringHashIndex(QStringView text);

} // namespace velloran
