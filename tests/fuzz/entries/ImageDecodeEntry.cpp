// The program's own picture decoding on arbitrary bytes (image-file data in any format the image
// plug-ins read, or a legacy archive of an image), as image graphics, data archives and pattern
// tiles decode their stored bytes: within a read budget and a largest side, a picture comes out
// within both or none does, and a picture whose header the budget refuses is never decoded.
#include "FuzzEntries.h"

#include "foundation/ArchivedImage.h"
#include "foundation/DrawingReadBudget.h"

namespace velloran::fuzz {

namespace {

// Small enough that a sanitized build decodes the largest picture let through quickly.
constexpr std::uint64_t kImageFuzzBudgetBytes = std::uint64_t(16) << 20;
constexpr int kImageFuzzMaxSide = 4096;

} // namespace

int fuzzImageDecode(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    DrawingReadBudget decodeBudget(kImageFuzzBudgetBytes);
    const QImage image = imageFromArchivedBytes(bytes, &decodeBudget, kImageFuzzMaxSide);
    if (decodeBudget.usedBytes() > decodeBudget.totalBytes())
        fuzzFailure("a decoded picture beyond its budget", bytes.constData(), size);
    if (!image.isNull()) {
        if (image.width() > kImageFuzzMaxSide || image.height() > kImageFuzzMaxSide
            || qint64(image.width()) * image.height() > kArchivedImageMaxPixels)
            fuzzFailure("a decoded picture beyond its largest side", bytes.constData(), size);
        if (decodeBudget.usedBytes() == 0)
            fuzzFailure("a decoded picture that took nothing from the budget", bytes.constData(), size);
    }

    DrawingReadBudget chargeBudget(kImageFuzzBudgetBytes);
    if (!chargeArchivedImageBytes(bytes, chargeBudget, kImageFuzzMaxSide) && !image.isNull())
        fuzzFailure("a picture decoded that its charge alone refuses", bytes.constData(), size);

    // The plain image-file route, with a pixel cap of its own.
    const QImage plain = decodeImageFileBytes(bytes, qint64(1) << 20, kImageFuzzMaxSide);
    if (!plain.isNull() && qint64(plain.width()) * plain.height() > (qint64(1) << 20))
        fuzzFailure("a decoded picture beyond its pixel cap", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
