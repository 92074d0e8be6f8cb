#include "AppDocumentLoadHost.h"

#include "application/AppLaunchHosts.h"
#include "application/AppLifecycle.h"

#include <QGuiApplication>

namespace velloran {

AppDocumentLoadHost::AppDocumentLoadHost(const AppLifecycle &lifecycle, AppLaunchHost &alerts)
    : lifecycle_(lifecycle), alerts_(alerts)
{
}

bool AppDocumentLoadHost::launchLoadCheckActive() const
{
    return lifecycle_.launchCheck();
}

bool AppDocumentLoadHost::shiftKeyHeld() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

std::optional<QStringList> AppDocumentLoadHost::printCheckPaths() const
{
    return lifecycle_.printOnLaunchFiles();
}

void AppDocumentLoadHost::showLoadNotice(CLVDocument &document, const CLVError &notice)
{
    (void)document;
    alerts_.showNotice(notice.description(), notice.recoverySuggestion());
}

} // namespace velloran
