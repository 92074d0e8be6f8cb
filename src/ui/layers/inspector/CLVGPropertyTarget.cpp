/*
 * Gives the inspector's rows one face over three kinds of model object, by switching on kind() and
 * passing each question to the document, layer or graphic held. Reads go straight through. Name
 * and UUID edits are checked first, then go through helpers that set the value and register the
 * old one for undo, so undo and redo run the same setter and the same notifications as the first
 * edit. A target that stands for nothing answers with null, zero, false or empty.
 */
#include "ui/layers/inspector/CLVGPropertyTarget.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/layer/CLVLayer.h"
#include "model/document/LayerInspectorRecord.h"
#include "model/roles/InspectorTreeRole.h"

namespace velloran {

namespace {

// Each rename is one undo step: the value is set through the setter, and setting the old one
// (read through the getter) is registered as its undo, which registers the redo the same way.
template <typename Value, typename Get, typename Set>
void setWithUndo(CLVDocument *document, const void *target, const char *actionName, Value value, Get get, Set set)
{
    // Without a document there is no undo manager, so the value is just set. The getter must run
    // before set() below: afterwards it would return the new value, and undo would put back what
    // is already there.
    if (document) {
        Value old = get();
        // Renaming "A" to "B" registers "A"; running that undo reads "B", registers it as the redo
        // and sets "A". The closure copies get and set, so an item whose shared_ptr they capture
        // stays alive as long as the closure does, even after it is removed from the drawing.
        document->undoManager().registerUndo(target, [document, target, actionName, old, get, set] {
            setWithUndo(document, target, actionName, old, get, set);
        });
        document->undoManager().setActionName(QString::fromLatin1(actionName));
    }
    set(std::move(value));
}

// Layer setters call this themselves, whereas the graphic setters announce their change through
// didChange(). With no visible inspector there is nothing to do.
void refreshLayerRow(CLVDocument *document, CLVLayer &layer, const char *key)
{
    if (GraphicInspectorHost *inspector = visibleGraphicInspector(document))
        inspector->invalidateGRecWithDocument(document, &layer, &layer, QString::fromLatin1(key), false);
}

void changeGraphicName(const std::shared_ptr<CLVGraphic> &graphic, std::optional<QString> name)
{
    setWithUndo(graphic->graphicDocument(), graphic.get(), "Change Name", std::move(name),
                [graphic] { return graphic->nameGraphic(); },
                [graphic](std::optional<QString> value) {
                    graphic->setNameGraphic(std::move(value));
                    // Being inside the setter, the notification also goes out on undo and redo,
                    // not only on the first change.
                    graphic->didChange();
                });
}

void changeGraphicUUID(const std::shared_ptr<CLVGraphic> &graphic, std::optional<QString> uuid)
{
    setWithUndo(graphic->graphicDocument(), graphic.get(), "Change UUID", std::move(uuid),
                [graphic] { return graphic->graphicUUID(); },
                [graphic](std::optional<QString> value) {
                    graphic->setGraphicUUID(std::move(value));
                    graphic->didChange();
                });
}

void changeLayerName(const std::shared_ptr<CLVLayer> &layer, QString name)
{
    // The document is looked up once and captured, so undo and redo refresh the same drawing's
    // views. It may be null: the name is then set without undo and the controller lookup below is
    // skipped.
    CLVDocument *document = layer->layerDocument();
    setWithUndo(document, layer.get(), "Change Layer Name", std::move(name), [layer] { return layer->layerName(); },
                [document, layer](QString value) {
                    layer->setLayerName(std::move(value));
                    refreshLayerRow(document, *layer, kGInspectorNameKey);
                    if (DocumentControllerHost *controller = document ? document->graphicController() : nullptr)
                        controller->syncLayersDrawer();
                });
}

void changeLayerUUID(const std::shared_ptr<CLVLayer> &layer, std::optional<QString> uuid)
{
    CLVDocument *document = layer->layerDocument();
    setWithUndo(document, layer.get(), "Change UUID", std::move(uuid), [layer] { return layer->layerUUID(); },
                [document, layer](std::optional<QString> value) {
                    layer->setLayerUUID(std::move(value));
                    // Only the tag column is refreshed; unlike a rename, the layers drawer is not
                    // synced.
                    refreshLayerRow(document, *layer, kGInspectorTagKey);
                });
}

void changeDocumentUUID(CLVDocument *document, std::optional<QString> uuid)
{
    // The drawing is both the undo target and the owner of the undo manager. The closures capture
    // it as a raw pointer, so an undo step does not keep a drawing alive the way it does a layer
    // or graphic.
    setWithUndo(document, document, "Change UUID", std::move(uuid), [document] { return document->documentUUID(); },
                [document](std::optional<QString> value) { document->setDocumentUUID(std::move(value)); });
}


} // namespace


CLVGPropertyTarget CLVGPropertyTarget::drawing(CLVDocument &document)
{
    CLVGPropertyTarget target;
    // The document must already be owned by a shared_ptr. Otherwise weak_from_this() is empty and
    // kind() answers None from the start.
    target.document_ = document.weak_from_this();
    target.kind_ = Kind::Drawing;
    return target;
}

CLVGPropertyTarget CLVGPropertyTarget::layer(std::shared_ptr<CLVLayer> layer)
{
    CLVGPropertyTarget target;
    // Refusing null here is what lets the methods below dereference layer_ and graphic_ without a
    // test: kind Layer or Graphic implies a pointer that is set.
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

// The switches below use this and not kind_, so in their Drawing cases document_.lock() is not
// null, provided the drawing is not released between the two calls. kind_ itself stays Drawing,
// which is how isGoneDrawing() tells a closed drawing from a target that was empty from the start.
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

// The pointer is not owning: for a drawing the temporary lock ends on return, so the result must
// not be kept beyond the drawing's life. A layer or graphic may answer null.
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
    case Kind::Drawing: {
        // A new drawing has no name until its window names it: none, so it is asked again.
        std::optional<QString> value = document_.lock()->gPropertyForKey(key);
        // The test applies to whatever key was asked, not just the name. CLVGRecord caches only
        // values that are present, so an empty string passed on would stick in its cache.
        if (value && value->isEmpty())
            return std::nullopt;
        return value;
    }
    case Kind::Layer:
        return layerGPropertyForKey(*layer_, key);
    case Kind::Graphic:
        return graphic_->gPropertyForKey(key);
    case Kind::None:
        break;
    }
    return std::nullopt;
}

