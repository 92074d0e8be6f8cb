// The load phases of a document, stepped with a fake clock: reading, skeleton layers, the
// visible layers first, the rest afterwards, the clean-up, and the faults that once made a load
// poll forever or lose layers.
#include "support/FakeDocumentServices.h"
#include "support/LoadPhasesFakeTimers.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonWriter.h"
#include "model/document/CLVDocDataPacket.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocReaderRegistry.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DocumentDictionaryHost.h"
#include "model/document/CLVInstantiateLayerOperation.h"
#include "model/layer/CLVLayer.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <map>
#include <thread>

namespace velloran {
namespace {

// Occupies a worker until released, so that operations queued behind it wait.
class Blocker final : public DocOperation {
public:
    // The flag is atomic because the test's thread sets it while a worker reads it. A test must
    // release before it waits for the queue to finish, or that wait never ends.
    void release() { open_ = true; }
    // Adds itself to the queue and returns once a worker runs it.
    void occupy(DocOperationQueue &queue)
    {
        // The priority is set before the operation enters the queue, so it already counts when a
        // worker chooses. The object must be held by a shared_ptr, as shared_from_this needs an
        // owner.
        setQueuePriority(QueuePriority::VeryHigh);
        queue.addOperation(shared_from_this());
        // Being finished ends the wait too: a blocker released beforehand can run to its end
        // between two looks at isExecuting.
        while (!isExecuting() && !isFinished())
            std::this_thread::yield();
    }

protected:
    void main() override
    {
        while (!open_.load())
            std::this_thread::yield();
    }

private:
    std::atomic<bool> open_{false};
};

// The two flags are answers the tests set for the document; the counters and the notice list
// record what it reports back. Documents made by one test share this host, so counts add up across
// them.
class RecordingLoadHost final : public DocumentLoadHost {
public:
    bool launchLoadCheckActive() const override { return launchCheck; }
    bool shiftKeyHeld() const override { return shift; }
    void visibleLayersLoadComplete(CLVDocument &) override { ++visibleComplete; }
    void showLoadNotice(CLVDocument &, const CLVError &notice) override { notices.push_back(notice); }
    void layersLoaded(CLVDocument &) override { ++layersLoadedCount; }

    bool launchCheck = false;
    bool shift = false;
    int visibleComplete = 0;
    int layersLoadedCount = 0;
    std::vector<CLVError> notices;
};

// x tells the graphics of a layer apart: 1 gives the bounds text {{1, 2}, {3, 4}}.
PlistDictionary loadedGraphicDictionary(double x)
{
    PlistDictionary graphic;
    graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVGraphic")));
    graphic.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{%1, 2}, {3, 4}}").arg(x)));
    return graphic;
}

// A layer dictionary; a null name writes no "LayerName".
PlistDictionary loadedLayerDictionary(const char *name, const char *state, int graphics)
{
    PlistDictionary layer;
    if (name)
        layer.insert(QStringLiteral("LayerName"), PlistValue::string(QString::fromUtf8(name)));
    layer.insert(QStringLiteral("LayerState"), PlistValue::string(QString::fromLatin1(state)));
    PlistArray list;
    for (int i = 0; i < graphics; ++i)
        list.append(loadedGraphicDictionary(i));
    // A layer without graphics gets no list at all rather than an empty one. The skeletons below
    // depend on this when they ask for zero graphics.
    if (graphics > 0)
        layer.insert(QStringLiteral("GraphicsList"), list);
    return layer;
}

// A null name stands for an unnamed layer. The state is the stored text: Active and On layers
// count as visible, Off layers are hidden and load later.
struct LayerRow {
    const char *name;
    const char *state;
    int graphics;
};

// A drawing of those layers; with a skeleton list, as the writer stores one when some layers
// are hidden.
PlistDictionary drawingWithLayers(std::initializer_list<LayerRow> rows, bool withSkeletons)
{
    PlistArray full;
    PlistArray skeletons;
    for (const LayerRow &row : rows) {
        full.append(loadedLayerDictionary(row.name, row.state, row.graphics));
        // A row of Hidden, Off, 3 gives a full entry with three graphics and a skeleton with none,
        // whose count is the text 3. Both arrays keep the order of the rows, so entries at the
        // same position belong together.
        PlistDictionary skeleton = loadedLayerDictionary(row.name, row.state, 0);
        skeleton.insert(QStringLiteral("LayerGraphicsCount"), PlistValue::string(QString::number(row.graphics)));
        skeletons.append(skeleton);
    }
    PlistDictionary drawing;
    drawing.insert(QStringLiteral("CLVLayersList"), full);
    if (withSkeletons)
        drawing.insert(QStringLiteral("CLVSkeletonLayersList"), skeletons);
    return drawing;
}

QByteArray jsonOf(const PlistDictionary &dictionary)
{
    QByteArray bytes;
    // An ASSERT needs a function that returns void, so a failed conversion is only recorded here
    // and the test carries on with the bytes it has.
    EXPECT_TRUE(jsonDataWithDictionary(dictionary, bytes));
    return bytes;
}

class LoadPhases : public ::testing::Test {
protected:
    // The host is attached before a test makes a document, so its reports are recorded from the
    // first read on.
    void SetUp() override { services.loads = &host; }

