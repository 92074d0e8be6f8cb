// Pixel work of shadows (the blur and the tint) and the blend-mode table.
#include "platform/GraphicsContext_p.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace velloran {

namespace {

// Turns an 8-bit alpha mask into a soft, coloured shadow image and maps blend modes to the
// painter's composition modes. A blur length becomes a whole box radius, and a resolution factor
// keeps both that radius and the pixel count within their caps. The mask is then blurred in place,
// first along its rows and then down its columns, by repeated running-sum averages. Tinting reads
// the blurred mask and writes a new premultiplied image. Nothing is kept between calls, so the
// blend-mode lookup stands apart from the shadow work.
constexpr int kBoxBlurPasses = 3;

// Division of a window sum by the window width 2r + 1 as a multiply and shift: sums reach at
// most 255 × (2r + 1), so 16 fractional bits keep the product within 32 bits and the error of
// the rounded reciprocal below a tenth of a level.
struct BoxDivisor {
    std::uint32_t multiplier;
    explicit BoxDivisor(int radius) : multiplier(static_cast<std::uint32_t>(std::lround(65536.0 / (2 * radius + 1)))) {}
    [[nodiscard]] std::uint8_t operator()(std::uint32_t sum) const
    {
        // Adding 32768, half of 65536, rounds to the nearest level. At radius 1 the multiplier is
        // 21845, so a sum of 90 gives 1998818 >> 16 = 30. The clamp covers a reciprocal that was
        // rounded up: a result of 256 would wrap to 0 in the cast.
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (sum * multiplier + 32768) >> 16));
    }
};

// One box pass along a row: out[x] is the mean of in[x - r .. x + r], zero beyond the ends.
void boxPassRow(const std::uint8_t *in, std::uint8_t *out, int width, int radius, const BoxDivisor &divide)
{
    // The two buffers must not overlap, because in[x - r] is read again after out[x - r] has been
    // written.
    std::uint32_t sum = 0;
    for (int x = 0; x <= radius && x < width; ++x)
        sum += in[x];
    for (int x = 0; x < width; ++x) {
        out[x] = divide(sum);
        if (x + radius + 1 < width)
            sum += in[x + radius + 1];
        // The leaving value was added earlier, so the unsigned sum cannot drop below zero. With r
        // = 1 the row 0 0 90 0 0 becomes 0 30 30 30 0.
        if (x - radius >= 0)
            sum -= in[x - radius];
    }
}

// One box pass down the columns, a whole row at a time so that memory is read in order.
void boxPassColumns(const std::uint8_t *in, std::uint8_t *out, int width, int height, qsizetype stride, int radius,
                    const BoxDivisor &divide, std::vector<std::uint32_t> &sums)
{
    // One running sum per column, reused from pass to pass: what the previous pass left must be
    // cleared first. The vector needs at least width entries.
    std::fill(sums.begin(), sums.end(), 0U);
    for (int y = 0; y <= radius && y < height; ++y) {
        const std::uint8_t *row = in + y * stride;
        for (int x = 0; x < width; ++x)
            sums[x] += row[x];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t *target = out + y * stride;
        for (int x = 0; x < width; ++x)
            target[x] = divide(sums[x]);
        if (y + radius + 1 < height) {
            const std::uint8_t *entering = in + (y + radius + 1) * stride;
            for (int x = 0; x < width; ++x)
                sums[x] += entering[x];
        }
        if (y - radius >= 0) {
            const std::uint8_t *leaving = in + (y - radius) * stride;
            for (int x = 0; x < width; ++x)
                sums[x] -= leaving[x];
        }
    }
}

} // namespace

int shadowBoxRadius(double blurPixels)
{
    // Written as a negation so that NaN also ends here, along with zero and negative blurs.
    if (!(blurPixels > 0))
        return 0;
    const double sigma = std::min(blurPixels, kMaxShadowBlurPixels) / 2;
    return static_cast<int>(std::lround(std::sqrt(sigma * sigma + 0.25) - 0.5));
}

double shadowMaskResolution(double blurPixels, double areaPixels)
{
    double resolution = 1;
    const int fullRadius = shadowBoxRadius(blurPixels);
    if (fullRadius > kMaxShadowBoxRadius)
        resolution = static_cast<double>(kMaxShadowBoxRadius) / fullRadius;
    // Area shrinks with the square of the factor, hence the square root below. If the full radius
    // is twice its cap, the factor is 0.5 and the area a quarter; if that is still four times the
    // pixel budget, the factor halves again to 0.25.
    const double pixels = areaPixels * resolution * resolution;
    if (pixels > kMaxOffscreenPixels)
        resolution *= std::sqrt(kMaxOffscreenPixels / pixels);
    return resolution;
}

