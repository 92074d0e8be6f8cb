#include "formats/svg/in/SvgPatterns.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVPattern.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QBrush>
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Patterns in an href chain followed at most: a longer chain is cut there, like a loop.
constexpr int kSvgPatternChainLimit = 64;
// Tile sides within this of a whole number of points repeat as one bitmap tile.
constexpr double kSvgPatternWholeTolerance = 0.001;
// The fills made for one bitmap at different phases that are kept.
constexpr std::size_t kSvgPatternPhasesKept = 256;

constexpr std::string_view kFrameNames[4] = {"x", "y", "width", "height"};

AffineTransform followedBy(AffineTransform first, const AffineTransform &then)
{
    first.append(then);
    return first;
}

bool readUnits(const SvgAttributes &attributes, std::string_view name, std::optional<bool> &boundingBox,
               CLVError *error)
{
    const std::string *units = svgAttribute(attributes, name);
    if (!units)
        return true;
    if (units->empty())
        return setSVGParseError(error);
    // Any other value leaves the default in force, as an unknown keyword does.
    if (*units == "objectBoundingBox")
        boundingBox = true;
    else if (*units == "userSpaceOnUse")
        boundingBox = false;
    return true;
}

const CLVSVGPattern *patternNamed(const std::optional<std::string> &reference, const SvgDefinitions &definitions)
{
    if (!reference)
        return nullptr;
    return xmlElementAs<CLVSVGPattern>(findSVGLink(*reference, definitions).element.get());
}

// The parallelogram the transform makes of the rectangle.
BezierPath mappedRect(const Rect &rect, const AffineTransform &transform)
{
    BezierPath path;
    path.moveTo(transform.transformPoint({rect.minX(), rect.minY()}));
    path.lineTo(transform.transformPoint({rect.maxX(), rect.minY()}));
    path.lineTo(transform.transformPoint({rect.maxX(), rect.maxY()}));
    path.lineTo(transform.transformPoint({rect.minX(), rect.maxY()}));
    path.closePath();
    return path;
}

double nonNegativeRemainder(double value, double period)
{
    const double remainder = std::fmod(value, period);
    return remainder < 0 ? remainder + period : remainder;
}

