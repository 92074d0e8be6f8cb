// Removal of NUL characters (U+0000) from text before it is stored: property lists cannot hold
// them, so styled text loses them when it is archived, and the XML writer retries once with
// every string of the list cleaned.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace velloran {

class ByteSink;
struct PlistStreamedValue;

// The text without NUL characters; the same (shared) string when it holds none.
[[nodiscard]] QString stringRemovingNulls(const QString &text);

// The value with NUL characters removed from every string in it (keys included); *changed grows
// by one for each string that changed. Containers in which nothing changed are answered as they
// are (shared, not copied). Nesting deeper than the property-list limit is left unchanged.
[[nodiscard]] PlistValue propertyListRemovingNulls(const PlistValue &value, std::uint64_t &changed);

// The log line written when the XML retry removed NUL characters.
inline constexpr char kRemovedNulsLogFormat[] =
    "Velloran: removed NUL characters from %1 string(s) before writing the drawing";

// The list as XML property-list data. When it cannot be written and cleaning its strings of NUL
// characters changes at least one, one line is logged and the cleaned list written once more.
// Empty bytes when that fails as well; then *error (when given and still empty) receives the
// message of the last attempt.
[[nodiscard]] QByteArray xmlPropertyListDataRemovingNulls(const PlistValue &propertyList, QString *error = nullptr);
// The same bytes handed to sink as they are made; the retry starts the sink over. False when
// both attempts fail or the sink refuses bytes (then there is no retry).
bool writeXmlPropertyListRemovingNulls(const PlistValue &propertyList, ByteSink &sink, QString *error = nullptr);
// The same for a list made while it is written (platform/PlistStream.h). The retry cleans each
// element as it is made, so the line is logged after it, with the same count.
bool writeXmlPropertyListRemovingNulls(const PlistStreamedValue &propertyList, ByteSink &sink, QString *error = nullptr);

} // namespace velloran
