// Reading a settings file the user chose (a toolbar configuration; the same rules as palette
// layouts): JSON when the extension is "json" in any case, a property list of either form
// otherwise. A settings file is small: one larger than the open panels offer is refused unread.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

namespace velloran {

struct SettingsFileContents {
    enum class Status { Unreadable, ParseFailed, Parsed };
    Status status = Status::Unreadable;
    // The parsed top level (a JSON file's is always a dictionary).
    PlistValue contents;
    // Why parsing failed, for the alert.
    QString parseError;
};

// Unreadable for an empty path, a folder, a file that cannot be read or one over
// CLVFileChecker::kMaximumFileSize bytes.
[[nodiscard]] SettingsFileContents readSettingsFile(const QString &path);

} // namespace velloran
