/*
 * Builds, compares, writes and reads archive targets that pair an image's encoded bytes with its
 * decoded picture. The two factories and the loader set the bytes, the picture and a key telling
 * where the bytes came from. Writing first makes PNG bytes if there are none, then looks for an
 * equal archive in the store, and stores a new dictionary only when that lookup gives nothing.
 * Equality goes by bytes whenever either side has them, and by pixels otherwise.
 */
#include "model/archive/ArchivedData.h"

#include "foundation/ArchivedImage.h"
#include "model/archive/CLVArchiveStore.h"

#include <QBuffer>

#include <cmath>
#include <cstring>

namespace velloran {

namespace {

// Width or height in the bin is counted in 16-point steps.
constexpr int kDataArchiveBinShift = 4;
constexpr int kDataArchiveBinMask = 0xF;

QString dataKey(const char *name)
{
    return QString::fromLatin1(name);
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
    // Each axis uses its own resolution: 600 pixels at 11811 dots per metre count as 300 dpi and
    // give 144 points.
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

std::optional<CLVDataArchive> CLVDataArchive::withImage(const QImage &image, const std::optional<QByteArray> &data)
{
    CLVDataArchive archive;
    // A null image gives an empty archive even when bytes were passed; those bytes are dropped.
    if (image.isNull())
        return archive;
    archive.image_ = image;
    // Given bytes are kept as they are, neither decoded nor compared with the image.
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
    // Decoding comes before any field is set, so an archive returned from here has either both
    // bytes and picture or neither.
    QImage image = imageFromArchivedBytes(bytes);
    if (image.isNull())
        return std::nullopt;
    archive.data_ = bytes;
    archive.image_ = std::move(image);
    archive.typeKey_ = dataKey(isPngImageData(bytes) ? kImagePNGDataArchiveKey : kDataArchiveTypeDataImage);
    return archive;
}

int CLVDataArchive::hashIndex() const
{
    if (!image_.isNull()) {
        const QSizeF size = pointSizeOf(image_);
        const double sum = size.width() + size.height();
        // Converting a negative or non-finite double to an unsigned integer is undefined, so such
        // sums go to bin 0.
        if (!std::isfinite(sum) || sum < 0)
            return 0;
        // A picture of 640 by 480 points has the sum 1120; 1120 >> 4 is 70, and the mask leaves
        // bin 6 of 0 to 15.
        return int((static_cast<std::uint64_t>(sum) >> kDataArchiveBinShift) & kDataArchiveBinMask);
    }
    // Without a picture the byte count picks the bin: 1000 bytes give 62, masked to 14.
    if (data_)
        return int((static_cast<std::uint64_t>(data_->size()) >> kDataArchiveBinShift) & kDataArchiveBinMask);
    return 0;
}

bool CLVDataArchive::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    if (&candidate == this)
        return true;
    const auto *other = archiveTargetAs<CLVDataArchive>(candidate);
    if (!other)
        return false;
    // Bytes on one side only are a mismatch, even if the pictures look the same.
    if (data_ || other->data_)
        return data_ && other->data_ && *data_ == *other->data_;
    // Two empty archives don't match unless they are the same object.
    if (image_.isNull())
        return false;
    if (other->image_.isNull())
        return false;
    // Equal cache keys mean both images share the same pixel data, which saves the full
    // comparison.
    if (image_.cacheKey() == other->image_.cacheKey())
        return true;
    const QSizeF a = pointSizeOf(image_);
    const QSizeF b = pointSizeOf(other->image_);
    // The negated comparison also rejects a NaN difference.
    if (!(std::fabs(a.width() - b.width()) < kDataArchiveSizeTolerance) ||
        !(std::fabs(a.height() - b.height()) < kDataArchiveSizeTolerance))
        return false;
    // Equal format, stride and pixel size make both buffers equally long, so the memcmp below
    // stays inside each.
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
    // The copy starts outside any store; its bytes and pixels are still shared with the original
    // through Qt's implicit sharing.
    copy->setArchiveStoreRef(nullptr);
    return copy;
}

PlistValue CLVDataArchive::propertyListRepresentation()
{
    // This must precede the match lookup, which would otherwise compare an archive without bytes.
    // If encoding fails, the bytes stay unset and the reply is an empty dictionary.
    if (!data_ && !image_.isNull()) {
        QByteArray png = pngDataOfImage(image_);
        if (!png.isEmpty()) {
            data_ = std::move(png);
            typeKey_ = dataKey(kImagePNGDataArchiveKey);
        }
    }
    if (!data_)
        return PlistDictionary();
    PlistValue reply = archiveMatchIndex(ArchiveWriting{});
    if (!reply.isNone())
        return reply;
    PlistDictionary stored;
    stored.insert(dataKey(kArchiveDataKey), PlistValue::data(*data_));
    return storePropertyList(std::move(stored), ArchiveWriting{});
}

void CLVDataArchive::loadPropertyListRepresentation(const PlistValue &written)
{
    // Clearing first means a failed load leaves an empty archive, not the previous picture.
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
    // Bytes that can't be decoded are kept here with a null picture and an empty type key, so a
    // later write still puts them out unchanged; withImmutablePropertyList gives no archive in
    // that case.
    image_ = imageFromArchivedBytes(*data_);
    if (!image_.isNull())
        typeKey_ = dataKey(isPngImageData(*data_) ? kImagePNGDataArchiveKey : kDataArchiveTypeDataImage);
}

} // namespace velloran
