// Freehand: the pointer's trail, smoothed as it comes, shown as a polyline while the button is
// down and fitted with cubics when it goes up. The fit's tolerance comes from the drawing's
// tablet settings; with the dynamic setting on it shrinks with the zoom above 100 %, so a stroke
// drawn close up keeps its detail.
#pragma once

#include "canvas/creation/CanvasCreateSession.h"
#include "geometry/OneEuroFilter.h"

#include <vector>

namespace velloran {

// The drawing's tolerances for fitting freehand strokes, in points.
struct FreehandFitSettings {
    double pencilFit = 7.0;
    bool pencilDynamic = false;
    double brushFit = 6.0;
    bool brushDynamic = false;
};

// The tolerance for a stroke at the zoom.
[[nodiscard]] double freehandFitTolerance(const FreehandFitSettings &settings, bool brush, double zoomPercent);

class CanvasFreehandCreateSession : public CanvasPathCreateSession {
public:
    CanvasFreehandCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                                const CLVGraphicClass &graphicClass, FreehandFitSettings settings);

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;

    // The smoothed points so far, with each sample's pressure (1 without a pen).
    [[nodiscard]] const std::vector<Point> &samplePoints() const { return points_; }
    [[nodiscard]] const std::vector<double> &samplePressures() const { return pressures_; }

protected:
    void ingestEvent(const CanvasEvent &event);
    // Whether any cubic came out of the fit.
    bool fitStrokeToGraphic();

private:
    void showPolylinePreview();

    FreehandFitSettings settings_;
    bool brush_ = false;
    OneEuroFilterState filter_;
    std::vector<Point> points_;
    std::vector<double> pressures_;
};

} // namespace velloran
