// The drawing window's export member: it holds the window's export controller, with a copy of
// the application-wide export options, and is the drawing's export writer while the window is
// open. It also answers the drawing's dictionary questions for the window
// (WindowDocumentDictionary), since the export options are the first of the window's settings
// stored in the drawing ("CLVExportDoc"). Its export sheet (ui/export/CLVExportSheet) edits the
// options and runs the exports the window's commands ask for; none is made under the
// command-line mode. The canvas it hands the controller is the window's canvas view.
#pragma once

#include "formats/export/CLVExportController.h"
#include "formats/export/ExportCanvas.h"
#include "model/archive/FileTypes.h"
#include "ui/context/ControllerTriadMember.h"
#include "ui/export/CLVExportSheet.h"
#include "ui/window/WindowDocumentDictionary.h"

#include <QPointer>

#include <memory>

namespace velloran {

class CanvasContext;

class WindowExportMember final : public ControllerTriadMember, public ExportCanvas {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::Export;
    // The services (not owned) are the program's, for the beep and the record of the options.
    WindowExportMember(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas,
                       const FormatServices &formats);
    ~WindowExportMember() override;

    void cleanControllerTriad() override;
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }
    [[nodiscard]] CLVExportController &exportController() { return controller_; }
    // None under the command-line mode or without a window.
    [[nodiscard]] CLVExportSheet *exportSheet() const { return sheet_.data(); }
    // Opens the export sheet for the type; nothing without a sheet.
    void runExportDocumentWithFileType(FileTypeCode type);

    [[nodiscard]] Rect canvasBounds() const override;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> orderedSelectedGraphics() const override;
    [[nodiscard]] bool knobsHidden() const override;
    void setKnobsHidden(bool flag) override;

private:
    CLVExportController controller_;
    std::unique_ptr<WindowDocumentDictionary> dictionary_;
    // A child of the window, which may go first.
    QPointer<CLVExportSheet> sheet_;
    CLVDocument *document_;
    CanvasContext *canvas_;
};

} // namespace velloran
