// A second pass over the PDF Qt's engine writes, which makes the file smaller and adds what the
// engine cannot write: transparency groups.
//
// The engine writes every number with nine digits, wraps each drawing in state it immediately
// throws away, and writes every dictionary as plain text. The pass rewrites the page contents with
// the digits the page needs (a thousandth of a point on the page, whatever the current
// transform; colours to a thousandth), drops graphics-state blocks that paint nothing, and packs
// the dictionaries into compressed object streams with a cross-reference stream (PDF 1.5). Text,
// fonts, images, links and the document information pass through as the engine wrote them.
//
// Groups: the engine has no transparency groups, so GraphicsContext marks where one begins and
// ends by filling a tiny triangle far outside any page (pdfGroupMarkPath). The pass moves the
// content between the two marks into a form XObject with a transparency group and paints that
// form, faded by the group's alpha, where the first mark was. A mark the pass never sees paints
// nothing on the page.
//
// Pages in pieces: the engine's pages that only continue a page of the document are joined to
// it again (PdfPageJoins.h).
#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QRectF>

#include <optional>
#include <vector>

namespace velloran {

struct PdfGroupMark {
    double alpha = 1;
    QRectF box;  // the group's bounds in the engine's page coordinates (points, y down)
};

// The marks sit at x = kPdfGroupMarkOrigin − number, y = kPdfGroupMarkOrigin, further out than any
// page reaches: group g begins at number 2g and ends at 2g + 1.
inline constexpr double kPdfGroupMarkOrigin = -500000;

// The path to fill, in the engine's page coordinates, for the mark of the given number.
[[nodiscard]] QPainterPath pdfGroupMarkPath(std::size_t number);

// The rewritten file, or nothing when the input is not a file of the shape the engine writes.
// continuedPages are the indexes (from 0, in the order written) of the engine's pages that
// continue the page before: each is joined to it (PdfPageJoins.h). Streams are deflated at the
// given zlib level.
[[nodiscard]] std::optional<QByteArray> rewriteEnginePdf(const QByteArray &pdf, const std::vector<PdfGroupMark> &groups,
                                                         const std::vector<std::size_t> &continuedPages,
                                                         int deflateLevel);

} // namespace velloran
