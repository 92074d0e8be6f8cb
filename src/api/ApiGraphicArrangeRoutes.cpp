// Every refusal comes before the undo group opens; the reordering and moving are the document's
// own undoable operations, so a graphic keeps its UUID wherever it goes.
#include "api/ApiGraphicArrangeRoutes.h"

#include "api/ApiArrangeSupport.h"
#include "api/ApiLookup.h"
#include "api/ApiNames.h"
#include "api/ApiOffsetPath.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiWireObjects.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/MainThreadGate.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

const QString kArrangeMissingPath = QStringLiteral("Missing path UUIDs");
// A larger count is lowered to this, not refused.
constexpr int kArrangeMaxCopies = 100;
// Applies to each axis on its own, so an offset that gives only x still moves y by this much.
constexpr double kArrangeDefaultOffset = 20;

// A word clients send in "to" and the name its undo step gets.
struct ArrangeOrderWord {
    const char *word;
    const char *actionName;
};
// orderRoute switches on the row's position, so moving or inserting a row changes what the words
// do unless its cases change too.
constexpr std::array<ArrangeOrderWord, 4> kArrangeOrderWords{{
    {"front", "Bring To Front"},
    {"back", "Send To Back"},
    {"forward", "Bring Forward"},
    {"backward", "Send Backward"},
}};

// Copies a top-level graphic up to kArrangeMaxCopies times within its own layer. The body is read
// before the main block runs; the lock and nesting checks need the resolved graphic and so come
// inside it.
ApiResponse duplicateRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    // No empty-body message is given, unlike in the other routes here that change a graphic,
    // because this route works without a body.
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kArrangeMissingPath, QString(), &failure);
    if (!parts)
        return failure;
    const bool force = parts->force;
    const ApiGraphicCaptures &captures = parts->captures;
    // Every key is optional and a body that does not read means all defaults.
    const QJsonObject body = request.hasBody ? QJsonDocument::fromJson(request.body).object() : QJsonObject();
    int count = 1;
    if (const QJsonValue value = body.value(QStringLiteral("count")); value.isDouble()) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return apiJsonErrorResponse(400, QStringLiteral("\"count\" must be a finite number"), QString(), context.wireLog);
        // Clamping while still a double keeps a huge number from overflowing the conversion to
        // int. So 2.9 gives 2, 0 and -3 give 1, and 250 gives 100.
        count = int(std::clamp(std::trunc(number), 1.0, double(kArrangeMaxCopies)));
    }
    Point offset{kArrangeDefaultOffset, kArrangeDefaultOffset};
    if (const QJsonValue value = body.value(QStringLiteral("offset")); value.isObject()) {
        const QJsonObject given = value.toObject();
        offset.x = apiJsonFiniteNumber(given.value(QStringLiteral("x"))).value_or(kArrangeDefaultOffset);
        offset.y = apiJsonFiniteNumber(given.value(QStringLiteral("y"))).value_or(kArrangeDefaultOffset);
    }
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        // A chain of one is a graphic directly on its layer. The copies are placed by an index in
        // the layer's list, which a graphic inside a group does not have.
        if (captures.chain.size() != 1) {
            outcome.fail(422, QStringLiteral("Duplicating a nested (grouped) graphic is not supported in v1; target a "
                                             "top-level layer graphic"));
            return;
        }
        if (!force && hit->layer->layerLock()) {
            outcome.response = apiLockedResponse(hit->graphic, QStringLiteral("Layer is locked"), context.wireLog);
            return;
        }
        // Owned here so the source outlives the edits below; it is also the value looked up in the
        // layer's list.
        const std::shared_ptr<CLVGraphic> source = hit->graphic->shared_from_this();
        PlistArray copies;
        copies.reserve(count);
        {
            // One group around the whole loop makes all copies a single undo step.
            ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Duplicate"));
            for (int i = 1; i <= count; ++i) {
                // The list is read and searched again on each pass, since the copy just added may
                // have shifted the source. If the source is not found, the last graphic's index is
                // used.
                const auto &graphics = hit->layer->graphics();
                const auto found = std::find(graphics.begin(), graphics.end(), source);
                const Index index = found != graphics.end() ? Index(found - graphics.begin()) : Index(graphics.size()) - 1;
                // The offset is multiplied by the copy's number and taken from the source, not
                // from the previous copy: with the default 20, the third copy lies 60 away on both
                // axes.
                const std::shared_ptr<CLVGraphic> copy =
                    apiDuplicateGraphic(source, *hit->layer, index, Point{offset.x * i, offset.y * i}, *hit->document);
                // A copy that could not be made is left out, so the answer may list fewer graphics
                // than were asked for.
                if (copy)
                    copies.append(apiGraphicDict(*copy, apiIndexInLayer(*copy)));
            }
        }
        PlistDictionary result;
        result.insert(QStringLiteral("graphics"), std::move(copies));
        outcome.result = PlistValue(std::move(result));
        outcome.resultStatus = 201;
    });
}

