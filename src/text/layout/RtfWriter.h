// Styled text as RTF for the clipboard, so that word processors paste it with its look: each run
// with its font family and size, bold, italic and colour; paragraphs as \par, each after its
// \pard and, where its lines take a line height multiple, "\slN\slmult1". Characters outside
// ASCII are written as \uN escapes with "?" for readers that cannot take them.
#pragma once

#include <QByteArray>

namespace velloran {

struct AttributedText;

[[nodiscard]] QByteArray rtfDataFromAttributedText(const AttributedText &text);

} // namespace velloran
