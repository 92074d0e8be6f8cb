// The application's own folder for the files the user builds up (named shadows, dashes, hatches,
// gradients, user tools, font maps): $XDG_DATA_HOME/velloran, or ~/.local/share/velloran when
// XDG_DATA_HOME is unset or relative, as the XDG base directory rules ask.
//
// Writing a file there is used by palettes and by the automation interface alike, without a
// window, so a failure the user should hear of is told to the program as a notification, which
// the window program shows in an alert while it lives. The alert is shown once per run (a series
// of failures is one problem to the user), but every failure is answered to the caller and
// logged, so that no save is believed done when it was not.
#pragma once

#include <QByteArray>
#include <QString>

namespace velloran {

class CLVError;
struct Notification;

// The folder Application Support stands for: $XDG_DATA_HOME, else ~/.local/share; empty when
// neither gives an absolute path.
[[nodiscard]] QString applicationSupportRootPath();
// The application's folder in it; empty when there is no Application Support folder.
[[nodiscard]] QString applicationSupportFolderPath();
// The folder of the previous major version, beside the application's folder.
[[nodiscard]] QString previousVersionApplicationSupportFolderPath();

// Posted on the default notification centre for a failure of the application's folder the user
// should hear of, with the error in its user info (applicationSupportFailure reads it back).
// Posted from any thread, observed on the main thread; with no observer (no window program) the
// failure is only answered and logged.
inline constexpr char kApplicationSupportFailureNotification[] = "ApplicationSupportFailure";
void postApplicationSupportFailure(const CLVError &error);
[[nodiscard]] CLVError applicationSupportFailure(const Notification &notification);

// Writes the data atomically to the named file in the application's folder, making that folder
// (not its parents) when it is missing. A name that would leave the folder is refused. On failure
// answers false with the error in *error (the catalogue's folder or file error, first error
// wins), logs it, and shows the alert when it is the run's first such failure.
bool writeApplicationSupportFile(const QString &fileName, const QByteArray &data, CLVError *error = nullptr);

} // namespace velloran