// Adds new paths parallel to the graphic's own on one side or both, and leaves the source as it
// is. The parallels are computed first, then wrapped, named and inserted under one undo step.
ApiResponse offsetRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kArrangeMissingPath, QStringLiteral("Request body is empty; expected JSON { \"side\", \"distance\" }"), &failure);
    if (!parts)
        return failure;
    const bool force = parts->force;
    const ApiGraphicCaptures &captures = parts->captures;
    const QJsonObject &body = parts->body;
    const QJsonValue sideValue = body.value(QStringLiteral("side"));
    // A missing side, or one that is not text, means right; a text with any other word is refused
    // below.
    const QString side = sideValue.isString() ? sideValue.toString().toLower() : QStringLiteral("right");
    const bool both = side == QLatin1String("both");
    const bool left = both || side == QLatin1String("left");
    const bool right = both || side == QLatin1String("right");
    if (!left && !right)
        return apiJsonErrorResponse(400, QStringLiteral("\"side\" must be \"left\", \"right\", or \"both\""), QString(),
                                    context.wireLog);
    // Falling back to 0 sends a missing, non-numeric or non-finite distance into the same refusal
    // as zero and negative ones.
    const double distance = apiJsonFiniteNumber(body.value(QStringLiteral("distance"))).value_or(0);
    if (!(distance > 0))
        return apiJsonErrorResponse(400, QStringLiteral("\"distance\" must be a positive number"), QString(), context.wireLog);
    const QJsonValue nameValue = body.value(QStringLiteral("name"));
    const QString name = nameValue.isString() ? nameValue.toString() : QString();
    const bool uniquify = apiJsonTruth(body.value(QStringLiteral("uniquify")));
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        const std::optional<BezierPath> source = hit->graphic->bezPath();
        if (!source) {
            outcome.fail(422, QStringLiteral("This graphic has no path to offset"));
            return;
        }
        if (!force && hit->layer->layerLock()) {
            outcome.response = apiLockedResponse(nullptr, QStringLiteral("Layer is locked"), context.wireLog);
            return;
        }
        // Every side is built before anything changes: a path that gives none changes nothing.
        std::vector<std::pair<QString, BezierPath>> parallels;
        // Left goes first, which also fixes the order of the graphics in the answer.
        for (const bool leftSide : {true, false}) {
            if (!(leftSide ? left : right))
                continue;
            if (std::optional<BezierPath> parallel = apiOffsetBezierPathForGraphic(*hit->graphic, leftSide, distance))
                parallels.emplace_back(leftSide ? QStringLiteral("left") : QStringLiteral("right"), std::move(*parallel));
        }
        // With "both", one side that fails is dropped and the other is still made; the request is
        // refused only when no side gives a path.
        if (parallels.empty()) {
            outcome.fail(422, QStringLiteral("Could not build an offset for this path"));
            return;
        }
        std::vector<std::shared_ptr<CLVGraphic>> made;
        {
            ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Offset Path"));
            for (auto &[sideWord, parallel] : parallels) {
                auto path = std::make_shared<CLVBezier>();
                // Read before the next line moves the path away, after which its bounds could no
                // longer be relied on.
                const Rect bounds = parallel.bounds();
                path->setBezPath(std::move(parallel));
                path->setHiddenBounds(bounds);
                path->setHiddenBoundsValid(true);
                if (!name.isEmpty()) {
                    // The suffix follows the request, not the number of paths built: "edge" with
                    // "both" gives "edge-left" and "edge-right", and a lone surviving side keeps
                    // its suffix.
                    const QString wanted = both ? name + QLatin1Char('-') + sideWord : name;
                    // The new path is not in the document yet, so there is no graphic to pass. No
                    // conflict flag is asked for either: when no name comes back, the path is
                    // inserted unnamed. Each name is settled after the previous path went in, so
                    // the second is checked against a document that holds the first.
                    if (const std::optional<QString> finalName = apiFinalGraphicName(wanted, *hit->document, nullptr, uniquify, nullptr))
                        path->setNameGraphic(*finalName);
                }
                // Inserting at the list's size puts the path last, the place orderRoute treats as
                // the front. A source inside a group also gets its parallels directly on the
                // layer.
                hit->document->insertGraphicInLayer(path, Index(hit->layer->graphics().size()), hit->layer);
                made.push_back(std::move(path));
            }
        }
        PlistDictionary result;
        result.insert(QStringLiteral("graphics"), apiGraphicsArray(made));
        outcome.result = PlistValue(std::move(result));
        outcome.resultStatus = 201;
    });
}

