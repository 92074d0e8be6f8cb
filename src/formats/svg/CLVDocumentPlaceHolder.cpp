/*
 * Reduces a drawing to what an export needs: the layers to show, the total size, the canvas
 * margin, the stored export settings and the definitions element. Both constructors first run the
 * same picking over layer dictionaries, which reads names and states and loads no graphics. One
 * then builds new layers from the picked dictionaries; the other uses an index written into each
 * dictionary to find the opened document's own layers. Either way loadDocumentSettings() runs
 * last, on the same dictionary the picking used. Definitions requests go to the opened document
 * when there is one, else to the element held here.
 */
#include "formats/svg/CLVDocumentPlaceHolder.h"

#include "foundation/CLVXMLElement.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/FileTypes.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"
#include "model/document/CLVSharedData.h"
#include "model/hosts/SwapRoles.h"
#include "model/layer/LayerSelectModeNames.h"
#include "model/layer/inspector/LayerImageTiling.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "model/roles/ConnectionRepairCandidates.h"

#include <QHash>
#include <QRandomGenerator>

namespace velloran {

namespace {


QString placeHolderKey(const char *key) { return QString::fromLatin1(key); }

// A state that is absent or not a string is handed on as "no name", so layerStateFromName()
// settles what such a layer counts as.
LayerState storedLayerState(const PlistDictionary &layer)
{
    const PlistValue &state = layer.value(placeHolderKey(kLayerStateKey));
    return layerStateFromName(state.isString() ? std::optional<QString>(state.toString()) : std::nullopt, false);
}

QString storedLayerName(const PlistDictionary &layer) { return layer.value(placeHolderKey(kLayerNameKey)).toString(); }

// The picking's one test of visibility: the active layer counts as shown, just like one that is
// On.
bool shownLayerState(LayerState state) { return state == LayerState::On || state == LayerState::Active; }

// The entries of the mode's table, by position: whether entry i (of n, with its state) is picked.
std::vector<bool> pickLayersByMode(LayerSelectMode mode, const std::vector<LayerState> &states)
{
    // The result keeps one flag per state, in the same order, so callers can index both lists with
    // the same i.
    const std::size_t n = states.size();
    std::vector<bool> picked(n, false);
    switch (mode) {
    case LayerSelectMode::ShowOthers:
    case LayerSelectMode::SelectOthers:
        for (std::size_t i = 0; i < n; ++i)
            picked[i] = shownLayerState(states[i]);
        break;
    case LayerSelectMode::ShowAll:
    case LayerSelectMode::SelectAll:
        picked.assign(n, true);
        break;
    case LayerSelectMode::ShowAbove:
    case LayerSelectMode::SelectAbove:
    case LayerSelectMode::ShowAllAbove:
    case LayerSelectMode::SelectAllAbove: {
        const bool everyLayer = mode == LayerSelectMode::ShowAllAbove || mode == LayerSelectMode::SelectAllAbove;
        // "Above" runs from the start of the list down to and including the first Active entry.
        // For On, Off, Active, On, ShowAbove picks entries 0 and 2, and ShowAllAbove picks 0, 1
        // and 2. Without an Active entry the scan reaches the end of the list.
        for (std::size_t i = 0; i < n; ++i) {
            picked[i] = everyLayer || shownLayerState(states[i]);
            // Tested after the pick, so the active layer itself is included.
            if (states[i] == LayerState::Active)
                break;
        }
        break;
    }
    case LayerSelectMode::ShowBelow:
    case LayerSelectMode::SelectBelow:
    case LayerSelectMode::ShowAllBelow:
    case LayerSelectMode::SelectAllBelow: {
        const bool everyLayer = mode == LayerSelectMode::ShowAllBelow || mode == LayerSelectMode::SelectAllBelow;
        // The mirror of the case above, from the end of the list up to the last Active entry: On,
        // Off, Active, On gives entries 3 and 2. The index is unsigned, so it is tested before it
        // is decremented; this visits n-1 down to 0 and does nothing for an empty list.
        for (std::size_t i = n; i-- > 0;) {
            picked[i] = everyLayer || shownLayerState(states[i]);
            if (states[i] == LayerState::Active)
                break;
        }
        break;
    }
    // Other modes pick nothing here. ActiveOnly does not arrive from pickedLayerDictionaries(),
    // which sends it to pickActiveLayer() first.
    default:
        break;
    }
    return picked;
}

// The first layer dictionary of the list with the name; none without one.
std::optional<PlistDictionary> layerDictionaryNamed(const PlistArray &list, const QString &name)
{
    for (const PlistValue &value : list) {
        if (value.isDictionary() && storedLayerName(value.toDictionary()) == name)
            return value.toDictionary();
    }
    return std::nullopt;
}

// Picks by the configuration's entries, which are tied to layers by name alone. The result
// therefore follows the order of the entries, not that of the layer list, and layers without an
// entry are left out.
PlistArray pickWithConfiguration(const PlistArray &list, const CLVLayersConfiguration &configuration, LayerSelectMode mode)
{
    const std::vector<CLVLayerConfiguration> &entries = configuration.layersConfigurations();
    PlistArray picked;
    // A single entry names its layer outright: neither the mode nor the entry's state is looked
    // at, and the dictionary keeps its stored state.
    if (entries.size() == 1) {
        if (std::optional<PlistDictionary> layer = layerDictionaryNamed(list, entries.front().layerName()))
            picked.append(*layer);
    } else {
        std::vector<LayerState> states;
        for (const CLVLayerConfiguration &entry : entries)
            states.push_back(LayerState(entry.layerState()));
        const std::vector<bool> chosen = pickLayersByMode(mode, states);
        // The modes that take every entry leave the layers' stored states as they are; the others
        // write the configuration's state over them.
        const bool asStored = mode == LayerSelectMode::ShowAll || mode == LayerSelectMode::SelectAll;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::optional<PlistDictionary> layer = chosen[i] ? layerDictionaryNamed(list, entries[i].layerName())
                                                             : std::nullopt;
            // Not chosen, or chosen under a name that no layer has.
            if (!layer)
                continue;
            // The layer is a copy, so the list passed in stays unchanged. A layer stored as Off
            // whose entry says On leaves here as On, and whoever loads the picked dictionary sees
            // the configuration's state.
            if (!asStored && storedLayerState(*layer) != states[i]) {
                layer->insert(placeHolderKey(kLayerStateKey), PlistValue::string(layerStateName(states[i], false)));
            }
            picked.append(*layer);
        }
    }
    // When no entry leads to a layer, the first of the list stands in, so a list with layers never
    // gives an empty result.
    if (picked.isEmpty() && !list.isEmpty())
        picked.append(list.at(0));
    return picked;
}

// The active layer: the configuration's first Active entry by name, else the first stored
// Active layer; the last layer when none is found.
PlistArray pickActiveLayer(const PlistArray &list, const std::optional<CLVLayersConfiguration> &configuration)
{
    // The fallbacks below read the element at count() - 1, which needs at least one layer.
    if (list.isEmpty())
        return {};
    PlistArray picked;
    if (configuration && !configuration->layersConfigurations().empty()) {
        for (const CLVLayerConfiguration &entry : configuration->layersConfigurations()) {
            if (LayerState(entry.layerState()) != LayerState::Active)
                continue;
            const std::optional<PlistDictionary> layer = layerDictionaryNamed(list, entry.layerName());
            // The first Active entry decides alone: if its name matches no layer, the last layer
            // is taken, and the stored states are not consulted.
            picked.append(layer ? PlistValue(*layer) : list.at(list.count() - 1));
            return picked;
        }
    }
    // Reached without a configuration, or with one that has no Active entry.
    for (const PlistValue &value : list) {
        if (value.isDictionary() && storedLayerState(value.toDictionary()) == LayerState::Active) {
            picked.append(value);
            return picked;
        }
    }
    picked.append(list.at(list.count() - 1));
    return picked;
}

// Placed PDF pages of one file name the record of the dictionary's shared data that holds the
// file, as a window's drawing reads them; a page is drawn only once it holds those bytes.
void givePdfPagesTheirSharedData(const PlistDictionary &documentDictionary,
                                 const std::vector<std::shared_ptr<CLVLayer>> &layers)
{
    const PlistValue &shared = documentDictionary.value(placeHolderKey(kSharedDataKey));
    if (!shared.isArray() || shared.toArray().isEmpty())
        return;
    CLVGraphic::GraphicList pages;
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        layer->loadPDFImages(pages);
    // The shared records are decoded only after this check, so a drawing without placed pages is
    // spared that work.
    if (pages.empty())
        return;
    QHash<QString, QByteArray> records;
    for (const PlistValue &entry : shared.toArray()) {
        if (!entry.isDictionary())
            continue;
        const std::shared_ptr<CLVSharedData> record = sharedDataFromPropertyList(entry.toDictionary());
        // A record needs both bytes and a tag to be found by a page. Of two records with one tag
        // the later replaces the earlier.
        if (record && record->sharedData() && !record->sharedDataTagString().isEmpty())
            records.insert(record->sharedDataTagString(), *record->sharedData());
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : pages) {
        auto *page = graphic->role<PdfPageRole>();
        // Pages that already hold bytes keep them; a page whose tag has no record is left as it
        // was.
        if (!page || !page->pdfPageBytes().isEmpty())
            continue;
        const auto record = records.constFind(page->pdfSharedDataTag());
        if (record != records.cend())
            page->takePdfPageBytes(*record);
    }
}

// Reads a page count stored as text, with 1 as the floor: "3" and " 3 " give 3, while "0", "-2",
// "abc" or a value that is not a string give 1. The document size is multiplied by this, so it
// must not become zero.
std::int64_t pagesSpecCount(const PlistDictionary &documentDictionary, const char *key)
{
    const PlistValue &pages = documentDictionary.value(placeHolderKey(kPagesSpecKey));
    const PlistValue &value = pages.toDictionary().value(placeHolderKey(key));
    bool ok = false;
    const qlonglong count = value.isString() ? value.toString().trimmed().toLongLong(&ok) : 0;
    return ok && count > 0 ? count : 1;
}

} // namespace