std::optional<QByteArray> pngOf(QImage image)
{
    image.setDevicePixelRatio(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // zlib's fastest level: a bitmap over a large shape holds millions of pixels, and the
    // tightest level takes seconds on them for a few percent of size.
    writer.setQuality(80);
    if (!writer.write(image))
        return std::nullopt;
    return png;
}

// Every tile over a bitmap of that many pixels whose top left lies at the origin in the drawing,
// when there are too many to draw one by one: one tile drawn at about the drawing's scale,
// repeated by a texture brush along the pattern's sides (the tile is resampled where its sides
// are turned or fractional).
std::optional<QImage> tilesByTexture(const std::vector<std::shared_ptr<CLVGraphic>> &content,
                                     const AffineTransform &builtToTile, const Rect &tile,
                                     const AffineTransform &patternToDrawing, Point origin, Size pixels)
{
    const double scale = std::sqrt(std::abs(patternToDrawing.determinant()));
    const double side = kSvgPatternTileMaximumSide;
    const Size tilePixels{std::clamp(std::ceil(tile.width() * scale), 1.0, side),
                          std::clamp(std::ceil(tile.height() * scale), 1.0, side)};
    if (!std::isfinite(tilePixels.width + tilePixels.height))
        return std::nullopt;
    const double sx = tilePixels.width / tile.width();
    const double sy = tilePixels.height / tile.height();
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(tilePixels);
    if (!context)
        return std::nullopt;
    {
        const GraphicsContextScope scope(*context);
        AffineTransform builtToPixels = builtToTile;
        builtToPixels.append(AffineTransform::translation(-tile.minX(), -tile.minY()));
        builtToPixels.append(AffineTransform::scaling(sx, sy));
        context->concatTransform(builtToPixels);
        for (const std::shared_ptr<CLVGraphic> &graphic : content)
            graphic->drawWithRect(graphic->visibleBounds(), nullptr, 2);
    }
    if (!context->finish())
        return std::nullopt;
    QImage tileImage = context->takeImage();
    tileImage.setDevicePixelRatio(1);
    QImage image(static_cast<int>(pixels.width), static_cast<int>(pixels.height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || tileImage.isNull())
        return std::nullopt;
    image.fill(Qt::transparent);
    AffineTransform tileToImage = AffineTransform::scaling(1 / sx, 1 / sy);
    tileToImage.append(AffineTransform::translation(tile.minX(), tile.minY()));
    tileToImage.append(patternToDrawing);
    tileToImage.append(AffineTransform::translation(-origin.x, -origin.y));
    QBrush brush(tileImage);
    brush.setTransform(toQTransform(tileToImage));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(image.rect(), brush);
    return image;
}

} // namespace

AffineTransform svgViewBoxFit(const Rect &viewBox, const Rect &viewport, std::uint32_t mask)
{
    double sx = viewport.width() / viewBox.width();
    double sy = viewport.height() / viewBox.height();
    if (!(mask & kSvgAlignNone)) {
        const double s = (mask & kSvgAlignSlice) ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
    }
    double tx = viewport.minX() - viewBox.minX() * sx;
    double ty = viewport.minY() - viewBox.minY() * sy;
    if (!(mask & kSvgAlignNone)) {
        const double spareX = viewport.width() - viewBox.width() * sx;
        const double spareY = viewport.height() - viewBox.height() * sy;
        tx += (mask & kSvgAlignXMid) ? spareX / 2 : (mask & kSvgAlignXMax) ? spareX : 0;
        ty += (mask & kSvgAlignYMid) ? spareY / 2 : (mask & kSvgAlignYMax) ? spareY : 0;
    }
    return {sx, 0, 0, sy, tx, ty};
}

bool CLVSVGPattern::loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                       SvgScratch &scratch, Size viewport, const CLVAffineTrans &contentTransform,
                                       CLVError *error)
{
    viewport_ = viewport;
    pixelFactor_ = context.pixelFactor;
    contentTransform_ = contentTransform;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string *text = svgAttribute(attributes, kFrameNames[i]);
        if (!text)
            continue;
        // Read here for its errors; what it means waits for the units, which may come by href.
        const double one = 1;
        double ignored = 0;
        if (!parseSVGLength(kFrameNames[i], text, &one, ignored, error, context.pixelFactor))
            return false;
        frame_[i] = *text;
    }
    if (!readUnits(attributes, "patternUnits", boundingBoxUnits_, error)
        || !readUnits(attributes, "patternContentUnits", contentBoundingBoxUnits_, error))
        return false;
    if (const std::string *text = svgAttribute(attributes, "patternTransform")) {
        CLVAffineTrans transform;
        if (!parseSVGTransform(*text, transform, error, context.pixelFactor))
            return false;
        patternTransform_ = transform;
    }
    if (const std::string *text = svgAttribute(attributes, svgkw::kViewBox)) {
        Rect box;
        if (!parseSVGViewBox(text, box, scratch, error, context.pixelFactor))
            return false;
        viewBox_ = box;
    }
    if (const std::string *text = svgAttribute(attributes, svgkw::kPreserveAspectRatio)) {
        std::uint32_t mask = kSvgAlignDefault;
        if (!parseSVGPreserveAspectRatio(text, mask, error))
            return false;
        aspectMask_ = mask;
    }
    const std::string *reference = svgLinkAttribute(attributes);
    if (reference)
        reference_ = *reference;
    if (const std::string *id = svgAttribute(attributes, svgkw::kId)) {
        if (id->empty())
            return setSVGParseError(error);
        setName(QString::fromUtf8(id->data(), qsizetype(id->size())));
    }
    return true;
}

void CLVSVGPattern::patternAddGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (graphic)
        graphics_.push_back(graphic);
}

CLVSVGPattern::Resolved CLVSVGPattern::resolve(const SvgDefinitions &definitions) const
{
    Resolved resolved;
    std::optional<bool> units;
    std::optional<bool> contentUnits;
    std::optional<AffineTransform> transform;
    std::optional<std::uint32_t> mask;
    std::vector<const CLVSVGPattern *> visited;
    for (const CLVSVGPattern *at = this; at && visited.size() < kSvgPatternChainLimit;
         at = patternNamed(at->reference_, definitions)) {
        // A pattern met again closes a loop: the chain ends with what it gave so far.
        if (std::find(visited.begin(), visited.end(), at) != visited.end())
            break;
        visited.push_back(at);
        for (std::size_t i = 0; i < 4; ++i) {
            if (!resolved.frame[i] && at->frame_[i])
                resolved.frame[i] = &*at->frame_[i];
        }
        if (!units)
            units = at->boundingBoxUnits_;
        if (!contentUnits)
            contentUnits = at->contentBoundingBoxUnits_;
        if (!transform)
            transform = at->patternTransform_;
        if (!resolved.viewBox)
            resolved.viewBox = at->viewBox_;
        if (!mask)
            mask = at->aspectMask_;
        if (!resolved.content && !at->graphics_.empty())
            resolved.content = at;
    }
    resolved.boundingBoxUnits = units.value_or(true);
    resolved.contentBoundingBoxUnits = contentUnits.value_or(false);
    resolved.patternTransform = transform.value_or(AffineTransform());
    resolved.aspectMask = mask.value_or(kSvgAlignDefault);
    return resolved;
}

