// The Print command and the print jobs the document builds: the interactive print over the
// document window (held view, mirroring, fitted pages, the settings taken over at the end), the
// job of printing without a window, and the export commands of the export table.
#include "ModelTestSupport.h"
#include "PagesTestSupport.h"

#include "foundation/CLVError.h"
#include "model/document/ExportActions.h"
#include "model/document/HighlightWarning.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/document/CLVPrintOperation.h"
#include "model/document/CLVRenderingView.h"
#include "model/page/PrintPagination.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A printing system that keeps every job and lets the test end the modal ones.
class RecordingPrintRunner : public PrintOperationRunner {
public:
    // Samples the mirror flag during the call, since the document clears it once the run is over
    // and a later look would miss it.
    bool runOperation(CLVPrintOperation &operation) override
    {
        jobs.push_back(operation);
        const CLVDocument *document = operation.view()->graphicDocument();
        mirroredWhileRunning = document && document->honorPrintMirror();
        return printed;
    }
    // Returns without calling the completion, so the document stays in the state it has while the
    // dialog is open until a test calls pending itself.
    void runOperationModalForWindow(const CLVPrintOperation &operation, DocumentControllerHost *window,
                                    CLVPrintOperation::Completion done) override
    {
        jobs.push_back(operation);
        windows.push_back(window);
        pending = std::move(done);
    }
    // Jobs are kept as copies, so a test can look at one after the document has finished with it.
    std::vector<CLVPrintOperation> jobs;
    std::vector<DocumentControllerHost *> windows;
    CLVPrintOperation::Completion pending;
    // The result the next runOperation reports, which lets a test play a failed run.
    bool printed = true;
    bool mirroredWhileRunning = false;
};

// Counts the requests to refresh the panels, which the document makes when an interactive print
// ends.
class PanelSyncCounter : public DocumentApplicationHost {
public:
    void syncPrintInfoPanel() override { ++printInfoSyncs; }
    void syncPagesPanel() override { ++pagesSyncs; }
    int printInfoSyncs = 0;
    int pagesSyncs = 0;
};

class DocumentPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        shown.services.printRunner = &runner;
        shown.services.application = &panels;
        // The canvas is 3 x 100 + 2 x 10 = 320 wide and 2 x 50 + 2 x 10 = 120 high, the view frame
        // expected of an unscaled print.
        test::layOutPages(shown.document, {.page = {100, 50}, .across = 3, .down = 2, .margin = 10});
        shown.document.setDisplayName(QStringLiteral("Six Pages"));
    }
    void setScaling(double factor)
    {
        CLVPrintInfo printInfo = shown.document.clvPrintInfo();
        printInfo.setPrintScalingFactor(factor);
        shown.document.setCLVPrintInfo(printInfo);
    }

    // The runner and the panels stand before the document, so they are destroyed after it and the
    // pointers in its services hold until the end.
    RecordingPrintRunner runner;
    PanelSyncCounter panels;
    test::ShownDocument shown;
};

