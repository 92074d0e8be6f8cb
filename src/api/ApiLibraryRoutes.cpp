/*
 * Answers the library requests of the automation interface: listing, opening, inspecting and
 * closing libraries, placing an element's graphic in a layer, and applying an element's attributes
 * to a graphic. The function at the end maps a route number to its handler. Handlers check
 * authorization and parse the request on the calling thread, then do the model work in a lambda
 * run on the main thread, which leaves its result or its failure in an outcome. Changes to a
 * drawing run inside one undo group, so that each request is a single step. One test on the
 * element decides whether it can be placed or can only be applied.
 */
#include "api/ApiLibraryRoutes.h"

#include "api/ApiArrowSpec.h"
#include "api/ApiBrushSpec.h"
#include "api/ApiCrossOverSpec.h"
#include "api/ApiDashSpec.h"
#include "api/ApiGradientSpec.h"
#include "api/ApiGraphicPath.h"
#include "api/ApiHatchSpec.h"
#include "api/ApiLibraryObjects.h"
#include "api/ApiLibraryOpen.h"
#include "api/ApiLookup.h"
#include "api/ApiOpenSaveRoutes.h"
#include "api/ApiPatternSpec.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiShadowSpec.h"
#include "api/ApiStyleSpec.h"
#include "api/ApiWireObjects.h"
#include "application/LibraryCatalogue.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVTransfer.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicPlacementRole.h"
#include "model/hosts/GraphicTransferHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/AnnotationTransfer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"

#include <QDir>
#include <QFileInfo>

namespace velloran {

namespace {

// Shared by closing a library and by the element lookup, so that both give the same 404 text.
const QString kLibraryNotFound = QStringLiteral("Library not found");

// The state is looked up anew on each call, so the two flags hold for the moment of the answer. It
// reads the catalogue and so belongs inside the main-thread part of a route.
PlistDictionary libraryDictWithState(const ApiContext &context, LibraryItem &library)
{
    const ApiLibraryState state = apiLibraryState(context.libraries, library);
    return apiLibraryDict(library, state.inMenu, state.paletteOpen);
}

// Route 11: the menus' libraries in menu order, then the palettes' and the open library
// documents' not already listed.
ApiResponse listLibrariesRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        PlistArray list;
        for (LibraryItem *library : apiKnownLibraries(context.libraries))
            list.append(PlistValue(libraryDictWithState(context, *library)));
        PlistDictionary answer;
        answer.insert(QStringLiteral("libraries"), PlistValue(std::move(list)));
        outcome.result = PlistValue(std::move(answer));
    });
}

// Route 12: 201 for a library opened now, 200 for one open already.
ApiResponse openLibraryRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    // An empty optional means that failure already holds the response to send, so the caller
    // returns it untouched.
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON with a \"path\" field"), context, &failure);
    if (!body)
        return failure;
    const QJsonValue given = body->value(QStringLiteral("path"));
    if (!given.isString() || given.toString().isEmpty())
        return apiJsonErrorResponse(400, QStringLiteral("Missing or empty \"path\" field"), QString(), context.wireLog);
    // The tilde is expanded before the test for an absolute path, as "~/Shapes" would not pass
    // that test itself. The refusal below quotes the path as it was given; the later ones quote
    // the expanded path.
    const QString path = apiExpandedTildePath(given.toString());
    if (!QDir::isAbsolutePath(path))
        return apiJsonErrorResponse(400, QStringLiteral("\"path\" must be an absolute path or start with ~"), given.toString(), context.wireLog);
    // QFileInfo follows symbolic links: a link to a regular file passes both tests, and a link
    // whose target is gone counts as not existing and answers 404.
    const QFileInfo file(path);
    if (!file.exists())
        return apiJsonErrorResponse(404, QStringLiteral("File does not exist at the supplied path"), path, context.wireLog);
    // A FIFO or a device would block the main thread's read; a folder is no document.
    if (!file.isFile())
        return apiJsonErrorResponse(422, QStringLiteral("\"path\" is not a regular file"), path, context.wireLog);
    // Runs its own wait instead of apiRunOnMainThread, because the open completes later in a
    // callback and not when the main-thread call returns.
    return apiOpenLibraryFileAndWait(path, context);
}