namespace {

// Where the pattern's bitmap lies: one tile when the tiles lie square to the page with whole
// sides (whole), else every tile over the shape at once; its size in pixels, its top left in
// the drawing, and for one tile the whole pixels (the phase) it starts before the drawn bounds.
struct SvgPatternBitmap {
    bool whole = false;
    Size pixels;
    Point origin;
    std::uint64_t phaseX = 0;
    std::uint64_t phaseY = 0;
};

std::optional<SvgPatternBitmap> svgPatternBitmap(const AffineTransform &patternToDrawing, const Rect &tile, const Rect &drawn)
{
    SvgPatternBitmap bitmap;
    const double tileWidth = std::abs(patternToDrawing.m11) * tile.width();
    const double tileHeight = std::abs(patternToDrawing.m22) * tile.height();
    const bool square = std::abs(patternToDrawing.m12) < 1e-9 && std::abs(patternToDrawing.m21) < 1e-9;
    bitmap.whole = square && std::abs(tileWidth - std::round(tileWidth)) < kSvgPatternWholeTolerance
                   && std::abs(tileHeight - std::round(tileHeight)) < kSvgPatternWholeTolerance
                   && std::round(tileWidth) >= 1 && std::round(tileHeight) >= 1
                   && std::round(tileWidth) <= kSvgPatternTileMaximumSide
                   && std::round(tileHeight) <= kSvgPatternTileMaximumSide;
    if (bitmap.whole) {
        // The bitmap's top left lies a whole number of pixels (the phase) before the drawn
        // bounds' top left; what is left of a pixel moves the content inside the bitmap.
        bitmap.pixels = {std::round(tileWidth), std::round(tileHeight)};
        const Point lattice = patternToDrawing.transformPoint({tile.minX(), tile.minY()});
        const double intoX = nonNegativeRemainder(drawn.minX() - lattice.x, bitmap.pixels.width);
        const double intoY = nonNegativeRemainder(drawn.minY() - lattice.y, bitmap.pixels.height);
        bitmap.phaseX = std::min(static_cast<std::uint64_t>(std::floor(intoX)), static_cast<std::uint64_t>(bitmap.pixels.width) - 1);
        bitmap.phaseY = std::min(static_cast<std::uint64_t>(std::floor(intoY)), static_cast<std::uint64_t>(bitmap.pixels.height) - 1);
        bitmap.origin = {drawn.minX() - static_cast<double>(bitmap.phaseX), drawn.minY() - static_cast<double>(bitmap.phaseY)};
        return bitmap;
    }
    if (!(drawn.width() > 0 && drawn.height() > 0) || !std::isfinite(drawn.width() + drawn.height()))
        return std::nullopt;
    bitmap.pixels = {std::min<double>(std::ceil(drawn.width()), kSvgPatternTileMaximumSide),
                     std::min<double>(std::ceil(drawn.height()), kSvgPatternTileMaximumSide)};
    bitmap.origin = drawn.origin;
    return bitmap;
}

// The tiles the bitmap's area meets, each with the content clipped to it, as SVG's tiles hide
// their overflow; past the copies one drawing may make, the tiles are laid as a texture.
std::optional<QImage> drawSvgPatternTiles(const std::vector<std::shared_ptr<CLVGraphic>> &content, const AffineTransform &builtToTile,
                                          const Rect &tile, const AffineTransform &patternToDrawing,
                                          const AffineTransform &drawingToPattern, const SvgPatternBitmap &bitmap)
{
    const Point origin = bitmap.origin;
    const Size pixels = bitmap.pixels;
    // The tiles the bitmap's area meets, by their index along each side of the pattern.
    const AffineTransform imageToPattern = followedBy(AffineTransform::translation(origin.x, origin.y), drawingToPattern);
    double lowI = INFINITY, highI = -INFINITY, lowJ = INFINITY, highJ = -INFINITY;
    for (const Point corner : {Point{0, 0}, Point{pixels.width, 0}, Point{0, pixels.height}, Point{pixels.width, pixels.height}}) {
        const Point at = imageToPattern.transformPoint(corner);
        lowI = std::min(lowI, std::floor((at.x - tile.minX()) / tile.width()));
        highI = std::max(highI, std::floor((at.x - tile.minX()) / tile.width()));
        lowJ = std::min(lowJ, std::floor((at.y - tile.minY()) / tile.height()));
        highJ = std::max(highJ, std::floor((at.y - tile.minY()) / tile.height()));
    }
    const double tiles = (highI - lowI + 1) * (highJ - lowJ + 1);
    if (!(tiles <= kSvgPatternTilesOneByOne) || !(tiles * static_cast<double>(content.size()) <= kSvgPatternMaximumCopies))
        return tilesByTexture(content, builtToTile, tile, patternToDrawing, origin, pixels);
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(pixels);
    if (!context)
        return std::nullopt;
    {
        const GraphicsContextScope scope(*context);
        context->translate(-origin.x, -origin.y);
        for (double j = lowJ; j <= highJ; ++j) {
            for (double i = lowI; i <= highI; ++i) {
                const Rect placed{tile.minX() + i * tile.width(), tile.minY() + j * tile.height(), tile.width(), tile.height()};
                context->saveGraphicsState();
                context->clipToPath(mappedRect(placed, patternToDrawing));
                AffineTransform builtToDrawing = builtToTile;
                builtToDrawing.append(AffineTransform::translation(i * tile.width(), j * tile.height()));
                builtToDrawing.append(patternToDrawing);
                context->concatTransform(builtToDrawing);
                for (const std::shared_ptr<CLVGraphic> &graphic : content)
                    graphic->drawWithRect(graphic->visibleBounds(), nullptr, 2);
                (void)context->restoreGraphicsState();
            }
        }
    }
    if (!context->finish())
        return std::nullopt;
    return context->takeImage();
}

// The fill of the drawn tiles at the fill's opacity: overlapping content is not seen through
// itself.
std::shared_ptr<const CLVPattern> svgPatternFillOf(QImage image, double opacity)
{
    if (opacity < 1) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(image.rect(), QColor(0, 0, 0, static_cast<int>(std::lround(opacity * 255))));
    }
    const std::optional<QByteArray> png = pngOf(std::move(image));
    if (!png)
        return nullptr;
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(kPNGImagePatternKey), PlistValue::data(*png));
    properties.insert(QString::fromLatin1(kPatternFillKey), PlistValue::string(QStringLiteral("YES")));
    properties.insert(QString::fromLatin1(kPatternOverlayKey), PlistValue::string(QStringLiteral("NO")));
    return std::make_shared<const CLVPattern>(properties);
}

} // namespace

