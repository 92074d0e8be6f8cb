// Brush path sets made from copies of graphics, and copies of graphics made from a set: what the
// brush views (CLVBrushBezierView.h) take in a drop and give in a drag, without a widget.
//
// A drop carries the program's copy of graphics, as a property list ("com.calvorn.velloran.copy")
// or as JSON text (".copy.json"): a dictionary with "GraphicsList" and, optionally, the
// "ArchiveMatchStore" the graphic dictionaries refer to. Every graphic whose path has two or more
// elements gives one brush path in its own style; the set is moved so that the union of its paths
// ends on x = 0 with its middle on y = 0, the place a brush lays its paths from.
#pragma once

#include "attributes/CLVBrushPath.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace velloran {

class CLVGraphic;

// A press that moves farther than this from where it went down starts a drag of the set.
inline constexpr double kBrushPathDragOutDistance = 5;
// A path of fewer elements makes no brush path.
inline constexpr int kBrushPathSmallestElementCount = 2;

// The copy forms a brush view takes, in the order it looks for them.
[[nodiscard]] const std::vector<const char *> &brushViewDragTypesAllowed();

// The copy dictionary of the first copy form the data offers; none when it offers neither, or
// its data is missing or does not read as a dictionary.
[[nodiscard]] std::optional<PlistDictionary> brushCopyDictionaryFromMimeData(const QMimeData &data);

// The graphics of a copy, made in order with its store (empty when it has no "GraphicsList").
// What the copy's counts ask to build is charged to a read budget first, as a paste's is: a copy
// asking for too much gives no graphics.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> graphicsOfBrushCopy(const PlistDictionary &copy);

// Whether some graphic of the copy has a path of two or more elements.
[[nodiscard]] bool canDropWithCLVCopyDictionary(const PlistDictionary &copy);

// The set a drop of the copy makes; none when no graphic gives a brush path. Its name is the
// first name among the graphics that give one; when none is named and the last graphic of the
// list gives one, the menu name of that graphic's kind; otherwise none.
[[nodiscard]] CLVBrushPathsPtr brushPathsFromCopyDictionary(const PlistDictionary &copy);

// The set as a copy of graphics: one Bezier path per brush path, named after the set, in the
// brush path's style, as an XML property list {"GraphicsList": [...]}. Empty for an empty set or
// when it cannot be written.
[[nodiscard]] QByteArray brushPathsDragData(const CLVBrushPaths &set);

// Whether the pointer, held since a press at `down`, has gone far enough to drag the set out:
// more than kBrushPathDragOutDistance from it.
[[nodiscard]] bool brushPathDragOutBegins(Point down, Point at);

} // namespace velloran
