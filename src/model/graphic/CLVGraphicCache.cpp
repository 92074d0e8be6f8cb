// Cache image, cached resize, bitmap shadows and colour-space targets of CLVGraphic: services
// that work on a graphic's rendered appearance rather than its geometry.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/ImageRole.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

namespace velloran {

namespace {

// The smallest snapshot, each way, in points.
constexpr double kCacheImageMinimumSide = 2.5;
// How far beyond the visible area a snapshot reaches, as a fraction of its width and height.
constexpr double kCacheVisibleOutsetFraction = 0.35;
// Below this the current size gives no usable scale and the axis is left unscaled.
constexpr double kCacheMinimumScaledSide = 0.001;
// Geometric bounds must exceed this each way for a fill image.
constexpr double kFillImageMinimumSide = 5;
// Without a document, smaller graphics are not converted into images.
constexpr double kImageConversionMinimumSide = 0.01;
// A zoom at or below this (per cent) counts as none.
constexpr double kImageConversionMinimumZoom = 0.005;

// The tests are written as !(x > minimum), so a NaN side leaves the axis unscaled too. Otherwise
// 150 over an original of 100 gives 1.5.
double cacheScaleFactor(double current, double original)
{
    // A zero-sized snapshot cannot be stretched to a real size: keep the axis unscaled.
    if (!(current > kCacheMinimumScaledSide) || !(original > kCacheMinimumScaledSide))
        return 1;
    return current / original;
}

// The image's size in points.
Size cacheImagePointSize(const QImage &image)
{
    // QImage counts pixels, so 400 pixels at a ratio of 2 are 200 points. A ratio of zero or less
    // is read as 1.
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    return {image.width() / ratio, image.height() / ratio};
}

// A transparent image of the size with the drawing done in the callback, top row first.
template <class Draw>
QImage renderCacheImage(Size size, Draw &&draw)
{
    auto context = GraphicsContext::makeImageContext(size);
    if (!context)
        return {};
    {
        // The context is current only inside this block, for drawing code that looks it up itself.
        // The scope closes before finish() and takeImage() end the drawing.
        GraphicsContextScope scope(*context);
        draw(*context);
    }
    context->finish();
    return context->takeImage();
}

} // namespace

// --- cache image and cached resize --------------------------------------------------------------

void CLVGraphic::buildGraphicCacheImage()
{
    // Later resize steps are measured against these three rects, so they are recorded together
    // with the image and stay fixed while a knob is dragged.
    setHiddenCacheBounds(hiddenBounds());
    setVisibleCacheBounds(visibleBounds());
    setSelectedCacheBounds(selectedBounds());
    setGraphicCacheImage(compositeCacheImge());
}

QImage CLVGraphic::compositeCacheImge()
{
    const GraphicViewHost *view = graphicView();
    Rect bounds = visibleBounds();
    Rect visible;
    if (view) {
        bounds = view->centerScanRect(bounds);
        visible = view->documentVisibleRect();
        // A negative inset grows the rect: a visible area 1000 wide starting at 0 becomes 1700
        // wide starting at -350.
        visible = rectInset(visible, -visible.size.width * kCacheVisibleOutsetFraction,
                            -visible.size.height * kCacheVisibleOutsetFraction);
    }
    Rect snapshot = rectIntersection(bounds, visible);
    snapshot.size.width = std::max(snapshot.size.width, kCacheImageMinimumSide);
    snapshot.size.height = std::max(snapshot.size.height, kCacheImageMinimumSide);
    return renderCacheImage(snapshot.size, [&](GraphicsContext &context) {
        // The clip comes before the translation and so is in image coordinates. The translation
        // then brings the snapshot's origin to the image's corner, and the graphic can draw at its
        // document coordinates.
        context.clipToRect(Rect{0, 0, snapshot.size.width, snapshot.size.height});
        context.translate(-snapshot.origin.x, -snapshot.origin.y);
        drawWithRect(snapshot, nullptr, 0);
    });
}

// Images and recorded bounds go together. A null graphicCacheImage() is also what sends
// cacheResizeByMovingKnob() back to resizing the real geometry.
void CLVGraphic::clearGraphicCacheImage()
{
    setGraphicCacheImage({});
    setGraphicScaledCacheImage({});
    setHiddenCacheBounds(kZeroRect);
    setVisibleCacheBounds(kZeroRect);
    setSelectedCacheBounds(kZeroRect);
}

// One step of a knob drag. With a snapshot, only the bounds and the stretched picture change, and
// the geometry waits for postCachedResize(). Without one, the geometry is resized at once and the
// same knob is returned.
Index CLVGraphic::cacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (graphicCacheImage().isNull()) {
        resizeByMovingKnob(knob, vector, modifierFlags);
        return knob;
    }
    Rect bounds = hiddenBounds();
    const Index newKnob = resizeBounds(bounds, knob, vector, modifierFlags);
    setHiddenBounds(bounds);
    setVisibleBounds(newBoundsWithCurrentHiddenBounds(bounds, hiddenCacheBounds(), visibleCacheBounds()));
    setSelectedBounds(newBoundsWithCurrentHiddenBounds(bounds, hiddenCacheBounds(), selectedCacheBounds()));
    // Reads the stored hidden bounds, so it has to follow setHiddenBounds().
    resizeCacheImage();
    return newKnob;
}

