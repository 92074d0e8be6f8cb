// The document object: a new drawing, settings with side effects, revert, windowless opening and
// closing.
#include "foundation/ErrorCatalogue.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVSharedData.h"
#include "model/document/DocumentDump.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "support/RoleAnswers.h"

#include "DocumentTestSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

// A stamp that shows one thing of the drawing and counts its reloads.
class StampGraphic : public CLVGraphic, public LoadedTextRole {
public:
    explicit StampGraphic(StampedFact fact) : fact_(fact) {}
    // Adds LoadedTextRole to the roles a plain graphic answers. The base class's answer is passed
    // along, so its other roles are not lost.
    GraphicRole *roleFor(RoleId role) override { return answerRoles<LoadedTextRole>(this, role, CLVGraphic::roleFor(role)); }
    // Fixed at construction. It decides which changes of the document concern this stamp.
    [[nodiscard]] StampedFact stampedFact() const override { return fact_; }
    void loadText() override { ++loads; }
    int loads = 0;

private:
    StampedFact fact_;
};

// Compares addresses in the view's record, which reaches back to the last clearRecords.
bool invalidated(const FakeViewHost &view, const CLVGraphic *graphic)
{
    return std::find(view.invalidatedGraphics.begin(), view.invalidatedGraphics.end(), graphic) != view.invalidatedGraphics.end();
}

// Makes a reader that ignores path and type and hands out the same result on each call. The result
// is copied into the reader, but the counter is only borrowed and must outlive it; null means the
// calls are not counted.
CLVDocument::LayerReader readerGiving(CLVDocument::ReadLayersResult result, int *calls = nullptr)
{
    return [result, calls](const QString &, const QString &) {
        if (calls)
            ++*calls;
        return result;
    };
}

TEST(DocumentObject, newDocumentHoldsOneActivePaperLayerAndTheDefaults)
{
    CLVDocument plain;
    ASSERT_EQ(plain.layers().size(), 1u);
    // The layer must be complete from the start: active, loaded and linked to its document,
    // without any file having been read.
    const CLVLayer *paper = plain.layers().front().get();
    EXPECT_EQ(paper->layerName(), QStringLiteral("Paper"));
    EXPECT_EQ(plain.activeLayer(), paper);
    EXPECT_EQ(paper->layerState(), LayerState::Active);
    EXPECT_TRUE(paper->layerLoaded());
    EXPECT_EQ(paper->layerDocument(), &plain);
    EXPECT_EQ(plain.zoomPercent(), 100.0);
    EXPECT_EQ(plain.layerSelect(), LayerSelectMode::ActiveOnly);
    EXPECT_TRUE(plain.hideExtension());
    EXPECT_EQ(plain.nColorsToListInContextMenu(), 12u);
    EXPECT_EQ(plain.nPairColorsToListInContextMenu(), 6u);
    EXPECT_EQ(plain.outlineLinewidthFraction(), 1.0);
    // A new drawing counts as changed at the moment it was created, and as not saved, so the save
    // date is invalid.
    EXPECT_EQ(plain.createTimeStamp(), plain.changeTimeStamp());
    EXPECT_FALSE(plain.saveTimeStamp().isValid());
    EXPECT_EQ(plain.docLoadPhase(), kDocLoadPhaseNew);

    FakeApplicationHost application;
    const CLVDocument fromApplication(application.services);
    // These settings come from the application's services. The three numbers differ, so a mix-up
    // between the fields would show.
    EXPECT_EQ(fromApplication.groupEdit(), 2);
    EXPECT_EQ(fromApplication.cursorMode(), 3);
    EXPECT_EQ(fromApplication.pinGridRefPosition(), 4);
}

