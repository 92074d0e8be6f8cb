// What a drawing being read asks of the application: the launch-time load check (holding Shift
// at launch keeps drawings from reopening; a launch that prints reads only the files it prints)
// and the notices a finished read shows.
#pragma once

#include "model/document/DocumentLoadPhases.h"

namespace velloran {

class AppLaunchHost;
class AppLifecycle;

class AppDocumentLoadHost final : public DocumentLoadHost {
public:
    // Both must outlive the host; the launch host shows the notices.
    AppDocumentLoadHost(const AppLifecycle &lifecycle, AppLaunchHost &alerts);

    [[nodiscard]] bool launchLoadCheckActive() const override;
    [[nodiscard]] bool shiftKeyHeld() const override;
    [[nodiscard]] std::optional<QStringList> printCheckPaths() const override;
    void showLoadNotice(CLVDocument &document, const CLVError &notice) override;

private:
    const AppLifecycle &lifecycle_;
    AppLaunchHost &alerts_;
};

} // namespace velloran