// Keeps the margins between the hidden bounds and another rect instead of scaling them. If hidden
// x 10, width 100 becomes x 20, width 200, then visible x 8, width 104 becomes x 18, width 204:
// still 2 points more on each side.
Rect CLVGraphic::newBoundsWithCurrentHiddenBounds(const Rect &currentHidden, const Rect &originalHidden,
                                                  const Rect &originalBounds)
{
    return {originalBounds.origin.x - originalHidden.origin.x + currentHidden.origin.x,
            originalBounds.origin.y - originalHidden.origin.y + currentHidden.origin.y,
            originalBounds.size.width - originalHidden.size.width + currentHidden.size.width,
            originalBounds.size.height - originalHidden.size.height + currentHidden.size.height};
}

void CLVGraphic::resizeCacheImage()
{
    const QImage &cache = graphicCacheImage();
    if (cache.isNull())
        return;
    const Rect current = storedHiddenBounds();
    const Rect original = hiddenCacheBounds();
    // Measured from the original snapshot, never from the last stretched image, so a long drag
    // does not blur the picture step by step. Hidden bounds going from 100 to 150 wide turn a 120
    // point image into 180.
    const double sx = cacheScaleFactor(current.size.width, original.size.width);
    const double sy = cacheScaleFactor(current.size.height, original.size.height);
    const Size size = cacheImagePointSize(cache);
    const Size scaled{size.width * sx, size.height * sy};
    // Images here run top row first, so the stretch keeps the picture upright without a mirror.
    setGraphicScaledCacheImage(renderCacheImage(scaled, [&](GraphicsContext &context) {
        context.drawImage(cache, Rect{0, 0, scaled.width, scaled.height});
    }));
}

void CLVGraphic::cacheDrawWithRect(const Rect &rect)
{
    (void)rect;
    const QImage &image = graphicScaledCacheImage().isNull() ? graphicCacheImage() : graphicScaledCacheImage();
    if (GraphicsContext *context = GraphicsContext::current(); context && !image.isNull()) {
        // Alpha and blend mode are reset so that settings left by earlier drawing do not tint or
        // fade the picture. Restoring the state gives later drawing its settings back.
        context->saveGraphicsState();
        context->setAlpha(1);
        context->setBlendMode(BlendMode::Normal);
        context->drawImage(image, Rect{storedVisibleBounds().origin, cacheImagePointSize(image)});
        context->restoreGraphicsState();
    }
    drawHandlesInView(graphicView());
}

