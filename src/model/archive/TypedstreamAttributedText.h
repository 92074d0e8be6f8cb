// Styled text that the oldest drawings stored as a typedstream archive of an attributed string
// (the text area's "Text"). The stream is read by the general typedstream reader; this decodes
// the classes of styled text in it: strings, attributed strings with their run table,
// dictionaries, numbers, fonts, colours and paragraph styles with their tab stops. Attributes
// of other kinds are skipped. Safe on loading threads.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velloran {

// The text, or none with the reason in *error: data that is no typedstream, a root that is no
// attributed string, or runs that do not cover the text.
[[nodiscard]] std::optional<AttributedText> attributedTextFromTypedstream(const QByteArray &data,
                                                                          QString *error = nullptr);

} // namespace velloran
