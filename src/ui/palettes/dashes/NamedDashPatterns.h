// The named dash patterns every dash pop-up offers (the dashes and hatch palettes, the attribute
// bar, the automation interface): the file "Dashes.plist" in the application's folder, an array
// of dash-pattern dictionaries each with its "DashName", and the two parallel lists read from it.
// The factory set is made in code and written when the file is missing. A saved pattern equal to
// a built-in one (phase aside) is always listed under the built-in name.
// Main thread only.
#pragma once

#include "attributes/CLVDashPattern.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velloran {

class CLVError;

inline constexpr char kNamedDashesFileName[] = "Dashes.plist";
// Bytes of a file too short to hold any pattern: it gives an empty list and is left alone.
inline constexpr qint64 kNamedDashesFileMinimumBytes = 20;
// A larger file is not read.
inline constexpr qint64 kNamedDashesFileMaxBytes = 16 * 1024 * 1024;

// The factory set as an XML property list: the built-in names with their lengths, dashing on,
// phase 0, no space colour.
[[nodiscard]] QByteArray factoryNamedDashesData();
// The file's path; empty when there is no application folder.
[[nodiscard]] QString namedDashesFilePath();
// The file's bytes; a missing file is replaced by the factory set, which is answered; a file
// that exists but cannot be opened answers empty and is left alone.
// Empty when there is no application folder (or the factory set cannot be written).
[[nodiscard]] QByteArray namedDashesFileData();

// Rebuilds both lists from the file. A file of 20 bytes or fewer, or one that is not a property
// list, gives empty lists. Entries without a name, with dashing off or with a name already listed
// are left out.
void loadNamedDashPatterns();
// The lists as last loaded (empty before the first load).
[[nodiscard]] const std::vector<std::shared_ptr<const CLVDashPattern>> &namedDashPatterns();
[[nodiscard]] const QStringList &namedDashNames();
// Whether the lists have been loaded in this run.
[[nodiscard]] bool namedDashPatternsLoaded();
// Writes the listed patterns to the file, atomically; false with the error when that fails (the
// Application Support writer shows the alert) and the file is then left as it was.
bool saveNamedDashPatterns(CLVError *error = nullptr);
// Lists the pattern under the name at the end, saves and reloads. False when saving failed.
bool addNamedDashPattern(const CLVDashPattern &pattern, const QString &name, CLVError *error = nullptr);
// Removes the listed pattern of that name, saves and reloads. False when none has the name or
// saving failed.
bool removeNamedDashPattern(const QString &name, CLVError *error = nullptr);
// The first listed pattern that matches (phase included); its index, or kNotFound.
[[nodiscard]] Index indexOfNamedDashPatternMatching(const CLVDashPattern &pattern);

} // namespace velloran
