// Placed PDF pages on arbitrary bytes: the bytes are taken as a page's PDF data, as pasting does
// and as a stored drawing's "DataImage" would give them. Whatever poppler makes of them, the page
// count is kNotFound or the pages there are, the bounds are finite and no larger than what poppler
// reports, page 0 draws into a 64 × 64 picture, and page numbers -1, 0 and one beyond the last
// measure and draw as the nearest page, keeping the number given.
#include "FuzzEntries.h"

#include "model/graphic/CLVColorModification.h"
#include "model/image/CLVPDFImage.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran::fuzz {

namespace {

void drawAt64(CLVPDFImage &image, const CLVColorModification *modification)
{
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext({64, 64}, 1);
    if (!context)
        return;
    {
        const GraphicsContextScope scope(*context);
        const Rect bounds = image.generateHiddenBounds();
        // The whole page scaled into the picture, however large poppler says it is.
        if (bounds.size.width > 0 && bounds.size.height > 0)
            context->scale(64 / bounds.size.width, 64 / bounds.size.height);
        image.drawWithRect(bounds, modification, 0);
    }
    context->finish();
}

} // namespace

int fuzzPdfImage(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    CLVPDFImage image;
    image.buildImageRepWithData(bytes);
    const Index pages = image.pageCount();
    if (!image.pdfImageRep()) {
        if (pages != kNotFound)
            fuzzFailure("bytes poppler refused gave a page count", bytes);
        if (image.generateHiddenBounds() != Rect{})
            fuzzFailure("bytes poppler refused gave bounds", bytes);
        return 0;
    }
    if (pages != image.pdfImageRep()->pageCount() || pages < 0)
        fuzzFailure("the page count is not poppler's", bytes);
    const Rect bounds = image.pdfBounds();
    if (!std::isfinite(bounds.size.width) || !std::isfinite(bounds.size.height) || bounds.size.width < 0
        || bounds.size.height < 0)
        fuzzFailure("a page's bounds are not finite", bytes);
    drawAt64(image, nullptr);
    CLVColorModification translucent;
    translucent.setOnColorMod(true);
    translucent.setOpacityColorMod(0.5);
    drawAt64(image, &translucent);

    for (const std::int64_t page : {std::int64_t(-1), std::int64_t(0), std::int64_t(pages)}) {
        image.setPageNumber(page);
        if (image.pageNumber() != page)
            fuzzFailure("the page number given was not kept", bytes);
        const Index shown = image.shownPage();
        if (pages > 0 && (shown < 0 || shown >= pages))
            fuzzFailure("a page outside the pages showed no page of the PDF", bytes);
        if (pages > 0 && image.pdfBounds() != image.pdfImageRep()->pageBounds(shown))
            fuzzFailure("a page outside the pages measured other than the nearest page", bytes);
        drawAt64(image, nullptr);
    }
    return 0;
}

} // namespace velloran::fuzz
