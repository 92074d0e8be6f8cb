#include "ui/layers/inspector/CLVGPropertyTarget.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/inspector/LayerInspectorRecord.h"
#include "model/roles/InspectorTreeRole.h"

namespace velloran {

namespace {

// Each rename is one undo step that puts the old value back through the same setter, and is
// redone the same way.
template <typename Apply>
void registerRestore(CLVDocument *document, const void *target, const char *actionName, Apply apply)
{
    if (!document)
        return;
    UndoManager &undo = document->undoManager();
    undo.registerUndo(target, [document, target, actionName, apply] {
        // What the restore replaces comes back on redo.
        apply(document, target, actionName);
    });
    undo.setActionName(QString::fromLatin1(actionName));
}

void refreshLayerRow(CLVDocument *document, CLVLayer &layer, const char *key)
{
    if (GraphicInspectorHost *inspector = visibleGraphicInspector())
        inspector->invalidateGRecWithDocument(document, &layer, &layer, QString::fromLatin1(key), false);
}

void restoreGraphicName(CLVDocument *document, const std::shared_ptr<CLVGraphic> &graphic, std::optional<QString> name)
{
    const std::optional<QString> old = graphic->nameGraphic();
    registerRestore(document, graphic.get(), "Change Name", [graphic, old](CLVDocument *d, const void *, const char *) {
        restoreGraphicName(d, graphic, old);
    });
    graphic->setNameGraphic(std::move(name));
    graphic->didChange();
}

void restoreGraphicUUID(CLVDocument *document, const std::shared_ptr<CLVGraphic> &graphic, std::optional<QString> uuid)
{
    const std::optional<QString> old = graphic->graphicUUID();
    registerRestore(document, graphic.get(), "Change UUID", [graphic, old](CLVDocument *d, const void *, const char *) {
        restoreGraphicUUID(d, graphic, old);
    });
    graphic->setGraphicUUID(std::move(uuid));
    graphic->didChange();
}

void restoreLayerName(CLVDocument *document, const std::shared_ptr<CLVLayer> &layer, QString name)
{
    QString old = layer->layerName();
    registerRestore(document, layer.get(), "Change Layer Name", [layer, old](CLVDocument *d, const void *, const char *) {
        restoreLayerName(d, layer, old);
    });
    layer->setLayerName(std::move(name));
    refreshLayerRow(document, *layer, kGInspectorNameKey);
    if (DocumentControllerHost *controller = document ? document->graphicController() : nullptr)
        controller->syncLayersDrawer();
}

void restoreLayerUUID(CLVDocument *document, const std::shared_ptr<CLVLayer> &layer, std::optional<QString> uuid)
{
    const std::optional<QString> old = layer->layerUUID();
    registerRestore(document, layer.get(), "Change UUID", [layer, old](CLVDocument *d, const void *, const char *) {
        restoreLayerUUID(d, layer, old);
    });
    layer->setLayerUUID(std::move(uuid));
    refreshLayerRow(document, *layer, kGInspectorTagKey);
}

void restoreDocumentUUID(CLVDocument *document, std::optional<QString> uuid)
{
    const std::optional<QString> old = document->documentUUID();
    registerRestore(document, document, "Change UUID", [old](CLVDocument *d, const void *, const char *) {
        restoreDocumentUUID(d, old);
    });
    document->setDocumentUUID(std::move(uuid));
}

bool uuidInGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, const QString &uuid, const void *except)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        CLVGraphic *found = graphic->graphicWithUUID(uuid);
        if (found && found != except)
            return true;
    }
    return false;
}

} // namespace

bool uuidInUseInDrawing(CLVDocument &document, const QString &uuid, const void *except)
{
    if (document.documentUUID() == uuid && &document != except)
        return true;
    for (const std::shared_ptr<CLVLayer> &layer : document.layers()) {
        if (layer->layerUUID() == uuid && layer.get() != except)
            return true;
        if (uuidInGraphics(layer->graphics(), uuid, except))
            return true;
    }
    return false;
}

CLVGPropertyTarget CLVGPropertyTarget::drawing(CLVDocument &document)
{
    CLVGPropertyTarget target;
    target.document_ = document.weak_from_this();
    target.kind_ = Kind::Drawing;
    return target;
}

CLVGPropertyTarget CLVGPropertyTarget::layer(std::shared_ptr<CLVLayer> layer)
{
    CLVGPropertyTarget target;
    if (!layer)
        return target;
    target.layer_ = std::move(layer);
    target.kind_ = Kind::Layer;
    return target;
}

CLVGPropertyTarget CLVGPropertyTarget::graphic(std::shared_ptr<CLVGraphic> graphic)
{
    CLVGPropertyTarget target;
    if (!graphic)
        return target;
    target.graphic_ = std::move(graphic);
    target.kind_ = Kind::Graphic;
    return target;
}

CLVGPropertyTarget::Kind CLVGPropertyTarget::kind() const
{
    // A drawing that has gone is nothing.
    if (kind_ == Kind::Drawing && document_.expired())
        return Kind::None;
    return kind_;
}

const void *CLVGPropertyTarget::object() const
{
    switch (kind()) {
    case Kind::Drawing:
        return document_.lock().get();
    case Kind::Layer:
        return layer_.get();
    case Kind::Graphic:
        return graphic_.get();
    case Kind::None:
        break;
    }
    return nullptr;
}

CLVDocument *CLVGPropertyTarget::document() const
{
    switch (kind()) {
    case Kind::Drawing:
        return document_.lock().get();
    case Kind::Layer:
        return layer_->layerDocument();
    case Kind::Graphic:
        return graphic_->graphicDocument();
    case Kind::None:
        break;
    }
    return nullptr;
}

