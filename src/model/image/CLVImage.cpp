#include "model/image/CLVImage.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/ArchivedImage.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/ArchivedData.h"
#include "model/document/CLVDrawingVersion.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char kImageDataDataArchiveKey[] = "ImageDataDataArchive";
constexpr char kImageFlippedKey[] = "ImageFlipped";
constexpr char kImageTransformKey[] = "ImageTransform";
constexpr char kPngImageKey[] = "PNG_Image";
constexpr char kXlinkReferenceKey[] = "XlinkReference";
constexpr char kXImagePointKey[] = "XImagePoint";
constexpr char kYImagePointKey[] = "YImagePoint";
constexpr char kCompositeOperationKey[] = "CompositeOperation";
constexpr char kImagePercentKey[] = "ImagePercent";
constexpr char kCurrentFrameKey[] = "CurrentFrame";
constexpr char kAnimateImageKey[] = "AnimateImage";
constexpr char kPostSnowLeopardChangesImageKey[] = "PostSnowLeopardChangesImage";
// Data this short holds no picture.
constexpr qsizetype kShortestImageData = 9;

QString imageKey(const char *key)
{
    return QString::fromLatin1(key);
}

struct ImageCompositeRow {
    ImageCompositeOperation operation;
    const char *name;
    BlendMode drawing;
};
constexpr ImageCompositeRow kImageCompositeRows[] = {
    {ImageCompositeOperation::Clear, "Composite Clear", BlendMode::Clear},
    {ImageCompositeOperation::Copy, "Composite Copy", BlendMode::Copy},
    {ImageCompositeOperation::SourceOver, "Source Over", BlendMode::Normal},
    {ImageCompositeOperation::SourceIn, "Source In", BlendMode::SourceIn},
    {ImageCompositeOperation::SourceOut, "Source Out", BlendMode::SourceOut},
    {ImageCompositeOperation::SourceAtop, "Source Atop", BlendMode::SourceAtop},
    {ImageCompositeOperation::DestinationOver, "Destination Over", BlendMode::DestinationOver},
    {ImageCompositeOperation::DestinationIn, "Destination In", BlendMode::DestinationIn},
    {ImageCompositeOperation::DestinationOut, "Destination Out", BlendMode::DestinationOut},
    {ImageCompositeOperation::DestinationAtop, "Destination Atop", BlendMode::DestinationAtop},
    {ImageCompositeOperation::Xor, "XOR", BlendMode::Xor},
    {ImageCompositeOperation::PlusDarker, "Plus Darker", BlendMode::PlusDarker},
    {ImageCompositeOperation::PlusLighter, "Plus Lighter", BlendMode::PlusLighter},
};

const ImageCompositeRow &imageCompositeRow(ImageCompositeOperation operation)
{
    for (const ImageCompositeRow &row : kImageCompositeRows)
        if (row.operation == operation)
            return row;
    return kImageCompositeRows[2];
}

// The interlace method is the last byte of the IHDR chunk, which always comes first.
bool pngIsInterlaced(const QByteArray &data)
{
    constexpr qsizetype kInterlaceOffset = 8 + 8 + 12;
    return data.size() > kInterlaceOffset && data.at(kInterlaceOffset) != 0;
}

} // namespace

CLVImage::CLVImage()
{
    // A picture has no frame line until the user gives it one.
    CLVMutableGraphicStyle style(*CLVGraphicStyle::sharedDefaultDefault());
    style.setDrawsLine(false);
    setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    setGraphicTransform(CLVAffineTrans());
}

const CLVGraphicClass &CLVImage::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVImageClassName,
        .superclass = &CLVGraphic::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVImage>,
        .menuNameKey = "Image",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVImage::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVJPGImage::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVJPGImageClassName,
        .superclass = &CLVImage::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVJPGImage>,
        .menuNameKey = "Image",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVJPGImage::graphicClass() const
{
    return staticGraphicClass();
}

QString imageCompositeOperationName(ImageCompositeOperation operation)
{
    return QString::fromLatin1(imageCompositeRow(operation).name);
}

