// Styled text that older drawings stored as a keyed archive of an attributed string (the text
// area's "KeyedText"). Only attributed strings are decoded, and only what the text model holds:
// the characters, and per run the font, colours, paragraph style, underline, strike-through,
// superscript, ligature, kern, baseline offset, stroke width, obliqueness and expansion.
// Attributes of other kinds are skipped. Safe on loading threads.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <optional>

namespace velloran {

// The text, or none with the reason in *error: data that is no keyed archive, a root that is no
// attributed string, a string missing, or run information that does not cover the text.
[[nodiscard]] std::optional<AttributedText> attributedTextFromKeyedArchive(const QByteArray &data,
                                                                           QString *error = nullptr);

} // namespace velloran

namespace velloran {

// A font as a keyed archive of one font object ("NSName" the PostScript-style name, "NSSize"
// the point size), the form text styles store their font for new text in.
[[nodiscard]] QByteArray keyedArchiveOfFont(const QFont &font);
// The font such an archive holds; none for data that is no keyed archive of a font or names no
// font.
[[nodiscard]] std::optional<QFont> fontFromKeyedArchive(const QByteArray &data);

} // namespace velloran
