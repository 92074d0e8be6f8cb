// One fill-and-stroke of an outline draws what a fill followed by a stroke of it draws, whatever
// the state around it; and the pen, brush and outline the context keeps from one drawing to the
// next never leak into the next.
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

using namespace velloran;

namespace {

constexpr GraphicsColor kFill{0.9, 0.3, 0.1, 0.8};
constexpr GraphicsColor kLine{0.1, 0.2, 0.7, 0.6};

// A star with a curved side and a second subpath: the fill and the stroke overlap inside and out.
BezierPath starOutline(double lineWidth)
{
    BezierPath path;
    path.moveTo({20, 4});
    path.lineTo({26, 34});
    path.lineTo({5, 14});
    path.lineTo({36, 14});
    path.curveTo({14, 34}, {30, 24}, {20, 30});
    path.closePath();
    path.appendOval({28, 28, 9, 7});
    path.setLineWidth(lineWidth);
    path.setLineJoinStyle(LineJoin::Round);
    path.setWindingRule(WindingRule::EvenOdd);
    return path;
}

QImage drawn(const std::function<void(GraphicsContext &)> &setUp, const BezierPath &path, bool oneCall)
{
    auto context = GraphicsContext::makeImageContext({40, 40}, 2);
    EXPECT_NE(context, nullptr);
    context->setFillColor({1, 1, 0.8, 1});
    context->fillRect({0, 0, 40, 40});
    setUp(*context);
    context->setStrokeColor(kLine);
    context->setFillColor(kFill);
    if (oneCall) {
        context->fillAndStrokePath(path);
    } else {
        context->fillPath(path);
        context->strokePath(path);
    }
    // The state is left as the two calls leave it.
    EXPECT_EQ(context->fillColor(), kFill);
    EXPECT_EQ(context->strokeColor(), kLine);
    context->endTransparencyLayer();
    return context->takeImage();
}

} // namespace

TEST(GraphicsContextFillAndStroke, PaintsExactlyWhatAFillAndThenAStrokePaint)
{
    struct Case {
        const char *name;
        double lineWidth;
        std::function<void(GraphicsContext &)> setUp;
    };
    BezierPath dashed = starOutline(3);
    const std::vector<Case> cases{
        {"plain", 3, [](GraphicsContext &) {}},
        {"hairline", 0, [](GraphicsContext &) {}},
        {"thin", 0.25, [](GraphicsContext &) {}},
        {"faded and turned",
         4,
         [](GraphicsContext &c) {
             c.setAlpha(0.55);
             c.rotateByDegrees(12);
         }},
        {"multiplied", 2, [](GraphicsContext &c) { c.setBlendMode(BlendMode::Multiply); }},
        {"clipped", 5, [](GraphicsContext &c) { c.clipToRect({8, 6, 20, 22}); }},
        {"without antialiasing", 2, [](GraphicsContext &c) { c.setShouldAntialias(false); }},
        // The fill's shadow falls under the fill, the stroke's over it.
        {"with a shadow", 3, [](GraphicsContext &c) { c.setShadow({{3, 2}, 2, {0, 0, 0, 0.7}}); }},
        {"in a layer",
         3,
         [](GraphicsContext &c) {
             c.setAlpha(0.7);
             c.beginTransparencyLayer();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BezierPath path = starOutline(c.lineWidth);
        const QImage two = drawn(c.setUp, path, false);
        const QImage one = drawn(c.setUp, path, true);
        ASSERT_FALSE(two.isNull());
        EXPECT_EQ(one, two);
    }
    SCOPED_TRACE("dashed");
    dashed.setLineDash({4, 2, 1}, 1.5);
    EXPECT_EQ(drawn([](GraphicsContext &) {}, dashed, true), drawn([](GraphicsContext &) {}, dashed, false));
}

// A run of drawings in changing settings, each compared with the same drawing on a fresh context:
// a pen, brush or outline kept from the drawing before must not show.
TEST(GraphicsContextFillAndStroke, WhatIsKeptBetweenDrawingsFollowsEachChange)
{
    struct Step {
        GraphicsColor line;
        GraphicsColor fill;
        double width;
        LineCap cap;
        double dash;  // 0: solid
        int kind;     // 0 fill, 1 stroke, 2 both
    };
    const std::vector<Step> steps{
        {kLine, kFill, 3, LineCap::Butt, 0, 2},  {kLine, kFill, 3, LineCap::Butt, 0, 1},
        {kLine, kFill, 6, LineCap::Butt, 0, 1},  {kLine, kFill, 6, LineCap::Round, 0, 1},
        {kFill, kLine, 6, LineCap::Round, 0, 2}, {kFill, kLine, 6, LineCap::Round, 3, 1},
        {kFill, kLine, 6, LineCap::Round, 0, 1}, {kLine, kLine, 1, LineCap::Square, 0, 0},
        {kLine, kFill, 1, LineCap::Square, 0, 0},
    };
    const auto draw = [](GraphicsContext &context, const Step &step, double offset) {
        BezierPath path;
        path.moveTo({4 + offset, 4});
        path.lineTo({30 + offset, 10});
        path.lineTo({12 + offset, 30});  // open: the caps show
        path.setLineWidth(step.width);
        path.setLineCapStyle(step.cap);
        // Round joins keep each drawing in its cell (a miter of the sharp corners would not).
        path.setLineJoinStyle(LineJoin::Round);
        if (step.dash > 0)
            path.setLineDash({step.dash, step.dash}, 0);
        context.setStrokeColor(step.line);
        context.setFillColor(step.fill);
        if (step.kind == 0)
            context.fillPath(path);
        else if (step.kind == 1)
            context.strokePath(path);
        else
            context.fillAndStrokePath(path);
    };
    // All the steps side by side on one context, and each alone on its own.
    auto together = GraphicsContext::makeImageContext({40.0 * double(steps.size()), 40}, 1);
    auto apart = GraphicsContext::makeImageContext({40.0 * double(steps.size()), 40}, 1);
    ASSERT_NE(together, nullptr);
    ASSERT_NE(apart, nullptr);
    QImage expected = apart->takeImage();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        draw(*together, steps[i], 40.0 * double(i));
        auto alone = GraphicsContext::makeImageContext({40.0 * double(steps.size()), 40}, 1);
        draw(*alone, steps[i], 40.0 * double(i));
        const QImage piece = alone->takeImage();
        QPainter painter(&expected);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(int(40 * i), 0, 40, 40), piece, QRect(int(40 * i), 0, 40, 40));
    }
    const QImage got = together->takeImage();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.copy(int(40 * i), 0, 40, 40), expected.copy(int(40 * i), 0, 40, 40));
    }
}
