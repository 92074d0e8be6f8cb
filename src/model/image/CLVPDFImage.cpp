#include "model/image/CLVPDFImage.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVShadow.h"
#include "attributes/PathColorFill.h"
#include "model/archive/ArchivedData.h"
#include "model/archive/SharedPdfDataWriting.h"
#include "model/document/CLVDocument.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/DrawsForScreen.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/HatchDrawing.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/image/CLVImageColorModification.h"
#include "model/image/ImageGraphicDictionaries.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/path/CLVBezier.h"
#include "model/path/ShadowDrawing.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char kPageNumberKey[] = "PageNumber";
constexpr char kSharedDataTagKey[] = "SharedDataTag";
constexpr char kLatexitEquationKey[] = "LatexitEquation";
constexpr char kPdfImageDataArchiveKey[] = "ImageDataDataArchive";
// Opacities and tint fractions this close count as the same drawing; the slack keeps a setting
// of exactly 0.98 (whose difference from 1 is a hair above 0.02 in binary) within it.
constexpr double kPdfDrawTolerance = 0.02 + 1e-9;
// The line width drawn when no window controller gives one.
constexpr double kPdfDefaultMinLineWidth = 0.5;
// Page pictures for drawing are made at up to this many pixels a point, so that they stay sharp
// at twice the size.
constexpr double kPagePictureScale = 2;
// A translucent page drawn as small as a thumbnail still gets a picture of a few pixels.
constexpr double kSmallestPagePictureScale = 1.0 / 64;
// Pages not more than this wide or high get no large-page picture.
constexpr double kSmallestPicturedPageSide = 1;
// Shadows are drawn for the screen's bitmap target.
constexpr int kPdfShadowRenderTarget = 1;

} // namespace

const CLVGraphicClass &CLVPDFImage::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVPDFImageClassName,
        .superclass = &CLVImage::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPDFImage>,
        .menuNameKey = "PDF Image",
        .automationType = "pdf-image",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPDFImage::graphicClass() const
{
    return staticGraphicClass();
}

QString CLVPDFImage::typeNameForMenu()
{
    return staticGraphicClass().typeNameForMenu();
}

std::shared_ptr<CLVGraphic> CLVPDFImage::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVImage::copyWithZone();
    auto &image = static_cast<CLVPDFImage &>(*copy);
    // The parsed PDF never changes once made: copies share it. The copy holds the bytes itself,
    // so the shared-data tag stays behind.
    image.rep_ = rep_;
    image.unreadable_ = unreadable_;
    image.pageNumber_ = pageNumber_;
    image.equation_ = equation_;
    image.pagePicture_ = pagePicture_;
    return copy;
}

std::shared_ptr<CLVPDFImage> CLVPDFImage::pdfImageWithData(const QByteArray &data, Point origin)
{
    auto image = std::make_shared<CLVPDFImage>();
    image->buildImageRepWithData(data);
    if (!image->rep_ || image->rep_->pageCount() < 1)
        return nullptr;
    image->showPage();
    image->setImagePoint(origin);
    image->generateAllBounds();
    return image;
}

void CLVPDFImage::buildImageRepWithData(const std::optional<QByteArray> &data)
{
    std::optional<QByteArray> bytes = data;
    if (!bytes && graphicDocument() && !sharedDataTag_.isEmpty())
        bytes = graphicDocument()->sharedDataDataWithTag(sharedDataTag_);
    setStoredImageData(bytes);
    parseImageData();
    invalidateBounds();
}

void CLVPDFImage::buildSharedDataImage(CLVGraphic &graphic)
{
    if (auto *image = graphicOfKind<CLVPDFImage>(&graphic))
        image->buildImageFromImageData();
}

void CLVPDFImage::parseImageData()
{
    const std::optional<QByteArray> &bytes = imageData();
    // Pages of one PDF (opened as a drawing, or read back) share one parsed PDF.
    rep_ = bytes ? PdfImageRep::sharedImageRepWithData(*bytes) : nullptr;
    unreadable_ = bytes && !rep_;
    dropPagePictures();
}

void CLVPDFImage::buildImageFromImageData()
{
    std::optional<QByteArray> bytes = imageData();
    if (!bytes && graphicDocument() && !sharedDataTag_.isEmpty())
        bytes = graphicDocument()->sharedDataDataWithTag(sharedDataTag_);
    if (!bytes)
        return;
    setStoredImageData(bytes);
    parseImageData();
    showPage();
    undoOlderReleaseFlip();
}

