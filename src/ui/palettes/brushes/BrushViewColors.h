// The brush views' colours: the named colours "CLV_Brush_..." of the application's table, with a
// fallback should the table lack one.
#pragma once

#include "attributes/Color.h"

#include <QColor>

namespace velloran {

[[nodiscard]] QColor brushViewColor(const char *name, const QColor &fallback);
[[nodiscard]] Color brushViewStyleColor(const char *name, const QColor &fallback);

} // namespace velloran
