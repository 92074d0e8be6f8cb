// The load phases of a document: skeleton layers at once, the visible layers built first and
// polled by one-shot timers, the rest afterwards, then the clean-up. Everything here runs on
// the main thread; the layer operations run on the document's queue.
#include "model/document/CLVDocument.h"

#include "model/hosts/DocumentServices.h"
#include "model/document/DocumentDictionaryFormat.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/archive/CLVArchiveStore.h"
#include "foundation/DrawingReadBudget.h"
#include "foundation/ErrorCatalogue.h"
#include "model/document/CLVDocDataPacket.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/document/CLVInstantiateLayerOperation.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr char kLoadPaperLayerName[] = "Paper";

// The version texts the read dictionary keeps apart from their graphics, given back once the
// layers hold the graphics (the dictionary's settings were read before any layer was built).
void giveBackVersionStrings(CLVDocument &document, const CLVDocDataPacket &packet)
{
    const std::optional<PlistDictionary> dictionary = packet.documentDictionary();
    const PlistValue pairs = dictionary ? dictionary->value(QString::fromLatin1(kArrayVersionStringsKey)) : PlistValue();
    if (pairs.isArray())
        document.readVersionKeysWithArray(pairs.toArray());
}
// Tags each skeleton dictionary with its position while the layer-select rules pick from them;
// never stored (no stored key starts with a control character).
constexpr QStringView kPickedPositionKey = u"\u0001position";

// Positions, in list order, of the layers that the layer-select mode shows.
std::vector<Index> visibleLayerPositions(const PlistArray &dictionaries, LayerSelectMode mode)
{
    PlistArray marked;
    marked.reserve(dictionaries.count());
    for (Index i = 0; i < dictionaries.count(); ++i) {
        PlistDictionary dictionary = dictionaries.at(i).toDictionary();
        dictionary.insert(kPickedPositionKey.toString(), PlistValue::integer(i));
        marked.append(std::move(dictionary));
    }
    PlistArray picked;
    layerDictionariesForLayerSelect(marked, picked, mode);
    std::vector<Index> positions;
    positions.reserve(std::size_t(picked.count()));
    for (const PlistValue &dictionary : picked)
        positions.push_back(dictionary.toDictionary().value(kPickedPositionKey).toInteger());
    return positions;
}

// Every graphic starts from the user's default attributes, which are read from the user
// defaults on their first request. The user defaults belong to the main thread, so that first
// request is made here, before any loading thread builds a graphic.
void readAttributeDefaultsBeforeLoading()
{
    (void)userDefaultGridRef();
    (void)userDefaultGraphicStyle();
    (void)userDefaultPattern();
    (void)userDefaultGradientFill();
    (void)userDefaultShadow();
}

// The layer dictionaries that skeletons are made from: each as stored, with the count of its
// graphics list where it stores no count, so that a skeleton shows the count it will have.
PlistArray skeletonSourceDictionaries(const PlistArray &layerDictionaries)
{
    const QString countKey = QString::fromLatin1(kLayerGraphicsCountKey);
    PlistArray sources;
    sources.reserve(layerDictionaries.count());
    for (const PlistValue &entry : layerDictionaries) {
        PlistDictionary dictionary = entry.toDictionary();
        const PlistValue &graphics = dictionary.value(QString::fromLatin1(kGraphicsListKey));
        if (!dictionary.contains(countKey) && graphics.isArray())
            dictionary.insert(countKey, PlistValue::string(QString::number(graphics.toArray().count())));
        sources.append(std::move(dictionary));
    }
    return sources;
}

// An import is a drawing its file does not hold yet: it counts as changed, so that closing it
// offers to save it. A drawing in one of the program's own forms (JSON is the form Save writes
// by default, in place) is exactly its file.
bool marksDocumentChangedAfterLoad(FileTypeCode code)
{
    return code != FileTypeCode::NativeXML && code != FileTypeCode::NativeBinary && code != FileTypeCode::NativeJSON;
}

} // namespace

