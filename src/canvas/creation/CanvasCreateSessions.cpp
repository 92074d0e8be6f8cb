#include "canvas/creation/CanvasCreateSessions.h"

#include "canvas/creation/CanvasPenCreateSession.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"

#include <array>
#include <cstring>

namespace velloran {

namespace {

constexpr std::array kPenSessionClassNames{"CLVBezier", "CLVContinuousBezier", "CLVQuadraticBezier",
                                           "CLVQuadContinuousBezier"};
constexpr std::array kFreehandSessionClassNames{"CLVPencilBez", "CLVBrushBez"};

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
    return CanvasCreateSessionKind::None;
}

std::shared_ptr<CLVGraphic> makeFreehandStroke()
{
    return std::make_shared<CLVBezier>();
}

const CLVGraphicClass &freehandStrokeClass(bool brush)
{
    // Tool classes only: they are not registered, so no document is read as one.
    static const CLVGraphicClass pencil{.name = "CLVPencilBez",
                                        .superclass = &CLVBezier::staticGraphicClass(),
                                        .make = makeFreehandStroke,
                                        .menuNameKey = "Pencil"};
    static const CLVGraphicClass brushClass{.name = "CLVBrushBez",
                                            .superclass = &CLVBezier::staticGraphicClass(),
                                            .make = makeFreehandStroke,
                                            .menuNameKey = "Brush"};
    return brush ? brushClass : pencil;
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
    case CanvasCreateSessionKind::None:
        break;
    }
    return nullptr;
}

} // namespace velloran
