// The picture a palette's library drag icon drags: a 60 × 36 sample rounded rectangle that the
// palette dresses in what it shows (a style, a hatch), drawn as for a drag picture and faded.
#pragma once

#include <QImage>

#include <functional>

namespace velloran {

class CLVGraphic;
class CLVRadiusRectangle;

// Empty when dress answers false or the dressed sample draws nothing.
[[nodiscard]] QImage paletteDragSampleImage(const std::function<bool(CLVRadiusRectangle &sample)> &dress);
// Any sample graphic drawn the same way, as large as its visible bounds and at least minimum
// points on each side; empty when it has no area.
[[nodiscard]] QImage paletteDragGraphicImage(CLVGraphic &sample, double minimum = 0);

} // namespace velloran
