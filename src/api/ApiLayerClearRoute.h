// The route that removes every graphic of one layer as one undo step ("Clear Layer"). A locked
// layer, or any graphic of it that may not be deleted, refuses the whole request unless forced,
// before anything is removed.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

[[nodiscard]] ApiResponse apiClearLayerRoute(const ApiRequest &request, const ApiContext &context);

} // namespace velloran
