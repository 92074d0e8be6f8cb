/*
 * Drives the page layout panel through its fields, boxes and slider and checks the pages spec that
 * it writes to the document. Entries are typed in inches and read back in points after a flush of
 * the sync manager. Some tests follow an edit further, into the layers and graphics that a new
 * canvas margin moves, or into a page setup panel open on the same document. The diagram's layout
 * functions are checked alone first and then against a grabbed image of the panel.
 */
#include "ui/pagelayout/CLVPagesPanel.h"

#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/layer/CLVLayer.h"
#include "model/page/PaperCatalogue.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/GraphicsContextColor.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"
#include "support/RecordingNotificationObserver.h"
#include "support/widgets/PanelLayoutChecks.h"
#include "ui/pagelayout/PagesDiagram.h"
#include "ui/pagesetup/CLVPInfoPanel.h"
#include "ui/panels/CLVColorWell.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

// Keeps a document, its fake controller and one panel for each test. The document holds the
// controller by address and outlives it among the members, so TearDown clears that link after the
// panel is gone.
class PagesPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUsesMetricSystem(false);
        setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
        setUserDefault<CLVPagesSpec>(CLVPagesSpec::pagesSpecOfUserDefaults());
        document->setGraphicController(&controller);
        palette = std::make_unique<CLVPagesPanel>();
        palette->window()->show();
        // Without an active window the fields would not get the keyboard focus that type() needs.
        QApplication::setActiveWindow(palette->window());
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        document->setGraphicController(nullptr);
        setUsesMetricSystem(std::nullopt);
        setUserDefault<CLVPagesSpec>(CLVPagesSpec::pagesSpecOfUserDefaults());
    }
    // Replaces the field's whole text, commits it with Return and flushes, so that the document
    // and the panel are up to date when the caller reads them.
    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        syncManager().flush();
    }
    // Works on a copy of the current spec, so flags set earlier, such as page breaks, survive. The
    // margin does not: a call without the third argument sets it to 0.
    void setPages(std::int64_t across, std::int64_t down, double margin = 0)
    {
        CLVPagesSpec pages = document->pagesSpec();
        pages.setPagesAcross(across);
        pages.setPagesDown(down);
        pages.setCanvasMargin(margin);
        document->setPagesSpec(pages);
        palette->syncPanel();
    }
    void endStep() { document->undoManager().closeEventGroup(); }
    QString undoName() const { return document->undoManager().undoActionName(); }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{document.get(), &view};
    std::unique_ptr<CLVPagesPanel> palette;
};

TEST_F(PagesPanelTest, PageCountsBelowTwoGiveOneAndHugeOnesStopAtTheStoredLimit)
{
    struct CountRow {
        const char *typed;
        std::int64_t count;
    };
    // Zero and negative counts become 1, while a count that is too large is cut to the limit
    // instead of being reset.
    const CountRow rows[] = {{"3", 3}, {"0", 1}, {"-4", 1}, {"1000", 1000}, {"5000", kMaximumPagesPerSide}};
    for (const CountRow &row : rows) {
        SCOPED_TRACE(row.typed);
        // Starting from two across makes each row a real change, so the undo name belongs to this
        // entry.
        setPages(2, 2);
        type(palette->pagesAcrossField(), QString::fromLatin1(row.typed));
        EXPECT_EQ(document->pagesSpec().pagesAcross(), row.count);
        EXPECT_EQ(undoName(), QStringLiteral("Change Pages Across"));
        endStep();
    }
    // The Page Setup palette's preview page follows a shrinking tiling.
    CLVPInfoPanel pageSetup;
    pageSetup.setMainWindowDocument(document);
    CLVPrintInfo printInfo = document->clvPrintInfo();
    printInfo.setPreviewPageNumber(4);
    document->setCLVPrintInfo(printInfo);
    setPages(2, 2);
    type(palette->pagesAcrossField(), QStringLiteral("1"));
    EXPECT_EQ(document->clvPrintInfo().previewPageNumber(), 1);
    endStep();
    setPages(2, 2);
    type(palette->pagesDownField(), QStringLiteral("4"));
    EXPECT_EQ(document->pagesSpec().pagesDown(), 4);
    EXPECT_EQ(undoName(), QStringLiteral("Change Pages Down"));
    endStep();
    // The group was closed after the edit, so one undo takes the four pages down back to two.
    document->undoManager().undo();
    EXPECT_EQ(document->pagesSpec().pagesDown(), 2);
}