TEST_F(DocumentPrinting, theInteractivePrintHoldsItsViewUntilTheDialogEnds)
{
    // Only the last extension is dropped for the job title, so the dot inside "Site.v2" survives.
    shown.document.setFileURL(QStringLiteral("/drawings/Site.v2.vlodoc"));
    shown.document.printDocument(nullptr);
    ASSERT_EQ(runner.jobs.size(), 1u);
    const CLVPrintOperation &job = runner.jobs.front();
    EXPECT_EQ(runner.windows.front(), &shown.controller);
    EXPECT_EQ(job.jobTitle(), QStringLiteral("Site.v2"));
    EXPECT_TRUE(job.showsPrintPanel());
    // The interactive job fits its pages and does not centre them, whereas the job without a
    // window clips.
    EXPECT_EQ(job.settings().horizontalPagination, std::uint64_t(PrintPaginationMode::Fit));
    EXPECT_EQ(job.settings().verticalPagination, std::uint64_t(PrintPaginationMode::Fit));
    EXPECT_FALSE(job.settings().horizontallyCentered);
    EXPECT_FALSE(job.settings().verticallyCentered);
    EXPECT_EQ(job.view()->frame(), (Rect{0, 0, 320, 120}));
    EXPECT_EQ(job.view()->knowsPageRange().count, 6);
    // The job draws the very view the document holds. That hold is also what makes the PDF request
    // below fail.
    EXPECT_EQ(job.view(), shown.document.holdRenderingView());
    // Mirroring stays on after printDocument has returned, because the print lasts until the
    // completion runs.
    EXPECT_TRUE(shown.document.honorPrintMirror());

    // A multi-page PDF asked for meanwhile is refused.
    CLVError error;
    EXPECT_FALSE(shown.document.pdfDataMultiPagination(PdfPagination::MultiplePages, &error).has_value());
    EXPECT_EQ(error.code(), CLVErrorCode::PrintOperation);

    // Stands for what the user changed in the dialog: the settings come back through the
    // completion, not through the job.
    SystemPrintSettings used = job.settings();
    used.copies = 3;
    used.reversePageOrder = true;
    // Ending the dialog as printed takes the settings over, lets the view go, turns mirroring off
    // and refreshes each panel once.
    runner.pending(true, used);
    EXPECT_EQ(shown.document.clvPrintInfo().copies(), 3);
    EXPECT_TRUE(shown.document.clvPrintInfo().reversePageOrder());
    EXPECT_EQ(shown.document.holdRenderingView(), nullptr);
    EXPECT_FALSE(shown.document.honorPrintMirror());
    EXPECT_EQ(panels.printInfoSyncs, 1);
    EXPECT_EQ(panels.pagesSyncs, 1);
}

TEST_F(DocumentPrinting, aCancelledPrintKeepsTheSettingsAndTheScalingIsClamped)
{
    struct Row {
        double factor;
        double printedAt;
    };
    // Each pair is the factor set and the scale printed at. Values outside the limits, 0.004 and
    // 5000, go back to 1 instead of to the nearest limit.
    for (const Row row : {Row{2, 2}, Row{0.004, 1}, Row{5000, 1}, Row{0.5, 0.5}}) {
        SCOPED_TRACE(row.factor);
        setScaling(row.factor);
        shown.document.printShowingPrintPanel(true);
        ASSERT_FALSE(runner.jobs.empty());
        // The interactive job carries the factor as its output scale; the view is not scaled for
        // it.
        EXPECT_DOUBLE_EQ(runner.jobs.back().outputScale(), row.printedAt);
        // Without a file the title comes from the display name.
        EXPECT_EQ(runner.jobs.back().jobTitle(), QStringLiteral("Six Pages"));
        SystemPrintSettings used = runner.jobs.back().settings();
        used.copies = 7;
        // False means cancelled: the 7 copies in the returned settings must be ignored, so the
        // document still has 1, but the view is released as after a print.
        runner.pending(false, used);
        EXPECT_EQ(shown.document.clvPrintInfo().copies(), 1);
        EXPECT_EQ(shown.document.holdRenderingView(), nullptr);
    }
}

// With nobody to run the dialog the document ends the print itself within the call. The clean-up
// is the same, so the panels are refreshed once here too.
TEST_F(DocumentPrinting, withoutARunnerThePrintEndsAsFailed)
{
    shown.services.printRunner = nullptr;
    shown.document.printShowingPrintPanel(true);
    EXPECT_EQ(shown.document.holdRenderingView(), nullptr);
    EXPECT_FALSE(shown.document.honorPrintMirror());
    EXPECT_EQ(panels.printInfoSyncs, 1);
    EXPECT_FALSE(shown.document.facelessPrint({}));
}

