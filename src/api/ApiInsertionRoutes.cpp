/*
 * Serves three routes that put graphics on a layer: a picture or PDF pages, a shape, and a picture
 * that replaces a placeholder. Each handler checks the request and reads its input on the calling
 * thread, then does the model work in one lambda run on the main thread. There it resolves the
 * target, builds the new graphic in full, and only then changes the layer, inside one undo group.
 * A refusal up to that point leaves the layer as it was. Refusals before the lambda are returned
 * as responses; those inside it go through the ApiOutcome.
 */
#include "api/ApiInsertionRoutes.h"

#include "api/ApiGraphicCommands.h"
#include "api/ApiImageBuilder.h"
#include "api/ApiImageSource.h"
#include "api/ApiLookup.h"
#include "api/ApiNames.h"
#include "api/ApiPdfPageBuilder.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiShapeBuilder.h"
#include "api/ApiStyleSpec.h"
#include "api/ApiWireObjects.h"
#include "foundation/ArchivedImage.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicCommandRole.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

const QString kInsertMissingCaptures = QStringLiteral("Missing drawing or layer UUID in path");
const QString kInsertImageEmptyBody = QStringLiteral("Request body is empty; expected JSON with \"imageBase64\" or \"path\"");
const QString kInsertLayerLocked = QStringLiteral("Layer is locked");
// Positions and widths farther out than this are refused.
constexpr double kInsertCoordinateLimit = 1e9;

PlistDictionary insertImageMetaDict(const ApiImageMeta &meta)
{
    PlistDictionary dict;
    dict.insert(QStringLiteral("pixelsWide"), PlistValue::integer(meta.pixelsWide));
    dict.insert(QStringLiteral("pixelsHigh"), PlistValue::integer(meta.pixelsHigh));
    dict.insert(QStringLiteral("dpi"), PlistValue::real(meta.dpi));
    dict.insert(QStringLiteral("bytes"), PlistValue::integer(meta.bytes));
    return dict;
}

// The drawing and layer of the captures, with the 404s; a locked layer refuses unless forced.
struct InsertTarget {
    // Borrowed pointers, good only inside the main-thread call that resolved them. insertTarget
    // returns a target only with all three set.
    CLVDocument *document = nullptr;
    CLVLayer *layer = nullptr;
    GraphicCommandRole *commands = nullptr;
};

// Runs on the main thread. Each step needs the one before: the layer is sought inside the drawing
// found, and the lock is asked only of a layer that exists. On none, callers return without
// setting an answer, so outcome must already hold it.
std::optional<InsertTarget> insertTarget(const ApiRequest &request, const ApiContext &context, bool force, ApiOutcome &outcome)
{
    InsertTarget target;
    target.document = apiFindDrawing(context, request.captures.value(0), outcome);
    if (!target.document)
        return std::nullopt;
    target.layer = apiLayerForUUID(*target.document, request.captures.value(1));
    if (!target.layer) {
        outcome.fail(404, QStringLiteral("Layer not found"));
        return std::nullopt;
    }
    if (!force && target.layer->layerLock()) {
        outcome.response = apiLockedResponse(nullptr, kInsertLayerLocked, context.wireLog);
        return std::nullopt;
    }
    target.commands = apiGraphicCommands(*target.document, outcome);
    if (!target.commands)
        return std::nullopt;
    return target;
}

// The new graphics at the top of the layer as one step.
void insertAtTop(const InsertTarget &target, const std::vector<std::shared_ptr<CLVGraphic>> &graphics, const char *actionName)
{
    // The group lives to the end of the function, so the insertion falls inside it. The index is
    // the layer's count at this moment, one past its last graphic.
    ApiDiscreteUndoGroup step(*target.document, QString::fromLatin1(actionName));
    target.commands->insertGraphicsAtKeyIndex(graphics, Index(target.layer->graphics().size()), target.layer);
}

// Only numbers are judged here: a missing value or a text passes and is later treated as absent.
// Exactly 1e9 or -1e9 still passes.
bool insertNumberUsable(const QJsonValue &value)
{
    return !value.isDouble() || (std::isfinite(value.toDouble()) && std::abs(value.toDouble()) <= kInsertCoordinateLimit);
}

