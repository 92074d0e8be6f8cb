// Reads the XML of a designable layout file ("designable.nib") into nested dictionaries: one per
// element, holding every attribute as text under its name, the element's name under
// "VLO_element_name" and, when it has child elements, their dictionaries in document order under
// "VLO_element_children". Text, comments, CDATA and declarations are not kept. A document with a
// DTD or an entity reference is refused: a layout file needs neither, and expanding them is how
// hostile XML grows without end.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velloran {

// The root element's dictionary; none, with the reason in *error, for XML that does not read.
[[nodiscard]] std::optional<PlistDictionary> nibDictionaryFromXml(const QByteArray &xml, QString *error = nullptr);

} // namespace velloran
