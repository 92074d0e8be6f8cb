// ImageGraphicRole: a picture placed in the drawing, bitmap or PDF page. Taken by CLVImage and
// the kinds built on it (JPEG pictures, placed PDFs); every other graphic answers none. Code
// outside the image kinds that works on a picture (effect conversions, the SVG reader's image
// references, copying a typeset equation) asks graphic.role<ImageGraphicRole>() for it; a new
// picture kind derives from CLVImage, or takes the role and answers it from roleFor.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class CLVImage;
class CLVPDFImage;

class ImageGraphicRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ImageGraphic;

    // The picture graphic itself, for the operations written against the kind.
    [[nodiscard]] virtual CLVImage &imageGraphic() = 0;
    [[nodiscard]] virtual const CLVImage &imageGraphic() const = 0;
    // The placed PDF when the picture is one (its page count, bounds and equation record); none
    // for a bitmap.
    [[nodiscard]] virtual CLVPDFImage *placedPdf() = 0;
    [[nodiscard]] virtual const CLVPDFImage *placedPdf() const = 0;

protected:
    ~ImageGraphicRole() = default;
};

// The picture a graphic is; none for none and for any other graphic.
template <class Graphic>
[[nodiscard]] auto imageGraphicOf(Graphic *graphic) -> decltype(&graphic->template role<ImageGraphicRole>()->imageGraphic())
{
    auto *role = graphic ? graphic->template role<ImageGraphicRole>() : nullptr;
    return role ? &role->imageGraphic() : nullptr;
}

// The placed PDF a graphic is; none for none and for any other graphic.
template <class Graphic>
[[nodiscard]] auto placedPdfOf(Graphic *graphic) -> decltype(graphic->template role<ImageGraphicRole>()->placedPdf())
{
    auto *role = graphic ? graphic->template role<ImageGraphicRole>() : nullptr;
    return role ? role->placedPdf() : nullptr;
}

// A copy of a picture (its copyWithZone) as the picture it is, sharing the copy's ownership.
template <class Picture>
[[nodiscard]] auto imageGraphicCopyOf(const Picture &picture)
{
    const auto copy = picture.copyWithZone();
    return sharedGraphicOf(copy, imageGraphicOf(copy.get()));
}
// The same for a placed PDF: the copy shares the parsed PDF and its bytes.
template <class Pdf>
[[nodiscard]] auto placedPdfCopyOf(const Pdf &pdf)
{
    const auto copy = pdf.copyWithZone();
    return sharedGraphicOf(copy, placedPdfOf(copy.get()));
}

} // namespace velloran