PlistArray CLVDocumentPlaceHolder::pickedLayerDictionaries(const PlistDictionary &documentDictionary,
                                                           const std::optional<QString> &configurationName)
{
    const PlistArray &list = documentDictionary.value(placeHolderKey(kLayersListKey)).toArray();
    const Index n = list.count();
    std::optional<CLVLayersConfiguration> configuration;
    std::optional<LayerSelectMode> mode;
    const PlistArray &configurations = documentDictionary.value(placeHolderKey(kLayerConfigurationsKey)).toArray();
    // A name that matches no configuration leaves both the configuration and the mode unset, and
    // the picking goes on as if no name had been given.
    if (configurationName && !configurations.isEmpty()) {
        for (const PlistValue &value : configurations) {
            const PlistDictionary &entry = value.toDictionary();
            if (value.isDictionary() && entry.value(placeHolderKey(kNameLayersConfigKey)).toString() == *configurationName) {
                configuration.emplace();
                configuration->loadPropertyListRepresentation(entry);
                mode = configuration->layerSelect();
                break;
            }
        }
    }
    // The mode stored with the window state is the second choice, after the configuration's own.
    if (!mode) {
        const PlistValue &stored =
            documentDictionary.value(placeHolderKey(kWindowStateKey)).toDictionary().value(placeHolderKey(kLayerSelectKey));
        if (stored.isString())
            mode = layerSelectModeFromName(stored.toString(), false);
    }
    // A sole layer is taken whatever its state, the mode or the configuration say, even when it is
    // hidden.
    if (n == 1) {
        PlistArray single;
        single.append(list.at(0));
        return single;
    }
    if (!mode || *mode == LayerSelectMode::ActiveOnly)
        return pickActiveLayer(list, configuration);
    if (configuration)
        return pickWithConfiguration(list, *configuration, *mode);
    std::vector<LayerState> states;
    // Every list entry adds a state, dictionary or not, so that positions in the states and the
    // list agree.
    for (const PlistValue &value : list)
        states.push_back(storedLayerState(value.toDictionary()));
    const std::vector<bool> chosen = pickLayersByMode(*mode, states);
    PlistArray picked;
    // No layer is substituted here: with every layer Off, ShowOthers gives an empty list.
    for (Index i = 0; i < n; ++i) {
        if (chosen[std::size_t(i)])
            picked.append(list.at(i));
    }
    return picked;
}

