#include "formats/svg/in/SvgPatterns.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVPattern.h"
#include "formats/svg/in/SvgShapeBuilding.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace velloran {

bool CLVSVGPattern::loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context,
                                       CLVError *error)
{
    const double one = 1;
    if (!parseSVGLength(svgkw::kWidth, svgAttribute(attributes, svgkw::kWidth), &one, size_.width, error, context.pixelFactor)
        || !parseSVGLength(svgkw::kHeight, svgAttribute(attributes, svgkw::kHeight), &one, size_.height, error, context.pixelFactor)
        || !parseSVGLength("x", svgAttribute(attributes, "x"), &one, reference_.x, error, context.pixelFactor)
        || !parseSVGLength("y", svgAttribute(attributes, "y"), &one, reference_.y, error, context.pixelFactor))
        return false;
    if (const std::string *units = svgAttribute(attributes, "patternContentUnits")) {
        if (units->empty())
            return setSVGParseError(error);
        boundingBoxUnits_ = *units == "objectBoundingBox";
    }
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

std::shared_ptr<const CLVPattern> CLVSVGPattern::clvPatternWithBounds(const Rect &bounds) const
{
    if (graphics_.empty())
        return nullptr;
    if (lastFill_ && lastFillContent_ == graphics_.size()
        && (!boundingBoxUnits_ || (lastFillSize_.width == bounds.width() && lastFillSize_.height == bounds.height())))
        return lastFill_;
    std::optional<QByteArray> tile;
    if (!boundingBoxUnits_) {
        tile = renderPatternTileImage(graphics_);
    } else {
        if (!(size_.width * bounds.width() > 0.002 && size_.height * bounds.height() > 0.002))
            return nullptr;
        std::vector<std::shared_ptr<CLVGraphic>> scaled;
        scaled.reserve(graphics_.size());
        const CLVAffineTrans scaling(AffineTransform::scaling(bounds.width(), bounds.height()));
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
            std::shared_ptr<CLVGraphic> copy = svgGraphicForTransform(graphic->copyWithZone(), scaling);
            if (!copy)
                continue;
            const Rect copied = copy->hiddenBounds();
            if (copied.width() > 0.002 && copied.height() > 0.002)
                scaled.push_back(std::move(copy));
        }
        if (scaled.empty())
            return nullptr;
        tile = renderPatternTileImage(scaled);
    }
    if (!tile)
        return nullptr;
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(kPNGImagePatternKey), PlistValue::data(*tile));
    properties.insert(QString::fromLatin1(kPatternFillKey), PlistValue::string(QStringLiteral("YES")));
    properties.insert(QString::fromLatin1(kPatternOverlayKey), PlistValue::string(QStringLiteral("NO")));
    lastFill_ = std::make_shared<const CLVPattern>(properties);
    lastFillSize_ = bounds.size;
    lastFillContent_ = graphics_.size();
    return lastFill_;
}

std::optional<QByteArray> renderPatternTileImage(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    std::optional<Rect> area;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const Rect drawn = graphic->visibleBounds();
        area = area ? unionRectWithLines(*area, drawn) : drawn;
    }
    if (!area)
        return std::nullopt;
    const double width = std::floor(area->width() + 0.5);
    const double height = std::floor(area->height() + 0.5);
    if (!(width >= 1 && height >= 1) || !std::isfinite(width) || !std::isfinite(height))
        return std::nullopt;
    const double scale = std::min({1.0, kSvgPatternTileMaximumSide / width, kSvgPatternTileMaximumSide / height});
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(Size{width, height}, scale);
    if (!context)
        return std::nullopt;
    {
        const GraphicsContextScope scope(*context);
        context->setFillColor(kWhiteGraphicsColor);
        context->fillRect({0, 0, width, height});
        context->concatTransform(AffineTransform::translation(-area->minX(), -area->minY()));
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            graphic->drawWithRect(graphic->visibleBounds(), nullptr, 2);
    }
    if (!context->finish())
        return std::nullopt;
    QImage image = context->takeImage();
    image.setDevicePixelRatio(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return std::nullopt;
    return png;
}

} // namespace velloran
