// Placed PDF page graphics from the bytes a client sends: one CLVPDFImage per page, every page on
// its own page tile of the drawing, or one chosen page at a given point. The bytes are parsed once
// and the pages share them. A PDF of more than kApiPdfMaximumPageCount pages is refused before any
// page is made, as PDF output refuses to write one. Main thread.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVPDFImage;

inline constexpr Index kApiPdfMaximumPageCount = 10000;

struct ApiPdfPages {
    // In page order; empty when the one page asked for lies past the last.
    std::vector<std::shared_ptr<CLVPDFImage>> graphics;
    Index pageCount = 0;
};

// The pages of the PDF: all of them when onlyPage is below 1, else that 1-based page alone. All
// pages lie at their page tiles' corners; a single page at the origin when useOrigin, else at
// (0, 0). A non-empty name names a single page (or the page of a one-page PDF) as it stands and
// each of several pages "name-n". None, with the reason, when poppler cannot read the bytes or
// the PDF has too many pages.
[[nodiscard]] std::optional<ApiPdfPages> apiPdfPageGraphicsFromData(const QByteArray &data, CLVDocument &document, const QString &name,
                                                                    Index onlyPage, Point origin, bool useOrigin, QString *failure);

} // namespace velloran
