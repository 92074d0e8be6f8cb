// Two routes that must agree: a drawing written in each native form and opened through the
// background load (reader, skeletons, layer operations on worker threads, timers) holds what
// it held when written, shared styles shared again.
#include "support/LoadPhasesFakeTimers.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/DocOperationQueue.h"
#include "model/document/DocumentDump.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/document/FileTypeWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/document/reading/BackgroundFacelessOpen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <QTemporaryDir>

#include <map>

namespace velloran {
namespace {

// A null style leaves the graphic with the style it was made with. The drawing below passes a
// different x each time, from 0 to 200 in steps of 40, so its graphics can be told apart by their
// bounds.
std::shared_ptr<CLVGraphic> roundTripGraphicAt(double x, const std::shared_ptr<const CLVGraphicStyle> &style)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setHiddenBounds(Rect{{x, 10}, {20, 30}});
    graphic->setHiddenBoundsValid(true);
    if (style)
        graphic->setGraphicStyle(style);
    return graphic;
}

// A null name leaves the layer's initial name untouched. The graphics are taken by value so that
// the loop can move each one into the layer.
std::shared_ptr<CLVLayer> layerOf(const char *name, LayerState state, std::vector<std::shared_ptr<CLVGraphic>> graphics)
{
    auto layer = std::make_shared<CLVLayer>();
    if (name)
        layer->setLayerName(QString::fromUtf8(name));
    layer->setLayerState(state);
    // The index kNotFound adds at the end, which keeps the order of the argument. The style checks
    // depend on it: graphics()[0] of the first layer must be the styled one.
    for (std::shared_ptr<CLVGraphic> &graphic : graphics)
        layer->insertGraphic(std::move(graphic), kNotFound);
    // The layer is filled by hand, so it is marked loaded here, the state a layer has once the
    // background load has filled it.
    layer->setLayerLoaded(true);
    return layer;
}

// Five layers, two of them hidden in "Active Only" (so a skeleton list is written), two with one
// name and one without a name, and a style that graphics of several layers share.
std::shared_ptr<CLVDocument> roundTripDrawing()
{
    CLVMutableGraphicStyle custom;
    custom.setLineWidth(3.25);
    // The mutable style is frozen into one object, and the graphics receive the same pointer. That
    // identity, not just the line width of 3.25, is what has to survive the round trip.
    const auto style = std::make_shared<const CLVGraphicStyle>(custom);
    auto document = std::make_shared<CLVDocument>();
    // The fifth layer is the one the new document came with. The argument list is built before
    // setLayers runs, so layers().front() still reads the old list at that point.
    document->setLayers({
        layerOf("Plan", LayerState::Active, {roundTripGraphicAt(0, style), roundTripGraphicAt(40, nullptr)}),
        layerOf("Plan", LayerState::Off, {roundTripGraphicAt(80, style)}),
        layerOf(nullptr, LayerState::On, {roundTripGraphicAt(120, nullptr), roundTripGraphicAt(160, style), roundTripGraphicAt(200, nullptr)}),
        layerOf("Notes", LayerState::On, {}),
        document->layers().front(),
    });
    document->setLayerSelect(LayerSelectMode::ActiveOnly);
    // No load ran for this drawing, so its phase is set by hand to the one a finished load ends
    // in.
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    // Tags of their own, which a load keeps (one without a tag is given one when it loads).
    for (const auto &layer : document->layers()) {
        for (const auto &graphic : layer->graphics())
            document->createTagForGraphic(*graphic);
    }
    return document;
}

// Opens the bytes as the document window does: the read, the dictionary's archive store and
// properties, the skeletons, then the timers until the load has ended.
std::shared_ptr<CLVDocument> openInBackground(const QByteArray &bytes, FileTypeCode type, test::FakeLoadTimers &timers)
{
    auto document = std::make_shared<CLVDocument>();
    // The timer source goes in before the read, so that the steps of the load are scheduled on the
    // fake timers and not on the event loop.
    document->setLoadTimerSource(&timers);
    CLVError error;
    EXPECT_TRUE(document->readFromFileWrapper(DocFileWrapper::withContents(bytes), typeNameForFileType(type), &error));
    const std::optional<PlistDictionary> dictionary = document->documentDictionary();
    EXPECT_TRUE(dictionary) << document->documentReadError().description().toStdString();
    // A failed read has been recorded by the expectation above. Returning here avoids
    // dereferencing the empty optional and leaves the caller's own checks to fail on the unloaded
    // document.
    if (!dictionary)
        return document;
    // The skeleton list shows that the load takes the route through skeletons and layer
    // operations, which is the one under test.
    EXPECT_TRUE(dictionary->contains(u"CLVSkeletonLayersList"));
    auto store = std::make_shared<CLVArchiveStore>();
    store->loadPropertyListRepresentation(dictionary->value(QString::fromLatin1(kArchiveMatchStoreKey)).toDictionary());
    // The store must be in place before the layers are built, because the graphics get their
    // shared styles from it.
    document->setDocLoadingArchiveStore(store);
    document->loadPrimaryProperties(*dictionary);
    document->instantiateGraphics();
    document->prepareLayers();
    // Layers are built on worker threads and put in place by timer steps. The callback waits for
    // the operation queue, so the result does not depend on how fast those threads run.
    timers.runAll([&document] { document->docOperationQueue().waitUntilAllOperationsAreFinished(); });
    return document;
}

TEST(DocumentReadRoundTrip, EveryNativeFormLoadsWhatWasWritten)
{
    const std::shared_ptr<CLVDocument> original = roundTripDrawing();
    // The expected dump is taken once, before the first write. The three forms are thus held to
    // one text, and a write that altered the drawing would show up as well.
    const QString dump = documentDump(*original);
    for (FileTypeCode type : {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary}) {
        SCOPED_TRACE(int(type));
        CLVError error;
        const std::optional<FileWrapper> written = original->fileWrapperOfType(typeNameForFileType(type), &error);
        ASSERT_TRUE(written) << error.description().toStdString();
        test::FakeLoadTimers timers;
        const std::shared_ptr<CLVDocument> read = openInBackground(written->contents, type, timers);
        EXPECT_EQ(read->docLoadPhase(), kDocLoadPhaseLoaded);
        // The dumps are compared as std::string so that a mismatch prints as readable text.
        EXPECT_EQ(documentDump(*read).toStdString(), dump.toStdString());
        const auto &layers = read->layers();
        // This must stop the test on failure, since the lines below index into the list.
        ASSERT_EQ(layers.size(), 5u);
        // Built on different threads from the archive store, the graphics share one style again.
        EXPECT_EQ(layers[0]->graphics()[0]->graphicStyle()->lineWidth(), 3.25);
        // These compare pointers, so equal styles in separate objects would fail. The indexes are
        // those of graphics made with the shared style: the first of layers 0 and 1, and the
        // second of layer 2.
        EXPECT_EQ(layers[0]->graphics()[0]->graphicStyle(), layers[1]->graphics()[0]->graphicStyle());
        EXPECT_EQ(layers[0]->graphics()[0]->graphicStyle(), layers[2]->graphics()[1]->graphicStyle());
    }
}

TEST(DocumentReadRoundTrip, WindowlessOpeningAndRevertReadThroughTheReaders)
{
    const std::shared_ptr<CLVDocument> original = roundTripDrawing();
    QTemporaryDir folder;
    for (FileTypeCode type : {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary}) {
        SCOPED_TRACE(int(type));
        CLVError error;
        const std::optional<FileWrapper> written = original->fileWrapperOfType(typeNameForFileType(type), &error);
        ASSERT_TRUE(written);
        const QString path = folder.filePath(QStringLiteral("drawing.") + extensionForFileType(type));
        ASSERT_TRUE(writeFileWrapperAtomically(*written, path, &error));
        // The function that reads the layers is passed in. The revert below passes the same one,
        // so both go through the readers.
        const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
            path, typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &error);
        ASSERT_TRUE(opened) << error.description().toStdString();
        EXPECT_EQ(documentDump(*opened).toStdString(), documentDump(*original).toStdString());
    }

