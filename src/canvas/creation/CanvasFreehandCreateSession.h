// Freehand: the pointer's trail goes point by point into a FreehandStroke, which shows it as a
// polyline and fits it with cubics on the document's operation queue while the button is still
// down (the smooth fit for the brush, the plain fit for the pencil and the silhouette); at the
// release it waits, bounded, for the last fits. The fit limit is the freehand tools' host's (the
// canvas view's, which reads the drawing's tablet settings) at the press; with the dynamic
// setting on it shrinks with the zoom, so a stroke drawn close up keeps its detail.
#pragma once

#include "canvas/creation/CanvasCreateSession.h"
#include "model/path/freehand/FreehandStroke.h"

#include <memory>

namespace velloran {

class FreehandToolHost;

// The drawing's tolerances for fitting freehand strokes, in points.
struct FreehandFitSettings {
    double pencilFit = 7.0;
    bool pencilDynamic = false;
    double brushFit = 6.0;
    bool brushDynamic = false;
};

// The fit limit for a stroke at the zoom (freehandFitLimit of the brush or pencil setting).
[[nodiscard]] double freehandFitTolerance(const FreehandFitSettings &settings, bool brush, double zoomPercent);
// The host's tolerances as they stand.
[[nodiscard]] FreehandFitSettings freehandFitSettingsOf(const FreehandToolHost &host);

class CanvasFreehandCreateSession : public CanvasPathCreateSession {
public:
    CanvasFreehandCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                                const CLVGraphicClass &graphicClass);
    ~CanvasFreehandCreateSession() override;

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;

    // The stroke in progress; none before the press or without a document.
    [[nodiscard]] const FreehandStroke *stroke() const { return stroke_.get(); }

protected:
    // The view's freehand side; none for a context whose view has none (the factory tolerances
    // fit, and nothing is held).
    [[nodiscard]] FreehandToolHost *freehandToolHost() const;
    // The release's point, the waits for the fits, and whether the stroke is to be kept: it has
    // enough elements and covers more than one spot.
    bool finishStrokeAt(const CanvasEvent &event);

private:
    [[nodiscard]] Point strokePoint(const CanvasEvent &event) const;

    bool brush_ = false;
    std::unique_ptr<DocFreehandFitQueue> queue_;
    SteadyFreehandWaitClock clock_;
    std::unique_ptr<FreehandStroke> stroke_;
};

} // namespace velloran
