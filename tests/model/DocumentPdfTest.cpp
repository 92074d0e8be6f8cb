// PDF output read back with poppler: the drawing's pages, a range of them, scaled pages, layers
// as pages, the refusal during a print, the PDF of a selection for copying, and placed PDF pages
// at their size and place.
#include "DocumentTestSupport.h"
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"
#include "PagesTestSupport.h"

#include "foundation/CLVError.h"
#include "model/graphic/CLVColorModification.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/image/CLVPDFImage.h"
#include "model/document/CLVRenderingView.h"
#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"
#include "support/HandWrittenPdf.h"
#include "support/ImageProbes.h"
#include "support/PdfProbe.h"

#include <functional>

#include <QColor>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::filledBox;
using test::kPagesTestBlue;
using test::kPagesTestRed;

// The tests read page images at one pixel per point, so a box 5 points in from a page corner
// starts at pixel 5 of that page's image.
constexpr double kPdfPageWidth = 100;
constexpr double kPdfPageHeight = 50;
// The tiling starts this far in from the canvas origin, so page 3 of the first row has its corner
// at 10 + 2 x 100 = 210 across and 10 down.
constexpr double kPdfMargin = 10;

// A page that failed to render arrives as a null image and a page that came out too small has no
// such pixel; both give false here, so the calling expectation fails instead of reading outside
// the image.
bool pdfPixelIs(const QImage &image, int x, int y, const QColor &color)
{
    if (image.isNull() || x >= image.width() || y >= image.height())
        return false;
    const QColor found = image.pixelColor(x, y);
    // Rendering may shift a colour slightly, so each channel may be up to 7 of 255 off: 248 still
    // passes for 255, 247 does not.
    return std::abs(found.red() - color.red()) < 8 && std::abs(found.green() - color.green()) < 8
        && std::abs(found.blue() - color.blue()) < 8;
}

// A grid pair that fills whatever it is asked to print green, so a grid in the output shows.
class PrintingGridPair : public DocumentGridPair {
public:
    bool snappingGuidesLayer() const override { return false; }
    bool guidesLayer() const override { return false; }
    void setGuidesLayer(bool) override {}
    void setSnapGuidelines(bool) override {}
    bool showsMajorGrid() const override { return showsMajor; }
    bool showsMinorGrid() const override { return showsMinor; }
    bool printsMajorGrid() const override { return printsMajor; }
    bool printsMinorGrid() const override { return printsMinor; }
    void setShowsMajorGrid(bool flag) override { showsMajor = flag; }
    void setShowsMinorGrid(bool flag) override { showsMinor = flag; }
    void setPrintsMajorGrid(bool flag) override { printsMajor = flag; }
    void setPrintsMinorGrid(bool flag) override { printsMinor = flag; }
    // Paints only when asked to print, with a current context and at least one print flag on.
    // Copying therefore has several ways to keep the grid out, and the tests see only whether
    // green reached the page.
    void drawGridPairInRect(const Rect &rect, bool printing) override
    {
        GraphicsContext *context = GraphicsContext::current();
        if (!printing || !context || !(printsMajor || printsMinor))
            return;
        // Green differs from the red and blue of the test boxes and from the white paper, so a
        // stray grid fails a pixel check wherever it covers one.
        context->setFillColor({0, 1, 0, 1});
        context->fillRect(rect);
    }
    // All four flags start on, so a copy that turned one off and did not put it back would be
    // noticed afterwards.
    bool showsMajor = true;
    bool showsMinor = true;
    bool printsMajor = true;
    bool printsMinor = true;
};

// Answers from a plain field, so one host can serve both an opaque and a transparent copy within a
// single test.
class OpaqueCopyHost : public DocumentApplicationHost {
public:
    bool opaqueCopy() const override { return opaque; }
    bool opaque = false;
};

