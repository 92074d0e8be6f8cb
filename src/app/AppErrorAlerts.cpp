#include "AppErrorAlerts.h"

#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "ui/ControlTouches.h"

#include <QApplication>

namespace velloran {

namespace {

void presentErrorAlert(const CLVError &error)
{
    AlertQuestion question;
    question.style = AlertQuestion::Style::Warning;
    question.message = error.description();
    question.informativeText = error.recoverySuggestion().isEmpty() ? error.failureReason() : error.recoverySuggestion();
    question.buttons = QStringList{clvLocalizedString(QStringLiteral("OK"))};
    askQuestion(QApplication::activeWindow(), question);
}

} // namespace

void AppErrorAlerts::presentFontMapError(const CLVError &error)
{
    presentErrorAlert(error);
}

void AppErrorAlerts::presentApplicationSupportError(const CLVError &error)
{
    presentErrorAlert(error);
}

} // namespace velloran
