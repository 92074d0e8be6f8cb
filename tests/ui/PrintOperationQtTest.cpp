// Printing through Qt Print Support onto a real QPrinter whose output is a PDF file, read back
// with poppler: printing a drawing file without a window (printing at launch), the print dialog
// opened window-modal on a window and accepted, and a placed PDF page printed at its size.
#include "support/PdfProbe.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVRenderingView.h"
#include "model/path/CLVBezier.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeViewHost.h"
#include "support/HandWrittenPdf.h"
#include "support/ImageProbes.h"
#include "ui/printing/CLVPrintAccy.h"
#include "ui/printing/PrintDrawingFile.h"
#include "ui/printing/PrintOperationRunnerQt.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Sizes in points. The margin is the canvas margin around the whole tiling, so page 1 begins at
// (10, 10) in the drawing.
constexpr double kPrintedPageWidth = 100;
constexpr double kPrintedPageHeight = 50;
constexpr double kPrintedMargin = 10;

// A filled box without a line, so its ink ends exactly at the box's edges. The cast selects the
// copy constructor of CLVGraphicStyle, which gives the shape a constant style of its own, apart
// from the mutable one built here.
std::shared_ptr<CLVBezier> printedSquare(const Rect &box, const Color &color)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setDrawsLine(false);
    style.setFillColor(color);
    auto square = std::make_shared<CLVBezier>();
    BezierPath path;
    path.appendRect(box);
    square->setBezPath(path);
    square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    square->invalidateBounds();
    return square;
}

// Allows a difference of up to 7 of 255 in each channel, for rounding on the way through the PDF
// and its rendering. A missing page image or a point past its right or bottom edge counts as no
// match instead of reading outside the image.
bool printedPixelIs(const QImage &image, int x, int y, const QColor &color)
{
    if (image.isNull() || x >= image.width() || y >= image.height())
        return false;
    const QColor found = image.pixelColor(x, y);
    return std::abs(found.red() - color.red()) < 8 && std::abs(found.green() - color.green()) < 8
        && std::abs(found.blue() - color.blue()) < 8;
}