class DocumentPdf : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so no test goes on to read a
    // PDF back without the tools.
    void SetUp() override
    {
        if (!test::pdfToolsAvailable())
            GTEST_SKIP() << "pdfinfo and pdftoppm are not installed (scripts/install-deps)";
        // Three across and two down gives six pages, numbered along the rows: 1 to 3 on top, 4 to
        // 6 below.
        test::layOutPages(shown.document, {.page = {kPdfPageWidth, kPdfPageHeight}, .across = 3, .down = 2,
                                           .margin = kPdfMargin});
        // This name is expected back as the title inside the PDF.
        shown.document.setDisplayName(QStringLiteral("Six Pages"));
    }

    // Changes a copy of the print info and hands it back, since the document takes the new factor
    // through setCLVPrintInfo.
    void setScaling(double factor)
    {
        CLVPrintInfo printInfo = shown.document.clvPrintInfo();
        printInfo.setPrintScalingFactor(factor);
        shown.document.setCLVPrintInfo(printInfo);
    }

    test::ShownDocument shown;
};

// The box covers 215 to 235 across and 15 to 25 down on the canvas, which is (5, 5) to (25, 15) on
// page 3. The probe at (10, 10) falls inside it and the one at (40, 10) beside it.
TEST_F(DocumentPdf, everyPageOfTheTilingWithCreatorAndTitle)
{
    // On page 3 (third column of the first row), 5 points in from its corner.
    shown.add(filledBox({kPdfMargin + 2 * kPdfPageWidth + 5, kPdfMargin + 5, 20, 10}, kPagesTestRed));
    CLVError error;
    const std::optional<QByteArray> pdf = shown.document.pdfDataMultiPagination(PdfPagination::MultiplePages, &error);
    ASSERT_TRUE(pdf.has_value()) << error.description().toStdString();
    const std::optional<test::PdfFacts> facts = test::pdfFacts(*pdf);
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->pages, 6);
    EXPECT_EQ(facts->creator, QStringLiteral("Velloran"));
    EXPECT_EQ(facts->title, QStringLiteral("Six Pages"));
    ASSERT_EQ(facts->pageSizes.size(), 6u);
    // The sizes are compared exactly: at 100 % the PDF page is the paper itself, without the
    // margin of the canvas.
    for (const QSizeF &size : facts->pageSizes)
        EXPECT_EQ(size, QSizeF(kPdfPageWidth, kPdfPageHeight));
    EXPECT_TRUE(pdfPixelIs(test::pdfPageImage(*pdf, 3), 10, 10, Qt::red));
    EXPECT_TRUE(pdfPixelIs(test::pdfPageImage(*pdf, 3), 40, 10, Qt::white));
    // The same spot on page 1 is white, which shows that each page draws its own part of the
    // canvas and not the first part again.
    EXPECT_TRUE(pdfPixelIs(test::pdfPageImage(*pdf, 1), 10, 10, Qt::white));

    // Pages 3 and 4 of a range of location 3, length 2.
    const std::optional<QByteArray> range =
        shown.document.pdfDataMultiPagination(PdfPagination::MultiplePages, {3, 2}, &error);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(test::pdfFacts(*range)->pages, 2);
    // The pages are counted anew in the output, so page 1 of this PDF is page 3 of the drawing and
    // carries the red box.
    EXPECT_TRUE(pdfPixelIs(test::pdfPageImage(*range, 1), 10, 10, Qt::red));
    // A range that runs past the end is cut to the pages there are: 5 to 9 is asked for, 5 and 6
    // come out.
    const std::optional<QByteArray> tail =
        shown.document.pdfDataMultiPagination(PdfPagination::MultiplePages, {5, 5}, &error);
    ASSERT_TRUE(tail.has_value());
    EXPECT_EQ(test::pdfFacts(*tail)->pages, 2);
}

