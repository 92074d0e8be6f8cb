// What the routes that rearrange a drawing share (layers, groups, locks, names, order, copies and
// text runs): the captures of a route on one graphic, the truth of a loosely typed JSON flag, the
// canvas's structural commands, and a graphic's place and owner. Main thread where a model
// object is touched.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velloran {

class CanvasStructureRole;
struct ApiContext;
struct ApiGraphicHit;
struct ApiOutcome;
struct ApiResponse;
class CLVDocument;
class CLVGraphic;
class CLVLayer;
struct ApiRequest;

// The drawing UUID, the layer UUID and the chain (the third capture split at "/graphics/"); none
// when one of them is missing or empty.
struct ApiGraphicCaptures {
    QString drawing;
    QString layer;
    QStringList chain;
};
[[nodiscard]] std::optional<ApiGraphicCaptures> apiGraphicCaptures(const ApiRequest &request);

// What a route on one graphic reads before the main thread: authorised (401), the force flag, the
// captures (400 with missingMessage) and, when emptyBodyMessage is given, the JSON object body
// (400 with that message, or "Request body is not a JSON object"). None with the answer in *failure.
struct ApiGraphicRouteParts {
    ApiGraphicCaptures captures;
    bool force = false;
    QJsonObject body;
};
[[nodiscard]] std::optional<ApiGraphicRouteParts> apiGraphicRouteParts(const ApiRequest &request, const ApiContext &context,
                                                                      const QString &missingMessage,
                                                                      const QString &emptyBodyMessage, ApiResponse *failure);
// Runs the block on the main thread with the graphic the captures name; its 404 or 409 answers
// without the block.
[[nodiscard]] ApiResponse apiRunOnGraphic(const ApiContext &context, const ApiGraphicCaptures &captures,
                                          const std::function<void(ApiGraphicHit *hit, ApiOutcome &outcome)> &block);

// A flag's truth: a boolean as it is, a finite number when not zero, a text when it starts with
// "y", "t" (any case) or a non-zero digit; anything else, and no value, false.
[[nodiscard]] bool apiJsonTruth(const QJsonValue &value);
// A finite JSON number; none for anything else.
[[nodiscard]] std::optional<double> apiJsonFiniteNumber(const QJsonValue &value);

// The canvas's structural commands of the drawing; none while it has no canvas.
[[nodiscard]] CanvasStructureRole *apiCanvasStructure(CLVDocument &document);
// The graphic's position among its layer's graphics found by identity; 0 when it is not there.
[[nodiscard]] std::int64_t apiIndexInLayer(const CLVGraphic &graphic);
// The layer's shared owner in the drawing; none when the layer is not the drawing's.
[[nodiscard]] std::shared_ptr<CLVLayer> apiSharedLayer(const CLVDocument &document, const CLVLayer *layer);

} // namespace velloran