    // A file that cannot be read leaves a reverting drawing as it was.
    const QString broken = folder.filePath(QStringLiteral("broken.vlojson"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text ends inside an open array, so the file opens normally and the failure comes from
    // parsing. That is why the JSON error code is expected below.
    file.write("{\"CLVLayersList\": [");
    // QFile buffers what is written; closing puts the bytes on disk before the revert opens the
    // same path.
    file.close();
    const QString before = documentDump(*original);
    CLVError error;
    // The revert may replace the drawing's contents only after the read has succeeded. Here it
    // returns false with the error set, and the dump must match the one taken just before.
    EXPECT_FALSE(original->revertToContentsOfURL(broken, typeNameForFileType(FileTypeCode::NativeJSON),
                                                 &CLVDocument::readLayersWithDocumentReaders, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::JSON);
    EXPECT_EQ(documentDump(*original), before);
}


// The windowless open off the GUI thread gives the drawing the synchronous open gives, on the
// GUI thread and only once the event loop runs; a receiver gone by then hears nothing.
TEST(DocumentReadRoundTrip, BackgroundWindowlessOpenAgreesWithTheDirectOne)
{
    const std::shared_ptr<CLVDocument> original = roundTripDrawing();
    QTemporaryDir folder;
    CLVError error;
    const QString type = typeNameForFileType(FileTypeCode::NativeJSON);
    const std::optional<FileWrapper> written = original->fileWrapperOfType(type, &error);
    ASSERT_TRUE(written);
    const QString path = folder.filePath(QStringLiteral("drawing.vlojson"));
    ASSERT_TRUE(writeFileWrapperAtomically(*written, path, &error));

    // Holds what the callback received. The called flag separates an open that ended without a
    // document from one that has not reported yet.
    struct Opened {
        bool called = false;
        std::shared_ptr<CLVDocument> document;
        CLVError error;
        QThread *thread = nullptr;
    };
    // Inside this test the name hides the helper above. The callback keeps a reference to opened,
    // so that object has to live until the callback has run or can no longer run.
    const auto openInBackground = [&type](const QString &file, QObject *receiver, Opened &opened) {
        openFacelessDocumentInBackground(file, type, receiver,
                                         [&opened](std::shared_ptr<CLVDocument> document, CLVError openError) {
                                             opened = {true, std::move(document), openError, QThread::currentThread()};
                                         });
    };
    // The result arrives through the event loop, so waiting means running that loop, in turns of
    // up to 50 ms. After 20 seconds it gives up, and the caller's check of called then fails
    // instead of the test hanging.
    const auto waitFor = [](const Opened &opened) {
        QDeadlineTimer deadline(20000);
        while (!opened.called && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };

    QObject receiver;
    Opened opened;
    openInBackground(path, &receiver, opened);
    // No events have been processed since the call, so the result cannot have been delivered, even
    // if the worker has already finished.
    EXPECT_FALSE(opened.called);
    waitFor(opened);
    ASSERT_TRUE(opened.called);
    ASSERT_TRUE(opened.document) << opened.error.description().toStdString();
    // The callback must run on the application's thread, although the file was read on another.
    EXPECT_EQ(opened.thread, QCoreApplication::instance()->thread());
    EXPECT_EQ(opened.document->docLoadPhase(), kDocLoadPhaseLoaded);
    const std::shared_ptr<CLVDocument> direct =
        CLVDocument::facelessDocumentWithContentsOfURL(path, type, &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(direct);
    EXPECT_EQ(documentDump(*opened.document).toStdString(), documentDump(*direct).toStdString());

    // A file that does not exist still leads to a call of the callback, with a null document and
    // an error. A caller waiting for an answer therefore gets one.
    Opened missing;
    openInBackground(folder.filePath(QStringLiteral("missing.vlojson")), &receiver, missing);
    waitFor(missing);
    ASSERT_TRUE(missing.called);
    EXPECT_FALSE(missing.document);
    EXPECT_FALSE(missing.error.isNull());

    Opened dropped;
    {
        // The receiver dies at the end of this block, before the event loop has had a turn, while
        // dropped lives on to record a call that should not come.
        QObject shortLived;
        openInBackground(path, &shortLived, dropped);
    }
    // Both steps are needed for the check to mean something. The first lets the background read
    // finish, the second gives a pending delivery its chance to run; without them called would be
    // false simply because nothing had happened yet.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dropped.called);
}

} // namespace
} // namespace velloran