TEST_F(DocumentPdf, scalingFactorSizesThePagesWithinItsLimits)
{
    struct Row {
        const char *name;
        double factor;
        double pageScale; // PDF page size over the document's page size
    };
    // A factor outside the limits falls back to 100 %, not to the nearest limit, so 5000 gives the
    // same pages as 1.
    const Row rows[] = {{"0.5 halves", 0.5, 0.5}, {"0 prints at 100 %", 0, 1}, {"0.004 prints at 100 %", 0.004, 1},
                        {"5000 prints at 100 %", 5000, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setScaling(row.factor);
        // Read after the factor is set, because the expected size is worked out from the page size
        // that goes with that factor.
        const Size page = shown.document.pageSize();
        CLVError error;
        const std::optional<QByteArray> pdf = shown.document.pdfDataMultiPagination(PdfPagination::SinglePage, &error);
        ASSERT_TRUE(pdf.has_value());
        const std::optional<test::PdfFacts> facts = test::pdfFacts(*pdf);
        ASSERT_TRUE(facts && !facts->pageSizes.empty());
        // SinglePage still gives one PDF page for each page of the tiling here, so changing the
        // scale must not change the count.
        EXPECT_EQ(facts->pages, 6);
        EXPECT_NEAR(facts->pageSizes.front().width(), std::round(page.width * row.pageScale), 1);
        EXPECT_NEAR(facts->pageSizes.front().height(), std::round(page.height * row.pageScale), 1);
    }
}

// The master layer gets no pages of its own. Three other layers times the four pages of the tiling
// make the 12 pages expected below.
TEST_F(DocumentPdf, layersAsPagesRepeatTheTilingWithTheMasterOnEveryPage)
{
    test::layOutPages(shown.document, {.page = {kPdfPageWidth, kPdfPageHeight}, .across = 2, .down = 2,
                                       .margin = kPdfMargin});
    // The master is found by name, so the layer and the document must be given the same text.
    shown.layer->setLayerName(QStringLiteral("Master"));
    shown.document.setMasterLayerName(QStringLiteral("Master"));
    // On the first page this box covers 70 to 80 across and 5 to 15 down, to the right of the
    // three red ones, so the probe at (75, 10) sees the master alone.
    shown.add(filledBox({kPdfMargin + 70, kPdfMargin + 5, 10, 10}, kPagesTestBlue));
    const char *names[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QString::fromLatin1(names[i]));
        shown.document.addLayer(layer);
        // The boxes start at 5, 25 and 45 across on the first page, one place for each layer, so
        // the red place tells which layer was drawn.
        layer->insertGraphic(filledBox({kPdfMargin + 5 + 20.0 * i, kPdfMargin + 5, 10, 10}, kPagesTestRed), 0);
    }
    shown.document.setLayerSelect(LayerSelectMode::ShowAll);
    CLVError error;
    const std::optional<QByteArray> pdf = shown.document.pdfDataMultiPagination(PdfPagination::LayersAsPages, &error);
    ASSERT_TRUE(pdf.has_value());
    EXPECT_EQ(test::pdfFacts(*pdf)->pages, 12);
    // The layers go last to first: page 1 shows "Three", page 5 "Two", page 9 "One".
    const std::pair<int, int> pageAndBox[] = {{1, 2}, {5, 1}, {9, 0}};
    for (const auto &[page, box] : pageAndBox) {
        SCOPED_TRACE(page);
        const QImage image = test::pdfPageImage(*pdf, page);
        // All three places are checked, not just the expected one, so a page that mixes two layers
        // fails as well.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(pdfPixelIs(image, 10 + 20 * i, 10, i == box ? Qt::red : Qt::white)) << i;
        EXPECT_TRUE(pdfPixelIs(image, 75, 10, Qt::blue));
    }
    // Page 2 is the second page of the tiling, where the master has nothing. The master is cut
    // into pages like the other layers, not stamped whole on every page.
    EXPECT_TRUE(pdfPixelIs(test::pdfPageImage(*pdf, 2), 75, 10, Qt::white));
}

