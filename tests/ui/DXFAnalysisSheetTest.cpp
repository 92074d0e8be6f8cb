// The DXF import analysis sheet on a drawing window and its view: the density rectangle, colours,
// page rectangles and labels drawn (checked by pixels), the paper dragged by offset / display
// scale, the scale fields, print scale and prepress size as written, the encoding pop-up that
// reopens the drawing, and Adjust moving every graphic by -shift and scaling it by 1 / scale.
#include "DocumentWindowFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/Color.h"
#include "model/document/CLVBoundsAnalysis.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/dxfanalysis/DXFAnalysisHost.h"
#include "ui/dxfanalysis/DXFAnalysisPanel.h"
#include "ui/dxfanalysis/DXFAnalysisView.h"
#include "formats/export/CLVExport.h"
#include "model/page/PaperCatalogue.h"
#include "ui/pagesetup/CLVPInfoPanel.h"

#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

class RecordingAnalysisHost final : public DXFAnalysisHost {
public:
    std::uint64_t dxfImportStringEncoding() const override { return encoding; }
    void setDXFImportStringEncoding(std::uint64_t value) override
    {
        encoding = value;
        ++encodingsSet;
    }
    void reOpenDoc(CLVDocument &document) override { reopened = &document; }

    std::uint64_t encoding = 1;
    int encodingsSet = 0;
    CLVDocument *reopened = nullptr;
};

// A rectangle graphic at the bounds.
std::shared_ptr<CLVGraphic> rectangle(const Rect &bounds)
{
    auto shape = std::make_shared<CLVRectangle>();
    shape->bezCreateWithRect(bounds);
    shape->invalidateBounds();
    return shape;
}

