// The space bar as a temporary hand, on the view's own input: a drag pans, a release before any
// click pans nothing, the keys and clicks of the pan reach nothing else, and auto-repeated
// presses of the held bar start no second pan.

#include "KeyTestDoubles.h"
#include "canvas/dispatch/CanvasGestures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace velloran::test {
namespace {

struct SpacePanFixture : KeyFixture {
    SpacePanFixture() { view->setScrollOrigin({200, 100}); }

    // The space bar's press and release, as the view gets them.
    void spaceKey(QEvent::Type type, bool autoRepeat = false)
    {
        QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QCoreApplication::sendEvent(view, &key);
    }
    // The left button at a point of the viewport (window pixels relative to each other).
    void mouse(QEvent::Type type, QPointF local, bool buttonHeld = true)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || !buttonHeld ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, local, view->viewport()->mapToGlobal(local), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    [[nodiscard]] bool panning() const { return view->gestures().toolSession() != nullptr; }
};

TEST(CanvasSpacePan, dragWhileTheSpaceBarIsHeldPansUntilItsRelease)
{
    SpacePanFixture fixture;
    fixture.controller->setZoomPercent(200);
    fixture.view->setScrollOrigin({200, 100});
    fixture.spaceKey(QEvent::KeyPress);
    ASSERT_TRUE(fixture.panning());
    EXPECT_EQ(fixture.view->viewport()->cursor().shape(), Qt::OpenHandCursor);
    fixture.mouse(QEvent::MouseButtonPress, {50, 50});
    fixture.mouse(QEvent::MouseMove, {40, 30});
    // The held bar repeats as presses (and releases marked as repeats): the pan goes on.
    fixture.spaceKey(QEvent::KeyRelease, true);
    fixture.spaceKey(QEvent::KeyPress, true);
    fixture.mouse(QEvent::MouseMove, {30, 10});
    EXPECT_EQ(fixture.view->viewport()->cursor().shape(), Qt::OpenHandCursor) << "the hand stays while dragging";
    fixture.spaceKey(QEvent::KeyRelease);
    EXPECT_FALSE(fixture.panning());
    EXPECT_EQ(fixture.view->viewport()->cursor().shape(), Qt::CrossCursor);
    fixture.mouse(QEvent::MouseMove, {0, 0});
    fixture.mouse(QEvent::MouseButtonRelease, {0, 0});
    // 20 and 40 window pixels at 200 % are 10 and 20 points, against the drag; nothing after the
    // bar's release.
    EXPECT_EQ(fixture.view->canvasGeometry().scrollOrigin(), (Point{210, 120}));
    EXPECT_FALSE(fixture.view->lastFocusClickValid());
    EXPECT_TRUE(fixture.responder.commands.empty()) << "the repeats were no keys of the chain";
}

TEST(CanvasSpacePan, aSecondPressStartsFromWhereThePanLeftTheCanvas)
{
    SpacePanFixture fixture;
    fixture.spaceKey(QEvent::KeyPress);
    fixture.mouse(QEvent::MouseButtonPress, {50, 50});
    fixture.mouse(QEvent::MouseMove, {40, 50});
    fixture.mouse(QEvent::MouseButtonRelease, {40, 50});
    fixture.mouse(QEvent::MouseMove, {100, 100}, false);
    fixture.mouse(QEvent::MouseButtonPress, {100, 100});
    fixture.mouse(QEvent::MouseMove, {100, 95});
    fixture.spaceKey(QEvent::KeyRelease);
    EXPECT_EQ(fixture.view->canvasGeometry().scrollOrigin(), (Point{210, 105}));
}

TEST(CanvasSpacePan, releaseBeforeAnyClickEndsWithoutScrolling)
{
    SpacePanFixture fixture;
    fixture.spaceKey(QEvent::KeyPress);
    fixture.mouse(QEvent::MouseMove, {10, 10}, false);
    fixture.spaceKey(QEvent::KeyRelease);
    EXPECT_FALSE(fixture.panning());
    EXPECT_EQ(fixture.view->canvasGeometry().scrollOrigin(), (Point{200, 100}));
}

TEST(CanvasSpacePan, autoRepeatedPressesOfTheHeldBarStartNoPan)
{
    SpacePanFixture fixture;
    EXPECT_TRUE(fixture.view->keyChain().keyDown(keyDownEvent(u' '), true));
    EXPECT_TRUE(fixture.view->keyChain().keyDown(keyDownEvent(u' '), true));
    EXPECT_FALSE(fixture.panning());
    // The space bar is never a quick key.
    fixture.quickKeys.records = {QuickKeyTool{u' ', {}, QStringLiteral("Union")}};
    EXPECT_TRUE(fixture.press(keyDownEvent(u' ')));
    EXPECT_TRUE(fixture.panning());
    EXPECT_TRUE(fixture.responder.commands.empty());
    fixture.spaceKey(QEvent::KeyRelease);
    EXPECT_FALSE(fixture.panning());
}

TEST(CanvasSpacePan, aCanvasClosedDuringThePanEndsIt)
{
    auto fixture = std::make_unique<SpacePanFixture>();
    fixture->spaceKey(QEvent::KeyPress);
    fixture->mouse(QEvent::MouseButtonPress, {50, 50});
    ASSERT_TRUE(fixture->panning());
    // The tool panel goes with the window; the pan asks nothing of it on the way out.
    fixture.reset();
}

} // namespace
} // namespace velloran::test