TEST_F(DocumentPdf, refusedWhileAPrintRunsAndWithoutAnErrorOutParameter)
{
    // Without a place to report the error the request is refused outright, even though no print is
    // running.
    EXPECT_FALSE(shown.document.pdfDataMultiPagination(PdfPagination::MultiplePages, nullptr).has_value());
    // A held rendering view is what marks a print as running, so setting one by hand is enough and
    // no print system is needed.
    shown.document.setHoldRenderingView(
        std::make_shared<CLVRenderingView>(Rect{0, 0, 10, 10}, CLVDocument::GraphicList{}, &shown.document));
    CLVError error;
    EXPECT_FALSE(shown.document.pdfDataMultiPagination(PdfPagination::MultiplePages, &error).has_value());
    EXPECT_EQ(error.code(), CLVErrorCode::PrintOperation);
    EXPECT_EQ(error.description(), QStringLiteral("Print Operation Failed."));

    // The view is let go first, so that the next refusal can come only from the unknown pagination
    // value.
    shown.document.setHoldRenderingView(nullptr);
    CLVError unknown;
    EXPECT_FALSE(shown.document.pdfDataMultiPagination(PdfPagination(1234), &unknown).has_value());
    EXPECT_EQ(unknown.code(), CLVErrorCode::PrintOperation);
}

// The copied page is the union of the two boxes, (30, 30) to (110, 80), hence 80 x 50 points
// whatever the paper size is.
TEST_F(DocumentPdf, copyAsPdfLeavesOutTheGridAndChoosesItsOwnBackground)
{
    PrintingGridPair grid;
    shown.document.setGridPair(&grid);
    OpaqueCopyHost application;
    shown.services.application = &application;
    CLVPagesSpec pages = shown.document.pagesSpec();
    // The page background is set to print in blue, so that white between the boxes proves the copy
    // did not use it.
    pages.setPrintBackground(true);
    pages.setBackgroundColor(kPagesTestBlue);
    shown.document.setPagesSpec(pages);
    auto box = shown.add(filledBox({30, 30, 40, 20}, kPagesTestRed));
    auto corner = shown.add(filledBox({90, 60, 20, 20}, kPagesTestRed));

    for (bool opaque : {false, true}) {
        SCOPED_TRACE(opaque);
        application.opaque = opaque;
        const std::optional<QByteArray> pdf = shown.document.pdfDataWithGraphics({box, corner});
        ASSERT_TRUE(pdf.has_value());
        const std::optional<test::PdfFacts> facts = test::pdfFacts(*pdf);
        ASSERT_TRUE(facts.has_value());
        ASSERT_EQ(facts->pageSizes.size(), 1u);
        EXPECT_EQ(facts->pageSizes.front(), QSizeF(80, 50));
        // Pixel (5, 5) is canvas point (35, 35), inside the first box. Pixel (50, 40) is (80, 70),
        // right of the first box and left of the second.
        const QImage image = test::pdfPageImage(*pdf, 1);
        EXPECT_TRUE(pdfPixelIs(image, 5, 5, Qt::red));
        // Between the boxes: neither the grid nor the page colour, white whether painted or not.
        EXPECT_TRUE(pdfPixelIs(image, 50, 40, Qt::white));
        // Whatever the copy switches off while it draws must be back afterwards. Checking inside
        // the loop covers both the transparent and the opaque copy.
        EXPECT_TRUE(grid.showsMajor && grid.showsMinor && grid.printsMajor && grid.printsMinor);
        EXPECT_EQ(shown.document.pagesSpec().backgroundNSColor(), kPagesTestBlue);
        EXPECT_TRUE(shown.document.pagesSpec().printBackground());
    }
    // An empty selection has no area to make a page of, so there is no PDF at all.
    EXPECT_FALSE(shown.document.pdfDataWithGraphics({}).has_value());
    // The grid and the host are locals that go away before the fixture's document, so the pointers
    // to them are taken out first.
    shown.document.setGridPair(nullptr);
    shown.services.application = nullptr;
}

