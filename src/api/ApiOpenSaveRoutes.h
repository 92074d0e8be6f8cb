// The routes that make, open and save drawings: POST /v1/drawings (a new drawing, or a file
// opened whole, or a copy of it) and POST /v1/drawings/{drawing}/save.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

class CLVError;

[[nodiscard]] ApiResponse apiOpenDrawingRoute(const ApiRequest &request, const ApiContext &context);
[[nodiscard]] ApiResponse apiSaveDrawingRoute(const ApiRequest &request, const ApiContext &context);

// The folders a sandboxed program can reach by path (in a Flatpak, its own Documents folder,
// made when missing); none outside a sandbox.
[[nodiscard]] std::optional<QStringList> apiSandboxReachableFolders();
// Whether an errno is a refusal by permission (EACCES, EPERM).
[[nodiscard]] bool apiIsPermissionError(int error);

} // namespace velloran
