/*
 * Gives the graphic routes their shared steps: reaching the canvas's commands through the
 * drawing's context, turning a request into a checked chain, and finding a graphic's position in
 * its layer. The request check touches no document, so a route can run it before entering its
 * main-thread block, while the other two work on the live model.
 */
#include "api/ApiGraphicCommands.h"

#include "api/ApiLookup.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicCommandRole.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

GraphicCommandRole *apiGraphicCommands(const CLVDocument &document, ApiOutcome &outcome)
{
    DocumentControllerHost *controller = documentContextOf(document).graphicController();
    GraphicCommandRole *commands = controller ? controller->graphicCommands() : nullptr;
    if (!commands)
        outcome.fail(500, QStringLiteral("The drawing has no canvas to change it through"));
    return commands;
}

std::optional<QStringList> apiGraphicRequestChain(const ApiRequest &request, const ApiContext &context, ApiResponse *failure)
{
    if (!apiAuthorize(request, context)) {
        *failure = apiUnauthorizedResponse();
        return std::nullopt;
    }
    // Reading with value() yields an empty string for an absent capture, so the split may precede
    // the size check.
    QStringList chain = apiSplitChain(request.captures.value(2));
    if (request.captures.size() < 3 || request.captures[0].isEmpty() || request.captures[1].isEmpty() || chain.isEmpty()) {
        *failure = apiJsonErrorResponse(400, QStringLiteral("Missing path UUIDs"), QString(), context.wireLog);
        return std::nullopt;
    }
    return chain;
}

std::int64_t apiTopLevelIndex(const CLVLayer &layer, const CLVGraphic &graphic)
{
    const auto &graphics = layer.graphics();
    // Matches by address, so a group's member is not found and gets 0, just as the first graphic
    // does.
    const auto found = std::find_if(graphics.begin(), graphics.end(), [&graphic](const auto &held) { return held.get() == &graphic; });
    return found == graphics.end() ? 0 : std::int64_t(found - graphics.begin());
}

} // namespace velloran
