// SVG pattern elements: the graphics built inside one are its content. When a shape's fill names
// the pattern, the tiles the pattern lays over the shape are drawn into a bitmap tile (clear
// where the content leaves the tile bare) and stored as PNG in a new pattern fill, placed by its
// phase so that the tiles lie where SVG puts them.
//
// A pattern fill repeats its bitmap one pixel per point, unturned. When the pattern's tiles lie
// square to the page with sides of whole points, the bitmap is one tile and repeats as the
// pattern does; otherwise (a turning or skewing patternTransform, tiles of fractional size) the
// bitmap holds every tile over the shape's area at once, so it repeats only beyond the shape.
#pragma once

#include "formats/svg/in/SvgImportContext.h"
#include "formats/svg/in/SvgTransforms.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVError.h"
#include "foundation/CLVXMLElement.h"
#include "platform/Geometry.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVPattern;

// The largest bitmap side in pixels, the most the pattern fill decodes.
inline constexpr int kSvgPatternTileMaximumSide = 4096;
// Up to this many tiles (and this many copies of content graphics) are drawn one by one, each
// at its place; more are drawn as one tile repeated by a texture, which a pattern of tiny tiles
// over a large shape needs.
inline constexpr double kSvgPatternTilesOneByOne = 4096;
inline constexpr double kSvgPatternMaximumCopies = 200000;

// What a pattern fills: its outline's bounds in the drawing and the bounding box in its user
// space (as for gradients), the user space's map into the drawing, and the control-point bounds
// of the path the fill is drawn in (where the pattern fill's phase counts from).
struct SvgPatternTarget {
    Rect userBounds;
    CLVAffineTrans userToDrawing;
    Rect drawnBounds;
    // The fill opacity, which the whole bitmap takes.
    double fillOpacity = 1;
};

class CLVSVGPattern final : public CLVXMLElement {
public:
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::SvgPattern; }
    [[nodiscard]] XmlElementKind elementKind() const override { return XmlElementKind::SvgPattern; }
    // x, y, width, height, patternUnits, patternContentUnits, patternTransform, viewBox,
    // preserveAspectRatio, href and id. Each is kept only when given, so that a pattern can take
    // what it lacks from the pattern its href names. An empty units value or id, or a value
    // that does not read, is the parse error. The viewport size is what user-space percentages
    // are of; the transform is the one the content is built under.
    bool loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context, SvgScratch &scratch,
                            Size viewport, const CLVAffineTrans &contentTransform, CLVError *error);
    void patternAddGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    [[nodiscard]] std::size_t contentCount() const { return graphics_.size(); }
    // A new pattern fill for the target; none when the chain of patterns has no content, its
    // tile has no area or the bitmap cannot be made.
    [[nodiscard]] std::shared_ptr<const CLVPattern> clvPatternFor(const SvgDefinitions &definitions,
                                                                  const SvgPatternTarget &target) const;


private:
    // Everything the pattern draws with, after following its href chain.
    struct Resolved {
        // x, y, width and height as written (none: 0 for x and y, no tile for a size).
        std::array<const std::string *, 4> frame{};
        bool boundingBoxUnits = true;
        bool contentBoundingBoxUnits = false;
        AffineTransform patternTransform;
        std::optional<Rect> viewBox;
        std::uint32_t aspectMask = 0;
        const CLVSVGPattern *content = nullptr;
    };
    [[nodiscard]] Resolved resolve(const SvgDefinitions &definitions) const;
    // The tile in the drawing's user space for the box of the shape filled; none when it has no area.
    [[nodiscard]] std::optional<Rect> tileFor(const Resolved &resolved, const Rect &box) const;
    // The last bitmap's fill placed at the phase, each phase made once.
    [[nodiscard]] std::shared_ptr<const CLVPattern> phasedFill(std::uint64_t phaseX, std::uint64_t phaseY) const;

    std::vector<std::shared_ptr<CLVGraphic>> graphics_;
    CLVAffineTrans contentTransform_;
    Size viewport_;
    double pixelFactor_ = 1;
    // x, y, width, height as written.
    std::array<std::optional<std::string>, 4> frame_;
    std::optional<bool> boundingBoxUnits_;
    std::optional<bool> contentBoundingBoxUnits_;
    std::optional<AffineTransform> patternTransform_;
    std::optional<Rect> viewBox_;
    std::optional<std::uint32_t> aspectMask_;
    std::optional<std::string> reference_;

    // The bitmap last drawn, for what it was drawn (every number that shapes it): a drawing
    // that fills thousands of shapes with one pattern draws its tile once, and a fill for each
    // phase it is placed at.
    mutable std::vector<double> lastKey_;
    mutable std::shared_ptr<const CLVPattern> lastTile_;
    mutable std::map<std::pair<std::uint64_t, std::uint64_t>, std::shared_ptr<const CLVPattern>> phased_;
};

// The view box onto a viewport rectangle as preserveAspectRatio's mask fits it.
[[nodiscard]] AffineTransform svgViewBoxFit(const Rect &viewBox, const Rect &viewport, std::uint32_t mask);

} // namespace velloran