void CLVPDFImage::takePdfPageBytes(const QByteArray &data)
{
    setStoredImageData(data);
    parseImageData();
    showPage();
    undoOlderReleaseFlip();
    invalidateBounds();
}

void CLVPDFImage::undoOlderReleaseFlip()
{
    CLVAffineTrans *transform = graphicTransform();
    if (!olderReleaseFlip_ || !rep_ || !transform)
        return;
    const Rect page = pdfBounds();
    if (!(page.size.height > 0))
        return;
    // Their flip about the page's middle, undone before it: the page stays where it lay.
    const double middle = imagePoint().y + page.size.height / 2;
    transform->prepend(AffineTransform{1, 0, 0, -1, 0, 2 * middle});
    olderReleaseFlip_ = false;
    invalidateBounds();
}

void CLVPDFImage::showPage()
{
    pagePicture_ = QImage();
    const Index page = shownPage();
    setUndrawnImageValue(rep_ && page >= 0 ? ImageValue::withPdfPage({rep_, page}) : ImageValue());
}

const QImage &CLVPDFImage::pictureWhenFirstAsked() const
{
    if (pagePicture_.isNull() && rep_ && shownPage() >= 0)
        pagePicture_ = rep_->imageOfPage(shownPage(), 1, documentServices().pdfPageFailures);
    return pagePicture_;
}

void CLVPDFImage::dropPagePictures()
{
    pagePicture_ = QImage();
    largePagePicture_ = QImage();
    modifiedPicture_ = QImage();
}

Index CLVPDFImage::pageCount() const
{
    return rep_ ? rep_->pageCount() : kNotFound;
}

Index CLVPDFImage::shownPage() const
{
    if (!rep_ || rep_->pageCount() < 1)
        return -1;
    return std::clamp<Index>(pageNumber_, 0, rep_->pageCount() - 1);
}

Rect CLVPDFImage::pdfBounds() const
{
    return rep_ ? rep_->pageBounds(shownPage()) : Rect{};
}

void CLVPDFImage::setPageNumber(std::int64_t pageNumber)
{
    if (pageNumber == pageNumber_)
        return;
    const Index shown = shownPage();
    pageNumber_ = pageNumber;
    if (shownPage() == shown)
        return;
    dropPagePictures();
    if (rep_)
        showPage();
    invalidateBounds();
}

void CLVPDFImage::buildImageWithNewData(const QByteArray &data)
{
    buildImageRepWithData(data);
    if (rep_)
        showPage();
}

QByteArray CLVPDFImage::pdfImageData() const
{
    return imageData().value_or(QByteArray());
}

std::optional<QString> CLVPDFImage::latexEquationSourceText() const
{
    if (equation_)
        return equation_->sourceText();
    if (const std::optional<QByteArray> &data = imageData()) {
        if (std::optional<LatexitEquation> read = LatexitEquation::withAnnotatedPDFData(*data))
            return read->sourceText();
    }
    return std::nullopt;
}

QByteArray CLVPDFImage::latexEquationAnnotatedPDFData() const
{
    std::optional<LatexitEquation> equation = equation_;
    if (!equation && imageData())
        equation = LatexitEquation::withAnnotatedPDFData(*imageData());
    if (!equation)
        return {};
    if (equation->pdfData().isEmpty() && imageData())
        equation->setPDFData(*imageData());
    return equation->annotatedPDFData();
}

void CLVPDFImage::setLatexEquationPDFData(const QByteArray &data)
{
    if (!equation_ && imageData())
        equation_ = LatexitEquation::withAnnotatedPDFData(*imageData());
    if (equation_)
        equation_->setPDFData(data);
}

void CLVPDFImage::loadPDFImages(GraphicList &images)
{
    images.push_back(shared_from_this());
}

