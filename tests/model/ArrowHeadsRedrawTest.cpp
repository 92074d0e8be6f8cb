// Heads drawn one path after another, in the path's colours and in their own styles, paint what
// each paints alone as a fill of its outline and then a stroke: nothing of one head's drawing
// carries into the next.
#include "BezierTestSupport.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/Color.h"
#include "model/path/ArrowHeads.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::bezierTestPath;

constexpr double kCell = 48;

// The heads as a fill of the outline and then a stroke, the outline styled by hand.
void drawHeadsAsFillThenStroke(GraphicsContext &context, const CLVArrow &arrow, const BezierPath &path,
                               const CLVGraphicStyle &host, double minLineWidth)
{
    const double width = arrowLineWidthFor(arrow, host);
    const CLVGraphicStyle &own = *arrow.arrowGraphicStyle();
    const bool miterTip = arrow.useCurveFillAndStrokeColor() ? host.lineJoinStyle() == LineJoin::Miter
                                                             : own.drawsLine() && own.lineJoinStyle() == LineJoin::Miter;
    BezierPath outline = arrowOutlineForPath(arrow, path, width, miterTip);
    std::optional<Color> fill = own.fillColor();
    std::optional<Color> line = own.drawsLine() ? own.lineColor() : std::nullopt;
    if (arrow.useCurveFillAndStrokeColor()) {
        outline.setLineWidth(std::max(width, arrow.arrowLineWidthFraction() * minLineWidth));
        outline.setMiterLimit(own.miterLimit());
        outline.setLineJoinStyle(host.lineJoinStyle());
        outline.setLineCapStyle(host.lineCapStyle());
        outline.setWindingRule(host.clvWindingRule());
        fill = line = host.lineColor();
    } else {
        own.applyStyleToBezier(outline, minLineWidth);
    }
    if (arrow.arrowHasFill() && fill) {
        context.setFillColor(graphicsColorFromColor(*fill));
        context.fillPath(outline);
    }
    if (line) {
        context.setColor(graphicsColorFromColor(*line));
        context.strokePath(outline);
    }
}

} // namespace

TEST(ArrowHeadsRedraw, aRunOfHeadsPaintsWhatEachPaintsAlone)
{
    CLVMutableGraphicStyle host;
    host.setDrawsLine(true);
    host.setLineWidth(3);
    host.setLineColor(Color::srgb(0.1, 0.3, 0.8, 0.9));
    host.setLineCapStyle(LineCap::Round);
    CLVMutableGraphicStyle own;
    own.setDrawsFill(true);
    own.setFillColor(Color::srgb(0.9, 0.6, 0.1, 0.7));
    own.setDrawsLine(true);
    own.setLineColor(Color::srgb(0.2, 0.7, 0.2, 1));
    own.setLineWidth(1.5);
    own.setLineJoinStyle(LineJoin::Bevel);
    own.setCLVWindingRule(WindingRule::EvenOdd);
    const auto ownStyle = std::make_shared<const CLVGraphicStyle>(own);
    BezierPath wedge;
    wedge.moveTo({0, 0});
    wedge.lineTo({-4, 2});
    wedge.lineTo({-4, -2});
    wedge.closePath();
    CLVAlongArrowShape along{CLVArrowShape(wedge, QString(), false)};
    along.setOnArrowShape(true);
    along.setRepeatAlongArrowShape(12);

    // Every form, alternately in the path's colours and its own style, some with heads at each
    // vertex or shapes along the path; the cells in one row.
    std::vector<CLVMutableArrow> arrows;
    for (std::int32_t form = 0; form < kArrowFormCount; ++form) {
        CLVMutableArrow arrow;
        arrow.setArrowForm(form);
        arrow.setArrowAtFrontEnd(true);
        arrow.setArrowAtBackEnd(true);
        arrow.setArrowSize(7);
        arrow.setUseCurveFillAndStrokeColor(form % 2 == 0);
        arrow.setArrowGraphicStyle(ownStyle);
        arrow.setArrowForEachSegment(form % 3 == 0);
        if (form % 5 == 0)
            arrow.setAlongArrowShape(along);
        arrows.push_back(arrow);
    }
    const double wide = kCell * double(arrows.size());
    const auto pathIn = [](std::size_t cell) {
        BezierPath path = bezierTestPath("M10,12 C30,4 40,30 24,24 L14,38");
        path.transform(AffineTransform::translation(kCell * double(cell), 0));
        return path;
    };

    QImage together(int(wide), int(kCell), QImage::Format_ARGB32_Premultiplied);
    together.fill(Qt::white);
    {
        GraphicsContext context(together, 1);
        for (std::size_t i = 0; i < arrows.size(); ++i)
            drawArrowsForPath(context, arrows[i], pathIn(i), host, nullptr, 1);
        context.finish();
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(i);
        QImage alone(int(wide), int(kCell), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::white);
        GraphicsContext context(alone, 1);
        drawHeadsAsFillThenStroke(context, arrows[i], pathIn(i), host, 1);
        context.finish();
        const QRect cell(int(kCell * double(i)), 0, int(kCell), int(kCell));
        ASSERT_NE(alone.copy(cell), QImage(cell.size(), alone.format()));
        EXPECT_EQ(together.copy(cell), alone.copy(cell));
    }
}

} // namespace velloran
