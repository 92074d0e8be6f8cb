/*
 * Turns a drawing's quick look settings into one stored picture by asking the handed-in renderers
 * for an area and then for the bytes of that area. Content None ends the work before a renderer is
 * called. The setting for the smaller of JPEG and PDF is tested before the chosen format and so
 * overrides it. A bitmap or PDF renderer that is not set counts as one that produced nothing, so
 * the result can be none.
 */
#include "model/document/QuickLookChoice.h"

#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/properties/CLVProperties.h"

namespace velloran {

namespace {

constexpr char kQuickLookChoicePng[] = "public.png";
constexpr char kQuickLookChoiceJpeg[] = "public.jpeg";
constexpr char kQuickLookChoiceTiff[] = "public.tiff";

std::optional<QuicklookPicture> quicklookChoiceBitmap(const QuickLookRenderers &renderers, const Rect &area,
                                                      const char *type)
{
    std::optional<QByteArray> data = renderers.bitmap ? renderers.bitmap(area, QString::fromLatin1(type)) : std::nullopt;
    if (!data)
        return std::nullopt;
    return QuicklookPicture{QString::fromLatin1(kQuicklookBitmapKey), std::move(*data)};
}

} // namespace

std::optional<QuicklookPicture> quicklookPictureForProperties(const CLVProperties &properties,
                                                              const QuickLookRenderers &renderers)
{
    if (properties.quickLookContent() == kQuickLookContentNone)
        return std::nullopt;
    const Rect area = renderers.area ? renderers.area(properties.quickLookContent(), properties.quickLookPageNumber())
                                     : Rect();
    if (properties.quickLookUseSmallerOf_JPG_PDF()) {
        std::optional<QByteArray> pdf = renderers.pdf ? renderers.pdf(area) : std::nullopt;
        // With no PDF there is nothing to compare, so the JPEG is taken alone.
        if (!pdf)
            return quicklookChoiceBitmap(renderers, area, kQuickLookChoiceJpeg);
        // The JPEG is passed as a function, so it is rendered only if the comparison asks for it.
        return CLVDocument::quicklookSmallerOf(std::move(*pdf), [&]() -> std::optional<QByteArray> {
            return renderers.bitmap ? renderers.bitmap(area, QString::fromLatin1(kQuickLookChoiceJpeg)) : std::nullopt;
        });
    }
    switch (FileTypeCode(properties.quickLookFormat())) {
    case FileTypeCode::PNG:
        return quicklookChoiceBitmap(renderers, area, kQuickLookChoicePng);
    case FileTypeCode::JPEG:
        return quicklookChoiceBitmap(renderers, area, kQuickLookChoiceJpeg);
    case FileTypeCode::TIFF:
        return quicklookChoiceBitmap(renderers, area, kQuickLookChoiceTiff);
    // A format other than the three bitmap ones, even a code without an enumerator, ends up as the
    // PDF below.
    default:
        break;
    }
    std::optional<QByteArray> pdf = renderers.pdf ? renderers.pdf(area) : std::nullopt;
    if (!pdf)
        return std::nullopt;
    return QuicklookPicture{QString::fromLatin1(kQuicklookPdfKey), std::move(*pdf)};
}

} // namespace velloran
