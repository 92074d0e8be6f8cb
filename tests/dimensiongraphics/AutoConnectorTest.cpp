// The auto connector and auto line: their reports, the drawn line broken at the text, the watch
// on the layer's scale, conversions, and the annotation's arrow and style.
#include "attributes/CLVGraphicStyle.h"
#include "model/dimensiongraphics/CLVAutoConnector.h"
#include "model/dimensiongraphics/CLVAutoLine.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "support/FakeViewHost.h"
#include "text/TextGraphicClasses.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Checks what the auto connector and auto line measure, how that number becomes the annotation's
// text, and when the drawn path is split round it. The tests build a two-point graphic, usually
// put it in a document's layer, change geometry, scale or annotation, then compare reports, text
// or path elements. A report is computed from the ends on request, while the text is stored and
// goes stale until something re-measures it, so several tests change the scale first and post the
// notification afterwards. Where a fake controller is installed, it is removed again before the
// test ends.
template <class Kind>
std::shared_ptr<Kind> measuring(Point p0, Point p1)
{
    auto graphic = std::make_shared<Kind>();
    BezierPath path;
    path.moveTo(p0);
    path.lineTo(p1);
    graphic->setBezPath(std::move(path));
    graphic->invalidateBounds();
    return graphic;
}

// A missing report and an empty one both come back as an empty vector, so a test that must tell
// them apart checks the optional itself.
std::vector<double> values(const std::optional<std::vector<CLVReportInfo>> &reports)
{
    std::vector<double> found;
    for (const CLVReportInfo &info : reports.value_or(std::vector<CLVReportInfo>{}))
        found.push_back(info.reportValue());
    return found;
}

// An empty string stands for no annotation as well as for no text, which lets callers compare
// without null checks.
QString measuredText(CLVBezier &graphic)
{
    const CLVAnnotation *annotation = graphic.annotation();
    return annotation && annotation->annotateText() ? annotation->annotateText()->text : QString();
}

TEST(AutoConnector, reportsTheRunBetweenItsEnds)
{
    auto connector = measuring<CLVAutoConnector>({0, 0}, {30, 40});
    // The ends are 30 across and 40 down, so the run is sqrt(900 + 1600) = 50, and the automatic
    // report gives the same number as the length report.
    EXPECT_EQ(values(connector->dimensionReport(kReportAuto, -1, nullptr)), std::vector<double>{50});
    EXPECT_EQ(values(connector->dimensionReport(kReportLength, -1, nullptr)), std::vector<double>{50});
    EXPECT_EQ(values(connector->dimensionReport(kReportDeltaXY, -1, nullptr)), (std::vector<double>{30, 40}));
    const std::vector<double> slope = values(connector->dimensionReport(kReportSlope, -1, nullptr));
    ASSERT_EQ(slope.size(), 1u);
    // The sign is turned because y grows downwards: a line falling by 40 over 30 has slope -40/30.
    EXPECT_DOUBLE_EQ(slope[0], -40.0 / 30.0);
    EXPECT_FALSE(connector->dimensionReport(kReportRadius, -1, nullptr));
    EXPECT_FALSE(connector->supportsDimensionReport(kReportArea));
    EXPECT_TRUE(connector->supportsDimensionReport(kReportRadians));

    // A vertical run hands the formatter the division by zero as it is.
    auto vertical = measuring<CLVAutoLine>({10, 0}, {10, 40});
    const std::vector<double> steep = values(vertical->dimensionReport(kReportSlope, -1, nullptr));
    ASSERT_EQ(steep.size(), 1u);
    // Either sign of infinity passes; what matters is that the zero run of 10 - 10 is not replaced
    // by a finite number.
    EXPECT_TRUE(std::isinf(steep[0]));
    CLVDocument document;
    document.activeLayer()->insertGraphic(vertical, kNotFound);
    vertical->dimension()->setDimensionReport(kReportSlope);
    vertical->didChange();
    // The wording for an infinite slope is left open; the text just has to exist.
    EXPECT_FALSE(measuredText(*vertical).isEmpty());
}