// The JSON body of an authorised request with its drawing and layer captures; none with the
// answer in *failure.
std::optional<QJsonObject> insertRequestBody(const ApiRequest &request, const ApiContext &context, const QString &emptyMessage,
                                             ApiResponse *failure)
{
    // The token is checked first, so a request without it gets 401 whatever its path or body
    // holds.
    if (!apiAuthorize(request, context)) {
        *failure = apiUnauthorizedResponse();
        return std::nullopt;
    }
    if (request.captures.size() < 2 || request.captures[0].isEmpty() || request.captures[1].isEmpty()) {
        *failure = apiJsonErrorResponse(400, kInsertMissingCaptures, QString(), context.wireLog);
        return std::nullopt;
    }
    return apiJsonBody(request, emptyMessage, context, failure);
}

// Every page of the PDF, or the one asked for, at the end of the layer in one step.
void insertPdfPages(const InsertTarget &target, const QByteArray &data, const QString &name, Index onlyPage, Point origin, bool useOrigin,
                    ApiOutcome &outcome)
{
    QString reason;
    // onlyPage 0 asks for every page. No value means the PDF could not be used, with the reason;
    // an empty list means that it was read but the page asked for is not in it.
    const std::optional<ApiPdfPages> pages = apiPdfPageGraphicsFromData(data, *target.document, name, onlyPage, origin, useOrigin, &reason);
    if (!pages) {
        outcome.fail(422, reason);
        return;
    }
    if (pages->graphics.empty()) {
        outcome.fail(422, QStringLiteral("\"page\" is past the last page of the PDF"));
        return;
    }
    // Appended, so page i lands at the layer's former count plus i.
    const auto firstIndex = std::int64_t(target.layer->graphics().size());
    // The count was taken before this insertion: with 4 graphics there, three pages answer with
    // indices 4, 5 and 6. The vector is rebuilt because one of CLVPDFImage pointers does not
    // convert to one of CLVGraphic pointers.
    insertAtTop(target, std::vector<std::shared_ptr<CLVGraphic>>(pages->graphics.begin(), pages->graphics.end()), "Insert PDF");
    PlistArray graphics;
    graphics.reserve(Index(pages->graphics.size()));
    std::int64_t index = firstIndex;
    for (const std::shared_ptr<CLVPDFImage> &page : pages->graphics) {
        PlistDictionary dict = apiGraphicDict(*page, index++);
        dict.insert(QStringLiteral("pageNumber"), PlistValue::integer(page->pageNumber()));
        graphics.append(PlistValue(std::move(dict)));
    }
    PlistDictionary result;
    result.insert(QStringLiteral("pageCount"), PlistValue::integer(pages->pageCount));
    result.insert(QStringLiteral("graphics"), PlistValue(std::move(graphics)));
    outcome.result = PlistValue(std::move(result));
    outcome.resultStatus = 201;
}

