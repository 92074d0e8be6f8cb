// The automation interface's attribute and path builders on arbitrary JSON: one document of
// {"style", "shadow", "nodes", "closed", "waypoints", "alpha", "tension"} (any of them, of any
// type) through every builder on a fixed base. Each answers a value or a status and message,
// never a crash; a refusal always names its status and message, and whatever a builder made reads
// back through its reader.
#include "FuzzEntries.h"

#include "api/ApiPathNodes.h"
#include "api/ApiShadowSpec.h"
#include "api/ApiStyleSpec.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/shapes/CLVRectangle.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace velloran::fuzz {

int fuzzApiSpecs(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return 0;
    const QJsonObject body = document.object();
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(0, 0, 10, 10));

    if (body.value(QStringLiteral("style")).isObject()) {
        rectangle->setGraphicStyle(apiStyleFromBody(body.value(QStringLiteral("style")).toObject(), CLVGraphicStyle::sharedDefaultDefault()));
        if (apiStyleDictForGraphic(*rectangle).isEmpty())
            fuzzFailure("a built style did not read back", bytes.constData(), size);
    }
    if (body.contains(QStringLiteral("shadow"))) {
        int status = -1;
        QString message;
        const std::shared_ptr<const CLVShadow> shadow =
            apiShadowFromSpec(body.value(QStringLiteral("shadow")), CLVShadow::sharedDefaultDefault(), &status, &message);
        if (!shadow && ((status != 400 && status != 422) || message.isEmpty()))
            fuzzFailure("a refused shadow without its status and message", bytes.constData(), size);
        if (shadow) {
            if (status != 0)
                fuzzFailure("a built shadow with a status", bytes.constData(), size);
            rectangle->setGraphicShadow(shadow);
            (void)apiShadowSpecForGraphic(*rectangle);
        }
    }
    if (body.value(QStringLiteral("nodes")).isArray()) {
        int status = -1;
        QString message;
        const std::optional<BezierPath> path = apiBezierPathFromNodes(body.value(QStringLiteral("nodes")).toArray(),
                                                                      body.value(QStringLiteral("closed")).toBool(), &status, &message);
        if (!path && (status != 422 || message.isEmpty()))
            fuzzFailure("a refused path without its status and message", bytes.constData(), size);
        if (path) {
            rectangle->bezPath() = *path;
            (void)apiPathSpecForGraphic(*rectangle);
        }
    }
    if (body.value(QStringLiteral("waypoints")).isArray()) {
        const double alpha = std::clamp(body.value(QStringLiteral("alpha")).toDouble(0.5), 0.0, 1.0);
        const double tension = std::clamp(body.value(QStringLiteral("tension")).toDouble(0), 0.0, 1.0);
        bool corner = false;
        const std::optional<PlistArray> nodes =
            apiFitNodesForPoints(body.value(QStringLiteral("waypoints")).toArray(), body.value(QStringLiteral("closed")).toBool(),
                                 std::isfinite(alpha) ? alpha : 0.5, std::isfinite(tension) ? tension : 0, &corner);
        if (nodes && nodes->count() != body.value(QStringLiteral("waypoints")).toArray().size())
            fuzzFailure("a fit with another number of nodes than waypoints", bytes.constData(), size);
    }
    return 0;
}

} // namespace velloran::fuzz
