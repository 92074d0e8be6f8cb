// Colours that older files stored as legacy typedstream archives (a colour object archived to
// bytes) rather than as the colour dictionary. Every reader of an older colour entry goes
// through here, so that they all agree on what such bytes stand for.
//
// Plain functions without state: safe on loading threads.
#pragma once

#include "attributes/Color.h"

#include <QByteArray>

#include <optional>

namespace velloran {

class NSRColor;
class PlistValue;

// The colour an archived colour record stands for: space 1 with four components is sRGB,
// space 3 with two is grey, space 5 with five is CMYK (each with its alpha last); a catalog
// colour resolves through catalogColorNamed. None for a catalog the lookup does not know, for a
// component count that does not fit the space, for any other space and for components that are
// not finite.
[[nodiscard]] std::optional<Color> colorFromArchivedColor(const NSRColor &archived);
// The colour of archived bytes whose root is exactly a colour record; none for bytes that do not
// decode, or decode to anything else.
[[nodiscard]] std::optional<Color> colorFromArchivedBytes(const QByteArray &bytes);
// As colorFromArchivedBytes for a stored data value; none for a value of any other kind.
[[nodiscard]] std::optional<Color> colorFromArchivedData(const PlistValue &value);
// The colour of a keyed archive ("CLVKeyedArchivedData") whose root object is a colour: its
// colour space and its component text ("NSRGB", "NSWhite", "NSCMYK", alpha 1 when left out) or
// catalog names become the same colour record the older archives hold. None for data that is no
// keyed archive, a root of any other class, and component text that is not numbers.
[[nodiscard]] std::optional<Color> colorFromKeyedArchivedData(const PlistValue &value);

} // namespace velloran
