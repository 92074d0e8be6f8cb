// The picture a native drawing carries of itself, so that file managers and the thumbnailer show
// it without the application: a PDF of a region, or a bitmap of it as PNG, JPEG or TIFF.
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"

#include "attributes/images/BitmapPngWriter.h"
#include "attributes/images/BitmapTiffWriter.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/archive/FileTypes.h"
#include "model/document/OutputSettingsGuard.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/DrawsForScreen.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/properties/CLVProperties.h"
#include "model/document/QuickLookChoice.h"
#include "platform/GraphicsContext.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>

#include <cmath>

namespace velloran {

namespace {

// A PDF shorter than this is kept without trying a JPEG.
constexpr qsizetype kQuicklookPdfKeptBelow = 0x8000;
// JPEG pictures are small rather than fine.
constexpr int kQuicklookJpegQuality = 20;
// 72 dots per inch.
constexpr int kQuicklookDotsPerMeter = 2835;
// The picture drawn as export draws: the bitmap output target.
constexpr int kQuicklookRenderTarget = 2;
// The public.* strings are uniform type identifiers. quicklookWriterFormat compares them exactly,
// case included.
constexpr char kQuicklookPngType[] = "public.png";
constexpr char kQuicklookJpegType[] = "public.jpeg";
constexpr char kQuicklookTiffType[] = "public.tiff";
// The desktop thumbnail's PNG, encoded without Qt's image writer and the plug-ins it loads
// (pngDataWithImage); the stored pictures keep Qt's encoding, byte for byte.
constexpr char kThumbnailPngType[] = "velloran.thumbnail.png";

// Gives the format name Qt's image writer expects, or null for a type that cannot be written.
// tiffQuicklookDataWithBounds asks it first, so an unknown type is refused before anything is
// drawn.
const char *quicklookWriterFormat(const QString &type)
{
    if (type == QLatin1String(kQuicklookPngType) || type == QLatin1String(kThumbnailPngType))
        return "png";
    if (type == QLatin1String(kQuicklookJpegType))
        return "jpeg";
    if (type == QLatin1String(kQuicklookTiffType))
        return "tiff";
    return nullptr;
}

// Three encoders stand behind the one type string: pngDataWithImage for the desktop thumbnail, the
// TIFF writer, and Qt's writer for the remaining PNG and JPEG. A null image or an unknown type
// gives nothing.
std::optional<QByteArray> quicklookEncode(const QImage &image, const QString &type)
{
    const char *format = quicklookWriterFormat(type);
    if (!format || image.isNull())
        return std::nullopt;
    // This test must come before Qt's writer: the thumbnail type also maps to "png" and would
    // otherwise fall through to it.
    if (type == QLatin1String(kThumbnailPngType))
        return pngDataWithImage(image);
    if (type == QLatin1String(kQuicklookTiffType)) {
        // Through the one TIFF writer, with the picture's own space.
        const BitmapImageRep bitmap = BitmapImageRep::fromQImage(image);
        // A picture without a valid colour space is passed on with an empty profile.
        const QByteArray profile = image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
        QByteArray data = tiffDataWithBitmapRep(bitmap, profile, bitmap.hasAlpha(), 1.0);
        // The TIFF writer's empty result is treated as failure and turned into no data, so callers
        // need to test only the optional.
        if (data.isEmpty())
            return std::nullopt;
        return data;
    }
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, format);
    // Qt reads a PNG's quality as the inverse of its compression: 100 would store it raw.
    if (type == QLatin1String(kQuicklookJpegType))
        writer.setQuality(kQuicklookJpegQuality);
    if (!writer.write(image))
        return std::nullopt;
    return data;
}

} // namespace

// Used by the thumbnail path. quicklookDataLoadKey instead hands the properties themselves to
// quicklookPictureForProperties.
QuickLookSettings CLVDocument::quickLookSettings() const
{
    QuickLookSettings settings;
    settings.content = docProperties_->quickLookContent();
    settings.pageNumber = std::int64_t(docProperties_->quickLookPageNumber());
    settings.format = docProperties_->quickLookFormat();
    settings.useSmallerOfJpgPdf = docProperties_->quickLookUseSmallerOf_JPG_PDF();
    return settings;
}

// Page numbers go to boundsOfPage as they are and the first page is 0, unlike pageImage, which
// counts from 1.
Rect CLVDocument::quicklookRegion(const QuickLookSettings &settings)
{
    switch (settings.content) {
    case kQuickLookContentFirstPage:
        return boundsOfPage(0);
    case kQuickLookContentSpecificPage:
        return boundsOfPage(Index(settings.pageNumber));
    case kQuickLookContentFullDrawing:
        return boundsOfDrawing();
    default:
        // "First Image" selects no region.
        return {};
    }
}

// Asks for the JPEG only when the PDF has reached 0x8000 bytes, which is 32768. A PDF of 32767
// bytes is kept without calling the function; one of 40000 loses to a JPEG of 39999 but wins
// against one of 40000.
QuicklookPicture CLVDocument::quicklookSmallerOf(QByteArray pdf, const std::function<std::optional<QByteArray>()> &jpeg)
{
    if (pdf.size() < kQuicklookPdfKeptBelow)
        return {QString::fromLatin1(kQuicklookPdfKey), std::move(pdf)};
    // Calling an empty std::function throws, so a missing one is treated like a JPEG that failed,
    // and the PDF is kept.
    std::optional<QByteArray> bitmap = jpeg ? jpeg() : std::nullopt;
    if (bitmap && bitmap->size() < pdf.size())
        return {QString::fromLatin1(kQuicklookBitmapKey), std::move(*bitmap)};
    return {QString::fromLatin1(kQuicklookPdfKey), std::move(pdf)};
}

