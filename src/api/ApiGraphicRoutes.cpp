/*
 * Serves the routes that read, transform and delete one graphic. Each handler checks the request
 * first and then does its model work in a block run on the main thread, where the chain is
 * resolved to a graphic and the answer or failure goes into the outcome. A transform settles its
 * refusals before it opens an undo step, then may swap the graphic for a converted one, and
 * scales, moves and turns it in that order. Deletion takes a group's member out through its group
 * and a top-level graphic out through the canvas's commands.
 */
#include "api/ApiGraphicRoutes.h"

#include "api/ApiGraphicCommands.h"
#include "api/ApiLookup.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiWireObjects.h"
#include "foundation/CLVAffineTrans.h"
#include "model/document/DrawingEditContext.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicCommandRole.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"

#include <cmath>

namespace velloran {

namespace {

// Differences below this are no change: a move, a resize or a rotation.
constexpr double kGraphicChangeThreshold = 0.0005;
// Targets farther out than this are refused.
constexpr double kGraphicCoordinateLimit = 1e9;

ApiResponse graphicReadRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<QStringList> chain = apiGraphicRequestChain(request, context, &failure);
    if (!chain)
        return failure;
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        // When nothing is found the result stays unset and the outcome keeps the failure the
        // lookup wrote.
        const std::optional<ApiGraphicHit> hit = apiResolveGraphic(context, request.captures[0], request.captures[1], *chain, outcome);
        if (hit)
            outcome.result = PlistValue(apiGraphicDict(*hit->graphic, hit->index));
    });
}

// The checked PATCH body: the target rectangle, the rotation, its pivot and the text mode.
struct GraphicTransformRequest {
    // Unset when the body gave no bounds, which leaves position and size as they are.
    std::optional<Rect> bounds;
    double rotation = 0;
    bool rotating = false;
    std::optional<Point> pivot;
    QString textMode;
};

// An absent key reads as an undefined value, which is not a number, so this also refuses missing
// coordinates. The limit itself is still accepted, on either side of zero.
bool graphicNumberUsable(const QJsonValue &value)
{
    return value.isDouble() && std::isfinite(value.toDouble()) && std::abs(value.toDouble()) <= kGraphicCoordinateLimit;
}

std::optional<GraphicTransformRequest> graphicTransformRequest(const QJsonObject &body, QString *problem)
{
    GraphicTransformRequest parsed;
    // Only an absent key counts as not given; an explicit JSON null is defined and gets refused,
    // here and for the other keys.
    if (const QJsonValue text = body.value(QStringLiteral("text")); !text.isUndefined()) {
        // Lower-casing lets "Font" pass as "font", and a value that is not a string becomes empty
        // and fails the comparison below.
        const QString mode = text.isString() ? text.toString().toLower() : QString();
        if (mode != QLatin1String("reflow") && mode != QLatin1String("font") && mode != QLatin1String("stretch")) {
            *problem = QStringLiteral("\"text\" must be \"reflow\", \"font\" or \"stretch\"");
            return std::nullopt;
        }
        parsed.textMode = mode;
    }
    if (const QJsonValue bounds = body.value(QStringLiteral("bounds")); !bounds.isUndefined()) {
        if (!bounds.isObject()) {
            *problem = QStringLiteral("\"bounds\" must be an object");
            return std::nullopt;
        }
        const QJsonObject rect = bounds.toObject();
        const char *const keys[] = {"x", "y", "width", "height"};
        for (const char *key : keys) {
            if (!graphicNumberUsable(rect.value(QLatin1String(key)))) {
                *problem = QStringLiteral("bounds must contain numeric x, y, width, height");
                return std::nullopt;
            }
        }
        parsed.bounds = Rect(rect.value(QStringLiteral("x")).toDouble(), rect.value(QStringLiteral("y")).toDouble(),
                             rect.value(QStringLiteral("width")).toDouble(), rect.value(QStringLiteral("height")).toDouble());
        // Zero sizes pass the number check above but are refused here, since they would lead to a
        // scale factor of 0.
        if (!(parsed.bounds->width() > 0) || !(parsed.bounds->height() > 0)) {
            *problem = QStringLiteral("bounds.width and bounds.height must be positive");
            return std::nullopt;
        }
    }
    if (const QJsonValue rotation = body.value(QStringLiteral("rotation")); !rotation.isUndefined()) {
        if (!rotation.isDouble() || !std::isfinite(rotation.toDouble())) {
            *problem = QStringLiteral("\"rotation\" must be a number (degrees)");
            return std::nullopt;
        }
        parsed.rotation = rotation.toDouble();
        // A rotation of 0.0003 degrees counts as none: with bounds it is ignored, and alone it is
        // refused below. Only finiteness is required, so turns beyond 360 degrees pass.
        parsed.rotating = std::abs(parsed.rotation) > kGraphicChangeThreshold;
    }
    // A text mode alone is not a change; it only says how a resize treats text.
    if (!parsed.rotating && !parsed.bounds) {
        *problem = QStringLiteral("Provide \"bounds\" and/or a non-zero \"rotation\" (degrees)");
        return std::nullopt;
    }
    if (const QJsonValue pivot = body.value(QStringLiteral("pivot")); !pivot.isUndefined()) {
        const QJsonObject point = pivot.toObject();
        if (!pivot.isObject() || !graphicNumberUsable(point.value(QStringLiteral("x"))) || !graphicNumberUsable(point.value(QStringLiteral("y")))) {
            *problem = QStringLiteral("\"pivot\" must be {\"x\": number, \"y\": number} in document points");
            return std::nullopt;
        }
        // This test relies on the rotation having been parsed already, so the pivot has to be read
        // last.
        if (!parsed.rotating) {
            *problem = QStringLiteral("\"pivot\" applies to \"rotation\"; give a non-zero rotation with it");
            return std::nullopt;
        }
        parsed.pivot = Point{point.value(QStringLiteral("x")).toDouble(), point.value(QStringLiteral("y")).toDouble()};
    }
    return parsed;
}

