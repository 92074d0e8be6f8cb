// The use-brush list: the user's own ordered collection of ready brushes, kept in "Brushes.plist"
// of the application's folder (an XML property list: an array of brush dictionaries in list
// order). These are the list's rules without a window: unique names, insertion with duplicate
// detection, reordering, deletion, the file, the factory brushes and the checks an imported file
// must pass. The brushes palette (CLVBrushesPanel.h) owns the list and calls them.
#pragma once

#include "attributes/CLVBrush.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVError;

using BrushList = std::vector<std::shared_ptr<const CLVBrush>>;

inline constexpr char kUseBrushesFileName[] = "Brushes.plist";
// A list file larger than this reads as unreadable rather than filling memory.
inline constexpr qint64 kUseBrushesFileMaxBytes = 16 * 1024 * 1024;
inline constexpr char kFactoryBrushesResource[] = "FactoryBrushes";
inline constexpr char kFactoryBrushesResourceType[] = "vlodata";
// An import file's size must lie within these, inclusive.
inline constexpr qint64 kBrushImportSmallestBytes = 51;
inline constexpr qint64 kBrushImportLargestBytes = 199999;
// An export of this many bytes or fewer holds no brush worth a file.
inline constexpr qint64 kBrushExportSmallestBytes = 20;
// The insertion index that means the end of the list.
inline constexpr std::int64_t kUseBrushAppend = -1;

// The title a brush has in the use-brushes pop-up: its name, else "Brush <index>".
[[nodiscard]] QString useBrushTitle(const CLVBrush &brush, std::size_t index);

// Every brush gets a name (its type's name when it has none) and later equal names are numbered
// ("Ribbon", "Ribbon_01", "Ribbon_02"); earlier names are kept.
void makeUseBrushNamesUnique(BrushList &brushes);

// The first entry that the brush matches: settings and styles always, names only when asked.
[[nodiscard]] std::int64_t indexOfUseBrush(const BrushList &brushes, const CLVBrush &brush, bool matchName);

struct UseBrushInsertion {
    // The list's own entries the given brushes duplicated, in the order met.
    BrushList duplicates;
    std::size_t inserted = 0;
};
// Inserts the brushes the list does not hold yet at the index, keeping their order; an index
// that is negative or past the end appends them.
UseBrushInsertion insertUseBrushes(BrushList &list, const BrushList &brushes, std::int64_t index);
// The list in the given order, keeping its own entries where they match (names compared).
void reorderUseBrushes(BrushList &list, const BrushList &order);
// Removes the first entry matching each brush (names compared); answers how many went.
std::size_t deleteUseBrushes(BrushList &list, const BrushList &brushes);

// The brushes of the dictionaries of a property-list array, in order; none when the data is not
// a property list whose root is an array.
[[nodiscard]] BrushList brushesFromPropertyListData(const QByteArray &data);
// The XML property list of the brushes' dictionaries, in order.
[[nodiscard]] QByteArray brushesPropertyListData(const BrushList &brushes);
// The brushes a copy of graphics (its "GraphicsList", with the "ArchiveMatchStore" when it has
// one) carries on its paths, in order, leaving out those that are off.
[[nodiscard]] BrushList brushesOfGraphicsCopy(const PlistValue &copy);

// A copy of graphics holding one path per brush path of the set, named as the set and drawn in
// the path's own style: what a row dragged out onto a drawing leaves there. XML; empty when it
// cannot be written.
[[nodiscard]] QByteArray graphicsCopyOfBrushPaths(const CLVBrushPaths &paths);

// The path of "Brushes.plist"; empty without an application folder.
[[nodiscard]] QString useBrushesFilePath();
// The list the file holds; empty for a missing, oversized or damaged file. Elements that make no
// brush are skipped, so a damaged file reads in part.
[[nodiscard]] BrushList readUseBrushesFile(const QString &path);
// Whether the file reads whole: within the size limit, an array of brush dictionaries only.
[[nodiscard]] bool useBrushesFileReadsWhole(const QString &path);
// Where a list file that does not read whole is kept before it is written over:
// "Brushes.plist.damaged" beside it.
[[nodiscard]] QString damagedUseBrushesFilePath(const QString &path);
// Names the list uniquely and writes it atomically (creating the folder), keeping a copy of a
// file there that does not read whole (damaged, cut short, too large); false with the error when
// it could not be written.
bool writeUseBrushesFile(BrushList &list, CLVError *error);

// The brushes of the Bezier graphics on the "Paper" layer of a factory drawing, leaving out
// those that are off.
[[nodiscard]] BrushList factoryBrushesFromDrawing(const QByteArray &drawing);
// The program's factory brushes; empty when the resource is missing or damaged.
[[nodiscard]] BrushList factoryBrushes();
// Those of the factory brushes the list lacks (settings and styles compared, names not).
[[nodiscard]] BrushList missingFactoryBrushes(const BrushList &list, const BrushList &factory);

// The data is a property list whose root is an array whose first element is a dictionary with
// "BrushType".
[[nodiscard]] bool isBrushListData(const QByteArray &data);
// The import panel's filter: folders pass (they can be opened); files need the "plist" or "txt"
// extension, a size within the import limits and brush-list data.
[[nodiscard]] bool brushImportFileAcceptable(const QString &path);

// The duplicate alert's informative text; empty when no brush has a name or a type name.
[[nodiscard]] QString duplicateBrushesMessage(const BrushList &duplicates);

} // namespace velloran
