// Presses in the brushes palette's views driven by the widgets' own mouse events: the press
// returns at once with its session running (no event loop runs inside it), the moves and the
// release drive it, and a press the view loses ends its step and starts nothing.
#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"

#include "support/BrushTestBrushes.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "platform/EventTracking.h"
#include "ui/palettes/brushes/BrushPathViewHost.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct MarkHost : BrushInspectionHost {
    void markDragStarted() override { ++started; }
    void markDragEnded() override { ++ended; }
    void setStartBetweenFraction(double f) override { sent.push_back(f); }
    void setEndBetweenFraction(double f) override { sent.push_back(f); }
    void setPhaseFraction(double f) override { sent.push_back(f); }
    void setStartCycleFraction(double f) override { sent.push_back(f); }
    void setEndCycleFraction(double f) override { sent.push_back(f); }
    void setYSCaleCycleFraction(double f) override { sent.push_back(f); }
    std::vector<double> sent;
    int started = 0;
    int ended = 0;
};

struct DragHost : BrushPathViewHost {
    void syncPanel() override {}
    void requestBrushViewsSync() override {}
    void buildPlaceholderNames() override {}
    void brushPathsSaveFailed(const CLVError &) override {}
    void runBrushPathDrag(QDrag &drag) override
    {
        ++drags;
        carried = drag.mimeData()->formats();
    }
    int drags = 0;
    QStringList carried;
};

// The inspection view of a band 100 × 20, fitted over (8, 38, 200, 40) of a 216 × 116 view, with
// its start cycle mark at 0.3.
class PressSessions : public ::testing::Test {
public:
    PressSessions()
    {
        view.resize(216, 116);
        view.setMarkDragHost(&marks);
        view.setHostPanel(&drags);
        view.addBrushPlaceholderPath(brushPathSet({BezierPath::withRect(Rect(0, -10, 100, 20))}, brushPathStyle(Color::srgb(0, 0.5, 0))));
        view.setStartCycleMark(0.3);
        view.setEndCycleMark(0.8);
        view.setYScaleCycleMark(1);
        view.layoutMarks();
    }
    // Widget (y-down) point of a y-up handle's middle.
    QPointF onScreen(const Rect &handle) const { return QPointF(handle.midX(), view.height() - handle.midY()); }
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, view.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    // A press, reporting whether any event loop ran while it was handled: a zero timer queued
    // before it would then have fired.
    bool pressRanALoop(QPointF at)
    {
        bool fired = false;
        QTimer::singleShot(0, &view, [&fired] { fired = true; });
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        const bool ran = fired;
        QCoreApplication::processEvents();
        return ran;
    }

    CLVBrushInspectionBezierView view;
    MarkHost marks;
    DragHost drags;
};

TEST_F(PressSessions, AMarkDragRunsOnTheWidgetsEventsWithoutALoopOfItsOwn)
{
    const QPointF press = onScreen(view.startCycleRect());
    EXPECT_FALSE(pressRanALoop(press));
    // The press has returned with the button still held: the drag runs, and queued work waits.
    EXPECT_TRUE(view.pressSessions().running());
    EXPECT_TRUE(trackingInProgress());
    EXPECT_EQ(marks.started, 1);
    send(QEvent::MouseMove, press + QPointF(20, 0), Qt::LeftButton);
    send(QEvent::MouseMove, press + QPointF(40, 0), Qt::LeftButton);
    ASSERT_EQ(marks.sent.size(), 2u);
    EXPECT_NEAR(marks.sent[0], 0.4, 1e-9);
    EXPECT_NEAR(marks.sent[1], 0.5, 1e-9);
    EXPECT_EQ(marks.ended, 0);
    send(QEvent::MouseButtonRelease, press + QPointF(40, 0), Qt::NoButton);
    EXPECT_EQ(marks.ended, 1);
    EXPECT_FALSE(view.pressSessions().running());
    EXPECT_FALSE(trackingInProgress());
    // A move after the release belongs to no drag.
    send(QEvent::MouseMove, press + QPointF(60, 0), Qt::LeftButton);
    EXPECT_EQ(marks.sent.size(), 2u);
}

TEST_F(PressSessions, APressOnNoMarkDragsTheSetOutOnlyPastFivePoints)
{
    const QPointF press(108, 58);
    EXPECT_FALSE(pressRanALoop(press));
    ASSERT_TRUE(view.pressSessions().running());
    send(QEvent::MouseMove, press + QPointF(3, 4), Qt::LeftButton);
    EXPECT_EQ(drags.drags, 0);
    send(QEvent::MouseMove, press + QPointF(4, 4), Qt::LeftButton);
    EXPECT_EQ(drags.drags, 1);
    EXPECT_TRUE(drags.carried.contains(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType))));
    // The drag starts once the press has ended: the release that follows starts nothing more.
    EXPECT_FALSE(view.pressSessions().running());
    send(QEvent::MouseButtonRelease, press + QPointF(4, 4), Qt::NoButton);
    EXPECT_EQ(drags.drags, 1);
    EXPECT_EQ(marks.started, 0);

    // A release far away ends the press: no drag starts after the button is up.
    send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, press + QPointF(80, 0), Qt::NoButton);
    EXPECT_EQ(drags.drags, 1);
    EXPECT_FALSE(view.pressSessions().running());
}

TEST_F(PressSessions, ALostPressEndsTheMarksStepAndStartsNothing)
{
    struct Case {
        const char *name;
        std::function<void(PressSessions &)> lose;
    };
    const Case cases[] = {
        {"the view hides", [](PressSessions &t) { t.view.hide(); }},
        {"a move comes with the button up", [](PressSessions &t) { t.send(QEvent::MouseMove, QPointF(150, 40), Qt::NoButton); }},
        {"a second press comes first", [](PressSessions &t) { t.send(QEvent::MouseButtonPress, t.onScreen(t.view.startCycleRect()), Qt::LeftButton); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        marks = {};
        view.show();
        send(QEvent::MouseButtonPress, onScreen(view.startCycleRect()), Qt::LeftButton);
        ASSERT_TRUE(view.pressSessions().running());
        c.lose(*this);
        // Every step opened is closed, and only the newest press may still run.
        EXPECT_EQ(marks.ended, marks.started - (view.pressSessions().running() ? 1 : 0));
        view.pressSessions().abandon();
        EXPECT_EQ(marks.ended, marks.started);
        EXPECT_FALSE(trackingInProgress());
        EXPECT_TRUE(marks.sent.empty());
    }
    // A drag still held when the view goes away closes its step.
    {
        MarkHost host;
        auto doomed = std::make_unique<CLVBrushInspectionBezierView>();
        doomed->resize(216, 116);
        doomed->setMarkDragHost(&host);
        doomed->addBrushPlaceholderPath(brushPathSet({BezierPath::withRect(Rect(0, -10, 100, 20))}, brushPathStyle(Color::srgb(0, 0.5, 0))));
        doomed->setPhaseMark(0.5);
        doomed->layoutMarks();
        ASSERT_TRUE(doomed->mouseDownAt(Point(doomed->phaseRect().midX(), doomed->phaseRect().midY())));
        doomed.reset();
        EXPECT_EQ(host.started, 1);
        EXPECT_EQ(host.ended, 1);
        EXPECT_FALSE(trackingInProgress());
    }
}

} // namespace
} // namespace velloran::test
