#include "model/archive/ArchivedData.h"

#include "foundation/NSRUnarchiver.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/FileTypes.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>
#include <cstring>

namespace velloran {

namespace {

// Width or height in the bin is counted in 16-point steps.
constexpr int kDataArchiveBinShift = 4;
constexpr int kDataArchiveBinMask = 0xF;
// Pixels of an image read from stored bytes: larger pictures are refused rather than decoded.
constexpr qint64 kDataArchiveMaxPixels = qint64(1) << 28;

QString dataKey(const char *name)
{
    return QString::fromLatin1(name);
}

bool isPngOrJpeg(const QByteArray &bytes)
{
    if (bytes.size() < kDataArchiveMinImageBytes)
        return false;
    const FileTypeCode type = imageDataType(bytes);
    return type == FileTypeCode::PNG || type == FileTypeCode::JPEG;
}

bool isPng(const QByteArray &bytes)
{
    return bytes.size() >= kDataArchiveMinImageBytes && imageDataType(bytes) == FileTypeCode::PNG;
}

// The image in a size of points equal to its pixels (72 dots per inch).
QImage atPixelSize(QImage image)
{
    if (image.isNull())
        return image;
    constexpr int kDotsPerMeterAt72 = 2835;
    image.setDotsPerMeterX(kDotsPerMeterAt72);
    image.setDotsPerMeterY(kDotsPerMeterAt72);
    image.setDevicePixelRatio(1.0);
    return image;
}

QImage decodeImageBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kDataArchiveMaxPixels)
        return {};
    return reader.read();
}

// Dots per inch of a resolution kept in whole dots per metre: resolutions within a twentieth of
// a whole number are that number (72 dpi is stored as 2835 dots per metre, 72.009 dpi).
double dotsPerInchOf(int dotsPerMeter)
{
    constexpr double kInchesPerMeter = 0.0254;
    constexpr double kWholeDpiTolerance = 0.05;
    const double dpi = dotsPerMeter * kInchesPerMeter;
    const double whole = std::round(dpi);
    return std::fabs(dpi - whole) < kWholeDpiTolerance ? whole : dpi;
}

// The image's size in points, from its resolution (pixels when it has none).
QSizeF pointSizeOf(const QImage &image)
{
    constexpr double kPointsPerInch = 72.0;
    const double dpiX = image.dotsPerMeterX() > 0 ? dotsPerInchOf(image.dotsPerMeterX()) : kPointsPerInch;
    const double dpiY = image.dotsPerMeterY() > 0 ? dotsPerInchOf(image.dotsPerMeterY()) : kPointsPerInch;
    return {image.width() * kPointsPerInch / dpiX, image.height() * kPointsPerInch / dpiY};
}

} // namespace

QByteArray pngDataOfImage(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QImage imageFromArchivedBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (isPngOrJpeg(bytes)) {
        QImage image = decodeImageBytes(bytes);
        if (!image.isNull())
            return image;
    }
    const NSRValue legacy = NSRUnarchiver::unarchiveObjectWithData(bytes);
    if (legacy.isNone())
        return decodeImageBytes(bytes);
    if (const NSRUnarchiverCGimage *record = legacy.toImage())
        return atPixelSize(record->unarchiveCGImageRef());
    // Any other archived object is no picture.
    return {};
}

std::optional<CLVDataArchive> CLVDataArchive::withImage(const QImage &image, const std::optional<QByteArray> &data)
{
    CLVDataArchive archive;
    if (image.isNull())
        return archive;
    archive.image_ = image;
    if (data) {
        archive.data_ = data;
        archive.typeKey_ = dataKey(kDataArchiveTypeDataImage);
        return archive;
    }
    QByteArray png = pngDataOfImage(image);
    if (png.isEmpty())
        return std::nullopt;
    archive.data_ = std::move(png);
    archive.typeKey_ = dataKey(kImagePNGDataArchiveKey);
    return archive;
}