Rect CLVPDFImage::generateHiddenBounds()
{
    if (!rep_ && imageData() && !unreadable_) {
        parseImageData();
        showPage();
    }
    if (!rep_)
        return {};
    const Rect page = pdfBounds();
    BezierPath path = BezierPath::withRect({imagePoint(), page.size});
    path.transform(combinedTransforms());
    const Rect bounds = path.isEmpty() ? Rect{} : path.bounds();
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

void CLVPDFImage::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    if (colorModification && colorModification->outlineColorMod()) {
        CLVImage::drawWithRect(rect, colorModification, renderTarget);
        return;
    }
    const bool modified = colorModification && colorModification->onColorMod();
    double fraction = imageFraction();
    bool tinted = false;
    if (modified) {
        fraction *= colorModification->opacityColorMod();
        tinted = colorModification->tintFractionColorMod() > kPdfDrawTolerance;
    }
    if (!rep_ && !unreadable_)
        buildImageFromImageData();
    GraphicsContext *context = GraphicsContext::current();
    if (!rep_ || shownPage() < 0 || !context || !rectsIntersect(rect, visibleBounds()))
        return;
    const Size pageSize = pdfBounds().size;
    if (std::abs(fraction - 1) <= kPdfDrawTolerance && !tinted) {
        // A neutral modification that is on draws the vectors: the large-page picture is made
        // without one.
        if (!modified) {
            if (const QImage picture = largePagePicture(); !picture.isNull()) {
                drawWithStandInPicture(picture, pageSize, imageFraction(), rect, renderTarget);
                return;
            }
        }
        drawPageVectors(rect, colorModification, 1);
        return;
    }
    if (const QImage picture = modifiedPagePicture(fraction, modified ? colorModification : nullptr); !picture.isNull()) {
        drawWithStandInPicture(picture, pageSize, 1.0, rect, renderTarget);
        return;
    }
    // A page too large for any picture within the cap: its vectors at the opacity, untinted.
    drawPageVectors(rect, colorModification, std::clamp(fraction, 0.0, 1.0));
}

QImage CLVPDFImage::pagePictureForDrawing(double wanted) const
{
    const Index page = shownPage();
    const double scale = rep_ ? rep_->pictureScaleWithinCap(page, wanted) : 0;
    return scale > 0 ? rep_->imageOfPage(page, scale, documentServices().pdfPageFailures) : QImage();
}

QImage CLVPDFImage::largePagePicture()
{
    const std::optional<QByteArray> &data = imageData();
    if (!drawsForScreen() || !data || data->size() <= kPdfLargePageBytes || rep_->pageCount() > 1)
        return {};
    const Rect page = pdfBounds();
    if (largePagePicture_.isNull() && page.size.width > kSmallestPicturedPageSide
        && page.size.height > kSmallestPicturedPageSide)
        largePagePicture_ = pagePictureForDrawing(kPagePictureScale);
    return largePagePicture_;
}

double CLVPDFImage::modifiedPictureScale() const
{
    // As fine as the page shows where it is drawn, to the next power of two so that a zoom
    // makes a new picture only now and then, and never finer than the screen's large pictures;
    // a vector target, or a transform that says nothing, takes the finest.
    const GraphicsContext *context = GraphicsContext::current();
    const double pixels = context ? context->pixelsPerUserUnit() : 0;
    const AffineTransform placed = combinedTransforms();
    const double placedScale = std::max(std::hypot(placed.m11, placed.m12), std::hypot(placed.m21, placed.m22));
    const double shown = pixels * placedScale;
    if (!(shown > 0) || !std::isfinite(shown))
        return kPagePictureScale;
    return std::clamp(std::exp2(std::ceil(std::log2(shown))), kSmallestPagePictureScale, kPagePictureScale);
}

QImage CLVPDFImage::modifiedPagePicture(double opacity, const CLVColorModification *modification)
{
    const double scale = modifiedPictureScale();
    const double tintFraction = modification ? modification->tintFractionColorMod() : 0;
    const std::optional<Color> tintColor = modification ? modification->tintColorColorMod() : std::nullopt;
    if (!modifiedPicture_.isNull()) {
        const bool catalog = (tintColor && tintColor->isCatalog()) || (modifiedTintColor_ && modifiedTintColor_->isCatalog());
        const bool patterns = tintColor && modifiedTintColor_ && tintColor->isPattern() && modifiedTintColor_->isPattern();
        const bool sameTint = std::abs(tintFraction - modifiedTintFraction_) <= kPdfDrawTolerance
            && (!modification || (!catalog && (patterns || colorsAreEqual(tintColor, modifiedTintColor_))));
        if (std::abs(opacity - modifiedOpacity_) <= kPdfDrawTolerance && sameTint && scale == modifiedScale_)
            return modifiedPicture_;
    }
    modifiedPicture_ = QImage();
    modifiedScale_ = scale;
    modifiedOpacity_ = opacity;
    modifiedTintFraction_ = tintFraction;
    modifiedTintColor_ = tintColor;
    const QImage page = pagePictureForDrawing(scale);
    if (page.isNull())
        return {};
    // The one colour modification of pictures gives the opacity and the tint.
    const ImageColorModificationValues values{
        .on = true, .tintFraction = tintFraction, .tintColor = tintColor, .opacity = opacity};
    modifiedPicture_ = applyColorModification(page, values);
    return modifiedPicture_;
}

