// The connector settings that every new connector starts from: one process-wide value, made on
// first use from the factory settings and what the user defaults keep under
// "ConnectorSpec.Calvorn", and written back there whenever it is changed.
//
// The stored entry is read defensively: it is the user's file, and an entry that a hand edit,
// another version or a damaged file left wrong must not give connectors settings they cannot
// work with. A value that is not a dictionary is ignored; each key is taken only when it holds a
// text that reads as its kind (a name of the table, "YES" or "NO", a finite number from 0 to
// kMaximumStoredConnectorDistance), and otherwise keeps the factory value.
#pragma once

#include "model/graphic/CLVConnectorSpec.h"
#include "platform/PropertyList.h"

#include <optional>

namespace velloran {

inline constexpr char kConnectorSpecDefaultsKey[] = "ConnectorSpec.Calvorn";
// Snap distances and corner radii beyond this many points (or handle widths) are not settings
// anyone chose; a stored value past it is refused.
inline constexpr double kMaximumStoredConnectorDistance = 10000;

// The shared default, read from the standard user defaults on the first call.
[[nodiscard]] const CLVConnectorSpec &sharedDefaultConnectorSpec();
// Whether a new default also goes to the user defaults, or lasts until quit (the connector
// palette's edits and plain "use current" clicks).
enum class ConnectorSpecStoring : bool { ForThisRun, Stored };
// The new default; unless for this run only, stored under the key when its stored form differs
// from what is there.
void setSharedDefaultConnectorSpec(const CLVConnectorSpec &spec, ConnectorSpecStoring storing = ConnectorSpecStoring::Stored);
// The preferences' named default sets: the dictionary is stored under the key (none removes the
// key) and the shared default becomes the factory settings with the dictionary read over them.
void useConnectorSpecDefaults(const std::optional<PlistDictionary> &dictionary);
// The factory settings with the valid entries of a stored value read over them.
[[nodiscard]] CLVConnectorSpec connectorSpecDefaultFromStoredValue(const PlistValue &stored);

} // namespace velloran
