/*
 * Implements a two-part stepper whose value stays between its limits. A press picks the direction,
 * steps once and starts a timer that keeps calling step until the release. Only step calls the
 * action; values set by code just repaint.
 */
#include "ui/ruler/CLVTickStepper.h"

#include "ui/ruler/CLVRulerView.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace velloran {

namespace {

constexpr int kTickStepperFirstDelayMs = 400;
constexpr int kTickStepperRepeatMs = 80;

} // namespace

CLVTickStepper::CLVTickStepper(QWidget *parent)
    : QWidget(parent)
{
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // The first timeout comes after the longer delay; from then on the shorter interval
        // applies.
        repeat_.setInterval(kTickStepperRepeatMs);
        step();
    });
}

// Clamps to the limits in force now, so they have to be set first: with the initial 0 to 0, a
// value of 4 becomes 0.
void CLVTickStepper::setValue(int value)
{
    // The upper bound is raised to the minimum because std::clamp needs ordered bounds, and
    // setMinimum can pass the maximum. With a maximum of 5 and a minimum of 8 the value becomes 8.
    value_ = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    update();
}

void CLVTickStepper::setMinimum(int minimum)
{
    minimum_ = minimum;
    setValue(value_);
}

void CLVTickStepper::setMaximum(int maximum)
{
    maximum_ = std::max(minimum_, maximum);
    setValue(value_);
}

void CLVTickStepper::step()
{
    // A step past a limit stops on it: 9 plus 4 with a maximum of 10 gives 10. At the limit
    // nothing changes and the action is not called.
    const int next = std::clamp(value_ + direction_ * increment_, minimum_, std::max(minimum_, maximum_));
    if (next == value_)
        return;
    // Stored before the action runs, so a callback that reads value() gets the new one.
    value_ = next;
    update();
    if (action_)
        action_(value_);
}

void CLVTickStepper::mousePressEvent(QMouseEvent *event)
{
    // The exact middle counts as the lower half: at height 20, y 9 steps up and y 10 steps down.
    direction_ = event->position().y() < height() / 2.0 ? 1 : -1;
    step();
    repeat_.start(kTickStepperFirstDelayMs);
}

void CLVTickStepper::mouseReleaseEvent(QMouseEvent *event)
{
    (void)event;
    repeat_.stop();
    direction_ = 0;
}

void CLVTickStepper::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(rulerSystemGreyColor());
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRoundedRect(box, 3, 3);
    const double midY = box.center().y();
    painter.drawLine(QPointF(box.left() + 2, midY), QPointF(box.right() - 2, midY));
    painter.setBrush(palette().color(QPalette::ButtonText));
    painter.setPen(Qt::NoPen);
    const double cx = box.center().x();
    const QPointF up[] = {{cx, box.top() + 2}, {cx - 3, midY - 2}, {cx + 3, midY - 2}};
    const QPointF down[] = {{cx, box.bottom() - 2}, {cx - 3, midY + 2}, {cx + 3, midY + 2}};
    painter.drawPolygon(up, 3);
    painter.drawPolygon(down, 3);
}

} // namespace velloran
