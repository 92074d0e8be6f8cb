// A brush lays brush paths along a path in place of its plain line. This build keeps the brush's
// dictionary and answers whether it is on and which outlines (CLVBrushPath.h) it holds; a brush
// that is on draws the path's plain stroke in its place, with the stroke's bounds, so that no
// graphic disappears. CLVMutableBrush (CLVMutableBrush.h) makes changed copies.
#pragma once

#include "attributes/CLVBrushPath.h"
#include "attributes/KeptPropertyListAttribute.h"

#include <memory>
#include <optional>

namespace velloran {

inline constexpr char kBrushTypeKey[] = "BrushType";
inline constexpr char kBrushDefaultsKey[] = "Brush.Calvorn";
inline constexpr char kBrushPathsKey[] = "BrushPaths";
inline constexpr char kBrushStyleKey[] = "BrushStyle";
inline constexpr char kBrushCurveLinearKey[] = "CurveLinear";

class CLVBrush : public KeptPropertyListAttribute {
public:
    // Type "None": off.
    CLVBrush();
    explicit CLVBrush(const PlistDictionary &propertyList);

    [[nodiscard]] static const std::shared_ptr<const CLVBrush> &sharedDefaultDefault();

    // The stored type is one of the nine brush placements ("None" and unknown names are off).
    [[nodiscard]] bool brushIsOn() const;

    // The outlines of its brush paths set, in order.
    [[nodiscard]] std::int64_t nBrushPaths() const;
    // None beyond the last.
    [[nodiscard]] std::optional<CLVBrushPath> brushPathWithIndex(std::int64_t index) const;
    [[nodiscard]] bool curveLinear() const;
    // 1 where the brush's own style strokes the outlines ("From Brush"), 0 the path's ("From Path").
    [[nodiscard]] int brushStyle() const;
};

// The brush for new graphics: the dictionary stored under "Brush.Calvorn", else the factory
// default; read once and kept. Safe from the loading threads.
[[nodiscard]] std::shared_ptr<const CLVBrush> defaultBrush();
void setDefaultBrush(std::shared_ptr<const CLVBrush> brush);

} // namespace velloran
