// The arithmetic of the image drop target's two gauges and its read-outs, apart from the view
// that draws them (CLVDropTargetView). The left gauge chooses among the prepared versions, the
// largest at the top; the right gauge chooses the share of the visible canvas the inserted
// picture fills, from 0.15 at the bottom to 0.85 at the top, snapping to 0.15, 0.25, 0.5, 0.75
// and 0.85 within 0.03.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace velloran {

inline constexpr double kSmallestDestinationShare = 0.15;
inline constexpr double kLargestDestinationShare = 0.85;
inline constexpr double kInitialDestinationShare = 0.5;
// The right gauge refreshes the read-outs only for a change of share larger than this.
inline constexpr double kDestinationShareRefreshStep = 0.015;

// The share at a height y on a gauge of that bottom and height (y upwards), snapped.
[[nodiscard]] double imageScaleWithYPosition(double y, double gaugeBottom, double gaugeHeight);
// The version at a height y: the top band the largest (index 0), the bottom band the smallest.
// 0 without versions; heights outside the gauge choose its end bands.
[[nodiscard]] std::size_t resampleIndexWithYPosition(double y, double gaugeBottom, double gaugeHeight, std::size_t count);
// The staircase's band widths from the bottom band up (the smallest version first): each a third
// of the one above, the top band the full width, never less than 2u points for band u.
[[nodiscard]] std::vector<double> resampleGaugeBandWidths(std::size_t count, double width);

// A byte count as the read-outs write it, the prefix (a file type's extension) first:
// "png: 999 bytes", "png: 1,234 bytes", "png: 1,234 kBytes", "png: 1,234 MBytes", the thousands
// joined by the locale's grouping separator.
[[nodiscard]] QString dropTargetByteCountText(const QString &prefix, std::uint64_t bytes, const QString &separator);
// The memory read-out, "Mem: ..." in the same steps.
[[nodiscard]] QString dropTargetMemoryText(std::uint64_t bytes, const QString &separator);

// The resolution a version would have when inserted: its pixels over the points it would fill at
// the share, the axis that limits the fit deciding; divided by the canvas zoom (bounds over frame
// width) when there is one. 0 when a divisor is too small to tell.
struct DropTargetResolutionInput {
    double visibleWidth = 0;
    double visibleHeight = 0;
    double incomingWidth = 0;
    double incomingHeight = 0;
    double versionWidth = 0;
    double versionHeight = 0;
    double share = kInitialDestinationShare;
    double viewZoom = 0;
};
[[nodiscard]] long dropTargetDotsPerInch(const DropTargetResolutionInput &input);

} // namespace velloran
