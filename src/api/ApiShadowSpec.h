// A graphic's shadow on the wire: "none", or {"color": "#RRGGBB[AA]", "drop", "angle" (degrees),
// "blur", "method": "vector" | "bitmap"}. The builder answers a new shadow or a status (400 for
// the wrong shape, 422 for a bad value) and a message; the setter is one undoable swap.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonValue>

#include <memory>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVShadow;

// "none" unless the graphic takes shadows and its shadow is on.
[[nodiscard]] PlistValue apiShadowSpecForGraphic(const CLVGraphic &graphic);
// "none" turns the base's shadow off and keeps its settings; an object turns it on with the
// bitmap method and sets what it gives. None with *status and *message for anything else, colour
// text that does not read, a negative blur, or a drop, angle or blur that is no finite number.
[[nodiscard]] std::shared_ptr<const CLVShadow> apiShadowFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVShadow> &base,
                                                                 int *status, QString *message);
void apiSetGraphicShadow(std::shared_ptr<const CLVShadow> shadow, CLVGraphic &graphic, CLVDocument &document);

} // namespace velloran
