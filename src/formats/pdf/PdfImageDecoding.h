// The sample decoders of PDF image XObjects: the samples of an image stream, in its colour space
// and depth, into a bitmap of grey, RGBA or CMYKA with alpha (BitmapImageRep), and the two pixel
// converters behind them.
//
// Sample layout: rows of ceiling(width × bits × components ÷ 8) bytes, top row first, samples
// in pixel order with components interleaved, most significant bit first; a component is its
// sample ÷ (2^bits − 1) for 1, 2, 4, 8, 16, 24 or 32 bits (other depths read 0). The decoder is
// chosen once per image by the colour space's kind and the soft mask, and converts whole rows.
//
// Nothing is decoded from data shorter than the decoder reads, from a side of 0 or less, or
// beyond the image caps (kArchivedImageMaxPixels pixels, kPdfImageMaxBytes bytes of samples or
// of the bitmap made): the image is then left out.
#pragma once

#include "attributes/Color.h"
#include "formats/pdf/CLVPDFCaptureState.h"
#include "platform/BitmapImageRep.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

inline constexpr std::int64_t kPdfImageMaxBytes = std::int64_t(1) << 30;

struct PdfImageSamples {
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitsPerComponent = 8;
    QByteArray bytes;
    std::shared_ptr<const CLVColorSpace> space;
    PDFColorSpaceRootType rootType = PDFColorSpaceRootType::DeviceRGB;
};

// The image's "Decode" array laid onto its samples in place: each component's sample, of 0 to
// 2^bits − 1, taken to Dmin + sample × (Dmax − Dmin) ÷ (2^bits − 1) of its range (for an
// indexed image the index itself), rounded and kept in range; [1 0] inverts a grey image.
// Samples of 1, 2, 4, 8 and 16 bits; an array of fewer than two numbers a component, or of
// ranges that change nothing, leaves them as they are.
void applyPdfImageDecode(PdfImageSamples &samples, const std::vector<double> &decode);

// The bytes a row of the samples takes; 0 when it cannot be computed.
[[nodiscard]] std::int64_t pdfImageRowBytes(std::int64_t width, int bitsPerComponent, int components);

// The bitmap of the samples: Gray8 for grey without a mask, GrayAlpha16 with one, RGBA32 for
// RGB and indexed samples (tagged Display P3 when the working space is, else sRGB; an indexed
// table over a base other than device RGB each entry as its space shows it), CMYKA40 for CMYK
// and Separation samples. The mask is used when it is one sample a pixel at exactly the
// image's size (its sample is the alpha); otherwise alpha is 255. None as the header says, and
// for a kind no decoder takes.
[[nodiscard]] std::optional<BitmapImageRep> decodePdfImageSamples(const PdfImageSamples &samples,
                                                                  const BitmapImageRep *softMask,
                                                                  CLVSupportedColorSpace workingColorSpace);

// A stencil mask ("ImageMask" true): one bit a pixel, rows of ceiling(width ÷ 8) bytes, painting
// `color` where a bit is 0 (or 1, when `paintsOnes`: a "Decode" of [1 0]) and leaving the rest
// clear; an RGBA32 bitmap (sRGB). None for data shorter than the rows, or past the caps.
[[nodiscard]] std::optional<BitmapImageRep> decodePdfStencilMask(std::int64_t width, std::int64_t height,
                                                                 const QByteArray &bytes, bool paintsOnes,
                                                                 const GraphicsColor &color);

// The converters of one pixel (x, y) of the samples: R, G, B, A bytes, and C, M, Y, K, A bytes;
// each byte the product truncated toward zero and clamped to 0 to 255 (device CMYK to RGB
// through deviceCMYKToRGB, rounded). None past the data.
[[nodiscard]] std::optional<std::array<std::uint8_t, 4>> pdfRGBAPixel(const PdfImageSamples &samples,
                                                                      std::int64_t x, std::int64_t y);
[[nodiscard]] std::optional<std::array<std::uint8_t, 5>> pdfCMYKAPixel(const PdfImageSamples &samples,
                                                                       std::int64_t x, std::int64_t y);

} // namespace velloran
