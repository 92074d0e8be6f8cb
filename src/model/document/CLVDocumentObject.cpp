// The document's settings with side effects, and its life cycle: revert, windowless opening,
// emptying the layers and closing.
#include "model/document/CLVDocument.h"
#include "model/document/CLVBoundsAnalysis.h"
#include "model/hosts/DocumentServices.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/archive/FileTypes.h"

#include "foundation/ErrorCatalogue.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/DocumentLoadControl.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace velloran {

namespace {

// The load phase in which the layer operations are still building graphics.
constexpr int kDocLoadPhaseBuildingLayers = 7;

// The version texts the dictionary keeps apart from their graphics, given back once the layers
// hold the graphics (the dictionary's settings are read before the layers are built).
void applyStoredVersionStrings(CLVDocument &document, const std::optional<PlistDictionary> &dictionary)
{
    if (!dictionary)
        return;
    const PlistValue &pairs = dictionary->value(QString::fromLatin1(kArrayVersionStringsKey));
    if (pairs.isArray())
        document.readVersionKeysWithArray(pairs.toArray());
}

bool documentCallOnMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

// Runs the call from the main thread's event loop, unless the owner of the token has gone by
// then; at once when there is no event loop.
void runDocumentCallLater(const std::shared_ptr<int> &lifeToken, std::function<void()> call)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        call();
        return;
    }
    std::weak_ptr<int> alive = lifeToken;
    QMetaObject::invokeMethod(
        application,
        [alive, call = std::move(call)] {
            if (!alive.expired())
                call();
        },
        Qt::QueuedConnection);
}

// The releases of closed documents that the event loop has not run yet, in the order they were
// asked for; main thread only, as close() is.
struct PendingRelease {
    std::uint64_t id;
    std::weak_ptr<int> alive;
    std::function<void()> release;
};

std::vector<PendingRelease> &pendingReleases()
{
    static std::vector<PendingRelease> releases;
    return releases;
}

// As runDocumentCallLater, and kept where finishPendingReleases finds it; whichever runs first
// runs it, once.
void runDocumentReleaseLater(const std::shared_ptr<int> &lifeToken, std::function<void()> release)
{
    if (!QCoreApplication::instance()) {
        release();
        return;
    }
    static std::uint64_t lastId = 0;
    const std::uint64_t id = ++lastId;
    pendingReleases().push_back(PendingRelease{id, lifeToken, std::move(release)});
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [id] {
            std::vector<PendingRelease> &releases = pendingReleases();
            const auto found = std::find_if(releases.begin(), releases.end(), [id](const PendingRelease &p) { return p.id == id; });
            if (found == releases.end())
                return;
            PendingRelease next = std::move(*found);
            releases.erase(found);
            if (!next.alive.expired())
                next.release();
        },
        Qt::QueuedConnection);
}

// A read that gave no layer, or gave none at all, counts as a failure.
bool readLayersForDocument(CLVDocument::ReadLayersResult result, CLVDocument::ReadLayersResult *read, CLVError *error)
{
    std::erase(result.layers, nullptr);
    if (!result.error.isNull())
        return setFirstError(error, result.error);
    if (result.layers.empty())
        return setFirstError(error, drawingReadFileTypeError());
    *read = std::move(result);
    return true;
}

// The layers' own lists of the graphics graphicsForAllLayersIncludeGuides(false) lists, in its
// order: a large drawing's list of every graphic costs a walk to make and one to let go.
std::vector<const CLVDocument::GraphicList *> drawingGraphicLists(const CLVDocument &document)
{
    const CLVLayer *guides = document.guidesLayer();
    const CLVLayer *active = document.activeLayer();
    std::vector<const CLVDocument::GraphicList *> lists;
    for (auto layer = document.layers().rbegin(); layer != document.layers().rend(); ++layer) {
        if (layer->get() != guides || guides == active)
            lists.push_back(&(*layer)->graphics());
    }
    return lists;
}

} // namespace

void CLVDocument::setPagesSpec(const CLVPagesSpec &pagesSpec)
{
    const bool newPageCount =
        pagesSpec.pagesAcross() != pagesSpec_.pagesAcross() || pagesSpec.pagesDown() != pagesSpec_.pagesDown();
    pagesSpec_ = pagesSpec;
    if (newPageCount) {
        resetPrintPageRange();
        // Page stamps (those counting the pages too) show numbers of the new tiling; while a
        // reading thread sets the tiling, the stamps load theirs when they are first drawn.
        if (documentCallOnMainThread())
            reloadStampsShowing(StampedFact::PageNumber);
    }
}

void CLVDocument::resetPrintPageRange()
{
    if (printInfo_.printAllPages())
        return;
    printInfo_.setPrintAllPages(true);
    printInfo_.setFirstPage(1);
    printInfo_.setLastPage(-1);
}

