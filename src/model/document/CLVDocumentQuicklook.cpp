// The picture a native drawing carries of itself, so that file managers and the thumbnailer show
// it without the application: a PDF of a region, or a bitmap of it as PNG, JPEG or TIFF.
#include "model/document/CLVDocument.h"

#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypes.h"
#include "model/document/OutputSettingsGuard_p.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/DrawsForScreen.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "platform/GraphicsContext.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>

#include <cmath>

namespace velloran {

namespace {

enum QuickLookContent : std::int32_t {
    kQuickLookNone = 0,
    kQuickLookFirstPage = 1,
    kQuickLookFullDrawing = 2,
    kQuickLookFirstImage = 3,
    kQuickLookSpecificPage = 4,
};

// A PDF shorter than this is kept without trying a JPEG.
constexpr qsizetype kQuicklookPdfKeptBelow = 0x8000;
// JPEG pictures are small rather than fine.
constexpr int kQuicklookJpegQuality = 20;
// 72 dots per inch.
constexpr int kQuicklookDotsPerMeter = 2835;
// The picture drawn as export draws: the bitmap output target.
constexpr int kQuicklookRenderTarget = 2;
constexpr char kQuicklookPngType[] = "public.png";
constexpr char kQuicklookJpegType[] = "public.jpeg";
constexpr char kQuicklookTiffType[] = "public.tiff";

// The stored properties' keys and content names.
constexpr char kQuickLookContentKey[] = "QuickLookContent";
constexpr char kQuickLookPageKey[] = "QuickLookPage";
constexpr char kQuickLookFormatKey[] = "QuickLookFormat";
constexpr char kQuickLookSmallerKey[] = "QuickLookUseSmallerOf_JPG_PDF";
constexpr const char *kQuickLookContentNames[] = {"None", "First Page", "Full Drawing", "First Image", "Specific Page"};

std::int32_t quickLookContentFromName(const QString &name)
{
    // Codes 1 to 4, then 0; an unknown name is the first page.
    for (std::int32_t code : {1, 2, 3, 4, 0}) {
        if (name == QLatin1String(kQuickLookContentNames[code]))
            return code;
    }
    return kQuickLookFirstPage;
}

const char *quicklookWriterFormat(const QString &type)
{
    if (type == QLatin1String(kQuicklookPngType))
        return "png";
    if (type == QLatin1String(kQuicklookJpegType))
        return "jpeg";
    if (type == QLatin1String(kQuicklookTiffType))
        return "tiff";
    return nullptr;
}

std::optional<QByteArray> quicklookEncode(const QImage &image, const QString &type)
{
    const char *format = quicklookWriterFormat(type);
    if (!format || image.isNull())
        return std::nullopt;
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, format);
    writer.setQuality(type == QLatin1String(kQuicklookJpegType) ? kQuicklookJpegQuality : 100);
    if (!writer.write(image))
        return std::nullopt;
    return data;
}

} // namespace

QuickLookSettings CLVDocument::quickLookSettings() const
{
    QuickLookSettings settings;
    const PlistValue &stored = storedDocumentValue(QString::fromLatin1(kPropertiesKey));
    if (!stored.isDictionary())
        return settings;
    const PlistDictionary &properties = stored.toDictionary();
    const PlistValue &content = properties.value(QString::fromLatin1(kQuickLookContentKey));
    settings.content = content.isString() ? quickLookContentFromName(content.toString()) : kQuickLookFirstPage;
    const PlistValue &page = properties.value(QString::fromLatin1(kQuickLookPageKey));
    bool pageRead = false;
    const qlonglong pageNumber = page.isString() ? page.toString().toLongLong(&pageRead) : 0;
    settings.pageNumber = pageRead ? pageNumber : 0;
    const PlistValue &format = properties.value(QString::fromLatin1(kQuickLookFormatKey));
    settings.format = format.isString() ? std::int32_t(fileTypeForExtension(format.toString()))
                                        : std::int32_t(FileTypeCode::PDF);
    const PlistValue &smaller = properties.value(QString::fromLatin1(kQuickLookSmallerKey));
    settings.useSmallerOfJpgPdf = smaller.isString() && smaller.toString() == QLatin1String("YES");
    return settings;
}

Rect CLVDocument::quicklookRegion(const QuickLookSettings &settings)
{
    switch (settings.content) {
    case kQuickLookFirstPage:
        return boundsOfPage(0);
    case kQuickLookSpecificPage:
        return boundsOfPage(Index(settings.pageNumber));
    case kQuickLookFullDrawing:
        return boundsOfDrawing();
    default:
        // "First Image" selects no region.
        return {};
    }
}

QuicklookPicture CLVDocument::quicklookSmallerOf(QByteArray pdf, const std::function<std::optional<QByteArray>()> &jpeg)
{
    if (pdf.size() < kQuicklookPdfKeptBelow)
        return {QString::fromLatin1(kQuicklookPdfKey), std::move(pdf)};
    std::optional<QByteArray> bitmap = jpeg ? jpeg() : std::nullopt;
    if (bitmap && bitmap->size() < pdf.size())
        return {QString::fromLatin1(kQuicklookBitmapKey), std::move(*bitmap)};
    return {QString::fromLatin1(kQuicklookPdfKey), std::move(pdf)};
}

