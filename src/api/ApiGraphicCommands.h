// The canvas's commands that the graphic routes change a drawing through (GraphicCommandRole,
// implemented by the canvas), and the small facts those routes share. Main thread.
#pragma once

#include "api/ApiRequest.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

struct ApiContext;
struct ApiOutcome;
class CLVDocument;
class CLVGraphic;
class CLVLayer;
class GraphicCommandRole;

// The drawing's canvas commands; none, with 500 in the outcome, for a drawing shown without a
// canvas (nothing could change it as the user would).
[[nodiscard]] GraphicCommandRole *apiGraphicCommands(const CLVDocument &document, ApiOutcome &outcome);
// The graphic chain of an authorised request with its drawing, layer and chain captures; none
// with the answer in *failure (401, or 400 "Missing path UUIDs").
[[nodiscard]] std::optional<QStringList> apiGraphicRequestChain(const ApiRequest &request, const ApiContext &context,
                                                                ApiResponse *failure);
// The graphic's place among the layer's top-level graphics; 0 when it is not one of them.
[[nodiscard]] std::int64_t apiTopLevelIndex(const CLVLayer &layer, const CLVGraphic &graphic);

} // namespace velloran