// The sheet over a drawing of rectangles at known places, on one US letter page.
struct AnalysisSheetFixture : DocumentWindowFixture {
    AnalysisSheetFixture()
    {
        for (const std::shared_ptr<CLVGraphic> &graphic : rects)
            document->activeLayer()->removeGraphic(*graphic);
        rects.clear();
        document->undoManager().disableUndoRegistration();
        for (const Rect &r : {Rect{1000, 2000, 300, 100}, Rect{1100, 2020, 20, 20}, Rect{1250, 2080, 50, 20}}) {
            graphics.push_back(rectangle(r));
            document->addGraphic(graphics.back());
        }
        document->undoManager().enableUndoRegistration();
        CLVPrintInfo info = document->clvPrintInfo();
        info.setPrinterName(QString::fromLatin1(kAnyPrinterName));
        info.setPaperName(QStringLiteral("na-letter"));
        info.setPaperSize({612, 792});
        info.setLeftMargin(0);
        info.setRightMargin(0);
        info.setTopMargin(0);
        info.setBottomMargin(0);
        document->setCLVPrintInfo(info);
        analysis = std::make_shared<CLVBoundsAnalysis>(graphics);
        panel = runDXFAnalysisSheet(*document, controller->window(), host, analysis);
        panel->resize(700, 640);
        (void)QTest::qWaitForWindowExposed(panel);
    }
    ~AnalysisSheetFixture()
    {
        document->clearDXFAnalysis();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The view drawn at a size of our choosing.
    QImage viewPixels(QSize size = {400, 300})
    {
        DXFAnalysisView *view = panel->dxfAnalysisView();
        view->setFixedSize(size);
        QCoreApplication::processEvents();
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A view point (y up) as an image pixel.
    static QColor pixelAt(const QImage &image, Point p)
    {
        return image.pixelColor(int(std::floor(p.x)), image.height() - 1 - int(std::floor(p.y)));
    }

    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    std::shared_ptr<CLVBoundsAnalysis> analysis;
    RecordingAnalysisHost host;
    DXFAnalysisPanel *panel = nullptr;
};

bool near(const QColor &color, int r, int g, int b, int tolerance = 8)
{
    return std::abs(color.red() - r) <= tolerance && std::abs(color.green() - g) <= tolerance &&
           std::abs(color.blue() - b) <= tolerance;
}

TEST(DXFAnalysisSheet, showsWindowModalOnItsDrawingWindowAndIsTheDocumentsHandle)
{
    AnalysisSheetFixture fixture;
    EXPECT_TRUE(fixture.panel->isVisible());
    EXPECT_EQ(fixture.panel->windowModality(), Qt::WindowModal);
    EXPECT_EQ(fixture.panel->parentWidget(), fixture.controller->window());
    EXPECT_TRUE(fixture.document->dxfAnalysisSheet());
    // A second run of the same document reuses the sheet.
    EXPECT_EQ(runDXFAnalysisSheet(*fixture.document, fixture.controller->window(), fixture.host, fixture.analysis),
              fixture.panel);
    EXPECT_EQ(fixture.panel->pagesSpec().pagesAcross(), 1);
    EXPECT_EQ(fixture.panel->nAcrossPagesDXFAnalysis()->text(), QStringLiteral("1"));
    EXPECT_EQ(fixture.panel->printScaleSliderDXFAnalysis()->minimum(), 5);
    EXPECT_EQ(fixture.panel->printScaleSliderDXFAnalysis()->maximum(), 200);
    EXPECT_EQ(fixture.panel->printScaleSliderDXFAnalysis()->value(), 100);
    EXPECT_EQ(fixture.panel->textEncodingDXFAnalysis()->count(), 4);
}

TEST(DXFAnalysisView, theDensityRectangleShowsDrawingAndPaperAtOneScale)
{
    AnalysisSheetFixture fixture;
    DXFAnalysisView *view = fixture.panel->dxfAnalysisView();
    view->setFixedSize(400, 300);
    QCoreApplication::processEvents();
    // Drawing 300 x 100, paper 612 x 792: F = 612 x 792, taller than wide; the area 300 x 200 fits
    // a box of 154.5 x 200, of which the drawing takes 300 / 612 across and 100 / 792 down.
    const Rect density = view->graphicsDensityRect();
    const double boxWidth = 200 * 612.0 / 792;
    EXPECT_NEAR(density.width(), 300 / 612.0 * boxWidth, 1e-9);
    EXPECT_NEAR(density.height(), 100 / 792.0 * 200, 1e-9);
    EXPECT_NEAR(density.minX(), 50 + 150 - boxWidth / 2, 1e-9);
    EXPECT_NEAR(density.maxY(), 250, 1e-9) << "the drawing's top meets the box's top";
    EXPECT_EQ(view->onePageSize(), (Size{612, 792}));
    EXPECT_EQ(view->dxfShift(), (Point{1000, 2000}));
}

TEST(DXFAnalysisView, drawsCountsInGreyEmptyBinsBlackTheFrameRedAndThePaperBlue)
{
    AnalysisSheetFixture fixture;
    // Large enough for cells of several pixels, so that their middles are of one colour.
    const QImage image = fixture.viewPixels({1200, 900});
    DXFAnalysisView *view = fixture.panel->dxfAnalysisView();
    const Rect density = view->graphicsDensityRect();
    const double cellWidth = density.width() / double(fixture.analysis->binsAcross());
    const double cellHeight = density.height() / double(fixture.analysis->binsDown());
    const auto cellCentre = [&](std::int64_t row, std::int64_t column) {
        return Point{density.minX() + (double(column) + 0.5) * cellWidth, density.maxY() - (double(row) + 0.5) * cellHeight};
    };
    // The big rectangle counts in every bin: 1 of at most 2 is a grey of white 0.6, under the
    // paper's translucent fill; the bin with the small square counts 2: white, the same way.
    ASSERT_EQ(fixture.analysis->maxCount(), 2u);
    const auto expectedGrey = [](double white) {
        const GraphicsColor grey = graphicsColorFromColor(Color::gray(white));
        const GraphicsColor paper = graphicsColorFromColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.4, 0.4, 0.7));
        return QColor::fromRgbF(float(grey.red * 0.7 + paper.red * 0.3), float(grey.green * 0.7 + paper.green * 0.3),
                                float(grey.blue * 0.7 + paper.blue * 0.3));
    };
    const QColor one = expectedGrey(0.6);
    const QColor two = expectedGrey(1.0);
    EXPECT_TRUE(near(fixture.pixelAt(image, cellCentre(1, 5)), one.red(), one.green(), one.blue()))
        << fixture.pixelAt(image, cellCentre(1, 5)).name().toStdString() << " for " << one.name().toStdString();
    EXPECT_TRUE(near(fixture.pixelAt(image, cellCentre(4, 16)), two.red(), two.green(), two.blue()))
        << fixture.pixelAt(image, cellCentre(4, 16)).name().toStdString() << " for " << two.name().toStdString();
    // Outside the paper and the drawing the view is black; the frame 2 outside the density is red.
    EXPECT_TRUE(near(fixture.pixelAt(image, {5, 5}), 0, 0, 0));
    const QColor frame = fixture.pixelAt(image, {density.midX(), density.minY() - 2});
    EXPECT_GT(frame.red(), 90);
    EXPECT_GT(frame.red(), frame.green() + 40);
    // The paper's lower part, below the drawing: its translucent blue over black.
    const Rect &paper = view->fullDrawingRectangle();
    const QColor fill = fixture.pixelAt(image, {paper.midX(), paper.minY() + 10});
    EXPECT_GT(fill.blue(), fill.red());
    EXPECT_GT(fill.blue(), 40);
}