// Ends a cached resize by giving the geometry the change its bounds already show. Call it while
// the recorded bounds are still set: with zeroed ones the scale would be 1 and the graphic would
// shift by its own centre.
void CLVGraphic::postCachedResize()
{
    const Rect original = hiddenCacheBounds();
    const Rect current = storedHiddenBounds();
    const double sx = cacheScaleFactor(current.size.width, original.size.width);
    const double sy = cacheScaleFactor(current.size.height, original.size.height);
    const Point c = original.center();
    const Point n = current.center();
    // Each step acts on points before the ones already there: −c first, then the scale, then +n.
    AffineTransform plain = AffineTransform::translation(n.x, n.y);
    // Together the steps map p to n + s * (p - c). For an original from 0 to 100 and a current
    // extent from 0 to 200, c is 50, n is 100 and s is 2, so the edge at 100 lands on 200.
    plain.scale(sx, sy);
    plain.translate(-c.x, -c.y);
    transformGraphicAndGradientFill(CLVAffineTrans(plain), true);
    clearGraphicCacheImage();
    didChange();
}

// Pictures the graphic with its line switched off, at the size of its hidden bounds, not the
// visible ones. A side of exactly 5 points is still too small and gives a null image.
QImage CLVGraphic::buildFillImage()
{
    const Rect bounds = hiddenBounds();
    if (!(bounds.size.width > kFillImageMinimumSide) || !(bounds.size.height > kFillImageMinimumSide))
        return {};
    const std::shared_ptr<const CLVGraphicStyle> ownStyle = graphicStyle_;
    if (ownStyle && ownStyle->drawsLine()) {
        // The style is const and may be shared, so the line is turned off in a copy. The member
        // points at that copy only while the callback draws; ownStyle keeps the real one alive
        // until it is put back.
        auto fillOnly = std::make_shared<CLVMutableGraphicStyle>(*ownStyle);
        fillOnly->setDrawsLine(false);
        graphicStyle_ = std::make_shared<const CLVGraphicStyle>(*fillOnly);
    }
    QImage image = renderCacheImage(bounds.size, [&](GraphicsContext &context) {
        context.translate(-bounds.origin.x, -bounds.origin.y);
        drawWithRect(bounds, nullptr, 0);
    });
    graphicStyle_ = ownStyle;
    return image;
}

CLVGraphic::GraphicList CLVGraphic::convertToImageWithCacheImage()
{
    const CLVGraphicClass *imageClass = graphicClassNamed(QString::fromLatin1(kCLVImageClassName));
    if (!imageClass)
        return {};
    CLVDocument *document = graphicDocument();
    if (!document) {
        const Rect bounds = hiddenBounds();
        if (!(bounds.size.width > kImageConversionMinimumSide) || !(bounds.size.height > kImageConversionMinimumSide))
            return {};
        std::shared_ptr<CLVGraphic> image = imageClass->initWithGraphic(*this);
        if (!image)
            return {};
        return {std::move(image)};
    }
    // The snapshot is taken at the view's zoom; k brings it back to drawing size.
    const double zoom = graphicController() ? graphicController()->zoomPercent() : 100;
    // At 200 per cent k is 0.5, at 50 per cent it is 2. A zoom that counts as none gives 1, which
    // also avoids a division by zero.
    const double k = zoom > kImageConversionMinimumZoom ? 100 / zoom : 1;
    const Rect visible = visibleBounds();
    const Point c = visible.center();

    // A snapshot left from an earlier resize could show an old state, so a fresh one is taken.
    clearGraphicCacheImage();
    buildGraphicCacheImage();
    std::shared_ptr<CLVGraphic> made = imageClass->make ? imageClass->make() : nullptr;
    auto *role = roleOf<ImageRole>(made.get());
    if (!role) {
        clearGraphicCacheImage();
        return {};
    }
    // copy() gives the image graphic pixels of its own, apart from the cache cleared below.
    role->setImage(graphicCacheImage().copy());
    role->setImagePoint(visible.origin);
    made->setHiddenBoundsValid(false);
    made->setVisibleBoundsValid(false);
    made->setSelectedBoundsValid(false);

    // The picture was placed by its corner, so scaling about c does not centre it. If visible
    // spans 0 to 100 and the image 0 to 200 with k 0.5, the result spans 25 to 125, and the move
    // by 50 - 75 brings it to 0 to 100.
    AffineTransform plain = AffineTransform::translation(c.x, c.y);
    plain.scale(k, k);
    plain.translate(-c.x, -c.y);
    made->transformGraphic(CLVAffineTrans(plain));
    const Point placed = made->visibleBounds().center();
    made->moveBy(c.x - placed.x, c.y - placed.y);

    // The graphic handed out is rebuilt from the property list of made; only this copy receives
    // the document and the link to its source.
    std::shared_ptr<CLVGraphic> copy =
        graphicWithPropertyListRepresentation(PlistValue(made->propertyListRepresentation()), nullptr, nullptr);
    clearGraphicCacheImage();
    auto *copyRole = roleOf<ImageRole>(copy.get());
    if (!copyRole)
        return {};
    copy->setGraphicDocument(document);
    copyRole->setSourceGraphic(shared_from_this());
    return {std::move(copy)};
}

