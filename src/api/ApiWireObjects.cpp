/*
 * Builds the property-list dictionaries and arrays that describe a document, its layers, graphics,
 * selection, annotations and undo state to the automation interface. Small builders for
 * rectangles, sizes, type names and state tokens feed the larger ones, and the graphics list and
 * the selection share one graphic entry. Describing a drawing, layer or graphic that has no UUID
 * gives it one, so those calls can change the model. Optional facts are mostly left out as keys
 * rather than sent empty.
 */
#include "api/ApiWireObjects.h"

#include "api/ApiRequestFrame.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/layer/CLVLayerConfiguration.h"
#include "model/document/CLVLayersConfiguration.h"
#include "platform/UndoManager.h"

#include <QUuid>

namespace velloran {

namespace {

} // namespace

QString apiNewUUIDString()
{
    // QUuid writes its hex digits in lower case; the identifiers made here are upper case.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

PlistDictionary apiRectDict(const Rect &rect)
{
    PlistDictionary dictionary;
    dictionary.reserve(4);
    dictionary.insert(QStringLiteral("x"), PlistValue::real(rect.origin.x));
    dictionary.insert(QStringLiteral("y"), PlistValue::real(rect.origin.y));
    dictionary.insert(QStringLiteral("width"), PlistValue::real(rect.size.width));
    dictionary.insert(QStringLiteral("height"), PlistValue::real(rect.size.height));
    return dictionary;
}

PlistDictionary apiSizeDict(const Size &size)
{
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("width"), PlistValue::real(size.width));
    dictionary.insert(QStringLiteral("height"), PlistValue::real(size.height));
    return dictionary;
}

PlistDictionary apiViewportDict(const CLVDocument &document)
{
    PlistDictionary dictionary;
    // The part of the canvas the scroll view shows: where the view is larger than the canvas
    // (zoomed out), or scrolled past its edge, only the canvas's own part, not the view's.
    if (const DocumentControllerHost *controller = document.graphicController()) {
        const GraphicViewHost *view = controller->graphicView();
        // Without a controller, a view or clip bounds the "visibleRect" key is missing, while
        // "zoom" is still written.
        if (view && controller->clipViewBounds())
            dictionary.insert(QStringLiteral("visibleRect"), apiRectDict(view->documentVisibleRect()));
    }
    dictionary.insert(QStringLiteral("zoom"), PlistValue::real(document.zoomPercent()));
    return dictionary;
}

QString apiLayerSelectToken(std::int32_t mode)
{
    // Modes 0 and 1 share a token, so a token can't always be turned back into the mode it came
    // from. An unlisted mode gives "other" rather than failing.
    switch (mode) {
    case 0:
    case 1:
        return QStringLiteral("active-only");
    case 2:
        return QStringLiteral("show-others");
    case 3:
        return QStringLiteral("show-all");
    case 4:
        return QStringLiteral("select-others");
    case 5:
        return QStringLiteral("select-all");
    default:
        return QStringLiteral("other");
    }
}

QString apiLayerStateToken(std::int32_t state)
{
    switch (state) {
    case 1:
        return QStringLiteral("On");
    case 2:
        return QStringLiteral("Off");
    case 3:
        return QStringLiteral("Active");
    // An unlisted state gives a null string, unlike the "other" of the layer select token; the
    // callers here still write the key with it.
    default:
        return QString();
    }
}

PlistDictionary apiDrawingDict(CLVDocument &document)
{
    // The UUID is made on first request and stored in the document, so later answers carry the
    // same one. It has to come before the dereference below, which needs a value.
    if (!document.documentUUID())
        document.setDocumentUUID(apiNewUUIDString());
    const Size page = document.pageSize();
    const CLVPagesSpec &pages = document.pagesSpec();
    PlistDictionary dictionary;
    dictionary.reserve(6);
    dictionary.insert(QStringLiteral("uuid"), PlistValue::string(*document.documentUUID()));
    dictionary.insert(QStringLiteral("DisplayName"), PlistValue::string(document.displayName()));
    dictionary.insert(QStringLiteral("DocumentFileName"), PlistValue::string(document.fileURL()));
    dictionary.insert(QStringLiteral("layerSelect"), PlistValue::string(apiLayerSelectToken(std::int32_t(document.layerSelect()))));
    dictionary.insert(QStringLiteral("pageSize"), apiSizeDict(page));
    // The whole canvas, all pages together: a page of 500 by 700 laid out 2 across and 3 down
    // gives 1000 by 2100.
    dictionary.insert(QStringLiteral("drawingSize"),
                      apiSizeDict(Size{page.width * double(pages.pagesAcross()), page.height * double(pages.pagesDown())}));
    return dictionary;
}

PlistDictionary apiLayerDict(CLVLayer &layer)
{
    // As for a drawing, the first description stores a new UUID in the layer, and the dereference
    // below relies on it.
    if (!layer.layerUUID())
        layer.setLayerUUID(apiNewUUIDString());
    PlistDictionary dictionary;
    dictionary.reserve(4);
    dictionary.insert(QStringLiteral("layerName"), PlistValue::string(layer.layerName()));
    dictionary.insert(QStringLiteral("layerState"), PlistValue::string(apiLayerStateToken(int(layer.layerState()))));
    dictionary.insert(QStringLiteral("graphicsCount"), PlistValue::integer(std::int64_t(layer.graphics().size())));
    dictionary.insert(QStringLiteral("uuid"), PlistValue::string(*layer.layerUUID()));
    return dictionary;
}

PlistArray apiLayerConfigurationsArray(const CLVDocument &document)
{
    PlistArray configurations;
    configurations.reserve(document.layersConfigurations().count());
    // Configurations are kept as property lists, so each is decoded into a fresh object; nothing
    // carries over from the one before.
    for (const PlistValue &stored : document.layersConfigurations()) {
        CLVLayersConfiguration configuration;
        configuration.loadPropertyListRepresentation(stored.toDictionary());
        PlistDictionary entry;
        // An unnamed configuration has no "name" key, but it keeps its place in the array.
        if (!configuration.nameLayersConfiguration().isEmpty())
            entry.insert(QStringLiteral("name"), PlistValue::string(configuration.nameLayersConfiguration()));
        entry.insert(QStringLiteral("layerSelect"),
                     PlistValue::string(apiLayerSelectToken(std::int32_t(configuration.layerSelect()))));
        PlistArray layers;
        layers.reserve(Index(configuration.layersConfigurations().size()));
        for (const CLVLayerConfiguration &layer : configuration.layersConfigurations()) {
            PlistDictionary record;
            record.insert(QStringLiteral("layerName"), PlistValue::string(layer.layerName()));
            record.insert(QStringLiteral("layerState"), PlistValue::string(apiLayerStateToken(layer.layerState())));
            record.insert(QStringLiteral("hideDimensions"), PlistValue::boolean(layer.hideDimensions()));
            record.insert(QStringLiteral("layerLock"), PlistValue::boolean(layer.layerLock()));
            layers.append(std::move(record));
        }
        entry.insert(QStringLiteral("layers"), std::move(layers));
        configurations.append(std::move(entry));
    }
    return configurations;
}

QString apiKebabTypeToken(QStringView className)
{
    // The prefix goes only when something follows it, so a class named just "CLV" keeps its
    // letters and becomes "c-l-v".
    if (className.startsWith(QLatin1String("CLV")) && className.size() > 3)
        className = className.mid(3);
    QString token;
    token.reserve(className.size() + 4);
    // Each capital after the first character starts a new word: "CLVTextArea" gives "text-area",
    // but a run of capitals is split letter by letter, so "CLVPDFImage" gives "p-d-f-image".
    for (qsizetype i = 0; i < className.size(); ++i) {
        const QChar c = className[i];
        // Only A to Z count as capitals, which keeps the fixed offset below valid; other
        // characters pass through unchanged.
        const bool capital = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        if (capital && i > 0)
            token += QLatin1Char('-');
        token += capital ? QChar(c.unicode() + ('a' - 'A')) : c;
    }
    return token.isEmpty() ? QStringLiteral("graphic") : token;
}

QString apiTypeForClass(const CLVGraphicClass *graphicClass)
{
    if (!graphicClass)
        return QStringLiteral("graphic");
    // A family's token is its nearest class's that names one: a placed PDF page is an image and
    // a centred text a text area, but each answers its own.
    for (const CLVGraphicClass *family = graphicClass; family; family = family->superclass) {
        if (family->automationType)
            return QLatin1String(family->automationType);
    }
    // No class in the chain names a token, so the name of the class asked about is used, not that
    // of its root.
    return apiKebabTypeToken(graphicClass->className());
}

QString apiTypeForGraphic(const CLVGraphic *graphic)
{
    return apiTypeForClass(graphic ? &graphic->graphicClass() : nullptr);
}

void apiAddTypeKeys(const CLVGraphic &graphic, PlistDictionary &dictionary)
{
    dictionary.insert(QStringLiteral("type"), PlistValue::string(apiTypeForGraphic(&graphic)));
    const QString typeName = graphic.graphicClass().typeNameForMenu();
    // Tests for null, not for empty: a name that is empty but not null is still written.
    if (!typeName.isNull())
        dictionary.insert(QStringLiteral("typeName"), PlistValue::string(typeName));
}

PlistDictionary apiGraphicDict(CLVGraphic &graphic, std::int64_t index)
{
    // Listing a graphic is enough to give it a UUID, which stays with it for later requests.
    if (!graphic.graphicUUID())
        graphic.setGraphicUUID(apiNewUUIDString());
    PlistDictionary dictionary;
    dictionary.reserve(8);
    dictionary.insert(QStringLiteral("index"), PlistValue::integer(index));
    dictionary.insert(QStringLiteral("graphicUUID"), PlistValue::string(*graphic.graphicUUID()));
    apiAddTypeKeys(graphic, dictionary);
    if (graphic.nameGraphic())
        dictionary.insert(QStringLiteral("nameGraphic"), PlistValue::string(*graphic.nameGraphic()));
    dictionary.insert(QStringLiteral("hiddenBounds"), apiRectDict(graphic.hiddenBounds()));
    // Only groups carry this key, so an empty group answers 0 while a graphic that is not a group
    // has no count at all.
    if (const auto *group = CLVGroup::asGroup(&graphic))
        dictionary.insert(QStringLiteral("graphicsCount"), PlistValue::integer(std::int64_t(group->groupArray().size())));
    dictionary.insert(QStringLiteral("locks"), apiLocksDictForGraphic(graphic));
    return dictionary;
}

PlistArray apiGraphicsArray(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    PlistArray array;
    array.reserve(Index(graphics.size()));
    // The index is the position within the given span, counted from 0, so it matches the layer's
    // order only if the caller passes the layer's whole list. The pointers must not be null.
    std::int64_t index = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        array.append(apiGraphicDict(*graphic, index++));
    return array;
}

PlistDictionary apiSelectionDict(CLVDocument &document, std::int64_t requested)
{
    const DocumentControllerHost *controller = document.graphicController();
    // A document without a controller answers as an empty selection with count 0, not as an error.
    const std::vector<CLVGraphic *> selection = controller ? controller->orderedSelectedGraphics() : std::vector<CLVGraphic *>();
    PlistArray graphics;
    graphics.reserve(Index(selection.size()));
    for (CLVGraphic *graphic : selection) {
        // Here the index is the graphic's place in its own layer, not in the selection. Graphics
        // selected on different layers can therefore share an index, and the layer keys below tell
        // them apart.
        PlistDictionary entry = apiGraphicDict(*graphic, graphic->graphicLayerIndex());
        if (const CLVLayer *layer = graphic->graphicLayer()) {
            // Unlike apiLayerDict, this doesn't create a missing layer UUID; the key is left out
            // instead.
            if (layer->layerUUID())
                entry.insert(QStringLiteral("layerUUID"), PlistValue::string(*layer->layerUUID()));
            if (!layer->layerName().isEmpty())
                entry.insert(QStringLiteral("layerName"), PlistValue::string(layer->layerName()));
        }
        graphics.append(std::move(entry));
    }
    PlistDictionary dictionary;
    // The count has to be read before the next insertion moves the array away.
    dictionary.insert(QStringLiteral("count"), PlistValue::integer(graphics.count()));
    dictionary.insert(QStringLiteral("graphics"), std::move(graphics));
    // kNotFound means that no number was requested. Otherwise the number stands beside "count", so
    // a client can see when fewer graphics ended up selected than it asked for.
    if (requested != kNotFound)
        dictionary.insert(QStringLiteral("requested"), PlistValue::integer(requested));
    return dictionary;
}

PlistDictionary apiLockStateDict(const CLVGraphic &graphic)
{
    // "accepts" tells which locks the graphic can take, "locks" what apiLocksDictForGraphic
    // reports for it; a client needs both to tell an unlocked graphic from one that can't be
    // locked.
    PlistDictionary accepts;
    accepts.insert(QStringLiteral("deleteLock"), PlistValue::boolean(graphic.acceptsDeleteLock()));
    accepts.insert(QStringLiteral("moveLock"), PlistValue::boolean(graphic.acceptsMoveLock()));
    accepts.insert(QStringLiteral("sizeLock"), PlistValue::boolean(graphic.acceptsSizeLock()));
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("locks"), apiLocksDictForGraphic(graphic));
    dictionary.insert(QStringLiteral("accepts"), std::move(accepts));
    return dictionary;
}

