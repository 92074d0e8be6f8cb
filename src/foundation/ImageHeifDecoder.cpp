// HEIC through libheif: the primary image as stored (its rotations and mirrors are not applied),
// RGB or RGBA, 8 bits a sample, or 16 for pictures of more than 8 bits; the raw ICC profile kept.
#include "foundation/ImageFileDecoders_p.h"

#include <libheif/heif.h>

#include <QtEndian>

#include <cstring>
#include <memory>

namespace velloran {

namespace {

struct HeifContextFree {
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HeifHandleRelease {
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct HeifImageRelease {
    void operator()(heif_image *image) const { heif_image_release(image); }
};
struct HeifOptionsFree {
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};

ImageFileDecodeResult heifRefusal(const QString &why, const heif_error &error)
{
    return {std::nullopt, error.message && *error.message ? why + QStringLiteral(": ") + QString::fromUtf8(error.message) : why};
}

} // namespace

ImageFileDecodeResult imagedecode::decodeHeif(QByteArrayView bytes, const ImageDecodeLimits &limits)
{
    std::unique_ptr<heif_context, HeifContextFree> context(heif_context_alloc());
    if (!context)
        return {std::nullopt, QStringLiteral("The HEIC reader could not start.")};
    heif_context_set_maximum_image_size_limit(context.get(), int(std::min<qint64>(limits.maxSide, 1 << 30)));
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), bytes.data(), std::size_t(bytes.size()), nullptr);
    if (error.code != heif_error_Ok)
        return heifRefusal(QStringLiteral("The HEIC picture's header cannot be read"), error);
    heif_image_handle *rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    std::unique_ptr<heif_image_handle, HeifHandleRelease> handle(rawHandle);
    if (error.code != heif_error_Ok || !handle)
        return heifRefusal(QStringLiteral("The HEIC file holds no picture"), error);
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    const bool wide = heif_image_handle_get_luma_bits_per_pixel(handle.get()) > 8;
    const int samples = alpha ? 4 : 3;
    if (QString refused = admitPixels(width, height, qint64(samples) * (wide ? 2 : 1), 1, limits); !refused.isEmpty())
        return {std::nullopt, refused};
    std::unique_ptr<heif_decoding_options, HeifOptionsFree> options(heif_decoding_options_alloc());
    if (options)
        options->ignore_transformations = 1;
    const heif_chroma chroma = wide ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image *rawImage = nullptr;
    error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, chroma, options.get());
    std::unique_ptr<heif_image, HeifImageRelease> image(rawImage);
    if (error.code != heif_error_Ok || !image)
        return heifRefusal(QStringLiteral("The HEIC picture is damaged or cut short"), error);
    int stride = 0;
    const std::uint8_t *plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int decodedHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || decodedWidth != width || decodedHeight != height)
        return {std::nullopt, QStringLiteral("The HEIC picture could not be decoded.")};
    const qsizetype rowBytes = qsizetype(width) * samples * (wide ? 2 : 1);
    QByteArray pixels(rowBytes * height, Qt::Uninitialized);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + qsizetype(y) * rowBytes, plane + qsizetype(y) * stride, std::size_t(rowBytes));
    if (wide) {
        // The samples come little-endian with as many bits as the picture has; the bitmap keeps
        // words of the machine's order spanning 0 to 65535.
        const int bits = heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved);
        auto *words = reinterpret_cast<std::uint16_t *>(pixels.data());
        for (qsizetype i = 0; i < pixels.size() / 2; ++i) {
            const std::uint32_t value = qFromLittleEndian(words[i]);
            words[i] = bits > 0 && bits < 16 ? std::uint16_t(value * 65535 / ((1u << bits) - 1)) : std::uint16_t(value);
        }
    }
    QByteArray profile;
    if (const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle.get()); size > 0) {
        profile.resize(qsizetype(size));
        if (heif_image_handle_get_raw_color_profile(handle.get(), profile.data()).code != heif_error_Ok)
            profile.clear();
    }
    const BitmapColorTag tag = profile.isEmpty() ? BitmapColorTag::CalibratedRGB : tagOfRgbProfile(profile);
    std::optional<BitmapImageRep> bitmap =
        BitmapImageRep::make(width, height, alpha ? BitmapLayout::RGBA32 : BitmapLayout::RGB24, wide ? 16 : 8, rowBytes,
                             std::move(pixels), tag, std::move(profile));
    if (!bitmap)
        return {std::nullopt, QStringLiteral("The HEIC picture's samples do not fit its size.")};
    return {DecodedImageFile{std::move(*bitmap), 0, ImageFileKind::HEIC}, {}};
}

} // namespace velloran
