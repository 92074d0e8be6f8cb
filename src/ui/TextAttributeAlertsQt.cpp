/*
 * Turns a warning into an AlertQuestion with a single button, so there is no choice to hand back
 * to the caller.
 */
#include "ui/TextAttributeAlertsQt.h"

#include "canvas/context/CanvasBeep.h"
#include "foundation/LocalizedStrings.h"
#include "ui/ControlTouches.h"

#include <QApplication>

namespace velloran {

void TextAttributeAlertsQt::beep()
{
    canvasBeep();
}

void TextAttributeAlertsQt::presentWarning(const QString &title, const QString &message)
{
    AlertQuestion question;
    question.style = AlertQuestion::Style::Warning;
    question.message = title;
    question.informativeText = message;
    question.buttons = QStringList{clvLocalizedString(QStringLiteral("OK"))};
    // The active window is looked up at this moment, and is null when none of the program's
    // windows has focus.
    askQuestionThrough(questions_, QApplication::activeWindow(), question);
}

} // namespace velloran
