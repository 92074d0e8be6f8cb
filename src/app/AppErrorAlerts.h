// The failures of the font-map set files, of the application-support folder (told as its
// notification, observed while the alerts live) and of the automation server's start, shown to
// the user as a warning box on the active window with one OK button (asked through the shared
// question presenter, so that tests can answer it).
#pragma once

#include "api/AutomationServer.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/CLVFontMap.h"

namespace velloran {

class AppErrorAlerts final : public FontMapAlertPresenter, public AutomationServerAlerts {
public:
    AppErrorAlerts();
    ~AppErrorAlerts() override;
    AppErrorAlerts(const AppErrorAlerts &) = delete;
    AppErrorAlerts &operator=(const AppErrorAlerts &) = delete;

    void presentFontMapError(const CLVError &error) override;
    void presentApplicationSupportError(const CLVError &error);
    void presentServerError(const ApiServerError &error) override;
};

} // namespace velloran