// Numbers the elements from 0 in the library's own order, so three elements get the indexes 0, 1
// and 2. An empty library gives an empty array, not a missing value.
std::optional<PlistValue> libraryElementsArray(LibraryItem &library, const ApiContext &context)
{
    PlistArray elements;
    std::int64_t index = 0;
    for (LibraryElementItem *element : library.libraryElements())
        elements.append(PlistValue(apiLibraryElementDict(*element, index++, context.arrangeToolNames)));
    return PlistValue(std::move(elements));
}

// Compares without regard to case, so "ab12" finds "AB12". An element that has no UUID yet is
// passed over, and if two elements carried the same UUID the first would be taken. The pointer
// returned is the library's own entry, so use it only within the same main-thread run.
LibraryElementItem *elementForUUID(LibraryItem &library, const QString &uuid)
{
    for (LibraryElementItem *element : library.libraryElements()) {
        const std::optional<QString> own = element->libraryUUID();
        if (own && own->compare(uuid, Qt::CaseInsensitive) == 0)
            return element;
    }
    return nullptr;
}

// Route 16: the plain 404 page when the library or the element is unknown.
ApiResponse elementStateRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    // With fewer than two captures both strings stay empty, which keeps at(1) from reading past
    // the end of the list.
    const QString library = request.captures.size() >= 2 ? request.captures.at(0) : QString();
    const QString element = request.captures.size() >= 2 ? request.captures.at(1) : QString();
    // Filled inside the main-thread run and read after it. It stays empty both for an unknown
    // library and for an unknown element, and the two get the same answer.
    std::optional<PlistDictionary> state;
    const ApiResponse ran = apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        LibraryItem *found = apiLibraryForUUID(context, library);
        LibraryElementItem *item = found ? elementForUUID(*found, element) : nullptr;
        if (item)
            state = item->elementPropertyList();
        // Stands in for a result so that the run itself succeeds even when nothing was found; the
        // real answer is built from state below.
        outcome.result = PlistValue(PlistDictionary());
    });
    // A run that failed for its own reasons is passed on as it is, before an empty state can be
    // taken for an unknown element.
    if (ran.status != 200)
        return ran;
    if (!state)
        return apiPlainErrorResponse(404, QStringLiteral("Library or element not found"));
    return apiJsonResponse(PlistValue(*state), context.wireLog);
}

// Route 17: the dictionary as it was before closing.
ApiResponse closeLibraryRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    ApiResponse failure;
    const std::optional<QString> uuid = apiRequiredCapture(request, 0, QStringLiteral("Missing library UUID"), context, &failure);
    if (!uuid)
        return failure;
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        LibraryItem *library = apiLibraryForUUID(context, *uuid);
        if (!library) {
            outcome.fail(404, kLibraryNotFound);
            return;
        }
        // State and dictionary are taken before the close, which may take away the very object
        // that library points to. Nothing after closeLibrary may use library, and the flags
        // answered describe the time before it.
        const ApiLibraryState state = apiLibraryState(context.libraries, *library);
        outcome.result = PlistValue(apiLibraryDict(*library, state.inMenu, state.paletteOpen));
        // A library of the menus stays there; its open document (shown by a palette or not) closes.
        if (LibraryItem *document = apiOpenLibraryDocument(context.libraries, *library))
            context.libraries->closeLibrary(*document);
    });
}

// Both strings are non-empty in any value that libraryElementBody returns.
struct LibraryElementBody {
    QString library;
    QString element;
};

// Reads the two UUIDs that placing and applying have in common. On an empty result failure has
// been written, either by apiJsonBody or by the check here, so it must not be null.
std::optional<LibraryElementBody> libraryElementBody(const ApiRequest &request, const ApiContext &context, ApiResponse *failure)
{
    const std::optional<QJsonObject> body =
        apiJsonBody(request, QStringLiteral("Request body is empty; expected JSON with \"libraryUUID\" and \"elementUUID\""), context, failure);
    if (!body)
        return std::nullopt;
    const QJsonValue library = body->value(QStringLiteral("libraryUUID"));
    const QJsonValue element = body->value(QStringLiteral("elementUUID"));
    // The type is tested as well as the text: {"libraryUUID": 5} is refused like a missing field,
    // because the number is not turned into a string.
    if (!library.isString() || library.toString().isEmpty() || !element.isString() || element.toString().isEmpty()) {
        *failure = apiJsonErrorResponse(400, QStringLiteral("Missing or empty \"libraryUUID\" / \"elementUUID\""), QString(), context.wireLog);
        return std::nullopt;
    }
    return LibraryElementBody{library.toString(), element.toString()};
}

