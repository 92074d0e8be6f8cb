// The colour dictionary: the one property-list form in which every stored colour (of styles,
// shadows, dashes, hatches, gradients, settings) is written and read back. Each owner keeps the
// dictionary under a key of its own; the dictionary never names its owner.
//
//   grey        {"White", "Opacity", "ColorSpace": "NSCalibratedWhiteColorSpace"}
//   generic RGB {"Red", "Green", "Blue", "Opacity", "ColorSpace": "NSCalibratedRGBColorSpace"}
//   CMYK        {"Cyan", "Magenta", "Yellow", "Black", "Opacity", "ColorSpace": "NSDeviceCMYKColorSpace"}
//   P3, Adobe RGB (1998), sRGB
//               {"RedPlus", "GreenPlus", "BluePlus", "OpacityPlus",
//                "ColorSpacePlus": "CLVP3ColorSpace" | "CLVAdobe1998ColorSpace" | "CLVsRgbColorSpace"}
//
// Components are number text with six decimals, trailing zeros cut ("1", "0.5", "0.123457").
// The reader also takes the device RGB and grey names, numbers instead of number text, and the
// compact text form "rgb r,g,b,a", "white w,a", "cmyk c,m,y,k,a", and the legacy archived form
// of older files: a "ColorSpace" of any other name with typedstream colour bytes under "Code"
// (read as colorFromArchivedData does), and keyed-archive colour data under
// "CLVKeyedArchivedData" (colorFromKeyedArchivedData). Catalog colours ("Catalog",
// "Catalog-Color") and pattern-image colours ("Image") are forms this value cannot hold: they
// read as no colour, and the owner falls back to its default colour.
//
// Plain functions without state: safe on loading threads.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace velloran {

// The dictionary of a colour; none for no colour, an empty dictionary for a colour whose code is
// not one of 2-7.
[[nodiscard]] std::optional<PlistDictionary> propertyListFromColor(const std::optional<Color> &color);
// The dictionary of the colour converted to a code (colorConvertedToSupportedColorSpace); none
// when the conversion gives no colour.
[[nodiscard]] std::optional<PlistDictionary> propertyListFromColorInSupportedColorSpace(const Color &color,
                                                                                       CLVSupportedColorSpace space);
// A colour dictionary in any form above, or a string in the compact text form; none otherwise.
// A missing component reads as 0, the opacity included.
[[nodiscard]] std::optional<Color> colorFromPropertyList(const PlistValue &value);
// The compact text form. The scratch buffer is grown as needed and reused across calls, so
// readers of many colours allocate once.
[[nodiscard]] std::optional<Color> colorFromComponentString(QStringView text, QByteArray &scratch);

} // namespace velloran
