// Operations are checked on the server's thread and applied to a working copy on the main
// thread: the graphic's text is replaced only when every operation applied, in one undo step.
// These routes are blocked by a locked layer only, never by the graphic's own locks.
#include "api/ApiTextRunRoutes.h"

#include "api/ApiArrangeSupport.h"
#include "api/ApiLookup.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"
#include "api/ApiTextRuns.h"
#include "api/ApiWireObjects.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"

#include <QJsonObject>

namespace velloran {

namespace {

const QString kTextRunMissingPath = QStringLiteral("Missing path UUIDs");
// A text that is this much taller than its box still fits.
constexpr double kTextRunFitTolerance = 0.5;

// Where a graphic's styled text lives: its own text, the text it contains, or its annotation.
struct TextRunTarget {
    // Exactly one of area and annotationHost is set, and the functions below rely on it: they use
    // the annotation host without a check whenever area is null. The name goes out as
    // "textTarget". The pointers are plain, so a target must not be kept beyond the piece of work
    // that looked it up.
    CLVTextArea *area = nullptr;
    CLVBezier *annotationHost = nullptr;
    QString name;
};

// The order decides when a graphic has more than one text: a graphic that is itself a text area
// answers first, then a path's annotation in use, then the text inside the shape. A path with both
// an annotation in use and a contained text therefore gives "annotation". An annotation that
// exists but is not in use is passed over, so a contained text is still found.
std::optional<TextRunTarget> textRunTargetOf(CLVGraphic &graphic)
{
    if (auto *area = textAreaGraphicOf(&graphic))
        return TextRunTarget{area, nullptr, QStringLiteral("text")};
    if (auto *path = graphic.role<PathRole>(); path && path->annotation() && path->annotation()->annotationInUse())
        return TextRunTarget{nullptr, &path->pathGraphic(), QStringLiteral("annotation")};
    if (auto *area = textAreaGraphicOf(graphic.textContained().get()))
        return TextRunTarget{area, nullptr, QStringLiteral("contained-text")};
    return std::nullopt;
}

// The text comes back by value, so a caller may change it without touching the graphic. An
// annotation without a text gives an empty one.
AttributedText textRunCurrentText(const TextRunTarget &target)
{
    if (target.area)
        return target.area->clvAttributedContents();
    const CLVAnnotation *annotation = target.annotationHost->annotation();
    return annotation && annotation->annotateText() ? *annotation->annotateText() : AttributedText();
}

// For a contained text the type keys describe the text area, not the shape around it; for an
// annotation they describe the path itself. The layout part needs a text area, so an annotation
// gets none even when it is asked for.
PlistDictionary textRunRunsObject(CLVGraphic &graphic, const TextRunTarget &target, bool withLayout)
{
    PlistDictionary runs = apiRunsDictForText(textRunCurrentText(target));
    apiAddTypeKeys(target.area ? static_cast<CLVGraphic &>(*target.area) : graphic, runs);
    runs.insert(QStringLiteral("textTarget"), PlistValue::string(target.name));
    if (withLayout && target.area) {
        const Rect bounds = target.area->hiddenBounds();
        // The height is measured at the present width. With bounds 20 high, a required height of
        // 20.4 still fits and 20.6 does not.
        const Size required = target.area->requiredSize(bounds.width());
        PlistDictionary layout;
        layout.insert(QStringLiteral("bounds"), PlistValue(apiRectDict(bounds)));
        layout.insert(QStringLiteral("requiredSize"), PlistValue(apiSizeDict(required)));
        layout.insert(QStringLiteral("fits"), PlistValue::boolean(required.height <= bounds.height() + kTextRunFitTolerance));
        runs.insert(QStringLiteral("layout"), PlistValue(std::move(layout)));
    }
    return runs;
}

// Text typed in the in-place editor is kept before the text is read, so no typing is lost.
void textRunEndEditing(CLVDocument &document)
{
    if (DocumentControllerHost *controller = document.graphicController())
        controller->endEditing();
}

// A document without a controller, or a controller without a view, has nothing to redraw and is
// passed over.
void textRunRedraw(CLVDocument &document, CLVGraphic &graphic)
{
    if (DocumentControllerHost *controller = document.graphicController()) {
        controller->endEditing();
        if (GraphicViewHost *view = controller->graphicView())
            view->invalidateGraphic(graphic);
    }
}

// The path's annotation text (and, when given, its show mode), undoably: the undo puts the former
// back, and its redo the new. The text is laid out on the path again at once, as the palette does.
void textRunSetAnnotationText(CLVDocument &document, CLVBezier &path, const std::optional<AttributedText> &text,
                              std::optional<std::int32_t> show = std::nullopt)
{
    CLVAnnotation *annotation = path.annotation();
    if (!annotation)
        return;
    // The former text and mode are read before anything changes, as the undo step puts these
    // copies back.
    const std::optional<AttributedText> former = annotation->annotateText();
    const std::int32_t formerShow = annotation->annotationShowMode();
    // Held weakly, so an undo step does not keep a removed path alive; once the path is gone the
    // step does nothing. The document is held by a plain pointer and must outlive the step.
    const std::weak_ptr<CLVGraphic> weak = path.weak_from_this();
    CLVDocument *owner = &document;
    // Running the step calls this function again, which registers the opposite step. The former
    // mode is passed along too, so it is restored together with the text.
    document.undoManager().registerUndo(&path, [weak, owner, former, formerShow] {
        const std::shared_ptr<CLVGraphic> graphic = weak.lock();
        if (auto *held = graphic ? graphic->role<PathRole>() : nullptr)
            textRunSetAnnotationText(*owner, held->pathGraphic(), former, formerShow);
    });
    path.willChange();
    annotation->setAnnotateText(text);
    if (show)
        annotation->setAnnotationShowMode(*show);
    // The annotation is built after the text and mode are in place, with the layer's colour
    // change, or with none when the path is on no layer.
    const CLVLayer *layer = path.graphicLayer();
    annotation->buildAnnotationForPath(path, layer ? layer->layerColorMod().get() : nullptr);
    path.invalidateBounds();
    path.didChange();
}

// Replaces the target's text in one undo step named by the route; an annotation may change its
// show mode with it.
void textRunReplace(CLVDocument &document, CLVGraphic &graphic, const TextRunTarget &target, const AttributedText &text,
                    const QString &actionName, std::optional<std::int32_t> annotationShow = std::nullopt)
{
    // Called before and after the change, so that the graphic is redrawn both where the old text
    // lay and where the new one does. Editing ends before the undo group opens and so is not part
    // of this step.
    textRunRedraw(document, graphic);
    ApiDiscreteUndoGroup step(document, actionName);
    if (target.area)
        document.updateTextWithGraphic(*target.area, text);
    else
        textRunSetAnnotationText(document, *target.annotationHost, text, annotationShow);
    textRunRedraw(document, graphic);
}

ApiResponse readRunsRoute(const ApiRequest &request, const ApiContext &context)
{
    // Handed to apiGraphicRouteParts, and sent as the answer when that gives no parts.
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kTextRunMissingPath, QString(), &failure);
    if (!parts)
        return failure;
    const ApiGraphicCaptures &captures = parts->captures;
    // The closure takes its surroundings by reference, here and in the other routes, so it must
    // have finished before the route returns.
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        const std::optional<TextRunTarget> target = textRunTargetOf(*hit->graphic);
        if (!target) {
            outcome.fail(422, QStringLiteral("Graphic has no text target"));
            return;
        }
        outcome.result = PlistValue(textRunRunsObject(*hit->graphic, *target, false));
    });
}

