// Styled text as RTF for the clipboard, so that word processors paste it with its look: each run
// with its font family and size, bold, italic and colour; paragraphs as \par. Characters outside
// ASCII are written as \uN escapes with "?" for readers that cannot take them.
#pragma once

#include <QByteArray>

namespace velloran {

struct AttributedText;

[[nodiscard]] QByteArray rtfDataFromAttributedText(const AttributedText &text);

} // namespace velloran
