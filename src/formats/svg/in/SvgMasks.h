// SVG mask elements. The drawing has no masks, but a mask made of plain-coloured shapes shows
// the masked graphic inside each shape at the shape's luminance (or alpha, for mask-type alpha):
// that is the graphic cut to the shape (a crop group) at that opacity, one such layer a shape,
// all cut to the mask's region. A shape of the content that is masked itself gives a layer for
// each layer of its own mask, cut to both; a shape painted with a gradient shows a graphic of one
// plain colour as that shape filled with the gradient tinted to the colour, cut to the graphic.
// Masks that paint with patterns, strokes, text, groups or images, gradients over graphics of
// more than one plain colour, or whose later shapes fade what earlier ones showed, have no such
// form: the graphic keeps its plain paint and the reader notes the feature.
//
// startMask and endMask (SvgPlacement.cpp) read the element and keep it among the definitions;
// the graphics built inside it come to addMaskGraphic; pushGraphic and the ends of containers
// apply it (CLVXMLParserDelegate::maskGraphic).
#pragma once

#include "attributes/Color.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVXMLElement.h"
#include "formats/svg/in/SvgImportContext.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGradientFill;
class CLVGraphic;

// Masked shapes of masks multiply their layers and deepen their cuts: past these a mask has no
// form, so that a file of masks masking masks cannot grow the drawing without bound.
inline constexpr std::size_t kSvgMaskLayerLimit = 256;
inline constexpr std::size_t kSvgMaskCutLimit = 16;

// One layer of a masked graphic: the outline it shows through (in the drawing) and at what
// opacity.
struct SvgMaskLayer {
    BezierPath outline;
    double opacity = 1;
    // Outlines the layer is cut to as well (a masked shape of a mask's content: its own mask's
    // layer and region).
    std::vector<BezierPath> alsoWithin;
    // A shape of the mask painted with a gradient: the opacity runs across the outline as the
    // luminance (or alpha) of this fill's colours, resolved for the outline. A graphic in one
    // plain colour shows through it as the outline filled with the fill tinted to that colour
    // (svgMaskTintedFill) and cut to the graphic; any other graphic has no such form.
    std::shared_ptr<const CLVGradientFill> luminance;
};

struct SvgMaskLayers {
    std::vector<SvgMaskLayer> layers;
    BezierPath region;
    bool alpha = false;
};

// The fill a plain colour shows through a gradient layer with: each of the luminance fill's
// colours becomes the paint at the colour's luminance (or alpha, for an alpha mask) times its
// alpha and the paint's.
[[nodiscard]] std::shared_ptr<const CLVGradientFill> svgMaskTintedFill(const CLVGradientFill &luminance,
                                                                      const Color &paint, bool alpha);

// The gradient a shape of the mask's content paints, resolved again for its outline in the
// drawing (outline, under the mapping from the content's coordinates to the drawing); none when
// the shape names none that paints.
using SvgMaskGradientResolver = std::function<std::shared_ptr<const CLVGradientFill>(
    const CLVGraphic &shape, const BezierPath &outline, const CLVAffineTrans &contentToDrawing)>;

class CLVSVGMask final : public CLVXMLElement {
public:
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::SvgMask; }
    [[nodiscard]] XmlElementKind elementKind() const override { return XmlElementKind::SvgMask; }
    // "maskUnits", "maskContentUnits", x, y, width and height (percentages of the viewport in
    // user space); alpha for mask-type alpha. Never fails: a value that does not read is not given.
    void loadFromAttributes(const SvgAttributes &attributes, const SvgImportContext &context, Size viewport, bool alpha);
    // A graphic of the mask's content, with the layers of its own mask (in the content's
    // coordinates, as the graphic) when it is masked itself: the two masks multiply, so each of
    // its layers shows its luminance times the layer's opacity inside both outlines.
    void addMaskGraphic(const std::shared_ptr<CLVGraphic> &graphic, std::optional<SvgMaskLayers> ownMask = std::nullopt)
    {
        graphics_.push_back({graphic, std::move(ownMask)});
    }

    // The layers for a graphic whose bounding box in its user space is bounds, drawn under the
    // transform; none when the mask has no form in the drawing. No layers at all: the mask hides
    // the graphic.
    [[nodiscard]] std::optional<SvgMaskLayers> maskLayersFor(Rect bounds, const CLVAffineTrans &transform,
                                                             double pixelFactor,
                                                             const SvgMaskGradientResolver &gradients) const;

private:
    bool regionInBoundingBox_ = true;
    bool contentInBoundingBox_ = false;
    bool alphaMask_ = false;
    // The region: fractions of the bounding box, or points in user space.
    Rect regionFraction_{{-0.1, -0.1}, {1.2, 1.2}};
    Rect regionPoints_;
    struct ContentGraphic {
        std::shared_ptr<CLVGraphic> graphic;
        std::optional<SvgMaskLayers> ownMask;
    };
    std::vector<ContentGraphic> graphics_;
};

} // namespace velloran