ImageCompositeOperation imageCompositeOperationFromName(const QString &name)
{
    for (const ImageCompositeRow &row : kImageCompositeRows)
        if (name == QLatin1String(row.name))
            return row.operation;
    return ImageCompositeOperation::SourceOver;
}

std::shared_ptr<CLVGraphic> CLVImage::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
    auto &image = static_cast<CLVImage &>(*copy);
    image.image_ = image_;
    image.imageData_ = imageData_;
    image.imagePoint_ = imagePoint_;
    image.currentFrame_ = currentFrame_;
    image.compositeOperation_ = compositeOperation_;
    image.setImageFraction(imageFraction());
    image.sourceGraphic_ = sourceGraphic_ ? sourceGraphic_->copyWithZone() : nullptr;
    image.xlinkReference_ = xlinkReference_;
    return copy;
}

std::shared_ptr<CLVImage> CLVImage::imageGraphicWithImage(const QImage &image, Point origin,
                                                          const std::optional<QByteArray> &data)
{
    if (image.isNull())
        return nullptr;
    std::shared_ptr<CLVImage> graphic = data && dataIsJpeg(*data) ? std::make_shared<CLVJPGImage>()
                                                                  : std::make_shared<CLVImage>();
    graphic->setImage(image);
    graphic->setStoredImageData(data);
    graphic->setImagePoint(origin);
    graphic->generateAllBounds();
    return graphic;
}

std::shared_ptr<CLVGraphic> CLVImage::bmpImageGraphic(const QByteArray &data, CLVDocument &document)
{
    (void)document;
    // Only a BMP: the reader is the document's route for that one form, not for any picture.
    if (!data.startsWith("BM"))
        return nullptr;
    const std::optional<QImage> image = imageWithData(data);
    return image ? imageGraphicWithImage(*image, {}, data) : nullptr;
}

void CLVImage::setImage(QImage image)
{
    image_ = std::move(image);
    invalidateBounds();
}

bool CLVImage::setImageData(const QByteArray &data)
{
    std::optional<QImage> decoded = imageWithData(data);
    if (!decoded)
        return false;
    imageData_ = data;
    setImage(std::move(*decoded));
    return true;
}

Size CLVImage::sourceImageSize() const
{
    return image_.isNull() ? Size{} : Size{double(image_.width()), double(image_.height())};
}

AffineTransform CLVImage::combinedTransforms() const
{
    const CLVAffineTrans *transform = graphicTransform();
    return transform ? static_cast<const AffineTransform &>(*transform) : AffineTransform::identity();
}

void CLVImage::scaleImage(const AffineTransform &transform, Point holdPoint)
{
    CLVAffineTrans combined(combinedTransforms());
    combined.append(AffineTransform::translation(-holdPoint.x, -holdPoint.y));
    combined.append(transform);
    combined.append(AffineTransform::translation(holdPoint.x, holdPoint.y));
    setGraphicTransform(combined);
    invalidateBounds();
}

std::uint64_t CLVImage::storedBytes() const
{
    if (imageData_ && !imageData_->isEmpty())
        return std::uint64_t(imageData_->size());
    return image_.isNull() ? 0 : std::uint64_t(image_.sizeInBytes());
}

void CLVImage::buildImageFromImageData()
{
    if (!imageData_ || imageData_->size() < kShortestImageData)
        return;
    if (std::optional<QImage> decoded = imageWithData(*imageData_))
        setImage(std::move(*decoded));
}

void CLVImage::buildImageWithNewData(const QByteArray &data)
{
    if (data.size() < kShortestImageData)
        return;
    std::optional<QImage> decoded = imageWithData(data);
    if (!decoded)
        return;
    // The shape on the page stays: the new pixels are scaled into the old picture's size.
    const Size old = sourceImageSize();
    if (!image_.isNull() && (decoded->width() != image_.width() || decoded->height() != image_.height())) {
        CLVAffineTrans transform(combinedTransforms());
        transform.translate(imagePoint_.x, imagePoint_.y);
        transform.scale(old.width / decoded->width(), old.height / decoded->height());
        transform.translate(-imagePoint_.x, -imagePoint_.y);
        setGraphicTransform(transform);
    }
    image_ = std::move(*decoded);
    imageData_ = data;
    invalidateBounds();
}

