// The application's own folder for the files the user builds up (named shadows, dashes, hatches,
// gradients, user tools, font maps): $XDG_DATA_HOME/velloran, or ~/.local/share/velloran when
// XDG_DATA_HOME is unset or relative, as the XDG base directory rules ask.
//
// Writing a file there is used by palettes and by the automation interface alike, without a
// window, so the failure alert goes through a presenter that the interface installs. The alert
// is shown once per run (a series of failures is one problem to the user), but every failure is
// answered to the caller and logged, so that no save is believed done when it was not.
#pragma once

#include <QByteArray>
#include <QString>

namespace velloran {

class CLVError;

// The folder Application Support stands for: $XDG_DATA_HOME, else ~/.local/share; empty when
// neither gives an absolute path.
[[nodiscard]] QString applicationSupportRootPath();
// The application's folder in it; empty when there is no Application Support folder.
[[nodiscard]] QString applicationSupportFolderPath();
// The folder of the previous major version, beside the application's folder.
[[nodiscard]] QString previousVersionApplicationSupportFolderPath();

class ApplicationSupportAlertPresenter {
public:
    virtual ~ApplicationSupportAlertPresenter() = default;
    virtual void presentApplicationSupportError(const CLVError &error) = 0;
};
// Main thread. Nullptr: failures are only answered and logged.
void setApplicationSupportAlertPresenter(ApplicationSupportAlertPresenter *presenter);
[[nodiscard]] ApplicationSupportAlertPresenter *installedApplicationSupportAlertPresenter();

// Writes the data atomically to the named file in the application's folder, making that folder
// (not its parents) when it is missing. A name that would leave the folder is refused. On failure
// answers false with the error in *error (the catalogue's folder or file error, first error
// wins), logs it, and shows the alert when it is the run's first such failure.
bool writeApplicationSupportFile(const QString &fileName, const QByteArray &data, CLVError *error = nullptr);

} // namespace velloran