CLVDocumentPlaceHolder::CLVDocumentPlaceHolder(const PlistDictionary &documentDictionary,
                                               const std::optional<QString> &configurationName, TagCounter tagCounter)
    : tagCounter_(std::move(tagCounter))
{
    // Declared outside the loop because the layers share it while they load. It ends with this
    // constructor.
    std::unique_ptr<CLVArchiveStore> store;
    const PlistValue &storeValue = documentDictionary.value(placeHolderKey(kArchiveMatchStoreKey));
    if (storeValue.isDictionary()) {
        store = std::make_unique<CLVArchiveStore>();
        store->loadPropertyListRepresentation(storeValue.toDictionary());
    }
    for (const PlistValue &value : pickedLayerDictionaries(documentDictionary, configurationName)) {
        if (!value.isDictionary())
            continue;
        const PlistDictionary &dictionary = value.toDictionary();
        auto layer = std::make_shared<CLVLayer>();
        if (store)
            layer->setArchiveStore(store.get());
        layer->loadSkeletonPropertyListRepresentation(dictionary);
        const PlistValue &graphics = dictionary.value(placeHolderKey(kGraphicsListKey));
        if (graphics.isArray())
            layer->loadLayerGraphicsFromDictionaries(graphics.toArray(), store.get());
        layer->setLayerLoaded(true);
        // The store is destroyed when the constructor returns, so no layer may keep the pointer to
        // it.
        layer->setArchiveStore(nullptr);
        layers_.push_back(std::move(layer));
    }
    // Needs the graphics of the layers, so it follows the loading loop.
    givePdfPagesTheirSharedData(documentDictionary, layers_);
    // Connectors find the graphics their ends name, as in a drawing read into a window, so that
    // a dimension attached to a graphic writes what it measures of it.
    bool anyConnector = false;
    // linkConnectors() stands first in the condition on purpose: with the operands swapped, the
    // first layer that reports a connector would stop the remaining ones from being linked.
    for (const std::shared_ptr<CLVLayer> &layer : layers_)
        anyConnector = layer->linkConnectors(nullptr) || anyConnector;
    if (anyConnector) {
        // These layers stand in no drawing: an end keeps to the graphic it names.
        ConnectionRepairCandidates noOthers({}, kConnectionRepairMargin);
        // A second pass, so that every layer is linked before connections are made consistent.
        for (const std::shared_ptr<CLVLayer> &layer : layers_)
            layer->makeConnectionsConsistent(noOthers);
    }
    loadDocumentSettings(documentDictionary);
}

