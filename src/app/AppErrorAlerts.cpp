/*
 * Turns failures into warning questions on the active window. Font-map and application-support
 * errors share one helper that shows a single explanatory text, while server errors join reason
 * and suggestion. Application-support failures also arrive by notification, from the constructor's
 * registration until the destructor removes it.
 */
#include "AppErrorAlerts.h"

#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "platform/NotificationCenter.h"
#include "ui/ControlTouches.h"

#include <QApplication>

namespace velloran {

namespace {

void presentErrorAlert(const CLVError &error)
{
    AlertQuestion question;
    question.style = AlertQuestion::Style::Warning;
    question.message = error.description();
    // The suggestion wins; the failure reason is shown only when there is no suggestion.
    question.informativeText = error.recoverySuggestion().isEmpty() ? error.failureReason() : error.recoverySuggestion();
    question.buttons = QStringList{clvLocalizedString(QStringLiteral("OK"))};
    askQuestion(QApplication::activeWindow(), question);
}

} // namespace

AppErrorAlerts::AppErrorAlerts()
{
    // The lambda captures this, so the registration must not outlive the object; the last argument
    // is the address the destructor removes it by.
    NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &notification) { presentApplicationSupportError(applicationSupportFailure(notification)); },
        QString::fromLatin1(kApplicationSupportFailureNotification), nullptr, this);
}

AppErrorAlerts::~AppErrorAlerts()
{
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

void AppErrorAlerts::presentFontMapError(const CLVError &error)
{
    presentErrorAlert(error);
}

void AppErrorAlerts::presentServerError(const ApiServerError &error)
{
    AlertQuestion question;
    question.style = AlertQuestion::Style::Warning;
    question.message = error.description;
    // The reason says what went wrong (the port taken, the path too long), the suggestion what
    // to do: the user needs both.
    QStringList informative;
    for (const QString &text : {error.failureReason, error.recoverySuggestion}) {
        // Empty texts are left out before joining, so a reason without a suggestion gets no
        // trailing space.
        if (!text.isEmpty())
            informative.append(text);
    }
    question.informativeText = informative.join(QLatin1Char(' '));
    question.buttons = QStringList{clvLocalizedString(QStringLiteral("OK"))};
    askQuestion(QApplication::activeWindow(), question);
}

void AppErrorAlerts::presentApplicationSupportError(const CLVError &error)
{
    presentErrorAlert(error);
}

} // namespace velloran
