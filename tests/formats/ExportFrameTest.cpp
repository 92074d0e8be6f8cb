// The bounds a picture frames its graphics by: a text read from a DXF file by its glyphs'
// advances and from its capitals to its descenders, as CAD programs take a drawing's extents,
// also inside a plain group; any other graphic, and a DXF text whose box is drawn, by its
// visible bounds.
#include "formats/export/ExportFrame.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/layout/TextLayoutManager.h"

#include <QFontMetricsF>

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