// The element, or none with the 404 in the outcome.
LibraryElementItem *findElement(const ApiContext &context, const LibraryElementBody &body, ApiOutcome &outcome)
{
    // The library is looked up first, so a request with both UUIDs unknown is told about the
    // library.
    LibraryItem *library = apiLibraryForUUID(context, body.library);
    if (!library) {
        outcome.fail(404, kLibraryNotFound);
        return nullptr;
    }
    LibraryElementItem *element = elementForUUID(*library, body.element);
    if (!element)
        outcome.fail(404, QStringLiteral("Library element not found"));
    return element;
}

// True for a single graphic, not a group, that carries a transfer and is marked to hand over
// properties only. Placing refuses such an element and applying demands it, so both routes must go
// on using this one test; otherwise an element could be accepted by both or by neither.
bool isAttributeAction(const LibraryElementItem &element)
{
    if (element.elementKind() != LibraryElementKind::Graphic)
        return false;
    const std::shared_ptr<CLVGraphic> graphic = element.graphicElement();
    return graphic && !CLVGroup::asGroup(graphic.get()) && element.graphicCarriesTransfer() && element.propertiesOnlyTransfer();
}

// Route 38: the element's graphic placed as the last graphic of the layer, selected, with fresh
// UUIDs, as one step. It travels as a paste does, as a pasteboard dictionary carrying the
// element's name and icons; with a canvas it lands on the paste point (the last click in sight,
// else the centre of the visible canvas, each placement one cascade step further).
ApiResponse useElementRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    ApiResponse failure;
    const std::optional<ApiGraphicPath> path =
        apiLayerPathFromRequest(request, context, QStringLiteral("Missing drawing or layer UUID in path"), &failure);
    if (!path)
        return failure;
    const std::optional<LibraryElementBody> body = libraryElementBody(request, context, &failure);
    if (!body)
        return failure;
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        // Each check from here on writes its own failure into the outcome, and the lambda then
        // just returns. The order settles which error wins: an unknown layer, then a locked one,
        // then an unknown element, then an unsuitable kind.
        const std::optional<ApiLayerHit> hit = apiResolveLayerPath(context, *path, outcome);
        if (!hit)
            return;
        CLVDocument *document = hit->document;
        CLVLayer *layer = hit->layer;
        if (apiRefuseLockedLayer(*layer, force, ApiLayerLockAnswer::ErrorAndLocks, context, outcome))
            return;
        LibraryElementItem *element = findElement(context, *body, outcome);
        if (!element)
            return;
        // Completes both refusals below, giving for example "Library element is an arrange-tool;
        // use action on this endpoint applies only to graphic and create-tool elements".
        const QString kindEnd = QStringLiteral("; use action on this endpoint applies only to graphic and create-tool elements");
        if (element->elementKind() == LibraryElementKind::ArrangeTool) {
            outcome.fail(422, QStringLiteral("Library element is an arrange-tool") + kindEnd);
            return;
        }
        if (element->elementKind() == LibraryElementKind::Graphic && isAttributeAction(*element)) {
            outcome.fail(422, QStringLiteral("Library element is an attribute-action") + kindEnd);
            return;
        }
        // A graphic element without its graphic is turned away here with 422. The missing graphic
        // tested further down can therefore only belong to a kind that passed all these checks,
        // and that answers 500.
        if (element->elementKind() == LibraryElementKind::Other
            || (element->elementKind() == LibraryElementKind::Graphic && !element->graphicElement())) {
            outcome.fail(422, QStringLiteral("Library element type does not support the use action"));
            return;
        }
        const std::shared_ptr<CLVGraphic> graphic = element->graphicElement();
        if (!graphic) {
            outcome.fail(500, QStringLiteral("Library element has no graphic to use"));
            return;
        }
        // The placed graphic is built from this dictionary, so the library's own graphic does not
        // itself enter the drawing.
        const PlistDictionary pasted = apiLibraryElementPasteDictionary(*element, *graphic);
        // Neither way of placing below reports whether it added something, so the layer's count
        // before and after decides. With 4 graphics before and still 4 after, the answer is 422.
        const std::size_t before = layer->graphics().size();
        {
            // The group lasts for this block, so everything the placement does to the document
            // falls into one "Paste" step. The count is checked after it has ended.
            ApiDiscreteUndoGroup step(*document, QStringLiteral("Paste"));
            DocumentControllerHost *controller = document->graphicController();
            if (GraphicPlacementRole *canvas = controller ? controller->graphicPlacement() : nullptr) {
                // Placed as a paste into the target layer, which is active only meanwhile (a
                // change of the active layer clears the selection, so only when it differs).
                CLVLayer *active = document->activeLayer();
                // The canvas call is given no layer, so the target has to be the active layer
                // while it runs.
                if (active != layer)
                    document->setActiveLayer(layer);
                canvas->addGraphicsWithArrayOfPropertyLists(pasted);
                // The earlier active layer comes back only if there was one; otherwise the target
                // layer stays active.
                if (active && active != layer)
                    document->setActiveLayer(active);
            } else {
                // A drawing without a canvas takes the graphics where they stand, selected.
                const std::vector<std::shared_ptr<CLVGraphic>> built = document->graphicsFromDocumentDictionary(pasted);
                // The layer's size is read again for each insertion, which keeps the order: two
                // graphics built for a layer of 3 go to the indexes 3 and 4.
                for (const std::shared_ptr<CLVGraphic> &each : built)
                    document->insertGraphicInLayer(each, Index(layer->graphics().size()), layer);
                // Without a controller there is no selection to set. When nothing was built, the
                // current selection is left as it is.
                if (controller && !built.empty()) {
                    controller->clearSelection();
                    controller->selectGraphics(built);
                }
            }
        }
        if (layer->graphics().size() <= before) {
            outcome.fail(422, QStringLiteral("Use action produced no graphic in the target layer"));
            return;
        }
        // The count check above guarantees that back() has a graphic to return. Both ways of
        // placing are expected to add at the end of the layer, so the last graphic is the one
        // reported, even if several were added.
        const std::shared_ptr<CLVGraphic> &placed = layer->graphics().back();
        // Must come before the dictionary is built, or the answer would name UUIDs that the
        // graphic no longer has. It goes through the members of a group too.
        placed->recurseNewUUIDs();
        // The index counts from 0: the fifth graphic of the layer is answered with index 4.
        outcome.result = PlistValue(apiGraphicDict(*placed, std::int64_t(layer->graphics().size()) - 1));
        outcome.resultStatus = 201;
    });
}

