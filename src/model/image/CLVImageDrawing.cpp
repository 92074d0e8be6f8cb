// The image graphic's drawing: the picture under its compositing operation and fraction, with
// its frame line, fill, hatch and shadow, under the layer's colour modification; and the shadow
// carrier the shadow is drawn for.
//
// The picture draws upright through its combined transforms alone: drawing here is y-down, and
// a picture drawn into a rectangle shows its top row at the rectangle's top, which is how the
// stored transforms have always placed it.
#include "model/image/CLVImage.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVShadow.h"
#include "attributes/PathColorFill.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/HatchDrawing.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/image/CLVImageColorModification.h"
#include "model/path/CLVBezier.h"
#include "model/path/ShadowDrawing.h"
#include "attributes/images/BitmapDrawnForm.h"
#include "platform/ImageValue.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

namespace {

// The colour-modified copy is kept while the modification stays this close to the one it was
// made with.
constexpr double kColorModCacheTolerance = 0.05;
// The thinnest line without a window controller.
constexpr double kFallbackMinLineWidth = 0.5;
// Shadows are drawn for the screen's bitmap target.
constexpr int kShadowRenderTarget = 1;

BlendMode drawingBlendMode(ImageCompositeOperation operation)
{
    switch (operation) {
    case ImageCompositeOperation::Clear:
        return BlendMode::Clear;
    case ImageCompositeOperation::Copy:
        return BlendMode::Copy;
    case ImageCompositeOperation::SourceOver:
        return BlendMode::Normal;
    case ImageCompositeOperation::SourceIn:
        return BlendMode::SourceIn;
    case ImageCompositeOperation::SourceOut:
        return BlendMode::SourceOut;
    case ImageCompositeOperation::SourceAtop:
        return BlendMode::SourceAtop;
    case ImageCompositeOperation::DestinationOver:
        return BlendMode::DestinationOver;
    case ImageCompositeOperation::DestinationIn:
        return BlendMode::DestinationIn;
    case ImageCompositeOperation::DestinationOut:
        return BlendMode::DestinationOut;
    case ImageCompositeOperation::DestinationAtop:
        return BlendMode::DestinationAtop;
    case ImageCompositeOperation::Xor:
        return BlendMode::Xor;
    case ImageCompositeOperation::PlusDarker:
        return BlendMode::PlusDarker;
    case ImageCompositeOperation::PlusLighter:
        return BlendMode::PlusLighter;
    }
    return BlendMode::Normal;
}

// Whether a new tint colour asks for a new copy: catalog colours always do (against any colour),
// pattern colours never do against each other, two missing colours are the same setting, and
// other colours compare as colours.
bool tintColorChanged(const std::optional<Color> &kept, const std::optional<Color> &now)
{
    if ((kept && kept->isCatalog()) || (now && now->isCatalog()))
        return true;
    if (kept && now && kept->isPattern() && now->isPattern())
        return false;
    if (!kept && !now)
        return false;
    return !colorsAreEqual(kept, now);
}

// The frame line: through the dash pattern when the picture has one (which strokes plainly
// while its dash is off), else plainly in the line colour.
void strokeBorder(GraphicsContext &context, BezierPath path, const CLVGraphicStyle &style,
                  const std::shared_ptr<const CLVDashPattern> &dash)
{
    path.setLineDash({}, 0);
    if (dash) {
        dash->strokeWithBezier(path, style);
        return;
    }
    style.applyLineColor(context);
    context.strokePath(path);
}

} // namespace

Rect CLVImage::imageRect() const
{
    const Size size = sourceImageSize();
    return {imagePoint_.x, imagePoint_.y, size.width, size.height};
}

BezierPath CLVImage::imageBorderPath(double inset) const
{
    const Rect r = rectInset(imageRect(), inset, inset);
    BezierPath path;
    path.moveTo({r.minX(), r.minY()});
    path.lineTo({r.maxX(), r.minY()});
    path.lineTo({r.maxX(), r.maxY()});
    path.lineTo({r.minX(), r.maxY()});
    path.closePath();
    path.transform(combinedTransforms());
    return path;
}

