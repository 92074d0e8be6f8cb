// A brush lays brush paths along a path in place of its plain line. This build keeps the brush's
// dictionary and answers whether it is on; a brush that is on draws the path's plain stroke in
// its place, with the stroke's bounds, so that no graphic disappears.
#pragma once

#include "attributes/KeptPropertyListAttribute.h"

#include <memory>

namespace velloran {

inline constexpr char kBrushTypeKey[] = "BrushType";
inline constexpr char kBrushDefaultsKey[] = "Brush.Calvorn";

class CLVBrush : public KeptPropertyListAttribute {
public:
    // Type "None": off.
    CLVBrush();
    explicit CLVBrush(const PlistDictionary &propertyList);

    [[nodiscard]] static const std::shared_ptr<const CLVBrush> &sharedDefaultDefault();

    // The stored type is one of the nine brush placements ("None" and unknown names are off).
    [[nodiscard]] bool brushIsOn() const;
};

// The brush for new graphics: the dictionary stored under "Brush.Calvorn", else the factory
// default; read once and kept. Safe from the loading threads.
[[nodiscard]] std::shared_ptr<const CLVBrush> defaultBrush();
void setDefaultBrush(std::shared_ptr<const CLVBrush> brush);

} // namespace velloran