ApiResponse insertImageRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<QJsonObject> body = insertRequestBody(request, context, kInsertImageEmptyBody, &failure);
    if (!body)
        return failure;
    const bool force = apiForceFlag(request);
    // A file is read here, on the calling thread, so the disk does not hold up the main thread. It
    // also means that a bad source is answered before a bad number.
    const std::optional<QByteArray> data = apiImageSourceData(*body, context, &failure);
    if (!data)
        return failure;
    const double dpi = apiImageTargetDPI(*body);
    const QJsonValue nameValue = body->value(QStringLiteral("name"));
    const QString name = nameValue.isString() ? nameValue.toString() : QString();
    const QJsonValue width = body->value(QStringLiteral("width"));
    const QJsonValue x = body->value(QStringLiteral("x"));
    const QJsonValue y = body->value(QStringLiteral("y"));
    if (!insertNumberUsable(width) || !insertNumberUsable(x) || !insertNumberUsable(y))
        return apiJsonErrorResponse(422, QStringLiteral("\"width\", \"x\" and \"y\" must be finite numbers within 1e9 points"),
                                    QString(), context.wireLog);
    // 0 tells the builder to use the pixel width; a zero, negative or non-numeric "width" ends up
    // here too.
    const double displayWidth = width.isDouble() && width.toDouble() > 0 ? width.toDouble() : 0;
    // One coordinate alone is not enough: a lone "x" is ignored and the position is chosen as if
    // neither was given.
    const bool useOrigin = x.isDouble() && y.isDouble();
    const Point origin = useOrigin ? Point{x.toDouble(), y.toDouble()} : Point{0, 0};
    Index onlyPage = 0;
    // Only an absent "page" skips the check; null, "2", 0 and 2.5 are each refused.
    if (const QJsonValue page = body->value(QStringLiteral("page")); !page.isUndefined()) {
        const double number = page.toDouble(0);
        if (!page.isDouble() || number < 1 || std::floor(number) != number)
            return apiJsonErrorResponse(400, QStringLiteral("\"page\" must be a page number, 1 or more"), QString(), context.wireLog);
        // Any page past the largest placeable PDF is past the last page.
        onlyPage = Index(std::min(number, double(kApiPdfMaximumPageCount + 1)));
    }

    // The lambda holds references to this call's locals, so it must finish before this function
    // returns.
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        const std::optional<InsertTarget> target = insertTarget(request, context, force, outcome);
        if (!target)
            return;
        // The signature decides, not a file name or a declared type. PDF pages take neither
        // "width" nor "quality"; for a picture, "page" is checked above but has no effect.
        if (apiDataIsPdf(*data)) {
            insertPdfPages(*target, *data, name, onlyPage, origin, useOrigin, outcome);
            return;
        }
        ApiImageMeta meta;
        QString reason;
        std::shared_ptr<CLVImage> image = apiBuildImageGraphicFromData(*data, displayWidth, origin, dpi, name, &meta, &reason);
        if (!image) {
            outcome.fail(422, reason);
            return;
        }
        // Built at the origin, then moved to the middle of what the view shows: a 200 by 150
        // picture in a visible area of 800 by 600 from (0, 0) gets its corner at (300, 225).
        if (!useOrigin) {
            const DocumentControllerHost *controller = documentContextOf(target->document)->graphicController();
            const GraphicViewHost *view = controller ? controller->graphicView() : nullptr;
            const Rect visible = view ? view->documentVisibleRect() : Rect{};
            const Rect bounds = image->hiddenBounds();
            const Point centred{visible.minX() + visible.width() / 2 - bounds.width() / 2, visible.minY() + visible.height() / 2 - bounds.height() / 2};
            image->moveBy(centred.x - bounds.minX(), centred.y - bounds.minY());
            image->generateAllBounds();
        }
        insertAtTop(*target, {image}, "Insert Image");
        PlistDictionary result = apiGraphicDict(*image, apiTopLevelIndex(*target->layer, *image));
        result.insert(QStringLiteral("image"), PlistValue(insertImageMetaDict(meta)));
        outcome.result = PlistValue(std::move(result));
        outcome.resultStatus = 201;
    });
}

// "uniquify" as a JSON boolean, number or text; anything else is false.
bool insertUniquify(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        // Examples: " YES " and "1" are true, "no" and "0" are false, since a text that is no
        // number converts to 0.
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("true") || text == QLatin1String("yes") || text.toDouble() != 0;
    }
    return false;
}

