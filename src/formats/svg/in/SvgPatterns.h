// SVG pattern elements: the graphics built inside one are its content, drawn once into an opaque
// tile (over white) when a shape's fill names the pattern, and stored as PNG in a new pattern
// fill. The tile is exactly the area the content covers, whatever the pattern's own size says.
#pragma once

#include "formats/svg/in/SvgImportContext.h"
#include "foundation/CLVError.h"
#include "foundation/CLVXMLElement.h"
#include "platform/Geometry.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVPattern;

// The largest tile side in pixels: content over a larger area is drawn scaled down to fit, so a
// pattern over a huge bounding box never asks for gigabytes.
inline constexpr int kSvgPatternTileMaximumSide = 4096;

class CLVSVGPattern final : public CLVXMLElement {
public:
    // width, height, x, y (lengths), patternContentUnits and id; an empty units value or id is
    // the parse error.
    bool loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context, CLVError *error);
    void patternAddGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    [[nodiscard]] std::size_t contentCount() const { return graphics_.size(); }
    // A new pattern fill for a graphic of these bounds; none without content.
    [[nodiscard]] std::shared_ptr<const CLVPattern> clvPatternWithBounds(const Rect &bounds) const;

private:
    std::vector<std::shared_ptr<CLVGraphic>> graphics_;
    // The last fill made and the bounds it was made for (any bounds in user space, where the
    // tile does not depend on them): a drawing that fills thousands of shapes with one pattern
    // draws its tile once.
    mutable std::shared_ptr<const CLVPattern> lastFill_;
    mutable Size lastFillSize_;
    mutable std::size_t lastFillContent_ = 0;
    bool boundingBoxUnits_ = false;
    Size size_;
    Point reference_;
};

// PNG data of one opaque tile holding the graphics, one pixel per point (fewer when the tile
// would pass the maximum side); none when there is nothing to draw or it cannot be encoded.
[[nodiscard]] std::optional<QByteArray> renderPatternTileImage(const std::vector<std::shared_ptr<CLVGraphic>> &graphics);

} // namespace velloran