void CLVDocument::setCreateTimeStamp(const QDateTime &date)
{
    createTimeStamp_ = date;
    reloadStampsShowing(StampedFact::CreationDate);
}

void CLVDocument::setChangeTimeStamp(const QDateTime &date)
{
    changeTimeStamp_ = date;
    reloadStampsShowing(StampedFact::ChangeDate);
}

void CLVDocument::setSaveTimeStamp(const QDateTime &date)
{
    saveTimeStamp_ = date;
    reloadStampsShowing(StampedFact::SaveDate);
}

void CLVDocument::setFileURL(const QString &path)
{
    fileURL_ = path;
    if (documentCallOnMainThread()) {
        reloadStampsShowing(StampedFact::FilePath);
        return;
    }
    runDocumentCallLater(lifeToken_, [this] { reloadStampsShowing(StampedFact::FilePath); });
}

void CLVDocument::reloadStampsShowing(StampedFact fact)
{
    GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr;
    // The stamps are found first, in the layers' own lists (bottom layer first, as the drawing
    // lists them): a copy of the list of every graphic would raise and lower every graphic's
    // count for the handful that show a fact, at every setting of a date or the file's name.
    GraphicList stamps;
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        for (const std::shared_ptr<CLVGraphic> &graphic : (*layer)->graphics()) {
            const auto *stamp = graphic->role<LoadedTextRole>();
            if (stamp && stamp->stampedFact() == fact)
                stamps.push_back(graphic);
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : stamps) {
        auto *stamp = graphic->role<LoadedTextRole>();
        // A stamp writes what it shows anew, which may change its size: both areas are redrawn,
        // and a drawing without a window saves and exports the new text too.
        if (view)
            view->invalidateGraphic(*graphic);
        stamp->loadText();
        if (view)
            view->invalidateGraphic(*graphic);
    }
}

bool CLVDocument::revertToContentsOfURL(const QString &path, const QString &type, const LayerReader &reader,
                                        CLVError *error)
{
    if (shuttingDown_)
        return false;
    // Read first: a file that cannot be read must not cost the drawing on screen.
    ReadLayersResult read;
    if (!readLayersForDocument(reader ? reader(path, type) : ReadLayersResult{}, &read, error))
        return false;
    if (controller_)
        controller_->killEditing();
    removeAllGraphics();
    cleanLayers();
    // The undo steps name graphics and layers of the drawing that has just gone.
    undoManager_.removeAllActions();
    setLayers(std::move(read.layers));
    for (const std::shared_ptr<CLVLayer> &layer : layers_)
        layer->setLayerLoaded(true);
    // The same steps as the end of the window's load: a "Paper" layer, tags of their own, links.
    checkPaperLayer();
    applyStoredVersionStrings(*this, read.documentDictionary);
    finishIdentifiersAfterLoad();
    finishSharedDataAfterLoad();
    loadPhase_ = kDocLoadPhaseLoaded;
    // The rulers' style is the file's again (the default when it keeps none), and an open
    // window re-reads it: a style changed since the save must not outlive the revert.
    const QString rulerKey = QString::fromLatin1(kDocumentRulerKey);
    const PlistValue &rulerStyle = read.documentDictionary ? read.documentDictionary->value(rulerKey) : PlistValue();
    setStoredDocumentValue(rulerKey, rulerStyle.isDictionary() ? rulerStyle : PlistValue());
    // The drawing is its file again.
    markDocumentSaved();
    if (controller_) {
        controller_->documentDidRevert();
        controller_->refreshViewMenuAction();
    }
    return true;
}

std::shared_ptr<CLVDocument> CLVDocument::facelessDocumentWithContentsOfURL(const DocumentServices &services,
                                                                             const QString &path, const QString &type,
                                                                             const LayerReader &reader, CLVError *error)
{
    if (path.isEmpty())
        return nullptr;
    return facelessDocumentWithReadLayers(services, path, type, reader ? reader(path, type) : ReadLayersResult{}, error);
}

std::shared_ptr<CLVDocument> CLVDocument::facelessDocumentWithContentsOfURL(const QString &path, const QString &type,
                                                                             const LayerReader &reader, CLVError *error)
{
    return facelessDocumentWithContentsOfURL(DocumentServices::none(), path, type, reader, error);
}

std::shared_ptr<CLVDocument> CLVDocument::facelessDocumentWithReadLayers(const QString &path, const QString &type,
                                                                         ReadLayersResult result, CLVError *error)
{
    return facelessDocumentWithReadLayers(DocumentServices::none(), path, type, std::move(result), error);
}

