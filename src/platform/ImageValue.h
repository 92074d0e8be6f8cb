// A picture as the program holds it: an ordered list of representations (bitmaps, and pages of
// PDF documents kept as vectors) and a size in points. The decoder makes images of one bitmap at
// one pixel a point; a text area's image is a PDF page. Pixel operations work on the working
// bitmap (attributes/images/ImageDecoding.h, bestBitmapImageRep), which an image of PDF pages
// alone gains once, the first time it is asked for.
//
// A handle: copies share one image, as the graphics that hold it share it; the representation
// list only ever grows. Safe to use from several threads.
#pragma once

#include "platform/BitmapImageRep.h"
#include "platform/Geometry.h"
#include "platform/PdfImageRep.h"
#include "platform/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace velloran {

// One page of a parsed PDF document.
struct PdfPageImageRep {
    std::shared_ptr<const PdfImageRep> document;
    Index page = 0;

    // The page's size in points (zero without a document).
    [[nodiscard]] Size size() const;
};

using ImageRepresentation = std::variant<BitmapImageRep, PdfPageImageRep>;

class ImageValue {
public:
    // An image without representations, of zero size.
    ImageValue();
    explicit ImageValue(Size points);
    // An image of one bitmap at one pixel a point.
    [[nodiscard]] static ImageValue withBitmap(BitmapImageRep bitmap);
    [[nodiscard]] static ImageValue withBitmap(BitmapImageRep bitmap, Size points);
    // An image of one PDF page at the page's size.
    [[nodiscard]] static ImageValue withPdfPage(PdfPageImageRep page);

    [[nodiscard]] Size size() const;
    void setSize(Size points);

    [[nodiscard]] std::vector<ImageRepresentation> representations() const;
    [[nodiscard]] qsizetype representationCount() const;
    void addRepresentation(ImageRepresentation representation);
    // The first bitmap of at least one pixel across, in order; none when there is none.
    [[nodiscard]] std::optional<BitmapImageRep> firstBitmap() const;
    // Adds the bitmap that `make` answers unless a bitmap of at least one pixel across is there
    // already, as one step (two threads asking at once add one); answers the bitmap found or
    // added, none when `make` answers none.
    [[nodiscard]] std::optional<BitmapImageRep>
    firstBitmapOrAdd(const std::function<std::optional<BitmapImageRep>(const ImageValue &)> &make) const;

    // Whether both handles hold one image.
    [[nodiscard]] bool sameImageAs(const ImageValue &other) const { return d_ == other.d_; }

private:
    struct Shared;
    std::shared_ptr<Shared> d_;
};

} // namespace velloran
