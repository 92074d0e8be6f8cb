// The bounds a picture frames its graphics by: a text read from a DXF file by its glyphs'
// advances and from its capitals to its descenders, as CAD programs take a drawing's extents,
// also turned, inside a plain group or placed through a transform group; any other graphic, and a
// DXF text whose box is drawn, by its visible bounds.
#include "formats/export/ExportFrame.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/layout/TextLayoutManager.h"

#include <QFontMetricsF>

#include <numbers>

#include <gtest/gtest.h>

namespace velloran {
namespace {

const QFont kFrameFont(QStringLiteral("DejaVu Sans"), 20);

std::shared_ptr<CLVTextArea> cadText(bool framesByCapitals, bool filled = false)
{
    auto area = std::make_shared<CLVTextArea>();
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = kFrameFont;
    const QString text = QStringLiteral("Hxg");
    area->setCLVContents(AttributedText{text, {TextRun{0, text.size(), attributes}}});
    area->setHiddenBounds({100, 100, 200, 60});
    area->setHiddenBoundsValid(true);
    CLVMutableGraphicStyle style;
    style.setDrawsLine(false);
    style.setDrawsFill(filled);
    area->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    area->setFramesByCapitals(framesByCapitals);
    return area;
}

std::shared_ptr<CLVGraphic> lineAcross(double y)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.moveTo({50, y});
    outline.lineTo({350, y});
    path->setBezPath(outline);
    return path;
}

TEST(ExportFrame, ACadTextFramesByItsCapitalsAndDescendersAlsoInAPlainGroup)
{
    const std::shared_ptr<CLVTextArea> text = cadText(true);
    const Rect box = text->visibleBounds();
    const Rect frame = exportFrameBounds(*text);
    // Measured apart from the layout: an "H" drawn at ten times the size, and the font's descent.
    QFont large = kFrameFont;
    large.setPointSizeF(kFrameFont.pointSizeF() * 10);
    const double capitals =
        QFontMetricsF(TextLayoutManager::layoutFont(large)).tightBoundingRect(QStringLiteral("H")).height() / 10;
    const QFontMetricsF metrics(TextLayoutManager::layoutFont(kFrameFont));
    EXPECT_NEAR(frame.height(), capitals + metrics.descent(), 0.3);
    EXPECT_NEAR(frame.width(), metrics.horizontalAdvance(QStringLiteral("Hxg")), 0.5);
    // Within the box, below its top: the box holds the line's full height and the insets.
    EXPECT_GT(frame.minY(), box.minY() + 1);
    EXPECT_GE(frame.minX(), box.minX());
    EXPECT_LE(frame.maxX(), box.maxX());
    EXPECT_LE(frame.maxY(), box.maxY());

    // A plain group frames its text so and its other members by their bounds.
    auto group = std::make_shared<CLVGroup>();
    const std::shared_ptr<CLVGraphic> line = lineAcross(220);
    group->setGroupArray({text, line});
    const Rect grouped = exportFrameBounds(*group);
    EXPECT_NEAR(grouped.minY(), frame.minY(), 1e-6);
    EXPECT_NEAR(grouped.maxY(), line->visibleBounds().maxY(), 1e-6);
    EXPECT_NEAR(grouped.minX(), line->visibleBounds().minX(), 1e-6);
}

void expectRectNear(const Rect &actual, const Rect &expected, double tolerance)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.maxX(), expected.maxX(), tolerance);
    EXPECT_NEAR(actual.maxY(), expected.maxY(), tolerance);
}