std::optional<QuicklookPicture> CLVDocument::quicklookDataLoadKey()
{
    const QuickLookSettings settings = quickLookSettings();
    if (settings.content == kQuickLookNone)
        return std::nullopt;
    const Rect region = quicklookRegion(settings);
    const auto bitmap = [&](const char *type) -> std::optional<QuicklookPicture> {
        std::optional<QByteArray> data = tiffQuicklookDataWithBounds(region, QString::fromLatin1(type), 1.0);
        if (!data)
            return std::nullopt;
        return QuicklookPicture{QString::fromLatin1(kQuicklookBitmapKey), std::move(*data)};
    };
    if (settings.useSmallerOfJpgPdf) {
        std::optional<QByteArray> pdf = pdfQuicklookDataWithBounds(region);
        if (!pdf)
            return bitmap(kQuicklookJpegType);
        return quicklookSmallerOf(std::move(*pdf), [&] {
            return tiffQuicklookDataWithBounds(region, QString::fromLatin1(kQuicklookJpegType), 1.0);
        });
    }
    switch (FileTypeCode(settings.format)) {
    case FileTypeCode::PNG:
        return bitmap(kQuicklookPngType);
    case FileTypeCode::JPEG:
        return bitmap(kQuicklookJpegType);
    case FileTypeCode::TIFF:
        return bitmap(kQuicklookTiffType);
    default:
        break;
    }
    std::optional<QByteArray> pdf = pdfQuicklookDataWithBounds(region);
    if (!pdf)
        return std::nullopt;
    return QuicklookPicture{QString::fromLatin1(kQuicklookPdfKey), std::move(*pdf)};
}

std::optional<QByteArray> CLVDocument::pdfQuicklookDataWithBounds(const Rect &bounds)
{
    const GraphicList graphics = graphicsForVisibleLayersRespectingHideDimensions();
    OutputSettingsGuard guard(*this);
    guard.setPrintBackground(true);
    guard.setBackgroundColor(quicklookBackground());
    guard.hideGrids();
    return PDFRepresentationForGraphics(graphics, bounds);
}

std::optional<QByteArray> CLVDocument::tiffQuicklookDataWithBounds(const Rect &bounds, const QString &type, double scale)
{
    if (!quicklookWriterFormat(type) || !std::isfinite(bounds.minX()) || !std::isfinite(bounds.minY()))
        return std::nullopt;
    // Refuses empty, non-finite and oversized regions: no buffer is made for them.
    const std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(bounds.size, scale);
    if (!context)
        return std::nullopt;
    const GraphicList graphics = graphicsForVisibleLayersRespectingHideDimensions();
    const bool jpeg = type == QLatin1String(kQuicklookJpegType);
    {
        const GraphicsContextScope scope(*context);
        const DrawsForScreenOff outputQuality;
        context->saveGraphicsState();
        context->translate(-bounds.minX(), -bounds.minY());
        context->setShouldAntialias(true);
        context->setImageInterpolation(ImageInterpolation::None);
        // A JPEG has no transparency: a page without a background is white rather than black.
        const std::optional<Color> background = quicklookBackground();
        if (background || jpeg) {
            context->setFillColor(background ? graphicsColorFromColor(*background) : GraphicsColor{1, 1, 1, 1});
            context->fillRect(bounds);
        }
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            graphic->drawWithRect(graphic->exactBounds(), nullptr, kQuicklookRenderTarget);
        context->restoreGraphicsState();
    }
    QImage image = context->takeImage();
    if (image.isNull())
        return std::nullopt;
    image.setDotsPerMeterX(kQuicklookDotsPerMeter);
    image.setDotsPerMeterY(kQuicklookDotsPerMeter);
    const DocumentApplicationHost *application = documentApplicationHost();
    image.setColorSpace(application && application->workingColorSpaceIsDisplayP3()
                            ? QColorSpace(QColorSpace::DisplayP3)
                            : QColorSpace(QColorSpace::SRgb));
    if (jpeg)
        image = image.convertToFormat(QImage::Format_RGB32);
    return quicklookEncode(image, type);
}

std::optional<QByteArray> CLVDocument::quicklookThumbnailDataLoadExtension(QString *extension, double maxSide)
{
    const QuickLookSettings settings = quickLookSettings();
    if (settings.content != kQuickLookFirstPage && settings.content != kQuickLookFullDrawing
        && settings.content != kQuickLookSpecificPage)
        return std::nullopt;
    const Rect region = quicklookRegion(settings);
    const double longer = std::max(region.width(), region.height());
    const double scale = longer > maxSide ? maxSide / longer : 1.0;
    std::optional<QByteArray> data = tiffQuicklookDataWithBounds(region, QString::fromLatin1(kQuicklookPngType), scale);
    if (data && extension)
        *extension = extensionForFileType(FileTypeCode::PNG);
    return data;
}

std::optional<QByteArray> CLVDocument::quicklookImageDataLoadExtension(QString *extension)
{
    std::optional<QuicklookPicture> picture = quicklookDataLoadKey();
    if (!picture)
        return std::nullopt;
    if (extension) {
        FileTypeCode type = FileTypeCode::PDF;
        if (picture->key == QLatin1String(kQuicklookBitmapKey))
            type = imageDataType(picture->data);
        *extension = extensionForFileType(type);
    }
    return std::move(picture->data);
}

} // namespace velloran