std::optional<Rect> CLVSVGPattern::tileFor(const Resolved &resolved, const Rect &box) const
{
    // The tile in the pattern's space: fractions of the bounding box, or user-space lengths
    // whose percentages are of the viewport.
    double frame[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!resolved.frame[i])
            continue;
        const bool horizontal = i % 2 == 0;
        const double reference = resolved.boundingBoxUnits ? 1 : horizontal ? viewport_.width : viewport_.height;
        if (!parseSVGLength(resolved.frame[i], &reference, frame[i], nullptr, resolved.boundingBoxUnits ? 1 : pixelFactor_))
            return std::nullopt;
    }
    Rect tile{frame[0], frame[1], frame[2], frame[3]};
    if (resolved.boundingBoxUnits) {
        if (!(box.width() > 0 && box.height() > 0))
            return std::nullopt;
        tile = {box.minX() + tile.minX() * box.width(), box.minY() + tile.minY() * box.height(),
                tile.width() * box.width(), tile.height() * box.height()};
    }
    if (!(tile.width() > 0 && tile.height() > 0) || !std::isfinite(tile.width() + tile.height() + tile.minX() + tile.minY()))
        return std::nullopt;
    return tile;
}

std::shared_ptr<const CLVPattern> CLVSVGPattern::phasedFill(std::uint64_t phaseX, std::uint64_t phaseY) const
{
    if (phaseX == 0 && phaseY == 0)
        return lastTile_;
    const auto found = phased_.find({phaseX, phaseY});
    if (found != phased_.end())
        return found->second;
    CLVMutablePattern placed(*lastTile_);
    placed.setXPhaseStart(phaseX);
    placed.setYPhaseStart(phaseY);
    auto fill = std::make_shared<const CLVPattern>(placed);
    if (phased_.size() >= kSvgPatternPhasesKept)
        phased_.clear();
    phased_.emplace(std::pair{phaseX, phaseY}, fill);
    return fill;
}

