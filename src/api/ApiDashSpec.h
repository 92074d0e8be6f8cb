// A graphic's dash pattern on the wire: "none", a name of the named dash list, or
// {"pattern": [on, off, ...], "phase": length, "name": text}. The phase travels as a length along
// the pattern and is kept as a fraction of its total. The builder answers a new pattern or a
// status (400 for the wrong shape, 422 for a bad value) and a message; the setter is one undoable
// swap. Also the catalogue of named patterns that clients choose names from.
//
// The named list itself is kept by the dash palettes' code (with the user's own patterns); the
// handlers reach it through their context (ApiContext::namedDashes, filled by the composition
// root). Without it the list is empty: every name is unknown and the catalogue is empty.
// Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDashPattern;
class CLVDocument;
class CLVGraphic;
struct ApiContext;

// The lengths in use as numbers; empty when the pattern counts none or holds fewer than it counts.
[[nodiscard]] PlistArray apiPatternArrayFromDash(const CLVDashPattern &dash);
// "none" unless the graphic takes dashes and its pattern dashes; else pattern, phase (a length)
// and, when a named pattern matches, its name.
[[nodiscard]] PlistValue apiDashSpecForGraphic(const CLVGraphic &graphic, const ApiContext &context);
// The name of the first named pattern with the same lengths (within 0.01), phase aside.
[[nodiscard]] std::optional<QString> apiBuiltinNameMatchingDash(const CLVDashPattern *dash, const ApiContext &context);
// The current name for a name older clients send ("Long" is "Long Dash"); other text unchanged.
[[nodiscard]] QString apiCurrentDashNameForLegacyName(const QString &name);
// {"name", "pattern"} for every named entry of the list, in its order.
[[nodiscard]] PlistArray apiBuiltinDashCatalog(const ApiContext &context);
// "none" answers the plain off pattern (no base is used); other text is a name; an object takes
// its "pattern" array before its "name". None with *status and *message otherwise.
[[nodiscard]] std::shared_ptr<const CLVDashPattern> apiDashPatternFromSpec(const QJsonValue &spec, const ApiContext &context, int *status,
                                                                           QString *message);
void apiSetDashPattern(std::shared_ptr<const CLVDashPattern> dash, CLVGraphic &graphic, CLVDocument &document);

} // namespace velloran