std::optional<CLVDataArchive> CLVDataArchive::withImmutablePropertyList(const PlistDictionary &stored)
{
    CLVDataArchive archive;
    const PlistValue &value = stored.value(dataKey(kArchiveDataKey));
    if (value.isNone())
        return archive;
    if (value.type() != PlistValue::Type::Data)
        return std::nullopt;
    const QByteArray bytes = value.toData();
    QImage image = imageFromArchivedBytes(bytes);
    if (image.isNull())
        return std::nullopt;
    archive.data_ = bytes;
    archive.image_ = std::move(image);
    archive.typeKey_ = dataKey(isPng(bytes) ? kImagePNGDataArchiveKey : kDataArchiveTypeDataImage);
    return archive;
}

int CLVDataArchive::hashIndex() const
{
    if (!image_.isNull()) {
        const QSizeF size = pointSizeOf(image_);
        const double sum = size.width() + size.height();
        if (!std::isfinite(sum) || sum < 0)
            return 0;
        return int((static_cast<std::uint64_t>(sum) >> kDataArchiveBinShift) & kDataArchiveBinMask);
    }
    if (data_)
        return int((static_cast<std::uint64_t>(data_->size()) >> kDataArchiveBinShift) & kDataArchiveBinMask);
    return 0;
}

bool CLVDataArchive::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    if (&candidate == this)
        return true;
    const auto *other = dynamic_cast<const CLVDataArchive *>(&candidate);
    if (!other)
        return false;
    if (data_ || other->data_)
        return data_ && other->data_ && *data_ == *other->data_;
    if (image_.isNull())
        return false;
    if (other->image_.isNull())
        return false;
    if (image_.cacheKey() == other->image_.cacheKey())
        return true;
    const QSizeF a = pointSizeOf(image_);
    const QSizeF b = pointSizeOf(other->image_);
    if (!(std::fabs(a.width() - b.width()) < kDataArchiveSizeTolerance) ||
        !(std::fabs(a.height() - b.height()) < kDataArchiveSizeTolerance))
        return false;
    if (image_.format() != other->image_.format() || image_.bytesPerLine() != other->image_.bytesPerLine() ||
        image_.size() != other->image_.size())
        return false;
    const qsizetype bytes = image_.sizeInBytes();
    return bytes == 0 || std::memcmp(image_.constBits(), other->image_.constBits(), size_t(bytes)) == 0;
}

QString CLVDataArchive::archiveClassName() const
{
    return dataKey(kCLVDataArchiveClassName);
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVDataArchive::archiveCopy() const
{
    auto copy = std::make_shared<CLVDataArchive>(*this);
    copy->setArchiveStoreRef(nullptr);
    return copy;
}

PlistValue CLVDataArchive::propertyListRepresentation()
{
    if (!data_ && !image_.isNull()) {
        QByteArray png = pngDataOfImage(image_);
        if (!png.isEmpty()) {
            data_ = std::move(png);
            typeKey_ = dataKey(kImagePNGDataArchiveKey);
        }
    }
    if (!data_)
        return PlistDictionary();
    PlistValue reply = archiveMatchIndex();
    if (!reply.isNone())
        return reply;
    PlistDictionary stored;
    stored.insert(dataKey(kArchiveDataKey), PlistValue::data(*data_));
    return storePropertyList(std::move(stored));
}

void CLVDataArchive::loadPropertyListRepresentation(const PlistValue &written)
{
    data_.reset();
    image_ = QImage();
    typeKey_.clear();
    const std::optional<PlistDictionary> stored = resolveDictionary(written);
    if (!stored)
        return;
    const PlistValue &value = stored->value(dataKey(kArchiveDataKey));
    if (value.type() != PlistValue::Type::Data)
        return;
    data_ = value.toData();
    image_ = imageFromArchivedBytes(*data_);
    if (!image_.isNull())
        typeKey_ = dataKey(isPng(*data_) ? kImagePNGDataArchiveKey : kDataArchiveTypeDataImage);
}

} // namespace velloran
