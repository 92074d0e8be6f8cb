// The writer of keyed archives, the counterpart of KeyedUnarchiver for plain data: a tree of
// arrays, dictionaries, strings, numbers, booleans, dates and data archived as the desktop
// frameworks the design was first drawn on archive their own collections ("$objects" holding
// every object once, "$top" naming the root under "root", values referring to objects by
// "CF$UID" number). Arrays and dictionaries become NSArray and NSDictionary objects, strings,
// numbers and data are kept in the object table as they are, dates become NSDate objects.
//
// The archive is written as an XML property list, the form in which references are dictionaries
// of their one key "CF$UID"; KeyedUnarchiver reads it, as does any reader of keyed archives.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>

namespace velloran {

// The archive of the tree; empty for a value of none.
[[nodiscard]] QByteArray keyedArchiveDataWithRootObject(const PlistValue &root);

} // namespace velloran
