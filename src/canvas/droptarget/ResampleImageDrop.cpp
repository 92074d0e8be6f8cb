/*
 * Halves a picture again and again and keeps every step as an image with its encoded bytes.
 * resampleVersions drives the work: resampleVersionPixelCounts tells it how many halvings the
 * factor calls for, and each pass runs halvedDropVersion on the latest result until the list ends
 * or a pass fails. The factor is the one resampleFitFactor works out from the visible area. The
 * JPEG fields stay empty at that stage, and resampleJpegVariant fills them later in the version it
 * is handed.
 */
#include "canvas/droptarget/ResampleImageDrop.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kFitShare = 0.25;
constexpr double kPlainJpegQuality = 0.5;
constexpr double kSmallJpegQuality = 0.25;
constexpr int kJpegDotsPerMeter = 2835; // 72 dots per inch

// A negative quality leaves the writer's default. Failure comes back as an empty array, which the
// callers test for.
QByteArray encodedVersion(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

std::optional<QImage> halvedDropVersion(const QImage &image, double share,
                                        const std::shared_ptr<ResamplingProgressIndicator> &progressIndicator)
{
    const int width = image.width() / 2;
    const int height = image.height() / 2;
    const bool deep = image.depth() == 64;
    const int bytesPerPixel = deep ? 8 : 4;
    const QImage::Format format = deep ? QImage::Format_RGBA64_Premultiplied : QImage::Format_RGBA8888_Premultiplied;
    // Sizes are checked before the conversion and the new image, so a hopeless request allocates
    // nothing.
    if (width <= 0 || height < 4 || !bitmapByteCountFits(width, height, bytesPerPixel))
        return std::nullopt;
    // Source and target share one format, so one bytesPerPixel holds for both sides of the kernel
    // call.
    const QImage source = image.convertToFormat(format);
    QImage target(width, height, format);
    if (source.isNull() || target.isNull())
        return std::nullopt;
    // Half of an even side needs one column or row past the source: the kernels read the last
    // one again there.
    const auto halve = deep ? &halveBitmap16 : &halveBitmap8;
    halve(source.constBits(), target.bits(), source.width(), source.height(), width, height, share,
          source.bytesPerLine(), target.bytesPerLine(), 4, bytesPerPixel, progressIndicator);
    // A newly made image carries no colour space of its own.
    target.setColorSpace(image.colorSpace());
    return target;
}

std::optional<double> resampleFitFactor(Size visible, QSize picture)
{
    if (!(picture.width() > 0.9) || !(picture.height() > 0.9) || !(visible.width > 1) || !(visible.height > 1))
        return std::nullopt;
    // A 4000 x 3000 picture in a 1000 x 600 area gives 0.25 * min(0.25, 0.2) = 0.05.
    return kFitShare * std::min(visible.width / picture.width(), visible.height / picture.height());
}

bool fitFactorAsksForHalving(double factor)
{
    return factor < 1 && factor > kSmallestFitFactor;
}

std::vector<std::int64_t> resampleVersionPixelCounts(QSize picture, double factor)
{
    std::vector<std::int64_t> counts{std::int64_t(picture.width()) * picture.height()};
    // For a factor of 0.05 the scales 0.5, 0.25, 0.125 and 0.0625 pass, so four halvings follow
    // the full size. The counts are estimates: they divide by 4, while the real sides are each
    // rounded down. Stopping at a count of 0 ends the loop even for a factor of zero.
    for (double scale = 0.5; scale > factor && counts.back() > 0; scale /= 2)
        counts.push_back(counts.back() / 4);
    return counts;
}

std::vector<ResampleImageDrop> resampleVersions(const QImage &picture, const QByteArray &data, double factor,
                                                const std::atomic_bool &cancelled,
                                                const std::shared_ptr<ResamplingProgressIndicator> &progressIndicator)
{
    std::vector<ResampleImageDrop> versions;
    versions.push_back({picture, data, {}, {}});
    const std::vector<std::int64_t> counts = resampleVersionPixelCounts(picture.size(), factor);
    double total = 0;
    for (const std::int64_t count : counts)
        total += double(count);
    QImage current = picture;
    // Cancelling is noticed between passes; a halving under way is finished first.
    for (std::size_t pass = 1; pass < counts.size() && !cancelled.load(); ++pass) {
        const double share = total > 0 ? double(counts[pass]) / total : 0;
        std::optional<QImage> halved = halvedDropVersion(current, share, progressIndicator);
        if (!halved)
            break;
        QByteArray png = encodedVersion(*halved, "png", -1);
        // A version without its bytes is not kept, so the list ends at the last complete one.
        if (png.isEmpty())
            break;
        versions.push_back({*halved, std::move(png), {}, {}});
        // The next pass starts from this result, not from the full picture. The move comes last
        // because the list entry above still reads the image.
        current = *std::move(halved);
    }
    return versions;
}

std::size_t initialResampleIndex(std::size_t count)
{
    if (count == 0)
        return 0;
    return count > 2 ? count - 2 : count - 1;
}

const QByteArray &resampleJpegVariant(ResampleImageDrop &version, JpegVariant variant)
{
    QByteArray &kept = variant == JpegVariant::Small ? version.resampleImageDataJpgSmall : version.resampleImageDataJpg;
    // An empty array means not made yet, so a failed encoding is tried again at the next call. The
    // reference returned points into the version and lasts no longer than it.
    if (kept.isEmpty() && !version.resampleImage.isNull()) {
        QImage opaque = version.resampleImage.convertToFormat(QImage::Format_RGB32);
        opaque.setDotsPerMeterX(kJpegDotsPerMeter);
        opaque.setDotsPerMeterY(kJpegDotsPerMeter);
        const double quality = variant == JpegVariant::Small ? kSmallJpegQuality : kPlainJpegQuality;
        kept = encodedVersion(opaque, "jpeg", int(quality * 100));
    }
    return kept;
}

} // namespace velloran
