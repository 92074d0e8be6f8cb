// Changed copies of a brush: another brush type, another set of brush paths, the style the
// outlines are stroked in and whether they follow the path's curve linearly. brush() answers
// the immutable brush the settings make.
#pragma once

#include "attributes/CLVBrush.h"

#include <memory>

namespace velloran {

// The brush types a copy can be given.
inline constexpr int kBrushTypeNone = 0;
inline constexpr int kBrushTypeArtistic = 1;

class CLVMutableBrush {
public:
    // The brush's settings with another type; its brush paths are kept.
    CLVMutableBrush(const CLVBrush &brush, int type);
    // The same with these brush paths in place of the brush's.
    CLVMutableBrush(const CLVBrush &brush, int type, const CLVBrushPaths &paths);

    // 1 strokes the outlines in the brush's own style, any other value in the path's.
    void setBrushStyle(int style);
    void setCurveLinear(bool linear);

    [[nodiscard]] std::shared_ptr<const CLVBrush> brush() const;

private:
    PlistDictionary propertyList_;
};

} // namespace velloran