void CLVImage::replaceImage(QImage image)
{
    const Point origin = hiddenBounds().origin;
    // The bytes kept were the old picture's: left, the drawing would store that one.
    imageData_.reset();
    setImage(std::move(image));
    const Point now = hiddenBounds().origin;
    moveBy(origin.x - now.x, origin.y - now.y);
    invalidateBounds();
}

QByteArray CLVImage::svgImageLinkedData(bool interlaced)
{
    if (imageData_ && dataIsJpeg(*imageData_))
        return *imageData_;
    // Qt writes no interlaced PNG: a picture read interlaced keeps its bytes, any other is written
    // plain, which every SVG reader shows alike.
    if (imageData_ && isPngImageData(*imageData_) && (interlaced || !pngIsInterlaced(*imageData_)))
        return *imageData_;
    return pngDataOfImage(image_);
}

QString CLVImage::svgImageLinkedFileExtension() const
{
    return imageData_ && dataIsJpeg(*imageData_) ? QStringLiteral("jpg") : QStringLiteral("png");
}

Rect CLVImage::generateHiddenBounds()
{
    const Size size = sourceImageSize();
    const AffineTransform transform = combinedTransforms();
    const Point corners[] = {transform.transformPoint(imagePoint_),
                             transform.transformPoint({imagePoint_.x + size.width, imagePoint_.y}),
                             transform.transformPoint({imagePoint_.x, imagePoint_.y + size.height}),
                             transform.transformPoint({imagePoint_.x + size.width, imagePoint_.y + size.height})};
    // The corners' extremes: a union of rectangles would drop the flat ones of an edge-on picture.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point &corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    const Rect bounds{minX, minY, maxX - minX, maxY - minY};
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

void CLVImage::moveBy(double dx, double dy)
{
    CLVAffineTrans transform(combinedTransforms());
    // After the picture's own transform: the whole picture moves on the page.
    transform.append(AffineTransform::translation(dx, dy));
    setGraphicTransform(transform);
}

void CLVImage::transformGraphic(const CLVAffineTrans &transform)
{
    CLVAffineTrans combined(combinedTransforms());
    combined.append(transform);
    setGraphicTransform(combined);
    invalidateBounds();
}

std::shared_ptr<CLVGraphic> CLVImage::flipWithFlipSpec(int flipSpec)
{
    transformGraphic(flipTransformWithFlipSpec(flipSpec, nativeCenterGraphic()));
    return CLVGraphic::flipWithFlipSpec(flipSpec);
}

PlistDictionary CLVImage::propertyListRepresentation()
{
    PlistDictionary propertyList = CLVGraphic::propertyListRepresentation();
    addImageArchiveToDictionary(propertyList);
    const AffineTransform transform = combinedTransforms();
    if (transformIsNotIdentity(transform))
        propertyList.insert(imageKey(kImageTransformKey), plistFromTransform(&transform));
    const int digits = currentArchivePrecision();
    propertyList.insert(imageKey(kXImagePointKey), PlistValue::string(compactNumberString(digits, imagePoint_.x)));
    propertyList.insert(imageKey(kYImagePointKey), PlistValue::string(compactNumberString(digits, imagePoint_.y)));
    propertyList.insert(imageKey(kCompositeOperationKey), PlistValue::string(imageCompositeOperationName(compositeOperation_)));
    propertyList.insert(imageKey(kImagePercentKey), PlistValue::string(compactNumberString(digits, 1)));
    propertyList.insert(imageKey(kCurrentFrameKey), PlistValue::string(QString::number(currentFrame_)));
    if (sourceGraphic_)
        propertyList.insert(QStringLiteral("ImageSource"), sourceGraphic_->propertyListRepresentation());
    propertyList.insert(imageKey(kAnimateImageKey), PlistValue::string(QStringLiteral("NO")));
    propertyList.insert(imageKey(kPostSnowLeopardChangesImageKey), PlistValue::string(QStringLiteral("YES")));
    if (!xlinkReference_.isEmpty())
        propertyList.insert(imageKey(kXlinkReferenceKey), PlistValue::string(xlinkReference_));
    return propertyList;
}

void CLVImage::addImageArchiveToDictionary(PlistDictionary &propertyList)
{
    if (image_.isNull())
        return;
    std::optional<CLVDataArchive> archive = CLVDataArchive::withImage(image_, imageData_);
    if (!archive) {
        propertyList.insert(imageKey(kImageFlippedKey), PlistValue::string(QStringLiteral("NO")));
        return;
    }
    archive->setArchiveStoreRef(archiveStoreRef());
    const PlistValue written = archive->propertyListRepresentation();
    archive->setArchiveStoreRef(nullptr);
    // Bytes of their own are stored as such; a picture without them is stored as PNG.
    if (imageData_) {
        propertyList.insert(imageKey(kImageDataDataArchiveKey), written);
    } else {
        propertyList.insert(imageKey(kImageFlippedKey), PlistValue::string(QStringLiteral("NO")));
        propertyList.insert(imageKey(kImagePNGDataArchiveKey), written);
    }
}

void CLVImage::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVGraphic::loadPropertyListRepresentation(propertyList);
    CLVAffineTrans transform;
    if (const PlistValue &value = propertyList.value(imageKey(kImageTransformKey)); value.isDictionary()) {
        transform = transformFromPlist(value.toDictionary());
    } else if (value.isString()) {
        QByteArray scratch;
        transform = CLVAffineTrans(transformFromMatrixString(value.toString(), scratch));
    }
    currentFrame_ = propertyList.value(imageKey(kCurrentFrameKey)).toString().toLongLong();
    compositeOperation_ = imageCompositeOperationFromName(propertyList.value(imageKey(kCompositeOperationKey)).toString());
    const PlistValue &x = propertyList.value(imageKey(kXImagePointKey));
    const PlistValue &y = propertyList.value(imageKey(kYImagePointKey));
    if (!x.isNone() && !y.isNone())
        imagePoint_ = {plistDoubleValue(x), plistDoubleValue(y)};
    setGraphicTransform(transform);
    const PlistValue &reference = propertyList.value(imageKey(kXlinkReferenceKey));
    xlinkReference_ = reference.isString() ? reference.toString() : QString();

    // The picture: from its data archive, else its raw bytes, else a PNG archive, else raw PNG bytes.
    const auto readArchive = [this](const PlistValue &value) {
        CLVDataArchive archive;
        archive.setArchiveStoreRef(archiveStoreRef());
        archive.loadPropertyListRepresentation(value);
        archive.setArchiveStoreRef(nullptr);
        return archive;
    };
    if (const PlistValue &value = propertyList.value(imageKey(kImageDataDataArchiveKey)); !value.isNone()) {
        const CLVDataArchive archive = readArchive(value);
        imageData_ = archive.archiveData();
        image_ = archive.archiveImage();
        if (image_.isNull())
            buildImageFromImageData();
    } else if (const PlistValue &raw = propertyList.value(imageKey(kDataImageKey)); raw.type() == PlistValue::Type::Data) {
        imageData_ = raw.toData();
        buildImageFromImageData();
    }
    if (image_.isNull()) {
        if (const PlistValue &value = propertyList.value(imageKey(kImagePNGDataArchiveKey)); !value.isNone()) {
            const CLVDataArchive archive = readArchive(value);
            image_ = archive.archiveImage();
            if (image_.isNull() && archive.archiveData())
                image_ = imageWithData(*archive.archiveData()).value_or(QImage());
        }
    }
    if (image_.isNull()) {
        if (const PlistValue &raw = propertyList.value(imageKey(kPngImageKey)); raw.type() == PlistValue::Type::Data)
            (void)setImageData(raw.toData());
    }
    invalidateBounds();
}

} // namespace velloran
