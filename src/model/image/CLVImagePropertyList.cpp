// The stored form of an image graphic: the keys it writes, the order in which it reads them back
// (older drawings' image keys included, flipped as the release that wrote them needs), and the
// dictionaries with which the file readers make new image graphics for the graphic factory.
#include "model/image/CLVImage.h"
#include "model/image/ImageGraphicDictionaries.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/images/InstantAlphaMask.h"
#include "foundation/ArchivedImage.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NSRUnarchiver.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/ArchivedData.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicTag.h"

#include <cmath>
#include <string_view>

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
constexpr char kImageInterpolateKey[] = "ImageInterpolate";
constexpr char kImageSourceKey[] = "ImageSource";
constexpr char kImageDashPatternKey[] = "ImageDashPattern";
constexpr char kPostSnowLeopardChangesImageKey[] = "PostSnowLeopardChangesImage";
// Below this the linear part of a stored transform maps the picture onto a line or a point.
constexpr double kSingularDeterminant = 6e-6;
// Pictures and stored bounds this small are not fitted into one another.
constexpr double kSmallestHonouredImageSide = 0.5;
constexpr double kSmallestHonouredBoundsSide = 2;

QString plistImageKey(const char *key)
{
    return QString::fromLatin1(key);
}

PlistValue plistYesNo(bool flag)
{
    return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO"));
}

// How many sources deep the graphic being read lies, counted on the reading thread: a chain of
// images made from images, each holding the one before, must not exhaust the thread's stack.
thread_local int imageSourceDepth = 0;

// A transform that is not finite, or whose linear part is singular, places nothing: identity.
CLVAffineTrans soundImageTransform(const AffineTransform &transform)
{
    const double coefficients[] = {transform.m11, transform.m12, transform.m21, transform.m22, transform.tX, transform.tY};
    for (const double c : coefficients)
        if (!std::isfinite(c))
            return CLVAffineTrans();
    const double determinant = transform.m11 * transform.m22 - transform.m12 * transform.m21;
    if (!std::isfinite(determinant) || std::fabs(determinant) < kSingularDeterminant)
        return CLVAffineTrans();
    return CLVAffineTrans(transform);
}

// The stored dictionary's coefficients as written, before the reader makes them sound.
AffineTransform rawTransformOfPlist(const PlistDictionary &dictionary)
{
    const auto coefficient = [&dictionary](const char *key) { return plistDoubleValue(dictionary.value(QString::fromLatin1(key))); };
    return {coefficient("coefficientM11"), coefficient("coefficientM12"), coefficient("coefficientM21"),
            coefficient("coefficientM22"), coefficient("coefficientTX"),  coefficient("coefficientTY")};
}

