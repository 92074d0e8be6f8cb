// PDF pasted and dropped on the canvas: pages laid on the page tiles in numbering order as one
// "Paste" step, a typeset equation's PDF as one picture centred on the point keeping its source,
// and damaged bytes refused with nothing changed.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/context/CanvasBeep.h"
#include "model/image/CLVPDFImage.h"
#include "model/document/PageTileOffset.h"
#include "platform/UndoManager.h"
#include "support/HandWrittenPdf.h"
#include "support/widgets/ViewportDrop.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Feeds PDFs written by the test helpers to the canvas by four routes: buildMultiPagePDFWithData
// and placePdfData called directly, a paste from a QMimeData, and a drop on the viewport. The
// pictures made are then collected from the active layer in layer order, which the tests expect to
// be page order. Undo steps are closed with endStep around a paste or drop whose step is examined.
std::vector<std::shared_ptr<CLVPDFImage>> pdfPastePages(const CanvasFixture &fixture)
{
    std::vector<std::shared_ptr<CLVPDFImage>> found;
    for (const std::shared_ptr<CLVGraphic> &graphic : fixture.document->activeLayer()->graphics()) {
        if (auto page = std::dynamic_pointer_cast<CLVPDFImage>(graphic))
            found.push_back(page);
    }
    return found;
}

// The caller owns the result; the tests here put it into a unique_ptr at once.
QMimeData *pdfPasteMimeData(const QByteArray &pdf)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/pdf"), pdf);
    return data;
}

// An equation's PDF: a page with the annotation in front of its cross-reference table.
QByteArray pdfPasteEquation(const QString &source)
{
    LatexitEquation equation;
    equation.setSourceText(source);
    // The source text and the PDF are both set before the annotated data is asked for, since that
    // data has to carry the two together. The page is 40 by 20 and its one rectangle fills it.
    equation.setPDFData(handWrittenPdf({"0 g 0 0 40 20 re f"}, 40, 20));
    return equation.annotatedPDFData();
}

// The canvas with the drawing window's drop handler.
struct DropDestinationCanvasForPdf : CanvasFixture {
    // The view belongs to the base class and so exists before drops is built on it. The view is
    // handed the address of a member, so the destructor clears the handler first: drops is
    // destroyed next, while the view is still alive.
    DropDestinationCanvasForPdf() : drops(*view) { view->clipboardState().setDropHandler(&drops); }
    ~DropDestinationCanvasForPdf() { view->clipboardState().setDropHandler(nullptr); }
    CanvasDropDestination drops;
};

// Page indexes count from 0. With two pages across and numbering across first, index 2 starts the
// second row at (0, height).
TEST(CanvasPdfPaste, pageOffsetsFollowTheDrawingsNumbering)
{
    CanvasFixture fixture;
    const Size page = fixture.document->pageSize();
    // This is a copy of the drawing's setting; changes to it take effect when it is set back on
    // the document.
    CLVPagesSpec pages = fixture.document->pagesSpec();
    pages.setPagesAcross(2);
    pages.setNumberAcrossFirst(true);
    fixture.document->setPagesSpec(pages);
    EXPECT_EQ(pageTileOffset(*fixture.document, 0), (Point{0, 0}));
    EXPECT_EQ(pageTileOffset(*fixture.document, 1), (Point{page.width, 0}));
    EXPECT_EQ(pageTileOffset(*fixture.document, 2), (Point{0, page.height})) << "page 3 below page 1";
    // Numbering now runs down columns of three. Index 4 gives column 4 / 3 = 1 and row 4 % 3 = 1,
    // which is one page width across and one page height down.
    pages.setPagesDown(3);
    pages.setNumberAcrossFirst(false);
    fixture.document->setPagesSpec(pages);
    EXPECT_EQ(pageTileOffset(*fixture.document, 4), (Point{page.width, page.height}));
}

// Steps of one tile would not be enough here: with a tile 600 wide the pages are 900 wide, and
// neighbours 600 apart would overlap by 300.
TEST(CanvasPdfPaste, seventeenPagesLargerThanTheDrawingsPageLieApartEachShowingItsPage)
{
    CanvasFixture fixture;
    const Size tile = fixture.document->pageSize();
    ASSERT_GT(tile.width, 0);
    // Pages a tile and a half wide and high: on the tiles themselves they would lie over each other.
    const int width = int(tile.width * 1.5), height = int(tile.height * 1.5);
    QList<QByteArray> contents;
    for (int page = 0; page < 17; ++page)
        contents << "0 g 0 0 10 10 re f";
    ASSERT_TRUE(buildMultiPagePDFWithData(*fixture.view, handWrittenPdf(contents, width, height), {0, 0}));
    const auto placed = pdfPastePages(fixture);
    ASSERT_EQ(placed.size(), 17U);
    // Compares each page with every later one, 17 * 16 / 2 = 136 pairs, so pages in different rows
    // are covered as well as neighbours.
    for (std::size_t one = 0; one < placed.size(); ++one) {
        EXPECT_EQ(placed[one]->pageNumber(), std::int64_t(one));
        for (std::size_t other = one + 1; other < placed.size(); ++other) {
            const Rect a = placed[one]->hiddenBounds(), b = placed[other]->hiddenBounds();
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Shared edges are allowed, and the 1e-6 absorbs rounding.
            const bool apart = a.maxX() <= b.minX() + 1e-6 || b.maxX() <= a.minX() + 1e-6 || a.maxY() <= b.minY() + 1e-6
                               || b.maxY() <= a.minY() + 1e-6;
            EXPECT_TRUE(apart) << "pages " << one + 1 << " and " << other + 1 << " overlap";
        }
    }
}

