// Heads drawn one path after another, in the path's colours and in their own styles, paint what
// each paints alone as a fill of its outline and then a stroke: nothing of one head's drawing
// carries into the next.
#include "BezierTestSupport.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/Color.h"
#include "foundation/CLVAffineTrans.h"
#include "model/graphic/CLVColorModification.h"
#include "model/path/ArrowHeads.h"
#include "platform/GraphicsContext.h"

#include <functional>

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::bezierTestPath;
using test::bezierTestStyle;
using test::bezierWithPath;

// Side in pixels of the square that each arrow gets in the first test. It is a whole number so
// that the int() casts lose nothing and each cell starts on a pixel edge: cell 2 covers x from 96
// up to 144. Image sizes, the shift of the paths and the rectangles cut out for comparison all use
// it.
constexpr double kCell = 48;

// The heads as a fill of the outline and then a stroke, the outline styled by hand.
void drawHeadsAsFillThenStroke(GraphicsContext &context, const CLVArrow &arrow, const BezierPath &path,
                               const CLVGraphicStyle &host, double minLineWidth)
{
    // The width is needed before the outline, because the geometry depends on it: a mitred tip is
    // drawn back by an amount that grows with the stroke.
    const double width = arrowLineWidthFor(arrow, host);
    const CLVGraphicStyle &own = *arrow.arrowGraphicStyle();
    // The join that counts is that of the style which strokes the head: the host's in the path's
    // colours, otherwise the arrow's own, and then only if that style draws a line at all.
    const bool miterTip = arrow.useCurveFillAndStrokeColor() ? host.lineJoinStyle() == LineJoin::Miter
                                                             : own.drawsLine() && own.lineJoinStyle() == LineJoin::Miter;
    BezierPath outline = arrowOutlineForPath(arrow, path, width, miterTip);
    std::optional<Color> fill = own.fillColor();
    // An empty line colour stands for no stroke, so the drawing below needs no second look at
    // drawsLine().
    std::optional<Color> line = own.drawsLine() ? own.lineColor() : std::nullopt;
    if (arrow.useCurveFillAndStrokeColor()) {
        // The minimum is scaled by the arrow's fraction before it is applied, so a head keeps its
        // proportion to a path line that sits at the minimum. With a minimum of 1 the stroke is
        // never thinner than the fraction itself.
        outline.setLineWidth(std::max(width, arrow.arrowLineWidthFraction() * minLineWidth));
        outline.setMiterLimit(own.miterLimit());
        outline.setLineJoinStyle(host.lineJoinStyle());
        outline.setLineCapStyle(host.lineCapStyle());
        outline.setWindingRule(host.clvWindingRule());
        // In the path's colours the fill takes the host's line colour, not its fill colour.
        fill = line = host.lineColor();
    } else {
        own.applyStyleToBezier(outline, minLineWidth);
    }
    // The fill comes first because the stroke straddles the outline and must lie over it. With
    // translucent colours the other order gives other pixels.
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
    // The alpha below 1 makes overlaps visible: where fill and stroke of the same colour cross,
    // the result is denser than either, so painting them in one pass would show.
    host.setLineColor(Color::srgb(0.1, 0.3, 0.8, 0.9));
    host.setLineCapStyle(LineCap::Round);
    CLVMutableGraphicStyle own;
    own.setDrawsFill(true);
    own.setFillColor(Color::srgb(0.9, 0.6, 0.1, 0.7));
    own.setDrawsLine(true);
    own.setLineColor(Color::srgb(0.2, 0.7, 0.2, 1));
    own.setLineWidth(1.5);
    // Join and winding rule are set here and left at their defaults on the host, while the cap is
    // set on the host alone. Heads that alternate between the two styles would therefore show a
    // setting carried over from the head before.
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
    // The remainders mix the options: form 0 has the path's colours, vertex heads and along
    // shapes, form 3 has its own style and vertex heads without along shapes. One arrow is pushed
    // for each form, so the index in the list is the form.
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
    // Before the shift all points lie within x 10 to 40 and y 4 to 38, which leaves room for heads
    // inside the cell. For cell 2 the start (10,12) becomes (106,12).
    const auto pathIn = [](std::size_t cell) {
        BezierPath path = bezierTestPath("M10,12 C30,4 40,30 24,24 L14,38");
        path.transform(AffineTransform::translation(kCell * double(cell), 0));
        return path;
    };

    QImage together(int(wide), int(kCell), QImage::Format_ARGB32_Premultiplied);
    together.fill(Qt::white);
    {
        // A single context serves the whole run, which is what gives state a chance to pass from
        // one head to the next.
        GraphicsContext context(together, 1);
        for (std::size_t i = 0; i < arrows.size(); ++i)
            drawArrowsForPath(context, arrows[i], pathIn(i), host, nullptr, 1);
        context.finish();
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(i);
        // The lone arrow gets an image as wide as the shared one and keeps its place in the row,
        // so antialiasing falls on the same pixel positions in both.
        QImage alone(int(wide), int(kCell), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::white);
        GraphicsContext context(alone, 1);
        drawHeadsAsFillThenStroke(context, arrows[i], pathIn(i), host, 1);
        context.finish();
        const QRect cell(int(kCell * double(i)), 0, int(kCell), int(kCell));
        ASSERT_NE(alone.copy(cell), QImage(cell.size(), alone.format()));
        // Equality is exact, with no tolerance. A head reaching into a neighbour's cell would also
        // fail here, since the neighbour's lone image lacks it.
        EXPECT_EQ(together.copy(cell), alone.copy(cell));
    }
}

