// The create session of each kind of graphic, one registration line per kind: the class, whether
// its subclasses share the session, and the maker given the request (the context, the graphic,
// its class, the press and the finish). A class takes the entry of its nearest class in the chain
// (its own first); every class without one is dragged out (CanvasDragCreateSession). The pen
// serves the four Bezier classes, freehand the pencil and the brush, the silhouette session the
// silhouette, none of them their subclasses.
#pragma once

#include "canvas/creation/CanvasFreehandCreateSession.h"

#include <functional>
#include <memory>
#include <span>

namespace velloran {

class CanvasContext;
class CLVGraphic;
struct CanvasEvent;

struct CanvasCreateSessionRequest {
    CanvasContext &context;
    const CLVGraphicClass &graphicClass;
    std::shared_ptr<CLVGraphic> graphic;
    // The press that begins the session: its modifiers may choose the session.
    const CanvasEvent &press;
    // What a session built on the context calls with its verdict.
    std::function<void(bool accepted)> finish;
};

using CanvasCreateSessionMaker = std::unique_ptr<CanvasCreateSession> (*)(const CanvasCreateSessionRequest &request);

struct CanvasCreateSessionEntry {
    // The registered class the entry is for.
    const CLVGraphicClass &(*kind)();
    bool coversSubclasses;
    CanvasCreateSessionMaker make;
};

// The registrations, in no particular order.
[[nodiscard]] std::span<const CanvasCreateSessionEntry> canvasCreateSessionEntries();

// The entry that makes the session for the class; none for the classes dragged out.
[[nodiscard]] const CanvasCreateSessionEntry *createSessionEntryForClass(const CLVGraphicClass &graphicClass);

// The class the pencil or the brush draws with (CLVPencilBez, CLVBrushBez). Once created, the
// stroke becomes a plain or continuous path (creationConversionClass).
[[nodiscard]] const CLVGraphicClass &freehandStrokeClass(bool brush);

// The click-by-click polyline session for a path kind (CanvasPolylineCreateSession.h); none for
// a graphic that is no path.
[[nodiscard]] std::unique_ptr<CanvasCreateSession> makePolylineCreateSession(CanvasContext &context,
                                                                            const CLVGraphicClass &graphicClass,
                                                                            const std::shared_ptr<CLVGraphic> &graphic);

// The session for a new graphic of the class; none when the graphic is not of the kind its
// entry makes sessions for.
[[nodiscard]] std::unique_ptr<CanvasCreateSession> makeCanvasCreateSession(const CanvasCreateSessionRequest &request);

} // namespace velloran
