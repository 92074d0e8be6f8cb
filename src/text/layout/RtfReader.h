// The least RTF reader that pasted and dropped rich text needs: paragraphs and line breaks, tabs,
// the font family and size, bold, italic and the text colour of each run; Unicode and code-page
// escapes. Everything else (style sheets, pictures, fields, tables) is read past. Bad input gives
// none, never a crash: groups nest at most kRtfMaximumDepth deep.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "platform/Geometry.h"

#include <QByteArray>

#include <optional>

namespace velloran {

inline constexpr int kRtfMaximumDepth = 256;

struct RtfDocument {
    AttributedText text;
    // The size of the view the text was shown in ("\vieww", "\viewh"), when the writer gave it.
    std::optional<Size> viewSize;
};

// None for data that is not RTF or breaks its rules.
[[nodiscard]] std::optional<RtfDocument> rtfDocumentFromData(const QByteArray &data);

} // namespace velloran