bool graphicDiffers(double a, double b)
{
    return std::abs(a - b) > kGraphicChangeThreshold;
}

// The selection as it was, less what the request took out of the drawing.
GraphicCommandRole::GraphicList graphicSelectionStillShown(GraphicCommandRole::GraphicList selection)
{
    // A graphic without a layer is no longer in the drawing, so selecting it again would point the
    // canvas at something not shown. Null entries go too.
    std::erase_if(selection, [](const std::shared_ptr<CLVGraphic> &graphic) { return !graphic || !graphic->graphicLayer(); });
    return selection;
}

// Applies a checked change to one graphic. Up to the opening of the step, every exit leaves a
// failure in the outcome; after it, the function runs through to the answer without refusing.
void graphicTransform(const ApiContext &context, const QStringList &captures, const QStringList &chain,
                      const GraphicTransformRequest &change, bool force, ApiOutcome &outcome)
{
    const std::optional<ApiGraphicHit> hit = apiResolveGraphic(context, captures[0], captures[1], chain, outcome);
    if (!hit)
        return;
    // The shared pointer keeps the graphic alive when a conversion below removes it from its
    // layer.
    std::shared_ptr<CLVGraphic> graphic = hit->graphic->shared_from_this();
    const Rect current = graphic->hiddenBounds();
    // The current size divides the target size further down, so zero must not get past this point.
    if (!(current.width() > 0) || !(current.height() > 0)) {
        outcome.fail(422, QStringLiteral("Source graphic has non-positive bounds"));
        return;
    }
    // Without bounds the target equals the current box, so nothing counts as moved or resized and
    // both scale factors are 1.
    const Rect target = change.bounds.value_or(current);
    const bool moving = graphicDiffers(target.minX(), current.minX()) || graphicDiffers(target.minY(), current.minY());
    // A rotation counts as a resize for the lock check, so a pure turn is also held to it.
    const bool resizing = graphicDiffers(target.width(), current.width()) || graphicDiffers(target.height(), current.height()) || change.rotating;
    if (apiRefuseLocked(graphic.get(), force, false, moving, resizing, context, outcome))
        return;
    GraphicCommandRole *commands = apiGraphicCommands(*hit->document, outcome);
    if (!commands)
        return;

    // Everything that can refuse is settled before the step opens, conversions included.
    const double scaleX = target.width() / current.width();
    const double scaleY = target.height() / current.height();
    // Going from 100 by 40 to 150 by 40 gives factors 1.5 and 1, and one differing factor is
    // enough to scale.
    const bool scaling = graphicDiffers(scaleX, 1) || graphicDiffers(scaleY, 1);
    CLVGraphic::GraphicList replacements;
    if (scaling && !graphic->acceptsScalingTransform()) {
        if (!graphic->conversionClassForScaling()) {
            outcome.fail(422, QStringLiteral("Graphic does not accept scaling and has no conversion class"));
            return;
        }
        // A swap works by removing and inserting at a layer index, which a group's member does not
        // have; a chain longer than one names such a member.
        if (!graphic->graphicLayer() || graphic->graphicLayerIndex() == kNotFound || chain.size() > 1) {
            outcome.fail(422, QStringLiteral("Nested graphic class swap not supported in v1"));
            return;
        }
        replacements = graphic->convertForScaling();
        // Nulls are removed first, so that the emptiness test and the later use of front() can
        // rely on real graphics.
        std::erase(replacements, nullptr);
        if (replacements.empty()) {
            outcome.fail(422, QStringLiteral("Class conversion produced no replacement graphics"));
            return;
        }
    }
    // Rotation is judged on the graphic that will actually be turned: after a scaling conversion
    // that is the first replacement, whose class may answer differently from the source's.
    const CLVGraphic &toRotate = replacements.empty() ? *graphic : *replacements.front();
    const bool rotationConverts = change.rotating && !toRotate.acceptsRotationTransform() && toRotate.conversionClassForRotation();
    if (rotationConverts && chain.size() > 1) {
        outcome.fail(422, QStringLiteral("Nested graphic class swap not supported in v1"));
        return;
    }

    // The step stays in scope to the end of the function, so the swap, scaling, move, turn and
    // restored selection all happen while it is open.
    ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Transform"));
    // Copied before the swap clears the selection, so that it can be put back at the end.
    const GraphicCommandRole::GraphicList selection = commands->selectionCopy();
    // Read before any swap, because the replacement takes over this identity and the client's path
    // must go on naming the graphic.
    const std::optional<QString> uuid = graphic->graphicUUID();
    if (!replacements.empty()) {
        // Place and layer are taken before the removal, after which the graphic no longer has
        // them.
        const Index place = graphic->graphicLayerIndex();
        CLVLayer *layer = graphic->graphicLayer();
        commands->replaceSelection({});
        // The old graphic leaves first, so the replacements can enter at the very index it held.
        editContextOf(hit->document)->removeGraphic(graphic);
        commands->insertGraphicsAtKeyIndex(replacements, place, layer);
        graphic = replacements.front();
        if (uuid)
            graphic->setGraphicUUID(uuid);
    }
    if (scaling) {
        auto *text = graphic->role<TextAreaRole>();
        // Reflow is the default for text areas. "stretch" and "font" go to the scaling branch, as
        // does a graphic that is not a text area, whatever the mode.
        if (text && (change.textMode.isEmpty() || change.textMode == QLatin1String("reflow"))) {
            // The text reflows in the new box; no scaling follows.
            text->undoSetBoundsTextArea(target);
        } else {
            CLVAffineTrans scale;
            scale.cleanTransform();
            scale.setPureScaling(true);
            scale.scale(scaleX, scaleY);
            if (change.textMode == QLatin1String("font"))
                scale.setTextMorphMethod(TextMorphMethod::Font);
            commands->morphGraphicWithTransform(graphic, scale, std::nullopt);
        }
    }
    if (change.bounds) {
        // The box is measured again because the swap and scaling may have shifted it. If the
        // target starts at x 50 and the box now starts at 25, the move is 25, not the distance
        // from the original position.
        const Rect now = graphic->hiddenBounds();
        if (graphicDiffers(target.minX(), now.minX()) || graphicDiffers(target.minY(), now.minY())) {
            CLVAffineTrans move;
            move.cleanTransform();
            move.setPureTranslation(true);
            move.translate(target.minX() - now.minX(), target.minY() - now.minY());
            commands->morphGraphicWithTransform(graphic, move, std::nullopt);
        }
    }
    // The turn comes last, so the requested bounds describe the box before rotation; turning first
    // would change the box that the scaling and move are measured against.
    if (change.rotating) {
        if (rotationConverts) {
            std::shared_ptr<CLVGraphic> converted = commands->convertGraphicForRotation(graphic);
            // If no converted graphic comes back, the present one is kept and turned as it is.
            if (converted) {
                graphic = converted;
                if (uuid)
                    graphic->setGraphicUUID(uuid);
            }
        }
        CLVAffineTrans turn;
        turn.cleanTransform();
        turn.setPureRotation(true);
        // The request's positive direction is opposite to that of rotateByDegrees, so a rotation
        // of 30 is passed as -30.
        turn.rotateByDegrees(-change.rotation);
        commands->morphGraphicWithTransform(graphic, turn, change.pivot);
    }
    // The index is looked up afresh, since the graphic may be a replacement by now; a group's
    // member gets 0.
    outcome.result = PlistValue(apiGraphicDict(*graphic, hit->layer ? apiTopLevelIndex(*hit->layer, *graphic) : 0));
    // If the graphic was selected and then swapped out, it has no layer any more and drops out of
    // the restored selection.
    commands->replaceSelection(graphicSelectionStillShown(selection));
}

