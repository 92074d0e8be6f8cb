#include "canvas/creation/CanvasCreateSessions.h"

#include "canvas/creation/CanvasPenCreateSession.h"
#include "canvas/creation/CanvasSilhouetteCreateSession.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/path/BezierCreationSteps.h"
#include "model/shapes/PathCreationSteps.h"

#include <array>
#include <cstring>

namespace velloran {

namespace {

constexpr std::array kPenSessionClassNames{"CLVBezier", "CLVContinuousBezier", "CLVQuadraticBezier",
                                           "CLVQuadContinuousBezier"};
constexpr std::array kFreehandSessionClassNames{"CLVPencilBez", "CLVBrushBez"};
constexpr std::array kSilhouetteSessionClassNames{"CLVSilhouette"};

template <std::size_t N>
bool sessionClassNameIn(const CLVGraphicClass &graphicClass, const std::array<const char *, N> &names)
{
    for (const char *name : names) {
        if (graphicClass.name && std::strcmp(graphicClass.name, name) == 0)
            return true;
    }
    return false;
}

} // namespace

CanvasCreateSessionKind createSessionKindForClass(const CLVGraphicClass &graphicClass)
{
    if (sessionClassNameIn(graphicClass, kPenSessionClassNames))
        return CanvasCreateSessionKind::Pen;
    if (sessionClassNameIn(graphicClass, kFreehandSessionClassNames))
        return CanvasCreateSessionKind::Freehand;
    if (sessionClassNameIn(graphicClass, kSilhouetteSessionClassNames))
        return CanvasCreateSessionKind::Silhouette;
    if (polylineCreationClass(graphicClass) || bezierStepsCreationClass(graphicClass))
        return CanvasCreateSessionKind::Polyline;
    return CanvasCreateSessionKind::None;
}

const CLVGraphicClass &freehandStrokeClass(bool brush)
{
    return brush ? CLVBrushBez::staticGraphicClass() : CLVPencilBez::staticGraphicClass();
}

std::unique_ptr<CanvasCreateSession> makeCanvasCreateSession(CLVDocumentView &view,
                                                            const CLVGraphicClass &graphicClass,
                                                            const std::shared_ptr<CLVGraphic> &graphic,
                                                            const FreehandFitSettings &fitSettings)
{
    std::shared_ptr<CLVBezier> path = std::dynamic_pointer_cast<CLVBezier>(graphic);
    if (!path)
        return nullptr;
    switch (createSessionKindForClass(graphicClass)) {
    case CanvasCreateSessionKind::Pen:
        return std::make_unique<CanvasPenCreateSession>(view, std::move(path), graphicClass);
    case CanvasCreateSessionKind::Freehand:
        return std::make_unique<CanvasFreehandCreateSession>(view, std::move(path), graphicClass, fitSettings);
    case CanvasCreateSessionKind::Silhouette:
        return std::make_unique<CanvasSilhouetteCreateSession>(view, std::move(path), graphicClass, fitSettings);
    case CanvasCreateSessionKind::Polyline:
        return makePolylineCreateSession(view, graphicClass, graphic);
    case CanvasCreateSessionKind::None:
        break;
    }
    return nullptr;
}

} // namespace velloran