// The image keeps its size, so alpha spreading past an edge is lost. Three passes reach 3 ×
// boxRadius pixels, the margin layerArea also allows for, plus one.
void blurAlphaMask(QImage &mask, int boxRadius)
{
    if (boxRadius <= 0 || mask.isNull() || mask.format() != QImage::Format_Alpha8)
        return;
    const int width = mask.width();
    const int height = mask.height();
    const qsizetype stride = mask.bytesPerLine();
    const BoxDivisor divide(boxRadius);
    // bits() detaches a shared QImage, so other copies of the mask keep their unblurred pixels.
    std::uint8_t *bits = mask.bits();

    // Across: all passes of a row while it is in the cache.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = bits + y * stride;
        for (int pass = 0; pass < kBoxBlurPasses; ++pass) {
            // boxPassRow cannot work in place, so each pass reads a copy of the row and writes
            // back to the mask.
            std::memcpy(line.data(), row, line.size());
            boxPassRow(line.data(), row, width, boxRadius, divide);
        }
    }

    // Down: each pass reads one buffer and writes the other.
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(width));
    std::uint8_t *from = bits;
    std::uint8_t *to = scratch.data();
    for (int pass = 0; pass < kBoxBlurPasses; ++pass) {
        boxPassColumns(from, to, width, height, stride, boxRadius, divide, sums);
        std::swap(from, to);
    }
    // After the last swap, from names the buffer just written. With three passes that is scratch,
    // so the result must be copied back; an even number of passes would end in the mask itself.
    if (from != bits)
        std::memcpy(bits, from, scratch.size());
}

QImage tintAlphaMask(const QImage &mask, const GraphicsColor &color)
{
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    if (tinted.isNull() || mask.format() != QImage::Format_Alpha8)
        return tinted;
    // One premultiplied pixel for each of the 256 mask levels.
    const QColor base = toQColor(color);
    const double alpha = base.alphaF();
    std::array<QRgb, 256> levels{};
    for (int level = 0; level < 256; ++level) {
        const double a = alpha * level / 255.0;
        const auto channel = [a](double component) { return static_cast<int>(std::lround(component * a * 255)); };
        // Premultiplied: each colour channel is scaled by the same a as the alpha. Opaque red at
        // alpha 0.5 and mask level 128 gives a = 0.251, hence red 64 and alpha 64; level 0 gives a
        // fully transparent pixel.
        levels[static_cast<std::size_t>(level)] =
            qRgba(channel(base.redF()), channel(base.greenF()), channel(base.blueF()), channel(1.0));
    }
    for (int y = 0; y < mask.height(); ++y) {
        const std::uint8_t *in = mask.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(tinted.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            out[x] = levels[in[x]];
    }
    return tinted;
}

// An empty result means QPainter has no matching mode, so callers must check before using it.
std::optional<QPainter::CompositionMode> qtCompositionMode(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Normal:
        return QPainter::CompositionMode_SourceOver;
    case BlendMode::Multiply:
        return QPainter::CompositionMode_Multiply;
    case BlendMode::Screen:
        return QPainter::CompositionMode_Screen;
    case BlendMode::Overlay:
        return QPainter::CompositionMode_Overlay;
    case BlendMode::Darken:
        return QPainter::CompositionMode_Darken;
    case BlendMode::Lighten:
        return QPainter::CompositionMode_Lighten;
    case BlendMode::ColorDodge:
        return QPainter::CompositionMode_ColorDodge;
    case BlendMode::ColorBurn:
        return QPainter::CompositionMode_ColorBurn;
    case BlendMode::SoftLight:
        return QPainter::CompositionMode_SoftLight;
    case BlendMode::HardLight:
        return QPainter::CompositionMode_HardLight;
    case BlendMode::Difference:
        return QPainter::CompositionMode_Difference;
    case BlendMode::Exclusion:
        return QPainter::CompositionMode_Exclusion;
    case BlendMode::Clear:
        return QPainter::CompositionMode_Clear;
    // Source replaces what lies below, alpha included, so transparent source pixels erase instead
    // of leaving the destination visible.
    case BlendMode::Copy:
        return QPainter::CompositionMode_Source;
    case BlendMode::SourceIn:
        return QPainter::CompositionMode_SourceIn;
    case BlendMode::SourceOut:
        return QPainter::CompositionMode_SourceOut;
    case BlendMode::SourceAtop:
        return QPainter::CompositionMode_SourceAtop;
    case BlendMode::DestinationOver:
        return QPainter::CompositionMode_DestinationOver;
    case BlendMode::DestinationIn:
        return QPainter::CompositionMode_DestinationIn;
    case BlendMode::DestinationOut:
        return QPainter::CompositionMode_DestinationOut;
    case BlendMode::DestinationAtop:
        return QPainter::CompositionMode_DestinationAtop;
    case BlendMode::Xor:
        return QPainter::CompositionMode_Xor;
    case BlendMode::PlusLighter:
        return QPainter::CompositionMode_Plus;
    // Listed by name instead of under a default label, so a compiler that checks switches can
    // report a newly added mode.
    case BlendMode::Hue:
    case BlendMode::Saturation:
    case BlendMode::Color:
    case BlendMode::Luminosity:
    case BlendMode::PlusDarker:
        break;
    }
    return std::nullopt;
}

} // namespace velloran