    std::unique_ptr<CLVDocument> makeDocument()
    {
        auto document = std::make_unique<CLVDocument>(services);
        // With the fake timers a document's timed steps run only when a test advances the clock.
        // The timers belong to the fixture and so outlive the documents, which are locals of the
        // tests.
        document->setLoadTimerSource(&timers);
        return document;
    }

    // Open as the window does: read, then the window's set-up builds the skeletons and starts
    // polling.
    void open(CLVDocument &document, const QByteArray &bytes, const QString &typeName = QStringLiteral("com.calvorn.velloran.json"))
    {
        // The three calls must come in this order, each moving the load one phase on: 2 after the
        // read, 3 with the skeletons, 4 once polling is set up. A failed ASSERT leaves only this
        // helper, and the calling test still goes on.
        CLVError error;
        ASSERT_TRUE(document.readFromFileWrapper(DocFileWrapper::withContents(bytes), typeName, &error))
            << error.description().toStdString();
        EXPECT_EQ(document.docLoadPhase(), 2);
        document.instantiateGraphics();
        EXPECT_EQ(document.docLoadPhase(), 3);
        document.prepareLayers();
        EXPECT_EQ(document.docLoadPhase(), 4);
    }

    // This waits for the workers but does not move the fake clock. Built layers are taken in by
    // the next timed step, so tests settle first and advance afterwards.
    static void settle(CLVDocument &document) { document.docOperationQueue().waitUntilAllOperationsAreFinished(); }

    static std::vector<QString> layerNames(const CLVDocument &document)
    {
        std::vector<QString> names;
        for (const auto &layer : document.layers())
        {
            // The placeholder makes an unnamed layer visible in a failure message, where an empty
            // string would be easy to miss.
            const QString name = layer->layerName();
            names.push_back(name.isEmpty() ? QStringLiteral("(none)") : name);
        }
        return names;
    }

    static std::vector<std::size_t> graphicCounts(const CLVDocument &document)
    {
        std::vector<std::size_t> counts;
        for (const auto &layer : document.layers())
            counts.push_back(layer->graphics().size());
        return counts;
    }

