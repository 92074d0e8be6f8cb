/*
 * Ties the window's export controller to its drawing and canvas. The constructor makes the
 * controller the drawing's export writer and this object the controller's canvas;
 * cleanControllerTriad() undoes both and forgets the two pointers. After that the canvas questions
 * answer with empty or false values.
 */
#include "ui/window/WindowExportMember.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/hosts/DocumentServices.h"
#include "ui/export/CLVExportSheet.h"

#include <QMainWindow>

namespace velloran {

namespace {

// A new window's export sheet starts from the application-wide options.
CLVExport windowExportOptions(const FormatServices &formats)
{
    const CLVExport *application = formats.applicationExportOptions;
    return application ? *application : CLVExport();
}

} // namespace

WindowExportMember::WindowExportMember(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas,
                                       const FormatServices &formats)
    : controller_(formats, windowExportOptions(formats), nullptr), document_(document), canvas_(canvas)
{
    controller_.setExportCanvas(canvas_ ? this : nullptr);
    if (document_) {
        document_->setDocumentExportWriter(&controller_);
        // Comes after controller_ is built with the application-wide options, because export
        // options stored in the drawing are loaded over them here.
        dictionary_ = std::make_unique<WindowDocumentDictionary>(*document_, controller_);
    }
    // The converter and automation export through the controller alone.
    if (document_ && !document_->services().commandLine && canvas_ && controller && controller->window())
        sheet_ = new CLVExportSheet(controller_, document_, canvas_, this, controller->window());
}

void WindowExportMember::runExportDocumentWithFileType(FileTypeCode type)
{
    if (sheet_)
        sheet_->runExportDocumentWithFileType(type);
}

WindowExportMember::~WindowExportMember()
{
    // May follow an earlier cleanup: document_ and canvas_ are then null and the drawing is not
    // touched again.
    cleanControllerTriad();
    // The sheet was given controller_ and this object, so it goes before the members do. If the
    // window has already deleted it, the pointer is null and nothing happens.
    delete sheet_.data();
}

void WindowExportMember::cleanControllerTriad()
{
    if (dictionary_)
        dictionary_->detach();
    // Only this controller is taken off; a writer set by someone else since then stays.
    if (document_ && document_->documentExportWriter() == &controller_)
        document_->setDocumentExportWriter(nullptr);
    controller_.setExportCanvas(nullptr);
    if (sheet_)
        sheet_->cleanControllerTriad();
    document_ = nullptr;
    canvas_ = nullptr;
}

Rect WindowExportMember::canvasBounds() const
{
    return canvas_ ? canvas_->geometry().canvasRect() : Rect();
}

std::vector<std::shared_ptr<CLVGraphic>> WindowExportMember::orderedSelectedGraphics() const
{
    if (!canvas_)
        return {};
    return canvas_->orderedSelectedGraphics();
}

bool WindowExportMember::knobsHidden() const
{
    return canvas_ && canvas_->docViewFlag(kKnobsHiddenBit);
}

void WindowExportMember::setKnobsHidden(bool flag)
{
    if (canvas_)
        canvas_->setDocViewFlag(kKnobsHiddenBit, flag);
}

} // namespace velloran
