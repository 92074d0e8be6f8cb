// Equations pasted from an equation editor's own clipboard kind: a keyed archive made apart from
// the program (tests/canvas/data/equations/make-fixtures.py). Each equation becomes its own
// picture centred on the middle of the view, keeping its source; damaged or hostile archives paste
// nothing and change nothing. One equation copied alone goes back to the clipboard as its own
// annotated PDF, at once and with nothing promised.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "canvas/clipboard/CanvasPendingPasteboards.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/LatexitEquationArchive.h"
#include "support/HandWrittenPdf.h"
#include "support/TestData.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A failed open is recorded without stopping the test: the read then yields an empty array and the
// caller carries on. The recorded failure matters in the damaged-archive test, where empty bytes
// would satisfy the "pastes nothing" checks for the wrong reason.
QByteArray equationsFixture(const char *name)
{
    QFile file(testDataPath(QStringLiteral("equations/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// What an equation editor offers: its own kind and, beside it, a PDF the canvas accepts.
std::unique_ptr<QMimeData> equationsMimeData(const QByteArray &archive)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("LatexitEquationsPboardType"), archive);
    // Both kinds are offered together so that a test can tell which one the paste took: falling
    // back to this PDF would add one picture without an equation, where the good archive gives
    // two.
    data->setData(QStringLiteral("application/pdf"), handWrittenPdf({"0 g 0 0 9 9 re f"}));
    return data;
}

// The result keeps the layer's order, which the tests rely on when they index the first and second
// equation. Graphics of other kinds fail the cast and are left out. The shared pointers keep the
// pictures alive after an undo takes them off the layer.
std::vector<std::shared_ptr<CLVPDFImage>> equationPictures(const CanvasFixture &fixture)
{
    std::vector<std::shared_ptr<CLVPDFImage>> found;
    for (const std::shared_ptr<CLVGraphic> &graphic : fixture.document->activeLayer()->graphics()) {
        if (auto picture = std::dynamic_pointer_cast<CLVPDFImage>(graphic))
            found.push_back(picture);
    }
    return found;
}

TEST(LatexEquationsPaste, twoEquationsBecomeTwoPicturesOnTheVisibleCentreEachWithItsSource)
{
    CanvasFixture fixture;
    // The last click does not place pictures: they land in the middle of the view.
    fixture.view->setLastFocusClickPoint({300, 200});
    fixture.view->setLastFocusClickValid(true);
    // Read before the paste, so the expected centre cannot be affected by anything the paste does
    // to the view.
    const Point point = fixture.view->canvasGeometry().currentScreenCenter();
    // Closes the step here so that the paste gets a step of its own, which the single undo at the
    // end depends on.
    fixture.endStep();

    ASSERT_TRUE(pasteMimeDataOnCanvas(*fixture.view, *equationsMimeData(equationsFixture("two-equations.plist")), 1));
    fixture.endStep();
    const auto pictures = equationPictures(fixture);
    // A wrong count has to stop the test, because both entries are indexed below.
    ASSERT_EQ(pictures.size(), 2U) << "the equations, not the PDF offered beside them";
    // The two sizes differ, so these checks also fix the order in which the archive's equations
    // are placed.
    EXPECT_EQ(pictures[0]->hiddenBounds().size, (Size{40, 20}));
    EXPECT_EQ(pictures[1]->hiddenBounds().size, (Size{60, 30}));
    for (const auto &picture : pictures) {
        // Both pictures share one centre and so overlap. For a centre (x, y), the 40 by 20 picture
        // starts at (x - 20, y - 10) and the 60 by 30 one at (x - 30, y - 15).
        EXPECT_EQ(picture->hiddenBounds().center(), point);
        // Stops the test before the checks below dereference a missing equation.
        ASSERT_TRUE(picture->latexitEquation());
    }
    EXPECT_EQ(pictures[0]->latexitEquation()->sourceText(), QStringLiteral("a^2+b^2"));
    EXPECT_EQ(pictures[1]->latexitEquation()->sourceText(), QStringLiteral("\\sqrt{2}")) << "a styled string";
    EXPECT_TRUE(pictures[1]->latexitEquation()->pdfData().startsWith("%PDF"));
    fixture.document->undoManager().undo();
    EXPECT_TRUE(equationPictures(fixture).empty()) << "one step";
}

TEST(LatexEquationsPaste, damagedAndHostileArchivesPasteNothing)
{
    CanvasFixture fixture;
    // The count is compared rather than tested for zero, so the check holds whatever the fixture
    // puts on the layer.
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    for (const char *name : {"truncated.plist", "root-out-of-range.plist", "refers-to-itself.plist",
                             "no-equation-with-pdf.plist", "plain-array.plist", "cycle.plist", "nested-deep.plist"}) {
        SCOPED_TRACE(name);
        const QByteArray archive = equationsFixture(name);
        // The reader is checked on its own first, which tells a fault in parsing from one in the
        // paste command.
        EXPECT_TRUE(latexitEquationsFromArchiveData(archive).empty());
        // The paste must report failure although an acceptable PDF lies beside the archive: a
        // refused archive does not fall back to the other kind.
        EXPECT_FALSE(pasteMimeDataOnCanvas(*fixture.view, *equationsMimeData(archive), 2));
        fixture.endStep();
        EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
    }
    // Every prefix of a good archive is refused or read whole, never past its end.
    const QByteArray good = equationsFixture("two-equations.plist");
    // The cuts fall at 0, 7, 14 and so on, below the full size. At most two equations may come
    // out, since a cut near the end can leave one or both readable.
    for (qsizetype length = 0; length < good.size(); length += 7)
        EXPECT_LE(latexitEquationsFromArchiveData(good.left(length)).size(), 2U);
}

TEST(LatexEquationsCopy, oneEquationCopiedAloneIsItsAnnotatedPdfWithNothingPromised)
{
    CanvasFixture fixture;
    ASSERT_TRUE(pasteMimeDataOnCanvas(*fixture.view, *equationsMimeData(equationsFixture("two-equations.plist")), 1));
    fixture.endStep();
    const auto pictures = equationPictures(fixture);
    ASSERT_EQ(pictures.size(), 2U);
    // A placed PDF whose bytes carry an equation's annotation, without the record of it.
    const auto marked = CLVPDFImage::pdfImageWithData(
        handWrittenPdf({"0 g 0 0 5 5 re f"}, 30, 10)
        + "\nobj\n<<\n/Preamble (ESannopESannopend)\n/Subject (ESannotx+yESannotend)\n>>\nendobj\n");
    // This is the premise of the second row: the picture loads but holds no equation, so a source
    // found after copying must have been read from the PDF's bytes.
    ASSERT_TRUE(marked && !marked->latexitEquation());
    fixture.document->addGraphic(marked);
    // The same drawing and page size as the picture above, without the appended annotation, so the
    // annotation alone accounts for their different results.
    const auto plain = CLVPDFImage::pdfImageWithData(handWrittenPdf({"0 g 0 0 5 5 re f"}, 30, 10));
    ASSERT_TRUE(plain);
    fixture.document->addGraphic(plain);

    // A null source marks a row whose PDF is promised rather than given at once. Its page size is
    // then not looked at.
    const struct Row {
        const char *name;
        CLVDocumentView::GraphicList copied;
        const char *source; // of the PDF given at once; none when the PDF is promised
        Size page;
    } rows[] = {
        {"a pasted equation", {pictures[0]}, "a^2+b^2", {40, 20}},
        {"a picture read as an equation from its PDF", {marked}, "x+y", {30, 10}},
        {"two equations", {pictures[0], pictures[1]}, nullptr, {}},
        {"a PDF without an equation", {plain}, nullptr, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row must copy exactly its own graphics. One left selected from the row before would
        // turn a lone equation into a selection of two.
        fixture.view->selection().clearSelection();
        for (const auto &graphic : row.copied)
            fixture.view->selection().selectGraphic(graphic);
        copyAction(*fixture.view);
        const CanvasCopyMimeData *item = fixture.view->clipboardState().pendingPasteboards().pendingItem(QClipboard::Clipboard);
        ASSERT_NE(item, nullptr);
        const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(offered, nullptr);
        const QStringList formats = offered->formats();
        EXPECT_EQ(formats.front(), QStringLiteral("application/x-velloran-copy"));
        // With two graphics, or with no equation, the ordinary copy applies: the PDF is promised
        // and TIFF is offered. No bytes are read here, so the row ends early.
        if (!row.source) {
            EXPECT_TRUE(item->promisedTypes().contains(QStringLiteral("application/pdf")));
            EXPECT_TRUE(formats.contains(QStringLiteral("image/tiff")));
            continue;
        }
        EXPECT_TRUE(item->promisedTypes().isEmpty());
        EXPECT_EQ(formats.back(), QStringLiteral("application/pdf")) << "written last, after every other kind";
        // The picture kinds that an ordinary copy may offer must be absent, so that the annotated
        // PDF is what a receiver finds.
        for (const char *kind : {"image/tiff", "image/png", "application/x-velloran-icon-graphic"})
            EXPECT_FALSE(formats.contains(QString::fromLatin1(kind))) << kind;
        // Taken from the system clipboard's data rather than from the pending item, as a receiving
        // program would get it.
        const QByteArray pdf = offered->data(QStringLiteral("application/pdf"));
        const std::optional<LatexitEquation> equation = LatexitEquation::withAnnotatedPDFData(pdf);
        ASSERT_TRUE(equation) << "the source travels inside the PDF";
        EXPECT_EQ(equation->sourceText(), QString::fromLatin1(row.source));
        const auto page = CLVPDFImage::pdfImageWithData(pdf);
        ASSERT_TRUE(page) << "still a PDF a reader opens";
        // The page keeps the picture's own size, 40 by 20 for the pasted equation and 30 by 10 for
        // the marked one, so carrying the source does not alter the page.
        EXPECT_EQ(page->pdfBounds().size, row.page);
    }
    // This was null before the rows ran, so the record was gained by copying alone.
    ASSERT_TRUE(marked->latexitEquation()) << "the picture keeps the equation read from its PDF";
    EXPECT_EQ(marked->latexitEquation()->sourceText(), QStringLiteral("x+y"));
}

} // namespace
} // namespace velloran::test