    test::FakeLoadTimers timers;
    RecordingLoadHost host;
    test::FakeDocumentServices services;
};

TEST_F(LoadPhases, AllLayersVisibleGoFromFourToEightToNine)
{
    auto document = makeDocument();
    open(*document, jsonOf(drawingWithLayers({{"Top", "Active", 2}, {"Paper", "On", 1}}, false)));
    settle(*document);

    // The two advances add up to 0.125 s, which brackets the first poll from both sides. The
    // layers were finished by the settle before, so this one poll is enough. No layer is hidden,
    // so phase 7 is left out.
    timers.advance(0.1);
    EXPECT_EQ(document->docLoadPhase(), 4) << "the first poll comes after 0.125 s";
    timers.advance(0.025);
    EXPECT_EQ(document->docLoadPhase(), 8);
    EXPECT_EQ(layerNames(*document), (std::vector<QString>{"Top", "Paper"}));
    EXPECT_EQ(graphicCounts(*document), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(document->activeLayer(), document->layers().front().get());
    EXPECT_EQ(host.visibleComplete, 1);

    // The clean-up is bracketed in the same way: nothing yet 1.9 s after phase 8, then phase 9 at
    // 2.0 s.
    timers.advance(1.9);
    EXPECT_EQ(document->docLoadPhase(), 8);
    timers.advance(0.1);
    EXPECT_EQ(document->docLoadPhase(), 9);
    EXPECT_EQ(document->primaryDataPacket(), nullptr);
    EXPECT_FALSE(document->changeCountDone()) << "a JSON drawing is its file, unchanged";
    // A finished load must not leave a timer behind, or the document would go on polling.
    EXPECT_EQ(timers.pendingCount(), 0u);
    // The built layers have to point back to their document and their graphics to the layer,
    // although they were made by operations away from it.
    for (const auto &layer : document->layers()) {
        EXPECT_TRUE(layer->layerLoaded());
        EXPECT_EQ(layer->layerDocument(), document.get());
        for (const auto &graphic : layer->graphics())
            EXPECT_EQ(graphic->graphicLayer(), layer.get());
    }
}

TEST_F(LoadPhases, PollsWhileVisibleLayersAreStillBuilding)
{
    auto document = makeDocument();
    // The only worker is busy: the layer operations wait behind it while the timers poll.
    document->docOperationQueue().setMaxConcurrentOperationCount(1);
    // The blocker takes the worker before the drawing is opened. The test therefore also needs the
    // read itself to finish without this queue, as open still has to reach phase 4.
    auto blocker = std::make_shared<Blocker>();
    blocker->occupy(document->docOperationQueue());
    open(*document, jsonOf(drawingWithLayers({{"Paper", "Active", 1}}, false)));

    // The polls fall at 0.125, 0.975 and 1.825 s, and each finds the layer unbuilt and plans
    // another. The fourth, at 2.675 s, comes with the advance after the release.
    timers.advance(0.125 + 0.85 * 2);
    EXPECT_EQ(document->docLoadPhase(), 4);
    blocker->release();
    settle(*document);
    timers.advance(0.85);
    EXPECT_EQ(document->docLoadPhase(), 8);
    // Only the first four delays are compared, because the delay planned after the successful poll
    // belongs to the clean-up.
    EXPECT_EQ(std::vector<double>(timers.delays().begin(), timers.delays().begin() + 4),
              (std::vector<double>{0.125, 0.85, 0.85, 0.85}));
}

TEST_F(LoadPhases, HiddenLayersLoadAfterTheVisibleOnes)
{
    auto document = makeDocument();
    open(*document, jsonOf(drawingWithLayers({{"Front", "Active", 1}, {"Hidden", "Off", 3}, {"Paper", "On", 0}}, true)));
    settle(*document);
    timers.advance(0.125);
    // One hidden layer is enough to send the load through phase 7: the visible layers are in,
    // while Hidden is still the skeleton.
    ASSERT_EQ(document->docLoadPhase(), 7);
    EXPECT_EQ(layerNames(*document), (std::vector<QString>{"Front", "Hidden", "Paper"}));
    EXPECT_TRUE(document->layers()[0]->layerLoaded());
    EXPECT_FALSE(document->layers()[1]->layerLoaded());
    EXPECT_EQ(document->layers()[1]->displayGraphicsCount(), 3) << "a skeleton reports the count it will have";

    // What the user changes on the skeleton while it loads survives.
    document->layers()[1]->setLayerState(LayerState::On);
    document->layers()[1]->setLayerLock(true);
    // Saving now keeps the layer that is not built yet.
    ASSERT_TRUE(document->layerDictionaryForLayer(document->layers()[1].get()));
    // The three graphics come from the stored drawing, since the layer itself is not loaded yet. A
    // save at this moment would otherwise write the layer empty.
    EXPECT_EQ(document->layerDictionaryForLayer(document->layers()[1].get())->value(u"GraphicsList").toArray().count(), 3);

    settle(*document);
    // From phase 7 the load gets to 9 within 0.8 s, without the 2 s wait that follows phase 8.
    timers.advance(0.8);
    EXPECT_EQ(document->docLoadPhase(), 9);
    EXPECT_EQ(graphicCounts(*document), (std::vector<std::size_t>{1, 3, 0}));
    // The layer is looked up again by position, because the built layer may be a different object
    // from the skeleton that was changed above.
    const CLVLayer &hidden = *document->layers()[1];
    EXPECT_TRUE(hidden.layerLoaded());
    EXPECT_EQ(hidden.layerState(), LayerState::On);
    EXPECT_TRUE(hidden.layerLock());
    EXPECT_EQ(host.layersLoadedCount, 1);
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST_F(LoadPhases, ALayerNeededNowIsBuiltAtOnce)
{
    auto document = makeDocument();
    open(*document, jsonOf(drawingWithLayers({{"Front", "Active", 1}, {"Hidden", "Off", 2}}, true)));
    // The visible layer has to be finished before the worker is taken. Settling after the blocker
    // has started would wait for ever.
    settle(*document);
    // From now on the only worker is busy: the hidden layer can only be built by the wait.
    document->docOperationQueue().setMaxConcurrentOperationCount(1);
    auto blocker = std::make_shared<Blocker>();
    blocker->occupy(document->docOperationQueue());
    timers.advance(0.125);
    ASSERT_EQ(document->docLoadPhase(), 7);
    // The pointer is kept to show that the layer was exchanged. Once checkNeedLayer has run it
    // serves only as an address to compare and is not followed, since the skeleton may be gone.
    const CLVLayer *skeleton = document->layers()[1].get();
    ASSERT_FALSE(skeleton->layerLoaded());
    document->checkNeedLayer(skeleton);
    EXPECT_TRUE(document->layers()[1]->layerLoaded());
    EXPECT_EQ(document->layers()[1]->graphics().size(), 2u);
    EXPECT_NE(document->layers()[1].get(), skeleton);
    // The hidden layer's own operation may still be waiting behind the blocker. Letting it run now
    // also checks that a layer built early does not upset the rest of the load.
    blocker->release();
    settle(*document);
    timers.advance(0.8);
    EXPECT_EQ(document->docLoadPhase(), 9);
}

// The four graphic counts all differ, so matching a built layer to its skeleton by name would
// show: the second Twin could end up with one graphic instead of two, or the unnamed layer with
// none.
TEST_F(LoadPhases, SameNamedAndUnnamedLayersEachLoadWhole)
{
    auto document = makeDocument();
    open(*document, jsonOf(drawingWithLayers({{"Twin", "Active", 1}, {"Twin", "Off", 2}, {nullptr, "Off", 3}, {"Paper", "On", 0}}, true)));
    settle(*document);
    timers.advance(0.125);
    // The first settle covers the visible layer operations. This second one covers the hidden
    // layers, before the step that takes them in.
    settle(*document);
    timers.advance(0.8);
    EXPECT_EQ(document->docLoadPhase(), 9);
    EXPECT_EQ(graphicCounts(*document), (std::vector<std::size_t>{1, 2, 3, 0}));
    for (const auto &layer : document->layers())
        EXPECT_TRUE(layer->layerLoaded());
}

// A drawing that lost its layer list is no empty drawing: the window's open refuses it with the
// file-type read error, as the windowless open and Revert do, and nothing is scheduled. So is a
// file that does not read at all, with the reader's own error.
TEST_F(LoadPhases, DrawingsWithoutLayersAndFailedReadsAreRefused)
{
    PlistDictionary noLayersKey;
    noLayersKey.insert(QStringLiteral("CLVPagesSpec"), PlistDictionary());
    PlistDictionary layersNotAnArray;
    layersNotAnArray.insert(QStringLiteral("CLVLayersList"), PlistValue::string(QStringLiteral("Paper")));
    // The first three texts are well-formed JSON and fail only for want of layers, which gives the
    // file-type error. The last one breaks off after a colon, so the JSON reader fails and its own
    // code has to come through.
    const struct {
        const char *name;
        QByteArray bytes;
        CLVErrorCode code;
    } rows[] = {
        {"empty layers list", jsonOf(drawingWithLayers({}, false)), CLVErrorCode::DrawingReadFileType},
        {"no layers key", jsonOf(noLayersKey), CLVErrorCode::DrawingReadFileType},
        {"layers list not an array", jsonOf(layersNotAnArray), CLVErrorCode::DrawingReadFileType},
        {"truncated text", QByteArray("{\"AAAA_CLVDocumentVersion\": "), CLVErrorCode::JSON},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto document = makeDocument();
        CLVError error;
        EXPECT_FALSE(document->readFromFileWrapper(DocFileWrapper::withContents(row.bytes),
                                                   QStringLiteral("com.calvorn.velloran.json"), &error));
        EXPECT_EQ(error.code(), row.code);
        // Each row has a new document, so phase 0 means that the refused read never started a
        // load. A loading phase left behind would block the next read.
        EXPECT_EQ(document->docLoadPhase(), 0);
        EXPECT_EQ(timers.pendingCount(), 0u);
    }
}

TEST_F(LoadPhases, PaperLayerIsEnsured)
{
    // A missing Paper layer is added only when there are at least two layers, and it goes to the
    // end. A single layer is left alone whatever its name.
    const struct {
        const char *name;
        PlistDictionary drawing;
        std::vector<QString> expected;
    } rows[] = {
        {"a lone layer keeps its name", drawingWithLayers({{"Sketch", "Active", 1}}, false), {"Sketch"}},
        {"two layers get a third", drawingWithLayers({{"A", "Active", 0}, {"B", "On", 0}}, false), {"A", "B", "Paper"}},
        {"a paper layer stays", drawingWithLayers({{"A", "Active", 0}, {"Paper", "On", 0}}, false), {"A", "Paper"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto document = makeDocument();
        open(*document, jsonOf(row.drawing));
        settle(*document);
        // One advance covers both steps: the poll at 0.125 s plans the clean-up 2.0 s later, and
        // that falls due within the same call.
        timers.advance(0.125 + 2.0);
        EXPECT_EQ(document->docLoadPhase(), 9);
        EXPECT_EQ(layerNames(*document), row.expected);
        for (const auto &layer : document->layers())
            EXPECT_TRUE(layer->layerLoaded());
    }
}

TEST_F(LoadPhases, ClosingDuringTheLoadStopsEveryTimerStep)
{
    // Phase 4 still has the first poll pending, and phase 7 has the step that takes in the hidden
    // layers. Closing has to cancel either one.
    for (const bool inPhaseSeven : {false, true}) {
        SCOPED_TRACE(inPhaseSeven ? "phase 7" : "phase 4");
        auto document = makeDocument();
        open(*document, jsonOf(drawingWithLayers({{"A", "Active", 1}, {"B", "Off", 1}}, true)));
        if (inPhaseSeven) {
            settle(*document);
            timers.advance(0.125);
            ASSERT_EQ(document->docLoadPhase(), 7);
        }
        // The host serves both rounds, and in phase 7 the visible layers have already been
        // reported. The count is therefore taken just before the close and not expected to be
        // zero.
        const int completed = host.visibleComplete;
        document->close();
        // Anything that close has posted to the event loop runs here, before the state is
        // examined.
        QCoreApplication::processEvents();
        EXPECT_TRUE(document->shuttingDown());
        EXPECT_EQ(document->docLoadPhase(), 9);
        EXPECT_EQ(document->primaryDataPacket(), nullptr);
        const std::vector<QString> names = layerNames(*document);
        // Ten seconds is longer than the delays of a load, so a step that survived the close would
        // have run by now.
        timers.advance(10);
        EXPECT_EQ(host.visibleComplete, completed) << "no timer step ran after the close";
        EXPECT_EQ(layerNames(*document), names);
        EXPECT_EQ(host.layersLoadedCount, 0);
    }

    // A document that goes away takes its pending steps with it.
    auto second = makeDocument();
    open(*second, jsonOf(drawingWithLayers({{"A", "Active", 1}}, false)));
    // The document is destroyed with its first poll pending. There is nothing to compare
    // afterwards: a timer left behind would call into the dead document during the advance.
    second.reset();
    timers.advance(10);
}

TEST_F(LoadPhases, ReadsThatAreRefused)
{
    // This document is left in phase 4 on purpose, because a read that arrives while a load is
    // running is refused.
    auto loading = makeDocument();
    open(*loading, jsonOf(drawingWithLayers({{"Paper", "Active", 0}}, false)));
    CLVError busy;
    EXPECT_FALSE(loading->readFromFileWrapper(DocFileWrapper::withContents("{}"), QStringLiteral("com.calvorn.velloran.json"), &busy));
    EXPECT_EQ(busy.code(), CLVErrorCode::DrawingReadFileType);

    auto csv = makeDocument();
    csv->setFileURL(QStringLiteral("/tmp/table.csv"));
    CLVError unsupported;
    EXPECT_FALSE(csv->readFromFileWrapper(DocFileWrapper::withContents("a,b"), QStringLiteral("unknown.type"), &unsupported));
    EXPECT_EQ(unsupported.code(), CLVErrorCode::FileTypeNotSupported);
    EXPECT_TRUE(csv->fileURL().isEmpty()) << "the document became untitled before the refusal";

    // The flags are set only now, so that the two reads above meet their own refusals. With the
    // launch check active and Shift held, the read is given up before any phase begins.
    host.launchCheck = true;
    host.shift = true;
    auto launching = makeDocument();
    launching->setFileURL(QStringLiteral("/tmp/plan.vlojson"));
    CLVError aborted;
    EXPECT_FALSE(launching->readFromFileWrapper(DocFileWrapper::withContents("{}"), QStringLiteral("com.calvorn.velloran.json"), &aborted));
    EXPECT_EQ(aborted.code(), CLVErrorCode::DrawingReadAbort);
    EXPECT_EQ(launching->docLoadPhase(), 0);
}

TEST_F(LoadPhases, ImportsOpenUntitledAndChanged)
{
    // A stand-in bitmap reader: a page layer holding one graphic.
    registerDocReaderFactory(FileTypeCode::PNG, [](const DocReaderRequest &request) {
        class PageReader : public CLVDocDictOperation {
        public:
            using CLVDocDictOperation::CLVDocDictOperation;

        protected:
            // The file's bytes are not looked at, so the few letters passed as a PNG below are
            // enough. What matters is that the drawing came from a type other than the native
            // ones.
            void main() override { setDocDict(drawingWithLayers({{"Paper", "Active", 1}}, false)); }
        };
        return std::make_shared<PageReader>(request.fileType, request.fileWrapper, request.fileURL, 0);
    });
    auto document = makeDocument();
    document->setFileURL(QStringLiteral("/home/user/photo.png"));
    open(*document, QByteArray("png bytes"), QStringLiteral("public.png"));
    // An import must not be saved over its source, so the document loses the file's address and
    // takes the native JSON type. Only the base name stays: photo.png gives the display name
    // photo.
    EXPECT_TRUE(document->fileURL().isEmpty());
    EXPECT_EQ(document->fileType(), QStringLiteral("com.calvorn.velloran.json"));
    EXPECT_EQ(document->displayName(), QStringLiteral("photo"));
    settle(*document);
    timers.advance(0.125 + 2.0);
    EXPECT_EQ(document->docLoadPhase(), 9);
    EXPECT_TRUE(document->changeCountDone());
    // The registry is not tied to a document and outlasts the test, so the reader is taken out
    // again for the tests that follow.
    registerDocReaderFactory(FileTypeCode::PNG, {});

    // A native XML drawing keeps its file and is not marked changed.
    auto xml = makeDocument();
    xml->setFileURL(QStringLiteral("/home/user/plan.vlodoc"));
    open(*xml, plistToData(drawingWithLayers({{"Paper", "Active", 1}}, false), PlistFormat::Xml),
         QStringLiteral("com.calvorn.velloran.xml"));
    settle(*xml);
    timers.advance(0.125 + 2.0);
    EXPECT_EQ(xml->docLoadPhase(), 9);
    EXPECT_EQ(xml->fileURL(), QStringLiteral("/home/user/plan.vlodoc"));
    EXPECT_FALSE(xml->changeCountDone());
}

TEST_F(LoadPhases, MultiPageNoticeIsShownOnceAtCleanUp)
{
    registerDocReaderFactory(FileTypeCode::PDF, [](const DocReaderRequest &request) {
        class NoticeReader : public CLVDocDictOperation {
        public:
            using CLVDocDictOperation::CLVDocDictOperation;

        protected:
            void main() override
            {
                // The reader leaves both a drawing and an error. The read must still succeed,
                // since open requires it, and the notice has to wait with the packet until the
                // clean-up.
                setDocDict(drawingWithLayers({{"Paper", "Active", 1}}, false));
                CLVError notice;
                setMultiPagePDFNotice(&notice);
                replaceError(notice);
            }
        };
        return std::make_shared<NoticeReader>(request.fileType, request.fileWrapper, request.fileURL, 0);
    });
    auto document = makeDocument();
    open(*document, QByteArray("%PDF"), QStringLiteral("com.adobe.pdf"));
    settle(*document);
    timers.advance(0.125 + 2.0);
    // The reader is removed before the ASSERT below, which would leave the test early if it failed
    // and keep the reader registered.
    registerDocReaderFactory(FileTypeCode::PDF, {});
    EXPECT_EQ(document->docLoadPhase(), 9);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices.front().code(), CLVErrorCode::MultiPagePDFNotice);
    EXPECT_EQ(document->primaryDataPacket(), nullptr);
}

TEST_F(LoadPhases, RereadingALoadedDocumentRebuildsItsLayers)
{
    auto document = makeDocument();
    open(*document, jsonOf(drawingWithLayers({{"Paper", "Active", 1}}, false)));
    settle(*document);
    timers.advance(0.125 + 2.0);
    ASSERT_EQ(document->docLoadPhase(), 9);

    CLVError error;
    ASSERT_TRUE(document->readFromFileWrapper(DocFileWrapper::withContents(jsonOf(drawingWithLayers({{"A", "Active", 2}, {"Paper", "On", 1}}, false))),
                                              QStringLiteral("com.calvorn.velloran.json"), &error));
    // A re-read needs no calls from the window: the read alone takes the document to phase 4.
    // Until the next poll it shows a single Paper layer, and then both new layers appear together.
    EXPECT_EQ(document->docLoadPhase(), 4);
    EXPECT_EQ(layerNames(*document), (std::vector<QString>{"Paper"}));
    settle(*document);
    // The poll after a re-read has come by 0.075 s, sooner than the 0.125 s of a first open.
    timers.advance(0.075);
    EXPECT_EQ(document->docLoadPhase(), 8);
    EXPECT_EQ(graphicCounts(*document), (std::vector<std::size_t>{2, 1}));

    // A re-read whose reader fails answers its error.
    timers.advance(2.0);
    CLVError failed;
    // The text is valid JSON, but its root is an array where a drawing needs a dictionary. The
    // load before it has had time to finish, so the refusal comes from the reader and not from a
    // load still running.
    EXPECT_FALSE(document->readFromFileWrapper(DocFileWrapper::withContents("[1, 2]"), QStringLiteral("com.calvorn.velloran.json"), &failed));
    EXPECT_EQ(failed.code(), CLVErrorCode::JSON);
}

// A graphic whose text the drawing's dictionary keeps apart, as the version string does.
class LoadPhasesVersionText final : public CLVGraphic, public DocumentVersionStringGraphic {
public:
    // The document can find the graphic by this role without knowing its class. Other roles get
    // the answer of CLVGraphic, which is worked out first because it is passed as an argument.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<DocumentVersionStringGraphic>(this, role, CLVGraphic::roleFor(role)); }
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "LoadPhasesVersionText",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<LoadPhasesVersionText>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    QString versionStr() const override { return version; }
    void setVersionStr(const QString &text) override { version = text; }
    // The class neither writes this text to its own dictionary nor reads it from there, so a value
    // found here after a load must have come through setVersionStr.
    QString version;
};

// The dictionary's settings are read before any layer is built: the version texts go to their
// graphics once the layers are in.
TEST_F(LoadPhases, VersionTextsReachTheirGraphicsOnceTheLayersAreIn)
{
    // The layer is built from the class name in the dictionary, so the kind has to be known before
    // the document is opened.
    registerGraphicClass(LoadPhasesVersionText::staticGraphicClass());
    PlistDictionary drawing = drawingWithLayers({{"Top", "Active", 0}}, false);
    PlistDictionary graphic;
    graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("LoadPhasesVersionText")));
    graphic.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{1, 2}, {3, 4}}")));
    graphic.insert(QStringLiteral("GraphicID"), PlistValue::string(QStringLiteral("0000000A")));
    PlistArray graphics;
    graphics.append(graphic);
    // The row helper makes only plain graphics, so the layer is put together by hand. Inserting it
    // under the same key below replaces the list that the helper wrote.
    PlistDictionary layer = loadedLayerDictionary("Top", "Active", 0);
    layer.insert(QStringLiteral("GraphicsList"), graphics);
    PlistArray layers;
    layers.append(layer);
    drawing.insert(QStringLiteral("CLVLayersList"), layers);
    // The array is flat: a text, then the ID of the graphic it belongs to. The ID matches the
    // GraphicID above, and the trailing space shows that the text arrives untrimmed.
    PlistArray pairs;
    pairs.append(PlistValue::string(QStringLiteral("1.2 ")));
    pairs.append(PlistValue::string(QStringLiteral("0000000A")));
    drawing.insert(QStringLiteral("ArrayVersionStrings"), pairs);

    auto document = makeDocument();
    open(*document, jsonOf(drawing));
    settle(*document);
    timers.advance(3);
    ASSERT_EQ(document->docLoadPhase(), 9);
    // The cast gives null if the layer was built with another class, and the check below stops the
    // test before the pointer is used.
    const auto *text = dynamic_cast<LoadPhasesVersionText *>(document->layers().front()->graphics().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->version, QStringLiteral("1.2 "));
}

} // namespace
} // namespace velloran