// Six pages of 100 x 50 points, 3 across and 2 down, printing into a PDF file: red on page 3,
// blue on page 4.
class PrintedDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so no test reaches the PDF
        // probes without the tools.
        if (!test::pdfToolsAvailable())
            GTEST_SKIP() << "pdfinfo and pdftoppm are not installed (scripts/install-deps)";
        document.setLayers({layer});
        layer->setLayerLoaded(true);
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        CLVPrintInfo printInfo = document.clvPrintInfo();
        printInfo.setPaperName(QStringLiteral("Custom"));
        printInfo.setPaperSize({kPrintedPageWidth, kPrintedPageHeight});
        printInfo.setOrientation(kLandscapeOrientation);
        // With no paper margins the whole sheet is printable, so one page shows exactly 100 x 50
        // points of the drawing.
        printInfo.setLeftMargin(0);
        printInfo.setRightMargin(0);
        printInfo.setTopMargin(0);
        printInfo.setBottomMargin(0);
        // A save job writes to the path set below, so no printer is needed.
        printInfo.setPrintJobDisposition(QString::fromLatin1(kPrintSaveJob));
        printInfo.setPrintSavePath(printedPath());
        document.setCLVPrintInfo(printInfo);
        CLVPagesSpec pages = document.pagesSpec();
        // Pages are numbered along each row, so page 3 ends the first row and page 4 starts the
        // second.
        pages.setPagesAcross(3);
        pages.setPagesDown(2);
        pages.setCanvasMargin(kPrintedMargin);
        document.setPagesSpec(pages);
        // The left edge is 10 + 2 * 100 + 5 = 215 and page 3 begins at 210, so the square lies 5
        // points in from that page's left and top. The blue one starts at (15, 65), equally far
        // into page 4.
        layer->insertGraphic(printedSquare({kPrintedMargin + 2 * kPrintedPageWidth + 5, kPrintedMargin + 5, 20, 10},
                                           Color::srgb(1, 0, 0)), 0);
        layer->insertGraphic(printedSquare({kPrintedMargin + 5, kPrintedMargin + kPrintedPageHeight + 5, 20, 10},
                                           Color::srgb(0, 0, 1)), 1);
    }

    QString printedPath() const { return folder.filePath(QStringLiteral("printed.pdf")); }
    // Reads the file anew at each call and gives an empty array when it cannot be opened.
    QByteArray printed() const
    {
        QFile file(printedPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every page of the tiling, in order, with the squares where they were drawn.
    void expectSixPrintedPages(const QString &title)
    {
        const QByteArray pdf = printed();
        const std::optional<test::PdfFacts> facts = test::pdfFacts(pdf);
        // A failed assertion here leaves only this helper, not the test that called it; it keeps
        // the empty optional from being read below.
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->pages, 6);
        EXPECT_EQ(facts->creator, QStringLiteral("Velloran"));
        EXPECT_EQ(facts->title, title);
        for (const QSizeF &size : facts->pageSizes)
            EXPECT_EQ(size, QSizeF(kPrintedPageWidth, kPrintedPageHeight));
        // The squares cover x 5 to 25 and y 5 to 15 of their pages, so (10, 10) is inside and (40,
        // 10) is clear of them. The blank spot on page 1 shows that a square is not repeated on
        // other pages.
        EXPECT_TRUE(printedPixelIs(test::pdfPageImage(pdf, 3), 10, 10, Qt::red));
        EXPECT_TRUE(printedPixelIs(test::pdfPageImage(pdf, 3), 40, 10, Qt::white));
        EXPECT_TRUE(printedPixelIs(test::pdfPageImage(pdf, 4), 10, 10, Qt::blue));
        EXPECT_TRUE(printedPixelIs(test::pdfPageImage(pdf, 1), 10, 10, Qt::white));
    }

    // Declared before the document, so the folder and its files are removed only after the
    // document is gone.
    QTemporaryDir folder;
    // The print program's services: its print runner, over Qt Print Support.
    test::FakeDocumentServices services;
    // Built from services, which therefore has to be declared above it.
    CLVDocument document{services};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

TEST_F(PrintedDrawing, aDrawingFilePrintsWithoutAWindow)
{
    // The call below gets only the path and no settings, so paper, tiling and the output path must
    // all come back out of the written file. The expected title is the file's name without its
    // extension.
    const QString path = folder.filePath(QStringLiteral("Site Plan.vlodoc"));
    CLVError error;
    ASSERT_TRUE(document.writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeXML), &error))
        << error.description().toStdString();
    PrintOperationRunnerQt runner;
    services.printRunner = &runner;
    const bool printed = printDrawingFileWithoutWindow(services, path, {}, &error);
    ASSERT_TRUE(printed) << error.description().toStdString();
    expectSixPrintedPages(QStringLiteral("Site Plan"));

    CLVError missing;
    EXPECT_FALSE(printDrawingFileWithoutWindow(services, folder.filePath(QStringLiteral("none.vlodoc")), {}, &missing));
    EXPECT_NE(missing.code(), CLVErrorCode::None);
}

TEST_F(PrintedDrawing, aPrinterThatCannotOpenItsOutputFails)
{
    CLVPrintInfo printInfo = document.clvPrintInfo();
    // Set before the drawing is written, because the path is read from the file. Writing the
    // drawing still succeeds; only the printer fails to open its output, which the PrintOperation
    // code tells apart from a file that cannot be read.
    printInfo.setPrintSavePath(folder.filePath(QStringLiteral("no-such-folder/printed.pdf")));
    document.setCLVPrintInfo(printInfo);
    const QString path = folder.filePath(QStringLiteral("drawing.vlodoc"));
    CLVError error;
    ASSERT_TRUE(document.writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeXML), &error));
    PrintOperationRunnerQt runner;
    services.printRunner = &runner;
    EXPECT_FALSE(printDrawingFileWithoutWindow(services, path, {}, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::PrintOperation);
}

// The printer draws at many dots a point, and the placed page still prints a point a point: a
// 60 x 40 page whose red 30 x 20 box lies 10 in from its left and 5 up from its bottom, placed
// 5 and 2 points into page 1.
TEST_F(PrintedDrawing, aPlacedPdfPagePrintsAtItsSizeAndPlace)
{
    const std::shared_ptr<CLVPDFImage> placed = CLVPDFImage::pdfImageWithData(
        test::handWrittenPdf({"1 0 0 rg 10 5 30 20 re f"}, 60, 40), {kPrintedMargin + 5, kPrintedMargin + 2});
    ASSERT_TRUE(placed);
    // SetUp already placed two graphics, so index 2 puts this one after them.
    layer->insertGraphic(placed, 2);
    CLVError error;
    CLVPrintOperation operation = document.printOperationWithSettings({}, &error);
    // Without panels the operation runs to its end inside runOperation, with nobody there to
    // accept a dialog.
    operation.setShowsPrintPanel(false);
    operation.setShowsProgressPanel(false);
    PrintOperationRunnerQt runner;
    ASSERT_TRUE(operation.runOperation(&runner));
    const QImage page = test::pdfPageImage(printed(), 1);
    // One pixel a point, so the bounds below can be read as points.
    ASSERT_EQ(page.size(), QSize(int(kPrintedPageWidth), int(kPrintedPageHeight)));
    const QRect ink = test::inkBounds(page);
    // Left is 5 + 10 = 15. The box's top lies 40 - 5 - 20 = 15 below the placed page's top, so at
    // 2 + 15 = 17. Adding 30 x 20 gives 45 and 37. QRect's right and bottom name the last pixel
    // inside, hence the + 1. The squares from SetUp are on pages 3 and 4 and add no ink here.
    EXPECT_NEAR(ink.left(), 15, 1);
    EXPECT_NEAR(ink.top(), 17, 1);
    EXPECT_NEAR(ink.right() + 1, 45, 1);
    EXPECT_NEAR(ink.bottom() + 1, 37, 1);
    EXPECT_TRUE(printedPixelIs(page, 30, 27, Qt::red));
}

