// The keyword index of the help pages, built from the copied pages right after each copy: page
// titles, the keywords each page declares and the texts of links between pages, each leading
// to its page with a weight. Stored as an XML property list, HelpIndex/Keywords.plist in the
// help folder.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <optional>

namespace velloran {

class CLVError;

inline constexpr char kHelpIndexFolderName[] = "HelpIndex";
inline constexpr char kHelpIndexFileName[] = "Keywords.plist";

// The index file of a help folder.
[[nodiscard]] QString helpIndexFilePath(const QString &helpFolderPath);

// The index of the folder's pages (every ".htm" file but the front page and the contents), key
// by key. A page that cannot be read stops the build: none, with the error in *error.
[[nodiscard]] std::optional<PlistDictionary> buildHelpIndexDictionary(const QString &helpFolderPath,
                                                                      CLVError *error = nullptr);

// Builds the index and writes it, unless it has no keys or its XML is 100 bytes or less (an
// index of nothing), which is no failure. False with the error in *error when a page cannot be read, or the folder
// or the file cannot be made (then the file save error when the system gave none).
bool processHelpIndex(const QString &helpFolderPath, CLVError *error = nullptr);

} // namespace velloran