std::shared_ptr<CLVDocument> CLVDocument::facelessDocumentWithReadLayers(const DocumentServices &services,
                                                                         const QString &path, const QString &type,
                                                                         ReadLayersResult result, CLVError *error)
{
    if (path.isEmpty())
        return nullptr;
    ReadLayersResult read;
    if (!readLayersForDocument(std::move(result), &read, error))
        return nullptr;
    auto document = std::make_shared<CLVDocument>(services);
    document->fileURL_ = path;
    document->setFileType(type);
    // The drawing's settings as the window's open applies them, so that both routes give the
    // same document.
    if (read.documentDictionary) {
        document->loadPrimaryProperties(*read.documentDictionary);
        document->loadControllerProperties(*read.documentDictionary);
    }
    document->setLayers(std::move(read.layers));
    for (const std::shared_ptr<CLVLayer> &layer : document->layers_)
        layer->setLayerLoaded(true);
    document->loadNotice_ = read.notice;
    document->checkPaperLayer();
    if (read.analysesDXFBounds) {
        // A DXF drawing opens on its pages, whatever its coordinates; the analysis shows it where
        // it then lies, made once: one list of every graphic at a time.
        if (document->fitDXFDrawingToPages())
            document->setDXFBoundsAnalysis(
                std::make_shared<CLVBoundsAnalysis>(CLVBoundsAnalysis::ofGraphicLists(drawingGraphicLists(*document))));
        else
            document->setDXFBoundsAnalysis(boundsAnalysisOfLayers(document->layers()));
    }
    applyStoredVersionStrings(*document, read.documentDictionary);
    document->finishIdentifiersAfterLoad();
    // Pages that name the drawing's stored PDF records are given their bytes.
    document->finishSharedDataAfterLoad();
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    // Only the SVG reader hands a set on: its fonts are those of the SVG Import map.
    document->saveFontMapsAfterRead(read.fontMapSet, FileTypeCode::SVG);
    return document;
}

void CLVDocument::removeAllGraphics()
{
    for (const std::shared_ptr<CLVLayer> &layer : layers_) {
        for (Index i = Index(layer->graphics().size()) - 1; i >= 0; --i) {
            const std::shared_ptr<CLVGraphic> graphic = layer->removeGraphicAtIndex(i);
            if (!graphic)
                continue;
            graphic->deleteConnections();
            graphic->setGraphicDocument(nullptr);
            graphic->cleanControllerTriad();
        }
    }
}

void CLVDocument::cleanLayers()
{
    for (const std::shared_ptr<CLVLayer> &layer : layers_) {
        layer->cleanControllerTriad();
        layer->setLayerDocument(nullptr);
    }
}

void CLVDocument::close()
{
    if (controller_)
        controller_->providePasteboardPendingData();
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    // One release per document, however often it is closed.
    if (shuttingDown_ || releaseScheduled_)
        return;
    const bool loading = loadControl_ && loadControl_->loadTimerRunning();
    if (loading || loadPhase_ == kDocLoadPhaseBuildingLayers) {
        if (loading)
            loadControl_->invalidateLoadTimer();
        if (loadControl_)
            loadControl_->cancelDataOperations();
        releaseScheduled_ = true;
        runDocumentReleaseLater(lifeToken_, [this] { releaseAfterClose(true); });
        return;
    }
    releaseLoadObjects();
    if (DocumentApplicationHost *application = services_->application)
        application->detachPalettesFromDocument(this);
    releaseScheduled_ = true;
    runDocumentReleaseLater(lifeToken_, [this] { releaseAfterClose(false); });
}

void CLVDocument::finishPendingReleases()
{
    // Only the releases: other calls queued on the application are left to the event loop. A
    // release may close another document, whose release joins the list and runs here too.
    std::vector<PendingRelease> &releases = pendingReleases();
    while (!releases.empty()) {
        PendingRelease next = std::move(releases.front());
        releases.erase(releases.begin());
        if (!next.alive.expired())
            next.release();
    }
}

void CLVDocument::releaseLoadObjects()
{
    if (loadControl_)
        loadControl_->releaseLoadObjects();
    loadingArchiveStore_.reset();
    setSharedDataArray(std::nullopt);
}

void CLVDocument::releaseAfterClose(bool cancelledLoad)
{
    shuttingDown_ = true;
    if (cancelledLoad) {
        releaseLoadObjects();
        loadPhase_ = kDocLoadPhaseLoaded;
    }
    if (controller_) {
        controller_->shutDown();
        controller_->cleanControllerTriad();
    }
    if (DocumentApplicationHost *application = services_->application)
        application->hangDeallocatingDocument(weak_from_this().lock(), controller_);
    if (controller_)
        controller_->documentDeallocating();
}

} // namespace velloran
