// The drawing window's export member: it holds the window's export controller, with a copy of
// the application-wide export options, and is the drawing's export writer while the window is
// open. It also answers the drawing's dictionary questions for the window
// (WindowDocumentDictionary), since the export options are the first of the window's settings
// stored in the drawing ("CLVExportDoc"). The export sheet that edits its options comes later; the canvas it hands the controller
// is the window's canvas view.
#pragma once

#include "formats/export/CLVExportController.h"
#include "formats/export/ExportCanvas.h"
#include "ui/window/ControllerTriadMember.h"
#include "ui/window/WindowDocumentDictionary.h"

#include <memory>

namespace velloran {

class WindowExportMember final : public ControllerTriadMember, public ExportCanvas {
public:
    WindowExportMember(CLVDocumentController *controller, CLVDocument *document, CLVDocumentView *view);
    ~WindowExportMember() override;

    void cleanControllerTriad() override;
    [[nodiscard]] CLVExportController &exportController() { return controller_; }

    [[nodiscard]] Rect canvasBounds() const override;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> orderedSelectedGraphics() const override;
    [[nodiscard]] bool knobsHidden() const override;
    void setKnobsHidden(bool flag) override;

private:
    CLVExportController controller_;
    std::unique_ptr<WindowDocumentDictionary> dictionary_;
    CLVDocument *document_;
    CLVDocumentView *view_;
};

} // namespace velloran