std::shared_ptr<CLVBezier> CLVImage::buildImageShadowPath()
{
    auto carrier = std::make_shared<CLVBezier>();
    carrier->setBezPath(imageBorderPath());
    carrier->setGraphicShadow(graphicShadow());
    carrier->setGraphicDocument(graphicDocument());
    CLVMutableGraphicStyle style(graphicStyle() ? *graphicStyle() : *CLVGraphicStyle::sharedDefaultDefault());
    style.setDrawsFill(true);
    style.setFillColor(Color::gray(1));
    style.setCLVWindingRule(WindingRule::NonZero);
    style.setLineJoinStyle(LineJoin::Round);
    style.setLineCapStyle(LineCap::Round);
    style.setStrokePosition(StrokePosition::Back);
    carrier->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    carrier->setArrow(CLVArrow::sharedDefaultDefault());
    carrier->didChange();
    imageShadowBezier_ = carrier;
    return carrier;
}

CLVBezier &CLVImage::imageShadowBezier()
{
    // The carrier follows the picture: moved, scaled or given another shadow, it is made anew.
    if (!imageShadowBezier_ || imageShadowBezier_->graphicShadow() != graphicShadow()
        || !(imageShadowBezier_->bezPath() == imageBorderPath()))
        buildImageShadowPath();
    return *imageShadowBezier_;
}

Rect CLVImage::imageShadowBounds()
{
    const std::shared_ptr<const CLVShadow> &shadow = graphicShadow();
    if (!shadow || !shadow->shadowOn())
        return {};
    return shadowBoundsForPath(*shadow, imageShadowBezier());
}

std::vector<std::shared_ptr<CLVGraphic>> CLVImage::seperateShadow()
{
    const std::shared_ptr<const CLVShadow> &shadow = graphicShadow();
    if (!shadow || !shadow->shadowOn())
        return {};
    CLVBezier &carrier = imageShadowBezier();
    std::vector<std::shared_ptr<CLVGraphic>> separated = separateShadowFromBezier(*shadow, carrier);
    if (!separated.empty() && separated.front()) {
        CLVGraphic &piece = *separated.front();
        piece.setGraphicDocument(graphicDocument());
        CLVMutableGraphicStyle style(*carrier.graphicStyle());
        style.setDrawsLine(false);
        style.setDrawsFill(true);
        style.setFillColor(shadow->shadowColor());
        piece.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        piece.didChange();
    }
    return separated;
}

void CLVImage::clearEffects()
{
    imageShadowBezier_.reset();
    CLVGraphic::clearEffects();
}

Rect CLVImage::generateVisibleBounds()
{
    Rect bounds = CLVGraphic::generateVisibleBounds();
    if (graphicShadow() && graphicShadow()->shadowOn()) {
        bounds = rectUnion(bounds, imageShadowBounds());
        setVisibleBounds(bounds);
        setVisibleBoundsValid(true);
    }
    return bounds;
}

bool CLVImage::cachedColorModImageFits(const CLVColorModification &colorModification) const
{
    if (cachedColorModImage_.isNull() || cachedColorModSourceKey_ != image_.cacheKey())
        return false;
    const double tint = colorModification.tintFractionColorMod();
    if (std::abs(tint - cachedColorModTint_) > kColorModCacheTolerance
        || std::abs(colorModification.opacityColorMod() - cachedColorModOpacity_) > kColorModCacheTolerance)
        return false;
    return !(tint > kColorModCacheTolerance && tintColorChanged(cachedColorModColor_, colorModification.tintColorColorMod()));
}

bool CLVImage::imageHasPdfRepresentation() const
{
    // A picture set as a bare QImage has only the bitmap made of it, and none is made here.
    if (!imageValue_)
        return false;
    for (const ImageRepresentation &representation : imageValue_->representations())
        if (std::holds_alternative<PdfPageImageRep>(representation))
            return true;
    return false;
}

QImage CLVImage::colorModifiedImage(const CLVColorModification &colorModification) const
{
    // CMYK samples are tinted in their inks and then drawn; every other picture from its drawn
    // form, which holds the same samples.
    if (imageValue_) {
        if (const std::optional<BitmapImageRep> bitmap = imageValue_->firstBitmap();
            bitmap && bitmap->colorModel() == BitmapColorModel::CMYK) {
            const BitmapImageRep modified = applyColorModification(*bitmap, imageColorModificationValues(colorModification));
            if (!modified.sharesSamplesWith(*bitmap))
                return drawnImageOfBitmap(modified);
        }
    }
    return applyColorModification(image_, colorModification);
}