void CLVPDFImage::drawPageVectors(const Rect &rect, const CLVColorModification *colorModification, double alpha)
{
    GraphicsContext &context = *GraphicsContext::current();
    const AffineTransform transform = combinedTransforms();
    const Rect page{imagePoint(), pdfBounds().size};
    BezierPath boundsPath = BezierPath::withRect(page);
    boundsPath.transform(transform);
    const DocumentControllerHost *controller = graphicController();
    const double minLineWidth = controller ? controller->minLineWidth() : kPdfDefaultMinLineWidth;
    const CLVColorModification &modification = colorModification ? *colorModification : CLVColorModification::noColorMod();
    if (const std::shared_ptr<const CLVShadow> shadow = modification.modifyShadow(graphicShadow());
        shadow && shadow->shadowOn()) {
        CLVBezier &carrier = imageShadowBezier();
        if (rectsIntersect(shadowBoundsForPath(*shadow, carrier), rect)
            && applyShadowToGraphic(*shadow, carrier, &modification, kPdfShadowRenderTarget)
            && shadow->shadowMethod() == ShadowMethod::Bitmap) {
            // The page, drawn over it, hides the white.
            context.setFillColor(kWhiteGraphicsColor);
            context.fillPath(carrier.bezPath());
            context.restoreGraphicsState();
        }
    }
    std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const bool fills = style && style->drawsFill();
    const bool strokes = style && style->drawsLine();
    if (fills || strokes) {
        style = modification.modifyGraphicStyle(style);
        style->applyStyleToBezier(boundsPath, minLineWidth);
        style->applyLineColor(context);
    }
    if (strokes && style->strokePosition() == StrokePosition::Back)
        context.strokePath(boundsPath);
    if (fills && style->fillColor())
        fillPathWithColor(&context, boundsPath, *style->fillColor());

    context.saveGraphicsState();
    // Drawn in pixels, the page is framed as poppler frames its own picture, its last part-pixel
    // row and column whole; drawn as vectors, by its exact frame.
    if (const std::optional<Rect> onPixels = context.pdfPageFrameOnPixels(page, transform)) {
        context.concatTransform(transform);
        context.clipToRect(*onPixels);
    } else {
        context.clipToPath(boundsPath);
        context.concatTransform(transform);
    }
    if (alpha < 1)
        context.setAlpha(context.alpha() * alpha);
    // A page wholly outside what can still be drawn (another tile of a tall picture, a part of
    // the window not being painted) is not replayed, nor recorded until it shows: without a
    // platform shadow nothing of it can reach the pixels, and its replay is most of what drawing
    // a page costs.
    if (context.shadow() || !context.clipBoundingBox().isEmpty()) {
        const Index shown = shownPage();
        context.drawWithPainter(page, [&](QPainter &painter) {
            painter.translate(page.origin.x, page.origin.y);
            rep_->drawPage(painter, shown, documentServices().pdfPageFailures);
        });
    }
    context.restoreGraphicsState();

    if (const std::shared_ptr<const CLVHatch> &hatch = graphicHatch(); hatch && hatch->onHatch())
        applyHatchWithBezier(hatch, boundsPath, colorModification, this);
    if (strokes && style->strokePosition() == StrokePosition::Front) {
        style->applyLineColor(context);
        context.strokePath(boundsPath);
    }
}

void CLVPDFImage::addImageArchiveToDictionary(PlistDictionary &propertyList)
{
    // The PDF's own bytes: the archive store shares pictures by their pixels, which would take
    // two PDFs whose pages look alike for one. Pages of one file written together name their
    // record instead.
    const std::optional<QByteArray> &data = imageData();
    if (!data || data->isEmpty())
        return;
    if (const SharedPdfDataWriting *writing = SharedPdfDataScope::current(); writing && !writing->tagFor(*data).isEmpty())
        return;
    propertyList.insert(QString::fromLatin1(kDataImageKey), PlistValue::data(*data));
}

