// What the palettes' named attribute lists (hatches, shadows) share: their factory sets ship as
// drawings whose first layer named "Paper" holds one group per entry, of a text area (the name)
// and a Bezier graphic (carrying the attribute), and their files are arrays of dictionaries, each
// with its name under a key of the list's own.
#pragma once

#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velloran {

class CLVError;
class CLVGraphic;

// The entry of one factory group from its name text area and its Bezier graphic; none to skip it.
using FactoryEntryMaker = std::function<std::optional<PlistDictionary>(const CLVGraphic &nameText, const CLVGraphic &bezier)>;

// The layer of a factory drawing that holds the named lists' groups, unless a list names its own.
inline constexpr char kFactoryDrawingLayerName[] = "Paper";

// The entries of a factory drawing's document dictionary: one per group of exactly a text area
// and a Bezier graphic (in either order) on the first layer of that name, as makeEntry makes it.
[[nodiscard]] PlistArray factoryDrawingEntries(const PlistValue &document, const FactoryEntryMaker &makeEntry,
                                               const char *layerName = kFactoryDrawingLayerName);
// The bytes of a bundle resource; empty when it is missing, unreadable or larger than maxBytes.
[[nodiscard]] QByteArray readFactoryResource(const char *name, const char *type, qint64 maxBytes);

// Writes the entries as an XML property list to the named file of the application's folder,
// atomically; false with the error for an empty list, no folder or a failed write.
bool saveNamedEntries(const PlistArray &entries, const char *fileName, CLVError *error);
// Moves a list file that does not read aside, to its path with the suffix (replacing an older
// one), so that the factory set taking its place destroys nothing; false when it could not move.
bool setNamedListFileAside(const QString &path, const char *suffix);

// The names of a list's entries, in order (entries without one are left out).
[[nodiscard]] QStringList namedEntryNames(const PlistArray &entries, const char *nameKey);
// The name of entry index; empty for none.
[[nodiscard]] QString namedEntryNameAt(const PlistArray &entries, Index index, const char *nameKey);

} // namespace velloran
