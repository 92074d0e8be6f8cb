// One fill-and-stroke of an outline draws what a fill followed by a stroke of it draws, whatever
// the state around it; and the pen, brush and outline the context keeps from one drawing to the
// next never leak into the next.
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextOutline.h"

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

// How the outline is handed to the context: a fill and a stroke, one fill-and-stroke, or the
// context's kept outline, built from the path's elements and settings and then filled and
// stroked or only stroked.
enum class Way { FillThenStroke, OneCall, KeptOutline, Stroke, KeptOutlineStroke };

QImage drawn(const std::function<void(GraphicsContext &)> &setUp, const BezierPath &path, Way way)
{
    auto context = GraphicsContext::makeImageContext({40, 40}, 2);
    EXPECT_NE(context, nullptr);
    context->setFillColor({1, 1, 0.8, 1});
    context->fillRect({0, 0, 40, 40});
    setUp(*context);
    context->setStrokeColor(kLine);
    context->setFillColor(kFill);
    if (way == Way::KeptOutline || way == Way::KeptOutlineStroke) {
        GraphicsOutline &outline = context->keptOutline();
        outline.appendPath(path);
        outline.settings() = path;
        if (way == Way::KeptOutline)
            context->fillAndStrokeOutline(outline);
        else
            context->strokeOutline(outline);
    } else if (way == Way::OneCall) {
        context->fillAndStrokePath(path);
    } else if (way == Way::Stroke) {
        context->strokePath(path);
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
        const QImage two = drawn(c.setUp, path, Way::FillThenStroke);
        ASSERT_FALSE(two.isNull());
        EXPECT_EQ(drawn(c.setUp, path, Way::OneCall), two);
        // The kept outline paints what its path paints.
        EXPECT_EQ(drawn(c.setUp, path, Way::KeptOutline), two);
        EXPECT_EQ(drawn(c.setUp, path, Way::KeptOutlineStroke), drawn(c.setUp, path, Way::Stroke));
    }
    SCOPED_TRACE("dashed");
    dashed.setLineDash({4, 2, 1}, 1.5);
    const auto none = [](GraphicsContext &) {};
    EXPECT_EQ(drawn(none, dashed, Way::OneCall), drawn(none, dashed, Way::FillThenStroke));
    EXPECT_EQ(drawn(none, dashed, Way::KeptOutline), drawn(none, dashed, Way::FillThenStroke));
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

namespace {

void expectSamePainterPath(const QPainterPath &actual, const QPainterPath &expected)
{
    EXPECT_EQ(actual.fillRule(), expected.fillRule());
    ASSERT_EQ(actual.elementCount(), expected.elementCount());
    for (int i = 0; i < actual.elementCount(); ++i) {
        SCOPED_TRACE(i);
        const QPainterPath::Element a = actual.elementAt(i);
        const QPainterPath::Element e = expected.elementAt(i);
        EXPECT_EQ(a.type, e.type);
        EXPECT_EQ(a.x, e.x);
        EXPECT_EQ(a.y, e.y);
    }
}

} // namespace

// The outline built in the painter's form is, element for element, what the same calls on a
// BezierPath give once converted: closes and the move-to each leaves behind, lines from nothing,
// paths appended after a close or ending in one.
TEST(GraphicsContextOutline, TheSameCallsGiveTheConvertedPathsElements)
{
    BezierPath closedTriangle;
    closedTriangle.moveTo({1, 1});
    closedTriangle.lineTo({5, 1});
    closedTriangle.lineTo({3, 4});
    closedTriangle.closePath();
    BezierPath oval;
    oval.appendOval({2, 3, 6, 4});
    BezierPath openQuad;
    openQuad.moveTo({7, 7});
    openQuad.quadraticCurveTo({9, 2}, {8, 8});
    BezierPath stray;  // a line with no move-to before it, as appended raw
    stray.lineTo({4, 4});

    struct Call {
        const char *name;
        std::function<void(BezierPath &)> onPath;
        std::function<void(GraphicsOutline &)> onOutline;
    };
    const auto moveTo = [](Point p) {
        return Call{"move", [p](BezierPath &b) { b.moveTo(p); }, [p](GraphicsOutline &o) { o.moveTo(p); }};
    };
    const auto lineTo = [](Point p) {
        return Call{"line", [p](BezierPath &b) { b.lineTo(p); }, [p](GraphicsOutline &o) { o.lineTo(p); }};
    };
    const Call curve{"curve", [](BezierPath &b) { b.curveTo({9, 9}, {2, 8}, {6, 1}); },
                     [](GraphicsOutline &o) { o.curveTo({9, 9}, {2, 8}, {6, 1}); }};
    const Call quad{"quad", [](BezierPath &b) { b.quadraticCurveTo({3, 9}, {1, 5}); },
                    [](GraphicsOutline &o) { o.quadraticCurveTo({3, 9}, {1, 5}); }};
    const Call close{"close", [](BezierPath &b) { b.closePath(); }, [](GraphicsOutline &o) { o.closePath(); }};
    const auto append = [](const BezierPath &other) {
        return Call{"append", [other](BezierPath &b) { b.appendPath(other); },
                    [other](GraphicsOutline &o) { o.appendPath(other); }};
    };
    const std::vector<std::vector<Call>> sequences{
        {moveTo({1, 2}), lineTo({5, 6}), curve, close},
        {lineTo({3, 3}), lineTo({4, 1})},
        {close, moveTo({1, 1}), close, close},
        {moveTo({1, 1}), lineTo({4, 1}), close, moveTo({6, 6}), lineTo({8, 6})},
        {moveTo({1, 1}), lineTo({4, 1}), close, lineTo({2, 7}), close, quad},
        {moveTo({1, 1}), moveTo({2, 2}), lineTo({3, 1})},
        {append(closedTriangle), append(oval), append(closedTriangle)},
        {append(closedTriangle), moveTo({9, 9}), lineTo({1, 9})},
        {append(closedTriangle), lineTo({9, 9}), close},
        {moveTo({1, 1}), lineTo({4, 1}), close, append(openQuad), close},
        {append(closedTriangle), close, moveTo({2, 2}), moveTo({3, 3}), lineTo({4, 6})},
        {append(stray), append(closedTriangle)},
        {append(BezierPath()), lineTo({1, 1})},
        {moveTo({4, 4})},
        {moveTo({1, 1}), lineTo({1, 1}), lineTo({1, 1}), close},
    };
    GraphicsOutline outline;
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE(s);
        BezierPath path;
        outline.removeAllPoints();
        for (const Call &call : sequences[s]) {
            call.onPath(path);
            call.onOutline(outline);
        }
        path.setWindingRule(s % 2 == 0 ? WindingRule::EvenOdd : WindingRule::NonZero);
        outline.settings().setWindingRule(path.windingRule());
        EXPECT_EQ(outline.isEmpty(), path.isEmpty());
        expectSamePainterPath(outline.painterPath(), path.toQPainterPath());
    }
}
