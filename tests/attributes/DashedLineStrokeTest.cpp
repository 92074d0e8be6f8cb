#include "support/RecordingStrokes.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/DashedLineStroke.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>

using namespace velloran;
using velloran::test::RecordingStrokes;

namespace {

CLVDashPattern dashedLinePattern(std::vector<double> lengths)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    pattern.setCountDash(static_cast<Index>(lengths.size()));
    pattern.setPatternDash(std::move(lengths));
    return CLVDashPattern(pattern);
}

// The stroked stretches of a horizontal line from the origin, as (from x, to x).
std::vector<std::pair<double, double>> dashedStretches(const CLVDashPattern &pattern, double length, double phase)
{
    RecordingStrokes recorder;
    BezierPath path;
    path.setLineDash({1, 1}, phase);
    strokeDashedLine(pattern, path, {0, 0}, {length, 0}, 0, recorder.sink());
    std::vector<std::pair<double, double>> stretches;
    for (const auto &stroke : recorder.strokes)
        stretches.emplace_back(stroke.from.x, stroke.to.x);
    return stretches;
}

} // namespace

TEST(DashedLineStroke, DashesWalkFromBeforeTheStart)
{
    using Stretches = std::vector<std::pair<double, double>>;
    // 4 on 4 off at a phase of 2 points: the first dash is half over when the line begins.
    EXPECT_EQ(dashedStretches(dashedLinePattern({4, 4}), 20, 2), (Stretches{{0, 2}, {6, 10}, {14, 18}}));
    // A dash longer than the whole line covers it.
    EXPECT_EQ(dashedStretches(dashedLinePattern({100, 5}), 50, 0), (Stretches{{0, 50}}));
    // An odd last length starts the walk but is never drawn: only (6, 2) repeats.
    EXPECT_EQ(dashedStretches(dashedLinePattern({6, 2, 3}), 20, 0), (Stretches{{0, 3}, {5, 11}, {13, 19}}));
}

TEST(DashedLineStroke, PatternsThatCannotDashStrokeOnce)
{
    for (const auto &lengths : {std::vector<double>{4}, std::vector<double>{4, 0.001}}) {
        RecordingStrokes recorder;
        BezierPath path;
        path.setLineDash({3, 1}, 0);
        strokeDashedLine(dashedLinePattern(lengths), path, {0, 0}, {30, 0}, 0, recorder.sink());
        ASSERT_EQ(recorder.strokes.size(), 1u);
        // Stroked as the path stands, with the caller's dash.
        EXPECT_EQ(recorder.strokes[0].to, (Point{30, 0}));
        EXPECT_EQ(recorder.strokes[0].dash, (std::vector<double>{3, 1}));
    }
}

TEST(DashedLineStroke, HugePhasesAndTinyDashesReturnAtOnce)
{
    using Stretches = std::vector<std::pair<double, double>>;
    const auto began = std::chrono::steady_clock::now();
    // 10^9 + 2 points of phase is 2 points into the pattern.
    EXPECT_EQ(dashedStretches(dashedLinePattern({4, 4}), 20, 1e9 + 2), (Stretches{{0, 2}, {6, 10}, {14, 18}}));

    // 3 x 10^8 dashes: one stroke with the pattern on the pen.
    RecordingStrokes recorder;
    BezierPath path;
    strokeDashedLine(dashedLinePattern({0.003, 0.003}), path, {0, 0}, {1e6, 0}, 0, recorder.sink());
    ASSERT_EQ(recorder.strokes.size(), 1u);
    EXPECT_EQ(recorder.strokes[0].dash, (std::vector<double>{0.003, 0.003}));
    EXPECT_EQ(recorder.strokes[0].to, (Point{1e6, 0}));
    EXPECT_TRUE(path.dashPattern().empty());
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
}

TEST(DashedLineStroke, SpaceColourIsPaintedUnderTheDashes)
{
    CLVMutableDashPattern pattern(dashedLinePattern({10, 10}));
    pattern.setUseColorSpaceDash(true);
    pattern.setColorSpaceDash(Color::srgb(1, 0, 0));
    CLVMutableGraphicStyle style;
    style.setLineColor(Color::srgb(0, 0, 1));

    auto context = GraphicsContext::makeImageContext({40, 10});
    ASSERT_TRUE(context);
    {
        GraphicsContextScope scope(*context);
        BezierPath path;
        path.moveTo({0, 5});
        path.lineTo({40, 5});
        path.setLineWidth(4);
        path.setLineCapStyle(LineCap::Butt);
        CLVDashPattern(pattern).strokeWithBezier(path, style);
    }
    const QImage image = context->takeImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(15, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(25, 5), QColor(0, 0, 255));
}