std::shared_ptr<const CLVPattern> CLVSVGPattern::clvPatternFor(const SvgDefinitions &definitions,
                                                               const SvgPatternTarget &target) const
{
    const Resolved resolved = resolve(definitions);
    if (!resolved.content)
        return nullptr;
    const Rect &box = target.userBounds;
    const std::optional<Rect> tileFound = tileFor(resolved, box);
    if (!tileFound)
        return nullptr;
    const Rect tile = *tileFound;

    // Content space to the tile at the pattern's origin: the view box fitted, else bounding-box
    // content scaled to the box; then moved to the tile's place.
    AffineTransform contentToTile;
    if (resolved.viewBox && resolved.viewBox->width() > 0 && resolved.viewBox->height() > 0)
        contentToTile = svgViewBoxFit(*resolved.viewBox, {0, 0, tile.width(), tile.height()}, resolved.aspectMask);
    else if (resolved.contentBoundingBoxUnits)
        contentToTile = AffineTransform::scaling(box.width(), box.height());
    contentToTile.append(AffineTransform::translation(tile.minX(), tile.minY()));
    // The content was built in the drawing under the transform of where the pattern stands.
    const std::optional<AffineTransform> builtToContent = resolved.content->contentTransform_.inverted();
    if (!builtToContent)
        return nullptr;
    const AffineTransform patternToDrawing = followedBy(resolved.patternTransform, target.userToDrawing);
    const std::optional<AffineTransform> drawingToPattern = patternToDrawing.inverted();
    if (!drawingToPattern)
        return nullptr;
    const std::optional<SvgPatternBitmap> bitmap = svgPatternBitmap(patternToDrawing, tile, target.drawnBounds);
    if (!bitmap)
        return nullptr;
    const bool whole = bitmap->whole;
    const Size pixels = bitmap->pixels;
    const Point origin = bitmap->origin;

    // The key of the bitmap: where it lies against the tiles and everything that shapes them.
    const double offsetX = whole ? nonNegativeRemainder(origin.x - patternToDrawing.transformPoint(tile.origin).x, pixels.width) : origin.x;
    const double offsetY = whole ? nonNegativeRemainder(origin.y - patternToDrawing.transformPoint(tile.origin).y, pixels.height) : origin.y;
    std::vector<double> key{static_cast<double>(whole), pixels.width, pixels.height, offsetX, offsetY,
                            tile.width(), tile.height(),
                            patternToDrawing.m11, patternToDrawing.m12, patternToDrawing.m21, patternToDrawing.m22,
                            contentToTile.m11, contentToTile.m22, contentToTile.tX - tile.minX(), contentToTile.tY - tile.minY(),
                            static_cast<double>(resolved.content->graphics_.size())};
    if (!whole)
        key.insert(key.end(), {patternToDrawing.tX, patternToDrawing.tY, tile.minX(), tile.minY()});
    const double opacity = std::clamp(std::isfinite(target.fillOpacity) ? target.fillOpacity : 1.0, 0.0, 1.0);
    key.push_back(opacity);
    key.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(resolved.content)));
    if (key != lastKey_ || !lastTile_) {
        lastTile_.reset();
        phased_.clear();
        lastKey_.clear();
        std::optional<QImage> image = drawSvgPatternTiles(resolved.content->graphics_, followedBy(*builtToContent, contentToTile), tile,
                                                          patternToDrawing, *drawingToPattern, *bitmap);
        if (!image)
            return nullptr;
        lastTile_ = svgPatternFillOf(std::move(*image), opacity);
        if (!lastTile_)
            return nullptr;
        lastKey_ = std::move(key);
    }
    return phasedFill(bitmap->phaseX, bitmap->phaseY);
}

} // namespace velloran