void CLVDocument::instantiateGraphics()
{
    DocumentLoadState &state = loadState();
    state.skeletonLayers = LayerList();
    CLVDocDataPacket *packet = state.primaryDataPacket.get();
    if (!packet) {
        finishIdentifiersAfterLoad();
        setDocLoadPhase(kDocLoadPhaseLoaded);
        return;
    }
    readAttributeDefaultsBeforeLoading();
    const LayerSelectMode mode = layerSelect();
    if (const std::optional<PlistDictionary> dictionary = packet->documentDictionary()) {
        // Names, states and everything else of a layer come from its own dictionary, as the
        // windowless open reads them: a skeleton list that disagrees with the layers (a damaged
        // or hand-edited file) must not give the window another drawing. A stored skeleton list
        // only says that the drawing wants its visible layers built first.
        const PlistArray fullList = layerDictionariesOfDocumentDictionary(*dictionary, nullptr).value_or(PlistArray());
        skeletonLayersFromDictionaries(*state.skeletonLayers, skeletonSourceDictionaries(fullList));
        std::optional<std::vector<Index>> visible;
        if (!dictionary->value(QString::fromLatin1(kSkeletonLayersListKey)).toArray().isEmpty())
            visible = visibleLayerPositions(fullList, mode);
        if (!fullList.isEmpty()) {
            // The graphics refer to the shared attributes of the drawing's archive store, which
            // is read first, within the same budget as the layers.
            const std::shared_ptr<DrawingReadBudget> budget = readBudgetForFileBytes(packet->docFileSize());
            auto store = std::make_shared<CLVArchiveStore>();
            const PlistValue &storeDictionary = dictionary->value(QString::fromLatin1(kArchiveMatchStoreKey));
            if (storeDictionary.isDictionary())
                store->loadPropertyListRepresentation(storeDictionary.toDictionary(), budget.get());
            setDocLoadingArchiveStore(std::move(store));
            setDocLoadingReadBudget(budget);
            packet->instantiateLayers(fullList, *state.skeletonLayers, this, &state.queue(), visible);
        }
    }
    setDocLoadPhase(kDocLoadPhaseLayersQueued);
}

void CLVDocument::prepareLayers()
{
    if (docLoadPhase() == kDocLoadPhaseLoaded)
        return;
    setDocLoadPhase(kDocLoadPhaseWaitingForVisible);
    loadState().schedule(kLoadFirstPollDelay, &CLVDocument::timerCheckLayersReady, true);
}

void CLVDocument::timerCheckLayersReady()
{
    DocumentLoadState &state = loadState();
    state.forgetLoadTimer();
    if (shuttingDown())
        return;
    checkLayersReady();
    if (docLoadPhase() == kDocLoadPhaseWaitingForVisible)
        state.schedule(kLoadVisiblePollInterval, &CLVDocument::timerCheckLayersReady, true);
    else if (docLoadPhase() == kDocLoadPhaseCleanupPending)
        state.schedule(kLoadCleanupDelay, &CLVDocument::cleanupAfterLoad, true);
}

void CLVDocument::checkLayersReady()
{
    DocumentLoadState &state = loadState();
    CLVDocDataPacket *packet = state.primaryDataPacket.get();
    // Once the visible layers are in, the skeletons are the document's layers and the later
    // steps take over; a late poll must not install them a second time.
    if (!packet || docLoadPhase() >= kDocLoadPhaseVisibleLayersIn)
        return;
    // A read that gave no dictionary, or a dictionary without layers, has nothing to wait for:
    // the drawing is its page layer and the load ends.
    bool allLayersIn = true;
    if (packet->documentDictionary() && state.skeletonLayers) {
        bool allDone = true;
        bool anyLoaded = false;
        packet->overlayLayers(*state.skeletonLayers, &allDone, &anyLoaded);
        if (!allDone)
            return;
        LayerList skeletons = std::move(*state.skeletonLayers);
        state.skeletonLayers.reset();
        allLayersIn = std::all_of(skeletons.begin(), skeletons.end(),
                                  [](const std::shared_ptr<CLVLayer> &layer) { return layer->layerLoaded(); });
        if (!skeletons.empty())
            setLayers(std::move(skeletons));
        checkPaperLayer();
    }
    if (!allLayersIn) {
        setDocLoadPhase(kDocLoadPhaseVisibleLayersIn);
        packet->instantiateRemainingLayers(this, &state.queue(), QueuePriority::Normal);
        for (const std::shared_ptr<CLVLayer> &layer : layers()) {
            if (!packet->holdsLayer(layer.get()))
                layer->setLayerLoaded(true);
        }
        state.schedule(kLoadRemainingFirstDelay, &CLVDocument::checkReadNonVisibleLayers, false);
    } else {
        DocumentLoadHost *host = services_->loads;
        if (packet->clvFileType() == FileTypeCode::DXF) {
            if (const std::shared_ptr<CLVBoundsAnalysis> analysis = packet->dxfBoundsAnalysis(); analysis && host)
                host->runDXFAnalysisPanel(*this, analysis);
        }
        setDocLoadPhase(kDocLoadPhaseCleanupPending);
    }
    if (DocumentLoadHost *host = services_->loads)
        host->visibleLayersLoadComplete(*this);
}