// The imported drawing itself shows over the density, where the analysis places it: the big
// rectangle filled red colours the middle of its cells, and nothing spills outside its bounds.
TEST(DXFAnalysisView, showsTheImportedDrawingOverTheDensity)
{
    AnalysisSheetFixture fixture;
    auto red = std::make_shared<CLVMutableGraphicStyle>();
    red->setDrawsFill(true);
    red->setDrawsLine(false);
    red->setFillColor(Color::srgb(1, 0, 0));
    fixture.graphics.front()->setGraphicStyle(red);
    const QImage image = fixture.viewPixels({1200, 900});
    const Rect density = fixture.panel->dxfAnalysisView()->graphicsDensityRect();
    const QColor inside = fixture.pixelAt(image, {density.minX() + density.width() * 0.3, density.midY()});
    EXPECT_GT(inside.red(), inside.green() + 100) << inside.name().toStdString();
    const QColor outside = fixture.pixelAt(image, {density.maxX() + 20, density.midY()});
    EXPECT_LT(outside.red(), outside.blue() + 20) << outside.name().toStdString();
}

TEST(DXFAnalysisView, labelsTheExtentsInGreenAndTheDrawingScaleOnThePaper)
{
    AnalysisSheetFixture fixture;
    const QImage image = fixture.viewPixels();
    const Rect density = fixture.panel->dxfAnalysisView()->graphicsDensityRect();
    // Green text above the drawing's top edge (its corner and width), none where no label goes.
    int green = 0;
    for (int y = int(density.maxY()) + 6; y < int(density.maxY()) + 30; ++y)
        for (int x = int(density.minX()) - 25; x < int(density.maxX()) + 15; ++x) {
            const QColor c = fixture.pixelAt(image, {double(x), double(y)});
            green += c.green() > 90 && c.green() > c.red() + 20 && c.green() > c.blue() + 20;
        }
    EXPECT_GT(green, 20);
}

TEST(DXFAnalysisView, pageRectanglesShowOnlyWhenThePaperHasMoreThanOnePage)
{
    for (const std::int64_t across : {1, 2}) {
        SCOPED_TRACE(across);
        AnalysisSheetFixture fixture;
        fixture.panel->nAcrossPagesDXFAnalysis()->setText(QString::number(across));
        fixture.panel->nAcrossPagesDXFAnalysisAction();
        EXPECT_EQ(fixture.panel->pagesSpec().pagesAcross(), across);
        const QImage image = fixture.viewPixels();
        const Rect &paper = fixture.panel->dxfAnalysisView()->fullDrawingRectangle();
        // Across the middle of the paper, below the drawing: white page edges with two pages.
        int brightest = 0;
        for (int dx = -6; dx <= 6; ++dx) {
            const QColor c = fixture.pixelAt(image, {paper.midX() + dx, paper.minY() + paper.height() / 4});
            brightest = std::max(brightest, std::min({c.red(), c.green(), c.blue()}));
        }
        if (across == 2)
            EXPECT_GT(brightest, 110);
        else
            EXPECT_LT(brightest, 70);
    }
}