// Renames one graphic, nested ones included. The final name is settled before the undo group
// opens, and a taken name is refused unless the client asks for a suffix.
ApiResponse nameRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kArrangeMissingPath, QStringLiteral("Request body is empty; expected JSON with \"name\""), &failure);
    if (!parts)
        return failure;
    const ApiGraphicCaptures &captures = parts->captures;
    const QJsonObject &body = parts->body;
    const QJsonValue name = body.value(QStringLiteral("name"));
    if (!name.isString() || name.toString().isEmpty())
        return apiJsonErrorResponse(400, QStringLiteral("\"name\" must be a non-empty string"), QString(), context.wireLog);
    const bool uniquify = apiJsonTruth(body.value(QStringLiteral("uniquify")));
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        bool conflict = false;
        // The flag tells a taken name apart from the other case where no name comes back.
        const std::optional<QString> finalName =
            apiFinalGraphicName(name.toString(), *hit->document, hit->graphic, uniquify, &conflict);
        if (conflict) {
            outcome.fail(409, QStringLiteral("A graphic with that name already exists; pass \"uniquify\": true to auto-suffix"));
            return;
        }
        if (!finalName)
            return;
        {
            ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Name Graphic"));
            apiSetGraphicName(finalName, *hit->graphic, *hit->document);
        }
        // Renaming does not move the graphic, so the index found when it was resolved still holds.
        outcome.result = PlistValue(apiGraphicDict(*hit->graphic, hit->index));
    });
}

// Moves a graphic within its layer's list, where index 0 is the back and the last index the front.
// The word is matched before the main block, and the target index is worked out inside it from the
// list as it is then.
ApiResponse orderRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kArrangeMissingPath, QStringLiteral("Request body is empty; expected JSON with \"to\""), &failure);
    if (!parts)
        return failure;
    const bool force = parts->force;
    const ApiGraphicCaptures &captures = parts->captures;
    const QJsonObject &body = parts->body;
    const QJsonValue to = body.value(QStringLiteral("to"));
    // A "to" that is not text matches no row and gets the same refusal as an unknown word. The
    // iterator points into a constant table, so the block below can use it for both the target and
    // the undo name.
    const auto word = std::find_if(kArrangeOrderWords.begin(), kArrangeOrderWords.end(), [&to](const ArrangeOrderWord &row) {
        return to.isString() && to.toString().compare(QLatin1String(row.word), Qt::CaseInsensitive) == 0;
    });
    if (word == kArrangeOrderWords.end())
        return apiJsonErrorResponse(400, QStringLiteral("\"to\" must be \"front\", \"back\", \"forward\", or \"backward\""),
                                    QString(), context.wireLog);
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        if (captures.chain.size() > 1) {
            outcome.fail(422, QStringLiteral("Z-order supports top-level graphics in v1"));
            return;
        }
        // The helper has filled in the outcome when it returns true, so there is nothing to add
        // before leaving.
        if (apiRefuseLocked(hit->graphic, force, false, false, false, context, outcome))
            return;
        const Index i = hit->graphic->graphicLayerIndex();
        const Index n = Index(hit->layer->graphics().size());
        Index target = 0;
        // For index 2 in a layer of 5, front gives 4, back 0, forward 3 and backward 1. At the
        // ends the target stays in range: forward from 4 gives 4 and backward from 0 gives 0.
        switch (word - kArrangeOrderWords.begin()) {
        case 0:
            target = std::max<Index>(n - 1, 0);
            break;
        case 1:
            target = 0;
            break;
        case 2:
            target = i + 1 >= n ? std::max<Index>(n - 1, 0) : i + 1;
            break;
        default:
            target = std::max<Index>(i - 1, 0);
            break;
        }
        {
            ApiDiscreteUndoGroup step(*hit->document, QLatin1String(word->actionName));
            hit->document->sendGraphic(hit->graphic->shared_from_this(), target);
        }
        // The index is read again because sendGraphic may have changed it.
        outcome.result = PlistValue(apiGraphicDict(*hit->graphic, hit->graphic->graphicLayerIndex()));
    });
}