void CLVDocument::checkReadNonVisibleLayers()
{
    DocumentLoadState &state = loadState();
    CLVDocDataPacket *packet = state.primaryDataPacket.get();
    if (!packet || shuttingDown())
        return;
    LayerList updated = layers();
    bool allDone = true;
    bool anyLoaded = false;
    packet->overlayLayers(updated, &allDone, &anyLoaded);
    if (anyLoaded) {
        setLayers(std::move(updated));
        checkPaperLayer();
    }
    if (!allDone) {
        state.schedule(kLoadRemainingPollInterval, &CLVDocument::checkReadNonVisibleLayers, false);
        return;
    }
    giveBackVersionStrings(*this, *packet);
    if (const FileTypeCode code = packet->clvFileType(); code == FileTypeCode::SVG || code == FileTypeCode::CompressedSVG)
        saveFontMapsAfterRead(packet->fontMapSetRead(), FileTypeCode::SVG);
    if (packet->documentReadError().isNull())
        state.primaryDataPacket.reset();
    finishIdentifiersAfterLoad();
    setDocLoadingArchiveStore(nullptr);
    setDocLoadingReadBudget(nullptr);
    setDocLoadPhase(kDocLoadPhaseLoaded);
    if (DocumentLoadHost *host = services_->loads)
        host->layersLoaded(*this);
    finishSharedDataAfterLoad();
}

void CLVDocument::cleanupAfterLoad()
{
    DocumentLoadState &state = loadState();
    state.forgetLoadTimer();
    DocumentLoadHost *host = services_->loads;
    CLVDocDataPacket *packet = state.primaryDataPacket.get();
    if (packet) {
        const CLVError readError = packet->documentReadError();
        if (isDrawingLoadNotice(readError)) {
            if (host)
                host->showLoadNotice(*this, readError);
        } else if (!readError.isNull()) {
            setDocLoadPhase(kDocLoadPhaseLoaded);
            return;
        }
    }
    if (shuttingDown()) {
        setDocLoadPhase(kDocLoadPhaseLoaded);
        return;
    }
    if (packet) {
        const FileTypeCode code = packet->clvFileType();
        if (code == FileTypeCode::SVG || code == FileTypeCode::CompressedSVG) {
            // The names the read recorded reach the set's file, and the font map window.
            saveFontMapsAfterRead(packet->fontMapSetRead(), FileTypeCode::SVG);
            if (host)
                host->svgImportLoaded(*this);
        }
        if (marksDocumentChangedAfterLoad(code))
            updateChangeCount();
        giveBackVersionStrings(*this, *packet);
    }
    state.primaryDataPacket.reset();
    finishIdentifiersAfterLoad();
    setDocLoadingArchiveStore(nullptr);
    if (host) {
        host->syncPanelsAfterLoad(*this);
        host->layersLoaded(*this);
    }
    finishSharedDataAfterLoad();
    setDocLoadPhase(kDocLoadPhaseLoaded);
    // The attribute bar shows what the loaded drawing holds (its scale, its grids).
    if (DocumentControllerHost *controller = graphicController(); controller && controller->attributesBarVisible())
        controller->syncAttributesBar();
}

void CLVDocument::checkNeedLayer(const CLVLayer *layer)
{
    if (docLoadPhase() < kDocLoadPhaseVisibleLayersIn) {
        checkLayersReady();
        return;
    }
    DocumentLoadState &state = loadState();
    CLVDocDataPacket *packet = state.primaryDataPacket.get();
    if (!packet || !packet->holdsLayer(layer))
        return;
    const std::shared_ptr<CLVInstantiateLayerOperation> op =
        packet->instantiateLayerForSkeleton(layer, this, &state.queue(), QueuePriority::High);
    if (!op)
        return;
    // Blocks without spinning; an operation no worker has started yet runs on this thread.
    op->waitUntilFinished();
    LayerList updated = layers();
    bool allDone = true;
    bool anyLoaded = false;
    packet->overlayLayers(updated, &allDone, &anyLoaded);
    if (anyLoaded)
        setLayers(std::move(updated));
    checkPaperLayer();
}

void CLVDocument::checkPaperLayer()
{
    if (layerWithName(QLatin1String(kLoadPaperLayerName)))
        return;
    // A drawing of one layer keeps it under its own name: that layer is its paper.
    if (layers().size() == 1)
        return;
    std::shared_ptr<CLVLayer> paper = CLVLayer::paperLayer();
    paper->setLayerLoaded(true);
    rawInsertLayer(std::move(paper), Index(layers().size()));
}

std::optional<PlistDictionary> CLVDocument::layerDictionaryWithLayerName(const QString &name) const
{
    const CLVDocDataPacket *packet = primaryDataPacket();
    return packet ? packet->layerDictionaryLayerWithName(name) : std::nullopt;
}

std::optional<PlistDictionary> CLVDocument::layerDictionaryForLayer(const CLVLayer *layer) const
{
    const CLVDocDataPacket *packet = primaryDataPacket();
    return packet ? packet->layerDictionaryForLayer(layer) : std::nullopt;
}

} // namespace velloran
