// The image's side of colour-space mapping: an image's working bitmap converted into a target
// colour space and layout and written as TIFF, and the mapping records a layer's or drawing's
// colour-space conversion keeps for undo.
//
// A mapping record is a property-list array [name, TIFF data]: for a target the name is the
// stored key of its supported colour-space code ("Gray_ColorSpace", "Cal_RGB_ColorSpace", ...);
// for the image as it stands the colour-model label of its working bitmap ("Gray Scale", "RGB",
// "Device CMYK"). Only the data is read back.
//
// Export colour-space codes (the bitmap export numbers them alike): 0 and 2 RGBA, 1 RGB, 3 CMYK,
// 4 CMYKA, 5 Gray, 6 GrayA, 7 Black Mask, 8 White Mask, 9 Alpha Mask, 10 Display P3, 11 Adobe
// RGB (1998), 12 sRGB. The conversion here takes 2, 4, 6, 10, 11 and 12.
//
// Plain functions without state: safe on loading threads. Mapping makes a new image; the image
// given is never changed.
#pragma once

#include "attributes/Color.h"
#include "attributes/ExportColorProfiles.h"
#include "platform/ImageValue.h"
#include "platform/PropertyList.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace velloran {

// The export code a supported code maps images and pattern colours to: grey 6, generic RGB 2,
// CMYK 4, Display P3 10, Adobe RGB (1998) 11, sRGB 12; none for other codes.
[[nodiscard]] std::optional<std::int32_t> exportColorSpaceOfSupportedColorSpace(CLVSupportedColorSpace space);

// A bitmap converted for an export code, and the colour space it is written in.
struct BitmapInColorSpace {
    BitmapImageRep bitmap;
    ExportProfile space = ExportProfile::SRGB;
};

// The bitmap in the target's layout: RGBA32 for 2, 10, 11 and 12, CMYKA40 for 4, GrayAlpha16
// for 6 (a bitmap already in that layout as it is), 8 bits a sample. The space: 10, 11, 12
// Display P3, Adobe RGB (1998), sRGB whatever the source; 2 sRGB for grey, Display P3 for CMYK,
// and for RGB its own space (generic RGB, Adobe RGB (1998), sRGB, else Display P3), the numbers
// re-tagged, not converted; 4 generic CMYK; 6 grey gamma 2.2. None for another code, the null
// bitmap, or when the converter gives nothing.
[[nodiscard]] std::optional<BitmapInColorSpace> bitmapInExportColorSpace(const BitmapImageRep &bitmap,
                                                                         std::int32_t exportCode);
// Its TIFF with alpha at 72 × scale dots per inch; empty when there is none.
[[nodiscard]] QByteArray tiffDataForBitmapInColorSpace(const BitmapImageRep &bitmap, std::int32_t exportCode,
                                                       double scale);
// The same of the image's working bitmap (a PDF-only image renders one); empty without one.
[[nodiscard]] QByteArray tiffDataForImageInColorSpace(const ImageValue &image, std::int32_t exportCode, double scale);

// The bitmap's TIFF as it stands: its own samples, profile (or the profile of its tag) and alpha.
[[nodiscard]] QByteArray tiffRepresentationOfBitmap(const BitmapImageRep &bitmap);

// The record for a supported code 2-7: [its stored key, the image's TIFF in it]; none for
// another code.
[[nodiscard]] std::optional<PlistArray> imageMappedColorDictionaries(const ImageValue &image,
                                                                     CLVSupportedColorSpace space);
// The record of the image as it stands: [the label of its working bitmap's model, its TIFF];
// empty without a working bitmap.
[[nodiscard]] PlistArray imageUnmappedColorDictionaries(const ImageValue &image);
// The image with a record applied: the bitmap of the record's data added after the image's
// representations and its first representation left out, at the image's size. None (the image
// stays as it was) for a record of fewer than two elements, an image without representations,
// or data that makes no bitmap.
[[nodiscard]] std::optional<ImageValue> imageMappedWithColorDictionaries(const ImageValue &image,
                                                                         const PlistArray &record);

} // namespace velloran