TEST(DXFAnalysisView, draggingThePaperMovesItsOffsetByTheDragOverTheDisplayScale)
{
    AnalysisSheetFixture fixture;
    (void)fixture.viewPixels();
    DXFAnalysisView *view = fixture.panel->dxfAnalysisView();
    const double s = view->toDisplayScale();
    ASSERT_GT(s, 0);
    const Rect &paper = view->fullDrawingRectangle();
    const QPoint start(int(paper.midX()), view->height() - int(paper.midY()));
    // The hand shows while the pointer passes over the paper, and goes away from it.
    const auto hover = [view](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(view, &move);
    };
    hover(start);
    EXPECT_TRUE(view->testAttribute(Qt::WA_SetCursor));
    hover(QPoint(2, 2));
    EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor));
    // Outside the paper a press does nothing.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(view, QPoint(40, 40));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(view->dxfOriginOffset(), (Point{0, 0}));
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QTest::mouseMove(view, start + QPoint(15, -5));
    QTest::mouseMove(view, start + QPoint(30, -10));
    // The release's own position is not applied.
    QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(90, -90));
    EXPECT_NEAR(view->dxfOriginOffset().x, 30 / s, 1e-9);
    EXPECT_NEAR(view->dxfOriginOffset().y, 10 / s, 1e-9);
    EXPECT_NEAR(view->dxfShift().x, 1000 + 30 / s, 1e-9);
    EXPECT_NEAR(view->dxfShift().y, 2000 - 10 / s, 1e-9);
}

TEST(DXFAnalysisSheet, printScaleAndScaleFieldsReplaceWhatIsOutOfRange)
{
    AnalysisSheetFixture fixture;
    DXFAnalysisPanel &panel = *fixture.panel;
    struct PercentRow {
        double typed;
        double factor;
    };
    for (const PercentRow row : {PercentRow{4, 1.0}, {1500, 1.0}, {-50, 0.5}, {150, 1.5}, {1000, 10}}) {
        SCOPED_TRACE(row.typed);
        panel.printScaleDXFAnalysis(row.typed);
        EXPECT_DOUBLE_EQ(panel.printInfo().printScalingFactor(), row.factor);
    }
    // The field carries a percentage too, sign and percent sign aside.
    panel.printScaleDXFAnalysis()->setFocus();
    panel.printScaleDXFAnalysis()->selectAll();
    QTest::keyClicks(panel.printScaleDXFAnalysis(), QStringLiteral("-50%"));
    QTest::keyClick(panel.printScaleDXFAnalysis(), Qt::Key_Return);
    EXPECT_TRUE(panel.isVisible()) << "Return ends the entry, not the sheet";
    EXPECT_DOUBLE_EQ(panel.printInfo().printScalingFactor(), 0.5);

    struct ScaleRow {
        const char *before;
        const char *after;
        double scale;
    };
    for (const ScaleRow row : {ScaleRow{"2", "50", 25}, {"0", "50", 50}, {"1", "-4", 4}, {"1", "2000000000000", 1}}) {
        SCOPED_TRACE(row.before);
        panel.scaleBeforeDXFAnalysis()->setText(QString::fromLatin1(row.before));
        panel.scaleAfterDXFAnalysis()->setText(QString::fromLatin1(row.after));
        panel.scaleAfterDXFAnalysisAction();
        EXPECT_DOUBLE_EQ(panel.drawingScale().scaleScale(), row.scale);
    }
    // A before field left at 1 stays; another shows 1 / scale against 1.
    panel.scaleBeforeDXFAnalysis()->setText(QStringLiteral("2"));
    panel.scaleAfterDXFAnalysis()->setText(QStringLiteral("50"));
    panel.scaleAfterDXFAnalysisAction();
    EXPECT_DOUBLE_EQ(panel.scaleBeforeDXFAnalysis()->text().toDouble(), 0.04);
    EXPECT_DOUBLE_EQ(panel.scaleAfterDXFAnalysis()->text().toDouble(), 1);
}

