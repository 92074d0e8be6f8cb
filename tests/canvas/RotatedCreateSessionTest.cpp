// Turned rectangles and ovals drawn in their two stages, fed canvas events: the width and angle in
// the drag, the height following the pointer without a button (kept while the pointer is outside
// the visible rectangle), the ending click consumed, and nothing made from too narrow a drag or
// from a session abandoned halfway.
#include "RecordingCanvasContext.h"

#include "canvas/creation/CanvasRotatedRectCreateSession.h"
#include "model/shapes/CLVRotatedRect.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>

namespace velloran::test {
namespace {

struct RotatedSessionRig {
    RecordingCanvasContext context;
    std::optional<bool> verdict;

    RotatedSessionRig() { context.host.visibleRect = {0, 0, 500, 500}; }
    CanvasGraphicCreateSession::Finish finish()
    {
        return [this](bool accepted) { verdict = accepted; };
    }
};

TEST(RotatedCreateSession, DragSetsWidthAndAngleThenTheHeightFollowsUntilTheClick)
{
    RotatedSessionRig rig;
    auto oval = std::make_shared<CLVRotatedOval>();
    CanvasRotatedRectCreateSession session(rig.context, oval, CLVRotatedOval::staticGraphicClass(), rig.finish());
    session.beginWithEvent(rig.context.press({100, 100}));
    session.mouseDragged(rig.context.drag({100, 120}));
    session.mouseUp(rig.context.release({100, 140}));
    ASSERT_TRUE(session.followingHeight());
    EXPECT_FALSE(rig.verdict);
    EXPECT_NEAR(oval->widthRotatedRect(), 80, 1e-9);
    EXPECT_NEAR(oval->angleRotatedRect(), std::numbers::pi / 2, 1e-12);

    session.mouseMoved(rig.context.event(CanvasEventType::MouseMoved, {125, 140}));
    EXPECT_NEAR(oval->heightRotatedRect(), 50, 1e-9);
    // Outside the visible rectangle the height stays.
    session.mouseMoved(rig.context.event(CanvasEventType::MouseMoved, {900, 140}));
    EXPECT_NEAR(oval->heightRotatedRect(), 50, 1e-9);
    // The ending click ends it where it stands.
    session.mouseDown(rig.context.press({300, 300}));
    EXPECT_EQ(rig.verdict, std::optional<bool>(true));
    EXPECT_NEAR(oval->heightRotatedRect(), 50, 1e-9);
    EXPECT_NEAR(oval->widthRotatedRect(), 80, 1e-9);
}

TEST(RotatedCreateSession, TooNarrowOrAbandonedMakesNothing)
{
    {
        RotatedSessionRig rig;
        auto rect = std::make_shared<CLVRotatedRect>();
        CanvasRotatedRectCreateSession session(rig.context, rect, CLVRotatedRect::staticGraphicClass(), rig.finish());
        session.beginWithEvent(rig.context.press({100, 100}));
        session.mouseUp(rig.context.release({104, 100}));
        EXPECT_EQ(rig.verdict, std::optional<bool>(false));
        EXPECT_FALSE(session.followingHeight());
    }
    {
        RotatedSessionRig rig;
        auto rect = std::make_shared<CLVRotatedRect>();
        CanvasRotatedRectCreateSession session(rig.context, rect, CLVRotatedRect::staticGraphicClass(), rig.finish());
        session.beginWithEvent(rig.context.press({100, 100}));
        session.mouseUp(rig.context.release({160, 100}));
        ASSERT_TRUE(session.followingHeight());
        session.abandonSession();
        EXPECT_EQ(rig.verdict, std::optional<bool>(false));
    }
}

} // namespace
} // namespace velloran::test
