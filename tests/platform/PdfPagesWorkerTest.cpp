// Placed PDF pages are drawn by the PDF page worker: hostile pages cost the worker, never the
// program, and show a placeholder with one report; the worker is started again for the next page.
#include "platform/PdfImageRep.h"
#include "platform/PdfPageSizes.h"
#include "platform/PdfPagesWorker.h"

#include "support/HandWrittenPdf.h"
#include "support/HostilePdfs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace velloran {
namespace {

// A page of 100 x 100 points whose one content stream is given, objects from 5 on.
QByteArray hostilePage(const QByteArray &content, const QByteArray &resources, const QList<QByteArray> &objects)
{
    return test::handWrittenPdf({content}, 100, 100, resources, objects);
}

QImage drawnPage(const PdfImageRep &rep, const PdfImageRep::PageFailureReporter &report = {})
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    rep.drawPage(painter, 0, report);
    painter.end();
    return image;
}

struct Reports {
    int count = 0;
    QString last;
};

TEST(PdfPagesWorker, IsFoundBesideTheProgramNeverOnThePath)
{
    const QString path = PdfPagesWorker::workerPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(PdfPagesWorker::workerFolders().contains(QFileInfo(path).absolutePath()));
}

// The converter starts the worker before its own start when a PDF follows: the worker so started
// is the one that serves the first document.
TEST(PdfPagesWorker, AWorkerStartedAheadServesTheNextDocument)
{
    PdfPagesWorker::shared().startAhead();
    const long started = PdfPagesWorker::shared().workerProcess();
    ASSERT_GT(started, 0);
    std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(test::handWrittenTwoPagePdf());
    ASSERT_NE(rep, nullptr);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    rep->drawPage(painter, 0);
    painter.end();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(PdfPagesWorker::shared().workerProcess(), started);
}

