// Stepping placed PDF images through their pages: wrapping both ways, every selected multi-page
// PDF stepped and undone in one step, single-page PDFs and other graphics left alone, and Repeat
// enabled only for exactly one multi-page PDF.
#include "CanvasTestFixture.h"

#include "canvas/commands/PdfPageStepping.h"
#include "canvas/context/CanvasContext.h"
#include "model/hosts/SwapRoles.h"
#include "platform/UndoManager.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A canvas rectangle that also answers for the PDF page role, with the page count and page number
// kept in plain fields, so the tests can set up any document length and read the page back without
// loading a PDF.
class PdfSteppingTestImage : public test::CanvasTestRect, public PdfPageRole {
public:
    // The rectangle's own answer is passed along, so the image still offers the roles a plain
    // canvas graphic has.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<PdfPageRole>(this, role, test::CanvasTestRect::roleFor(role)); }
    [[nodiscard]] std::int64_t pageCount() const override { return pages; }
    [[nodiscard]] std::int64_t pageNumber() const override { return page; }
    void setPageNumber(std::int64_t number) override { page = number; }

    std::int64_t pages = 1;
    // Pages count from 0, so the range is 0 to pages - 1.
    std::int64_t page = 0;
};

// Makes a 40 by 40 image at the given x and adds it to the document. The count and page are set
// before the graphic goes in.
std::shared_ptr<PdfSteppingTestImage> pdfSteppingImage(test::CanvasFixture &fixture, std::int64_t pages,
                                                       std::int64_t page, double x)
{
    auto image = test::makeCanvasGraphic<PdfSteppingTestImage>({{x, 300}, {40, 40}});
    image->pages = pages;
    image->page = page;
    // Registration is off only around the insertion, so the undo calls in the tests reach page
    // steps and not the adding of the images. It must be switched back on, or the steps would not
    // be recorded.
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(image);
    fixture.document->undoManager().enableUndoRegistration();
    return image;
}

TEST(PdfPageStepping, PagesWrapAtBothEnds)
{
    const struct {
        const char *name;
        std::int64_t page, pages;
        PdfPageStep step;
        std::int64_t expected;
    } rows[] = {
        {"last page, next: the first", 2, 3, PdfPageStep::Next, 0},
        {"first page, previous: the last", 0, 3, PdfPageStep::Previous, 2},
        {"middle, next", 1, 3, PdfPageStep::Next, 2},
        {"middle, previous", 1, 3, PdfPageStep::Previous, 0},
        {"two pages flip", 1, 2, PdfPageStep::Next, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Page 2 of 3 stepped forwards would be 3, past the end, and becomes 0; page 0 stepped
        // back would be -1 and becomes 2.
        EXPECT_EQ(steppedPdfPage(row.page, row.pages, row.step), row.expected);
    }
}

TEST(PdfPageStepping, EverySelectedMultiPagePdfStepsAndOneUndoPutsThemBack)
{
    test::CanvasFixture fixture;
    const auto three = pdfSteppingImage(fixture, 3, 2, 20);
    const auto four = pdfSteppingImage(fixture, 4, 0, 80);
    const auto single = pdfSteppingImage(fixture, 1, 0, 140);
    CLVDocumentView &view = *fixture.view;

    // The selection mixes two multi-page images, a single-page one and a graphic of the fixture's
    // own.
    view.selection().selectGraphics({three, four, single, fixture.top});
    // Repeat asks for exactly one multi-page PDF.
    EXPECT_FALSE(pdfPageStepActionEnabled(canvasContextOf(view)));
    // One call steps both long images by their own counts: 2 of 3 wraps to 0, and 0 of 4 goes to
    // 1.
    ASSERT_TRUE(stepSelectedPdfPages(canvasContextOf(view), PdfPageStep::Next));
    EXPECT_EQ(three->page, 0);
    EXPECT_EQ(four->page, 1);
    EXPECT_EQ(single->page, 0);
    UndoManager &undo = fixture.document->undoManager();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Change PDF page"));
    // Closes the undo step here, so the Previous steps below form a step of their own.
    fixture.endStep();

    // Two steps back before the next endStep: three goes 0, 2, 1 and four goes 1, 0, 3. The first
    // undo then takes both back at once, to 0 and 1, and the second returns to the starting pages
    // 2 and 0.
    ASSERT_TRUE(stepSelectedPdfPages(canvasContextOf(view), PdfPageStep::Previous));
    ASSERT_TRUE(stepSelectedPdfPages(canvasContextOf(view), PdfPageStep::Previous));
    EXPECT_EQ(three->page, 1);
    EXPECT_EQ(four->page, 3);
    fixture.endStep();
    undo.undo();
    EXPECT_EQ(three->page, 0);
    EXPECT_EQ(four->page, 1);
    undo.undo();
    EXPECT_EQ(three->page, 2);
    EXPECT_EQ(four->page, 0);

    view.selection().deselectAll();
    view.selection().selectGraphics({three});
    EXPECT_TRUE(pdfPageStepActionEnabled(canvasContextOf(view)));
    view.selection().deselectAll();
    view.selection().selectGraphics({single});
    EXPECT_FALSE(pdfPageStepActionEnabled(canvasContextOf(view)));
    // With nothing to step, the call reports false and leaves the page as it was.
    EXPECT_FALSE(stepSelectedPdfPages(canvasContextOf(view), PdfPageStep::Next));
    EXPECT_EQ(single->page, 0);
}

} // namespace
} // namespace velloran
