// The factory values of the application-wide settings: one dictionary registered under
// "ApplicationStates.Calvorn" in the user defaults, never stored, so that a reader sees them
// until the user's own value of the dictionary is written.
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

class UserDefaults;

// The factory dictionary: export options, numbering, display details, time format (left out
// while it has no entries) and copy-and-paste preferences of new settings objects; spelling
// while typing and grammar "NO"; automatic text combining "YES"; both drawers on the automatic
// edge.
[[nodiscard]] PlistDictionary applicationFactoryStates();
// Registers it under "ApplicationStates.Calvorn".
void registerApplicationFactoryDefaults(UserDefaults &defaults);

} // namespace velloran