TEST_F(DocumentPrinting, printingWithoutAWindowScalesTheWholeCanvasAndClips)
{
    // At 50 % a page of the 100 x 50 paper holds 200 x 100 points of drawing: the canvas is
    // 3 x 200 + 2 x 10 wide and 2 x 100 + 2 x 10 high.
    setScaling(0.5);
    // This only builds the job and does not run it, so it is not among the jobs counted further
    // down.
    const CLVPrintOperation job = shown.document.printOperationWithSettings({}, nullptr);
    EXPECT_FALSE(job.showsPrintPanel());
    EXPECT_TRUE(job.showsProgressPanel());
    // The scaling sits in the view here: a frame of 310 x 110 over bounds of 620 x 220 is the 50
    // %. An output scale of 0.5 on top would shrink the drawing twice.
    EXPECT_DOUBLE_EQ(job.outputScale(), 1);
    EXPECT_EQ(job.settings().horizontalPagination, std::uint64_t(PrintPaginationMode::Clip));
    EXPECT_EQ(job.settings().verticalPagination, std::uint64_t(PrintPaginationMode::Clip));
    EXPECT_EQ(job.view()->frame(), (Rect{0, 0, 310, 110}));
    EXPECT_EQ(job.view()->bounds(), (Rect{0, 0, 620, 220}));
    // Every page of the tiling is there, the last one in its place on the canvas.
    EXPECT_EQ(job.view()->knowsPageRange().count, 6);
    // Page 6 is the third column of the second row: 10 + 2 x 200 = 410 across and 10 + 100 = 110
    // down, in drawing points.
    EXPECT_EQ(job.view()->rectForPage(6), (Rect{410, 110, 200, 100}));

    // The runner's result is handed on as the result of facelessPrint, and the failed run counts
    // as a job as well.
    runner.printed = false;
    EXPECT_FALSE(shown.document.facelessPrint({}));
    runner.printed = true;
    EXPECT_TRUE(shown.document.facelessPrint({}));
    // The flag was on during the run and is off again after it, without a completion to wait for.
    EXPECT_TRUE(runner.mirroredWhileRunning);
    EXPECT_FALSE(shown.document.honorPrintMirror());
    EXPECT_EQ(runner.jobs.size(), 2u);

    // In this load phase the print is refused before the runner is reached, so the count of jobs
    // stays at 2.
    shown.document.setDocLoadPhase(kDocLoadPhaseNew);
    EXPECT_FALSE(shown.document.facelessPrint({}));
    EXPECT_EQ(runner.jobs.size(), 2u);
}

// A window whose export sheet records the type it was asked for.
class ExportingController : public test::FakeDocumentController, public HighlightWarningHost {
public:
    // The document reaches the warning sheet through this, so an export that wanted to warn would
    // be counted.
    HighlightWarningHost *asHighlightWarningHost() override { return this; }
    using FakeDocumentController::FakeDocumentController;
    // Answers at once, so an export would not hang on the sheet; the test expects that no warning
    // is asked for.
    void runHighlightWarningSheet(const HighlightWarningAlert &, std::function<void(int)> done) override
    {
        ++warnings;
        done(2);
    }
    void clearHighlights() override {}
    void runExportDocumentWithFileType(FileTypeCode type) override { exports.push_back(type); }
    void printDocument(QObject *) override {}
    int warnings = 0;
    std::vector<FileTypeCode> exports;
};

TEST(DocumentExportActions, eachActionExportsItsTypeThroughTheWindow)
{
    test::ShownDocument shown;
    // Made for the document but not yet installed as its controller, so the first export has no
    // sheet to go to. The action still counts as handled.
    ExportingController window(&shown.document, &shown.view);
    // Without the window's export sheet nothing is exported.
    EXPECT_TRUE(shown.document.performExportAction(u"exportPDF:"));
    EXPECT_TRUE(window.exports.empty());
    shown.document.setGraphicController(&window);
    std::vector<FileTypeCode> expected;
    // Going through the table itself means that a new entry is tested without a change here, and
    // comparing the lists checks the order too.
    for (const ExportAction &action : kExportActions) {
        EXPECT_TRUE(shown.document.performExportAction(QString::fromLatin1(action.action)));
        expected.push_back(action.type);
    }
    EXPECT_EQ(window.exports, expected);
    EXPECT_EQ(window.warnings, 0);
    EXPECT_EQ(exportFileTypeForAction(u"exportKeynote:"), FileTypeCode::Keynote);
    EXPECT_EQ(exportFileTypeForAction(u"exportEPS:"), FileTypeCode::PostScript);
    EXPECT_FALSE(exportFileTypeForAction(u"exportHEIC:").has_value());
    // Printing is no entry of the export table, so the action is reported as not handled and the
    // list of exports does not grow.
    EXPECT_FALSE(shown.document.performExportAction(u"printDocument:"));
    EXPECT_EQ(window.exports.size(), kExportActions.size());
    // The window was made after the document's owner and is destroyed first, so the document gets
    // its own controller back before that.
    shown.document.setGraphicController(&shown.controller);
}

} // namespace
} // namespace velloran