CLVDocumentPlaceHolder::CLVDocumentPlaceHolder(CLVDocument &document, const std::optional<QString> &configurationName)
    : document_(&document)
{
    // The skeleton dictionaries are picked; each carries the index of its layer, so that layers
    // of one name are told apart.
    PlistDictionary skeleton = document.documentDictionaryForDocumentIncludeLayers(false, FileTypeCode::SVG);
    const QString indexKey = QStringLiteral("Velloran placeholder layer index");
    const QString listKey = placeHolderKey(kLayersListKey);
    PlistArray numbered;
    Index index = 0;
    // The number is the position in the skeleton's list and is used below as an index into
    // document.layers(), so the two must run in the same order.
    for (const PlistValue &value : skeleton.value(listKey).toArray()) {
        PlistDictionary layer = value.toDictionary();
        layer.insert(indexKey, PlistValue::integer(index++));
        numbered.append(std::move(layer));
    }
    skeleton.insert(listKey, std::move(numbered));
    const std::vector<std::shared_ptr<CLVLayer>> &documentLayers = document.layers();
    for (const PlistValue &value : pickedLayerDictionaries(skeleton, configurationName)) {
        const PlistValue &number = value.toDictionary().value(indexKey);
        // The picking returns whole copies of the dictionaries, so the number comes back with
        // them; an entry without it cannot be matched to a layer.
        if (number.type() != PlistValue::Type::Integer)
            continue;
        const std::int64_t at = number.toInteger();
        if (at < 0 || at >= std::int64_t(documentLayers.size()) || !documentLayers[std::size_t(at)])
            continue;
        // The picked state, and the rest of the layer's settings as its dictionary gives them.
        const std::shared_ptr<CLVLayer> &layer = documentLayers[std::size_t(at)];
        layer->loadSkeletonPropertyListRepresentation(value.toDictionary());
        layers_.push_back(layer);
    }
    loadDocumentSettings(skeleton);
}

