// The routes that make, open and save drawings: POST /v1/drawings (a new drawing, or a file
// opened whole, or a copy of it) and POST /v1/drawings/{drawing}/save.
#pragma once

#include "api/ApiRouter.h"

#include <QStringList>

#include <optional>

namespace velloran {

struct ApiContext;
class CLVError;

[[nodiscard]] ApiResponse apiOpenDrawingRoute(const ApiRequest &request, const ApiContext &context);
[[nodiscard]] ApiResponse apiSaveDrawingRoute(const ApiRequest &request, const ApiContext &context);

// Whether the drawing of the UUID became ready (shown, read, every layer loaded) within the
// context's rounds of 20 ms; each round is one short main-thread call. Never on the main thread.
[[nodiscard]] bool apiWaitUntilDocumentReady(const ApiContext &context, const QString &uuid);

// "~" and "~/…" made the home folder's; any other path unchanged.
[[nodiscard]] QString apiExpandedTildePath(const QString &path);

// The folders a sandboxed program can reach by path (in a Flatpak, its own Documents folder,
// made when missing); none outside a sandbox.
[[nodiscard]] std::optional<QStringList> apiSandboxReachableFolders();
// Whether an errno is a refusal by permission (EACCES, EPERM).
[[nodiscard]] bool apiIsPermissionError(int error);

} // namespace velloran