// --- bitmap shadows -------------------------------------------------------------------------------

bool CLVGraphic::anyBitmapShadows() const
{
    return shadowIsOn() && graphicShadow()->shadowMethod() == ShadowMethod::Bitmap;
}

void CLVGraphic::scaleBitmapShadow(double scale, int renderTarget)
{
    (void)renderTarget; // the shadow's scaling is the same for every target
    if (!anyBitmapShadows())
        return;
    // The stored shadow is const, so a changed copy replaces it.
    CLVMutableShadow shadow(*graphicShadow());
    shadow.scaleBitmapShadow(scale);
    setGraphicShadow(std::make_shared<const CLVShadow>(shadow));
}

void CLVGraphic::restoreBitmapShadow(double scale)
{
    if (!anyBitmapShadows())
        return;
    CLVMutableShadow shadow(*graphicShadow());
    shadow.restoreBitmapShadow(scale);
    setGraphicShadow(std::make_shared<const CLVShadow>(shadow));
}

// --- colour-space targets -------------------------------------------------------------------------

CLVSupportedColorSpace CLVGraphic::combineColorSpaces(CLVSupportedColorSpace first, CLVSupportedColorSpace second)
{
    // None adds nothing and Various wins over every other value, so the order of the arguments
    // does not matter.
    if (first == CLVSupportedColorSpace::None)
        return second;
    if (second != CLVSupportedColorSpace::None && second != first)
        return CLVSupportedColorSpace::Various;
    return first;
}

void CLVGraphic::loadAllColorSpaceTargets(GraphicList &targets)
{
    // Appends without clearing, so several graphics can fill one list. shared_from_this() needs
    // the graphic to be owned by a shared_ptr.
    targets.push_back(shared_from_this());
}

void CLVGraphic::loadActiveColorSpaceTargets(GraphicList &targets)
{
    targets.push_back(shared_from_this());
}

CLVSupportedColorSpace CLVGraphic::clvSupportedColorSpace() const
{
    using enum CLVSupportedColorSpace;
    // Only what is drawn counts: a fill colour has no say while the fill is off. With nothing
    // drawn and no effect on, the answer stays None.
    CLVSupportedColorSpace code = None;
    if (const auto style = graphicStyle()) {
        const CLVSupportedColorSpace fill = supportedColorSpaceOfColor(style->fillColor());
        const CLVSupportedColorSpace line = supportedColorSpaceOfColor(style->lineColor());
        if (style->drawsFill() && style->drawsLine())
            code = combineColorSpaces(fill, line);
        else if (style->drawsFill())
            code = fill;
        else if (style->drawsLine())
            code = line;
    }
    // Once the code is Various no further attribute can change it, so the remaining checks are
    // skipped.
    if (code != Various && hatchIsOn())
        code = combineColorSpaces(code, graphicHatch()->clvSupportedColorSpace());
    if (code != Various && patternIsOn())
        code = combineColorSpaces(code, graphicPattern()->clvSupportedColorSpace());
    if (code != Various && gradientFillIsOn())
        code = combineColorSpaces(code, gradientFill()->clvSupportedColorSpace());
    if (code != Various && shadowIsOn())
        code = combineColorSpaces(code, supportedColorSpaceOfColor(graphicShadow()->shadowColor()));
    return code;
}

