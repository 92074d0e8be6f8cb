// The saved brush path sets of the brushes palette: a scrapbook of brush outlines from which
// brushes are made, kept in "BrushPaths.plist" of the application's folder (an XML property list
// whose root is an array of brush path set dictionaries, in list order; no file while the list is
// empty). These are the list's rules without a window: at most 40 sets (an add beyond drops the
// oldest), one current set or none, the longest name, and the file. The placeholder view
// (CLVBrushPlaceholderBezierView.h) owns one list and shows its current set.
#pragma once

#include "attributes/CLVBrushPath.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

namespace velloran {

class CLVError;

inline constexpr char kSavedBrushPathsFileName[] = "BrushPaths.plist";
// A file larger than this reads as unreadable rather than filling memory.
inline constexpr qint64 kSavedBrushPathsFileMaxBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kSavedBrushPathsMostSets = 40;
inline constexpr std::size_t kSavedBrushPathsFirstRoom = 20;
// The index that names no set: the platform's not-found value.
inline constexpr std::uint64_t kSavedBrushPathsNotFound = std::uint64_t(std::numeric_limits<std::int64_t>::max());

using BrushPathSetList = std::vector<CLVBrushPathsPtr>;

class SavedBrushPathSets {
public:
    SavedBrushPathSets();

    [[nodiscard]] const BrushPathSetList &sets() const { return sets_; }
    [[nodiscard]] std::size_t nIndexBrushPaths() const { return sets_.size(); }
    [[nodiscard]] std::uint64_t indexBrushPath() const { return index_; }
    void setIndexBrushPath(std::uint64_t index) { index_ = index; }
    [[nodiscard]] bool indexInside() const { return index_ < sets_.size(); }
    // The current set; none when no set is current or the index lies past the end.
    [[nodiscard]] CLVBrushPathsPtr returnBrushPlaceholderPath() const;
    // The longest name by length, the earliest of equally long ones; a null string for none.
    [[nodiscard]] QString longestName() const;

    // The list read, no set current.
    void setSets(BrushPathSetList sets);
    // Appends the set and makes it current; past 40 sets the oldest goes.
    void add(CLVBrushPathsPtr set);
    // Replaces the current set; false (nothing changed) when no set is current.
    bool replace(CLVBrushPathsPtr set);
    // Removes the current set; false when none is current. Afterwards an index past the end
    // moves to the last set, or to none for an empty list.
    bool remove();
    // With no set current or the index past the end, the last set becomes current (drawing shows
    // it).
    void makeLastCurrentWhenOutside();

private:
    BrushPathSetList sets_;
    std::uint64_t index_ = kSavedBrushPathsNotFound;
};

// The path of "BrushPaths.plist"; empty without an application folder.
[[nodiscard]] QString savedBrushPathsFilePath();
// The sets the file holds, their names made unique; empty for a missing, oversized or damaged
// file or a folder in its place. Elements that make no set are skipped, so a damaged file reads
// in part.
[[nodiscard]] BrushPathSetList readSavedBrushPathsFile(const QString &path);
// Names the sets uniquely and writes them atomically; an empty list removes the file, and an
// empty list with no file to remove has nothing to do and succeeds. False with the error when the
// data could not be made, the folder is unknown, or the write or the removal failed.
bool saveSavedBrushPathsFile(BrushPathSetList &sets, CLVError *error);

} // namespace velloran
