// The palette monitor: a graphic palette moved near another's bottom-left corner snaps to touch
// it, and the option buttons' alternate title and pressed look.
#include "ui/panels/CLVPaletteMonitor.h"

#include "ui/panels/CLVGraphicPanel.h"
#include "ui/panels/CLVOptionButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

// The palette gives no drop view and leaves drag handling at its defaults, so the drag target test
// below can use it as the one that must be passed over.
class MonitoredPalette final : public CLVGraphicPanel {
public:
    explicit MonitoredPalette(QString name) : identity_{std::move(name), 0, {}, {}, {}, {}} {}
    [[nodiscard]] const PanelIdentity &identity() const override { return identity_; }

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool);
        window->resize(180, 120);
        return window;
    }

private:
    PanelIdentity identity_;
};

TEST(PaletteMonitor, SnapsOnlyWithinTenPointsOfTheFirstCornerNear)
{
    // The corners to snap to lie at left and top + height: (100, 220) for the first frame and
    // (400, 150) for the second.
    const std::vector<QRect> others{QRect(100, 100, 180, 120), QRect(400, 50, 100, 100)};
    struct Case {
        QPoint topLeft;
        std::optional<QPoint> snapped;
    };
    // The limit is exclusive: an offset of exactly 10 gives no snap. A distance of zero gives none
    // either, so a palette that already touches is not moved again. The case (403, 148) lies 3
    // right of and 2 above its corner, about 3.6 away, which shows that the approach may come from
    // above the corner too.
    const Case cases[] = {
        {{100, 220}, std::nullopt},          // touching already
        {{104, 226}, QPoint(100, 220)},      // 7.2 away
        {{109, 220}, QPoint(100, 220)},      // 9 away
        {{110, 220}, std::nullopt},          // 10 away
        {{403, 148}, QPoint(400, 150)},      // the second palette
        {{300, 300}, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto got = CLVPaletteMonitor::snappedTopLeft(QRect(c.topLeft, QSize(180, 80)), others);
        EXPECT_EQ(got, c.snapped) << c.topLeft.x() << "," << c.topLeft.y();
    }
}

TEST(PaletteMonitor, AMovedPaletteTouchesTheOneAboveAndOnlyOpenPalettesCount)
{
    CLVPaletteMonitor monitor;
    // Installed before the two palettes are constructed, because the list read below must hold
    // them.
    CLVPaletteMonitor::install(&monitor);
    // Shared palettes that earlier tests of this process made are left out of the count.
    const std::vector<CLVGraphicPanel *> earlier = monitor.openGraphicPanels();
    // The loop runs over a copy of the list, since closingGraphicPanel takes entries out of the
    // monitor's own.
    for (CLVGraphicPanel *palette : earlier)
        monitor.closingGraphicPanel(*palette);
    auto upper = std::make_unique<MonitoredPalette>(QStringLiteral("Upper"));
    auto lower = std::make_unique<MonitoredPalette>(QStringLiteral("Lower"));
    // Both palettes are listed in order of construction before either has a window, so being in
    // this list does not mean being on screen.
    ASSERT_EQ(monitor.openGraphicPanels().size(), 2u);
    EXPECT_EQ(monitor.openGraphicPanels()[0], upper.get());

    QWidget *top = upper->window();
    QWidget *moved = lower->window();
    top->move(100, 100);
    moved->move(500, 500);
    moved->show();
    // The upper palette is closed: nothing to snap to.
    moved->move(104, 100 + top->frameGeometry().height() + 6);
    // Pending move events are delivered before the position is read; the same holds after each
    // later move.
    QCoreApplication::processEvents();
    EXPECT_EQ(moved->frameGeometry().topLeft(), QPoint(104, 100 + top->frameGeometry().height() + 6));

    top->show();
    // Top plus height is used because QRect::bottom() is one less: a frame at 100 that is 120 high
    // has its bottom() at 219, while the touching palette starts at 220.
    const QPoint under(top->frameGeometry().left(), top->frameGeometry().top() + top->frameGeometry().height());
    // An offset of (4, 6) is about 7.2 away. The same offset was left alone above, so the only
    // thing that has changed is that the upper palette is now shown.
    moved->move(under + QPoint(4, 6));
    QCoreApplication::processEvents();
    EXPECT_EQ(moved->frameGeometry().topLeft(), under);

    // Too far: stays where it was put.
    moved->move(under + QPoint(12, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(moved->frameGeometry().topLeft(), under + QPoint(12, 0));

    // A palette gone leaves the list, and one alone never snaps.
    upper.reset();
    ASSERT_EQ(monitor.openGraphicPanels().size(), 1u);
    // About 4.2 from the old corner, close enough to snap if the destroyed palette still counted.
    moved->move(under + QPoint(3, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(moved->frameGeometry().topLeft(), under + QPoint(3, 3));
    lower.reset();
    // The monitor is a local object, so it is uninstalled before it goes out of scope. The next
    // test also requires that none is installed.
    CLVPaletteMonitor::install(nullptr);
    EXPECT_EQ(CLVPaletteMonitor::installed(), nullptr);
}

TEST(PaletteMonitor, WithoutAnInstalledMonitorNothingSnaps)
{
    ASSERT_EQ(CLVPaletteMonitor::installed(), nullptr);
    MonitoredPalette upper(QStringLiteral("Upper"));
    MonitoredPalette lower(QStringLiteral("Lower"));
    upper.window()->move(100, 100);
    upper.window()->show();
    lower.window()->show();
    const QRect frame = upper.window()->frameGeometry();
    // Only about 2.8 from the corner, a distance at which an installed monitor would snap.
    const QPoint near(frame.left() + 2, frame.top() + frame.height() + 2);
    lower.window()->move(near);
    QCoreApplication::processEvents();
    EXPECT_EQ(lower.window()->frameGeometry().topLeft(), near);
}

class DropPalette final : public CLVPanel {
public:
    [[nodiscard]] const PanelIdentity &identity() const override { return identity_; }
    [[nodiscard]] bool acceptsCanvasGraphicDrags() const override { return true; }
    // Null until makeWindow has run, so callers can meet a palette that accepts drags but has no
    // drop view yet.
    [[nodiscard]] QWidget *dragTargetView() const override { return well_; }

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool);
        window->resize(200, 150);
        well_ = new QWidget(window);
        // The well covers only part of the 200 × 150 window, which lets a point be inside the
        // palette and still outside its drop area.
        well_->setGeometry(20, 30, 60, 40);
        return window;
    }

private:
    PanelIdentity identity_{QStringLiteral("Drop Test"), 0, {}, {}, {}, {}};
    // Owned by the window as its child widget; the palette only keeps the pointer.
    QWidget *well_ = nullptr;
};

TEST(PaletteDragTargets, OnlyShownPalettesTakeDragsAndOnlyOverTheirDropArea)
{
    MonitoredPalette plain(QStringLiteral("Plain"));
    DropPalette drop;
    // The full list needs no window, only a palette that accepts drags, so drop is in it already
    // and plain is not.
    EXPECT_EQ(CLVPanel::allPanelsWithDragTarget(), std::vector<CLVPanel *>{&drop});
    // Not made, then made but hidden: none on screen.
    EXPECT_TRUE(CLVPanel::onScreenPanelsWithDragTarget().empty());
    QWidget *window = drop.window();
    window->move(300, 200);
    EXPECT_TRUE(CLVPanel::onScreenPanelsWithDragTarget().empty());
    window->show();
    plain.window()->show();
    EXPECT_EQ(CLVPanel::onScreenPanelsWithDragTarget(), std::vector<CLVPanel *>{&drop});
    const QPoint wellCentre = drop.dragTargetView()->mapToGlobal(QPoint(30, 20));
    EXPECT_TRUE(CLVPanel::screenPointOverDragTarget(wellCentre));
    // The point (100, 20) in the well is (120, 50) in the window: inside the palette, but 40 to
    // the right of the well's edge.
    EXPECT_FALSE(CLVPanel::screenPointOverDragTarget(drop.dragTargetView()->mapToGlobal(QPoint(100, 20))));
    window->hide();
    EXPECT_FALSE(CLVPanel::screenPointOverDragTarget(wellCentre));
}

void enterButton(CLVOptionButton &button, Qt::KeyboardModifiers modifiers)
{
    // The event is sent straight to the button, so the real pointer and keyboard play no part. The
    // modifiers are set afterwards because the constructor takes none.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    enter.setModifiers(modifiers);
    QApplication::sendEvent(&button, &enter);
}

TEST(OptionButton, CtrlOnEnteringShowsTheAlternateTitleUntilThePointerLeaves)
{
    CLVOptionButton button(QStringLiteral("Current"));
    button.setAlternateTitle(QStringLiteral("Current*"));
    enterButton(button, Qt::NoModifier);
    EXPECT_EQ(button.text(), QStringLiteral("Current"));
    EXPECT_TRUE(button.pointerInside());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.pointerInside());

    // The same button is entered again, so this also shows that the earlier plain entry left
    // nothing behind.
    enterButton(button, Qt::ControlModifier);
    EXPECT_EQ(button.text(), QStringLiteral("Current*"));
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.text(), QStringLiteral("Current"));

    // Without an alternate title Ctrl changes nothing.
    CLVOptionButton plain(QStringLiteral("Default"));
    enterButton(plain, Qt::ControlModifier);
    EXPECT_EQ(plain.text(), QStringLiteral("Default"));
}

TEST(OptionButton, AClickKeepsItsFlagsAndThePressedLookForOneBlink)
{
    CLVOptionButton button(QStringLiteral("Default"));
    // mouseClick without a position hits the centre of the widget, so the button gets a definite
    // size first.
    button.resize(90, 30);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(button.lastModifierFlags().has_value());
    EXPECT_TRUE(panelCommandKeyHeld(button.lastModifierFlags()));
    EXPECT_TRUE(button.showsPressedLook());
    EXPECT_TRUE(button.blinking());

    // The pressed look shows in the drawing.
    const QImage pressed = button.grab().toImage();
    // The blink is stepped by hand instead of waiting for the timer. The first step drops the
    // pressed look while the blink goes on, and the second ends it.
    button.optionButtonBlink();
    EXPECT_FALSE(button.showsPressedLook());
    EXPECT_TRUE(button.blinking());
    EXPECT_NE(button.grab().toImage(), pressed);
    button.optionButtonBlink();
    EXPECT_FALSE(button.blinking());

    QTest::mouseClick(&button, Qt::LeftButton);
    // The flags belong to the latest click: this plain one replaces the Ctrl kept from the first.
    EXPECT_FALSE(panelCommandKeyHeld(button.lastModifierFlags()));
    // The timer ends the blink by itself.
    EXPECT_TRUE(QTest::qWaitFor([&button] { return !button.blinking(); }, 2000));
}

} // namespace
