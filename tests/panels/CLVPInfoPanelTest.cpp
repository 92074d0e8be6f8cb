/*
 * Drives the page setup panel through its own widgets and checks what reaches the document's print
 * info, the undo name and the preview. A test types into a field or picks from a popup, the panel
 * writes to the document they share, and a flush of the sync manager lets waiting updates run
 * before values are read back. Lengths are typed in inches and stored in points, 72 to the inch.
 * The geometry functions behind the preview are also checked without a panel, and a grabbed image
 * then checks the painted result against them.
 */
#include "ui/pagesetup/CLVPInfoPanel.h"

#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/page/PaperCatalogue.h"
#include "platform/GraphicsContextColor.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"
#include "support/widgets/PanelLayoutChecks.h"
#include "ui/ControlTouches.h"
#include "ui/pagesetup/CLVPageView.h"
#include "ui/pagesetup/PagePreviewGeometry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

// Holds one document, a fake controller built on it and the panel under test. Members are
// destroyed in reverse order, so the controller goes before the document that was given its
// address; TearDown has to detach it first.
class PInfoPanelTest : public ::testing::Test {
protected:
    // Fixes units, separators, paper and margins so that the expected numbers do not depend on the
    // machine. The rows below are worked out from this A4 sheet with margins of 18, 18, 18 and 40
    // points; changing a value here changes their limits.
    void SetUp() override
    {
        setUsesMetricSystem(false);
        setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
        CLVPrintInfo printInfo = document->clvPrintInfo();
        printInfo.setPrinterName(QStringLiteral("Office"));
        printInfo.setPaperName(QStringLiteral("A4"));
        printInfo.setPaperSize({595, 842});
        printInfo.setOrientation(kPortraitOrientation);
        printInfo.setLeftMargin(18);
        printInfo.setRightMargin(18);
        printInfo.setTopMargin(18);
        printInfo.setBottomMargin(40);
        printInfo.setPrintScalingFactor(1);
        document->setCLVPrintInfo(printInfo);
        document->setGraphicController(&controller);
        CLVPanelServices services;
        // The handler only records the question and never calls the answer, so whatever the panel
        // does after asking, it does without a reply.
        services.questions = [this](QWidget *, const AlertQuestion &question, AlertAnswer) { asked.push_back(question); };
        palette = std::make_unique<CLVPInfoPanel>(std::move(services));
        palette->window()->show();
        // Qt gives keyboard focus to a widget only in the active window, and type() relies on
        // focus.
        QApplication::setActiveWindow(palette->window());
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        // The panel goes first, while the document still has its controller.
        palette.reset();
        document->setGraphicController(nullptr);
        setUsesMetricSystem(std::nullopt);
    }
    // Edits a field as a user would. Selecting everything makes the keys replace the old text
    // instead of adding to it, Return commits the entry, and the flush runs the updates that the
    // commit queued.
    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        syncManager().flush();
    }
    // Changes the tiling on a copy of the pages spec and stores it back, so the other settings in
    // the spec are kept. The panel is synced directly because this change does not come from one
    // of its fields.
    void setPages(std::int64_t across, std::int64_t down)
    {
        CLVPagesSpec pages = document->pagesSpec();
        pages.setPagesAcross(across);
        pages.setPagesDown(down);
        document->setPagesSpec(pages);
        palette->syncPanel();
    }
    CLVPrintInfo printInfo() { return document->clvPrintInfo(); }
    QString undoName() const { return document->undoManager().undoActionName(); }
    // Closes the current undo group, so the next edit is not gathered into the same step.
    void endStep() { document->undoManager().closeEventGroup(); }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{document.get(), &view};
    std::unique_ptr<CLVPInfoPanel> palette;
    std::vector<AlertQuestion> asked;
};

TEST_F(PInfoPanelTest, ScalesOutsideFiveToAThousandPercentGiveAHundred)
{
    struct ScaleRow {
        const char *typed;
        double factor;
    };
    // Both a value that is too small and one that is too large fall back to 1 instead of the
    // nearest limit, while 1000 itself is accepted as a factor of 10. A minus sign is dropped: -25
    // gives 0.25.
    const ScaleRow rows[] = {{"50", 0.5}, {"4", 1}, {"1500", 1}, {"1000", 10}, {"-25", 0.25}};
    for (const ScaleRow &row : rows) {
        SCOPED_TRACE(row.typed);
        type(palette->scaleFactorField(), QString::fromLatin1(row.typed));
        EXPECT_DOUBLE_EQ(printInfo().printScalingFactor(), row.factor);
        endStep();
    }
    EXPECT_EQ(undoName(), QStringLiteral("Change Print Scale Factor"));
}

