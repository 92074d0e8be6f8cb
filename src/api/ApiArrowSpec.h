// A path's arrow heads on the wire: "none", or {"form": one of the 35 form names, "ends":
// "start" | "end" | "both", "size", "angle" (the head's pitch in degrees), "reference": "offset" |
// "relief", "shift"}. Forms are matched in any case. The builder answers a new arrow or a status
// (400 for the wrong shape, 422 for a bad value) and a message; the setter is one undoable swap.
// Also the catalogue of the form names. Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonValue>

#include <memory>

namespace velloran {

class CLVArrow;
class CLVBezier;
class CLVDocument;
class CLVGraphic;

// The form names by code, 0 to 34.
[[nodiscard]] PlistArray apiArrowFormsCatalog();
// "none" unless the graphic is a path that takes arrows and its arrow draws.
[[nodiscard]] PlistValue apiArrowSpecForGraphic(const CLVGraphic &graphic);
// "none" keeps the base's settings with no heads; an object needs a known form. None with
// *status and *message otherwise.
[[nodiscard]] std::shared_ptr<const CLVArrow> apiArrowFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVArrow> &base,
                                                               int *status, QString *message);
void apiSetGraphicArrow(std::shared_ptr<const CLVArrow> arrow, CLVBezier &path, CLVDocument &document);

} // namespace velloran
