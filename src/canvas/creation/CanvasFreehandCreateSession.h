// Freehand: the pointer's trail, smoothed as it comes, shown as a polyline while the button is
// down and fitted with cubics when it goes up. The fit's tolerance is the freehand tools' host's
// (the canvas view's, which reads the drawing's tablet settings) at the release; with the dynamic
// setting on it shrinks with the zoom above 100 %, so a stroke drawn close up keeps its detail.
#pragma once

#include "canvas/creation/CanvasCreateSession.h"
#include "geometry/OneEuroFilter.h"

#include <vector>

namespace velloran {

class FreehandToolHost;

// The drawing's tolerances for fitting freehand strokes, in points.
struct FreehandFitSettings {
    double pencilFit = 7.0;
    bool pencilDynamic = false;
    double brushFit = 6.0;
    bool brushDynamic = false;
};

// The tolerance for a stroke at the zoom.
[[nodiscard]] double freehandFitTolerance(const FreehandFitSettings &settings, bool brush, double zoomPercent);
// The host's tolerances as they stand.
[[nodiscard]] FreehandFitSettings freehandFitSettingsOf(const FreehandToolHost &host);

class CanvasFreehandCreateSession : public CanvasPathCreateSession {
public:
    CanvasFreehandCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                                const CLVGraphicClass &graphicClass);

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;

    // The smoothed points so far, with each sample's pressure (1 without a pen).
    [[nodiscard]] const std::vector<Point> &samplePoints() const { return points_; }
    [[nodiscard]] const std::vector<double> &samplePressures() const { return pressures_; }

protected:
    // The view's freehand side; none for a context whose view has none (the factory tolerances
    // fit, and nothing is held).
    [[nodiscard]] FreehandToolHost *freehandToolHost() const;
    void ingestEvent(const CanvasEvent &event);
    // Whether any cubic came out of the fit.
    bool fitStrokeToGraphic();

private:
    void showPolylinePreview();

    bool brush_ = false;
    OneEuroFilterState filter_;
    std::vector<Point> points_;
    std::vector<double> pressures_;
};

} // namespace velloran