TEST(DocumentObject, newPageCountResetsThePrintRange)
{
    CLVDocument document;
    CLVPrintInfo range = document.clvPrintInfo();
    // A partial range, pages 2 to 3, that the reset visibly overwrites.
    range.setPrintAllPages(false);
    range.setFirstPage(2);
    range.setLastPage(3);
    document.setCLVPrintInfo(range);

    // Setting the pages again is not what resets the range. Only a changed count does, since the
    // old page numbers may then mean other pages.
    CLVPagesSpec same = document.pagesSpec();
    document.setPagesSpec(same);
    EXPECT_FALSE(document.clvPrintInfo().printAllPages()) << "same page counts keep the range";

    // Each pass changes one direction only, so across and down are proved separately. The range is
    // set again first because the pass before has reset it.
    for (const bool across : {true, false}) {
        document.setCLVPrintInfo(range);
        CLVPagesSpec more = document.pagesSpec();
        if (across)
            more.setPagesAcross(more.pagesAcross() + 1);
        else
            more.setPagesDown(more.pagesDown() + 1);
        document.setPagesSpec(more);
        EXPECT_TRUE(document.clvPrintInfo().printAllPages()) << across;
        EXPECT_EQ(document.clvPrintInfo().firstPage(), 1);
        // After the reset the last page is -1 rather than a page number, together with printing
        // all pages.
        EXPECT_EQ(document.clvPrintInfo().lastPage(), -1);
    }
}

TEST(DocumentObject, datesAndTheFileRedrawTheirStamps)
{
    FourLayerDocument fixture;
    // Shows the change date only, so of the three setters called below just the first may reload
    // it.
    auto stamp = std::make_shared<StampGraphic>(StampedFact::ChangeDate);
    fixture.layer(2)->insertGraphic(stamp, 0);
    // Drops what inserting the stamp may have recorded, so that later entries come from the setter
    // under test.
    fixture.view.clearRecords();
    fixture.document->setChangeTimeStamp(QDateTime::currentDateTime());
    EXPECT_EQ(stamp->loads, 1) << "the stamp on an Off layer too";
    EXPECT_TRUE(invalidated(fixture.view, stamp.get()));
    fixture.view.clearRecords();
    fixture.document->setSaveTimeStamp(QDateTime::currentDateTime());
    fixture.document->setFileURL(QStringLiteral("/tmp/plan.vellorandoc"));
    EXPECT_EQ(stamp->loads, 1) << "what other stamps show";
    EXPECT_TRUE(fixture.view.invalidatedGraphics.empty());

    // The file may be named from another thread; the redraw still happens on the main thread.
    auto pathStamp = std::make_shared<StampGraphic>(StampedFact::FilePath);
    fixture.layer(0)->insertGraphic(pathStamp, 0);
    fixture.view.clearRecords();
    // Capturing by reference is fine because the thread is joined before the fixture can go away.
    std::thread namer([&] { fixture.document->setFileURL(QStringLiteral("/tmp/renamed.vellorandoc")); });
    namer.join();
    // The thread has ended but nothing is redrawn yet: the work is queued for the main thread and
    // runs in processEvents below.
    EXPECT_TRUE(fixture.view.invalidatedGraphics.empty());
    EXPECT_EQ(pathStamp->loads, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(pathStamp->loads, 1);
    EXPECT_TRUE(invalidated(fixture.view, pathStamp.get()));
}

TEST(DocumentObject, revertSwapsInTheLayersOnlyAfterASuccessfulRead)
{
    // The reader's answer and whether the revert should accept it.
    struct Case {
        const char *name;
        CLVDocument::ReadLayersResult result;
        bool reads;
    };
    // Kept outside the table so the accepted row can check that this very layer becomes active.
    auto readLayer = namedLayer(QStringLiteral("Read"), LayerState::Active);
    readLayer->insertGraphic(std::make_shared<CLVGraphic>(), 0);
    // The first row delivers a layer as well as an error, and the error wins. A list holding only
    // null counts as having no layers.
    const Case cases[] = {
        {"an error", {{namedLayer(QStringLiteral("Half"))}, drawingReadAbortError(QStringLiteral("x")), {}}, false},
        {"no layers", {{}, {}, {}}, false},
        {"only null layers", {{nullptr}, {}, {}}, false},
        {"layers", {{namedLayer(QStringLiteral("Read top")), readLayer}, {}, {}}, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        FourLayerDocument fixture;
        CLVDocument &document = *fixture.document;
        // Holding the graphic keeps it alive after a successful revert, so its cleared links can
        // be read.
        const std::shared_ptr<CLVGraphic> old = fixture.layer(0)->graphics().front();
        // Leaves one step to undo, which must survive a failed revert and be gone after a
        // successful one.
        document.undoManager().beginUndoGrouping();
        document.addLayer(namedLayer(QStringLiteral("Undoable")));
        document.undoManager().endUndoGrouping();
        const QString before = documentDump(document);
        CLVError error;
        const bool reverted = document.revertToContentsOfURL(QStringLiteral("/tmp/x"), QStringLiteral("t"),
                                                             readerGiving(row.result), &error);
        EXPECT_EQ(reverted, row.reads);
        // A failed read must be without effect: same dump, same links, undo still there and no
        // editing ended.
        if (!row.reads) {
            EXPECT_FALSE(error.isNull());
            EXPECT_EQ(documentDump(document), before);
            EXPECT_EQ(old->graphicDocument(), &document);
            EXPECT_TRUE(document.undoManager().canUndo());
            EXPECT_EQ(fixture.controller.killedEditing, 0);
            continue;
        }
        EXPECT_TRUE(error.isNull());
        // Finished as the window's load finishes a drawing: it gets its "Paper" layer.
        EXPECT_EQ(layerNames(document.layers()),
                  QStringList({QStringLiteral("Read top"), QStringLiteral("Read"), QStringLiteral("Paper")}));
        // It is second in the list but marked Active, so position does not decide.
        EXPECT_EQ(document.activeLayer(), readLayer.get());
        EXPECT_EQ(document.docLoadPhase(), kDocLoadPhaseLoaded);
        EXPECT_EQ(readLayer->graphics().front()->graphicDocument(), &document);
        EXPECT_EQ(old->graphicDocument(), nullptr);
        EXPECT_EQ(old->graphicLayer(), nullptr);
        EXPECT_FALSE(document.undoManager().canUndo()) << "no undo step names the old drawing";
        EXPECT_EQ(fixture.controller.killedEditing, 1);
        EXPECT_FALSE(documentDump(document).contains(u'!'));
    }
}

TEST(DocumentObject, windowlessOpeningGivesALoadedDocumentOrNone)
{
    const auto open = [](const QString &path, const CLVDocument::LayerReader &reader, CLVError *error) {
        return CLVDocument::facelessDocumentWithContentsOfURL(path, QStringLiteral("t"), reader, error);
    };
    CLVError error;
    int calls = 0;
    // An empty path fails before the reader is asked, which the call count proves.
    EXPECT_EQ(open({}, readerGiving({{namedLayer(QStringLiteral("A"))}, {}, {}}, &calls), &error), nullptr);
    EXPECT_EQ(calls, 0) << "no file, no read";
    EXPECT_EQ(open(QStringLiteral("/tmp/a"), readerGiving({{}, drawingReadAbortError(QStringLiteral("a")), {}}), &error),
              nullptr);
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingReadAbort);
    // A fresh error object, so the code checked below cannot be left over from the failed read
    // above.
    CLVError noReader;
    // An empty reader gives an error about the file type rather than a call to an empty function,
    // which would throw.
    EXPECT_EQ(open(QStringLiteral("/tmp/a"), {}, &noReader), nullptr);
    EXPECT_EQ(noReader.code(), CLVErrorCode::DrawingReadFileType);

    // The same error object is passed again here although an earlier call has filled it; the
    // result alone tells success.
    const std::shared_ptr<CLVDocument> document =
        open(QStringLiteral("/tmp/a"), readerGiving({{namedLayer(QStringLiteral("A"))}, {}, {}}), &error);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->docLoadPhase(), kDocLoadPhaseLoaded);
    EXPECT_EQ(document->fileURL(), QStringLiteral("/tmp/a"));
    // A lone layer keeps its name, as in the window's load.
    EXPECT_EQ(document->activeLayer()->layerName(), QStringLiteral("A"));
    EXPECT_EQ(document->graphicController(), nullptr);
}

