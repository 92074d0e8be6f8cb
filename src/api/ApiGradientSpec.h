// A graphic's gradient fill on the wire: "none", or {"type": "linear" | "radial", "stops":
// [{"color", "location"}...], "angle" (degrees), "radius" (radial)}. Kinds the interface cannot
// make read back as "vector". The wire angle turns the other way from the fill's and reads back
// within [0, 360). Radial fills keep their colours from the outside in: the wire's stops are
// stored reversed and read back as written. The builder answers a new fill or a status (400 for
// the wrong shape, 422 for a bad value) and a message; the setter is one undoable swap.
// Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonValue>

#include <memory>

namespace velloran {

class CLVDocument;
class CLVGradientFill;
class CLVGraphic;

// "none" unless the graphic takes gradients and its fill has a kind.
[[nodiscard]] PlistValue apiGradientSpecForGraphic(const CLVGraphic &graphic);
// "none" keeps the base's settings with no kind; an object needs a type and two stops or more,
// sorted by location before use (the outer locations are not kept). Angle and radius absent keep
// the base's. None with *status and *message otherwise.
[[nodiscard]] std::shared_ptr<const CLVGradientFill> apiGradientFromSpec(const QJsonValue &spec,
                                                                         const std::shared_ptr<const CLVGradientFill> &base,
                                                                         int *status, QString *message);
void apiSetGradientFill(std::shared_ptr<const CLVGradientFill> fill, CLVGraphic &graphic, CLVDocument &document);

} // namespace velloran
