// The picture a palette's library drag icon drags: a 60 × 36 sample rounded rectangle that the
// palette dresses in what it shows (a style, a hatch), drawn as for a drag picture and faded.
#pragma once

#include <QImage>

#include <functional>

namespace velloran {

class CLVRadiusRectangle;

// Empty when dress answers false or the dressed sample draws nothing.
[[nodiscard]] QImage paletteDragSampleImage(const std::function<bool(CLVRadiusRectangle &sample)> &dress);

} // namespace velloran