// PATCH …/text/attributes (replaceRuns false) and PUT …/text/runs (true).
ApiResponse changeRunsRoute(const ApiRequest &request, const ApiContext &context, bool replaceRuns)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kTextRunMissingPath,
                             replaceRuns ? QStringLiteral("Request body is empty; expected JSON with \"runs\"")
                                         : QStringLiteral("Request body is empty; expected JSON"),
                             &failure);
    if (!parts)
        return failure;
    const bool force = parts->force;
    const ApiGraphicCaptures &captures = parts->captures;
    const QJsonObject &body = parts->body;
    const auto refuse = [&context](const QString &message) { return apiJsonErrorResponse(400, message, QString(), context.wireLog); };
    // Both bodies end up as the same kind of list: PUT turns each run into an operation on its
    // range, PATCH brings the operations itself. A fault in the body's form is answered with 400
    // before the graphic is looked at.
    QJsonArray operations;
    // Stays unset when the body has no "text", and the old text is then kept. An empty string
    // counts as given and empties the text.
    std::optional<QString> newText;
    if (replaceRuns) {
        if (!body.contains(QStringLiteral("runs")))
            return refuse(QStringLiteral("Provide \"runs\" (the array from GET .../text/runs)"));
        if (body.contains(QStringLiteral("text"))) {
            if (!body.value(QStringLiteral("text")).isString())
                return refuse(QStringLiteral("\"text\" must be a string"));
            newText = body.value(QStringLiteral("text")).toString();
        }
        QString message;
        const std::optional<QJsonArray> converted = apiOperationsFromRuns(body.value(QStringLiteral("runs")), &message);
        if (!converted)
            return refuse(message);
        operations = *converted;
        // An empty "runs" array is allowed and leaves the whole text in one uniform style. The
        // check refuses an empty list, so it is skipped for this case.
        if (!operations.isEmpty()) {
            if (const QString problem = apiValidateTextAttributeOps(operations); !problem.isEmpty())
                return refuse(problem);
        }
    } else {
        if (!body.contains(QStringLiteral("operations")))
            return refuse(QStringLiteral("Provide \"operations\" (an array of attribute operations)"));
        if (const QString problem = apiValidateTextAttributeOps(body.value(QStringLiteral("operations"))); !problem.isEmpty())
            return refuse(problem);
        operations = body.value(QStringLiteral("operations")).toArray();
    }
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        const std::optional<TextRunTarget> target = textRunTargetOf(*hit->graphic);
        if (!target) {
            outcome.fail(422, QStringLiteral("Graphic has no text target"));
            return;
        }
        // True means refused. This stands before the editing is ended, so a refused request
        // returns without going on to the editor or the text.
        if (apiRefuseLocked(hit->graphic, force, false, false, false, context, outcome))
            return;
        textRunEndEditing(*hit->document);
        const AttributedText old = textRunCurrentText(*target);
        AttributedText working = old;
        // PUT starts from a single run: the new or old text in the style of the first styled run,
        // else the area's base attributes, else the default font. The operations then style it,
        // and characters that no run covers keep this uniform style. With "text" given, ranges are
        // measured against the new text.
        if (replaceRuns)
            working = apiUniformText(newText.value_or(old.text), old, target->area ? target->area->baseTextAttributes() : nullptr);
        int status = 0;
        QString message;
        // A failed operation can leave the working copy half changed; it is dropped here and the
        // graphic keeps its text. The status is 422, for a range or a match that the text does not
        // have.
        if (!operations.isEmpty() && !apiApplyTextAttributeOps(operations, working, &status, &message)) {
            outcome.fail(status, message);
            return;
        }
        textRunReplace(*hit->document, *hit->graphic, *target, working, QStringLiteral("Text Attributes"));
        // Read back from the graphic rather than from the working copy, so the answer shows the
        // text as it is now stored, with its layout.
        outcome.result = PlistValue(textRunRunsObject(*hit->graphic, *target, true));
    });
}