TEST_F(PagesPanelTest, OnePageDisablesTheBreakAndNumberingBoxes)
{
    // The flags are stored before the tiling is set, because setPages copies the spec as it finds
    // it.
    CLVPagesSpec pages = document->pagesSpec();
    pages.setShowPageBreaks(true);
    pages.setNumberAcrossFirst(true);
    document->setPagesSpec(pages);
    setPages(1, 1);
    EXPECT_FALSE(palette->showBreaksBox()->isEnabled());
    EXPECT_FALSE(palette->showBreaksBox()->isChecked());
    EXPECT_FALSE(palette->numberAcrossFirstBox()->isEnabled());
    // With a second page the box is ticked again: the single page only hid the stored flag and did
    // not clear it.
    setPages(2, 1);
    EXPECT_TRUE(palette->showBreaksBox()->isEnabled());
    EXPECT_TRUE(palette->showBreaksBox()->isChecked());
    palette->showBreaksBox()->click();
    EXPECT_FALSE(document->pagesSpec().showPageBreaks());
    EXPECT_EQ(undoName(), QStringLiteral("Change Show Pagebreaks"));
}

TEST_F(PagesPanelTest, MarginsOutOfRangeGiveZeroAndSmallChangesAreIgnored)
{
    struct MarginRow {
        const char *name;
        double from;
        const char *typed; // inches
        double margin;
    };
    // The upper limit is 3000 points, and 41.7 inches is 3002.4, so the margin becomes 0 instead
    // of 3000. An entry of 0.146 inches is 10.512 points, only about half a point from the current
    // 10, and is ignored.
    const MarginRow rows[] = {
        {"beyond 3000 points", 36, "41.7", 0},
        {"negative", 36, "-1", 0},
        {"half a point", 10, "0.146", 10},
        {"one inch", 0, "1", 72},
    };
    for (const MarginRow &row : rows) {
        SCOPED_TRACE(row.name);
        setPages(1, 1, row.from);
        type(palette->canvasMarginField(), QString::fromLatin1(row.typed));
        EXPECT_NEAR(document->pagesSpec().canvasMargin(), row.margin, 1e-9);
        endStep();
    }
    // A margin of a tenth of a point counts as none for the colour wells, which stay disabled.
    setPages(1, 1, 0.1);
    EXPECT_FALSE(palette->canvasColorWell()->isEnabled());
    EXPECT_FALSE(palette->canvasBorderColorWell()->isEnabled());
    setPages(1, 1, 36);
    EXPECT_TRUE(palette->canvasColorWell()->isEnabled());
}

TEST_F(PagesPanelTest, ANewMarginMovesEveryLayerAndItsGraphicsInOneStep)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({10, 20, 30, 40});
    rectangle->invalidateBounds();
    document->layers().front()->insertGraphic(rectangle, kNotFound);
    // The second layer is empty, which shows that a layer's origin moves even when it has no
    // graphics to carry along.
    auto upper = std::make_shared<CLVLayer>();
    upper->setLayerLoaded(true);
    document->insertLayer(upper, 1);
    setPages(1, 1, 0);

    // Half an inch is 36 points. Both layer origins go from 0 to 36 and the rectangle from (10,
    // 20) to (46, 56), with its size unchanged.
    type(palette->canvasMarginField(), QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(document->pagesSpec().canvasMargin(), 36);
    EXPECT_EQ(document->layers().front()->clvScale().origin(), (Point{36, 36}));
    EXPECT_EQ(upper->clvScale().origin(), (Point{36, 36}));
    EXPECT_EQ(rectangle->hiddenBounds(), (Rect{46, 56, 30, 40}));
    EXPECT_EQ(undoName(), QStringLiteral("Change Canvas Margin"));

    endStep();
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_DOUBLE_EQ(document->pagesSpec().canvasMargin(), 0);
    EXPECT_EQ(upper->clvScale().origin(), (Point{0, 0}));
    EXPECT_EQ(rectangle->hiddenBounds(), (Rect{10, 20, 30, 40}));
    // Nothing is left to undo, so the margin, the layers and the graphics were all recorded in one
    // step.
    EXPECT_FALSE(document->undoManager().canUndo());
}