TEST(PdfPagesWorker, HostilePagesShowAPlaceholderReportedOnceAndTheNextPageDraws)
{
    struct Case {
        const char *name;
        QByteArray pdf;
    };
    const Case cases[] = {
        {"a Type 3 glyph that shows itself",
         hostilePage("BT /F1 10 Tf 10 10 Td (a) Tj ET", "<< /Font << /F1 5 0 R >> >>",
                     {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.1 0 0 0.1 0 0] "
                      "/CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 "
                      "/LastChar 97 /Widths [10] /Resources << /Font << /F1 5 0 R >> >> >>",
                      test::pdfStreamObject({}, "10 0 d0 BT /F1 1 Tf (a) Tj ET", false)})},
        {"an image that claims 10^6 x 10^6",
         hostilePage("q 100 0 0 100 0 0 cm /Im1 Do Q", "<< /XObject << /Im1 5 0 R >> >>",
                     {test::pdfStreamObject("/Type /XObject /Subtype /Image /Width 1000000 /Height 1000000 "
                                            "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                                            QByteArray(30, '\0'), false)})},
        {"an image of 2e9 x 1 at 16 bits",
         hostilePage("q 100 0 0 100 0 0 cm /Im1 Do Q", "<< /XObject << /Im1 5 0 R >> >>",
                     {test::pdfStreamObject("/Type /XObject /Subtype /Image /Width 2000000000 /Height 1 "
                                            "/ColorSpace /DeviceRGB /BitsPerComponent 16",
                                            QByteArray(30, '\0'), false)})},
        {"three million unbalanced saves", test::pdfOfUnbalancedSaves()},
        {"a form fan-out of 10^9 squares", test::pdfOfFormFanOut()},
        {"one Tj of 10^6 glyphs", test::pdfOfOneShowOfManyGlyphs()},
        {"a flate bomb of 250,000 filled squares", test::pdfOfManySquares(250000)},
        // Drawn by poppler within the page's time, but too much for the program to replay at
        // every paint.
        {"one path of 300,000 squares", test::pdfOfOnePathOfManySquares(300000)},
        {"a tiling pattern of step 10^-6", test::pdfOfFineTiling()},
    };
    Reports reports;
    const PdfImageRep::PageFailureReporter reporter = [&reports](const QString &, const QString &informative) {
        ++reports.count;
        reports.last = informative;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reports = {};
        std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(c.pdf);
        ASSERT_NE(rep, nullptr);
        ASSERT_EQ(rep->pageCount(), 1);
        // Drawn first without a reporter (the terminal is told), which leaves the reporter its one
        // report.
        const QImage unreported = drawnPage(*rep);
        const QImage first = drawnPage(*rep, reporter);
        const QImage again = drawnPage(*rep, reporter);
        EXPECT_NE(rep->pageFailure(0), PdfPagesWorker::Outcome::Done) << "drawn beyond the page's bounds";
        EXPECT_EQ(reports.count, 1) << "one report per document, however often the page is drawn";
        EXPECT_TRUE(reports.last.contains(QStringLiteral("Page 1"))) << reports.last.toStdString();
        // The placeholder: a grey frame with its diagonals.
        EXPECT_EQ(first.pixelColor(50, 50).red(), first.pixelColor(50, 50).blue());
        EXPECT_GT(first.pixelColor(50, 50).alpha(), 0);
        EXPECT_EQ(first, again);
        EXPECT_EQ(first, unreported);

        // The worker is started again when it died: a good page draws.
        std::shared_ptr<const PdfImageRep> good =
            PdfImageRep::imageRepWithData(test::handWrittenPdf({"1 0 0 rg 0 0 100 100 re f"}, 100, 100));
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(drawnPage(*good).pixelColor(50, 50), QColor(255, 0, 0));
    }
}

TEST(PdfPagesWorker, APageWithinTheBudgetOfDrawingCommandsDraws)
{
    // 20,000 squares: well inside every budget, so the budget does not refuse ordinary pages.
    std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(test::pdfOfManySquares(20000));
    ASSERT_NE(rep, nullptr);
    const QImage image = drawnPage(*rep);
    EXPECT_EQ(rep->pageFailure(0), PdfPagesWorker::Outcome::Done);
    // The squares fill 97 x 97 points from the page's lower left corner; black, not the frame.
    EXPECT_EQ(image.pixelColor(20, 80), QColor(Qt::black));
}

QColor pixelOfPage(const PdfImageRep &rep, Index page, QPoint at)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    rep.drawPage(painter, page);
    painter.end();
    return image.pixelColor(at);
}

// Ended from outside while it waits for the next request, the worker costs no page: the next
// request finds it gone and is given to a worker started anew, which is given the document again;
// the same bytes placed once more (a copy of the page) draw too.
TEST(PdfPagesWorker, AWorkerKilledBetweenRequestsFailsNoPage)
{
    const QByteArray pdf = test::handWrittenTwoPagePdf();
    std::shared_ptr<const PdfImageRep> good = PdfImageRep::imageRepWithData(pdf);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(pixelOfPage(*good, 0, {50, 50}), QColor(255, 0, 0));
    const long first = PdfPagesWorker::shared().workerProcess();
    ASSERT_GT(first, 0);
    ::kill(pid_t(first), SIGKILL);
    EXPECT_EQ(pixelOfPage(*good, 1, {50, 50}), QColor(0, 0, 255));
    EXPECT_EQ(good->pageFailure(1), PdfPagesWorker::Outcome::Done);
    EXPECT_NE(PdfPagesWorker::shared().workerProcess(), first);

    // Killed again before another PDF is opened: it opens, in a worker started anew.
    ::kill(pid_t(PdfPagesWorker::shared().workerProcess()), SIGKILL);
    std::shared_ptr<const PdfImageRep> copy = PdfImageRep::imageRepWithData(pdf);
    ASSERT_NE(copy, nullptr) << "refused as unreadable";
    EXPECT_EQ(pixelOfPage(*copy, 0, {50, 50}), QColor(255, 0, 0));
    EXPECT_EQ(copy->pageFailure(0), PdfPagesWorker::Outcome::Done);
}

// A page recorded without being drawn (what a conversion to SVG does first, to learn which pages
// fail) is drawn later from that recording, asking the worker nothing; a page that cannot be
// drawn is told of once, by the recording.
TEST(PdfPagesWorker, APageRecordedWithoutDrawingIsDrawnFromItsRecordingAndToldOfOnce)
{
    std::shared_ptr<const PdfImageRep> good = PdfImageRep::imageRepWithData(test::handWrittenTwoPagePdf());
    ASSERT_NE(good, nullptr);
    good->recordPage(1);
    const long worker = PdfPagesWorker::shared().workerProcess();
    ASSERT_GT(worker, 0);
    // Drawn on vectors at a point a unit, as it was recorded: a worker asked would be found dead
    // and started anew.
    ::kill(pid_t(worker), SIGKILL);
    QPicture vectors;
    {
        QPainter painter(&vectors);
        good->drawPage(painter, 1);
    }
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.drawPicture(0, 0, vectors);
    }
    EXPECT_EQ(image.pixelColor(50, 50), QColor(0, 0, 255));
    EXPECT_EQ(PdfPagesWorker::shared().workerProcess(), worker);

    std::shared_ptr<const PdfImageRep> hostile = PdfImageRep::imageRepWithData(test::pdfOfFormFanOut());
    ASSERT_NE(hostile, nullptr);
    Reports reports;
    const PdfImageRep::PageFailureReporter reporter = [&reports](const QString &, const QString &informative) {
        ++reports.count;
        reports.last = informative;
    };
    hostile->recordPage(0, reporter);
    EXPECT_NE(hostile->pageFailure(0), PdfPagesWorker::Outcome::Done);
    EXPECT_EQ(reports.count, 1);
    EXPECT_TRUE(reports.last.contains(QStringLiteral("Page 1"))) << reports.last.toStdString();
    const QImage placeholder = drawnPage(*hostile, reporter);
    EXPECT_EQ(reports.count, 1) << "told again when drawn";
    EXPECT_EQ(placeholder.pixelColor(50, 50).red(), placeholder.pixelColor(50, 50).blue());
    EXPECT_GT(placeholder.pixelColor(50, 50).alpha(), 0);
}

long long workerTicks(long process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Ended from outside while it draws a page, the worker costs the page nothing: the page is drawn
// again by a worker started anew.
TEST(PdfPagesWorker, AWorkerKilledWhileDrawingFailsNotThePage)
{
    // 60,000 squares: within every budget, and long enough to draw that the kill comes first.
    std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(test::pdfOfManySquares(60000));
    ASSERT_NE(rep, nullptr);
    const long worker = PdfPagesWorker::shared().workerProcess();
    const long long before = workerTicks(worker);
    ASSERT_GE(before, 0);
    std::atomic<bool> drawn{false};
    QImage image;
    std::thread drawing([&] {
        image = drawnPage(*rep);
        drawn = true;
    });
    // Ended once it has drawn for 50 ms of its processor time.
    while (!drawn && workerTicks(worker) < before + 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool whileDrawing = !drawn;
    ::kill(pid_t(worker), SIGKILL);
    drawing.join();
    ASSERT_TRUE(whileDrawing) << "drawn before the worker could be ended";
    EXPECT_EQ(rep->pageFailure(0), PdfPagesWorker::Outcome::Done);
    EXPECT_EQ(image.pixelColor(20, 80), QColor(Qt::black));
}

// A worker that stops answering (stopped by SIGSTOP) is ended once it has taken no byte and used
// no processor time for a few seconds, and the request goes to a worker started anew: the next
// document's bytes, more than the socket holds, and the next page alike.
TEST(PdfPagesWorker, AWorkerThatStopsAnsweringIsEndedAndReplaced)
{
    const QByteArray pdf = test::handWrittenTwoPagePdf();
    std::shared_ptr<const PdfImageRep> held = PdfImageRep::imageRepWithData(pdf);
    ASSERT_NE(held, nullptr);
    // A comment of 8 MB in the page's content: the document is far more than a socket's buffer.
    const QByteArray large = test::handWrittenPdf({"% " + QByteArray(8 << 20, 'x') + "\n0 1 0 rg 0 0 200 100 re f"});
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "sending the next document" : "waiting for the next page");
        const long stopped = PdfPagesWorker::shared().workerProcess();
        ASSERT_GT(stopped, 0);
        ASSERT_EQ(::kill(pid_t(stopped), SIGSTOP), 0);
        if (opening) {
            std::shared_ptr<const PdfImageRep> next = PdfImageRep::imageRepWithData(large);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(pixelOfPage(*next, 0, {50, 50}), QColor(0, 255, 0));
        } else {
            EXPECT_EQ(pixelOfPage(*held, 1, {50, 50}), QColor(0, 0, 255));
            EXPECT_EQ(held->pageFailure(1), PdfPagesWorker::Outcome::Done);
        }
        EXPECT_NE(PdfPagesWorker::shared().workerProcess(), stopped);
        // Ended and reaped: no process of that number is left.
        EXPECT_EQ(::kill(pid_t(stopped), 0), -1);
    }
}

// Pages measured by the PDF reader, for a run that takes them apart, have the sizes the drawing
// library gives them: the crop box kept within the media box (on an axis where it is wider, the
// media box's), turned by the page's rotation.
TEST(PdfPagesWorker, PagesMeasuredWithoutDrawingHaveTheDrawnSizes)
{
    struct Case {
        const char *entries;
        QSizeF size;
    };
    const Case cases[] = {
        {"", {200, 100}},
        {"/CropBox [10 10 110 60]", {100, 50}},
        {"/CropBox [150 50 300 200]", {50, 100}},
        {"/CropBox [150 50 300 90]", {50, 40}},
        {"/CropBox [-10 -10 300 300]", {200, 100}},
        {"/CropBox [110 60 10 10]", {100, 50}},
        {"/Rotate 90", {100, 200}},
        {"/Rotate -90", {100, 200}},
        {"/Rotate 450", {100, 200}},
        {"/Rotate 45", {200, 100}},
        {"/CropBox [10 10 110 60] /Rotate 270", {50, 100}},
    };
    for (const Case &one : cases) {
        const QByteArray pdf = test::handWrittenPdf({"0 0 1 rg 0 0 10 10 re f", "1 0 0 rg 0 0 10 10 re f"}, 200, 100, {}, {},
                                                    one.entries);
        const std::optional<std::vector<QSizeF>> measured = pdfPageSizesReadWithoutDrawing(pdf);
        ASSERT_TRUE(measured) << one.entries;
        EXPECT_EQ(*measured, (std::vector<QSizeF>{one.size, one.size})) << one.entries;
        const std::shared_ptr<const PdfImageRep> drawn = PdfImageRep::imageRepWithData(pdf);
        ASSERT_NE(drawn, nullptr) << one.entries;
        EXPECT_EQ(drawn->pageBounds(1).size, Size(one.size.width(), one.size.height())) << one.entries;
    }
    EXPECT_FALSE(pdfPageSizesReadWithoutDrawing("not a PDF at all"));
    EXPECT_FALSE(pdfPageSizesReadWithoutDrawing({}));
}

// While pages are measured without drawing, a page asked for is still drawn: the worker is
// given the document then.
TEST(PdfPagesWorker, APageMeasuredWithoutDrawingIsDrawnWhenAskedFor)
{
    PdfPagesWorker::shared().measureWithoutDrawing(true);
    const std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(test::handWrittenTwoPagePdf());
    PdfPagesWorker::shared().measureWithoutDrawing(false);
    ASSERT_NE(rep, nullptr);
    ASSERT_EQ(rep->pageCount(), 2);
    EXPECT_EQ(rep->pageBounds(1).size, Size(200, 100));
    EXPECT_EQ(drawnPage(*rep).pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(rep->pageFailure(0), PdfPagesWorker::Outcome::Done);
}

} // namespace
} // namespace velloran
