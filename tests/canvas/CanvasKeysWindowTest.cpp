// Keys sent to the drawing window as the window system delivers them (on X11 under a virtual
// display in the canvas_keys_x11 test; offscreen otherwise): they reach the canvas through the
// focus widget, an arrow nudges the selected rectangle by the free step, and Tab selects the
// next graphic instead of moving the focus to the window's other control.

#include "KeyTestDoubles.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct KeysWindowFixture : KeyFixture {
    KeysWindowFixture()
    {
        // A control that would take the focus on Tab.
        field = new QLineEdit(controller->window());
        field->setGeometry(0, 0, 40, 20);
        field->show();
        controller->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(controller->window());
        view->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
    QLineEdit *field = nullptr;
};

TEST(CanvasKeysWindow, rightArrowNudgesTheSelectedRectangleByTheFreeStep)
{
    KeysWindowFixture fixture;
    ASSERT_TRUE(fixture.view->hasFocus());
    fixture.view->selection().selectGraphic(fixture.top);
    const double h = fixture.view->keyChain().nudgeVector().x;
    ASSERT_GT(h, 0);
    QTest::keyClick(fixture.controller->window()->windowHandle(), Qt::Key_Right);
    EXPECT_NEAR(fixture.top->hiddenBounds().origin.x, 100 + h, 1e-9);
    EXPECT_EQ(fixture.top->hiddenBounds().origin.y, 100);
    QTest::keyClick(fixture.controller->window()->windowHandle(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_NEAR(fixture.top->hiddenBounds().origin.y, 100 - 5 * h, 1e-9);
}

TEST(CanvasKeysWindow, tabSelectsTheNextGraphicInsteadOfMovingTheFocus)
{
    KeysWindowFixture fixture;
    ASSERT_TRUE(fixture.view->hasFocus());
    const auto &graphics = fixture.document->graphicsForActiveLayer();
    fixture.view->selection().selectGraphic(graphics[0]);
    QTest::keyClick(fixture.controller->window()->windowHandle(), Qt::Key_Tab);
    EXPECT_FALSE(graphics[0]->selected());
    EXPECT_TRUE(graphics[1]->selected());
    EXPECT_TRUE(fixture.view->hasFocus());
    EXPECT_FALSE(fixture.field->hasFocus());
    QTest::keyClick(fixture.controller->window()->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(graphics[0]->selected());
    EXPECT_TRUE(fixture.view->hasFocus());
}

} // namespace
} // namespace velloran::test
