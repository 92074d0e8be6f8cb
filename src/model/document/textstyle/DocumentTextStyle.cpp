/*
 * Finds a text style by trying sources in turn, from the active layer through the document to the
 * application. A source without a style gives null, which makes the caller move on; the
 * application step ends the chain and gives a style object even when nothing is set. For existing
 * text, documentTargetTextStyle asks the loaders from the document's services to read a style out
 * of the characters or typing attributes. It uses the default style twice: as the base handed to
 * the loaders, and as the answer whenever a step finds nothing to read.
 */
#include "model/document/textstyle/DocumentTextStyle.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/hosts/TextStyleLoading.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/TextEditingRole.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

// Reading and writing the document's style both go through this one string, which is converted on
// first use and then reused.
const QString &docTextStyleStoredKey()
{
    static const QString key = QString::fromLatin1(kDocTextStyleKey);
    return key;
}

CLVTextStylePtr layerTextStyle(const CLVDocument &document)
{
    // No active layer and a layer without a style both give null, so callers need just one test to
    // go on to the next source.
    const CLVLayer *layer = document.activeLayer();
    if (!layer || !layer->defaultTextStyle())
        return nullptr;
    return std::make_shared<const CLVTextStyle>(*layer->defaultTextStyle());
}

// The graphic a text command would address: the one being created, else the first selected.
CLVGraphic *textStyleTargetGraphic(const DocumentControllerHost &controller)
{
    if (CLVGraphic *creating = controller.creatingGraphic())
        return creating;
    // The order of the list decides. If the first selected graphic holds no text and the second
    // does, the second is still not looked at and the caller ends up with the default style.
    const std::vector<CLVGraphic *> selected = controller.orderedSelectedGraphics();
    return selected.empty() ? nullptr : selected.front();
}

CLVTextStylePtr loadedTextStyle(PlistDictionary dictionary)
{
    return std::make_shared<const CLVTextStyle>(std::move(dictionary));
}

} // namespace

CLVTextStylePtr applicationDefaultTextStyle(const DocumentServices &services)
{
    const DocumentApplicationHost *application = services.application;
    // A missing application and an application without a style both become nullopt here, and
    // value_or turns that into an empty dictionary, so the result is never null.
    std::optional<PlistDictionary> style = application ? application->defaultTextStyle() : std::nullopt;
    return std::make_shared<const CLVTextStyle>(style.value_or(PlistDictionary()));
}

CLVTextStylePtr documentOwnTextStyle(const CLVDocument &document)
{
    const PlistValue &stored = document.storedDocumentValue(docTextStyleStoredKey());
    if (!stored.isDictionary())
        return nullptr;
    return std::make_shared<const CLVTextStyle>(stored.toDictionary());
}

CLVTextStylePtr documentDefaultTextStyle(const CLVDocument &document)
{
    // A case that finds no style breaks instead of returning null, so every path without one meets
    // at the application's default below. That is why callers can use the result without a null
    // check.
    switch (document.fontScope()) {
    case kFontScopeDrawing:
        if (CLVTextStylePtr own = documentOwnTextStyle(document))
            return own;
        break;
    case kFontScopeLayer:
        if (CLVTextStylePtr layer = layerTextStyle(document))
            return layer;
        if (CLVTextStylePtr own = documentOwnTextStyle(document))
            return own;
        break;
    default:
        break;
    }
    return applicationDefaultTextStyle(document.services());
}

void setDocumentDefaultTextStyle(CLVDocument &document, const CLVTextStylePtr &style)
{
    if (document.fontScope() == kFontScopeDrawing) {
        document.setStoredDocumentValue(docTextStyleStoredKey(),
                                        style ? PlistValue(style->propertyListRepresentation()) : PlistValue());
        return;
    }
    // Writing has no fallback as reading has: without an active layer nothing is stored, and the
    // document's own style is not touched instead.
    if (CLVLayer *layer = document.activeLayer()) {
        layer->setDefaultTextStyle(style ? std::optional<PlistDictionary>(style->propertyListRepresentation())
                                         : std::nullopt);
    }
}

bool textStylePresentForFontScope(const CLVDocument &document, std::int32_t scope)
{
    // Only the named scope's own store is asked. With a style on the document and none on the
    // active layer, scope Layer gives false here, although documentDefaultTextStyle would still
    // return the document's style.
    if (scope == kFontScopeLayer)
        return layerTextStyle(document) != nullptr;
    if (scope == kFontScopeDrawing)
        return documentOwnTextStyle(document) != nullptr;
    return false;
}

CLVTextStylePtr documentTargetTextStyle(const CLVDocument &document)
{
    CLVTextStylePtr fallback = documentDefaultTextStyle(document);
    const DocumentControllerHost *controller = document.graphicController();
    CLVGraphic *target = controller ? textStyleTargetGraphic(*controller) : nullptr;
    const TextEditingRole *text = target ? target->role<TextEditingRole>() : nullptr;
    // The editing role is the text kinds' side of text commands; a text area answers it.
    if (!text || !text->hasTextTarget())
        return fallback;
    const std::optional<AttributedText> contents = text->textContents();
    if (!contents || contents->text.isEmpty())
        return fallback;

    const TextStyleLoaders &loaders = document.services().textStyleLoaders;
    // The reference relies on fallback, which stays alive until the function returns.
    const PlistDictionary &base = fallback->propertyListRepresentation();
    // The contents are known not to be empty by now, so the first character exists. This range
    // stands when the graphic is selected or being created but not edited.
    CLVRange range{0, 1};
    // The controller cannot be null here: text is set only when a target was found, and a target
    // is found only through the controller.
    if (controller->editingGraphic()) {
        const TextRange selected = controller->editTextSelectedRange();
        // An insertion point covers no characters to read a style from. A selection of {4, 0}
        // therefore takes the typing attributes, while {4, 3} goes on to the attributed text
        // below.
        if (selected.location == kNotFound || selected.length == 0) {
            const std::optional<PlistDictionary> typing = controller->editTextTypingAttributes();
            if (!typing || !loaders.loadWithAttributes)
                return fallback;
            return loadedTextStyle(loaders.loadWithAttributes(base, *typing));
        }
        range = {selected.location, selected.length};
    }
    // A range reported past the text (a stale edit view) is cut to the text rather than handed
    // on: the text system's loader may index the characters.
    range = rangeClippedTo(range, contents->text.size());
    // A range with nothing left after the cut has no character to take a style from, so the
    // default style is the answer, as it is when no loader is set.
    if (range.length == 0 || !loaders.loadWithAttributedString)
        return fallback;
    return loadedTextStyle(loaders.loadWithAttributedString(base, *contents, range));
}

} // namespace velloran
