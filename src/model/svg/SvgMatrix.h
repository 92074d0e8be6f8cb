// The one "matrix(...)" text of an SVG "transform", shared by the shapes that write their own
// turned elements and by the SVG writer.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <QString>

#include <optional>

namespace velloran {

// "matrix(m11,m12,m21,m22,tX,tY)" at the digits; all zeros for none.
[[nodiscard]] QString svgMatrixString(const std::optional<AffineTransform> &transform, int digits);

} // namespace velloran
