// Axial and radial PDF shadings read into gradient fills that keep the shading's function:
// an axial shading becomes a Shade fill at the direction of its axis, a radial one a Spot fill of
// its outer radius running from the function's end value at the centre outwards. The fill's
// colours come from the function; the shading's extend flags, centres and inner radius are not
// used, and the current transformation enters neither angle nor radius. The capture paints the
// fill into a path shaped like the clipping path (CLVPDFCaptureState).
#pragma once

#include "attributes/CLVGradientFill.h"

#include <QByteArray>

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace velloran {

class PdfCaptureContext;
class PdfObject;

// The colour space a shading names, as far as the gradient needs it: its model when it is grey,
// RGB or CMYK (the fill then draws in the device grey, sRGB or device CMYK space), none for
// others (whose fills draw in the space of the function's output count), and the number of
// components a colour of it has. With `shownThrough`, the function's outputs are components of
// that space and the fill's function is the composition sampled into sRGB (model RGB): so
// CMYK, calibrated, ICC, Lab, indexed, Separation and DeviceN shadings draw in the colours the
// space shows.
struct PdfShadingColorSpace {
    std::optional<ColorModel> model;
    int components = 0;
    std::shared_ptr<const CLVColorSpace> shownThrough;
};

// "Coords" as exactly 4 (x0, y0, x1, y1), respectively 6 (x0, y0, r0, x1, y1, r1) numbers.
[[nodiscard]] std::optional<std::array<double, 4>> pdfAxialCoords(const PdfObject &shading);
[[nodiscard]] std::optional<std::array<double, 6>> pdfRadialCoords(const PdfObject &shading);
// "Domain" as exactly two numbers, else (0, 1).
[[nodiscard]] std::pair<double, double> pdfShadingDomain(const PdfObject &shading);
// "Extend" as exactly two booleans, else (false, false).
[[nodiscard]] std::pair<bool, bool> pdfShadingExtend(const PdfObject &shading);

// The gradient (radians, canvas y down) of an axis from (x0, y0) to (x1, y1) in the shading's
// own space: the direction in that space, y up.
[[nodiscard]] double pdfAxialGradientAngle(double x0, double y0, double x1, double y1);

// The fill of an axial (type 2) or radial (type 3) shading dictionary in the colour space; none
// when the coordinates do not read, there is no space, or the "Function" entry is no valid
// sampled function with one output per component of the space.
[[nodiscard]] std::shared_ptr<const CLVGradientFill> pdfAxialShadingFill(const PdfObject &shading,
                                                                         const std::optional<PdfShadingColorSpace> &space);
[[nodiscard]] std::shared_ptr<const CLVGradientFill> pdfRadialShadingFill(const PdfObject &shading,
                                                                          const std::optional<PdfShadingColorSpace> &space);

// "sh": the shading of that name in the resources of the stream being scanned, painted by the
// current state when it is axial or radial; other types are left to the operator's log.
void paintPdfShadingNamed(PdfCaptureContext &context, const QByteArray &name);

} // namespace velloran
