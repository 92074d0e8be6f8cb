#include "ui/library/CLVLibAddButton.h"

#include "ui/library/CLVLibPalette.h"

#include <QMouseEvent>

namespace velloran {

CLVLibAddButton::CLVLibAddButton(const QString &title, QWidget *parent) : QPushButton(title, parent)
{
    setObjectName(QStringLiteral("CLVLibAddButton"));
}

void CLVLibAddButton::mousePressEvent(QMouseEvent *event)
{
    // The modifiers of this press, not of whatever key is down when the click ends.
    if (hostLibPalette_)
        hostLibPalette_->setAddShiftKeyDown(event->modifiers().testFlag(Qt::ShiftModifier));
    QPushButton::mousePressEvent(event);
}

} // namespace velloran