TEST_F(PInfoPanelTest, AMarginBeyondHalfThePageGivesTheDefault)
{
    // A4 is 595 × 842 points: a side's margin may be up to half the page measured with that
    // side's margin at 0 (left: (595 - 18) / 2, top: (842 - 40) / 2).
    struct MarginRow {
        const char *name;
        QLineEdit *field;
        const char *typed; // inches
        // The getter is kept as a member pointer so that the loop can read the same side from both
        // the edited and the original settings.
        double (CLVPrintInfo::*margin)() const;
        double expected;
        const char *undoName;
    };
    // With 72 points to the inch, 4 inches is 288, just under the left limit of 288.5, while 4.2
    // is 302.4 and falls back to 18. For the top, 6 inches is 432 against a limit of 401.
    const MarginRow rows[] = {
        {"left at the limit", palette->leftMarginField(), "4", &CLVPrintInfo::leftMargin, 288, "Change Left Margin"},
        {"left beyond", palette->leftMarginField(), "4.2", &CLVPrintInfo::leftMargin, 18, "Change Left Margin"},
        {"top beyond", palette->topMarginField(), "6", &CLVPrintInfo::topMargin, 18, "Change Top Margin"},
        {"negative bottom", palette->bottomMarginField(), "-1", &CLVPrintInfo::bottomMargin, 40, "Change Bottom Margin"},
        {"right", palette->rightMarginField(), "1", &CLVPrintInfo::rightMargin, 72, "Change Right Margin"},
    };
    const CLVPrintInfo original = printInfo();
    for (const MarginRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the same settings.
        document->setCLVPrintInfo(original);
        // The fields must show the restored settings before the next entry, or the panel would
        // still hold the previous row's values.
        palette->syncPanel();
        ASSERT_TRUE(row.field->isEnabled());
        type(row.field, QString::fromLatin1(row.typed));
        EXPECT_DOUBLE_EQ((printInfo().*row.margin)(), row.expected);
        // The undo name is checked only where the margin ends up different from its start. Rows
        // that come back to 18 or 40 make no claim about it.
        if (row.expected != (original.*row.margin)()) {
            EXPECT_EQ(undoName(), QString::fromLatin1(row.undoName));
        }
        endStep();
    }
}

// Under the tests there is no printer: the first edit resolves the drawing's printer to "Any
// Printer", which must leave the margins shown and editable for the next edits.
TEST_F(PInfoPanelTest, WithoutPrintersTheMarginsStayEditableAfterAnEdit)
{
    // Unlike the margin test above, these rows build on one another: the print info is not
    // restored, so the second and third edits run with the printer already resolved.
    const struct {
        QLineEdit *field;
        const char *typed; // inches
        double (CLVPrintInfo::*margin)() const;
        double expected;
    } rows[] = {
        {palette->leftMarginField(), "1", &CLVPrintInfo::leftMargin, 72},
        {palette->topMarginField(), "0.5", &CLVPrintInfo::topMargin, 36},
        {palette->bottomMarginField(), "2", &CLVPrintInfo::bottomMargin, 144},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        ASSERT_TRUE(row.field->isEnabled());
        type(row.field, QString::fromLatin1(row.typed));
        EXPECT_DOUBLE_EQ((printInfo().*row.margin)(), row.expected);
        endStep();
        palette->syncPanel();
        EXPECT_EQ(printInfo().printerName(), QStringLiteral("Any Printer"));
        // The field shows inches. The quotients 1, 0.5 and 2 are exact in binary, so a plain
        // equality is enough.
        EXPECT_EQ(row.field->text().toDouble(), row.expected / 72);
    }
    EXPECT_TRUE(palette->rightMarginField()->isEnabled());
}

