// Character attributes as a property list and back, for settings that keep the look of a piece
// of text (the measuring tape's cursor text, stored as a binary property list). Keys are the
// attribute names of styled text ("NSColor", "NSFont", "NSShadow", "NSKern", ...).
//
// Numbers are written under their names but not read back: a round trip gives the colours, the
// shadow and the font only.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "platform/PropertyList.h"

namespace velloran {

// The shadow's entries.
inline constexpr char kTextAttributeShadowColorKey[] = "ShadowColor";
inline constexpr char kTextAttributeShadowBlurRadiusKey[] = "ShadowBlurRadius";
inline constexpr char kTextAttributeShadowOffsetKey[] = "ShadowOffset";

// Each number that is set (kern, line styles, superscript, ligature other than the default,
// baseline, stroke width, obliqueness, expansion) as it is; each colour as its colour dictionary;
// the shadow as a dictionary of its colour (when it has one), blur radius and offset, written at
// the archive precision; the font as its stored form. Paragraph styles are left out.
[[nodiscard]] PlistDictionary textAttributesPropertyList(const TextRunAttributes &attributes);
// The colours, the shadow and the font of such a list. A colour that cannot be read is left out,
// as is a font that names no installed font; a shadow's blur or offset that is no finite number
// is not taken (the shadow keeps no blur, or no offset).
[[nodiscard]] TextRunAttributes textAttributesFromPropertyList(const PlistDictionary &propertyList);

} // namespace velloran
