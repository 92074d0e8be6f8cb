// A new graphic from a shapes request body, not yet inserted anywhere:
//   {"shape": kind, "bounds": {"x", "y", "width", "height"}, "style": style object,
//    "sizeMode": "painted" | "path", and the keys of the kind}
// The kinds, compared ignoring case: "rectangle", "rounded-rectangle" ("cornerRadius"), "oval",
// "arc" ("arcType", "startAngle", "endAngle" in degrees, "clockwise"), "polygon" ("sides",
// "orientation"), "text-box" ("string"), "line" ("start", "end"), "path" ("nodes", "closed"),
// "fit" ("points", "closed", "alpha", "tension"), "conduit", "polyline" ("points") and
// "diagram-box" ("figure", "direction"). Every value is checked before anything is built: a
// refusal is a status (400 wrong shape, 422 bad value, 500 a kind this program cannot make yet)
// and a message. Every shape made carries the default graphic transfer rules, as a graphic from a
// library's creation tool does. Main thread.
#pragma once

#include "platform/Geometry.h"

#include <QJsonObject>

#include <memory>

namespace velloran {

class CLVGraphic;
class CLVGraphicStyle;

// More sides than this are refused: the count drives the outline's construction.
inline constexpr long long kApiMaximumPolygonSides = 10000;

// The rectangle to hand the kind's constructor so that its outline ends where the client asked:
// the constructors inset by half the default style's line width, so the bounds are moved by the
// difference to half the requested style's width (0 in path mode); unchanged when the result
// would have no area.
[[nodiscard]] Rect apiConstructorRectForRequestedRect(const Rect &requested, const CLVGraphicStyle *requestedStyle,
                                                      bool pathSizeMode);

// The new graphic with status 0, or none with the status and message of the refusal.
[[nodiscard]] std::shared_ptr<CLVGraphic> apiShapeGraphicForBody(const QJsonObject &body, int *status, QString *message);

} // namespace velloran
