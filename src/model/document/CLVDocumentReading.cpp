// Reading a file into a document: what may be read now, which reader, and the start of the
// load; the load phases finish the work (CLVDocumentReadingPhases.cpp).
#include "model/document/CLVDocument.h"

#include "model/hosts/DocumentServices.h"

#include "foundation/ErrorCatalogue.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/CLVDocDataPacket.h"
#include "model/document/DocReaderRegistry.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>

namespace velloran {

namespace {

// Reads a file in two ways. readFromFileWrapper loads into this document: it makes a data packet,
// checks that the dictionary holds layers and advances the load phase. prepareLayerRead and
// readPreparedLayers instead return the layers in a result, built against a separate document
// carried in the prepared value. The first way keeps its packet, queue and display name in a
// DocumentLoadState made on first use, and reports through a CLVError; the second puts its error
// in the result.
constexpr QStringView kForceResetTextStyleDefault = u"ForceResetTextStyle";

// In readFromFileWrapper a code outside these three is an import, which loses its file URL when
// read into a new document.
bool isNativeDrawingCode(FileTypeCode code)
{
    return code == FileTypeCode::NativeXML || code == FileTypeCode::NativeBinary || code == FileTypeCode::NativeJSON;
}

// While the application is launching, holding Shift (or the reset default) stops documents from
// reopening, and a launch that prints reads only the files it prints.
bool launchLoadCheckRefuses(const DocumentLoadHost *host, const QString &path)
{
    // Outside a launch nothing is refused, whatever keys are held.
    if (!host || !host->launchLoadCheckActive())
        return false;
    if (host->shiftKeyHeld() || UserDefaults::standard().stringValue(kForceResetTextStyleDefault) == u"YES")
        return true;
    const std::optional<QStringList> printing = host->printCheckPaths();
    // With no list of printed files, or for a document without a path, the read goes ahead.
    return printing && !path.isEmpty() && !printing->contains(path);
}

} // namespace

// Makes the state at the first call, even from const methods, so a document that never loads
// carries none. Methods that only look, such as primaryDataPacket and changeCountDone, test
// loadState_ directly so that asking does not create it.
DocumentLoadState &CLVDocument::loadState() const
{
    if (!loadState_) {
        loadState_ = std::make_shared<DocumentLoadState>(*const_cast<CLVDocument *>(this));
        // The document is handed a plain pointer, which stays valid only as long as loadState_
        // holds the state.
        const_cast<CLVDocument *>(this)->setLoadControl(loadState_.get());
    }
    return *loadState_;
}

CLVDocDataPacket *CLVDocument::primaryDataPacket() const
{
    return loadState_ ? loadState_->primaryDataPacket.get() : nullptr;
}

// Returns a reference into the state, so unlike primaryDataPacket it has to create the state when
// there is none.
const std::optional<CLVDocument::LayerList> &CLVDocument::skeletonLayers() const
{
    return loadState().skeletonLayers;
}

DocOperationQueue &CLVDocument::docOperationQueue()
{
    return loadState().queue();
}

void CLVDocument::setLoadTimerSource(LoadTimerSource *timers)
{
    loadState().setTimers(timers);
}

// A name that was set wins over the file's. Otherwise only the last suffix is dropped:
// "plan.v2.json" gives "plan.v2".
QString CLVDocument::displayName() const
{
    if (loadState_ && !loadState_->displayName.isEmpty())
        return loadState_->displayName;
    return QFileInfo(fileURL()).completeBaseName();
}

// An empty name brings back the one taken from the file URL.
void CLVDocument::setDisplayName(const QString &name)
{
    loadState().displayName = name;
}

void CLVDocument::updateChangeCount()
{
    // The flag is set before the change is posted, so code reached by the post already finds
    // changeCountDone true.
    loadState().changeDone = true;
    postEditedChange();
}

bool CLVDocument::changeCountDone() const
{
    return loadState_ && loadState_->changeDone;
}

// Empty both when nothing was read and when the packet has no dictionary; documentReadError can
// give the reason in the second case.
std::optional<PlistDictionary> CLVDocument::documentDictionary() const
{
    const CLVDocDataPacket *packet = primaryDataPacket();
    return packet ? packet->documentDictionary() : std::nullopt;
}

CLVError CLVDocument::documentReadError() const
{
    const CLVDocDataPacket *packet = primaryDataPacket();
    return packet ? packet->documentReadError() : CLVError();
}

// Returns true once the drawing's dictionary has passed its checks, not when the layers are ready.
// A new document is left in the reading phase; a reverted or reread one also starts polling for
// its layers.
bool CLVDocument::readFromFileWrapper(const DocFileWrapper &fileWrapper, const QString &typeName, CLVError *error)
{
    // A null reason is replaced by the general file type error, so a refusal always has a reason
    // to pass on.
    const auto refuse = [error](const CLVError &reason) {
        setFirstError(error, reason.isNull() ? drawingReadFileTypeError() : reason);
        return false;
    };
    // Tested before the load state is made or changed, so a document refused at launch is left as
    // it was.
    if (launchLoadCheckRefuses(services_->loads, fileURL()))
        return refuse(drawingReadAbortError(fileURL()));
    const int phase = docLoadPhase();
    // A read may start only from a new, reverting or fully loaded document. In other phases a load
    // is under way, and replacing its packet would pull the data from under it.
    if (phase != kDocLoadPhaseNew && phase != kDocLoadPhaseReverting && phase != kDocLoadPhaseLoaded)
        return refuse({});
    try {
        const QString url = fileURL();
        const QString fileName = url.isEmpty() ? QString() : QFileInfo(url).fileName();
        const QString extension = fileName.isEmpty() ? QString() : QFileInfo(fileName).suffix();
        const FileTypeCode code = fileTypeForTypeName(typeName, extension);

        const DocumentLoadHost *host = services_->loads;
        const std::uint64_t options = host ? host->presentationOptions() : 0;
        std::uint32_t nextTag = 0;
        // Must run before the packet is made: it fills in nextTag, which the reader is given.
        buildGraphicTagStringSettingTag(services_->tags, &nextTag);

        DocumentLoadState &state = loadState();
        state.primaryDataPacket =
            CLVDocDataPacket::make(code, fileWrapper, url, QueuePriority::VeryHigh, &state.queue(), nextTag, options,
                                   services_->imageTiling, services_->fontMapWindowVisible(), services_->foreignReadSettings());

        // Comes after the packet, which is made with the real path. The local url keeps that path
        // once the document's own is cleared, so the display name can still be taken from it.
        // Reverting or rereading keeps the URL and type.
        if (!isNativeDrawingCode(code) && phase == kDocLoadPhaseNew) {
            // An import opens untitled, as a JSON drawing named after the file: saving asks where.
            setFileURL(QString());
            setFileType(typeNameForFileType(FileTypeCode::NativeJSON));
            if (!url.isEmpty() && !fileName.isEmpty())
                setDisplayName(QFileInfo(fileName).completeBaseName());
        }
        if (!state.primaryDataPacket) {
            CLVError unsupported;
            setFileTypeNotSupportedError(&unsupported);
            return refuse(unsupported);
        }
        // The window opens the drawing only once the reader has given a dictionary that holds
        // layers, as the windowless open and Revert require: a drawing that lost its layer
        // list must not open as an empty one that a save would write without its layers.
        const std::optional<PlistDictionary> dictionary = state.primaryDataPacket->documentDictionary();
        // The packet knows why it has no dictionary, so its own error is passed on.
        if (!dictionary)
            return refuse(state.primaryDataPacket->documentReadError());
        CLVError layersError;
        const std::optional<PlistArray> layerDictionaries = layerDictionariesOfDocumentDictionary(*dictionary, &layersError);
        // The order matters: the budget check dereferences the layer list and runs only if there
        // is one. Both checks report through the same error.
        if (!layerDictionaries
            || !layersFitReadBudget(*dictionary, *layerDictionaries, state.primaryDataPacket->docFileSize(), &layersError))
            return refuse(layersError);
        if (phase == kDocLoadPhaseNew) {
            setDocLoadPhase(kDocLoadPhaseReading);
            return true;
        }

        // Reverting, or a loaded document read again: the layers are rebuilt here.
        setDocLoadPhase(kDocLoadPhaseReading);
        instantiateGraphics();
        std::shared_ptr<CLVLayer> paper = CLVLayer::paperLayer();
        paper->setLayerLoaded(true);
        paper->setLayerState(LayerState::Active);
        // The paper layer alone replaces the old layers for now. The phase is set to waiting
        // before the timer is scheduled, so timerCheckLayersReady finds it when it first runs.
        setLayers({paper});
        setDocLoadPhase(kDocLoadPhaseWaitingForVisible);
        state.schedule(kLoadFirstPollDelayAfterReread, &CLVDocument::timerCheckLayersReady, true);
        return true;
    } catch (const std::exception &exception) {
        // Readers may throw on damaged input; a standard exception becomes an ordinary refusal
        // here instead of leaving the method.
        return refuse(errorWithException(exception));
    }
}

CLVDocument::ReadLayersResult CLVDocument::readLayersWithDocumentReaders(const QString &path, const QString &typeName)
{
    return readLayersWithServices(DocumentServices::none(), path, typeName);
}

// Runs both steps in a row. Callers that need the services and the reading at different moments
// can call them separately.
CLVDocument::ReadLayersResult CLVDocument::readLayersWithServices(const DocumentServices &services, const QString &path,
                                                                  const QString &typeName)
{
    return readPreparedLayers(prepareLayerRead(services, path, typeName));
}

CLVDocument::PreparedLayerRead CLVDocument::prepareLayerRead(const QString &path, const QString &typeName)
{
    return prepareLayerRead(DocumentServices::none(), path, typeName);
}

// Collects what the reader needs from the services, so that readPreparedLayers works from the
// prepared value alone. No file is opened here.
CLVDocument::PreparedLayerRead CLVDocument::prepareLayerRead(const DocumentServices &services, const QString &path,
                                                             const QString &typeName)
{
    PreparedLayerRead prepared{path, typeName};
    buildGraphicTagStringSettingTag(services.tags, &prepared.nextTag);
    const DocumentLoadHost *host = services.loads;
    prepared.presentationOptions = host ? host->presentationOptions() : 0;
    prepared.foreignRead = services.foreignReadSettings();
    // Made with the reading program's services, whose tile stitching the reader takes.
    prepared.reading = std::make_shared<CLVDocument>(services);
    return prepared;
}

// Runs the reader to its end and returns the layers detached from a layer document, ready for
// another document to take. Failure is reported in result.error.
CLVDocument::ReadLayersResult CLVDocument::readPreparedLayers(const PreparedLayerRead &prepared)
{
    ReadLayersResult result;
    const FileTypeCode code = fileTypeForTypeName(prepared.typeName, QFileInfo(prepared.path).suffix());
    // A prepared value without its reading document cannot be used, since the layers are built
    // against it.
    if (!prepared.reading) {
        setFileTypeNotSupportedError(&result.error);
        return result;
    }
    const std::shared_ptr<CLVDocDictOperation> reader =
        makeDocReaderOperation({code, DocFileWrapper::withPath(prepared.path, maximumDocumentFileBytes()), prepared.path,
                                prepared.nextTag, prepared.presentationOptions, prepared.reading->services().imageTiling,
                                prepared.reading->services().fontMapWindowVisible(), prepared.foreignRead,
                                // The layers are moved onto their pages first, and analysed there.
                                false});
    if (!reader) {
        setFileTypeNotSupportedError(&result.error);
        return result;
    }
    // Blocks the calling thread. The error, dictionary and built drawing are asked for only after
    // this.
    reader->waitUntilFinished();
    // The layers are built against a document of their own, which gives them the drawing's
    // version; the document that takes them sets itself on them.
    CLVDocument &reading = *prepared.reading;
    // A notice does not stop the read, so it is kept apart from the error.
    if (const CLVError posted = reader->docDictionaryError(); isDrawingLoadNotice(posted))
        result.notice = posted;
    result.fontMapSet = reader->fontMapSetRead();
    result.analysesDXFBounds = code == FileTypeCode::DXF;
    if (std::optional<CLVDocDictOperation::BuiltDrawing> built = reader->takeBuiltDrawing()) {
        // A reader that built the drawing itself: its layers as they are.
        reading.loadPrimaryProperties(built->settings);
        for (const std::shared_ptr<CLVLayer> &layer : built->layers) {
            // The graphics are given the address of the reading document, so the prepared value
            // has to stay alive until the document taking the layers has set itself on them.
            layer->setDocumentForAllGraphic(&reading);
            layer->setLayerLoaded(true);
            layer->setLayerDocument(nullptr);
        }
        result.layers = std::move(built->layers);
        // Moved only now, because loadPrimaryProperties above still reads the settings.
        result.documentDictionary = std::move(built->settings);
        return result;
    }
    std::optional<PlistDictionary> dictionary = reader->docDict();
    if (!dictionary) {
        result.error = reader->docDictionaryError();
        // Covers a reader that gave neither a dictionary nor an error, so the caller does not take
        // an empty result for success.
        setFirstError(&result.error, drawingReadFileTypeError());
        return result;
    }
    // The properties come before the layers, which take the drawing's version from the reading
    // document as they are built.
    reading.loadPrimaryProperties(*dictionary);
    result.layers = reading.layersFromDocumentDictionary(*dictionary, &result.error, reader->docFileSize());
    for (const std::shared_ptr<CLVLayer> &layer : result.layers)
        layer->setLayerDocument(nullptr);
    // The dictionary is returned even if building the layers reported an error, so its presence
    // alone does not mean success; result.error has to be checked.
    result.documentDictionary = std::move(dictionary);
    return result;
}

} // namespace velloran
