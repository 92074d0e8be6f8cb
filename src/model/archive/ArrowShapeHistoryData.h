// The file form of the arrows palette's outline history, "ArrowsHistory.plist" in the
// application's folder: an XML property list whose root is an array of custom-shape dictionaries
// (CLVArrowShape::propertyListRepresentation), oldest first. Headless, so that the file reader
// can be fuzzed; the palette's history (ui/palettes/arrows/ArrowShapeHistory.h) reads and writes
// the file through it.
#pragma once

#include "attributes/CLVArrowShape.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace velloran {

inline constexpr char kArrowShapeHistoryFileName[] = "ArrowsHistory.plist";
inline constexpr int kArrowShapeHistoryDepth = 15;
inline constexpr qint64 kArrowShapeHistoryFileMaxBytes = 16 * 1024 * 1024;

// The entries of history file data, in file order: the newest 15 dictionaries whose shape has an
// outline. None when the data is 10 bytes or fewer, its text 20 characters or fewer or not
// UTF-8, or it is not a property-list array with such an entry.
[[nodiscard]] std::optional<std::vector<CLVArrowShape>> arrowShapeHistoryFromData(const QByteArray &data);
// The XML property-list data of the entries, oldest first; empty when it cannot be written.
[[nodiscard]] QByteArray arrowShapeHistoryData(const std::vector<CLVArrowShape> &entries);

} // namespace velloran
