// The canvas's commands that the graphic routes change a drawing through (GraphicCommandRole,
// implemented by the canvas), and the small facts those routes share. Main thread.
#pragma once

#include <QString>

#include <cstdint>

namespace velloran {

struct ApiOutcome;
class CLVDocument;
class CLVGraphic;
class CLVLayer;
class GraphicCommandRole;

// The drawing's canvas commands; none, with 500 in the outcome, for a drawing shown without a
// canvas (nothing could change it as the user would).
[[nodiscard]] GraphicCommandRole *apiGraphicCommands(const CLVDocument &document, ApiOutcome &outcome);
// The graphic's place among the layer's top-level graphics; 0 when it is not one of them.
[[nodiscard]] std::int64_t apiTopLevelIndex(const CLVLayer &layer, const CLVGraphic &graphic);

} // namespace velloran
