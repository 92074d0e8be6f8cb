// What the brush readers need of the file being read that this library cannot see: the path
// archive form an outline may be stored in ("ABrushPath", model/archive/ArchivedBezierPath.h)
// and the stored dictionaries that index texts stand for. The model installs the one reader
// (model/archive/BrushArchiveReader.cpp) with its kinds (registerModelKinds, which every
// program calls at start-up); without it such entries read as missing.
//
// Threads: installed once before any file is read; the reader itself changes nothing.
#pragma once

#include "platform/BezierPath.h"
#include "platform/PropertyList.h"

#include <QStringView>

#include <optional>

namespace velloran {

class CLVArchiveStore;

class BrushArchiveReading {
public:
    // The outline of a path archive dictionary (or, with a store, its reply or index text).
    [[nodiscard]] virtual std::optional<BezierPath> bezierPathFromArchive(const PlistValue &archived,
                                                                          const CLVArchiveStore *store) const = 0;
    // The dictionary stored under an index text in the store's match store of that class; none
    // without a store or for an index that is not found.
    [[nodiscard]] virtual std::optional<PlistDictionary> storedDictionary(QStringView className, const PlistValue &index,
                                                                          const CLVArchiveStore *store) const = 0;

protected:
    ~BrushArchiveReading() = default;
};

// The installed reader, or none.
[[nodiscard]] const BrushArchiveReading *brushArchiveReading();
void installBrushArchiveReading(const BrushArchiveReading *reader);

} // namespace velloran
