// A colour record read from inside a larger legacy archive, written back as the stand-alone
// archive of that one colour: the form in which documents keep a legacy colour under a key, and
// so the form that every reader of such an entry takes. Used when an older whole-document
// archive held its colours directly in its tree rather than as bytes under their keys.
#pragma once

#include <QByteArray>

#include <optional>

namespace velloran {

class NSRColor;

// The archive bytes of an RGB (4 components), grey (2) or CMYK (5) record, each component a
// single-precision number as the archiver stored it; none for a catalog colour and for a record
// whose count does not fit its space.
[[nodiscard]] std::optional<QByteArray> standaloneArchiveOfColor(const NSRColor &color);

} // namespace velloran