ApiResponse insertShapeRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<QJsonObject> body =
        insertRequestBody(request, context, QStringLiteral("Request body is empty; expected JSON with \"shape\""), &failure);
    if (!body)
        return failure;
    const bool force = apiForceFlag(request);
    const QJsonValue nameValue = body->value(QStringLiteral("name"));
    const QString wanted = nameValue.isString() ? nameValue.toString() : QString();
    const bool uniquify = insertUniquify(body->value(QStringLiteral("uniquify")));
    const bool answersStyle = body->contains(QStringLiteral("style"));

    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        const std::optional<InsertTarget> target = insertTarget(request, context, force, outcome);
        if (!target)
            return;
        // A builder that leaves status at 0 or the message empty gets 422 and the general text.
        int status = 0;
        QString message;
        std::shared_ptr<CLVGraphic> graphic = apiShapeGraphicForBody(*body, &status, &message);
        if (!graphic) {
            outcome.fail(status ? status : 422, message.isEmpty() ? QStringLiteral("Could not construct the requested shape") : message);
            return;
        }
        if (!wanted.isEmpty()) {
            bool conflict = false;
            // Settled before insertion, so on a conflict the shape is dropped and the layer stays
            // unchanged. Without a final name the graphic keeps whatever name it was built with.
            const std::optional<QString> finalName = apiFinalGraphicName(wanted, *target->document, nullptr, uniquify, &conflict);
            if (conflict) {
                outcome.fail(409, QStringLiteral("A graphic with that name already exists; pass \"uniquify\": true to auto-suffix"));
                return;
            }
            if (finalName)
                graphic->setNameGraphic(*finalName);
        }
        insertAtTop(*target, {graphic}, "Add Shape");
        PlistDictionary result = apiGraphicDict(*graphic, apiTopLevelIndex(*target->layer, *graphic));
        if (answersStyle)
            result.insert(QStringLiteral("style"), PlistValue(apiStyleDictForGraphic(*graphic)));
        outcome.result = PlistValue(std::move(result));
        outcome.resultStatus = 201;
    });
}

// The picture's pixel size, read from its header; none when it has none. As decoded: no
// recorded orientation turns it.
std::optional<QSize> insertImagePixelSize(const QByteArray &data)
{
    // The header is enough to place the picture, and the width worked out from it is what the
    // builder needs to choose how many pixels to keep.
    const std::optional<ImageFileHeader> header = imageFileHeader(data);
    if (!header || header->width < 1 || header->height < 1)
        return std::nullopt;
    return QSize(int(header->width), int(header->height));
}

// Where a picture of the given width and height goes in a placeholder: fitted inside with its
// proportions and centred. None when either has no size.
struct FillPlacement {
    double displayWidth = 0;
    Point origin;
};
// Example: a 200 by 100 slot and a 400 by 400 picture give k = 1; 100 < 200, so height binds and
// the picture is 100 by 100, moved in by 50 horizontally. A 400 by 100 picture gives k = 0.25;
// width binds and it is 200 by 50, moved by 25 vertically.
std::optional<FillPlacement> fillPlacement(const Rect &slot, double width, double height)
{
    // Written as negated comparisons so that NaN is turned down as well; a direct "width < 1"
    // would let it through.
    if (!(width >= 1) || !(height >= 1) || !(slot.width() > 0) || !(slot.height() > 0))
        return std::nullopt;
    const double k = height / width;
    const bool heightBound = slot.height() < slot.width() * k;
    const double displayWidth = heightBound ? slot.height() / k : slot.width();
    const double displayHeight = heightBound ? slot.height() : slot.width() * k;
    return FillPlacement{displayWidth,
                         Point{slot.minX() + slot.width() / 2 - displayWidth / 2, slot.minY() + slot.height() / 2 - displayHeight / 2}};
}

