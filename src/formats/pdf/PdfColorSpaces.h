// PDF colour spaces whose colours are shown as sRGB, converted the way the common PDF viewers
// convert them, so that a page taken apart looks as it did in the viewer:
// - DeviceCMYK: through deviceCMYKToRGB (platform/DeviceCMYK.h), as every CMYK colour shows;
// - CalGray, CalRGB and Lab: the components to XYZ in the space's own white, adapted to D50 by
//   the Bradford transform, then through Little CMS into sRGB;
// - ICCBased: the profile through Little CMS into sRGB (relative colorimetric with black-point
//   compensation); its alternate when the profile does not read;
// - Separation and DeviceN: the tint transform (any PDF function type, PostScript calculator
//   programs included) into the alternate space, whose colour is then shown; the colourant
//   "None" paints nothing (a clear colour).
// Indexed spaces over these bases are CLVColorSpace::indexed, whose lookups reach the base's
// colorWithComponents. Every space here is immutable and shared.
#pragma once

#include "attributes/Color.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace velloran {

class PdfObject;

// ICC profiles are read no further than this (the largest in common use are under 4 MB).
inline constexpr std::int64_t kPdfICCProfileMaximumBytes = std::int64_t(16) << 20;

// A space whose colours are sRGB colours computed from its components; the model it reports is
// the one its components are in (so that image decoding and the initial colour go by it).
class PdfConvertedColorSpace : public CLVColorSpace {
protected:
    PdfConvertedColorSpace(ColorSpaceModel model, int componentCount, QString name);
};

// The shared DeviceCMYK space of PDF content.
[[nodiscard]] const std::shared_ptr<const CLVColorSpace> &pdfDeviceCMYKColorSpace();

// [/CalGray dict], [/CalRGB dict] and [/Lab dict]: none without a dictionary or a white point
// whose Y is 1 and X and Z positive (as the format requires).
[[nodiscard]] std::shared_ptr<const CLVColorSpace> pdfCalGrayColorSpace(const PdfObject &dictionary);
[[nodiscard]] std::shared_ptr<const CLVColorSpace> pdfCalRGBColorSpace(const PdfObject &dictionary);
[[nodiscard]] std::shared_ptr<const CLVColorSpace> pdfLabColorSpace(const PdfObject &dictionary);

// The space of an ICC profile's bytes for `components` inputs; none when Little CMS refuses it,
// its colour space is not grey, RGB, CMYK or Lab, or its channel count is not `components`.
[[nodiscard]] std::shared_ptr<const CLVColorSpace> pdfICCColorSpace(const QByteArray &profile, int components);

// [/Separation name alternate tint] and [/DeviceN names alternate tint ...]: `components`
// colourants shown through the tint transform in the alternate; `paintsNothing` for the colourant
// "None". None without an alternate, or for a tint transform of other input or output counts.
[[nodiscard]] std::shared_ptr<const CLVColorSpace> pdfTintColorSpace(int components, bool paintsNothing,
                                                                     std::shared_ptr<const CLVColorSpace> alternate,
                                                                     const PdfObject &tintTransform);

} // namespace velloran
