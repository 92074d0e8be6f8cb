// The zoom range the canvas and the zoom palette offer, which the document's zoom commands honour.
#pragma once

namespace velloran {

// In percent.
inline constexpr double kMinimumZoomPercent = 1;
inline constexpr double kMaximumZoomPercent = 48000;

} // namespace velloran