TEST(CanvasPdfPaste, aThreePagePdfPastesOnThePageTilesAsOneStep)
{
    CanvasFixture fixture;
    CLVPagesSpec pages = fixture.document->pagesSpec();
    pages.setPagesAcross(2);
    fixture.document->setPagesSpec(pages);
    fixture.view->setLastFocusClickPoint({100, 50});
    fixture.view->setLastFocusClickValid(true);
    const Size tile = fixture.document->pageSize();
    fixture.endStep();

    const std::unique_ptr<QMimeData> data(pdfPasteMimeData(handWrittenPdf({"0 g", "0 g", "1 0 0 rg 0 0 9 9 re f"})));
    ASSERT_TRUE(pasteMimeDataOnCanvas(*fixture.view, *data, 1));
    fixture.endStep();
    const auto placed = pdfPastePages(fixture);
    ASSERT_EQ(placed.size(), 3U);
    // The other pages are measured from the first one, so the test does not depend on where the
    // paste point puts it.
    const Point first = placed[0]->hiddenBounds().origin;
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(placed[index]->pageNumber(), std::int64_t(index));
        // No page size was passed to handWrittenPdf, and its pages come out 200 by 100. The
        // pictures keep that size, while the distance between them is taken from the drawing's
        // tile.
        EXPECT_EQ(placed[index]->hiddenBounds().size, (Size{200, 100}));
    }
    const auto selected = fixture.view->selection().selectedGraphics();
    EXPECT_EQ(selected.size(), 3U) << "the pages are selected";
    EXPECT_EQ(placed[1]->hiddenBounds().origin, (Point{first.x + tile.width, first.y}));
    EXPECT_EQ(placed[2]->hiddenBounds().origin, (Point{first.x, first.y + tile.height}));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Paste"));
    fixture.document->undoManager().undo();
    EXPECT_TRUE(pdfPastePages(fixture).empty()) << "the pages are one step";
}

// Both equations go to the same point and must both be centred there, so the second is not shifted
// to clear the first. Different sources show that each picture holds its own.
TEST(CanvasPdfPaste, anEquationsPdfBecomesOnePictureKeepingItsSource)
{
    CanvasFixture fixture;
    const Point point{300, 200};
    ASSERT_TRUE(placePdfData(*fixture.view, pdfPasteEquation(QStringLiteral("a^2+b^2")), point));
    ASSERT_TRUE(placePdfData(*fixture.view, pdfPasteEquation(QStringLiteral("\\sqrt{2}")), point));
    const auto placed = pdfPastePages(fixture);
    ASSERT_EQ(placed.size(), 2U);
    for (const auto &equation : placed)
        EXPECT_EQ(equation->hiddenBounds().center(), point) << "centred on the point";
    // Both pointers are checked before the lines below dereference them.
    ASSERT_TRUE(placed[0]->latexitEquation() && placed[1]->latexitEquation());
    EXPECT_EQ(placed[0]->latexitEquation()->sourceText(), QStringLiteral("a^2+b^2"));
    EXPECT_EQ(placed[1]->latexitEquation()->sourceText(), QStringLiteral("\\sqrt{2}")) << "each its own";
    EXPECT_EQ(placed[1]->latexEquationSourceText(), QStringLiteral("\\sqrt{2}"));
}

TEST(CanvasPdfPaste, damagedPdfIsRefusedByPasteAndDropChangingNothing)
{
    DropDestinationCanvasForPdf canvas;
    const QByteArray pdf = handWrittenTwoPagePdf();
    // The three cases are a real PDF cut to its first third, which loses the cross-reference table
    // at its end, a header followed by nonsense, and no bytes at all.
    for (const QByteArray &bad : {pdf.left(pdf.size() / 3), QByteArray("%PDF-1.7\ngarbage"), QByteArray()}) {
        SCOPED_TRACE(bad.left(12).toStdString());
        const std::unique_ptr<QMimeData> data(pdfPasteMimeData(bad));
        const std::size_t graphics = canvas.document->activeLayer()->graphics().size();
        EXPECT_FALSE(pasteMimeDataOnCanvas(*canvas.view, *data, 2));
        // The result of the drop is not examined; what counts is the unchanged number of graphics,
        // which covers the paste before it too.
        dropsOnWidget(canvas.view->viewport(), *data, QPoint(100, 100));
        canvas.endStep();
        EXPECT_EQ(canvas.document->activeLayer()->graphics().size(), graphics);
    }
    // The same page whole is dropped as its two pages.
    const std::unique_ptr<QMimeData> data(pdfPasteMimeData(pdf));
    EXPECT_TRUE(dropsOnWidget(canvas.view->viewport(), *data, QPoint(100, 100)));
    canvas.endStep();
    EXPECT_EQ(pdfPastePages(canvas).size(), 2U);
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Paste"));

    // A PDF file dropped brings its pages too; a damaged one nothing.
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.pdf"));
    for (const auto &[path, bytes] : {std::pair{whole, pdf}, std::pair{damaged, QByteArray("%PDF-1.4\nnothing")}}) {
        QFile file(path);
        // The file is closed at the end of each round, so both are fully written before the drop
        // reads them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QMimeData files;
    // The damaged file comes first, so the drop has to go on to the next file after a failure and
    // still report success.
    files.setUrls({QUrl::fromLocalFile(damaged), QUrl::fromLocalFile(whole)});
    EXPECT_TRUE(dropsOnWidget(canvas.view->viewport(), files, QPoint(100, 100)));
    canvas.endStep();
    // Two pages from the drop of the whole PDF above and two from the whole file make four; the
    // damaged file adds none.
    EXPECT_EQ(pdfPastePages(canvas).size(), 4U);
}

} // namespace
} // namespace velloran::test
