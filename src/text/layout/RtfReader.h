// The least RTF reader that pasted and dropped rich text needs: paragraphs and line breaks, tabs,
// the font family and size, bold, italic and the text colour of each run; Unicode and code-page
// escapes; a paragraph's line spacing where it is a multiple of its single line ("\slN\slmult1",
// the paragraph's line height multiple; a spacing in twips, "\sl" alone, is read past).
// Everything else (style sheets, pictures, fields, tables) is read past. Bad input gives
// none, never a crash: groups nest at most kRtfMaximumDepth deep.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "platform/Geometry.h"

#include <QByteArray>

#include <optional>

namespace velloran {

inline constexpr int kRtfMaximumDepth = 256;
// "\slN\slmult1": N is in 240ths of the single line.
inline constexpr double kRtfSingleLineShares = 240;

struct RtfDocument {
    AttributedText text;
    // The size of the view the text was shown in ("\vieww", "\viewh"), when the writer gave it.
    std::optional<Size> viewSize;
};

// None for data that is not RTF or breaks its rules.
[[nodiscard]] std::optional<RtfDocument> rtfDocumentFromData(const QByteArray &data);

} // namespace velloran
