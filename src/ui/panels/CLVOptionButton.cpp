#include "ui/panels/CLVOptionButton.h"

#include "platform/EventTracking.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velloran {

CLVOptionButton::CLVOptionButton(const QString &title, QWidget *parent)
    : QPushButton(title, parent)
{
    setAutoDefault(false);
}

void CLVOptionButton::mousePressEvent(QMouseEvent *event)
{
    lastModifierFlags_ = modifierFlagsFromQtModifiers(int(event->modifiers()));
    QPushButton::mousePressEvent(event);
}

void CLVOptionButton::keyPressEvent(QKeyEvent *event)
{
    // A press by the keyboard is a plain press: it makes nothing permanent.
    lastModifierFlags_ = std::uint64_t(0);
    QPushButton::keyPressEvent(event);
}

} // namespace velloran