// Swaps a placeholder for a picture that takes over its name, UUID and place in the layer, fitted
// into its bounds.
ApiResponse fillImageRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<QStringList> chain = apiGraphicRequestChain(request, context, &failure);
    if (!chain)
        return failure;
    const bool force = apiForceFlag(request);
    const std::optional<QJsonObject> body = apiJsonBody(request, kInsertImageEmptyBody, context, &failure);
    if (!body)
        return failure;
    const std::optional<QByteArray> data = apiImageSourceData(*body, context, &failure);
    if (!data)
        return failure;
    const double dpi = apiImageTargetDPI(*body);

    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        const std::optional<ApiGraphicHit> hit = apiResolveGraphic(context, request.captures[0], request.captures[1], *chain, outcome);
        if (!hit)
            return;
        // A chain longer than one names a graphic nested in another, while the swap below works
        // with an index in the layer itself.
        if (chain->size() > 1) {
            outcome.fail(422, QStringLiteral("Slot replace supports top-level placeholders in v1"));
            return;
        }
        if (apiRefuseLocked(hit->graphic, force, false, false, false, context, outcome))
            return;
        GraphicCommandRole *commands = apiGraphicCommands(*hit->document, outcome);
        if (!commands)
            return;
        const Rect slot = hit->graphic->hiddenBounds();
        const std::optional<QString> placeholderName = hit->graphic->nameGraphic();
        ApiImageMeta meta;
        std::shared_ptr<CLVImage> image;
        if (apiDataIsPdf(*data)) {
            // A PDF fills the placeholder with its first page, placed as vectors.
            QString reason;
            std::optional<ApiPdfPages> pages =
                apiPdfPageGraphicsFromData(*data, *hit->document, placeholderName.value_or(QString()), 1, slot.origin, true, &reason);
            if (!pages) {
                outcome.fail(422, reason);
                return;
            }
            const Size page = pages->graphics.empty() ? Size{} : pages->graphics.front()->pdfBounds().size;
            const std::optional<FillPlacement> placement = fillPlacement(slot, page.width, page.height);
            if (!placement) {
                outcome.fail(422, QStringLiteral("Could not decode the image, or the placeholder has no size"));
                return;
            }
            image = pages->graphics.front();
            image->setImagePoint(placement->origin);
            // One factor for both axes keeps the proportions: a 600 by 800 page in a 300 by 300
            // slot is 225 wide, so 0.375. The divisor is at least 1, as fillPlacement gave none
            // otherwise.
            const double scale = placement->displayWidth / page.width;
            image->scaleImage(AffineTransform::scaling(scale, scale), placement->origin);
            image->generateAllBounds();
        } else {
            const std::optional<QSize> pixels = insertImagePixelSize(*data);
            const std::optional<FillPlacement> placement =
                pixels ? fillPlacement(slot, pixels->width(), pixels->height()) : std::nullopt;
            if (!placement) {
                outcome.fail(422, QStringLiteral("Could not decode the image, or the placeholder has no size"));
                return;
            }
            QString reason;
            image = apiBuildImageGraphicFromData(*data, placement->displayWidth, placement->origin, dpi, placeholderName.value_or(QString()),
                                                 &meta, &reason);
            if (!image) {
                // The bare text is matched exactly; a message with a decoder's reason after it
                // goes to the client unchanged.
                outcome.fail(422, reason == QStringLiteral("Could not decode the supplied image data") ? QStringLiteral("Could not build the image graphic")
                                                                                                       : reason);
                return;
            }
        }
        const std::shared_ptr<CLVGraphic> placeholder = hit->graphic->shared_from_this();
        // With the old UUID, a client can keep addressing the slot by the identifier it knows.
        if (const std::optional<QString> uuid = placeholder->graphicUUID())
            image->setGraphicUUID(uuid);
        {
            // Removal comes first, so hit->index names the gap: a placeholder at index 3 of 6
            // graphics leaves 5, and the picture goes in at 3. Both changes are undone together,
            // and the braces end the group before the answer is built.
            ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Fill Image"));
            editContextOf(hit->document)->removeGraphic(placeholder);
            commands->insertGraphicsAtKeyIndex({image}, Index(hit->index), hit->layer);
        }
        PlistDictionary result = apiGraphicDict(*image, apiTopLevelIndex(*hit->layer, *image));
        // Stays 0 on the PDF path, which never fills meta, so only a bitmap is answered with
        // "image".
        if (meta.pixelsWide > 0)
            result.insert(QStringLiteral("image"), PlistValue(insertImageMetaDict(meta)));
        // No resultStatus here, unlike the inserting routes: the default stands, as the graphic
        // replaces one.
        outcome.result = PlistValue(std::move(result));
    });
}

} // namespace

ApiHandler apiInsertionRouteHandler(int number)
{
    // An unknown number gives an empty handler, which the caller has to test before calling.
    switch (number) {
    case 55:
        return insertImageRoute;
    case 56:
        return insertShapeRoute;
    case 62:
        return fillImageRoute;
    default:
        return {};
    }
}

} // namespace velloran