// Converts only the attributes that need it and leaves the graphic unchanged;
// mapWithColorDictionaries() can apply the list. The answer is nullopt, not an empty list, when
// there is nothing to map.
std::optional<CLVGraphic::AttributeList>
CLVGraphic::mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const
{
    // Various differs from any single space and so calls for mapping, while None has no colour to
    // map.
    const auto needsMapping = [space](CLVSupportedColorSpace code) {
        return code != CLVSupportedColorSpace::None && code != space;
    };
    AttributeList mapped;
    const auto add = [&mapped](std::shared_ptr<const ArchivableAttribute> attribute) {
        if (attribute)
            mapped.push_back(std::move(attribute));
    };
    if (const auto style = graphicStyle(); style && needsMapping(style->clvSupportedColorSpace()))
        add(style->mapToColorSpace(space));
    if (hatchIsOn() && needsMapping(graphicHatch()->clvSupportedColorSpace()))
        add(graphicHatch()->mapToColorSpace(space));
    if (patternIsOn() && needsMapping(graphicPattern()->clvSupportedColorSpace()))
        add(graphicPattern()->mapToColorSpace(space));
    if (gradientFillIsOn() && needsMapping(gradientFill()->clvSupportedColorSpace()))
        add(gradientFill()->mapToColorSpace(space));
    if (shadowIsOn() && needsMapping(supportedColorSpaceOfColor(graphicShadow()->shadowColor())))
        add(graphicShadow()->mapToColorSpace(space));
    if (mapped.empty())
        return std::nullopt;
    return mapped;
}

CLVGraphic::AttributeList CLVGraphic::unmappedColorDictionaries() const
{
    AttributeList attributes;
    const std::shared_ptr<const ArchivableAttribute> inOrder[] = {graphicStyle(), graphicHatch(), graphicPattern(),
                                                                     gradientFill(), graphicShadow()};
    for (const auto &attribute : inOrder) {
        if (!attribute)
            break;
        attributes.push_back(attribute);
    }
    return attributes;
}

// Sorts the entries by their type, so the order between kinds does not matter. Of two entries of
// one kind the last is used, a null entry is ignored, and a kind absent from the list leaves the
// graphic's own attribute as it is.
void CLVGraphic::mapWithColorDictionaries(const AttributeList &attributes)
{
    std::shared_ptr<const CLVHatch> hatch;
    std::shared_ptr<const CLVPattern> pattern;
    std::shared_ptr<const CLVGraphicStyle> style;
    std::shared_ptr<const CLVGradientFill> gradient;
    std::shared_ptr<const CLVShadow> shadow;
    for (const auto &attribute : attributes) {
        if (auto h = std::dynamic_pointer_cast<const CLVHatch>(attribute))
            hatch = std::move(h);
        else if (auto p = std::dynamic_pointer_cast<const CLVPattern>(attribute))
            pattern = std::move(p);
        else if (auto s = std::dynamic_pointer_cast<const CLVGraphicStyle>(attribute))
            style = std::move(s);
        else if (auto g = std::dynamic_pointer_cast<const CLVGradientFill>(attribute))
            gradient = std::move(g);
        else if (auto sh = std::dynamic_pointer_cast<const CLVShadow>(attribute))
            shadow = std::move(sh);
    }
    if (hatch)
        setGraphicHatch(std::move(hatch));
    if (pattern)
        setGraphicPattern(std::move(pattern));
    if (style)
        setGraphicStyle(std::move(style));
    if (gradient)
        setGradientFill(std::move(gradient));
    if (shadow)
        setGraphicShadow(std::move(shadow));
}

} // namespace velloran