TEST(AutoConnector, theTextFollowsTheGeometryAndTheLayersScale)
{
    CLVDocument document;
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    document.setGraphicController(&controller);
    CLVLayer &layer = *document.activeLayer();
    layer.clvScale().setUnits(CLVUnits::points());
    auto connector = measuring<CLVAutoConnector>({0, 0}, {30, 40});
    // One decimal place fixes the expected strings: 50 reads "50.0".
    connector->dimension()->setDimensionPrecision(1);
    layer.insertGraphic(connector, kNotFound);
    // Joins the document again after the insertion, so that the single redraw counted below would
    // show a doubled watch.
    connector->setGraphicDocument(&document);
    EXPECT_EQ(measuredText(*connector), QStringLiteral("50.0"));

    Point vector{30, 0};
    connector->movePointAtIndex(1, &vector, 0);
    // The end is now at (60, 40): sqrt(3600 + 1600) = 72.11, written with one decimal.
    EXPECT_EQ(measuredText(*connector), QStringLiteral("72.1"));

    // A scale change posted by the layer re-measures and redraws; another layer's does not.
    CLVScale half = layer.clvScale();
    // Despite the variable's name, a factor of 2 doubles the reading, from 72.11 to 144.22.
    half.setScaleScale(2);
    layer.setCLVScale(half);
    view.clearRecords();
    postScaleChangedNotification(nullptr);
    // The layer already has its new scale here, so the old text shows that neither setting the
    // scale nor a post for a different sender re-measures.
    EXPECT_EQ(measuredText(*connector), QStringLiteral("72.1"));
    postScaleChangedNotification(&layer);
    EXPECT_EQ(measuredText(*connector), QStringLiteral("144.2"));
    // The records were cleared before both posts, so this count also shows that the first one
    // redrew nothing.
    EXPECT_EQ(view.invalidatedGraphics.size(), 1u) << "one watch, however often the graphic joined the drawing";

    // Once it leaves the drawing, a change of scale no longer reaches it.
    connector->setGraphicDocument(nullptr);
    half.setScaleScale(1);
    layer.setCLVScale(half);
    postScaleChangedNotification(&layer);
    // A graphic still watching would have gone back to "72.1" at scale 1.
    EXPECT_EQ(measuredText(*connector), QStringLiteral("144.2"));
    // The controller is declared after the document and so is destroyed first; the document must
    // not keep its address.
    document.setGraphicController(nullptr);
}

TEST(AutoConnector, aHiddenLayerIsNotRemeasuredAndAReleasedGraphicIsNotCalled)
{
    CLVDocument document;
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    document.setGraphicController(&controller);
    auto hidden = std::make_shared<CLVLayer>();
    document.insertLayer(hidden, 0);
    hidden->setLayerState(LayerState::Off);
    auto line = measuring<CLVAutoLine>({0, 0}, {100, 0});
    hidden->insertGraphic(line, kNotFound);
    line->setGraphicDocument(&document);
    const QString before = measuredText(*line);
    CLVScale doubled = hidden->clvScale();
    doubled.setScaleScale(2);
    hidden->setCLVScale(doubled);
    postScaleChangedNotification(hidden.get());
    EXPECT_EQ(measuredText(*line), before);

    // A graphic released while watching leaves no watch behind.
    {
        auto gone = measuring<CLVAutoConnector>({0, 0}, {10, 0});
        document.activeLayer()->insertGraphic(gone, kNotFound);
        gone->setGraphicDocument(&document);
        // Drops the layer's hold, so the local pointer's end at the closing brace can release the
        // graphic before the next post.
        document.activeLayer()->removeAllGraphics();
    }
    postScaleChangedNotification(document.activeLayer());
    document.setGraphicController(nullptr);
}