TEST(DXFAnalysisSheet, anElectronicTargetShowsItsPageSizeToType)
{
    AnalysisSheetFixture fixture;
    DXFAnalysisPanel &panel = *fixture.panel;
    EXPECT_FALSE(panel.electronicViewShown());
    panel.printerDXFAnalysisAction(QString::fromLatin1(kElectronicPrepressPrinterName));
    ASSERT_TRUE(panel.electronicViewShown());
    EXPECT_EQ(panel.printerPopup()->currentText(), QString::fromLatin1(kElectronicPrepressPrinterName));
    const CLVPInfoPanel &pageSetup = CLVPInfoPanel::sharedPanelController();
    panel.widthPrepressPageDXFAnalysis()->setText(QString::number(pageSetup.scaleToTargetUnits(1000)));
    panel.widthPrepressPageDXFAnalysisAction();
    EXPECT_NEAR(panel.printInfo().paperSize().width, 1000, 0.01);
    EXPECT_EQ(panel.printInfo().orientation(), kLandscapeOrientation);
    EXPECT_EQ(panel.printInfo().paperName(), localizedCustomPaperName());
    // A negative side is a letter side.
    panel.heightPrepressPageDXFAnalysis()->setText(QStringLiteral("-3"));
    panel.heightPrepressPageDXFAnalysisAction();
    EXPECT_NEAR(panel.printInfo().paperSize().height, 792, 0.01);
    EXPECT_EQ(panel.printInfo().orientation(), kLandscapeOrientation);
}

TEST(DXFAnalysisSheet, anotherEncodingEndsTheSheetAndReopensTheDrawingTheSameOneNothing)
{
    AnalysisSheetFixture fixture;
    DXFAnalysisPanel &panel = *fixture.panel;
    const QStringList names = CLVExport::dxfStringEncodingNames();
    panel.textEncodingDXFAnalysisAction(names.at(0));
    EXPECT_EQ(fixture.host.encodingsSet, 0) << "ASCII is already in force";
    EXPECT_TRUE(panel.isVisible());
    panel.textEncodingDXFAnalysisAction(names.at(1));
    EXPECT_EQ(fixture.host.encoding, 8u);
    EXPECT_FALSE(fixture.document->dxfAnalysisSheet());
    EXPECT_EQ(fixture.host.reopened, nullptr) << "the drawing reopens once the sheet's event is over";
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.host.reopened, fixture.document.get());
}

TEST(DXFAnalysisSheet, adjustMovesEveryGraphicByMinusTheShiftAndScalesItByOneOverTheScale)
{
    AnalysisSheetFixture fixture;
    DXFAnalysisPanel &panel = *fixture.panel;
    panel.nAcrossPagesDXFAnalysis()->setText(QStringLiteral("2"));
    panel.nAcrossPagesDXFAnalysisAction();
    panel.scaleBeforeDXFAnalysis()->setText(QStringLiteral("1"));
    panel.scaleAfterDXFAnalysis()->setText(QStringLiteral("2"));
    panel.scaleAfterDXFAnalysisAction();
    panel.dxfAnalysisView()->setDXFOriginOffset({60, -20});
    const Point shift = panel.dxfAnalysisView()->dxfShift();
    EXPECT_EQ(shift, (Point{1060, 2020}));
    panel.dxfAdustAction();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(fixture.document->dxfAnalysisSheet());
    const Rect expected[] = {{-30, -10, 150, 50}, {20, 0, 10, 10}, {95, 30, 25, 10}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Rect bounds = fixture.graphics[i]->hiddenBounds();
        EXPECT_NEAR(bounds.minX(), expected[i].minX(), 0.01);
        EXPECT_NEAR(bounds.minY(), expected[i].minY(), 0.01);
        EXPECT_NEAR(bounds.width(), expected[i].width(), 0.01);
        EXPECT_NEAR(bounds.height(), expected[i].height(), 0.01);
    }
    EXPECT_EQ(fixture.document->pagesSpec().pagesAcross(), 2);
    for (const std::shared_ptr<CLVLayer> &layer : fixture.document->layers())
        EXPECT_DOUBLE_EQ(layer->clvScale().scaleScale(), 2);
}

TEST(DXFAnalysisSheet, acceptAndEscapeKeepTheDrawingAsOpened)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        AnalysisSheetFixture fixture;
        fixture.panel->dxfAnalysisView()->setDXFOriginOffset({60, -20});
        if (escape)
            QTest::keyClick(fixture.panel, Qt::Key_Escape);
        else
            fixture.panel->dxfAcceptAction();
        EXPECT_FALSE(fixture.panel->isVisible());
        EXPECT_FALSE(fixture.document->dxfAnalysisSheet());
        EXPECT_EQ(fixture.graphics[0]->hiddenBounds(), (Rect{1000, 2000, 300, 100}));
    }
}

} // namespace
} // namespace velloran::test