QString CLVPDFImage::pdfSharedDataTag() const
{
    const std::optional<QByteArray> &data = imageData();
    if (!data)
        return sharedDataTag_;
    const SharedPdfDataWriting *writing = SharedPdfDataScope::current();
    return writing ? writing->tagFor(*data) : QString();
}

QByteArray CLVPDFImage::svgImageLinkedData(bool)
{
    // The page as it shows, at one pixel a point.
    return pngDataOfImage(image());
}

PlistDictionary CLVPDFImage::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVImage::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kPageNumberKey),
                        PlistValue::string(QString::asprintf("%ld", static_cast<long>(pageNumber_))));
    // A page not yet built from the drawing's shared data still names it, so that a copy taken
    // before the build (which carries the shared data along) finds its PDF where it is pasted;
    // so does a page written with the other pages of its file.
    if (const QString tag = pdfSharedDataTag(); !tag.isEmpty())
        propertyList.insert(QString::fromLatin1(kSharedDataTagKey), PlistValue::string(tag));
    if (equation_) {
        // The PDF is stored once, as the image data.
        LatexitEquation written = *equation_;
        written.setPDFData({});
        propertyList.insert(QString::fromLatin1(kLatexitEquationKey), written.propertyListRepresentation());
    }
    return propertyList;
}

void CLVPDFImage::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The image graphic's reader takes everything but the bytes: it would decode them as a
    // picture (rendering the page) and fit the graphic into its stored bounds, and a placed page
    // keeps the transform it was stored with.
    PlistDictionary withoutBytes = propertyList;
    withoutBytes.remove(QString::fromLatin1(kDataImageKey));
    withoutBytes.remove(QString::fromLatin1(kPdfImageDataArchiveKey));
    CLVImage::loadPropertyListRepresentation(withoutBytes);
    std::optional<QByteArray> bytes;
    if (const PlistValue &raw = propertyList.value(QString::fromLatin1(kDataImageKey)); raw.type() == PlistValue::Type::Data) {
        bytes = raw.toData();
    } else if (const PlistValue &archived = propertyList.value(QString::fromLatin1(kPdfImageDataArchiveKey));
               !archived.isNone()) {
        CLVDataArchive archive;
        archive.setArchiveStoreRef(archiveStoreRef());
        archive.loadPropertyListRepresentation(archived);
        archive.setArchiveStoreRef(nullptr);
        bytes = archive.archiveData();
    }
    buildImageRepWithData(bytes);
    const PlistValue &page = propertyList.value(QString::fromLatin1(kPageNumberKey));
    pageNumber_ = std::int32_t(page.isString() ? page.toString().toLongLong() : page.toInteger());
    if (const PlistValue &tag = propertyList.value(QString::fromLatin1(kSharedDataTagKey)); tag.isString())
        sharedDataTag_ = tag.toString();
    // Older releases placed an opened PDF's pages flipped, and drew them flipped back.
    const CLVDrawingVersion *version = drawingVersionWeak();
    const CLVAffineTrans *transform = graphicTransform();
    olderReleaseFlip_ = version && version->isFromOlderRelease() && transform && transform->m22 < 0 && transform->m11 > 0
                        && std::abs(transform->m12) < 1e-9 && std::abs(transform->m21) < 1e-9;
    if (rep_) {
        showPage();
        undoOlderReleaseFlip();
    }
    if (const PlistValue &value = propertyList.value(QString::fromLatin1(kLatexitEquationKey)); value.isDictionary()) {
        LatexitEquation equation;
        equation.loadPropertyListRepresentation(value.toDictionary());
        if (equation.pdfData().isEmpty() && imageData())
            equation.setPDFData(*imageData());
        equation_ = std::move(equation);
    }
}

void loadPDFImageGraphicDictionary(PlistDictionary *dictionary, std::int64_t pageNumber, const QByteArray &data,
                                   const AffineTransform *transform, double x, double y)
{
    if (!dictionary)
        return;
    dictionary->insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QString::fromLatin1(kCLVPDFImageClassName)));
    dictionary->insert(QString::fromLatin1(kPageNumberKey),
                       PlistValue::string(QString::asprintf("%ld", static_cast<long>(pageNumber))));
    loadImageDataKeys(dictionary, data, transform, x, y);
}

} // namespace velloran
