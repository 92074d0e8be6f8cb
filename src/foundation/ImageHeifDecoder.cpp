// HEIC through libheif: the primary image as stored (its rotations and mirrors are not applied),
// RGB or RGBA, 8 bits a sample, or 16 for pictures of more than 8 bits; the raw ICC profile kept.
// libheif is opened at the first HEIC picture; without it every HEIC picture is refused, saying
// why.
#include "foundation/ImageFileDecoders_p.h"

#include "platform/SharedLibrary.h"

#include <libheif/heif.h>

#include <QtEndian>

#include <cstring>
#include <memory>

namespace velloran {

namespace {

// Decodes a HEIC picture held in memory into a packed bitmap, calling libheif through a table of
// function pointers that is filled at run time. The macro below names the functions in that table.
// decodeHeif walks context, primary handle, decoded image and pixels in that order, and each
// libheif object is owned by a unique_ptr whose deleter calls back into the same table. Size
// limits are checked on the handle, before the pixels are decoded. Failures return a text instead
// of a picture, with libheif's own message added where heifRefusal is used.
#define VELLORAN_HEIF_FUNCTIONS(F)                                                                                   \
    F(heif_context_alloc)                                                                                          \
    F(heif_context_free)                                                                                           \
    F(heif_context_set_maximum_image_size_limit)                                                                   \
    F(heif_context_read_from_memory_without_copy)                                                                  \
    F(heif_context_get_primary_image_handle)                                                                       \
    F(heif_image_handle_release)                                                                                   \
    F(heif_image_handle_get_width)                                                                                 \
    F(heif_image_handle_get_height)                                                                                \
    F(heif_image_handle_has_alpha_channel)                                                                         \
    F(heif_image_handle_get_luma_bits_per_pixel)                                                                   \
    F(heif_image_handle_get_raw_color_profile_size)                                                                \
    F(heif_image_handle_get_raw_color_profile)                                                                     \
    F(heif_decoding_options_alloc)                                                                                 \
    F(heif_decoding_options_free)                                                                                  \
    F(heif_decode_image)                                                                                           \
    F(heif_image_release)                                                                                          \
    F(heif_image_get_plane_readonly)                                                                               \
    F(heif_image_get_width)                                                                                        \
    F(heif_image_get_height)                                                                                       \
    F(heif_image_get_bits_per_pixel_range)
VELLORAN_LIBRARY_FUNCTIONS(HeifFunctions, VELLORAN_HEIF_FUNCTIONS);

// Returns the function table, or null with the reason written to why. Callers test the pointer
// before using any entry.
const HeifFunctions *heifFunctions(QString *why)
{
    // A function-local static is built once, at the first call, even when several threads arrive
    // together; later calls reuse the same object.
    static LazyLibrary<HeifFunctions> library(VELLORAN_LIBHEIF_SONAME, &HeifFunctions::resolve);
    return library.functions(why);
}

// Each deleter calls the library's own release function, resolved once.
template <typename Object, auto Member>
struct HeifRelease {
    // The table must stay valid for as long as the owned object, because the release call goes
    // through it.
    const HeifFunctions *heif;
    // Member points to a field of the table, so this reads the function pointer from that field
    // and calls it. unique_ptr skips the deleter when it holds null.
    void operator()(Object *object) const { (heif->*Member)(object); }
};
using HeifContextFree = HeifRelease<heif_context, &HeifFunctions::heif_context_free>;
using HeifHandleRelease = HeifRelease<const heif_image_handle, &HeifFunctions::heif_image_handle_release>;
using HeifImageRelease = HeifRelease<const heif_image, &HeifFunctions::heif_image_release>;
using HeifOptionsFree = HeifRelease<heif_decoding_options, &HeifFunctions::heif_decoding_options_free>;

// Joins why and libheif's message as "why: message", or gives why alone when the message is null
// or empty. The text is copied into a QString, so the refusal stays valid after the context is
// released.
ImageFileDecodeResult heifRefusal(const QString &why, const heif_error &error)
{
    return {std::nullopt, error.message && *error.message ? why + QStringLiteral(": ") + QString::fromUtf8(error.message) : why};
}

} // namespace

ImageFileDecodeResult imagedecode::decodeHeif(QByteArrayView bytes, const ImageDecodeLimits &limits)
{
    QString missing;
    const HeifFunctions *heif = heifFunctions(&missing);
    if (!heif)
        return {std::nullopt, QStringLiteral("HEIC pictures cannot be read here: ") + missing};
    std::unique_ptr<heif_context, HeifContextFree> context(heif->heif_context_alloc(), HeifContextFree{heif});
    if (!context)
        return {std::nullopt, QStringLiteral("The HEIC reader could not start.")};
    // Set before the data is read, so that it already holds while the header is parsed. The limit
    // is capped at 1 << 30 to fit an int: a maxSide of 5000000000 becomes 1073741824 instead of
    // being cut to its low bits.
    heif->heif_context_set_maximum_image_size_limit(context.get(), int(std::min<qint64>(limits.maxSide, 1 << 30)));
    // The context keeps pointing into the caller's bytes, which must stay unchanged until the
    // context is released on return.
    heif_error error = heif->heif_context_read_from_memory_without_copy(context.get(), bytes.data(), std::size_t(bytes.size()), nullptr);
    if (error.code != heif_error_Ok)
        return heifRefusal(QStringLiteral("The HEIC picture's header cannot be read"), error);
    heif_image_handle *rawHandle = nullptr;
    error = heif->heif_context_get_primary_image_handle(context.get(), &rawHandle);
    // Ownership is taken before the error is looked at, so a handle is released on every way out.
    // Being declared after the context, it is also released before it.
    std::unique_ptr<heif_image_handle, HeifHandleRelease> handle(rawHandle, HeifHandleRelease{heif});
    if (error.code != heif_error_Ok || !handle)
        return heifRefusal(QStringLiteral("The HEIC file holds no picture"), error);
    const int width = heif->heif_image_handle_get_width(handle.get());
    const int height = heif->heif_image_handle_get_height(handle.get());
    const bool alpha = heif->heif_image_handle_has_alpha_channel(handle.get());
    // libheif gives -1 for an unknown depth, which counts as not wide and leads to 8-bit output.
    const bool wide = heif->heif_image_handle_get_luma_bits_per_pixel(handle.get()) > 8;
    const int samples = alpha ? 4 : 3;
    // Admission counts the bytes of the finished bitmap: a 10-bit picture with alpha takes 4 * 2 =
    // 8 bytes a pixel, an 8-bit one without alpha 3. An empty text means admitted. It runs before
    // decoding, which is where the large buffers are needed.
    if (QString refused = admitPixels(width, height, qint64(samples) * (wide ? 2 : 1), 1, limits); !refused.isEmpty())
        return {std::nullopt, refused};
    std::unique_ptr<heif_decoding_options, HeifOptionsFree> options(heif->heif_decoding_options_alloc(), HeifOptionsFree{heif});
    if (options)
        options->ignore_transformations = 1;
    // Interleaved output puts all samples in one plane, the one fetched below. The wide forms name
    // little-endian explicitly, and the conversion after the copy depends on that order.
    const heif_chroma chroma = wide ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image *rawImage = nullptr;
    error = heif->heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, chroma, options.get());
    std::unique_ptr<heif_image, HeifImageRelease> image(rawImage, HeifImageRelease{heif});
    if (error.code != heif_error_Ok || !image)
        return heifRefusal(QStringLiteral("The HEIC picture is damaged or cut short"), error);
    int stride = 0;
    const std::uint8_t *plane = heif->heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif->heif_image_get_width(image.get(), heif_channel_interleaved);
    const int decodedHeight = heif->heif_image_get_height(image.get(), heif_channel_interleaved);
    // The copy below is measured with the handle's width and height, so a plane of another size is
    // refused here; otherwise the loop could read outside it.
    if (!plane || decodedWidth != width || decodedHeight != height)
        return {std::nullopt, QStringLiteral("The HEIC picture could not be decoded.")};
    const qsizetype rowBytes = qsizetype(width) * samples * (wide ? 2 : 1);
    QByteArray pixels(rowBytes * height, Qt::Uninitialized);
    // libheif may pad its rows, so the source advances by stride and the target by rowBytes. A row
    // of 101 RGB pixels copies 303 bytes even if stride is 304. The loop fills every byte of the
    // uninitialized buffer.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + qsizetype(y) * rowBytes, plane + qsizetype(y) * stride, std::size_t(rowBytes));
    if (wide) {
        // The samples come little-endian with as many bits as the picture has; the bitmap keeps
        // words of the machine's order spanning 0 to 65535.
        const int bits = heif->heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved);
        auto *words = reinterpret_cast<std::uint16_t *>(pixels.data());
        for (qsizetype i = 0; i < pixels.size() / 2; ++i) {
            const std::uint32_t value = qFromLittleEndian(words[i]);
            // Scales the largest value of the depth to 65535, dropping the fraction: with 10 bits,
            // 1023 becomes 65535 and 512 becomes 512 * 65535 / 1023 = 32799. The product fits 32
            // unsigned bits even for a value of 65535. Samples of 16 bits pass unscaled.
            words[i] = bits > 0 && bits < 16 ? std::uint16_t(value * 65535 / ((1u << bits) - 1)) : std::uint16_t(value);
        }
    }
    QByteArray profile;
    if (const std::size_t size = heif->heif_image_handle_get_raw_color_profile_size(handle.get()); size > 0) {
        profile.resize(qsizetype(size));
        // A profile that cannot be read is dropped and the picture kept; it is then tagged as if
        // it had none.
        if (heif->heif_image_handle_get_raw_color_profile(handle.get(), profile.data()).code != heif_error_Ok)
            profile.clear();
    }
    // Worked out before the profile is moved into the bitmap, since it reads the profile's bytes.
    const BitmapColorTag tag = profile.isEmpty() ? BitmapColorTag::CalibratedRGB : tagOfRgbProfile(profile);
    std::optional<BitmapImageRep> bitmap =
        BitmapImageRep::make(width, height, alpha ? BitmapLayout::RGBA32 : BitmapLayout::RGB24, wide ? 16 : 8, rowBytes,
                             std::move(pixels), tag, std::move(profile));
    if (!bitmap)
        return {std::nullopt, QStringLiteral("The HEIC picture's samples do not fit its size.")};
    // The 0 stands where the other decoders put the orientation, and is what they give for a file
    // that states none.
    return {DecodedImageFile{std::move(*bitmap), 0, ImageFileKind::HEIC}, {}};
}

} // namespace velloran
