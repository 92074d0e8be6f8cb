// The document's side of graphic identity: its own UUID and tag string, UUID mode, the naming
// rule for new top-level graphics, lookups by tag, counts and the shared-data registry.
#include "model/document/CLVDocument.h"

#include "foundation/NameRules.h"
#include "model/document/CLVSharedData.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"

#include <QUuid>

#include <algorithm>

namespace velloran {

namespace {

// The text has no braces and its letters are upper case. Case counts, because uuidInUse compares
// with ==: the same UUID in lower case would pass as a different one.
QString newDocumentUUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The graphics a lookup by identity searches, in order; a hit found early is one the user can
// reach: those a click may select, the active layer's, then those of the On and Off layers.
template <class Lookup>
CLVGraphic *findInDocumentLayers(const CLVDocument &document, Lookup lookup)
{
    // Each list is asked for only when the ones before it gave no hit, so an early match saves
    // building the rest. The active layer is searched whatever its state, and a null result means
    // that no list held a match.
    if (CLVGraphic *found = lookup(document.graphicsForSelectionCheckIncludeGuides(true)))
        return found;
    if (CLVLayer *active = document.activeLayer()) {
        if (CLVGraphic *found = lookup(active->graphics()))
            return found;
    }
    if (CLVGraphic *found = lookup(document.graphicsForOnLayersIncludeGuides(true)))
        return found;
    return lookup(document.graphicsForOffLayersIncludeGuides(true));
}

} // namespace

// --- UUIDs and the document's tag string ---------------------------------------------------------

bool CLVDocument::uuidInUse(const QString &uuid, const void *except) const
{
    // The exception is compared by address, so one parameter serves for a document, a layer or a
    // graphic. The caller must pass the object through its CLVDocument, CLVLayer or CLVGraphic
    // pointer, or the addresses may not agree. A document without a UUID matches no text, not even
    // an empty one.
    if (documentUUID_ == uuid && this != except)
        return true;
    for (const std::shared_ptr<CLVLayer> &layer : layers()) {
        if (!layer)
            continue;
        if (layer->layerUUID() == uuid && layer.get() != except)
            return true;
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            if (!graphic)
                continue;
            const CLVGraphic *found = graphic->graphicWithUUID(uuid);
            // A hit on the excepted graphic does not end the search, since a later graphic may
            // carry the same UUID.
            if (found && found != except)
                return true;
        }
    }
    return false;
}

// Switching on keeps a UUID the document already has, so a repeated call does not change its
// identity; switching off drops it. Whether documentUUID_ is set is also what
// clvEnforceNamingAndUUIDForNewGraphic tests.
void CLVDocument::recurseUUID(bool withUUID)
{
    if (!withUUID)
        documentUUID_.reset();
    else if (!documentUUID_)
        documentUUID_ = newDocumentUUIDString();
    for (const std::shared_ptr<CLVLayer> &layer : layers_)
        layer->recurseUUID(withUUID);
}

void CLVDocument::recurseNewUUIDs()
{
    // Replaces the UUID unconditionally, so a document that had none has one afterwards.
    documentUUID_ = newDocumentUUIDString();
    for (const std::shared_ptr<CLVLayer> &layer : layers_)
        layer->recurseNewUUIDs();
}

// The first call draws on the tag source and stores the text; later calls return that same text.
QString CLVDocument::getDocumentTagString()
{
    // Only the text of the fresh pair is kept: the document needs no tag number.
    if (!documentTagString_)
        documentTagString_ = buildGraphicTagStringSettingTag(services_->tags, nullptr);
    return *documentTagString_;
}

// --- names and UUIDs of new top-level graphics ---------------------------------------------------

QStringList CLVDocument::clvAllTopLevelGraphicNamesExcluding(const CLVGraphic *graphic) const
{
    QStringList names;
    for (const std::shared_ptr<CLVGraphic> &other : graphicsForAllLayersIncludeGuides(false)) {
        // Exclusion is by address, so a null argument excludes nothing. Unnamed graphics add no
        // entry.
        if (other.get() != graphic && other->nameGraphic())
            names.append(*other->nameGraphic());
    }
    return names;
}

QStringList CLVDocument::clvAllTopLevelGraphicUUIDsExcluding(const CLVGraphic *graphic) const
{
    QStringList uuids;
    for (const std::shared_ptr<CLVGraphic> &other : graphicsForAllLayersIncludeGuides(false)) {
        if (other.get() != graphic && other->graphicUUID())
            uuids.append(*other->graphicUUID());
    }
    return uuids;
}