// Without the colour-and-style scope, the fill-colour scope turns the fill on in the source's
// colour and the line-style scope carries only the line's colour (or turns the line off when the
// source draws none): the target keeps its line width and other line settings.
void applyFillAndLineTransfer(const CLVGraphicStyle &from, bool fill, bool line, CLVGraphic &target, CLVDocument &document,
                              QStringList *applied)
{
    // Leaves early when neither scope is set, so the caller can pass both flags without testing
    // them, and no empty style change reaches the document.
    if ((!fill && !line) || !target.acceptsStyle())
        return;
    // The current style is const and shared, so the change goes into a copy. A target without a
    // style starts from a default one.
    const std::shared_ptr<const CLVGraphicStyle> current = target.graphicStyle();
    auto style = current ? std::make_shared<CLVMutableGraphicStyle>(*current) : std::make_shared<CLVMutableGraphicStyle>();
    if (fill) {
        style->setDrawsFill(true);
        // Only a gradient or a pattern keeps "Color" out of the name; a hatch does not, so hatch
        // and fill colour together give "Hatch, Color".
        style->setFillColor(from.fillColor());
        // A gradient or pattern that fills already names the step.
        if (!applied->contains(QStringLiteral("Gradient Fill")) && !applied->contains(QStringLiteral("Pattern")))
            applied->append(QStringLiteral("Color"));
    }
    if (line) {
        // Only the colour is handed over here; whether the target draws its line stays as it was.
        // A source that draws no line leaves the target's line colour alone and just switches the
        // line off.
        if (from.drawsLine())
            style->setLineColor(from.lineColor());
        else
            style->setDrawsLine(false);
        applied->append(QStringLiteral("Line Style"));
    }
    // Fill and line reach the graphic in one call, with the rest of the copied style unchanged.
    apiSetGraphicStyle(std::move(style), target, document);
}