// A placed page comes out of the PDF where and as large as the drawing shows it, whether its
// vectors are drawn (opaque) or its picture (translucent or tinted), and when placed scaled and
// turned. The page is 200 x 100 points with a red 100 x 30 box 20 in from the left and 10 up from
// the bottom: (20, 60) to (120, 90) from the page's top left corner.
TEST_F(DocumentPdf, placedPdfPagesKeepTheirSizeAndPlace)
{
    const QByteArray page = test::handWrittenPdf({"1 0 0 rg 20 10 100 30 re f"}, 200, 100);
    const Point placedAt{40, 50};
    // With the page placed at (40, 50) the red box lies from (60, 110) to (160, 140) in the
    // drawing.
    const Rect box{placedAt.x + 20, placedAt.y + 60, 100, 30};
    AffineTransform turned = AffineTransform::rotationDegrees(90);
    turned.scale(1.5);
    struct Row {
        const char *name;
        // Gets both the image and its layer, because opacity and scaling belong to the image while
        // the tint belongs to the layer.
        std::function<void(CLVPDFImage &, CLVLayer &)> place;
        // Stays the identity for the rows that change only how the page is painted, so their box
        // is expected where it was placed.
        AffineTransform transform;
    };
    const Row rows[] = {
        {"as it is", [](CLVPDFImage &, CLVLayer &) {}, {}},
        {"at half opacity", [](CLVPDFImage &image, CLVLayer &) { image.setImageFraction(0.5); }, {}},
        {"tinted by its layer",
         [](CLVPDFImage &, CLVLayer &layer) {
             auto modification = std::make_shared<CLVColorModification>();
             modification->setOnColorMod(true);
             modification->setTintFractionColorMod(0.5);
             modification->setTintColorColorMod(Color::srgb(0, 0, 1));
             layer.setLayerColorMod(modification);
         },
         {}},
        {"scaled and turned about (100, 100)",
         [turned](CLVPDFImage &image, CLVLayer &) { image.scaleImage(turned, {100, 100}); }, turned},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new document for each row keeps the tint of one layer out of the next case.
        test::ShownDocument drawn;
        // With no margin the canvas and the single page share their origin, so drawing coordinates
        // can be compared with pixels directly.
        test::layOutPages(drawn.document, {.page = {300, 200}, .margin = 0});
        const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(page, placedAt);
        ASSERT_TRUE(image);
        row.place(*image, *drawn.layer);
        drawn.add(image);
        CLVError error;
        const std::optional<QByteArray> pdf = drawn.document.pdfDataMultiPagination(PdfPagination::SinglePage, &error);
        ASSERT_TRUE(pdf.has_value()) << error.description().toStdString();
        const std::optional<test::PdfFacts> facts = test::pdfFacts(*pdf);
        ASSERT_TRUE(facts && facts->pageSizes.size() == 1);
        EXPECT_EQ(facts->pageSizes.front(), QSizeF(300, 200));

        // Where the box goes: two opposite corners through the transform about (100, 100).
        AffineTransform about = AffineTransform::translation(-100, -100);
        // The pivot is moved to the origin, the row's transform applied, and the pivot moved back;
        // another order would turn the box about the wrong point.
        about.append(row.transform);
        about.append(AffineTransform::translation(100, 100));
        const Point a = about.transformPoint(box.origin);
        const Point b = about.transformPoint({box.maxX(), box.maxY()});
        // Two corners are enough because a quarter turn keeps the sides level and upright. The 100
        // x 30 box becomes 45 wide and 150 high, and normalizing is needed since the turn can swap
        // which corner comes first.
        const QRectF expected = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
        const QRect ink = test::inkBounds(test::pdfPageImage(*pdf, 1));
        EXPECT_NEAR(ink.left(), expected.left(), 1);
        EXPECT_NEAR(ink.top(), expected.top(), 1);
        // QRect::right() is the last pixel inside, one less than the edge: ink up to 160 points
        // ends in pixel 159. The same holds for bottom().
        EXPECT_NEAR(ink.right() + 1, expected.right(), 1);
        EXPECT_NEAR(ink.bottom() + 1, expected.bottom(), 1);
    }
}

} // namespace
} // namespace velloran
