// The brush form of drags and the clipboard ("com.calvorn.dragndrop.brush", on the desktop
// "application/x-velloran-brush"): a property list, binary or XML, whose root is an array of brush
// dictionaries. The brushes palette's property drag writes one brush, its copy button and a copy of
// graphics one per brush; a drop on a path and Paste Brush take the first.
#pragma once

#include <QByteArray>

#include <memory>

namespace velloran {

class CLVBrush;
class PlistValue;

// Brush data larger than this is refused unread: a brush is a few outlines, and the use-brush
// list's whole file is held to the same size.
inline constexpr qsizetype kBrushPasteboardMaxBytes = 16 * 1024 * 1024;

// The first brush of the array; none unless the root is an array whose first element is a
// dictionary whose "BrushType" names one of the program's brush types. Other programs' data and
// damaged data are thus refused rather than read as a brush that takes the path's line away.
[[nodiscard]] std::shared_ptr<const CLVBrush> firstBrushOfPasteboardList(const PlistValue &list);
// The same read from the bytes; none for bytes that are no property list or are over the limit.
[[nodiscard]] std::shared_ptr<const CLVBrush> firstBrushOfPasteboardData(const QByteArray &data);

} // namespace velloran
