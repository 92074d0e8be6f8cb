// The web and CSS colour page's settings file: "Settings.plist" in the folder "tintwell" of the
// Application Support root ($XDG_DATA_HOME, ApplicationSupportFiles.h), apart from the program's
// own folder, so that restoring the program's settings to factory leaves it. Written as an XML
// property list, atomically; read with a cap of kHexSettingsFileLargestSize bytes (a larger file
// is no settings file of ours and leaves the defaults), in either property-list form.
#pragma once

#include <QString>

#include <cstdint>

namespace velloran {

class CLVHexSettings;

inline constexpr char kHexSettingsFolderName[] = "tintwell";
inline constexpr char kHexSettingsFileName[] = "Settings.plist";
inline constexpr std::int64_t kHexSettingsFileLargestSize = 1024 * 1024;

// Empty without an Application Support root.
[[nodiscard]] QString hexColorPickerDefaultsFileName();
// Loads the file into the settings when it reads as a dictionary; false (settings unchanged)
// for a missing, over-large or unreadable file.
bool readHexSettingsFile(CLVHexSettings &settings, const QString &path);
// False when the settings cannot be serialised or written; the file is then left as it was.
bool writeHexSettingsFile(const CLVHexSettings &settings, const QString &path);
// At the page's start: makes the folder when missing; writes the settings as they are when there
// is no file yet, else reads it (when the folder was there before); then installs and checks the
// colour lists when the settings ask for them. Failures leave the settings in memory.
void initializeHexSettings(CLVHexSettings &settings);

} // namespace velloran
