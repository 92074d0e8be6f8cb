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
// "CLVKeyedArchivedData" (colorFromKeyedArchivedData).
//
//   catalog     {"Catalog": list name, "Catalog-Color": key}, resolved by catalogColorNamed; a
//               catalog the lookup does not know goes on to the next form (so alone it reads as
//               no colour)
//   pattern     {"Image": the tile as PNG data (TIFF when no PNG can be made)}; a tile that does
//               not decode, or is larger than a pattern tile may be, reads as no colour
//
// Plain functions without state: safe on loading threads.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace velloran {

// The colour as the writer writes its components, and its code: a catalog colour converted to
// the default RGB space; a component colour of a code 2-7 as it is. None (code None) for a
// pattern colour and a colour of no supported space.
[[nodiscard]] std::optional<Color> colorForPropertyList(const Color &color, CLVSupportedColorSpace &code);
// The dictionary of a colour; none for no colour, an empty dictionary for a colour whose code is
// not one of 2-7 and a pattern colour whose tile gives no image data.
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
