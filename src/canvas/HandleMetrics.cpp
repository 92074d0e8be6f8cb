/*
 * Turns the zoom into handle sizes and a hairline width in document points. The table gives a half
 * width in screen points, which update divides by the zoom factor and keeps as raw values; the
 * theme's factor is applied afresh to those on each accepted update.
 */
#include "canvas/HandleMetrics.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

struct HandleSizeRow {
    double zoomPercent;
    double screenPoints;
};

constexpr std::array<HandleSizeRow, 9> kHandleSizeTable{{
    {25, 2}, {100, 3}, {400, 4}, {1000, 5}, {3000, 7}, {6000, 8}, {12000, 10}, {24000, 11}, {48000, 12},
}};

// Handles grow with the zoom only until then.
constexpr double kLargestTabledZoom = 48001;
constexpr double kHandleWidthBeyondTable = 13;
// Selection handles are drawn a little larger than the table says.
constexpr double kHandleWidthEnlargement = 1.15;

} // namespace

double handleHalfWidthScreenPoints(double zoomPercent)
{
    // Written as a negation so that NaN also takes the smallest size.
    if (!(zoomPercent >= kHandleSizeTable.front().zoomPercent))
        return kHandleSizeTable.front().screenPoints;
    if (zoomPercent >= kLargestTabledZoom)
        return kHandleWidthBeyondTable;
    for (std::size_t i = 1; i < kHandleSizeTable.size(); ++i) {
        const HandleSizeRow &low = kHandleSizeTable[i - 1];
        const HandleSizeRow &high = kHandleSizeTable[i];
        if (zoomPercent <= high.zoomPercent || i + 1 == kHandleSizeTable.size()) {
            // At 250 % the row pair is 100 and 400, so t is 0.5 and the half width 3.5.
            const double t = (zoomPercent - low.zoomPercent) / (high.zoomPercent - low.zoomPercent);
            return low.screenPoints + t * (high.screenPoints - low.screenPoints);
        }
    }
    return kHandleSizeTable.back().screenPoints;
}

double minLineWidthForZoom(double zoomPercent, double devicePixelsPerPoint)
{
    constexpr double kSmallestZoomFactor = 0.001;
    constexpr double kSmallestScale = 0.01;
    constexpr double kFallbackMinLineWidth = 0.3;
    const double zoom = zoomPercent / 100;
    const double scale = zoom > kSmallestZoomFactor ? zoom * devicePixelsPerPoint : devicePixelsPerPoint;
    if (!std::isfinite(scale) || !(scale > kSmallestScale))
        return kFallbackMinLineWidth;
    // At 100 % with two device pixels per point the scale is 2 and the width 0.15.
    return 0.5 / scale * 0.6;
}

bool HandleMetrics::update(double zoomPercent, double themeSizeFactor)
{
    if (!std::isfinite(zoomPercent) || zoomPercent <= 0)
        return false;
    const double zoom = zoomPercent / 100;
    const double halfWidth = handleHalfWidthScreenPoints(zoomPercent) / zoom;
    // Measured against the last accepted size, so small zoom steps add up until they pass a tenth:
    // from 4, a half width of 3.7 is ignored and 3.5 is taken.
    const bool changed = std::fabs(halfWidth - rawHalfWidth_) > rawHalfWidth_ / 10;
    if (changed) {
        rawHalfWidth_ = halfWidth;
        rawHitDistance_ = 4 * halfWidth;
        rawBoundsWidth_ = 2 / zoom + halfWidth;
    }
    const double u = std::isfinite(themeSizeFactor) && themeSizeFactor > 0 ? themeSizeFactor : 1;
    halfHandleWidth_ = rawHalfWidth_ * kHandleWidthEnlargement * u;
    hitDistance_ = rawHitDistance_ * u;
    halfHandleBoundsWidth_ = rawBoundsWidth_ * u;
    // Large themes tie the hit distance to the enlarged handle instead: with a raw half width of 3
    // and a factor of 2 it is 13.8, not 24.
    if (u > 1.5)
        hitDistance_ = halfHandleWidth_ * (u > 2.5 ? 1.5 : 2);
    else if (u < 0.65)
        hitDistance_ *= 2;
    return changed;
}

} // namespace velloran