// Supplies the three callbacks that measure a region and render it, and leaves the choice among
// them to quicklookPictureForProperties. They capture this document, so they must not outlive it.
std::optional<QuicklookPicture> CLVDocument::quicklookDataLoadKey()
{
    QuickLookRenderers renderers;
    renderers.area = [this](std::int32_t content, std::uint64_t page) {
        QuickLookSettings settings;
        settings.content = content;
        // The page arrives unsigned and is cut to kNotFound before the cast, since a value beyond
        // the signed range would turn negative.
        settings.pageNumber = std::int64_t(std::min<std::uint64_t>(page, std::uint64_t(kNotFound)));
        return quicklookRegion(settings);
    };
    renderers.pdf = [this](const Rect &area) { return pdfQuicklookDataWithBounds(area); };
    renderers.bitmap = [this](const Rect &area, const QString &type) {
        return tiffQuicklookDataWithBounds(area, type, 1.0);
    };
    return quicklookPictureForProperties(*docProperties_, renderers);
}

std::optional<QByteArray> CLVDocument::pdfQuicklookDataWithBounds(const Rect &bounds)
{
    const GraphicList graphics = graphicsForVisibleLayersRespectingHideDimensions();
    // The guard stays alive through the return statement, so the background and hidden grids set
    // here apply while the PDF is drawn.
    OutputSettingsGuard guard(*this);
    guard.setPrintBackground(true);
    guard.setBackgroundColor(quicklookBackground());
    guard.hideGrids();
    return PDFRepresentationForGraphics(graphics, bounds);
}

// Writes whichever supported type is asked for, not only TIFF. It draws the graphics straight into
// an image context, without a CLVRenderingView, and fills the background itself.
std::optional<QByteArray> CLVDocument::tiffQuicklookDataWithBounds(const Rect &bounds, const QString &type, double scale,
                                                                   bool opaque)
{
    // The context is given only the size of the region, so an infinite or NaN origin has to be
    // caught here.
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
        // Must live until the loop below has drawn the last graphic.
        const DrawsForScreenOff outputQuality;
        context->saveGraphicsState();
        // Moves the region's corner to the image's origin, so the fill and the graphics keep their
        // canvas coordinates. The scale was already given to the context.
        context->translate(-bounds.minX(), -bounds.minY());
        context->setShouldAntialias(true);
        context->setImageInterpolation(ImageInterpolation::None);
        // A JPEG has no transparency: a page without a background is white rather than black.
        const std::optional<Color> background = quicklookBackground();
        // A background colour is used for every type. Without one, JPEG and opaque pictures are
        // filled with white, while other PNG and TIFF pictures are left unfilled.
        if (background || jpeg || opaque) {
            context->setFillColor(background ? graphicsColorFromColor(*background) : GraphicsColor{1, 1, 1, 1});
            context->fillRect(bounds);
        }
        // Graphics are painted in list order, so a later one covers an earlier one where they
        // overlap.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            graphic->drawWithRect(graphic->exactBounds(), nullptr, kQuicklookRenderTarget);
        context->restoreGraphicsState();
    }
    QImage image = context->takeImage();
    if (image.isNull())
        return std::nullopt;
    image.setDotsPerMeterX(kQuicklookDotsPerMeter);
    image.setDotsPerMeterY(kQuicklookDotsPerMeter);
    const DocumentApplicationHost *application = services_->application;
    // setColorSpace only labels the pixels and converts nothing, so the label has to match the
    // space the colours were drawn in. Without an application host it is sRGB.
    image.setColorSpace(application && application->workingColorSpaceIsDisplayP3()
                            ? QColorSpace(QColorSpace::DisplayP3)
                            : QColorSpace(QColorSpace::SRgb));
    // Format_RGB32 carries no alpha, which is why the fill above had to come first.
    if (jpeg)
        image = image.convertToFormat(QImage::Format_RGB32);
    return quicklookEncode(image, type);
}

std::optional<QByteArray> CLVDocument::quicklookThumbnailDataLoadExtension(QString *extension, double maxSide)
{
    const QuickLookSettings settings = quickLookSettings();
    if (settings.content != kQuickLookContentFirstPage && settings.content != kQuickLookContentFullDrawing
        && settings.content != kQuickLookContentSpecificPage)
        return std::nullopt;
    const Rect region = quicklookRegion(settings);
    const double longer = std::max(region.width(), region.height());
    // The thumbnail is reduced but not enlarged: a region of 2000 x 1000 with maxSide 256 gets
    // 0.128 and becomes 256 x 128, while one of 200 x 100 stays at 1.
    const double scale = longer > maxSide ? maxSide / longer : 1.0;
    std::optional<QByteArray> data = tiffQuicklookDataWithBounds(region, QString::fromLatin1(kThumbnailPngType), scale, true);
    // The extension is written only when there is data; on failure the caller's string stays as it
    // was.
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
        // The key tells only a PDF from a bitmap. Which bitmap format it is has to be read from
        // the bytes, and that must happen before the data is moved out below.
        FileTypeCode type = FileTypeCode::PDF;
        if (picture->key == QLatin1String(kQuicklookBitmapKey))
            type = imageDataType(picture->data);
        *extension = extensionForFileType(type);
    }
    return std::move(picture->data);
}

} // namespace velloran
