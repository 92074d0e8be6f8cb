// Which picture of itself a drawing stores for file managers, as its properties decide: none for
// content None; else the area the content names, rendered as a PDF, as a bitmap of the chosen
// format, or as whichever of a PDF and a JPEG is smaller. The renderers are handed in, so the
// choice is the same for the document writer and for tests.
#pragma once

#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace velloran {

class CLVProperties;
struct QuicklookPicture;

struct QuickLookRenderers {
    // The area of a content code: page 0, the drawing, the given page, or an empty rectangle.
    std::function<Rect(std::int32_t content, std::uint64_t page)> area;
    std::function<std::optional<QByteArray>(const Rect &area)> pdf;
    // A bitmap as "public.png", "public.jpeg" or "public.tiff" at one pixel a point.
    std::function<std::optional<QByteArray>(const Rect &area, const QString &type)> bitmap;
};

[[nodiscard]] std::optional<QuicklookPicture> quicklookPictureForProperties(const CLVProperties &properties,
                                                                          const QuickLookRenderers &renderers);

} // namespace velloran
