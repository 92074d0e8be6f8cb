#include "platform/PdfPageSizes.h"

#include "platform/PdfReaderModule.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velloran {

namespace {

// The crop box as the drawing library keeps it within the media box: on an axis where it is
// wider than the media box it takes the media box's extent, then it is clipped to it.
QRectF keptCropBox(const QRectF &mediaBox, const QRectF &cropBox)
{
    if (cropBox.isEmpty())
        return mediaBox;
    double left = cropBox.left(), right = cropBox.right(), bottom = cropBox.top(), top = cropBox.bottom();
    if (right - left > mediaBox.width()) {
        left = mediaBox.left();
        right = mediaBox.right();
    }
    if (top - bottom > mediaBox.height()) {
        bottom = mediaBox.top();
        top = mediaBox.bottom();
    }
    left = std::clamp(left, mediaBox.left(), mediaBox.right());
    right = std::clamp(right, mediaBox.left(), mediaBox.right());
    bottom = std::clamp(bottom, mediaBox.top(), mediaBox.bottom());
    top = std::clamp(top, mediaBox.top(), mediaBox.bottom());
    return QRectF(QPointF(left, bottom), QPointF(right, top));
}

// A turn of a quarter or three quarters swaps the page's sides; one that is no multiple of a
// quarter is none.
bool turnedSideways(std::optional<std::int64_t> rotate)
{
    if (!rotate)
        return false;
    const std::int64_t turn = ((*rotate % 360) + 360) % 360;
    return turn == 90 || turn == 270;
}

} // namespace

std::optional<std::vector<QSizeF>> pdfPageSizesReadWithoutDrawing(const QByteArray &data)
{
    if (data.isEmpty())
        return std::nullopt;
    PdfReaderLibrary *library = pdfReaderLibrary();
    if (!library)
        return std::nullopt;
    const std::shared_ptr<PdfReaderDocument> document = library->open(data);
    if (!document)
        return std::nullopt;
    const int count = document->pageCount();
    if (count < 1)
        return std::nullopt;
    std::vector<QSizeF> sizes;
    sizes.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index) {
        const PdfReaderPage page = document->page(index);
        // A page without a media box is given a default one by the drawing library.
        if (page.mediaBox.isEmpty())
            return std::nullopt;
        const QSizeF shown = keptCropBox(page.mediaBox, page.cropBox).size();
        const QSizeF size = turnedSideways(page.rotate) ? shown.transposed() : shown;
        if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || !(size.width() > 0) || !(size.height() > 0))
            return std::nullopt;
        sizes.push_back(size);
    }
    return sizes;
}

} // namespace velloran
