// The clipboard as the application delegate sees it, for File > New from Clipboard: the kinds the
// canvas reads, what the desktop's clipboard offers now, and a new drawing holding the copied
// graphics.
#pragma once

#include "application/AppDelegateHosts.h"

namespace velloran {

class AppDocumentWindows;
class AppLaunchHost;
class CLVAppDocController;

class AppClipboard final : public AppClipboardHost {
public:
    // Each must outlive the host; the launch host shows the alerts.
    AppClipboard(CLVAppDocController &documents, AppDocumentWindows &windows, AppLaunchHost &alerts);

    [[nodiscard]] QStringList canvasPasteboardTypes() const override;
    [[nodiscard]] QString bezierPathDragType() const override;
    [[nodiscard]] QStringList preferencePasteTypes() const override;
    [[nodiscard]] QStringList applicationTextTypes() const override;
    [[nodiscard]] QStringList clipboardOfferedTypes() const override;
    // A new drawing with the copied graphics, their top-left corner half an inch into the
    // canvas. A clipboard without graphics (a picture, text) beeps and opens nothing, since only
    // graphics paste onto the canvas yet.
    void newDrawingFromClipboard() override;

private:
    CLVAppDocController &documents_;
    AppDocumentWindows &windows_;
    AppLaunchHost &alerts_;
};

} // namespace velloran
