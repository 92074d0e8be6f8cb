/*
 * Parses PDF bytes once and makes a placed graphic for each page in the chosen range. The parsed
 * image itself becomes the first graphic and later pages are copies of it, so an equation attached
 * before the loop is already there when copying starts. Each graphic then gets its page, position,
 * name and a fresh identifier.
 */
#include "api/ApiPdfPageBuilder.h"

#include "api/ApiWireObjects.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/LatexitEquation.h"
#include "model/document/PageTileOffset.h"

namespace velloran {

std::optional<ApiPdfPages> apiPdfPageGraphicsFromData(const QByteArray &data, CLVDocument &document, const QString &name, Index onlyPage,
                                                      Point origin, bool useOrigin, QString *failure)
{
    const std::shared_ptr<CLVPDFImage> first = CLVPDFImage::pdfImageWithData(data);
    if (!first) {
        if (failure)
            *failure = QStringLiteral("Could not read the supplied PDF data: it is damaged, empty or locked by a password");
        return std::nullopt;
    }
    // An equation editor's PDF places as the equation, as a paste of it does.
    if (dataHasLatexAnnotation(data)) {
        if (std::optional<LatexitEquation> equation = LatexitEquation::withAnnotatedPDFData(data)) {
            equation->setPDFData(data);
            first->setLatexitEquation(std::move(equation));
        }
    }
    ApiPdfPages pages;
    pages.pageCount = first->pageCount();
    if (pages.pageCount > kApiPdfMaximumPageCount) {
        if (failure)
            *failure = QStringLiteral("The PDF has %1 pages: at most %2 can be placed").arg(pages.pageCount).arg(kApiPdfMaximumPageCount);
        return std::nullopt;
    }
    const bool allPages = onlyPage < 1;
    // Asking past the end is no failure: the result has no graphics but still tells the page
    // count.
    if (!allPages && onlyPage > pages.pageCount)
        return pages;
    const Index firstPage = allPages ? 0 : onlyPage - 1;
    // Both bounds are 0-based and inclusive: onlyPage 3 gives 2 to 2. A count of 0 gives 0 to -1,
    // and the loop does not run.
    const Index lastPage = allPages ? pages.pageCount - 1 : firstPage;
    // Three pages named "Plan" become "Plan-1" to "Plan-3"; a lone page stays "Plan".
    const bool numbered = allPages && pages.pageCount >= 2;
    pages.graphics.reserve(std::size_t(lastPage - firstPage + 1));
    for (Index page = firstPage; page <= lastPage; ++page) {
        // Copies share the parsed PDF and its bytes.
        std::shared_ptr<CLVPDFImage> image =
            page == firstPage ? first : placedPdfCopyOf(*first);
        // The given origin counts only for a single chosen page; with all pages it is ignored,
        // even for a one-page PDF.
        const Point position = allPages ? pageTileOffset(document, page) : useOrigin ? origin : Point{};
        image->setPageNumber(page);
        image->setCurrentFrame(page);
        image->setImagePoint(position);
        image->generateAllBounds();
        if (!name.isEmpty())
            image->setNameGraphic(numbered ? QStringLiteral("%1-%2").arg(name).arg(page + 1) : name);
        image->setGraphicUUID(apiNewUUIDString());
        pages.graphics.push_back(std::move(image));
    }
    if (failure)
        failure->clear();
    return pages;
}

} // namespace velloran