TEST_F(PInfoPanelTest, ATypedWidthMakesACustomPaperAndCautionsOncePerRun)
{
    // The width typed is that of the page, without margins: 12 × 72 = 864 points, and 18 on each
    // side makes a paper of 900.
    type(palette->widthField(), QStringLiteral("12"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, QStringLiteral("Caution Setting Paper Size"));
    EXPECT_EQ(printInfo().paperName().value_or(QString()), localizedCustomPaperName());
    // 12 inches of page and the two margins: wider than A4 is tall, so it turns landscape.
    EXPECT_DOUBLE_EQ(printInfo().cachedPaperSize().width, 900);
    EXPECT_EQ(printInfo().orientation(), kLandscapeOrientation);
    EXPECT_EQ(undoName(), QStringLiteral("Change Page Width"));
    endStep();

    // Puts the paper name back to A4, so that the height edit has to make the paper custom a
    // second time. The count of questions must stay at one even so.
    CLVPrintInfo info = printInfo();
    info.setPaperName(QStringLiteral("A4"));
    document->setCLVPrintInfo(info);
    palette->syncPanel();
    type(palette->heightField(), QStringLiteral("5"));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(printInfo().paperName().value_or(QString()), localizedCustomPaperName());
}

TEST_F(PInfoPanelTest, AHugeTypedSideStopsAtTheLargestPaperTheFileReadsBack)
{
    // 20000000 inches would be 1440000000 points, so the stored side has to be cut to the limit.
    type(palette->widthField(), QStringLiteral("20000000"));
    EXPECT_DOUBLE_EQ(printInfo().cachedPaperSize().width, kMaximumPaperSide);
}

TEST_F(PInfoPanelTest, TheStepperWrapsAndAShrunkTilingMovesThePreviewToPageOne)
{
    setPages(1, 1);
    EXPECT_FALSE(palette->previewPageStepper()->isEnabled());
    setPages(3, 2);
    ASSERT_TRUE(palette->previewPageStepper()->isEnabled());
    // Three across and two down make six pages, so 6 is the last one; a step up from there wraps
    // to 1 and a step down from 1 wraps to 6.
    palette->previewPageStepper()->setValue(6);
    EXPECT_EQ(printInfo().previewPageNumber(), 6);
    EXPECT_EQ(undoName(), QStringLiteral("Change Preview Page Number"));
    syncManager().flush();
    palette->previewPageStepper()->stepUp();
    EXPECT_EQ(printInfo().previewPageNumber(), 1);
    syncManager().flush();
    palette->previewPageStepper()->stepDown();
    EXPECT_EQ(printInfo().previewPageNumber(), 6);
    syncManager().flush();
    EXPECT_EQ(palette->pageNumberField()->text(), QStringLiteral("6"));
    EXPECT_EQ(palette->pageOfField()->text(), QStringLiteral("6"));

    setPages(2, 2);
    // Four pages remain while the preview is still on page 6. The check goes back to page 1, not
    // to the new last page.
    palette->checkInspectingPageNumber();
    EXPECT_EQ(printInfo().previewPageNumber(), 1);
}

TEST_F(PInfoPanelTest, TheRedrawWaitsASecondAndIsPostponedUnderAHoldOff)
{
    // Draws are compared with this starting count, since showing the panel may already have drawn
    // the preview.
    const int draws = palette->previewDraws();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification));
    EXPECT_TRUE(palette->redrawTimer()->isActive());
    EXPECT_EQ(palette->redrawTimer()->interval(), 1000);
    EXPECT_EQ(palette->previewDraws(), draws);
    // Stopping the timer drops the first request, so the single draw counted at the end belongs to
    // the held-off one.
    palette->redrawTimer()->stop();

    // During a hold-off the change is only remembered as pending. Once it ends, the next flush
    // turns the pending mark into a running timer, and the draw still comes a full interval later.
    controller.sizeHoldOff = true;
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification));
    EXPECT_FALSE(palette->redrawTimer()->isActive());
    EXPECT_TRUE(palette->redrawPending());
    controller.sizeHoldOff = false;
    syncManager().flush();
    EXPECT_TRUE(palette->redrawTimer()->isActive());
    EXPECT_FALSE(palette->redrawPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return palette->previewDraws() > draws; }, 5000));
    EXPECT_EQ(palette->previewDraws(), draws + 1);
}

TEST_F(PInfoPanelTest, AppDeveloperAfterARealPrinterSwitchesToPoints)
{
    const int developer = palette->printerNamePopup()->findText(QStringLiteral("App Developer"));
    ASSERT_GE(developer, 0);
    palette->printerNamePopup()->setCurrentIndex(developer);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it by hand.
    Q_EMIT palette->printerNamePopup()->activated(developer);
    syncManager().flush();
    EXPECT_EQ(printInfo().printerName().value_or(QString()), QStringLiteral("App Developer"));
    EXPECT_EQ(palette->fineScale().unitsFineScale().units(), kUnitsPoints);
    EXPECT_EQ(undoName(), QStringLiteral("Change Printer"));

    // From another target the units stay.
    palette->fineScale().setUnitsFineScale(CLVUnits::inches());
    // The printer is already App Developer here, so choosing it again must not replace the inches
    // just set.
    palette->printerNamePopup()->setCurrentIndex(palette->printerNamePopup()->findText(QStringLiteral("App Developer")));
    Q_EMIT palette->printerNamePopup()->activated(palette->printerNamePopup()->currentIndex());
    EXPECT_EQ(palette->fineScale().unitsFineScale().units(), kUnitsInches);
}

