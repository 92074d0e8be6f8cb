// The image graphic's drawing: the picture under its compositing operation.
#include "model/image/CLVImage.h"

#include "foundation/PlaneGeometry.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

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

} // namespace

void CLVImage::drawWithRect(const Rect &rect, const CLVColorModification *, int)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || image_.isNull() || !rectsIntersect(rect, visibleBounds()))
        return;
    // The picture's transform is for the picture alone: the graphics drawn after it keep the page's.
    context->saveGraphicsState();
    if (compositeOperation_ != ImageCompositeOperation::SourceOver)
        context->setBlendMode(drawingBlendMode(compositeOperation_));
    context->concatTransform(combinedTransforms());
    const Size size = sourceImageSize();
    context->drawImage(image_, Rect{imagePoint_.x, imagePoint_.y, size.width, size.height});
    context->restoreGraphicsState();
}

} // namespace velloran
