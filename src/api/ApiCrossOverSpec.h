// A path's crossover on the wire: "none", or {"style": a style's wire name (ApiCrossOverStyles.h),
// "position": "Percent" | "Across" | "Down" | "Automatic", "direction": "Path Right" | "Path Left" |
// "Alternate", "along", "across", "down": numbers, "size": {"width", "height"}}. The builder
// answers a new crossover or a status (400 for the wrong shape, 422 for a bad value) and a
// message; the setter is one undoable swap. Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonValue>

#include <memory>

namespace velloran {

class CLVBezier;
class CLVCrossOver;
class CLVDocument;
class CLVGraphic;

// "none" unless the graphic is a path that takes crossovers and its crossover is active.
[[nodiscard]] PlistValue apiCrossOverSpecForGraphic(const CLVGraphic &graphic);
// "none" (any case) keeps the base's settings, inactive. An object needs a known "style" and
// turns the crossover on; without a "position", a crossover that was off goes to Automatic.
// Names of positions and directions are compared as the stored crossover reads them back: only
// the fallback names ("Automatic", "Path Right") are taken in any case. None with *status and
// *message otherwise.
[[nodiscard]] std::shared_ptr<const CLVCrossOver> apiCrossOverFromSpec(const QJsonValue &spec,
                                                                       const std::shared_ptr<const CLVCrossOver> &base, int *status,
                                                                       QString *message);
void apiSetGraphicCrossOver(std::shared_ptr<const CLVCrossOver> crossOver, CLVBezier &path, CLVDocument &document);

} // namespace velloran
