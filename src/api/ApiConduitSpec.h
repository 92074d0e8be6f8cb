// Conduits on the wire: walls along a free centre line (CLVPathPath). A conduit spec is "none"
// (not a wall) or {"thickness": points, "join": "bevel" | "round" | "miter", "startCap",
// "endCap": "relief" | "open" | "extend" | "miter" | "round" | "butt", "miterLimit"}; names are
// taken in any case. A conduit body is a spec's keys at the top level with "nodes" (the centre
// line, the node format of ApiPathNodes.h) and "closed". Builders answer a status (400 wrong
// shape, 422 bad value, 500 cannot make) and a message; the setter is one undoable swap. Main
// thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonObject>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVWallPath;
class CLVWallSpec;

// Wire names of corner shapes and joins; a cap outside the six reads "butt", a join other than
// bevel and round reads "miter".
[[nodiscard]] std::optional<std::uint32_t> apiCapShapeForName(const QString &name);
[[nodiscard]] QString apiCapNameForShape(std::uint32_t shape);
[[nodiscard]] std::optional<std::uint32_t> apiJoinStyleForName(const QString &name);
[[nodiscard]] QString apiJoinNameForStyle(std::uint32_t style);

// A copy of the base changed by the body's keys, or without a base a new spec that needs a
// positive "thickness" (butt caps, miter joins). Values of other types are ignored; automatic
// mating is always off. None with *status and *message otherwise.
[[nodiscard]] std::shared_ptr<const CLVWallSpec> apiConduitSpecFromBody(const QJsonObject &body, const CLVWallSpec *base, int *status,
                                                                       QString *message);
// A new conduit along the body's centre line, in no layer yet.
[[nodiscard]] std::shared_ptr<CLVGraphic> apiConduitGraphicForBody(const QJsonObject &body, int *status, QString *message);
[[nodiscard]] PlistValue apiConduitSpecForGraphic(const CLVGraphic &graphic);
// Swaps the wall's settings; undo puts back a copy of the former ones.
void apiSetGraphicConduitSpec(std::shared_ptr<const CLVWallSpec> spec, CLVWallPath &wall, CLVDocument &document);

} // namespace velloran