TEST(ExportFrame, TurnedAndMirroredCadTextsFrameByTheirGlyphsAsTheyAreDrawn)
{
    // The glyphs' extents of the text upright and unplaced; the box with its insets is larger.
    const Rect upright = exportFrameBounds(*cadText(true));
    const Rect box = cadText(true)->hiddenBounds();
    ASSERT_LT(upright.height(), box.height() - 5);
    const Point centre = box.center();

    // Turned half round about its box's centre, as a text area turns: the extents turn with it,
    // the descenders now on top.
    const std::shared_ptr<CLVTextArea> turned = cadText(true);
    turned->setRotateRadiansText(std::numbers::pi);
    turned->setVisibleBoundsValid(false);
    turned->makeBoundsValid();
    expectRectNear(exportFrameBounds(*turned),
                   Rect(2 * centre.x - upright.maxX(), 2 * centre.y - upright.maxY(), upright.width(), upright.height()), 1e-6);

    // Mirrored across a line through a transform group, as a text written in a plane seen from
    // below is placed; and a group within a plain group, beside a line, keeps that frame.
    const double across = 200;
    AffineTransform mirror;
    mirror.m22 = -1;
    mirror.tY = 2 * across;
    auto placed = std::make_shared<CLVFreeTransformInteractive>();
    placed->groupAddGraphic(cadText(true), nullptr);
    placed->transformGraphicAndGradientFill(CLVAffineTrans(mirror), false);
    placed->invalidateBounds();
    placed->generateHiddenBounds();
    placed->generateVisibleBounds();
    const Rect mirrored(upright.minX(), 2 * across - upright.maxY(), upright.width(), upright.height());
    expectRectNear(exportFrameBounds(*placed), mirrored, 1e-6);
    EXPECT_GT(placed->visibleBounds().height(), mirrored.height() + 5) << "the group's bounds hold the box";
    auto outer = std::make_shared<CLVGroup>();
    const std::shared_ptr<CLVGraphic> line = lineAcross(360);
    outer->setGroupArray({placed, line});
    const Rect both = exportFrameBounds(*outer);
    EXPECT_NEAR(both.minY(), mirrored.minY(), 1e-6);
    EXPECT_NEAR(both.maxY(), line->visibleBounds().maxY(), 1e-6);
}

TEST(ExportFrame, ATurnedGroupFramesByWhatItsMembersDrawNotByItsTurnedBox)
{
    // A triangle's outline turned by 30 degrees in a transform group, as a turned insert places
    // its block: the frame is its turned points and the line's half width (round ends and
    // corners reach exactly that far), where the group's bounds, its members' box turned,
    // reach far past them. Nested in a plain group and a second transform, likewise.
    const std::vector<Point> points = {{0, 0}, {20, 10}, {0, 20}};
    auto triangle = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.moveTo(points[0]);
    outline.lineTo(points[1]);
    outline.lineTo(points[2]);
    triangle->setBezPath(outline);
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setLineWidth(2);
    style.setLineCapStyle(LineCap::Round);
    style.setLineJoinStyle(LineJoin::Round);
    triangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    const AffineTransform turn = AffineTransform::rotationDegrees(30);
    auto placed = std::make_shared<CLVFreeTransformInteractive>();
    placed->groupAddGraphic(triangle, nullptr);
    placed->transformGraphicAndGradientFill(CLVAffineTrans(turn), false);
    placed->invalidateBounds();
    placed->generateHiddenBounds();
    placed->generateVisibleBounds();
    Rect turned{turn.transformPoint(points[0]), kZeroSize};
    for (const Point p : points)
        turned = rectIncludingPoint(turned, turn.transformPoint(p));
    const Rect expected = rectInset(turned, -1, -1);
    expectRectNear(exportFrameBounds(*placed), expected, 0.06);
    EXPECT_GT(placed->visibleBounds().maxY(), expected.maxY() + 5) << "the group's bounds hold the turned box";

    auto outer = std::make_shared<CLVGroup>();
    outer->setGroupArray({placed});
    expectRectNear(exportFrameBounds(*outer), expected, 0.06);
}

TEST(ExportFrame, OtherGraphicsAndDrawnBoxesFrameByTheirVisibleBounds)
{
    const std::shared_ptr<CLVTextArea> plain = cadText(false);
    EXPECT_EQ(exportFrameBounds(*plain), plain->visibleBounds());
    const std::shared_ptr<CLVTextArea> filled = cadText(true, true);
    EXPECT_EQ(exportFrameBounds(*filled), filled->visibleBounds());
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray({cadText(false), lineAcross(220)});
    EXPECT_EQ(exportFrameBounds(*group), group->visibleBounds());
}

} // namespace
} // namespace velloran
