// The arrows palette's history of the outlines loaded into its working page: at most 15 custom
// shapes (outline and name), oldest first, kept in "ArrowsHistory.plist" in the application's
// folder so that they survive restarts. The file is an XML property list whose root is an array
// of shape dictionaries.
//
// Recording an outline that a named entry already holds moves that entry to the newest place and
// adds nothing; a new entry takes the name of the matching shape of the named set, else
// "Shape_NN" from the number of entries. Every recording rewrites the file; clearing never does,
// so a cleared history comes back at the next start unless something is recorded first.
//
// A history file that exists but does not read is kept beside as "ArrowsHistory.plist.corrupt"
// before the first recording replaces it, and the user is told. Main thread only.
#pragma once

#include "attributes/CLVArrowShape.h"
#include "model/archive/ArrowShapeHistoryData.h"
#include "platform/BezierPath.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velloran {

class CLVError;

inline constexpr char kArrowShapeHistoryCorruptSuffix[] = ".corrupt";

// The history file's full path; empty when there is no application folder.
[[nodiscard]] QString arrowShapeHistoryFileName();

class ArrowShapeHistory {
public:
    // The name of the named set's first custom shape whose outline matches, empty for none.
    using NamedShapeLookup = std::function<QString(const BezierPath &outline)>;

    [[nodiscard]] const std::vector<CLVArrowShape> &entries() const { return entries_; }
    [[nodiscard]] bool isEmpty() const { return entries_.empty(); }
    // The entry last recorded or stepped to; -1 before either.
    [[nodiscard]] int index() const { return index_; }
    // The file has been read (or found missing) once.
    [[nodiscard]] bool hasBeenRead() const { return read_; }

    // Reads the file once it exists, points the index at the newest entry and answers its
    // outline; none when nothing was read, the history then staying as it was.
    std::optional<BezierPath> read();
    // Records the outline (see above) and rewrites the file; false when the write failed, the
    // history in memory keeping the recording.
    bool record(const BezierPath &outline, const NamedShapeLookup &namedShape, CLVError *error = nullptr);
    // The stepper's value against the index: up when the index is below it, else down, wrapping
    // at both ends. Answers the outline of the entry stepped to; none for an empty history.
    std::optional<BezierPath> step(int stepperValue);
    // Empties the history in memory; the file keeps what it holds. False when it was empty.
    bool clear();

private:
    std::vector<CLVArrowShape> entries_;
    int index_ = -1;
    bool read_ = false;
    // The file exists but did not read: it is set aside before the next write.
    bool unreadableFile_ = false;
};

} // namespace velloran
