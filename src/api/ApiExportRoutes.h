// The export routes: a whole drawing or one printed page, one layer, one graphic (the answer is
// the file as a download), and the reserved library export, which answers 501.
#pragma once

#include "api/ApiRouter.h"

#include <QStringView>

#include <cstdint>

namespace velloran {

// The handler of an export route by its table number (101 to 104); none for other numbers.
[[nodiscard]] ApiHandler apiExportRouteHandler(int number);

} // namespace velloran
