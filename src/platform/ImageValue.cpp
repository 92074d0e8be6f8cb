/*
 * Keeps a picture as one shared record behind copyable handles: a size in points and an ordered
 * list of representations. Copies of a handle point at the same record, so a size set or a bitmap
 * added through one shows in the others. The factories fill a fresh record before handing it out;
 * later reads and writes take its mutex and answer copies, not references into the list.
 */
#include "platform/ImageValue.h"

#include <mutex>

namespace velloran {

struct ImageValue::Shared {
    // Guards size and representations. It is free while `make` runs, so slow drawing does not hold
    // up readers.
    mutable std::mutex mutex;
    // Held while a missing bitmap is made and added, so that it is added once.
    mutable std::mutex adding;
    Size size;
    std::vector<ImageRepresentation> representations;
};

Size PdfPageImageRep::size() const
{
    return document ? document->pageBounds(page).size : Size{};
}

ImageValue::ImageValue() : d_(std::make_shared<Shared>()) {}

// No lock is needed here: the record was made just now and no other handle has it yet.
ImageValue::ImageValue(Size points) : ImageValue() { d_->size = points; }

ImageValue ImageValue::withBitmap(BitmapImageRep bitmap)
{
    // Read before the bitmap is moved from. A bitmap of 640 by 480 pixels gets 640 by 480 points.
    const Size size{double(bitmap.pixelsWide()), double(bitmap.pixelsHigh())};
    return withBitmap(std::move(bitmap), size);
}

ImageValue ImageValue::withBitmap(BitmapImageRep bitmap, Size points)
{
    ImageValue image(points);
    if (!bitmap.isNull())
        image.addRepresentation(std::move(bitmap));
    return image;
}

ImageValue ImageValue::withPdfPage(PdfPageImageRep page)
{
    ImageValue image(page.size());
    if (page.document)
        image.addRepresentation(std::move(page));
    return image;
}

Size ImageValue::size() const
{
    std::lock_guard lock(d_->mutex);
    return d_->size;
}

void ImageValue::setSize(Size points)
{
    std::lock_guard lock(d_->mutex);
    d_->size = points;
}

std::vector<ImageRepresentation> ImageValue::representations() const
{
    std::lock_guard lock(d_->mutex);
    return d_->representations;
}

qsizetype ImageValue::representationCount() const
{
    std::lock_guard lock(d_->mutex);
    return qsizetype(d_->representations.size());
}

void ImageValue::addRepresentation(ImageRepresentation representation)
{
    std::lock_guard lock(d_->mutex);
    d_->representations.push_back(std::move(representation));
}

std::optional<BitmapImageRep> ImageValue::firstBitmap() const
{
    std::lock_guard lock(d_->mutex);
    for (const ImageRepresentation &representation : d_->representations) {
        // For a PDF page get_if answers null, so pages are passed over, as are bitmaps zero pixels
        // across.
        if (const auto *bitmap = std::get_if<BitmapImageRep>(&representation); bitmap && bitmap->pixelsWide() >= 1)
            return *bitmap;
    }
    return std::nullopt;
}

std::optional<BitmapImageRep>
ImageValue::firstBitmapOrAdd(const std::function<std::optional<BitmapImageRep>(const ImageValue &)> &make) const
{
    // Taken before the check, so a second thread waits here and then finds the bitmap the first
    // one added. `make` may read this image, since `mutex` is free by then, but must not call
    // firstBitmapOrAdd on it, which would lock `adding` twice in one thread.
    std::lock_guard adding(d_->adding);
    if (std::optional<BitmapImageRep> found = firstBitmap())
        return found;
    std::optional<BitmapImageRep> made = make(*this);
    if (!made || made->isNull())
        return std::nullopt;
    std::lock_guard lock(d_->mutex);
    d_->representations.push_back(*made);
    return made;
}

} // namespace velloran
