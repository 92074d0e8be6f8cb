// A path's heads as path graphics of their own: one for the front heads, one for the back heads
// and one for the along shapes, in that order, each drawing what the path draws for them.
#include "BezierTestSupport.h"
#include "attributes/CLVMutableArrow.h"
#include "model/path/ArrowHeadGraphics.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace velloran {
namespace {

using test::bezierTestPath;
using test::bezierWithPath;

QImage drawnGraphics(const std::vector<std::shared_ptr<CLVBezier>> &graphics)
{
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    GraphicsContext context(image, 1);
    {
        GraphicsContextScope scope(context);
        for (const std::shared_ptr<CLVBezier> &graphic : graphics)
            graphic->drawWithRect(Rect{{0, 0}, {160, 120}}, nullptr, 0);
    }
    context.finish();
    return image;
}

// Pixels whose channels differ by more than a rounding step.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 3 || std::abs(p.green() - q.green()) > 3 || std::abs(p.blue() - q.blue()) > 3)
                ++count;
        }
    }
    return count;
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) != QColor(Qt::white);
    return count;
}

TEST(ArrowHeadGraphics, theHeadsOfAPathAsGraphicsDrawWhatThePathDrawsForThem)
{
    // A host that strokes nothing of its own: what it draws is its heads alone.
    CLVMutableGraphicStyle host;
    host.setDrawsFill(false);
    host.setDrawsLine(false);
    host.setLineColor(Color::srgb(1, 0, 0));
    host.setLineWidth(3);
    host.setLineJoinStyle(LineJoin::Miter);
    const auto hostStyle = std::make_shared<const CLVGraphicStyle>(host);

    CLVMutableGraphicStyle own;
    own.setDrawsFill(true);
    own.setFillColor(Color::srgb(0, 0.8, 0));
    own.setDrawsLine(true);
    own.setLineColor(Color::srgb(0, 0, 1));
    own.setLineWidth(1.5);
    own.setLineJoinStyle(LineJoin::Round);

    CLVAlongArrowShape along(CLVArrowShape(bezierTestPath("M0,0 L-6,3 L-6,-3 Z"), QString(), false));
    along.setOnArrowShape(true);
    along.setRepeatAlongArrowShape(30);

    struct Case {
        const char *name;
        std::int32_t form;
        bool curveColours;
        bool withAlong;
        bool fills;
    };
    const Case cases[] = {
        // The diode's tip is drawn back under the host's miter join; the open form is not filled.
        {"diode in the path's colours", kArrowFormDiode, true, true, true},
        {"open form in the path's colours", kArrowFormOpen, true, false, false},
        {"bullseye in its own style", kArrowFormBullseye, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CLVMutableArrow arrow;
        arrow.setArrowForm(c.form);
        arrow.setArrowAtFrontEnd(true);
        arrow.setArrowAtBackEnd(true);
        arrow.setArrowSize(16);
        arrow.setUseCurveFillAndStrokeColor(c.curveColours);
        arrow.setArrowGraphicStyle(std::make_shared<const CLVGraphicStyle>(own));
        if (c.withAlong)
            arrow.setAlongArrowShape(along);
        auto path = bezierWithPath("M30,30 L130,30 L130,90");
        path->setGraphicStyle(hostStyle);
        path->setArrow(arrow.arrow());

        const std::vector<std::shared_ptr<CLVBezier>> heads =
            arrowsAsBeziersForPath(*path->arrow(), *path->bezPathForDrawing(), *hostStyle);
        ASSERT_EQ(heads.size(), c.withAlong ? 3u : 2u);
        // Front, back, along: the front head at the start, the back head at the end.
        EXPECT_TRUE(rectContainsPoint(heads[0]->path().controlPointBounds(), {31, 30}));
        EXPECT_FALSE(rectContainsPoint(heads[0]->path().controlPointBounds(), {130, 89}));
        EXPECT_TRUE(rectContainsPoint(heads[1]->path().controlPointBounds(), {130, 89}));
        EXPECT_FALSE(rectContainsPoint(heads[1]->path().controlPointBounds(), {31, 30}));
        for (const std::shared_ptr<CLVBezier> &head : heads) {
            const CLVGraphicStyle &style = *head->graphicStyle();
            EXPECT_EQ(style.drawsFill(), c.fills);
            EXPECT_TRUE(style.drawsLine());
            if (c.curveColours) {
                EXPECT_EQ(style.lineColor(), host.lineColor());
                EXPECT_EQ(style.fillColor(), host.lineColor());
                EXPECT_DOUBLE_EQ(style.lineWidth(), 3 * arrow.arrowLineWidthFraction());
            } else {
                EXPECT_EQ(style.fillColor(), own.fillColor());
                EXPECT_EQ(style.lineColor(), own.lineColor());
                EXPECT_DOUBLE_EQ(style.lineWidth(), 1.5);
            }
            EXPECT_FALSE(head->arrowIsOn());
            EXPECT_EQ(head->graphicDocument(), nullptr);
        }

        const QImage drawnByThePath = drawnGraphics({path});
        const QImage drawnAsGraphics = drawnGraphics(heads);
        EXPECT_GT(inkedPixels(drawnByThePath), 100);
        EXPECT_LE(differingPixels(drawnByThePath, drawnAsGraphics), 4);
    }
}

TEST(ArrowHeadGraphics, anArrowThatDrawsNothingGivesNoGraphics)
{
    CLVMutableArrow arrow;
    const auto style = test::bezierTestStyle(false, true, 1);
    const BezierPath line = bezierTestPath("M0,0 L100,0");
    EXPECT_TRUE(arrowsAsBeziersForPath(arrow, line, *style).empty());

    // An along shape that is off, or that repeats at no interval, draws nothing either.
    CLVAlongArrowShape along(CLVArrowShape(bezierTestPath("M0,0 L-6,3"), QString(), false));
    along.setRepeatAlongArrowShape(10);
    arrow.setAlongArrowShape(along);
    EXPECT_TRUE(arrowsAsBeziersForPath(arrow, line, *style).empty());
    along.setOnArrowShape(true);
    along.setRepeatAlongArrowShape(0);
    arrow.setAlongArrowShape(along);
    EXPECT_TRUE(arrowsAsBeziersForPath(arrow, line, *style).empty());

    // A head at the back end only gives one graphic.
    arrow.setArrowAtBackEnd(true);
    EXPECT_EQ(arrowsAsBeziersForPath(arrow, line, *style).size(), 1u);
}

} // namespace
} // namespace velloran
