// The rendering view that printing and PDF output draw: its pages over the canvas, layered
// output, which graphics it draws and how it mirrors a page.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"
#include "PagesTestSupport.h"

#include "model/graphic/DrawsForScreen.h"
#include "model/document/CLVRenderingView.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::PageTiling;
using test::TestBoxGraphic;

// Width and height differ so that swapped axes would show up in the expected origins.
constexpr double kViewPageWidth = 100;
constexpr double kViewPageHeight = 50;
constexpr double kViewMargin = 10;

Rect canvasFrame(CLVDocument &document)
{
    return {{0, 0}, document.canvasSize()};
}

TEST(RenderingView, pageRectanglesTileTheCanvas)
{
    struct Row {
        const char *name;
        bool acrossFirst;
        double usableColumns; // the canvas's usable width in page widths
        Index page;
        Point origin;
    };
    // Pages count from 1. Across first with three columns, page 5 has index 4, which is row 1 and
    // column 1, so its origin is (100 + 10, 50 + 10). Down first with two rows, index 4 is column
    // 2 and row 0, giving (210, 10). In the 1.995 and 1.98 rows, page 2 shows the column count: it
    // lands beside page 1 if two columns fit, and below it if only one does.
    const Row rows[] = {
        {"across first: page 5 is the second column of the second row", true, 3, 5,
         {kViewPageWidth + kViewMargin, kViewPageHeight + kViewMargin}},
        {"down first: page 5 is the first row of the third column", false, 3, 5, {2 * kViewPageWidth + kViewMargin, kViewMargin}},
        {"1.995 page widths still hold two columns", true, 1.995, 2, {kViewPageWidth + kViewMargin, kViewMargin}},
        {"1.98 page widths hold one column", true, 1.98, 2, {kViewMargin, kViewPageHeight + kViewMargin}},
        {"a page beyond the canvas starts at zero", true, 3, 7, {0, 0}},
        {"page 0 starts at zero", true, 3, 0, {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVDocument document;
        test::layOutPages(document, {.page = {kViewPageWidth, kViewPageHeight}, .across = 3, .down = 2,
                                     .acrossFirst = row.acrossFirst, .margin = kViewMargin});
        CLVRenderingView view(canvasFrame(document), {}, &document);
        // The margin is added on both sides, so three usable columns make the bounds 320 wide. The
        // number of columns comes from these bounds, which is how a row can ask for a fraction of
        // a page.
        view.setBounds({0, 0, row.usableColumns * kViewPageWidth + 2 * kViewMargin, 2 * kViewPageHeight + 2 * kViewMargin});
        // A page out of range loses only its origin; the rectangle keeps the full page size.
        EXPECT_EQ(view.rectForPage(row.page), (Rect{row.origin, {kViewPageWidth, kViewPageHeight}}));
    }
}

// Three graphic lists stand for three layers of six pages each, 18 in all. Page 8 is therefore the
// second page of the second layer and has the same rectangle as page 2.
TEST(RenderingView, layeredOutputRepeatsTheTilingPerPageLayer)
{
    CLVDocument document;
    test::layOutPages(document, {.page = {kViewPageWidth, kViewPageHeight}, .across = 3, .down = 2, .margin = kViewMargin});
    CLVRenderingView view(canvasFrame(document), {}, {{}, {}, {}}, &document);
    const CLVRenderingView::PageRange range = view.knowsPageRange();
    EXPECT_EQ(range.first, 1);
    EXPECT_EQ(range.count, 18);
    EXPECT_EQ(view.rectForPage(8), (Rect{kViewPageWidth + kViewMargin, kViewMargin, kViewPageWidth, kViewPageHeight}));
    // These read the state left by the rectForPage call just above, so the order matters. The
    // layer counts from 0 and the page from 1.
    EXPECT_EQ(view.currLayer(), 1u);
    EXPECT_EQ(view.currPage(), 2u);
}

// Counts the centre marks asked of it and records whether drawing was for the screen at that
// moment.
class CentreMarkedBox : public TestBoxGraphic {
public:
    bool markCenter() const override { return true; }
    void drawMarkCenter() override
    {
        ++centreMarks;
        sawScreenDrawing = drawsForScreen();
    }
    int centreMarks = 0;
    // Starts as true so that a false afterwards proves the mark was drawn with screen drawing
    // switched off.
    bool sawScreenDrawing = true;
};

struct DrawnPage {
    DrawnPage() { test::layOutPages(shown.document, {.page = {kViewPageWidth, kViewPageHeight}, .margin = 0}); }
    // Draws the whole page through the view into an image of the page.
    QImage draw(const CLVDocument::GraphicList &graphics)
    {
        // The context is created outside the inner block because it must outlive both the scope
        // and the view, and the image is taken only once they are gone.
        std::unique_ptr<GraphicsContext> context =
            GraphicsContext::makeImageContext({kViewPageWidth, kViewPageHeight});
        {
            const GraphicsContextScope scope(*context);
            CLVRenderingView view({0, 0, kViewPageWidth, kViewPageHeight}, graphics, &shown.document);
            view.drawRect(view.rectForPage(1));
        }
        return context->takeImage();
    }
    test::ShownDocument shown;
};

TEST(RenderingView, guidesDrawOnlyWhileActiveAndCentreMarksFollowTheLayer)
{
    DrawnPage page;
    auto guides = std::make_shared<CLVLayer>();
    // The view tells a guides layer by this name.
    guides->setLayerName(QString::fromLatin1(kGuidesLayerName));
    page.shown.document.addLayer(guides);
    auto guide = TestBoxGraphic::make({5, 5, 10, 10});
    guides->insertGraphic(guide, 0);
    auto marked = page.shown.add(std::make_shared<CentreMarkedBox>());
    marked->box = {20, 20, 10, 10};
    // The box is changed after the graphic was added, so bounds worked out before that would be
    // stale.
    marked->invalidateBounds();

    (void)page.draw({guide, marked});
    EXPECT_EQ(guide->draws, 0);
    EXPECT_EQ(marked->centreMarks, 1);
    EXPECT_FALSE(marked->sawScreenDrawing);
    // The view must put the screen setting back once it has finished drawing.
    EXPECT_TRUE(drawsForScreen());

    // Both changes come before the second draw: the guides layer becomes active, and the marked
    // box's own layer hides its dimensions.
    page.shown.document.setActiveLayer(guides.get());
    page.shown.layer->setHideDimensions(true);
    (void)page.draw({guide, marked});
    EXPECT_EQ(guide->draws, 1);
    // The counters run on over both draws, so the box was drawn again while its centre mark was
    // not.
    EXPECT_EQ(marked->draws, 2);
    EXPECT_EQ(marked->centreMarks, 1);
}

TEST(RenderingView, printMirroringReflectsThePageAboutItsCentre)
{
    struct Row {
        const char *name;
        bool honor;
        bool x;
        bool y;
        QPoint red;
        QPoint empty;
    };
    // The box covers the page's top-left quarter.
    const Row rows[] = {
        {"no mirroring outside a job", false, true, true, {10, 10}, {90, 40}},
        {"x mirror: left to right", true, true, false, {90, 10}, {10, 10}},
        {"y mirror: top to bottom", true, false, true, {10, 40}, {10, 10}},
        {"both: a half turn", true, true, true, {90, 40}, {10, 10}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new document for each row keeps mirror settings from carrying over.
        DrawnPage page;
        CLVPrintInfo printInfo = page.shown.document.clvPrintInfo();
        printInfo.setXPrintMirror(row.x);
        printInfo.setYPrintMirror(row.y);
        // The print info above is a copy, so the mirror flags reach the document only through this
        // call.
        page.shown.document.setCLVPrintInfo(printInfo);
        page.shown.document.setHonorPrintMirror(row.honor);
        auto box = page.shown.add(test::filledBox({0, 0, kViewPageWidth / 2, kViewPageHeight / 2}, test::kPagesTestRed));
        const QImage image = page.draw({box});
        // The box is 50 by 25, so a point 10 in from the left ends up at 100 - 10 = 90 under an x
        // mirror, and one 10 down at 50 - 10 = 40 under a y mirror.
        EXPECT_EQ(image.pixelColor(row.red), QColor(255, 0, 0));
        // Zero alpha shows that nothing was painted there, so the box has moved rather than been
        // drawn twice.
        EXPECT_EQ(image.pixelColor(row.empty).alpha(), 0);
    }
}

} // namespace
} // namespace velloran
