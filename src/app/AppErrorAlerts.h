// The failures of the font-map set files and of the application-support folder, shown to the
// user as a warning box on the active window with one OK button (asked through the shared
// question presenter, so that tests can answer it).
#pragma once

#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/CLVFontMap.h"

namespace velloran {

class AppErrorAlerts final : public FontMapAlertPresenter, public ApplicationSupportAlertPresenter {
public:
    void presentFontMapError(const CLVError &error) override;
    void presentApplicationSupportError(const CLVError &error) override;
};

} // namespace velloran
