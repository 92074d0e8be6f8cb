#include "model/image/CLVPDFImage.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/PathColorFill.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/DrawsForScreen.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/HatchDrawing.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QPainter>

#include <cmath>

namespace velloran {

namespace {

constexpr char kPageNumberKey[] = "PageNumber";
constexpr char kSharedDataTagKey[] = "SharedDataTag";
constexpr char kLatexitEquationKey[] = "LatexitEquation";
// Opacities and tint fractions this close count as the same drawing; the slack keeps a setting
// of exactly 0.98 (whose difference from 1 is a hair above 0.02 in binary) within it.
constexpr double kPdfDrawTolerance = 0.02 + 1e-9;
// The line width drawn when no window controller gives one.
constexpr double kPdfDefaultMinLineWidth = 0.5;
// Page pictures are made at this many pixels a point, so that they stay sharp at twice the size.
constexpr double kPagePictureScale = 2;
// Pages not more than this wide or high get no large-page picture.
constexpr double kSmallestPicturedPageSide = 1;

} // namespace

const CLVGraphicClass &CLVPDFImage::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVPDFImageClassName,
        .superclass = &CLVImage::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPDFImage>,
        .menuNameKey = "PDF Image",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPDFImage::graphicClass() const
{
    return staticGraphicClass();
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
    return copy;
}

std::shared_ptr<CLVPDFImage> CLVPDFImage::pdfImageWithData(const QByteArray &data, Point origin)
{
    auto image = std::make_shared<CLVPDFImage>();
    image->buildImageRepWithData(data);
    if (!image->rep_ || image->rep_->pageCount() < 1)
        return nullptr;
    image->renderPagePicture();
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
    rep_ = bytes ? PdfImageRep::imageRepWithData(*bytes) : nullptr;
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
    renderPagePicture();
    invalidateBounds();
}

void CLVPDFImage::renderPagePicture()
{
    setImage(rep_ ? rep_->imageOfPage(pageNumber_, 1) : QImage());
}

void CLVPDFImage::dropPagePictures()
{
    largePagePicture_ = QImage();
    modifiedPicture_ = QImage();
}

Index CLVPDFImage::pageCount() const
{
    return rep_ ? rep_->pageCount() : kNotFound;
}

Rect CLVPDFImage::pdfBounds() const
{
    return rep_ ? rep_->pageBounds(pageNumber_) : Rect{};
}

void CLVPDFImage::setPageNumber(std::int64_t pageNumber)
{
    if (pageNumber == pageNumber_)
        return;
    pageNumber_ = pageNumber;
    dropPagePictures();
    if (rep_)
        renderPagePicture();
    invalidateBounds();
}

void CLVPDFImage::buildImageWithNewData(const QByteArray &data)
{
    buildImageRepWithData(data);
    if (rep_)
        renderPagePicture();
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
    if (!rep_ && imageData() && !unreadable_)
        parseImageData();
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
    if (!rep_ && !unreadable_)
        buildImageFromImageData();
    GraphicsContext *context = GraphicsContext::current();
    if (!rep_ || !context || !rectsIntersect(rect, visibleBounds()))
        return;
    const bool modified = colorModification && colorModification->onColorMod();
    const double fraction = modified ? colorModification->opacityColorMod() : 1.0;
    const bool tinted = modified && colorModification->tintFractionColorMod() > kPdfDrawTolerance;
    if (std::abs(fraction - 1) <= kPdfDrawTolerance && !tinted) {
        if (const QImage picture = largePagePicture(); !picture.isNull())
            drawPagePicture(picture);
        else
            drawPageVectors(colorModification);
        return;
    }
    if (const QImage picture = modifiedPagePicture(fraction, tinted ? colorModification : nullptr); !picture.isNull())
        drawPagePicture(picture);
}

QImage CLVPDFImage::largePagePicture()
{
    const std::optional<QByteArray> &data = imageData();
    if (!drawsForScreen() || !data || data->size() <= kPdfLargePageBytes || rep_->pageCount() > 1)
        return {};
    const Rect page = pdfBounds();
    if (largePagePicture_.isNull() && page.size.width > kSmallestPicturedPageSide
        && page.size.height > kSmallestPicturedPageSide)
        largePagePicture_ = rep_->imageOfPage(pageNumber_, kPagePictureScale);
    return largePagePicture_;
}

QImage CLVPDFImage::modifiedPagePicture(double opacity, const CLVColorModification *tint)
{
    const double tintFraction = tint ? tint->tintFractionColorMod() : 0;
    const std::optional<Color> tintColor = tint ? tint->tintColorColorMod() : std::nullopt;
    const bool catalog = (tintColor && tintColor->isCatalog()) || (modifiedTintColor_ && modifiedTintColor_->isCatalog());
    const bool sameTint = std::abs(tintFraction - modifiedTintFraction_) <= kPdfDrawTolerance && !catalog
        && colorsAreEqual(tintColor, modifiedTintColor_);
    if (!modifiedPicture_.isNull() && std::abs(opacity - modifiedOpacity_) <= kPdfDrawTolerance && sameTint)
        return modifiedPicture_;
    modifiedPicture_ = rep_->imageOfPage(pageNumber_, kPagePictureScale);
    modifiedOpacity_ = opacity;
    modifiedTintFraction_ = tintFraction;
    modifiedTintColor_ = tintColor;
    if (modifiedPicture_.isNull())
        return {};
    QPainter painter(&modifiedPicture_);
    if (tintFraction > 0) {
        // Each pixel moves towards the tint colour by the fraction, keeping its coverage.
        const GraphicsColor shade = graphicsColorFromColor(tintColor.value_or(Color::gray(0.5)));
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.setOpacity(std::clamp(tintFraction, 0.0, 1.0));
        painter.fillRect(modifiedPicture_.rect(), QColor::fromRgbF(float(shade.red), float(shade.green),
                                                                   float(shade.blue)));
    }
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.setOpacity(1);
    painter.fillRect(modifiedPicture_.rect(), QColor::fromRgbF(0, 0, 0, float(std::clamp(opacity, 0.0, 1.0))));
    painter.end();
    return modifiedPicture_;
}

void CLVPDFImage::drawPagePicture(const QImage &picture)
{
    GraphicsContext &context = *GraphicsContext::current();
    context.saveGraphicsState();
    context.concatTransform(combinedTransforms());
    context.drawImage(picture, {imagePoint(), pdfBounds().size});
    context.restoreGraphicsState();
}

void CLVPDFImage::drawPageVectors(const CLVColorModification *colorModification)
{
    GraphicsContext &context = *GraphicsContext::current();
    const AffineTransform transform = combinedTransforms();
    const Rect page{imagePoint(), pdfBounds().size};
    BezierPath boundsPath = BezierPath::withRect(page);
    boundsPath.transform(transform);
    const DocumentControllerHost *controller = graphicController();
    const double minLineWidth = controller ? controller->minLineWidth() : kPdfDefaultMinLineWidth;
    std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const bool fills = style && style->drawsFill();
    const bool strokes = style && style->drawsLine();
    if (fills || strokes) {
        if (colorModification)
            style = colorModification->modifyGraphicStyle(style);
        style->applyStyleToBezier(boundsPath, minLineWidth);
        style->applyLineColor(context);
    }
    if (strokes && style->strokePosition() == StrokePosition::Back)
        context.strokePath(boundsPath);
    if (fills && style->fillColor())
        fillPathWithColor(&context, boundsPath, *style->fillColor());

    context.saveGraphicsState();
    context.clipToPath(boundsPath);
    context.concatTransform(transform);
    context.drawWithPainter(page, [&](QPainter &painter) {
        painter.translate(page.origin.x, page.origin.y);
        rep_->drawPage(painter, pageNumber_);
    });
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
    // two PDFs whose pages look alike for one.
    if (const std::optional<QByteArray> &data = imageData(); data && !data->isEmpty())
        propertyList.insert(QString::fromLatin1(kDataImageKey), PlistValue::data(*data));
}

QByteArray CLVPDFImage::svgImageLinkedData(bool interlaced)
{
    if (image().isNull() && rep_)
        renderPagePicture();
    return CLVImage::svgImageLinkedData(interlaced);
}

PlistDictionary CLVPDFImage::propertyListRepresentation()
{
    PlistDictionary propertyList = CLVImage::propertyListRepresentation();
    propertyList.insert(QString::fromLatin1(kPageNumberKey), PlistValue::string(QString::number(pageNumber_)));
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
    CLVImage::loadPropertyListRepresentation(propertyList);
    const PlistValue &page = propertyList.value(QString::fromLatin1(kPageNumberKey));
    pageNumber_ = std::int32_t(page.isString() ? page.toString().toLongLong() : page.toInteger());
    if (const PlistValue &tag = propertyList.value(QString::fromLatin1(kSharedDataTagKey)); tag.isString())
        sharedDataTag_ = tag.toString();
    buildImageRepWithData(imageData());
    if (rep_)
        renderPagePicture();
    if (const PlistValue &value = propertyList.value(QString::fromLatin1(kLatexitEquationKey)); value.isDictionary()) {
        LatexitEquation equation;
        equation.loadPropertyListRepresentation(value.toDictionary());
        if (equation.pdfData().isEmpty() && imageData())
            equation.setPDFData(*imageData());
        equation_ = std::move(equation);
    }
}

} // namespace velloran