TEST(PagePreviewGeometry, ScalesAndPlacesThePaperAndTheDrawingPage)
{
    struct ScaleRow {
        const char *name;
        Size view;
        Size paper;
        double scale;
    };
    // The scale depends on the view as well as the paper: halving the view from 200 to 100 halves
    // 0.16 to 0.08. The long paper gets less, 0.12, at which its 1500 points take 180 of the
    // view's 200. An empty view gives 0.
    const ScaleRow rows[] = {
        {"tiny paper", {200, 200}, {8, 300}, 0.16},
        {"tiny paper in a small view", {100, 100}, {5, 5}, 0.08},
        {"letter in 200", {200, 200}, {612, 792}, 0.16},
        {"a long paper", {200, 200}, {600, 1500}, 0.12},
        {"no view", {0, 0}, {612, 792}, 0},
    };
    for (const ScaleRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(pagePreviewScale(row.view, row.paper), row.scale, 1e-12);
    }
    // At 0.25 the paper measures 150 × 200. It stands 10 from the left and 10 from the bottom of
    // the view: 300 - 200 - 10 = 90.
    const Rect paper = pagePreviewPaperRect({200, 300}, {600, 800}, 0.25);
    EXPECT_EQ(paper, (Rect{10, 90, 150, 200}));
    // The margins are passed as left, right, bottom, top, and y grows downwards. Scaled they are
    // 5, 10, 20 and 25, so the origin moves to (15, 115) and the size shrinks to 135 × 155.
    EXPECT_EQ(pagePreviewPageRect(paper, 0.25, 20, 40, 80, 100), (Rect{15, 115, 135, 155}));
    // Page 5 of 3 × 2 on a 10-point margin: second row, second column.
    EXPECT_EQ(pagePreviewDrawingRect({0, 0, 320, 220}, 10, 3, 2, 5), (Rect{110, 110, 100, 100}));
    // With no pages across there is no cell to pick, and the whole area inside the margin is
    // returned.
    EXPECT_EQ(pagePreviewDrawingRect({0, 0, 320, 220}, 10, 0, 2, 5), (Rect{10, 10, 300, 200}));
}

TEST_F(PInfoPanelTest, TheGrabShowsTheA4PaperAndPageAreaAtTheComputedScale)
{
    QWidget *window = palette->window();
    window->adjustSize();
    test::expectPanelLayoutSound(*window);
    palette->syncPanel();
    const QImage image = test::grabPanelWindow(*window, QStringLiteral("PageSetupPalette"));
    CLVPageView *preview = palette->pageView();
    // The image covers the whole window while the preview's rectangles are in its own coordinates,
    // so each sampled point is shifted by this origin.
    const QPoint origin = preview->mapTo(window, QPoint(0, 0));
    const Size viewSize{double(preview->width()), double(preview->height())};
    const double scale = pagePreviewScale(viewSize, {595, 842});
    const Rect paperUp = pagePreviewPaperRect(viewSize, {595, 842}, scale);
    EXPECT_EQ(preview->paperRect().width(), paperUp.width());
    // The paper's left margin strip shows the paper fill; the page area is white.
    const QRgb paperFill = toQColor(*appNamedColor(u"CLV_PageSetup_Paper_Fill")).rgb();
    const Rect paper = preview->paperRect();
    const Rect page = preview->pageRect();
    EXPECT_NEAR(page.minX() - paper.minX(), 18 * scale, 1e-9);
    EXPECT_NEAR(page.maxY(), paper.maxY() - 40 * scale, 1e-9);
    // Nine points is half of the 18-point left margin, which puts the sample in the middle of the
    // strip, away from both edges.
    const QPoint inMargin = QPoint(int(paper.minX() + 9 * scale), int(paper.midY())) + origin;
    EXPECT_EQ(image.pixel(inMargin), paperFill);
    const QPoint inPage = QPoint(int(page.midX()), int(page.midY())) + origin;
    EXPECT_EQ(image.pixel(inPage), QColor(Qt::white).rgb());
    EXPECT_TRUE(preview->graphicsView()->isVisible());
}

} // namespace
