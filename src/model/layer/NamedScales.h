// The user's named scales: the file "Scales.plist" in the application's folder (see
// ApplicationSupportFiles.h), an array of drawing-scale dictionaries each with its "ScaleName".
// Read in either property-list form, written as XML through an atomic replace. Names are not
// unique: saving a taken name adds a second entry, and the first entry of a name wins.
//
// A file that exists but cannot be read is never replaced: saving and removing then fail with
// the read error and leave it as it is, so a damaged file can still be recovered by hand.
// Main thread only.
#pragma once

#include "foundation/CLVError.h"
#include "model/layer/CLVScale.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

// The key each entry carries its name under.
inline constexpr char kNamedScaleNameKey[] = "ScaleName";
// The file holds at most this many bytes; a larger one is refused as unreadable.
inline constexpr qint64 kNamedScalesFileMaxBytes = 16 * 1024 * 1024;

// The file's path; empty when there is no application folder.
[[nodiscard]] QString namedScalesFilePath();

struct NamedScalesReading {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    PlistArray entries; // when read
    CLVError error;     // when unreadable
};
[[nodiscard]] NamedScalesReading readNamedScales();

// The names of the entries that have one, sorted without regard to case in the user's language;
// empty when the file is missing or unreadable.
[[nodiscard]] QStringList namedScaleNames();
// The first entry of that name as a scale; none when there is none or the file cannot be read.
[[nodiscard]] std::optional<CLVScale> namedScale(const QString &name);
// The name of the first entry equal to the scale (CLVScale::targetMatches); none otherwise.
[[nodiscard]] std::optional<QString> namedScaleMatching(const CLVScale &scale);
// Appends the scale under the name (a one-entry file when there is none). An empty name saves
// nothing and answers true. Fails, leaving the file alone, when it exists but cannot be read or
// when writing fails.
bool saveNamedScale(const CLVScale &scale, const QString &name, CLVError *error = nullptr);
// Removes the first entry of the name; the last entry goes with its file. Answers false when
// nothing was removed, with an error only when one occurred.
bool removeNamedScale(const QString &name, CLVError *error = nullptr);

} // namespace velloran