std::optional<QString> storedString(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(plistImageKey(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The bitmap of an older archive of a picture: a typedstream image record (flipped when the
// release that wrote it stored it upside down, which for the "Image" key concerns JPEG records
// only), else whatever picture the bytes decode to, kept as it is.
QImage legacyArchivedBitmap(const QByteArray &bytes, const CLVDrawingVersion *version, const char *key,
                            const std::optional<QString> &imageFlipped)
{
    const NSRValue root = NSRUnarchiver::unarchiveObjectWithData(bytes);
    if (const NSRUnarchiverCGimage *record = root.toImage()) {
        QImage bitmap = record->unarchiveCGImageRef();
        const bool jpegRecord = record->unarchiveImageType().compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
        const bool flipByKind = std::string_view(key) != kImageDataKey || jpegRecord;
        if (version && flipByKind && version->shouldFlipWithKey(plistImageKey(key), imageFlipped))
            bitmap = bitmap.mirrored(false, true);
        return bitmap;
    }
    return imageFromArchivedBytes(bytes);
}

} // namespace

PlistDictionary CLVImage::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVGraphic::propertyListWith(writing);
    addImageArchiveToDictionary(propertyList);
    const AffineTransform transform = combinedTransforms();
    if (graphicTransform() && transformIsNotIdentity(transform))
        propertyList.insert(plistImageKey(kImageTransformKey), plistFromTransform(&transform, writing));
    const int digits = writing.digits;
    propertyList.insert(plistImageKey(kXImagePointKey), PlistValue::string(compactNumberString(digits, imagePoint_.x)));
    propertyList.insert(plistImageKey(kYImagePointKey), PlistValue::string(compactNumberString(digits, imagePoint_.y)));
    propertyList.insert(plistImageKey(kCompositeOperationKey),
                        PlistValue::string(compositeOperationName(std::uint64_t(compositeOperation_), false)));
    // The fraction itself, 0 to 1, whatever the key's name says.
    propertyList.insert(plistImageKey(kImagePercentKey), PlistValue::string(compactNumberString(digits, imageFraction_)));
    propertyList.insert(plistImageKey(kCurrentFrameKey), PlistValue::string(QString::number(currentFrame_)));
    if (sourceGraphic_)
        propertyList.insert(plistImageKey(kImageSourceKey), sourceGraphic_->propertyListWith(writing));
    propertyList.insert(plistImageKey(kAnimateImageKey), plistYesNo(animateImage_));
    if (!interpolatesImage_)
        propertyList.insert(plistImageKey(kImageInterpolateKey), plistYesNo(false));
    // Readers of library items take an item's icon graphic only from dictionaries carrying it.
    propertyList.insert(plistImageKey(kPostSnowLeopardChangesImageKey), plistYesNo(true));
    if (dashPattern_ && dashPattern_->dash() && dashPattern_->countDash() >= 1) {
        const PlistDictionary dash = dashPattern_->propertyListWith(writing);
        if (!dash.isEmpty())
            propertyList.insert(plistImageKey(kImageDashPatternKey), dash);
    }
    if (!xlinkReference_.isEmpty())
        propertyList.insert(plistImageKey(kXlinkReferenceKey), PlistValue::string(xlinkReference_));
    return propertyList;
}

void CLVImage::addImageArchiveToDictionary(PlistDictionary &propertyList)
{
    // A masked picture is stored unmasked, with the mask beside it to apply again on reading.
    const bool masked = instantAlphaMaskIsActive() && maskBackingImage_;
    const QImage &unmasked = masked && !maskBackingDrawnImage_.isNull() ? maskBackingDrawnImage_ : image_;
    if (masked)
        propertyList.insert(QString::fromLatin1(kAlphaMaskKey), sumAlphaMask_->propertyListRepresentation());
    // Bytes of their own are stored as such, through the store. Bytes that decode to no picture
    // are not: the archive holds a picture beside its bytes, and without one it would be written
    // empty, reading back as an image without bytes.
    if (imageData_ && !unmasked.isNull()) {
        CLVDataArchive archive = CLVDataArchive::withImage(unmasked, imageData_).value_or(CLVDataArchive());
        archive.setArchiveStoreRef(archiveStoreRef());
        const PlistValue written = archive.propertyListRepresentation();
        archive.setArchiveStoreRef(nullptr);
        propertyList.insert(plistImageKey(kImageDataDataArchiveKey), written);
        return;
    }
    if (image_.isNull())
        return;
    // A picture without bytes (rendered, recoloured, read flipped) is stored as PNG.
    propertyList.insert(plistImageKey(kImageFlippedKey), plistYesNo(false));
    std::optional<CLVDataArchive> archive = CLVDataArchive::withImage(unmasked);
    if (!archive)
        return;
    archive->setArchiveStoreRef(archiveStoreRef());
    const PlistValue written = archive->propertyListRepresentation();
    archive->setArchiveStoreRef(nullptr);
    propertyList.insert(plistImageKey(kImagePNGDataArchiveKey), written);
}

void CLVImage::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVAffineTrans transform;

    // The graphic this one was rendered from, through the factory like any stored graphic; a
    // chain deeper than any conversion makes is dropped rather than read down to the last link.
    sourceGraphic_.reset();
    if (const PlistValue &source = propertyList.value(plistImageKey(kImageSourceKey)); source.isDictionary()) {
        if (imageSourceDepth < kMaximumImageSourceDepth) {
            ++imageSourceDepth;
            sourceGraphic_ = nestedGraphicWithPropertyListRepresentation(source);
            --imageSourceDepth;
        }
    }

    CLVGraphic::loadPropertyListRepresentation(propertyList);
    const Rect storedBounds = CLVGraphic::hiddenBounds();

    compositeOperation_ = ImageCompositeOperation(
        compositeOperationFromString(propertyList.value(plistImageKey(kCompositeOperationKey)).toString(), false));
    currentFrame_ = propertyList.value(plistImageKey(kCurrentFrameKey)).toString().toLongLong();
    if (const PlistValue &value = propertyList.value(plistImageKey(kImageTransformKey)); value.isDictionary()) {
        const AffineTransform raw = rawTransformOfPlist(value.toDictionary());
        transform = soundImageTransform(raw).isIdentity() ? CLVAffineTrans() : transformFromPlist(value.toDictionary());
    } else if (value.isString()) {
        QByteArray scratch;
        transform = soundImageTransform(transformFromMatrixString(value.toString(), scratch));
    }
    if (const PlistValue &fraction = propertyList.value(plistImageKey(kImagePercentKey)); !fraction.isNone()) {
        const double value = plistDoubleValue(fraction);
        imageFraction_ = std::isfinite(value) ? value : 1.0;
    }
    const PlistValue &x = propertyList.value(plistImageKey(kXImagePointKey));
    const PlistValue &y = propertyList.value(plistImageKey(kYImagePointKey));
    if (!x.isNone() && !y.isNone()) {
        const Point point{plistDoubleValue(x), plistDoubleValue(y)};
        imagePoint_ = std::isfinite(point.x) && std::isfinite(point.y) ? point : Point{};
    }
    setGraphicTransform(transform);
    if (const PlistValue &animate = propertyList.value(plistImageKey(kAnimateImageKey)); !animate.isNone())
        animateImage_ = animate.isString() && animate.toString() == QLatin1String("YES");
    const PlistValue &interpolate = propertyList.value(plistImageKey(kImageInterpolateKey));
    interpolatesImage_ = !(interpolate.isString() && interpolate.toString() == QLatin1String("NO"));

    const auto readArchive = [this](const PlistValue &value) {
        CLVDataArchive archive;
        archive.setArchiveStoreRef(archiveStoreRef());
        archive.loadPropertyListRepresentation(value);
        archive.setArchiveStoreRef(nullptr);
        return archive;
    };
    const CLVDrawingVersion *version = drawingVersionWeak();
    const std::optional<QString> imageFlipped = storedString(propertyList, kImageFlippedKey);
    // Without touching the bounds just read: the picture is fitted into them.
    collapseInstantAlphaMask();
    image_ = QImage();
    imageValue_.reset();
    imageData_.reset();

    // The picture with its own bytes, which win over every other key.
    if (const PlistValue &value = propertyList.value(plistImageKey(kImageDataDataArchiveKey)); !value.isNone()) {
        const CLVDataArchive archive = readArchive(value);
        if (archive.archiveData()) {
            imageData_ = archive.archiveData();
            // The archive's picture is a GIF's first frame alone: an animation is decoded whole.
            if (!archive.archiveImage().isNull() && imageFileKindOfData(*imageData_) != ImageFileKind::GIF)
                setImage(archive.archiveImage());
            else
                buildImageFromImageData();
        }
        // A release stored bounds the picture was to fill exactly.
        const Size size = sourceImageSize();
        if (version && version->shouldHonorImageBounds() && size.width > kSmallestHonouredImageSide
            && size.height > kSmallestHonouredImageSide && storedBounds.size.width > kSmallestHonouredBoundsSide
            && storedBounds.size.height > kSmallestHonouredBoundsSide) {
            imagePoint_ = {};
            setGraphicTransform(CLVAffineTrans(AffineTransform{storedBounds.size.width / size.width, 0, 0,
                                                               storedBounds.size.height / size.height,
                                                               storedBounds.origin.x, storedBounds.origin.y}));
        }
    } else if (const PlistValue &raw = propertyList.value(plistImageKey(kDataImageKey)); raw.type() == PlistValue::Type::Data) {
        // Kept even when they decode to no picture: kinds of their own (placed PDF pages) read them.
        imageData_ = raw.toData();
        buildImageFromImageData();
    }

    // Older drawings: an archived picture, re-encoded as PNG, which becomes the bytes.
    if (image_.isNull() && !imageData_) {
        QImage legacy;
        if (const PlistValue &value = propertyList.value(plistImageKey(kImageArchiveDataArchiveKey)); !value.isNone()) {
            const CLVDataArchive archive = readArchive(value);
            legacy = archive.archiveImage();
            if (legacy.isNull() && archive.archiveData())
                legacy = legacyArchivedBitmap(*archive.archiveData(), version, kImageArchiveDataArchiveKey, imageFlipped);
        } else if (const PlistValue &old = propertyList.value(plistImageKey(kImageDataKey)); old.type() == PlistValue::Type::Data) {
            legacy = legacyArchivedBitmap(old.toData(), version, kImageDataKey, imageFlipped);
        }
        if (!legacy.isNull()) {
            const QByteArray png = pngDataOfImage(legacy);
            if (!png.isEmpty()) {
                imageData_ = png;
                buildImageFromImageData();
            }
            if (image_.isNull()) {
                imageData_.reset();
                setImage(legacy);
            }
        }
    }

    // Last, PNG bytes stored through an archive or as they are; a picture flipped on reading
    // keeps no bytes, so that the next save stores it upright.
    if (image_.isNull()) {
        std::optional<QByteArray> png;
        if (const PlistValue &value = propertyList.value(plistImageKey(kImagePNGDataArchiveKey)); !value.isNone()) {
            const CLVDataArchive archive = readArchive(value);
            png = archive.archiveData();
            if (!png && !archive.archiveImage().isNull())
                png = pngDataOfImage(archive.archiveImage());
        } else if (const PlistValue &raw = propertyList.value(plistImageKey(kPngImageKey)); raw.type() == PlistValue::Type::Data) {
            png = raw.toData();
        }
        if (png && png->size() >= kArchivedImageMinBytes) {
            // Raw PNG bytes came from the same releases as the PNG archives and were stored the
            // same way up: both are asked about under the archive's key.
            const bool flip = version && version->shouldFlipWithKey(plistImageKey(kImagePNGDataArchiveKey), std::nullopt);
            const Rect old = hiddenBounds();
            if (setImageWithDecodedData(*png, flip)) {
                fitIntoBounds(old);
                if (!flip)
                    imageData_ = *png;
            }
        }
    }

    const PlistValue &dash = propertyList.value(plistImageKey(kImageDashPatternKey));
    dashPattern_ = dash.isDictionary() ? std::make_shared<const CLVDashPattern>(dash.toDictionary())
                                       : CLVDashPattern::sharedDefaultDefault();
    const PlistValue &reference = propertyList.value(plistImageKey(kXlinkReferenceKey));
    xlinkReference_ = reference.isString() ? reference.toString() : QString();
    syncFrame();
    loadImageMaskWithDictionary(propertyList);
    invalidateBounds();
}

// --- dictionaries for new image graphics ---------------------------------------------------------

void loadImageDataKeys(PlistDictionary *dictionary, const std::optional<QByteArray> &data,
                       const AffineTransform *transform, double x, double y)
{
    if (!dictionary)
        return;
    if (data)
        dictionary->insert(QString::fromLatin1(kDataImageKey), PlistValue::data(*data));
    CLVGraphic::setAttributesOffInPropertyList(*dictionary);
    // A new picture's dictionary, made to be read at once: at the default precision.
    const int digits = kDefaultArchivePrecision;
    dictionary->insert(plistImageKey(kXImagePointKey), PlistValue::string(compactNumberString(digits, x)));
    dictionary->insert(plistImageKey(kYImagePointKey), PlistValue::string(compactNumberString(digits, y)));
    if (transform)
        dictionary->insert(plistImageKey(kImageTransformKey), plistFromTransform(transform, ArchiveWriting{}));
}

void loadNewImageGraphicKeys(PlistDictionary *dictionary, const std::optional<QByteArray> &data, const Rect &rect,
                             std::uint32_t *nextGraphicTag)
{
    if (!dictionary)
        return;
    if (nextGraphicTag) {
        ++*nextGraphicTag;
        if (isValidGraphicTag(*nextGraphicTag))
            dictionary->insert(QString::fromLatin1(kGraphicIDKey), PlistValue::string(graphicTagStringFromTag(*nextGraphicTag)));
    }
    dictionary->insert(QString::fromLatin1(kGraphicBoundsKey), PlistValue::string(compactRectString(kDefaultArchivePrecision, rect)));
    loadImageDataKeys(dictionary, data, nullptr, rect.origin.x, rect.origin.y);
}

void loadImageGraphicDictionary(PlistDictionary *dictionary, const std::optional<QByteArray> &data, const Rect &rect,
                                std::uint32_t *nextGraphicTag)
{
    if (!dictionary)
        return;
    dictionary->insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QString::fromLatin1(kCLVImageClassName)));
    loadNewImageGraphicKeys(dictionary, data, rect, nextGraphicTag);
}

void loadJPGImageGraphicDictionary(PlistDictionary *dictionary, const std::optional<QByteArray> &data, const Rect &rect,
                                   std::uint32_t *nextGraphicTag)
{
    if (!dictionary)
        return;
    dictionary->insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QString::fromLatin1(kCLVJPGImageClassName)));
    loadNewImageGraphicKeys(dictionary, data, rect, nextGraphicTag);
}

} // namespace velloran