TEST(DocumentObject, closingReleasesTheDocumentOnceFromTheEventLoop)
{
    // What state the load is in when the document closes, and the cancels and palette detaching
    // expected from that. Only a loaded document has palettes to detach.
    struct Case {
        const char *name;
        bool timerRunning;
        int loadPhase;
        int cancels;
        bool palettesDetached;
    };
    const Case cases[] = {
        {"during the background load", true, 5, 1, false},
        {"while the layers are built", false, 7, 1, false},
        {"loaded", false, kDocLoadPhaseLoaded, 0, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        FakeApplicationHost application;
        FakeLoadControl load;
        load.timerRunning = row.timerRunning;
        FourLayerDocument fixture(application.services);
        CLVDocument &document = *fixture.document;
        document.setLoadControl(&load);
        document.setDocLoadPhase(row.loadPhase);
        // Gives the release something to drop: afterwards sharedDataArray holds no value.
        document.addSharedData(std::make_shared<CLVSharedData>(QStringLiteral("pdf1"), QByteArray("%PDF")));

        document.close();
        // The second call comes while the release is still waiting and must not queue another or
        // cancel the load twice.
        document.close();
        // Closing acts in two stages. The timer, the load and the palettes are dealt with at once,
        // the rest waits for the event loop.
        EXPECT_FALSE(load.timerRunning);
        EXPECT_EQ(load.cancels, row.cancels);
        EXPECT_EQ(application.detached.size(), row.palettesDetached ? 1u : 0u);
        EXPECT_FALSE(document.shuttingDown()) << "the release comes later";
        QCoreApplication::processEvents();
        EXPECT_TRUE(document.shuttingDown());
        EXPECT_EQ(document.docLoadPhase(), kDocLoadPhaseLoaded);
        EXPECT_EQ(load.releases, 1);
        EXPECT_FALSE(document.sharedDataArray().has_value());
        ASSERT_EQ(application.held.size(), 1u);
        // The application is handed the document itself and holds it, so it outlives its own
        // release.
        EXPECT_EQ(application.held.front(), fixture.document);
        EXPECT_EQ(fixture.controller.shutDowns, 1);
        EXPECT_EQ(fixture.controller.deallocatingCalls, 1);
        EXPECT_EQ(fixture.controller.pasteboardProvided, 2);

        // Closing once more after the release must queue nothing new.
        document.close();
        QCoreApplication::processEvents();
        EXPECT_EQ(application.held.size(), 1u) << "closed once";
        const QString before = documentDump(document);
        document.setLayers({namedLayer(QStringLiteral("Late"))});
        document.setActiveLayer(fixture.layer(0));
        // Both setters are ignored after the release, so the dump stays the same.
        EXPECT_EQ(documentDump(document), before) << "a closing document takes no new layers";
    }
}

// A program going away runs the releases still waiting, and only those: other calls queued on
// the application wait for the event loop, and the event loop does not release the drawing again.
TEST(DocumentObject, finishingPendingReleasesRunsOnlyTheReleasesAndEachOnce)
{
    FakeApplicationHost application;
    FourLayerDocument fixture(application.services);
    CLVDocument &document = *fixture.document;
    bool otherCallRan = false;
    // Queued before the document closes, so it is first in line. Simply running all waiting events
    // would run it too and fail the check below.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&otherCallRan] { otherCallRan = true; }, Qt::QueuedConnection);
    document.close();

    CLVDocument::finishPendingReleases();
    EXPECT_TRUE(document.shuttingDown());
    EXPECT_EQ(fixture.controller.shutDowns, 1);
    EXPECT_FALSE(otherCallRan) << "not a release";

    // Now the other call runs. The release was already carried out, so the controller is not shut
    // down a second time.
    QCoreApplication::processEvents();
    EXPECT_TRUE(otherCallRan);
    EXPECT_EQ(fixture.controller.shutDowns, 1) << "released once";
    EXPECT_EQ(application.held.size(), 1u);
}

TEST(DocumentObject, emptyingTheLayersLeavesNoBackReferences)
{
    FourLayerDocument fixture;
    CLVDocument &document = *fixture.document;
    // Copies of the shared pointers keep the graphics alive after the layers have dropped them, so
    // that their links can be checked.
    std::vector<std::shared_ptr<CLVGraphic>> graphics = document.graphicsForAllLayersIncludeGuides(true);
    ASSERT_EQ(graphics.size(), 4u);
    document.removeAllGraphics();
    EXPECT_TRUE(document.graphicsForAllLayersIncludeGuides(true).empty());
    EXPECT_FALSE(document.undoManager().canUndo());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // Document, layer and view are separate links, and one left behind would point from a
        // surviving graphic to an owner that may be gone.
        EXPECT_EQ(graphic->graphicDocument(), nullptr);
        EXPECT_EQ(graphic->graphicLayer(), nullptr);
        EXPECT_EQ(graphic->graphicView(), nullptr);
    }
    // Emptying the layers leaves them linked to the document; this second step cuts the links of
    // the layers themselves.
    document.cleanLayers();
    for (const auto &layer : document.layers())
        EXPECT_EQ(layer->layerDocument(), nullptr);
}

} // namespace
} // namespace velloran