TEST(AutoConnector, theDrawnLineBreaksOnlyAtTwoCrossingsOfTheGrownText)
{
    registerTextGraphicClasses();
    CLVDocument document;
    auto line = measuring<CLVAutoLine>({0, 0}, {200, 0});
    document.activeLayer()->insertGraphic(line, kNotFound);
    CLVDimensionAnnotation &dimension = *line->dimension();
    dimension.setAnnotatePosition(50);
    line->didChange();
    // With an empty text box there would be nothing to break round, and the counts below would
    // prove nothing.
    ASSERT_GT(dimension.exactEnclosingRect().size.width, 0);
    // Asks for the path afresh at each call, so a count reflects the latest change.
    const auto elements = [&line] { return line->bezPathForDrawing()->elementCount(); };
    EXPECT_EQ(elements(), 4) << "move, line to the text, move past it, line to the end";

    // The bounds are moved, and the cached line with them, unbroken in count.
    line->moveBoundsWithVector(5, 0);
    EXPECT_EQ(elements(), 4);
    EXPECT_EQ(lineDimensionEnd(*line->bezPathForDrawing(), 0), (Point{5, 0}));

    struct Case {
        const char *why;
        std::int32_t format;
        double voidValue;
    };
    // Each case spoils one condition and keeps the other valid, so either alone must leave the
    // line whole, as one move and one line.
    for (const Case &unbroken : {Case{"not the dimension format", kAnnotationFormatDimension - 1, 4},
                                 Case{"no void", kAnnotationFormatDimension, 0}}) {
        dimension.setAnnotationFormat(unbroken.format);
        dimension.setDimensionVoid(unbroken.voidValue);
        line->didChange();
        EXPECT_EQ(elements(), 2) << unbroken.why;
    }
    // The text at one end: the line meets its rectangle once and is drawn whole.
    dimension.setAnnotationFormat(kAnnotationFormatDimension);
    // The last case left the void at 0, which alone would keep the line whole and hide what the
    // text's position does.
    dimension.setDimensionVoid(4);
    dimension.setAnnotatePosition(0);
    line->didChange();
    EXPECT_EQ(elements(), 2);
}

TEST(AutoConnector, conversionsKeepNoMeasurementAndTheArrowAndStyleAreTheAnnotations)
{
    auto connector = measuring<CLVAutoConnector>({0, 0}, {30, 40});
    const CLVGraphic::GraphicList lines = connector->convertToClass(CLVLine::staticGraphicClass());
    ASSERT_EQ(lines.size(), 1u);
    // Compares the class object itself, because the cast below would also accept a subclass.
    EXPECT_EQ(&lines[0]->graphicClass(), &CLVLine::staticGraphicClass());
    auto *line = dynamic_cast<CLVLine *>(lines[0].get());
    ASSERT_TRUE(line && line->annotation());
    EXPECT_EQ(line->annotation()->annotationShowMode(), kAnnotationShowHide);
    EXPECT_FALSE(line->annotation()->asDimensionAnnotation());
    EXPECT_EQ(lineDimensionEnd(line->path(), 1), (Point{30, 40}));

    // A style is shared as const, so the change goes through a mutable copy; just the width
    // differs, whatever the variable's name suggests.
    CLVMutableGraphicStyle red(*connector->graphicStyle());
    red.setLineWidth(3);
    connector->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(red));
    EXPECT_EQ(connector->dimension()->dimensionLineStyle()->lineWidth(), 3);
    connector->setArrow(nullptr);
    EXPECT_FALSE(connector->dimension()->dimensionArrow());

    // A plain path converts to an auto line that measures from its first to its last point.
    auto bent = std::make_shared<CLVBezier>();
    BezierPath three;
    three.moveTo({0, 0});
    three.lineTo({30, 0});
    three.lineTo({30, 40});
    bent->setBezPath(three);
    ASSERT_TRUE(bent->acceptsConvertToClass(CLVAutoLine::staticGraphicClass()));
    // This list hides the helper template of the same name for the rest of the test.
    const CLVGraphic::GraphicList measuring = bent->convertToClass(CLVAutoLine::staticGraphicClass());
    ASSERT_EQ(measuring.size(), 1u);
    auto *autoLine = dynamic_cast<CLVAutoLine *>(measuring[0].get());
    ASSERT_TRUE(autoLine && autoLine->dimension());
    // Following the bend would give 30 + 40 = 70; the straight run from (0, 0) to (30, 40) gives
    // 50.
    EXPECT_EQ(values(autoLine->dimensionReport(kReportLength, -1, nullptr)), std::vector<double>{50});

    const std::shared_ptr<CLVAutoLine> holder = CLVAutoLine::propertyHolderAutoLine();
    EXPECT_EQ(lineDimensionEnd(holder->path(), 0), (Point{0, 25}));
    EXPECT_EQ(lineDimensionEnd(holder->path(), 1), (Point{90, 0}));
    EXPECT_TRUE(holder->graphicStyle()->drawsLine());
    EXPECT_FALSE(holder->graphicStyle()->drawsFill());
}

} // namespace
} // namespace velloran