// CLVGRecord sizes its child slots from this count, so it has to agree with the indexes
// gPropertyChildAtIndex() serves. A graphic without the tree role counts as a leaf.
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
    // Must come before the cast to std::size_t below, which would turn -1 into a huge index.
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
        // graphic() turns a null pointer into an empty target, so a null answer for an index
        // becomes a row of nothing.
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
        changeLayerName(layer_, *name);
        return true;
    }
    case Kind::Graphic: {
        if (!graphic_->nameChangeAllowed())
            return false;
        // No name at all clears the graphic's name directly; only a given name goes through the
        // graphic's own naming rules.
        if (!name) {
            changeGraphicName(graphic_, std::nullopt);
            return true;
        }
        // The graphic's own rules pick the name (made unique in the drawing); undo puts back the old.
        const std::optional<QString> old = graphic_->nameGraphic();
        if (!graphic_->changeName(*name, error))
            return false;
        const std::optional<QString> taken = graphic_->nameGraphic();
        // The old name is put back so that changeGraphicName() can read it as the undo value. Say
        // "A" is renamed to "B" and the graphic settles on "B 2": taken is "B 2", the name returns
        // to "A", and the undoable change then goes from "A" to "B 2". Without this line undo
        // would restore "B 2".
        graphic_->setNameGraphic(old);
        changeGraphicName(graphic_, taken);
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
    // An item outside a drawing is refused, as there is nothing to check the UUID against.
    CLVDocument *doc = document();
    if (!doc)
        return false;
    // Trimming comes before the duplicate check, so " X1 " collides with "X1". No UUID skips that
    // check and clears the value, so several items may have none; a string of spaces becomes an
    // empty but present value and is still checked.
    const std::optional<QString> value = uuid ? std::optional<QString>(uuid->trimmed()) : std::nullopt;
    // Every lookup by UUID (the details drawer's selector, the automation interface) takes the
    // first holder, so a UUID held twice would make them find the wrong item.
    if (value && doc->uuidInUse(*value, object())) {
        if (error)
            *error = clvLocalizedString(QStringLiteral("The UUID \"%1\" is already used in this drawing.")).arg(*value);
        return false;
    }
    switch (kind()) {
    case Kind::Drawing:
        changeDocumentUUID(doc, value);
        return true;
    case Kind::Layer:
        changeLayerUUID(layer_, value);
        return true;
    case Kind::Graphic:
        changeGraphicUUID(graphic_, value);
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
    // No value is passed on as an empty string. This goes to the graphic directly and not through
    // setWithUndo().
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
