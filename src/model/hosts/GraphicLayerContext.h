// What a graphic asks of the layer it lies in, without seeing the layer: whether the layer locks
// or cloaks its graphics, the layer's scale between screen positions and the drawing's units,
// and the graphics beside it.
//
// Implemented by: CLVLayer (model/layer/CLVLayer.h). A graphic holds its layer by name only
// (CLVGraphic::graphicLayer) and reaches this side of it through layerContextOf, which the layer
// room defines.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVLayer;

class GraphicLayerContext {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    virtual ~GraphicLayerContext() = default;

    [[nodiscard]] virtual bool layerLock() const = 0;
    [[nodiscard]] virtual bool verticesLayerCloak() const = 0;
    [[nodiscard]] virtual bool guidelinesLayerCloakIsOn() const = 0;
    [[nodiscard]] virtual double xNativePositionFromXScreenPosition(double x) const = 0;
    [[nodiscard]] virtual double yNativePositionFromYScreenPosition(double y) const = 0;
    [[nodiscard]] virtual double docLengthFromNativeLength(double length) const = 0;
    [[nodiscard]] virtual const GraphicList &graphics() const = 0;

protected:
    GraphicLayerContext() = default;
    GraphicLayerContext(const GraphicLayerContext &) = default;
    GraphicLayerContext &operator=(const GraphicLayerContext &) = default;
};

// The graphics' side of a layer; none for none.
[[nodiscard]] GraphicLayerContext *layerContextOf(CLVLayer *layer);
[[nodiscard]] const GraphicLayerContext *layerContextOf(const CLVLayer *layer);

} // namespace velloran
