#include "model/image/CLVImage.h"

#include "foundation/CLVAffineTrans.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "model/graphic/CLVGraphicClass.h"
#include "platform/GraphicsContext.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace velloran {

namespace {

constexpr char kImageDataArchiveKey[] = "ImageDataDataArchive";
constexpr char kArchiveDataKey[] = "ArchiveData";

bool imageTransformIsIdentity(const AffineTransform &t)
{
    return std::abs(t.m11 - 1) <= 1e-4 && std::abs(t.m12) <= 1e-4 && std::abs(t.m21) <= 1e-4
           && std::abs(t.m22 - 1) <= 0.001 && std::abs(t.tX) <= 1e-4 && std::abs(t.tY) <= 1e-4;
}

bool bytesAreJpeg(const QByteArray &data)
{
    return data.startsWith("\xFF\xD8\xFF");
}

bool bytesArePng(const QByteArray &data)
{
    return data.startsWith("\x89PNG\r\n\x1A\n");
}

// The interlace method is the last byte of the IHDR chunk, which always comes first.
bool pngIsInterlaced(const QByteArray &data)
{
    constexpr qsizetype kInterlaceOffset = 8 + 8 + 12;
    return data.size() > kInterlaceOffset && data.at(kInterlaceOffset) != 0;
}

PlistValue imageNumber(double value)
{
    return PlistValue::string(compactNumberString(currentArchivePrecision(), value));
}

} // namespace

std::optional<QImage> decodeImageData(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > kImageMaximumEncodedBytes)
        return std::nullopt;
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kImageAllocationLimitMegabytes);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QByteArray CLVImage::svgImageLinkedData(bool interlaced)
{
    if (bytesAreJpeg(data_))
        return data_;
    // Qt writes no interlaced PNG: a picture read interlaced keeps its bytes, any other is written
    // plain, which every SVG reader shows alike.
    if (bytesArePng(data_) && (interlaced || !pngIsInterlaced(data_)))
        return data_;
    if (image_.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.save(&buffer, "PNG"))
        return {};
    return png;
}

QString CLVImage::svgImageLinkedFileExtension() const
{
    return bytesAreJpeg(data_) ? QStringLiteral("jpg") : QStringLiteral("png");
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

std::shared_ptr<CLVGraphic> CLVImage::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
    auto &image = static_cast<CLVImage &>(*copy);
    image.data_ = data_;
    image.image_ = image_;
    image.imagePoint_ = imagePoint_;
    image.transform_ = transform_;
    image.xlinkReference_ = xlinkReference_;
    return copy;
}

bool CLVImage::setImageData(const QByteArray &data)
{
    std::optional<QImage> decoded = decodeImageData(data);
    if (!decoded)
        return false;
    data_ = data;
    image_ = std::move(*decoded);
    invalidateBounds();
    return true;
}

Size CLVImage::sourceImageSize() const
{
    return image_.isNull() ? Size{} : Size{double(image_.width()), double(image_.height())};
}

void CLVImage::setImagePoint(Point point)
{
    imagePoint_ = point;
    invalidateBounds();
}

void CLVImage::scaleImage(const AffineTransform &transform, Point holdPoint)
{
    transform_.append(AffineTransform::translation(-holdPoint.x, -holdPoint.y));
    transform_.append(transform);
    transform_.append(AffineTransform::translation(holdPoint.x, holdPoint.y));
    invalidateBounds();
}

void CLVImage::moveBy(double dx, double dy)
{
    transform_.append(AffineTransform::translation(dx, dy));
}

void CLVImage::transformGraphic(const CLVAffineTrans &transform)
{
    transform_.append(transform);
    invalidateBounds();
}

Rect CLVImage::generateHiddenBounds()
{
    if (image_.isNull())
        return CLVGraphic::generateHiddenBounds();
    const Rect own{imagePoint_, sourceImageSize()};
    setHiddenBounds(transform_.transformPath(BezierPath::withRect(own)).controlPointBounds());
    setHiddenBoundsValid(true);
    return CLVGraphic::generateHiddenBounds();
}

void CLVImage::drawWithRect(const Rect &, const CLVColorModification *, int)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || image_.isNull())
        return;
    context->saveGraphicsState();
    context->concatTransform(transform_);
    context->drawImage(image_, Rect{imagePoint_, sourceImageSize()});
    context->restoreGraphicsState();
}

PlistDictionary CLVImage::propertyListRepresentation()
{
    PlistDictionary dictionary = CLVGraphic::propertyListRepresentation();
    if (!data_.isEmpty()) {
        PlistDictionary archive;
        archive.insert(QString::fromLatin1(kArchiveDataKey), PlistValue::data(data_));
        dictionary.insert(QString::fromLatin1(kImageDataArchiveKey), archive);
    }
    if (!imageTransformIsIdentity(transform_))
        dictionary.insert(QStringLiteral("ImageTransform"), plistFromTransformStruct(transform_));
    dictionary.insert(QStringLiteral("XImagePoint"), imageNumber(imagePoint_.x));
    dictionary.insert(QStringLiteral("YImagePoint"), imageNumber(imagePoint_.y));
    if (!xlinkReference_.isEmpty())
        dictionary.insert(QStringLiteral("XlinkReference"), PlistValue::string(xlinkReference_));
    return dictionary;
}

void CLVImage::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVGraphic::loadPropertyListRepresentation(propertyList);
    transform_ = AffineTransform::identity();
    const PlistValue &transform = propertyList.value(u"ImageTransform");
    if (transform.isDictionary()) {
        transform_ = transformStructFromPlist(transform.toDictionary());
    } else if (transform.isString()) {
        QByteArray scratch;
        transform_ = transformFromMatrixString(transform.toString(), scratch);
    }
    if (propertyList.contains(u"XImagePoint") && propertyList.contains(u"YImagePoint"))
        imagePoint_ = {plistDoubleValue(propertyList.value(u"XImagePoint")),
                       plistDoubleValue(propertyList.value(u"YImagePoint"))};
    QByteArray data;
    const PlistValue &archive = propertyList.value(QString::fromLatin1(kImageDataArchiveKey));
    if (archive.isDictionary())
        data = archive.toDictionary().value(QString::fromLatin1(kArchiveDataKey)).toData();
    if (data.isEmpty())
        data = propertyList.value(u"DataImage").toData();
    if (data.isEmpty())
        data = propertyList.value(u"PNG_Image").toData();
    if (!data.isEmpty())
        (void)setImageData(data);
    const PlistValue &reference = propertyList.value(u"XlinkReference");
    xlinkReference_ = reference.isString() ? reference.toString() : QString();
    if (!image_.isNull())
        invalidateBounds();
}

} // namespace velloran
