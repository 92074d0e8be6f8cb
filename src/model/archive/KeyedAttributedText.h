// Styled text that older drawings stored as a keyed archive of an attributed string (the text
// area's "KeyedText"). Only attributed strings are decoded, and only what the text model holds:
// the characters, and per run the font, colours, paragraph style, underline, strike-through,
// superscript, ligature, kern, baseline offset, stroke width, obliqueness and expansion.
// Attributes of other kinds are skipped. Safe on loading threads.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velloran {

// The text, or none with the reason in *error: data that is no keyed archive, a root that is no
// attributed string, a string missing, or run information that does not cover the text.
[[nodiscard]] std::optional<AttributedText> attributedTextFromKeyedArchive(const QByteArray &data,
                                                                           QString *error = nullptr);

} // namespace velloran