// The attribute kinds an attribute action carries over, by the transfer's scope keys, in the
// order their names join the step's name.
void applyTransfer(const CLVGraphic &source, CLVGraphic &target, CLVDocument &document, GraphicTransferHost *palettes,
                   QStringList *applied)
{
    // The transfer may be null, and scoped then answers false for each scope, so nothing is
    // applied. In general a kind carries over when its scope is set, the target accepts it and the
    // source has one; failing any of these, it is skipped without an error.
    const std::shared_ptr<CLVTransfer> &transfer = source.clvTransfer();
    auto scoped = [&transfer](TransferScope scope) { return transfer && transfer->scope(scope); };
    if (scoped(TransferScope::Gradient) && target.acceptsGradientFill() && source.gradientFill()) {
        apiSetGradientFill(source.gradientFill(), target, document);
        applied->append(QStringLiteral("Gradient Fill"));
    }
    if (scoped(TransferScope::Hatch) && target.acceptsHatch() && source.graphicHatch()) {
        apiSetGraphicHatch(source.graphicHatch(), target, document);
        applied->append(QStringLiteral("Hatch"));
    }
    if (scoped(TransferScope::Pattern) && target.acceptsPattern() && source.graphicPattern()) {
        apiSetGraphicPattern(source.graphicPattern(), target, document);
        applied->append(QStringLiteral("Pattern"));
    }
    // The style after the fills, so that a fill already named keeps "Color" out of the name.
    if (scoped(TransferScope::ColorAndStyle) && source.graphicStyle()) {
        // The whole style replaces the target's, line width included, so the narrower fill and
        // line scopes are not looked at in this case.
        apiSetGraphicStyle(source.graphicStyle(), target, document);
        applied->append(QStringLiteral("Color and Style"));
    } else if (source.acceptsStyle() && source.graphicStyle()) {
        applyFillAndLineTransfer(*source.graphicStyle(), scoped(TransferScope::FillColor), scoped(TransferScope::LineStyle), target, document,
                                 applied);
    }
    if (scoped(TransferScope::Dashes) && target.acceptsDashes() && source.dashPattern()) {
        apiSetDashPattern(source.dashPattern(), target, document);
        applied->append(QStringLiteral("Dash"));
    }
    // Null for a graphic that is no path. Cross-over, arrow, annotation and brush need a path on
    // both sides and are skipped otherwise; the other kinds work without one.
    const auto *sourcePath = source.role<PathRole>();
    auto *targetPath = target.role<PathRole>();
    if (sourcePath && targetPath && scoped(TransferScope::CrossOver) && target.acceptsCrossOver() && sourcePath->crossOver()) {
        apiSetGraphicCrossOver(sourcePath->crossOver(), targetPath->pathGraphic(), document);
        // An inactive cross-over is still set on the target, but it adds nothing to the step's
        // name. The annotation further down is treated the same way.
        if (sourcePath->activeCrossOver())
            applied->append(QStringLiteral("Cross Over"));
    }
    if (sourcePath && targetPath && scoped(TransferScope::Arrows) && target.acceptsArrow() && sourcePath->arrow()) {
        apiSetGraphicArrow(sourcePath->arrow(), targetPath->pathGraphic(), document);
        applied->append(QStringLiteral("Arrow"));
    }
    if (scoped(TransferScope::Shadow) && target.acceptsShadow() && source.graphicShadow()) {
        apiSetGraphicShadow(source.graphicShadow(), target, document);
        applied->append(QStringLiteral("Shadow"));
    }
    if (sourcePath && targetPath && scoped(TransferScope::Annotation) && target.acceptsAnnotation() && sourcePath->annotation()) {
        // Through the Annotation palette where the program has one, else copied here.
        if (!palettes || !palettes->applyAnnotationToPath(*sourcePath->annotation(), targetPath->pathGraphic(), document))
            setAnnotationCopyWithUndo(*sourcePath->annotation(), targetPath->pathGraphic(), document);
        if (sourcePath->annotation()->annotationInUse())
            applied->append(QStringLiteral("Annotation"));
    }
    // Last in the list, so its name ends the step's name: gradient, dash and brush together give
    // "Gradient Fill", "Dash", "Brush" in that order.
    if (sourcePath && targetPath && scoped(TransferScope::Brush) && target.acceptsBrush() && sourcePath->brush()) {
        apiSetGraphicBrush(sourcePath->brush(), targetPath->pathGraphic(), document);
        applied->append(QStringLiteral("Brush"));
    }
}

