// The project's page of what is new in each release. The distribution updates the program, so
// "Check for Updates" shows what the newest release brings rather than updating anything. The
// address is kept here and nowhere else.
#pragma once

#include "foundation/PlatformUtilities.h"

namespace velloran {

inline constexpr char kReleaseNotesAddress[] = "https://velloran.example.org/releases/";

// Opens the page through the opener (the desktop's services when empty; tests hand their own);
// false when it refused.
bool checkForUpdatesAction(const UrlOpener &opener = {});

} // namespace velloran