ApiResponse readAnnotationRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kTextRunMissingPath, QString(), &failure);
    if (!parts)
        return failure;
    const ApiGraphicCaptures &captures = parts->captures;
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        outcome.result = PlistValue(apiAnnotationDict(*hit->graphic));
    });
}

ApiResponse setAnnotationTextRoute(const ApiRequest &request, const ApiContext &context)
{
    ApiResponse failure;
    const std::optional<ApiGraphicRouteParts> parts =
        apiGraphicRouteParts(request, context, kTextRunMissingPath, QStringLiteral("Request body is empty; expected JSON with \"text\""), &failure);
    if (!parts)
        return failure;
    const bool force = parts->force;
    const ApiGraphicCaptures &captures = parts->captures;
    const QJsonObject &body = parts->body;
    // A missing key gives an undefined value, so one test refuses both a missing text and one that
    // is not a string. An empty string passes and hides the annotation further down.
    const QJsonValue text = body.value(QStringLiteral("text"));
    if (!text.isString())
        return apiJsonErrorResponse(400, QStringLiteral("\"text\" (string) is required"), QString(), context.wireLog);
    return apiRunOnGraphic(context, captures, [&](ApiGraphicHit *hit, ApiOutcome &outcome) {
        auto *path = hit->graphic ? hit->graphic->role<PathRole>() : nullptr;
        if (!path || !path->annotation()) {
            outcome.fail(422, QStringLiteral("Graphic has no annotation target"));
            return;
        }
        if (apiRefuseLocked(hit->graphic, force, false, false, false, context, outcome))
            return;
        // The annotation is the target even when it is not in use, unlike in textRunTargetOf;
        // otherwise a first text could not be set.
        const TextRunTarget target{nullptr, &path->pathGraphic(), QStringLiteral("annotation")};
        textRunEndEditing(*hit->document);
        // The whole text takes the style of the old text's first styled run. No fallback is given,
        // so an annotation without one gets the default 12 point font.
        const AttributedText replaced = apiUniformText(text.toString(), textRunCurrentText(target), nullptr);
        // As typing in the Annotation palette: text given to an annotation without any shows it,
        // no text hides it.
        std::optional<std::int32_t> show;
        if (replaced.text.isEmpty())
            show = kAnnotationShowHide;
        else if (!path->annotation()->hasAnnotation())
            show = kAnnotationShowShow;
        textRunReplace(*hit->document, *hit->graphic, target, replaced, QStringLiteral("Set Annotation Text"), show);
        outcome.result = PlistValue(apiAnnotationDict(*hit->graphic));
    });
}

} // namespace

ApiHandler apiTextRunRouteHandler(int number)
{
    // PATCH and PUT share changeRunsRoute, and their closures fix its last argument. The empty
    // handler given for other numbers must be tested for before it is called.
    switch (number) {
    case 50:
        return readRunsRoute;
    case 51:
        return [](const ApiRequest &request, const ApiContext &context) { return changeRunsRoute(request, context, false); };
    case 52:
        return [](const ApiRequest &request, const ApiContext &context) { return changeRunsRoute(request, context, true); };
    case 53:
        return readAnnotationRoute;
    case 54:
        return setAnnotationTextRoute;
    default:
        return {};
    }
}

} // namespace velloran
