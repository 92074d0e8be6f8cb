// Opening a file for POST /v1/libraries as the document controller opens any file: the open is
// handed to the main thread without waiting there, a library file is read in the background as
// File > Open reads it and joins the program's open libraries, and any other file opens as a
// drawing in its window (the request then answers that it is no library). The server thread waits for the open's completion at most the context's
// limit (30 s); past it the open goes on and its completion is dropped. A server that stops
// ends the wait at once.
#pragma once

#include "api/ApiRouter.h"

namespace velloran {

struct ApiContext;

// 201 with the library's object when opened now, 200 when it was open already; 422 with the
// reason (and "path") when the file is no library or does not read; 500 on time-out.
[[nodiscard]] ApiResponse apiOpenLibraryFileAndWait(const QString &path, const ApiContext &context);

} // namespace velloran