TEST_F(PagesPanelTest, TheCheckerSizeAppliesOnlyAboveFourPoints)
{
    CLVPagesSpec pages = document->pagesSpec();
    // The checker's colour well is expected to be enabled with the checkerboard background chosen,
    // so this is set before the panel is synced.
    pages.setBackgroundDisplay(kBackgroundDisplayCheckerboard);
    pages.setSizeChecker(10);
    document->setPagesSpec(pages);
    palette->syncPanel();
    EXPECT_TRUE(palette->aCheckerColorWell()->isEnabled());
    // The slider's ends are 4 and 100 points in inches, in hundredths.
    EXPECT_EQ(palette->sizeCheckerSlider()->minimum(), 6);
    EXPECT_EQ(palette->sizeCheckerSlider()->maximum(), 139);
    // 0.05 inches is 3.6 points, below the smallest size, so the old 10 stays; 0.5 inches is 36
    // and is taken.
    type(palette->sizeCheckerField(), QStringLiteral("0.05"));
    EXPECT_DOUBLE_EQ(document->pagesSpec().sizeChecker(), 10);
    type(palette->sizeCheckerField(), QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(document->pagesSpec().sizeChecker(), 36);
    EXPECT_EQ(undoName(), QStringLiteral("Change Transparency Checkerboard"));
}

TEST(PagesDiagram, PagesFollowThePaperShapeAndStopAtTheEdges)
{
    struct DiagramRow {
        const char *name;
        QSizeF view;
        double ratio;
        std::int64_t across;
        std::int64_t down;
        QSizeF page;
        std::size_t count;
    };
    // The ratio is height over width, so 126 high at 1.5 is 84 wide. In the narrow view, pages 15
    // wide with 8 between them start at 8, 31, 54 and 77; a fifth would start at 100, the view's
    // edge, so only 4 of the 20 are returned.
    const DiagramRow rows[] = {
        {"one tall page fills the height", {200, 150}, 1.5, 1, 1, {126.0 / 1.5, 126}, 1},
        {"three by two in a wide view", {300, 150}, 1, 3, 2, {59, 59}, 6},
        {"narrow cells keep 15 points", {100, 100}, 1, 20, 1, {15, 15}, 4},
        {"wide cells stop at 200", {1000, 1000}, 0.5, 1, 1, {200, 100}, 1},
        {"no pages", {200, 150}, 1, 0, 3, {}, 0},
    };
    for (const DiagramRow &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<QRectF> pages = pagesDiagramPageRects(row.view, row.ratio, row.across, row.down);
        ASSERT_EQ(pages.size(), row.count);
        // The row without pages has no first rectangle to compare.
        if (pages.empty())
            continue;
        EXPECT_NEAR(pages[0].width(), row.page.width(), 1e-9);
        EXPECT_NEAR(pages[0].height(), row.page.height(), 1e-9);
        EXPECT_EQ(pages[0].topLeft(), QPointF(8, 8));
    }
    // A paper of no width would mean dividing by zero; the ratio is 1 instead.
    EXPECT_EQ(pagesDiagramRatio({0, 10}), 1);
}

TEST_F(PagesPanelTest, TheGrabShowsSixPagesAtTheirPlaces)
{
    setPages(3, 2);
    QWidget *window = palette->window();
    window->adjustSize();
    test::expectPanelLayoutSound(*window);
    const QImage image = test::grabPanelWindow(*window, QStringLiteral("PageLayoutPalette"));
    CLVPagesView *diagram = palette->pagesView();
    const QPoint origin = diagram->mapTo(window, QPoint(0, 0));
    const Size paper = document->pageSize();
    // The expected places are computed from the diagram's real size and the document's page size,
    // so the test holds whatever size the window settles at.
    const std::vector<QRectF> pages =
        pagesDiagramPageRects(QSizeF(diagram->size()), pagesDiagramRatio(QSizeF(paper.width, paper.height)), 3, 2);
    ASSERT_EQ(pages.size(), 6u);
    const std::optional<GraphicsColor> fill = appNamedColor(u"CLV_PageLayout_Single_Page_Fill");
    // The colour is looked up by name and may be absent, so this has to stop the test before the
    // value is read.
    ASSERT_TRUE(fill);
    const QRgb expected = toQColor(*fill).rgb();
    for (const QRectF &page : pages) {
        const QPoint centre = page.center().toPoint() + origin;
        EXPECT_EQ(image.pixel(centre), expected);
        // Between this page and the next lies the diagram's background.
        const QPoint gap = QPoint(int(page.right()) + 4, int(page.center().y())) + origin;
        // Four points past the right edge falls between two pages, or beyond the last page of a
        // row. Finding the fill there would mean that the pages run together or are drawn too
        // wide.
        EXPECT_NE(image.pixel(gap), expected);
    }
}

} // namespace
