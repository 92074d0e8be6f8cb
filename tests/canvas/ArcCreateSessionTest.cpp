// The arc's two-phase create session fed canvas events directly: the release of the drag starts
// the sweep instead of finishing, moves with no button down (and Ctrl) set the end, the next
// press finishes, and a radius too small finishes at the release refused.
#include "RecordingCanvasContext.h"

#include "canvas/creation/CanvasArcCreateSession.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/CLVPie.h"
#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>

namespace velloran::test {
namespace {

struct ArcRig {
    RecordingCanvasContext context;
    std::optional<bool> verdict;
    int finishes = 0;

    CanvasGraphicCreateSession::Finish finish()
    {
        return [this](bool accepted) {
            verdict = accepted;
            ++finishes;
        };
    }
};

TEST(ArcCreateSession, DragThenSweepThenPress)
{
    ArcRig rig;
    auto arc = std::make_shared<CLVArc>();
    CanvasArcCreateSession session(rig.context, arc, CLVArc::staticGraphicClass(), rig.finish());
    session.beginWithEvent(rig.context.press({300, 300}));
    session.mouseDragged(rig.context.drag({350, 300}));
    session.mouseDragged(rig.context.drag({400, 300}));
    session.mouseUp(rig.context.release({400, 300}));
    EXPECT_FALSE(rig.verdict) << "the release only ends the radius";
    EXPECT_TRUE(session.sweeping());
    EXPECT_DOUBLE_EQ(arc->radiusArc(), 100);

    // Ctrl while moving sweeps clockwise; without it back the other way.
    session.mouseMoved(rig.context.event(CanvasEventType::MouseMoved, {300, 200}, kCommandKeyModifierFlag));
    EXPECT_TRUE(arc->clockwiseArc());
    session.flagsChanged(rig.context.event(CanvasEventType::FlagsChanged, {300, 200}));
    EXPECT_FALSE(arc->clockwiseArc());
    EXPECT_NEAR(arc->endAngleArc(), 1.5 * std::numbers::pi, 1e-9);
    // Drags belong to the first phase only.
    session.mouseDragged(rig.context.drag({500, 500}));
    EXPECT_DOUBLE_EQ(arc->radiusArc(), 100);

    session.mouseDown(rig.context.press({300, 200}));
    EXPECT_EQ(rig.verdict, std::optional<bool>(true));
    EXPECT_FALSE(arc->firstCreateStep());
    EXPECT_NEAR(arc->sweepAngleArc(), std::numbers::pi / 2, 1e-9);
    // The end marks go when it finishes.
    EXPECT_EQ(rig.context.host.cursorClears, (std::vector<int>{1, 2}));
    session.mouseMoved(rig.context.event(CanvasEventType::MouseMoved, {400, 400}));
    EXPECT_EQ(rig.finishes, 1);
    EXPECT_NEAR(arc->endAngleArc(), 1.5 * std::numbers::pi, 1e-9);
}

TEST(ArcCreateSession, TooSmallARadiusIsRefusedAtTheRelease)
{
    ArcRig rig;
    auto pie = std::make_shared<CLVPie>();
    CanvasArcCreateSession session(rig.context, pie, CLVPie::staticGraphicClass(), rig.finish());
    session.beginWithEvent(rig.context.press({10, 10}));
    session.mouseDragged(rig.context.drag({18, 14}));
    session.mouseUp(rig.context.release({18, 14}));
    EXPECT_EQ(rig.verdict, std::optional<bool>(false));
    EXPECT_FALSE(session.sweeping());
}

TEST(ArcCreateSession, AbandonedInTheSweepKeepsTheArcButNotDuringTheDrag)
{
    for (const bool released : {false, true}) {
        ArcRig rig;
        auto arc = std::make_shared<CLVArc>();
        CanvasArcCreateSession session(rig.context, arc, CLVArc::staticGraphicClass(), rig.finish());
        session.beginWithEvent(rig.context.press({0, 0}));
        session.mouseDragged(rig.context.drag({60, 0}));
        if (released)
            session.mouseUp(rig.context.release({60, 0}));
        session.abandonSession();
        EXPECT_EQ(rig.verdict, std::optional<bool>(released));
    }
}

} // namespace
} // namespace velloran::test