bool CLVGPropertyTarget::isGroup() const
{
    return kind() == Kind::Graphic && CLVGroup::asGroup(graphic_.get()) != nullptr;
}

std::optional<QString> CLVGPropertyTarget::gPropertyForKey(const QString &key) const
{
    switch (kind()) {
    case Kind::Drawing:
        return document_.lock()->gPropertyForKey(key);
    case Kind::Layer:
        return layerGPropertyForKey(*layer_, key);
    case Kind::Graphic:
        return graphic_->gPropertyForKey(key);
    case Kind::None:
        break;
    }
    return std::nullopt;
}

Index CLVGPropertyTarget::gPropertyChildrenCount() const
{
    switch (kind()) {
    case Kind::Drawing:
        return document_.lock()->gPropertyChildrenCount();
    case Kind::Layer:
        return Index(layer_->graphics().size());
    case Kind::Graphic:
        if (const auto *tree = graphic_->role<InspectorTreeRole>())
            return tree->gPropertyChildrenCount();
        return 0;
    case Kind::None:
        break;
    }
    return 0;
}

CLVGPropertyTarget CLVGPropertyTarget::gPropertyChildAtIndex(Index index) const
{
    if (index < 0)
        return {};
    switch (kind()) {
    case Kind::Drawing: {
        const std::shared_ptr<CLVDocument> document = document_.lock();
        if (index >= Index(document->layers().size()))
            return {};
        return layer(document->layers()[std::size_t(index)]);
    }
    case Kind::Layer:
        return graphic(layerGPropertyChildAtIndex(*layer_, index));
    case Kind::Graphic:
        if (const auto *tree = graphic_->role<InspectorTreeRole>())
            return graphic(tree->gPropertyChildAtIndex(index));
        return {};
    case Kind::None:
        break;
    }
    return {};
}

void CLVGPropertyTarget::drawGRecordInRect(const Rect &rect) const
{
    switch (kind()) {
    case Kind::Layer:
        drawLayerGRecordInRect(*layer_, rect);
        break;
    case Kind::Graphic:
        graphic_->drawGRecordInRect(rect);
        break;
    case Kind::Drawing:
    case Kind::None:
        break;
    }
}

bool CLVGPropertyTarget::nameChangeAllowed() const
{
    switch (kind()) {
    case Kind::Layer:
        return layer_->nameChangeAllowed();
    case Kind::Graphic:
        return graphic_->nameChangeAllowed();
    case Kind::Drawing:
    case Kind::None:
        break;
    }
    return false;
}

bool CLVGPropertyTarget::property2ChangeAllowed() const
{
    return kind() == Kind::Graphic && graphic_->property2ChangeAllowed();
}

bool CLVGPropertyTarget::changeName(const std::optional<QString> &name, QString *error) const
{
    switch (kind()) {
    case Kind::Layer: {
        // The drawing explains a refused name in its window itself.
        if (!name || *name == layer_->layerName() || !layer_->nameChangeAllowed())
            return false;
        CLVDocument *doc = layer_->layerDocument();
        if (!doc || !doc->isAcceptableLayerName(name, true))
            return false;
        restoreLayerName(doc, layer_, *name);
        return true;
    }
    case Kind::Graphic: {
        if (!graphic_->nameChangeAllowed())
            return false;
        if (!name) {
            restoreGraphicName(graphic_->graphicDocument(), graphic_, std::nullopt);
            return true;
        }
        // The graphic's own rules pick the name (made unique in the drawing); undo puts back the old.
        const std::optional<QString> old = graphic_->nameGraphic();
        if (!graphic_->changeName(*name, error))
            return false;
        const std::optional<QString> taken = graphic_->nameGraphic();
        graphic_->setNameGraphic(old);
        restoreGraphicName(graphic_->graphicDocument(), graphic_, taken);
        return true;
    }
    case Kind::Drawing:
    case Kind::None:
        break;
    }
    return false;
}

bool CLVGPropertyTarget::changeUUID(const std::optional<QString> &uuid, QString *error) const
{
    CLVDocument *doc = document();
    if (!doc)
        return false;
    const std::optional<QString> value = uuid ? std::optional<QString>(uuid->trimmed()) : std::nullopt;
    // Every lookup by UUID (the details drawer's selector, the automation interface) takes the
    // first holder, so a UUID held twice would make them find the wrong item.
    if (value && uuidInUseInDrawing(*doc, *value, object())) {
        if (error)
            *error = clvLocalizedString(QStringLiteral("The UUID \"%1\" is already used in this drawing.")).arg(*value);
        return false;
    }
    switch (kind()) {
    case Kind::Drawing:
        restoreDocumentUUID(doc, value);
        return true;
    case Kind::Layer:
        restoreLayerUUID(doc, layer_, value);
        return true;
    case Kind::Graphic:
        restoreGraphicUUID(doc, graphic_, value);
        return true;
    case Kind::None:
        break;
    }
    return false;
}

bool CLVGPropertyTarget::changeProperty2(const std::optional<QString> &value, QString *error) const
{
    if (!property2ChangeAllowed())
        return false;
    return graphic_->changeProperty2(value.value_or(QString()), error);
}

QString CLVGPropertyTarget::identity() const
{
    switch (kind()) {
    case Kind::Drawing:
        return document_.lock()->getDocumentTagString();
    case Kind::Layer:
        return layer_->getLayerTagString();
    case Kind::Graphic:
        return graphic_->graphicTagString_Required();
    case Kind::None:
        break;
    }
    return {};
}

} // namespace velloran
