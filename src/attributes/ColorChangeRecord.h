// The colour change record: how the style palette changes only the one thing the user changed
// (the opacity, say) in the colours of several graphics whose colours otherwise differ.
//
// A record is an in-memory dictionary, never stored: the colour dictionary of the new colour
// (ColorPropertyList.h) plus
//   "CLV_NComponents"         integer: components of the compared colours, alpha included
//                             (grey 2, RGB 4, CMYK 5)
//   "CLV_CarryColorSpace"     integer: the new colour's supported colour-space code
//   "CLV_CarryComponentIndex" integer: the changed component (alpha is the last); in a
//                             hue-saturation-brightness record 0 hue, 1 saturation, 2 brightness
//   "CLV_CarryNewValue"       real: the component's new value (component records)
//   "CLV_HSB_Component"       real: the new hue, saturation or brightness (HSB records)
//
// Plain functions without state.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"

#include <optional>

namespace velloran {

inline constexpr char kColorChangeComponentCountKey[] = "CLV_NComponents";
inline constexpr char kColorChangeColorSpaceKey[] = "CLV_CarryColorSpace";
inline constexpr char kColorChangeComponentIndexKey[] = "CLV_CarryComponentIndex";
inline constexpr char kColorChangeNewValueKey[] = "CLV_CarryNewValue";
inline constexpr char kColorChangeHSBComponentKey[] = "CLV_HSB_Component";

// Components that differ by more than this count as changed.
inline constexpr double kColorChangeComponentTolerance = 0.001;
// Hue, saturation or brightness that differ by more than this count as changed.
inline constexpr double kColorChangeHSBTolerance = 0.04;

// A record when both colours have the same model and differ in exactly one component (alpha
// included); else, for RGB colours, when exactly one of hue, saturation and brightness differs;
// none otherwise.
[[nodiscard]] std::optional<PlistDictionary> colorChangeDictionary(const std::optional<Color> &oldColor,
                                                                   const std::optional<Color> &newColor);

// Applies a record to a held colour: the one component (or hue, saturation or brightness) when
// the held colour's model and component count fit the record; an alpha change to a colour of any
// model; otherwise the held colour becomes the record's colour (none when the record holds no
// readable colour).
void applyColorChangeDictionary(const PlistDictionary &record, std::optional<Color> &heldColor);

} // namespace velloran
