// The user's stored themes: one XML property list "UserInterfaceTheme.plist" in the application's
// folder ($XDG_DATA_HOME/velloran/), whose root is an array of theme dictionaries in the order
// they were first stored. Read with a cap of 1 MiB; a missing, short (20 characters or fewer),
// unparsable or empty file is no stored themes, and a damaged entry reads as the theme its
// dictionary gives (the theme reader takes anything). Main thread only.
#pragma once

#include "application/CLVUserInterfaceTheme.h"

#include <QString>

#include <optional>
#include <vector>

namespace velloran {

inline constexpr char kUIThemesFileName[] = "UserInterfaceTheme.plist";
// Beyond this the file is not read: a theme is a few kilobytes.
inline constexpr qint64 kUIThemesFileCap = 1024 * 1024;

// The file's full path; empty when the user has no application folder.
[[nodiscard]] QString uiThemesFileName();
// The file's bytes; none when there is no path or no file, or it is larger than the cap.
[[nodiscard]] std::optional<QByteArray> readUserInterfaceThemes();
// The stored themes; none for no stored themes (above).
[[nodiscard]] std::optional<std::vector<CLVUserInterfaceTheme>> userInterfaceThemes();
// Writes the themes atomically; a missing or empty list deletes the file. False with the
// message in *error when writing or deleting fails.
bool writeUIThemes(const std::optional<std::vector<CLVUserInterfaceTheme>> &themes, QString *error);

} // namespace velloran
