// A mouse gesture driven through a widget's own event handling. A press opens a nested tracking
// loop that returns only on the release, so the press is posted and every later step (moves,
// keys, the release) comes from a timer that fires inside that loop.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace velloran::test {

struct ViewportGestureStep {
    enum class Kind { Move, Key, Release };
    Kind kind = Kind::Move;
    QPointF at;
    int key = 0;
};

inline void sendViewportMouse(QWidget *viewport, QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(viewport, &event);
}

// Presses at `press` in the viewport, then runs the steps 20 ms apart; keys go to `keyTarget`.
// A gesture without a release step is released where it last was. Answers whether the release
// went out in time. The modifiers are taken once the button is down: the press goes out without
// them, the moves and the release with them (Shift at the press would change what is selected).
// A press timestamp other than 0 stamps the press, which is what the canvas counts click series by.
inline bool runViewportGesture(QWidget *viewport, QWidget *keyTarget, QPointF press,
                               std::vector<ViewportGestureStep> steps, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                               quint64 pressTimestamp = 0)
{
    constexpr int kStepMilliseconds = 20;
    if (steps.empty() || steps.back().kind != ViewportGestureStep::Kind::Release)
        steps.push_back({ViewportGestureStep::Kind::Release, steps.empty() ? press : steps.back().at, 0});
    QPointer<QWidget> target(viewport);
    QPointer<QWidget> keys(keyTarget);
    bool released = false;
    auto *pressEvent = new QMouseEvent(QEvent::MouseButtonPress, press, viewport->mapToGlobal(press), Qt::LeftButton,
                                       Qt::LeftButton, Qt::NoModifier);
    if (pressTimestamp != 0)
        pressEvent->setTimestamp(pressTimestamp);
    QCoreApplication::postEvent(viewport, pressEvent);
    int delay = kStepMilliseconds;
    for (const ViewportGestureStep &step : steps) {
        QTimer::singleShot(delay, viewport, [target, keys, step, modifiers, &released] {
            switch (step.kind) {
            case ViewportGestureStep::Kind::Move:
                if (target)
                    sendViewportMouse(target, QEvent::MouseMove, step.at, Qt::LeftButton, modifiers);
                break;
            case ViewportGestureStep::Kind::Key:
                if (keys) {
                    QKeyEvent down(QEvent::KeyPress, step.key, Qt::NoModifier,
                                   step.key == Qt::Key_Escape ? QString(QChar(27)) : QString());
                    QCoreApplication::sendEvent(keys, &down);
                }
                break;
            case ViewportGestureStep::Kind::Release:
                if (target)
                    sendViewportMouse(target, QEvent::MouseButtonRelease, step.at, Qt::NoButton, modifiers);
                released = true;
                break;
            }
        });
        delay += kStepMilliseconds;
    }
    QDeadlineTimer deadline(5000);
    while (!released && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    return released;
}

// A left drag through the points, in viewport pixels; a single point is a click.
inline bool dragThroughViewport(QWidget *viewport, const std::vector<QPointF> &points,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    std::vector<ViewportGestureStep> steps;
    for (std::size_t i = 1; i < points.size(); ++i)
        steps.push_back({ViewportGestureStep::Kind::Move, points[i], 0});
    steps.push_back({ViewportGestureStep::Kind::Release, points.back(), 0});
    return runViewportGesture(viewport, nullptr, points.front(), std::move(steps), modifiers);
}

} // namespace velloran::test
