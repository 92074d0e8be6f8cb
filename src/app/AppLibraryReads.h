// The window program's side of libraries read in the background: the progress panel of a read
// that runs past a second, whose Cancel gives the read up, and the alert of a library that did
// not read. Installed on the document controller while it lives. Main thread only.
#pragma once

#include "application/LibraryReadHost.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>

namespace velloran {

class CLVAppDocController;
class LibraryReadProgressPanel;

class AppLibraryReads final : public LibraryReadHost {
public:
    // Shows an alert: the message and its informative text.
    using AlertPresenter = std::function<void(const QString &message, const QString &informative)>;

    // The controller must outlive the host.
    AppLibraryReads(CLVAppDocController &documents, AlertPresenter alert);
    ~AppLibraryReads() override;
    AppLibraryReads(const AppLibraryReads &) = delete;
    AppLibraryReads &operator=(const AppLibraryReads &) = delete;

    void libraryReadRunsLong(const CLVLibDocument &document) override;
    void libraryReadEnded(const CLVLibDocument &document) override;
    void libraryReadFailed(const CLVLibDocument &document, const CLVError &error) override;

    // The panel shown for the document's read; none.
    [[nodiscard]] LibraryReadProgressPanel *progressPanel(const CLVLibDocument &document) const;

private:
    CLVAppDocController &documents_;
    AlertPresenter alert_;
    std::map<const CLVLibDocument *, QPointer<LibraryReadProgressPanel>> panels_;
};

} // namespace velloran