void CLVDocument::clvEnforceNamingAndUUIDForNewGraphic(CLVGraphic *graphic)
{
    // While a load is between its first and last phase nothing is changed here, so graphics added
    // by it keep their stored names and UUIDs.
    if (!graphic || !documentUUID_ || (loadPhase_ != kDocLoadPhaseNew && loadPhase_ != kDocLoadPhaseLoaded))
        return;
    const std::optional<QString> &uuid = graphic->graphicUUID();
    // A graphic that brings a UUID keeps it unless another top-level graphic has the same one, as
    // a pasted duplicate might.
    if (!uuid || clvAllTopLevelGraphicUUIDsExcluding(graphic).contains(*uuid))
        graphic->recurseNewUUIDs();
    const QString name = graphic->nameGraphic() ? *graphic->nameGraphic() : graphic->graphicClass().typeNameForMenu();
    // The graphic may already be in a layer, so its own name is left out of the list; otherwise it
    // would clash with itself.
    graphic->setNameGraphic(uniqueName(name, clvAllTopLevelGraphicNamesExcluding(graphic)));
}

// --- lookups -------------------------------------------------------------------------------------

CLVGraphic *CLVDocument::graphicWithTag(std::uint32_t tag, const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    // The first hit in list order wins. Entries are used without a null test, so the list must
    // hold none.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (CLVGraphic *found = graphic->graphicWithTag(tag))
            return found;
    }
    return nullptr;
}

CLVGraphic *CLVDocument::graphicWithTagString(QStringView tagString,
                                              const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (CLVGraphic *found = graphic->graphicWithTagString(tagString))
            return found;
    }
    return nullptr;
}

CLVGraphic *CLVDocument::graphicWithTag(std::uint32_t tag) const
{
    // An invalid tag is turned away before any layer list is built.
    if (!isValidGraphicTag(tag))
        return nullptr;
    return findInDocumentLayers(*this, [tag](const CLVGraphic::GraphicList &graphics) {
        return graphicWithTag(tag, graphics);
    });
}

CLVGraphic *CLVDocument::graphicWithTagString(QStringView tagString) const
{
    // Empty text counts as no tag, so it never reaches the comparison with the graphics.
    if (tagString.isEmpty())
        return nullptr;
    return findInDocumentLayers(*this, [tagString](const CLVGraphic::GraphicList &graphics) {
        return graphicWithTagString(tagString, graphics);
    });
}

// --- counts --------------------------------------------------------------------------------------

bool CLVDocument::anyGraphics() const
{
    return std::any_of(layers_.begin(), layers_.end(), [](const auto &layer) { return layer->anyGraphics(); });
}

Index CLVDocument::graphicCount() const
{
    Index count = 0;
    // Adds up what each layer reports for display instead of counting its graphics list.
    for (const std::shared_ptr<CLVLayer> &layer : layers_)
        count += layer->displayGraphicsCount();
    return count;
}

// --- shared data ---------------------------------------------------------------------------------

void CLVDocument::addSharedData(std::shared_ptr<CLVSharedData> sharedData)
{
    // Null is refused because sharedDataWithTag uses each entry unchecked.
    if (!sharedData)
        return;
    // The list comes into being with its first entry. Tags are not compared here; if two entries
    // share one, lookups return the earlier.
    if (!sharedDataArray_)
        sharedDataArray_.emplace();
    sharedDataArray_->push_back(std::move(sharedData));
}

std::shared_ptr<CLVSharedData> CLVDocument::sharedDataWithTag(QStringView tag) const
{
    if (tag.isEmpty() || !sharedDataArray_)
        return nullptr;
    for (const std::shared_ptr<CLVSharedData> &entry : *sharedDataArray_) {
        if (entry->sharedDataTagString() == tag)
            return entry;
    }
    return nullptr;
}

std::optional<QByteArray> CLVDocument::sharedDataDataWithTag(QStringView tag) const
{
    const std::shared_ptr<CLVSharedData> entry = sharedDataWithTag(tag);
    // An unknown tag and an entry without data give the same empty result.
    return entry ? entry->sharedData() : std::nullopt;
}

void CLVDocument::subscribeGraphicWithTag(const QString &graphicTag, const QString &sharedDataTag, const QByteArray &data)
{
    // For a known tag the data argument is ignored: if two graphics subscribe to one tag in turn,
    // the first call stores its bytes and the second adds just its graphic tag.
    if (const std::shared_ptr<CLVSharedData> entry = sharedDataWithTag(sharedDataTag)) {
        entry->subscribeGraphicWithTagString(graphicTag);
        return;
    }
    addSharedData(std::make_shared<CLVSharedData>(data, sharedDataTag, CLVSharedData::Subscribers{graphicTag}));
}

void CLVDocument::unsubscribeGraphicWithTag(const QString &graphicTag, const QString &sharedDataTag)
{
    const std::shared_ptr<CLVSharedData> entry = sharedDataWithTag(sharedDataTag);
    if (!entry)
        return;
    entry->unsubscribeGraphicWithTagString(graphicTag);
    if (!entry->sharedDataClear())
        return;
    // The list must exist here, since the entry was found in it. Removal compares pointers, and
    // the local shared pointer keeps the entry alive meanwhile.
    std::erase(*sharedDataArray_, entry);
    // An emptied list goes back to unset, the state that finishSharedDataAfterLoad takes as
    // nothing to do.
    if (sharedDataArray_->empty())
        sharedDataArray_.reset();
}

} // namespace velloran
