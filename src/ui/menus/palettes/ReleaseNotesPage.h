// The project's page of what is new in each release. The distribution updates the program, so
// "Check for Updates" shows what the newest release brings rather than updating anything. The
// address is kept here and nowhere else.
#pragma once

namespace velloran {

inline constexpr char kReleaseNotesAddress[] = "https://velloran.example.org/releases/";

// Opens the page through the URL opener (which tests replace); false when the desktop refused.
bool checkForUpdatesAction();

} // namespace velloran
