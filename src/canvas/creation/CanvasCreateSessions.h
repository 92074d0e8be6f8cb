// Which graphics are drawn in a create session, and the session for one. The pen serves the four
// Bezier classes, freehand the pencil and the brush, the silhouette session the silhouette; a
// subclass gets no session of its own.
#pragma once

#include "canvas/creation/CanvasFreehandCreateSession.h"

#include <memory>

namespace velloran {

class CLVGraphic;

enum class CanvasCreateSessionKind {
    None,
    Pen,
    Freehand,
    Silhouette,
    Polyline,
};

[[nodiscard]] CanvasCreateSessionKind createSessionKindForClass(const CLVGraphicClass &graphicClass);

// The class the pencil or the brush draws with (CLVPencilBez, CLVBrushBez). Once created, the
// stroke becomes a plain or continuous path (creationConversionClassName).
[[nodiscard]] const CLVGraphicClass &freehandStrokeClass(bool brush);

// The session for a new graphic of the class; none when the class has none or the graphic is no
// path.
// The click-by-click polyline session for a path kind (CanvasPolylineCreateSession.h); none for
// a graphic that is no path.
[[nodiscard]] std::unique_ptr<CanvasCreateSession> makePolylineCreateSession(CLVDocumentView &view,
                                                                            const CLVGraphicClass &graphicClass,
                                                                            const std::shared_ptr<CLVGraphic> &graphic);

[[nodiscard]] std::unique_ptr<CanvasCreateSession> makeCanvasCreateSession(CLVDocumentView &view,
                                                                          const CLVGraphicClass &graphicClass,
                                                                          const std::shared_ptr<CLVGraphic> &graphic,
                                                                          const FreehandFitSettings &fitSettings = {});

} // namespace velloran