namespace {

// Each call paints on a new white image with a new context, so only the graphic itself can carry
// anything from one call to the next. drawWithRect is given no context, hence the scope around it.
QImage drawGraphic(CLVBezier &graphic, const CLVColorModification *modification)
{
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    GraphicsContext context(image, 1);
    {
        GraphicsContextScope scope(context);
        graphic.drawWithRect(Rect{{0, 0}, {200, 120}}, modification, 0);
    }
    context.finish();
    return image;
}

// Builds a new arrow on each call, with heads at both ends and a wedge every 25 along the path.
// ownWidth counts only when ownStyle is true.
std::shared_ptr<const CLVArrow> keptTestArrow(std::int32_t form, bool ownStyle, double ownWidth = 1)
{
    CLVMutableArrow arrow;
    arrow.setArrowForm(form);
    arrow.setArrowAtFrontEnd(true);
    arrow.setArrowAtBackEnd(true);
    arrow.setArrowSize(14);
    if (ownStyle) {
        CLVMutableGraphicStyle style;
        style.setDrawsFill(true);
        style.setFillColor(Color::srgb(0.9, 0.6, 0.1));
        style.setDrawsLine(true);
        style.setLineColor(Color::srgb(0.1, 0.5, 0.1));
        style.setLineWidth(ownWidth);
        arrow.setUseCurveFillAndStrokeColor(false);
        arrow.setArrowGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    }
    BezierPath wedge;
    wedge.moveTo({0, 0});
    wedge.lineTo({-4, 2});
    wedge.lineTo({-4, -2});
    wedge.closePath();
    CLVAlongArrowShape along{CLVArrowShape(wedge, QString(), false)};
    along.setOnArrowShape(true);
    along.setRepeatAlongArrowShape(25);
    arrow.setAlongArrowShape(along);
    return arrow.arrow();
}

} // namespace

// A path drawn again keeps what its heads drew; every change of what that depends on draws as a
// copy that was never drawn does, and differs from the drawing before the change.
TEST(ArrowHeadsRedraw, whatAPathKeepsOfItsHeadsGoesWithEachChange)
{
    CLVColorModification tinted;
    tinted.setOnColorMod(true);
    tinted.setTintColorColorMod(Color::srgb(0, 0.8, 0.8));
    tinted.setTintFractionColorMod(0.7);
    CLVColorModification outlined;
    outlined.setOutlineColorMod(true);
    outlined.setOutlineLineWidth(1);
    CLVColorModification unmodified;

    // One row: apply alters the graphic after it has been drawn, and modification is used for the
    // drawings that follow. Rows about a modification leave the graphic alone. ownStyle picks the
    // arrow the graphic starts with.
    struct Change {
        const char *name;
        bool ownStyle;
        std::function<void(CLVBezier &)> apply;
        const CLVColorModification *modification;
    };
    const std::vector<Change> changes = {
        {"an end point moved in place", false,
         [](CLVBezier &g) {
             // Only the end moves, from (180,60) to (150,90); both control points are repeated
             // unchanged. The edit goes through the path itself rather than a setter of the
             // graphic.
             const Point end{150, 90};
             g.bezPath().setElementPoints(1, std::span<const Point>(std::array<Point, 3>{{{60, 20}, {120, 100}, end}}));
         },
         nullptr},
        {"a move", false, [](CLVBezier &g) { g.moveBy(12, 9); }, nullptr},
        {"a transform", false,
         [](CLVBezier &g) { g.transformGraphic(CLVAffineTrans(AffineTransform::scaling(0.8, 1.2))); }, nullptr},
        {"another arrow", false, [](CLVBezier &g) { g.setArrow(keptTestArrow(kArrowFormCount - 1, false)); },
         nullptr},
        {"the arrow's own style", true, [](CLVBezier &g) { g.setArrow(keptTestArrow(0, true, 3)); }, nullptr},
        {"the line width", false, [](CLVBezier &g) { g.setGraphicStyle(bezierTestStyle(false, true, 5)); }, nullptr},
        {"the line colour", false,
         [](CLVBezier &g) {
             // Starts from the same style the graphic already has, width 2 included, so that
             // colour is the only difference.
             CLVMutableGraphicStyle style(*bezierTestStyle(false, true, 2));
             style.setLineColor(Color::srgb(0.2, 0.2, 0.9));
             g.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
         },
         nullptr},
        {"a colour modification, own style", true, [](CLVBezier &) {}, &tinted},
        {"a colour modification", false, [](CLVBezier &) {}, &tinted},
        {"outline mode", false, [](CLVBezier &) {}, &outlined},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        auto graphic = bezierWithPath("M20,60 C60,20 120,100 180,60");
        // Heads in their own style on a path that draws no line: what changes is in the heads.
        graphic->setGraphicStyle(bezierTestStyle(false, !change.ownStyle, 2));
        graphic->setArrow(keptTestArrow(3, change.ownStyle));
        (void)drawGraphic(*graphic, nullptr);
        // Drawn again under a modification that changes nothing: from what was kept.
        const QImage before = drawGraphic(*graphic, &unmodified);
        EXPECT_EQ(before, drawGraphic(*std::dynamic_pointer_cast<CLVBezier>(graphic->copyWithZone()), nullptr));

        change.apply(*graphic);
        const QImage after = drawGraphic(*graphic, change.modification);
        // The copy is taken after the change, so it has the new state but has not been drawn
        // itself.
        const auto fresh = std::dynamic_pointer_cast<CLVBezier>(graphic->copyWithZone());
        ASSERT_TRUE(fresh);
        // Without this a change that left the picture alike would pass even if the old drawing
        // were reused.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, drawGraphic(*fresh, change.modification));
        // Back to plain drawing, or drawn once more: what the changed path draws.
        EXPECT_EQ(drawGraphic(*graphic, nullptr), drawGraphic(*fresh, nullptr));
    }
}

} // namespace velloran
