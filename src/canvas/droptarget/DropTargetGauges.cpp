/*
 * Turns a pointer height into a snapped share or a version index, a byte count into text, and a
 * set of sizes into dots per inch, with no state kept between calls. Both height functions take y
 * growing upwards from the gauge's bottom and fall back to a fixed answer when the gauge has no
 * height. The two text functions share one stepping of units, and a share like the one the right
 * gauge yields is an input of the resolution.
 */
#include "canvas/droptarget/DropTargetGauges.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

constexpr double kShareRange = kLargestDestinationShare - kSmallestDestinationShare;
constexpr double kShareSnapDistance = 0.03;
constexpr std::array<double, 4> kShareSnaps{0.25, 0.5, 0.75, 0.85};
constexpr double kSmallestResolutionDivisor = 0.05;
constexpr double kSmallestViewZoom = 0.00005;

// "%ld%@%03ld" with the given parts.
QString groupedNumber(std::uint64_t high, std::uint64_t low, const QString &separator)
{
    // The low part is padded to three digits, or 1005 would read 1,5 instead of 1,005.
    return QString::number(high) + separator + QStringLiteral("%1").arg(low, 3, 10, QLatin1Char('0'));
}

// The number and unit of the read-outs' steps.
QString byteCountSteps(std::uint64_t n, const QString &separator)
{
    constexpr std::uint64_t kThousand = 1000;
    constexpr std::uint64_t kMillion = 1000000;
    constexpr std::uint64_t kBillion = 1000000000;
    constexpr std::uint64_t kTrillion = 1000000000000;
    if (n <= 999)
        return QString::number(n) + QStringLiteral(" bytes");
    if (n <= 999999)
        return groupedNumber(n / kThousand, n % kThousand, separator) + QStringLiteral(" bytes");
    // Digits below the last group shown are cut off, not rounded: 1234567 gives 1 and 1234 % 1000
    // = 234, so 1,234 kBytes.
    if (n <= 999999999)
        return groupedNumber(n / kMillion, (n / kThousand) % kThousand, separator) + QStringLiteral(" kBytes");
    if (n <= 999999999999)
        return groupedNumber(n / kBillion, (n / kMillion) % kThousand, separator) + QStringLiteral(" MBytes");
    return QString::number(n / kTrillion) + separator
           + groupedNumber(((n / kMillion) % kMillion) / kThousand, (n / kMillion) % kThousand, separator)
           + QStringLiteral(" MBytes");
}

} // namespace

double imageScaleWithYPosition(double y, double gaugeBottom, double gaugeHeight)
{
    // The negated comparison turns away a NaN height as well.
    if (!(gaugeHeight > 0))
        return kInitialDestinationShare;
    const double s = (y - gaugeBottom) / gaugeHeight * kShareRange + kSmallestDestinationShare;
    // Catches heights below the gauge too, where s is under 0.15.
    if (s - kSmallestDestinationShare < kShareSnapDistance)
        return kSmallestDestinationShare;
    for (const double snap : kShareSnaps) {
        if (std::abs(s - snap) < kShareSnapDistance)
            return snap;
    }
    return std::min(s, kLargestDestinationShare);
}

std::size_t resampleIndexWithYPosition(double y, double gaugeBottom, double gaugeHeight, std::size_t count)
{
    if (count == 0 || !(gaugeHeight > 0))
        return 0;
    // With 4 versions on a gauge 100 high, y 30 above the bottom gives floor(1.2) = band 1 from
    // below, so index 4 - 1 - 1 = 2.
    const double band = std::floor(double(count) * (y - gaugeBottom) / gaugeHeight);
    // The top edge itself would give band 4 of 0 to 3.
    const double clamped = std::clamp(band, 0.0, double(count - 1));
    return count - 1 - std::size_t(clamped);
}

std::vector<double> resampleGaugeBandWidths(std::size_t count, double width)
{
    std::vector<double> widths;
    widths.reserve(count);
    // For 3 versions and a width of 90 the bands are 10, 30 and 90.
    for (std::size_t u = 0; u < count; ++u)
        widths.push_back(std::max(2.0 * double(u), width / std::pow(3.0, double(count - 1 - u))));
    return widths;
}

QString dropTargetByteCountText(const QString &prefix, std::uint64_t bytes, const QString &separator)
{
    return prefix + QStringLiteral(": ") + byteCountSteps(bytes, separator);
}

QString dropTargetMemoryText(std::uint64_t bytes, const QString &separator)
{
    return QStringLiteral("Mem: ") + byteCountSteps(bytes, separator);
}

long dropTargetDotsPerInch(const DropTargetResolutionInput &in)
{
    const double rx = in.incomingWidth > kSmallestResolutionDivisor ? in.visibleWidth / in.incomingWidth : 0;
    const double ry = in.incomingHeight > kSmallestResolutionDivisor ? in.visibleHeight / in.incomingHeight : 0;
    // The smaller ratio limits the fit. An area of 800 x 600 and a picture of 400 x 400 give 2 and
    // 1.5, so height governs: at share 0.5, 400 rows make 400 * 72 / 300 = 96.
    const bool widthGoverns = ry > rx;
    const double divisor = (widthGoverns ? in.visibleWidth : in.visibleHeight) * in.share;
    double dpi = divisor > kSmallestResolutionDivisor
                     ? (widthGoverns ? in.versionWidth : in.versionHeight) * 72.0 / divisor
                     : 0;
    if (in.viewZoom > kSmallestViewZoom)
        dpi /= in.viewZoom;
    return std::lround(dpi);
}

} // namespace velloran
