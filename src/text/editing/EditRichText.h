// Styled text on the clipboard. Other programs of the desktop exchange styled text as HTML, so
// the field editor writes a copied selection in that form and reads it back when pasting. Only
// what HTML and our runs share travels: the font's family, size, weight and slant, the text
// colour, underline and strike-through; the paragraph settings travel in their own format.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"

#include <QString>
#include <QTextCharFormat>

#include <memory>

namespace velloran {

// The clipboard format of styled text.
inline constexpr char kEditRichTextMimeType[] = "text/html";

// The part of the text in the range (cut to the text), its runs cut with it.
[[nodiscard]] AttributedText attributedSubstring(const AttributedText &text, CLVRange range);

// What a run's attributes look like as a rich-text character format: the font's family, size,
// weight and slant, the text colour, underline and strike-through.
[[nodiscard]] QTextCharFormat richFormatOfAttributes(const TextRunAttributes &attributes);

// The text as an HTML document.
[[nodiscard]] QString richTextHtmlFromAttributedText(const AttributedText &text);

// The text of an HTML document or fragment. Every run starts from `base` (the typing attributes)
// and takes what the markup sets; paragraphs are separated by line feeds. Embedded objects
// (images) and NUL characters are left out; markup that holds no text gives empty text.
[[nodiscard]] AttributedText attributedTextFromRichTextHtml(const QString &html,
                                                            const std::shared_ptr<const TextRunAttributes> &base);

// Whether each run's font (the coverage fallback font for a run without one) shows every
// character of the run; false at the first run that it does not.
[[nodiscard]] bool richTextFontsCoverCharacters(const AttributedText &text);

} // namespace velloran