// Takes a top-level graphic from its layer to another one, found by UUID or name. The destination
// can only be looked up once the document is at hand, so its refusals come inside the block, still
// ahead of any change.
ApiResponse moveToLayerRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kArrangeMissingPath, QStringLiteral("Request body is empty; expected JSON with \"layer\""), &failure);
    if (!parts)
        return failure;
    const bool force = parts->force;
    const ApiGraphicCaptures &captures = parts->captures;
    const QJsonObject &body = parts->body;
    const QJsonValue destination = body.value(QStringLiteral("layer"));
    if (!destination.isString() || destination.toString().isEmpty())
        return apiJsonErrorResponse(400, QStringLiteral("\"layer\" (destination name or uuid) is required"), QString(),
                                    context.wireLog);
    // Stays -1 when the client gives no numeric index, and is handed to moveGraphic as it is.
    Index index = -1;
    if (const QJsonValue value = body.value(QStringLiteral("index")); value.isDouble()) {
        const std::optional<double> number = apiJsonFiniteNumber(value);
        if (!number)
            return apiJsonErrorResponse(400, QStringLiteral("\"index\" must be a finite number"), QString(), context.wireLog);
        // Fractions are cut off (2.7 gives 2) and anything below -1 becomes -1, the same as
        // leaving the index out. The upper bound is applied before the conversion, which a huge
        // double could overflow.
        index = Index(std::clamp(std::trunc(*number), -1.0, 1e15));
    }
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        if (captures.chain.size() > 1) {
            outcome.fail(422, QStringLiteral("Move-to-layer supports top-level graphics in v1"));
            return;
        }
        // The first layer whose UUID, or else whose name, is the text (any case).
        const QString wanted = destination.toString();
        CLVLayer *target = nullptr;
        for (const std::shared_ptr<CLVLayer> &layer : hit->document->layers()) {
            // The UUID is optional, so it is tested before being compared. Both tests run on each
            // layer in turn: an earlier layer whose name is the text wins over a later one whose
            // UUID is.
            const bool uuidMatches = layer->layerUUID() && layer->layerUUID()->compare(wanted, Qt::CaseInsensitive) == 0;
            if (uuidMatches || layer->layerName().compare(wanted, Qt::CaseInsensitive) == 0) {
                target = layer.get();
                break;
            }
        }
        if (!target) {
            outcome.fail(404, QStringLiteral("Destination layer not found"));
            return;
        }
        // Compared by pointer, so it holds whether the client named the layer by UUID or by name.
        if (target == hit->layer) {
            outcome.fail(422, QStringLiteral("Graphic is already on that layer"));
            return;
        }
        // A move changes both layers, so a lock on either one refuses it unless forced.
        if (!force && (hit->layer->layerLock() || target->layerLock())) {
            outcome.response =
                apiLockedResponse(hit->graphic, QStringLiteral("Source or destination layer is locked"), context.wireLog);
            return;
        }
        // Holds the graphic while it changes layers, and the answer below is built from it rather
        // than from the hit, which describes the place it left.
        const std::shared_ptr<CLVGraphic> graphic = hit->graphic->shared_from_this();
        {
            ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Move to Layer"));
            hit->document->moveGraphic(graphic, target, index);
        }
        // The index is the one in the destination layer, read after the move.
        outcome.result = PlistValue(apiGraphicDict(*graphic, graphic->graphicLayerIndex()));
    });
}

// Lists the direct members of a group and changes nothing, so it needs no undo group or lock
// check. It does its own authorization and capture reading instead of going through
// apiGraphicRouteParts, and answers all failures after authorization with the same 404.
ApiResponse groupMembersRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const QString notFound = QStringLiteral("Group not found, or graphic is not a group");
    const std::optional<ApiGraphicCaptures> captures = apiGraphicCaptures(request);
    if (!captures)
        return apiPlainErrorResponse(404, notFound);
    // Set only when a group is found, so a group without members still answers with an empty list,
    // while anything else stays none and becomes the 404.
    std::optional<PlistArray> members;
    // The block writes to locals by reference, which works because this call waits for it to
    // finish. Without a main thread gate the block does not run and the 404 follows.
    const bool ran = context.mainThread && context.mainThread->runOnMainThreadAndWait([&] {
        // Whatever reason the lookup records here is dropped in favour of the shared message.
        ApiOutcome ignored;
        const std::optional<ApiGraphicHit> hit =
            apiResolveGraphic(context, captures->drawing, captures->layer, captures->chain, ignored);
        if (!hit)
            return;
        // Every segment names a group: the walk only goes down through groups, so the last decides.
        if (const auto *group = CLVGroup::asGroup(hit->graphic))
            members = apiGraphicsArray(group->groupArray());
    });
    if (!ran || !members)
        return apiPlainErrorResponse(404, notFound);
    return apiJsonResponse(PlistValue(std::move(*members)), context.wireLog);
}

} // namespace

// Maps a route number to its handler. A number not listed gets an empty handler, so the caller has
// to test the result before calling it.
ApiHandler apiGraphicArrangeRouteHandler(int number)
{
    switch (number) {
    case 91:
        return offsetRoute;
    case 96:
        return duplicateRoute;
    case 97:
        return nameRoute;
    case 98:
        return orderRoute;
    case 99:
        return moveToLayerRoute;
    case 100:
        return groupMembersRoute;
    default:
        return {};
    }
}

} // namespace velloran