// The dialog of the interactive print, window-modal on the window, accepted as it stands.
TEST_F(PrintedDrawing, printDialogOpensWindowModalAndPrintsWhenAccepted)
{
    QMainWindow window;
    window.resize(400, 300);
    window.show();
    test::FakeViewHost view;
    test::FakeDocumentController controller(&document, &view);
    document.setGraphicController(&controller);
    document.setDisplayName(QStringLiteral("Untitled Plan"));
    // The runner asks for the window belonging to a document's controller; any other controller
    // gets none.
    PrintOperationRunnerQt runner([&window, &controller](DocumentControllerHost *asked) -> QWidget * {
        return asked == &controller ? &window : nullptr;
    });
    services.printRunner = &runner;

    // Returns while the dialog is still open, so the checks below see the state before anything is
    // printed.
    document.printShowingPrintPanel(true);
    auto *dialog = window.findChild<QPrintDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->minPage(), 1);
    EXPECT_EQ(dialog->maxPage(), 6);
    // The rendering view is held while the dialog waits, and no output exists until it is
    // accepted.
    EXPECT_NE(document.holdRenderingView(), nullptr);
    EXPECT_FALSE(QFile::exists(printedPath()));
    dialog->accept();

    // The document belongs to the fixture and outlives the controller and view of this test, so it
    // has to let go of them here.
    document.setGraphicController(nullptr);
    EXPECT_EQ(document.holdRenderingView(), nullptr);
    EXPECT_FALSE(document.honorPrintMirror());
    expectSixPrintedPages(QStringLiteral("Untitled Plan"));
}

// A job run at once with its dialog (application-modal) offers the drawing's mirroring as the
// window's dialog does, and prints once the dialog is accepted.
TEST(PrintOperationQt, theApplicationModalDialogCarriesTheAccessoryToo)
{
    if (!test::pdfToolsAvailable())
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed (scripts/install-deps)";
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    auto drawing = std::make_shared<CLVDocument>();
    auto layer = std::make_shared<CLVLayer>();
    drawing->setLayers({layer});
    layer->setLayerLoaded(true);
    drawing->setDocLoadPhase(kDocLoadPhaseLoaded);
    CLVPrintInfo printInfo = drawing->clvPrintInfo();
    printInfo.setPrintJobDisposition(QString::fromLatin1(kPrintSaveJob));
    printInfo.setPrintSavePath(printed);
    drawing->setCLVPrintInfo(printInfo);
    PrintOperationRunnerQt runner;
    CLVPrintOperation operation = drawing->printOperationWithSettings({}, nullptr);
    operation.setShowsPrintPanel(true);

    // Stays -1 if no print dialog came up, and is 0 if one came up without the accessory.
    int accessories = -1;
    // Queued before runOperation, which blocks in the dialog's own event loop; the timer fires
    // inside that loop and is what closes the dialog.
    QTimer::singleShot(0, [&accessories] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        accessories = 0;
        // Searches the whole tree of children, since the accessory may sit inside other widgets.
        // The count is taken before accept, while the dialog is surely still there.
        for (QWidget *child : dialog->findChildren<QWidget *>())
            accessories += dynamic_cast<CLVPrintAccy *>(child) ? 1 : 0;
        dialog->accept();
    });
    const bool done = operation.runOperation(&runner);
    EXPECT_TRUE(done);
    EXPECT_EQ(accessories, 1);
    EXPECT_TRUE(QFile::exists(printed));
}

} // namespace
} // namespace velloran
