// JPEG through libjpeg-turbo: grey stays grey, CMYK and YCCK come out as CMYK (the inverted inks
// that Adobe's writers store put right), the APP2 ICC profile is kept, and the EXIF orientation is
// read by a small bounded parser. Errors go through our own error manager, which jumps back here
// instead of ending the process.
#include "foundation/ImageFileDecoders_p.h"

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstring>

namespace velloran {

namespace {

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    // The data ended before the picture did (libjpeg then fills the rest in grey).
    bool cutShort = false;
};

[[noreturn]] void jpegFailed(j_common_ptr info)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void jpegMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrors *>(info->err)->cutShort = true;
}

// Whether an Adobe APP14 marker is present: its writers store CMYK inverted.
bool hasAdobeMarker(j_decompress_ptr info)
{
    for (jpeg_saved_marker_ptr marker = info->marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 14 && marker->data_length >= 5 &&
            std::memcmp(marker->data, "Adobe", 5) == 0)
            return true;
    }
    return false;
}

int exifOrientation(j_decompress_ptr info)
{
    for (jpeg_saved_marker_ptr marker = info->marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length > 6 &&
            std::memcmp(marker->data, "Exif\0\0", 6) == 0) {
            return imagedecode::orientationOfTiffHeader(
                QByteArrayView(reinterpret_cast<const char *>(marker->data) + 6, qsizetype(marker->data_length) - 6));
        }
    }
    return 0;
}

QByteArray iccProfile(j_decompress_ptr info)
{
    JOCTET *data = nullptr;
    unsigned int size = 0;
    if (!jpeg_read_icc_profile(info, &data, &size) || !data)
        return {};
    QByteArray profile(reinterpret_cast<const char *>(data), qsizetype(size));
    std::free(data);
    return profile;
}

} // namespace

ImageFileDecodeResult imagedecode::decodeJpeg(QByteArrayView bytes, const ImageDecodeLimits &limits)
{
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.emit_message = jpegMessage;
    // Declared before the jump point so that a failure frees them.
    QByteArray samples;
    QString refused;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        if (!refused.isEmpty())
            return {std::nullopt, refused};
        return {std::nullopt, QStringLiteral("The JPEG picture is damaged or cut short: %1").arg(QString::fromUtf8(errors.message))};
    }
    jpeg_create_decompress(&info);
    // What libjpeg itself may allocate, the picture's buffers aside.
    info.mem->max_memory_to_use = long(limits.allocationLimitMegabytes) * 1024 * 1024;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 14, 0xFFFF);
    jpeg_read_header(&info, TRUE);

    BitmapLayout layout = BitmapLayout::RGB24;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        info.out_color_space = JCS_GRAYSCALE;
        layout = BitmapLayout::Gray8;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        layout = BitmapLayout::CMYK32;
        break;
    default:
        info.out_color_space = JCS_RGB;
        break;
    }
    refused = admitPixels(info.image_width, info.image_height, samplesPerPixelOfLayout(layout), 1, limits);
    if (!refused.isEmpty()) {
        jpeg_destroy_decompress(&info);
        return {std::nullopt, refused};
    }
    refused.clear();
    const int orientation = exifOrientation(&info);
    QByteArray profile = iccProfile(&info);
    const bool adobe = hasAdobeMarker(&info);
    jpeg_start_decompress(&info);
    const qsizetype stride = qsizetype(info.output_width) * info.output_components;
    samples = QByteArray(stride * info.output_height, Qt::Uninitialized);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(samples.data()) + qsizetype(info.output_scanline) * stride;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            std::strncpy(errors.message, "the data ends inside the picture", sizeof errors.message - 1);
            std::longjmp(errors.jump, 1);
        }
    }
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.cutShort)
        return {std::nullopt, QStringLiteral("The JPEG picture is cut short: its data ends before its pixels do.")};
    if (layout == BitmapLayout::CMYK32 && adobe) {
        auto *at = reinterpret_cast<std::uint8_t *>(samples.data());
        for (qsizetype i = 0; i < samples.size(); ++i)
            at[i] = std::uint8_t(255 - at[i]);
    }
    const BitmapColorTag tag = layout != BitmapLayout::RGB24 ? BitmapColorTag::SRGB // the model's own space
                               : profile.isEmpty()          ? BitmapColorTag::CalibratedRGB
                                                            : imagedecode::tagOfRgbProfile(profile);
    std::optional<BitmapImageRep> bitmap =
        BitmapImageRep::make(width, height, layout, 8, stride, std::move(samples), tag, std::move(profile));
    if (!bitmap)
        return {std::nullopt, QStringLiteral("The JPEG picture's samples do not fit its size.")};
    return {DecodedImageFile{std::move(*bitmap), orientation, ImageFileKind::JPEG}, {}};
}

} // namespace velloran