void CLVImage::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !rectsIntersect(rect, visibleBounds()))
        return;
    const CLVColorModification &modification = colorModification ? *colorModification : CLVColorModification::noColorMod();
    const DocumentControllerHost *controller = graphicController();
    const double minLineWidth = controller ? controller->minLineWidth() : kFallbackMinLineWidth;
    const std::shared_ptr<const CLVGraphicStyle> style =
        modification.modifyGraphicStyle(graphicStyle() ? graphicStyle() : CLVGraphicStyle::sharedDefaultDefault());

    if (modification.outlineColorMod()) {
        // The picture's rectangle with both diagonals, in the outline style's line.
        const Rect r = imageRect();
        BezierPath path;
        path.appendRect(r);
        path.moveTo({r.minX(), r.minY()});
        path.lineTo({r.maxX(), r.maxY()});
        path.moveTo({r.maxX(), r.minY()});
        path.lineTo({r.minX(), r.maxY()});
        path.transform(combinedTransforms());
        style->applyStyleToBezier(path, minLineWidth);
        style->applyLineColor(*context);
        context->strokePath(path);
        return;
    }

    syncFrame();
    double fraction = imageFraction_;
    if (modification.onColorMod())
        fraction *= modification.opacityColorMod();

    const std::shared_ptr<const CLVHatch> &hatch = graphicHatch();
    const bool hatches = hatch && hatch->onHatch();
    BezierPath border;
    if (style->drawsFill() || style->drawsLine() || hatches) {
        border = imageBorderPath();
        style->applyStyleToBezier(border, minLineWidth);
    }

    if (const std::shared_ptr<const CLVShadow> shadow = modification.modifyShadow(graphicShadow());
        shadow && shadow->shadowOn()) {
        CLVBezier &carrier = imageShadowBezier();
        if (rectsIntersect(shadowBoundsForPath(*shadow, carrier), rect)) {
            if (shadow->shadowMethod() == ShadowMethod::Bitmap) {
                if (applyShadowToGraphic(*shadow, carrier, &modification, kShadowRenderTarget)) {
                    // The picture, drawn over it later, hides the white.
                    context->setFillColor(kWhiteGraphicsColor);
                    context->fillPath(carrier.bezPath());
                    context->restoreGraphicsState();
                }
            } else if (shadow->shadowMethod() == ShadowMethod::Vector) {
                (void)applyShadowToGraphic(*shadow, carrier, &modification, kShadowRenderTarget);
            }
        }
    }

    if (style->drawsLine() && style->strokePosition() == StrokePosition::Back)
        strokeBorder(*context, border, *style, dashPattern());
    if (style->drawsFill() && style->fillColor())
        fillPathWithColor(context, border, *style->fillColor());
    // While an instant-alpha session runs, cleared pixels show its contrast colour behind them.
    if (const std::optional<Color> backdrop = instantAlphaBackdropColor()) {
        BezierPath backing = imageBorderPath(style->lineWidth());
        context->setFillColor(graphicsColorFromColor(*backdrop));
        context->fillPath(backing);
    }

    if (!image_.isNull()) {
        context->saveGraphicsState();
        if (compositeOperation_ != ImageCompositeOperation::SourceOver)
            context->setBlendMode(drawingBlendMode(compositeOperation_));
        context->concatTransform(combinedTransforms());
        if (!interpolatesImage_) {
            // Device pixels a pixel of the picture spans (a unit here is the picture's own).
            const Rect frame = imageRect();
            const double scale = image_.width() > 0 ? context->pixelsPerUserUnit() * frame.width() / image_.width() : 0;
            if (scale == 0 || scale >= kUnsmoothedImageScale)
                context->setImageInterpolation(ImageInterpolation::None);
        }
        if (modification.onColorMod() && !imageHasPdfRepresentation()) {
            // The copy holds the opacity: it is drawn whole, whatever the picture's own fraction.
            if (!cachedColorModImageFits(modification)) {
                cachedColorModImage_ = colorModifiedImage(modification);
                cachedColorModTint_ = modification.tintFractionColorMod();
                cachedColorModOpacity_ = modification.opacityColorMod();
                cachedColorModColor_ = modification.tintColorColorMod();
                cachedColorModSourceKey_ = image_.cacheKey();
            }
            context->drawImage(cachedColorModImage_, imageRect());
        } else {
            // Pages of a PDF are not recoloured: they draw at the fraction under the layer's opacity.
            cachedColorModImage_ = QImage();
            if (fraction < 1)
                context->setAlpha(context->alpha() * fraction);
            context->drawImage(image_, imageRect());
        }
        context->restoreGraphicsState();
    }

    if (hatches)
        applyHatchWithBezier(hatch, border, &modification, this);
    if (style->drawsLine() && style->strokePosition() == StrokePosition::Front)
        strokeBorder(*context, border, *style, dashPattern());
}

} // namespace velloran
