/*
 * Draws and runs a palette push button whose click carries its modifier flags along. The mouse
 * path records the flags and starts the blink before QPushButton handles the press, so slots that
 * run from the base class's signals already read the flags of this press. Entering and leaving
 * swap the title, and a non-empty normalTitle_ doubles as the sign that the alternate one is
 * showing. Painting is done wholly here, so each change of look needs its own update().
 */
#include "ui/panels/CLVOptionButton.h"

#include "platform/EventTracking.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace velloran {

CLVOptionButton::CLVOptionButton(const QString &title, QWidget *parent)
    : QPushButton(title, parent)
    , blinkTimer_(new QTimer(this))
{
    // Inside a QDialog a push button is auto-default, so Return could trigger it; this turns that
    // off.
    setAutoDefault(false);
    blinkTimer_->setInterval(kBlinkIntervalMs);
    connect(blinkTimer_, &QTimer::timeout, this, &CLVOptionButton::optionButtonBlink);
}

bool CLVOptionButton::blinking() const
{
    return blinkTimer_->isActive();
}

void CLVOptionButton::optionButtonBlink()
{
    // With a 350 ms interval, a press at 0 ms loses its look at 350 ms and the timer stops at 700
    // ms.
    if (pressedLook_) {
        pressedLook_ = false;
        secondBlinkPhase_ = true;
    } else {
        pressedLook_ = false;
        secondBlinkPhase_ = false;
        blinkTimer_->stop();
    }
    update();
}

void CLVOptionButton::pointerEntered(Qt::KeyboardModifiers modifiers)
{
    const bool commandHeld = (modifierFlagsFromQtModifiers(int(modifiers)) & kCommandKeyModifierFlag) != 0;
    if (commandHeld && !alternateTitle_.isEmpty()) {
        // Entering again before leaving keeps the first normal title.
        if (normalTitle_.isEmpty())
            normalTitle_ = text();
        setText(alternateTitle_);
    } else if (!normalTitle_.isEmpty()) {
        setText(normalTitle_);
        normalTitle_.clear();
    }
    pointerInside_ = true;
}

void CLVOptionButton::pointerLeft()
{
    if (!normalTitle_.isEmpty()) {
        setText(normalTitle_);
        normalTitle_.clear();
    }
    pointerInside_ = false;
}

void CLVOptionButton::mousePressEvent(QMouseEvent *event)
{
    // Restarting the timer gives a second quick press a full interval instead of the rest of the
    // first one's.
    blinkTimer_->stop();
    secondBlinkPhase_ = false;
    pressedLook_ = true;
    blinkTimer_->start();
    lastModifierFlags_ = modifierFlagsFromQtModifiers(int(event->modifiers()));
    update();
    QPushButton::mousePressEvent(event);
}

void CLVOptionButton::keyPressEvent(QKeyEvent *event)
{
    // A press by the keyboard is a plain press: it makes nothing permanent.
    lastModifierFlags_ = std::uint64_t(0);
    QPushButton::keyPressEvent(event);
}

void CLVOptionButton::enterEvent(QEnterEvent *event)
{
    pointerEntered(event->modifiers());
    QPushButton::enterEvent(event);
}

void CLVOptionButton::leaveEvent(QEvent *event)
{
    pointerLeft();
    QPushButton::leaveEvent(event);
}

void CLVOptionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kInsetX, kInsetY, -kInsetX, -kInsetY);
    const QPalette &colours = palette();
    // A click released after 100 ms stays dark through pressedLook_; a button held for two seconds
    // stays dark through isDown().
    const bool pressed = pressedLook_ || isDown();
    QPainterPath shape;
    shape.addRoundedRect(box, kCornerRadius, kCornerRadius);
    painter.fillPath(shape, pressed ? colours.color(QPalette::Mid) : colours.color(QPalette::Button));
    painter.setPen(colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    QFont font = this->font();
    font.setPointSize(kTitlePointSize);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text());
}

} // namespace velloran