// What the dictionary lacks keeps its default: the page size of a fresh CLVPrintInfo, a margin of
// 0, no export settings.
void CLVDocumentPlaceHolder::loadDocumentSettings(const PlistDictionary &documentDictionary)
{
    CLVPrintInfo printInfo;
    const PlistValue &printValue = documentDictionary.value(placeHolderKey(kPrintInfoKey));
    if (printValue.isDictionary())
        printInfo.loadPropertyListRepresentation(printValue.toDictionary());
    const Size page = printInfo.pageSize();
    // A page of 500 by 700 with "2" across and "3" down gives 1000 by 2100.
    documentSize_ = {page.width * double(pagesSpecCount(documentDictionary, "PagesAcross")),
                     page.height * double(pagesSpecCount(documentDictionary, "PagesDown"))};
    const PlistValue &pagesValue = documentDictionary.value(placeHolderKey(kPagesSpecKey));
    if (pagesValue.isDictionary()) {
        CLVPagesSpec pages;
        pages.loadPropertyListRepresentation(pagesValue.toDictionary());
        canvasMargin_ = pages.canvasMargin();
    }
    if (const PlistValue &exportValue = documentDictionary.value(placeHolderKey(kExportDocKey)); exportValue.isDictionary())
        exportSettings_ = exportValue.toDictionary();
}

CLVDocumentPlaceHolder::~CLVDocumentPlaceHolder() = default;

// Appends without clearing the vector, which must not be null. The pointers own nothing: they hold
// while the placeholder, or another owner, keeps the layers.
void CLVDocumentPlaceHolder::loadVisibleLayers(std::vector<CLVLayer *> *visible) const
{
    for (const std::shared_ptr<CLVLayer> &layer : layers_)
        visible->push_back(layer.get());
}

void CLVDocumentPlaceHolder::imageTilingCheck(const ImageTilingFunctions &tiling)
{
    for (const std::shared_ptr<CLVLayer> &layer : layers_)
        layerImageTilingCheck(*layer, tiling);
}

// Makes no element of the placeholder's own: without a document the pointer is null until
// getSVGDefs() or setSVGDefs() has filled it.
const std::shared_ptr<CLVXMLElement> &CLVDocumentPlaceHolder::svgDefs() const
{
    return document_ ? document_->svgDefs() : svgDefs_;
}

void CLVDocumentPlaceHolder::setSVGDefs(std::shared_ptr<CLVXMLElement> defs)
{
    if (document_)
        document_->setSVGDefs(std::move(defs));
    else
        svgDefs_ = std::move(defs);
}

CLVXMLElement &CLVDocumentPlaceHolder::getSVGDefs()
{
    if (document_)
        return document_->getSVGDefs();
    // The number is drawn once and the identifier then stays the same for later calls, unless
    // setSVGDefs() replaces the element; after a null one the next call makes another with a new
    // number.
    if (!svgDefs_) {
        const std::uint32_t number = tagCounter_ ? tagCounter_() : QRandomGenerator::global()->generate();
        svgDefs_ = makeSvgDefElement(svgDefsIdentifier(number));
    }
    return *svgDefs_;
}

} // namespace velloran