// The chain, the body and its values are checked in turn, so a malformed request is answered
// without entering the main-thread block.
ApiResponse graphicTransformRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<QStringList> chain = apiGraphicRequestChain(request, context, &failure);
    if (!chain)
        return failure;
    const bool force = apiForceFlag(request);
    const std::optional<QJsonObject> body = apiJsonBody(
        request, QStringLiteral("Request body is empty; expected JSON with \"bounds\" and/or \"rotation\""), context, &failure);
    if (!body)
        return failure;
    QString problem;
    const std::optional<GraphicTransformRequest> change = graphicTransformRequest(*body, &problem);
    if (!change)
        return apiJsonErrorResponse(400, problem, QString(), context.wireLog);
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) { graphicTransform(context, request.captures, *chain, *change, force, outcome); });
}

// Resolves the graphic, checks its lock and picks the way of removal before changing anything, so
// each early return leaves the drawing as it was.
ApiResponse graphicDeleteRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<QStringList> chain = apiGraphicRequestChain(request, context, &failure);
    if (!chain)
        return failure;
    const bool force = apiForceFlag(request);
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        const std::optional<ApiGraphicHit> hit = apiResolveGraphic(context, request.captures[0], request.captures[1], *chain, outcome);
        if (!hit)
            return;
        // Passes the deletion flag alone, where a transform passes its moving and resizing flags.
        if (apiRefuseLocked(hit->graphic, force, true, false, false, context, outcome))
            return;
        CLVGroup *group = nullptr;
        // The parent's chain is the request's chain without its last segment: for A, B, C the
        // group is found through A, B.
        if (chain->size() > 1) {
            const std::optional<ApiGraphicHit> parent =
                apiResolveGraphic(context, request.captures[0], request.captures[1], chain->mid(0, chain->size() - 1), outcome);
            group = parent ? CLVGroup::asGroup(parent->graphic) : nullptr;
            if (!group)
                return;
        }
        // Canvas commands are fetched only for a top-level graphic, so a group's member can be
        // removed from a drawing that has no canvas.
        GraphicCommandRole *commands = group ? nullptr : apiGraphicCommands(*hit->document, outcome);
        if (!group && !commands)
            return;
        // The answer describes the graphic as it was.
        outcome.result = PlistValue(apiGraphicDict(*hit->graphic, hit->index));
        if (group) {
            // A member leaves its group alone, in a step of no name of its own.
            ApiDiscreteUndoGroup step(*hit->document, QString());
            // The index from the lookup serves here as the member's position within its group.
            group->groupRemoveGraphicAtIndex(Index(hit->index));
        } else {
            ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Delete"));
            commands->deleteTopLevelGraphic(hit->graphic->shared_from_this());
        }
    });
}

} // namespace

// Maps a route's number to its handler. Any other number yields an empty handler, which a caller
// has to test for before invoking it.
ApiHandler apiGraphicRouteHandler(int number)
{
    switch (number) {
    case 40:
        return graphicTransformRoute;
    case 41:
        return graphicReadRoute;
    case 42:
        return graphicDeleteRoute;
    default:
        return {};
    }
}

} // namespace velloran
