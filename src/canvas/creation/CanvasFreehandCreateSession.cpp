#include "canvas/creation/CanvasFreehandCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "geometry/CurveFitting.h"
#include "model/path/BezierCreationHost.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandCreation.h"

#include <cstring>

namespace velloran {

namespace {

constexpr double kFreehandMinimumCutoff = 1.0;
constexpr double kFreehandBeta = 0.015;
constexpr double kFreehandDerivativeCutoff = 1.0;
constexpr double kFreehandCornerAngle = 45;

} // namespace

double freehandFitTolerance(const FreehandFitSettings &settings, bool brush, double zoomPercent)
{
    const double fit = brush ? settings.brushFit : settings.pencilFit;
    const bool dynamic = brush ? settings.brushDynamic : settings.pencilDynamic;
    return dynamic && zoomPercent > 100 ? fit / (zoomPercent / 100) : fit;
}

FreehandFitSettings freehandFitSettingsOf(const FreehandToolHost &host)
{
    return {.pencilFit = host.pencilFit(),
            .pencilDynamic = host.pencilDynamic(),
            .brushFit = host.brushFit(),
            .brushDynamic = host.brushDynamic()};
}

CanvasFreehandCreateSession::CanvasFreehandCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                                                         const CLVGraphicClass &graphicClass)
    : CanvasPathCreateSession(context, std::move(graphic), graphicClass),
      brush_(graphicClass.name && std::strcmp(graphicClass.name, "CLVBrushBez") == 0)
{
}

void CanvasFreehandCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasPathCreateSession::beginWithEvent(event);
    oneEuroFilterInit(filter_, kFreehandMinimumCutoff, kFreehandBeta, kFreehandDerivativeCutoff);
    ingestEvent(event);
    showPolylinePreview();
}

void CanvasFreehandCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    ingestEvent(event);
    showPolylinePreview();
}

void CanvasFreehandCreateSession::mouseUp(const CanvasEvent &event)
{
    if (isFinished())
        return;
    ingestEvent(event);
    finishSessionAccepted(fitStrokeToGraphic());
}

FreehandToolHost *CanvasFreehandCreateSession::freehandToolHost() const
{
    CanvasContext *context = sessionContext();
    BezierCreationHost *creation = context ? context->graphicViewHost().asBezierCreationHost() : nullptr;
    return creation ? creation->asFreehandToolHost() : nullptr;
}

void CanvasFreehandCreateSession::ingestEvent(const CanvasEvent &event)
{
    CanvasContext *context = sessionContext();
    if (!context)
        return;
    // A release never scrolls; every other event scrolls as a drag would.
    const Point point = context->trackedPointFromEvent(event);
    // The filter counts a time step that does not advance as 1/120 second.
    const double seconds = double(event.timestamp) / 1000.0;
    points_.push_back(oneEuroFilterPoint(filter_, point.x, point.y, seconds));
    // The canvas's events carry no pressure of their own: a full one.
    pressures_.push_back(1.0);
}

void CanvasFreehandCreateSession::showPolylinePreview()
{
    BezierPath path;
    for (std::size_t k = 0; k < points_.size(); ++k) {
        if (k == 0)
            path.moveTo(points_[k]);
        else
            path.lineTo(points_[k]);
    }
    setGraphicPath(std::move(path));
}

bool CanvasFreehandCreateSession::fitStrokeToGraphic()
{
    const CanvasContext *context = sessionContext();
    const double zoom = context ? context->zoomPercent() : 100;
    const FreehandToolHost *host = freehandToolHost();
    const double tolerance = freehandFitTolerance(host ? freehandFitSettingsOf(*host) : FreehandFitSettings{}, brush_, zoom);
    const std::vector<FittedCubic> cubics = fitBezierCurvesToPoints(points_, false, tolerance, kFreehandCornerAngle);
    if (cubics.empty())
        return false;
    BezierPath path;
    path.moveTo(cubics.front().start);
    for (const FittedCubic &cubic : cubics)
        path.curveTo(cubic.end, cubic.control1, cubic.control2);
    setGraphicPath(std::move(path));
    return true;
}

} // namespace velloran