// Route 39: an attribute action applied to one top-level graphic of the layer.
ApiResponse applyAttributeActionRoute(const ApiRequest &request, const ApiContext &context)
{
    if (!apiAuthorize(request, context))
        return apiUnauthorizedResponse();
    const bool force = apiForceFlag(request);
    ApiResponse failure;
    // No failure response is asked for here, as the route answers any unusable path with its own
    // 400.
    std::optional<ApiGraphicPath> path = apiGraphicPathFromRequest(request, context, nullptr);
    if (!path)
        return apiJsonErrorResponse(400, QStringLiteral("Missing path UUIDs"), QString(), context.wireLog);
    // A chain of two or more UUIDs leads into a group. It is refused before the body is read, so
    // this 422 comes even when the body is faulty too.
    if (path->chain.size() >= 2)
        return apiJsonErrorResponse(
            422, QStringLiteral("Attribute apply on a nested (grouped) graphic is not supported in v1; target a top-level layer graphic"), QString(),
            context.wireLog);
    const std::optional<LibraryElementBody> body = libraryElementBody(request, context, &failure);
    if (!body)
        return failure;
    return apiRunOnMainThread(context, [&](ApiOutcome &outcome) {
        // The null test must stay first, because the lock check reads the layer through hit.
        // Either function has filled the outcome by the time the lambda returns.
        const std::optional<ApiGraphicHit> hit = apiResolveGraphicPath(context, *path, outcome);
        if (!hit || apiRefuseLockedLayer(*hit->layer, force, ApiLayerLockAnswer::ErrorAndLocks, context, outcome))
            return;
        LibraryElementItem *element = findElement(context, *body, outcome);
        if (!element)
            return;
        // One null covers both an element of the wrong kind and a missing graphic, and both get
        // the same 422.
        const std::shared_ptr<CLVGraphic> source = isAttributeAction(*element) ? element->graphicElement() : nullptr;
        if (!source) {
            outcome.fail(422, QStringLiteral(
                                  "Library element is not an attribute-action; use POST .../graphics to place graphic or create-tool elements"));
            return;
        }
        {
            // "Transfer" is the name the step keeps if no attribute kind reports one below.
            ApiDiscreteUndoGroup step(*hit->document, QStringLiteral("Transfer"));
            // With a canvas the transfer applies as one dropped there does, through the palettes,
            // which name the step; without one the attributes are set here.
            DocumentControllerHost *controller = hit->document->graphicController();
            GraphicViewHost *view = controller ? controller->graphicView() : nullptr;
            GraphicTransferHost *canvasTransfer = context.graphicTransfer;
            // A false answer from the palettes falls through to setting the attributes directly,
            // just as a missing view or transfer host does. shared_from_this hands over shared
            // ownership, which requires that the graphic is already held by a shared pointer.
            if (view && canvasTransfer && canvasTransfer->applyTransferToGraphic(*view, *source, hit->graphic->shared_from_this())) {
                // Takes over the name the undo manager shows after the palettes have run, so the
                // group's own "Transfer" does not hide it. It has to be read while the step is
                // still open.
                step.setActionName(hit->document->undoManager().undoActionName());
            } else {
                QStringList applied;
                applyTransfer(*source, *hit->graphic, *hit->document, canvasTransfer, &applied);
                // The names are joined in the order in which they were applied: a gradient and a
                // shadow give "Transfer, Gradient Fill, Shadow". With an empty list the plain name
                // stays.
                if (!applied.isEmpty())
                    step.setActionName(QStringLiteral("Transfer, ") + applied.join(QStringLiteral(", ")));
            }
        }
        // Built after the change, so the answer describes the graphic with its new attributes. The
        // index from the lookup still holds, as applying attributes inserts and removes no
        // graphic.
        outcome.result = PlistValue(apiGraphicDict(*hit->graphic, hit->index));
    });
}

} // namespace

// The numbers are the route numbers used in the comments above the handlers, so a change to one
// needs the same change in the route table. A number not handled here gives an empty handler,
// which a caller has to test before calling it.
ApiHandler apiLibraryRouteHandler(int number)
{
    switch (number) {
    case 11:
        return &listLibrariesRoute;
    case 12:
        return &openLibraryRoute;
    case 13:
        // Routes that only read one library pass a small function that receives the library and
        // returns the value to answer, so they need no request handling of their own here.
        return apiLibraryResource([](LibraryItem &library, const ApiContext &context) -> std::optional<PlistValue> {
            return PlistValue(libraryDictWithState(context, library));
        });
    case 14:
        return apiLibraryResource(&libraryElementsArray);
    case 15:
        return apiLibraryResource([](LibraryItem &library, const ApiContext &) -> std::optional<PlistValue> {
            return PlistValue(library.flatPropertyList());
        });
    case 16:
        return &elementStateRoute;
    case 17:
        return &closeLibraryRoute;
    case 38:
        return &useElementRoute;
    case 39:
        return &applyAttributeActionRoute;
    default:
        return {};
    }
}

} // namespace velloran