PlistDictionary apiAnnotationDict(const CLVGraphic &graphic)
{
    PlistDictionary dictionary;
    apiAddTypeKeys(graphic, dictionary);
    // A graphic without a path role is answered like a path without an annotation: the type keys
    // and "hasAnnotation" false, nothing more.
    const auto *path = graphic.role<PathRole>();
    const CLVAnnotation *annotation = path ? path->annotation() : nullptr;
    dictionary.insert(QStringLiteral("hasAnnotation"), PlistValue::boolean(annotation != nullptr));
    if (!annotation)
        return dictionary;
    // Once there is an annotation the "text" key is always written, as an empty string when the
    // annotation holds no text.
    dictionary.insert(QStringLiteral("text"),
                      PlistValue::string(annotation->annotateText() ? annotation->annotateText()->text : QString()));
    // Format and show mode are sent by name; a value whose name is empty leaves its key out.
    if (const QString format = CLVAnnotation::annotationFormatName(annotation->annotationFormat()); !format.isEmpty())
        dictionary.insert(QStringLiteral("annotationFormat"), PlistValue::string(format));
    if (const QString show = CLVAnnotation::annotationShowName(annotation->annotationShowMode()); !show.isEmpty())
        dictionary.insert(QStringLiteral("annotationShow"), PlistValue::string(show));
    return dictionary;
}

PlistDictionary apiUndoStateDict(CLVDocument &document)
{
    UndoManager &undo = document.undoManager();
    PlistDictionary dictionary;
    // The names below are written even when the matching flag is false, so a client should go by
    // the flags.
    dictionary.insert(QStringLiteral("canUndo"), PlistValue::boolean(undo.canUndo()));
    dictionary.insert(QStringLiteral("canRedo"), PlistValue::boolean(undo.canRedo()));
    dictionary.insert(QStringLiteral("undoActionName"), PlistValue::string(undo.undoActionName()));
    dictionary.insert(QStringLiteral("redoActionName"), PlistValue::string(undo.redoActionName()));
    return dictionary;
}

} // namespace velloran
