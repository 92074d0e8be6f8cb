// What the SVG writer asks of a placed picture: the bytes written for it (embedded as data text or
// saved beside the SVG file and linked), their file extension and the link the picture kept from
// the SVG file it was read from, and where the picture sits: its own rectangle and the transform that
// carries it onto the page. Implemented by the image graphics (model/image/CLVImage.h: the
// bitmap and the JPEG picture). The SVG writer (formats/svg/ImageSvg.h) writes an "image"
// element over the graphic's geometric bounds, or over the picture's own rectangle with the
// transform when it flips, turns or slants the picture.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>

namespace velloran {

class SvgImageRole {
public:
    virtual ~SvgImageRole() = default;
    // The PNG bytes of the picture's best bitmap (interlaced when asked); a picture that keeps the
    // JPEG bytes it was made from answers those. Empty when there is nothing to write.
    [[nodiscard]] virtual QByteArray svgImageLinkedData(bool interlaced) = 0;
    // "png", or "jpg" for kept JPEG bytes.
    [[nodiscard]] virtual QString svgImageLinkedFileExtension() const = 0;
    // The link the picture was read with from an SVG file; empty when none.
    [[nodiscard]] virtual QString xlinkReference() const = 0;
    // The picture's rectangle before its transform, one pixel to one point.
    [[nodiscard]] virtual Rect svgImageRect() const = 0;
    // What carries that rectangle onto the page: moves, scales, flips and turns.
    [[nodiscard]] virtual AffineTransform svgImageTransform() const = 0;
};

} // namespace velloran
