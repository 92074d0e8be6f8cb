// How a drawing is shown and printed, as the canvas, the rulers, the palettes and the print
// panels ask it without the document's header: its zoom, cursor mode and layer-select mode,
// its page size, pages and print settings, the bounds graphics take on its canvas, whether its
// layers have scales of their own, and whether it has started to go away.
//
// Implemented by: CLVDocument (model/document/CLVDocument.h). Reached through viewSettingsOf,
// which the document defines beside itself.
#pragma once

#include "model/layer/LayerSelectModeNames.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVPagesSpec;
class CLVPrintInfo;

class DrawingViewSettings {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    virtual ~DrawingViewSettings() = default;

    [[nodiscard]] virtual double zoomPercent() const = 0;
    virtual void setZoomPercent(double percent) = 0;
    [[nodiscard]] virtual std::int32_t cursorMode() const = 0;
    virtual void setCursorMode(std::int32_t mode) = 0;
    [[nodiscard]] virtual LayerSelectMode layerSelect() const = 0;
    virtual void setLayerSelect(LayerSelectMode mode) = 0;
    [[nodiscard]] virtual bool independentLayerScales() const = 0;
    [[nodiscard]] virtual bool shuttingDown() const = 0;

    [[nodiscard]] virtual Size pageSize() = 0;
    virtual void setPagesSpec(const CLVPagesSpec &pagesSpec) = 0;
    [[nodiscard]] virtual const CLVPrintInfo &clvPrintInfo() const = 0;
    virtual void setCLVPrintInfo(const CLVPrintInfo &printInfo) = 0;

    [[nodiscard]] virtual Rect hiddenBoundsForGraphics(const GraphicList &graphics, bool intersectWithDocument = true) = 0;
    [[nodiscard]] virtual Rect selectedBoundsForGraphics(const GraphicList &graphics) = 0;
    [[nodiscard]] virtual Rect visibleBoundsForGraphics(const GraphicList &graphics) = 0;

protected:
    DrawingViewSettings() = default;
    DrawingViewSettings(const DrawingViewSettings &) = default;
    DrawingViewSettings &operator=(const DrawingViewSettings &) = default;
};

// The showing side of a document; none for none.
[[nodiscard]] DrawingViewSettings *viewSettingsOf(CLVDocument *document);
[[nodiscard]] const DrawingViewSettings *viewSettingsOf(const CLVDocument *document);
[[nodiscard]] DrawingViewSettings &viewSettingsOf(CLVDocument &document);
[[nodiscard]] const DrawingViewSettings &viewSettingsOf(const CLVDocument &document);

} // namespace velloran
