#include "ui/window/WindowExportMember.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "ui/export/CLVExportSheet.h"

#include <QMainWindow>

namespace velloran {

namespace {

CLVExport windowExportOptions()
{
    const CLVExport *application = applicationExportOptions();
    return application ? *application : CLVExport();
}

} // namespace

WindowExportMember::WindowExportMember(CLVDocumentController *controller, CLVDocument *document, CLVDocumentView *view,
                                       const FormatServices &formats)
    : controller_(formats, windowExportOptions(), nullptr), document_(document), view_(view)
{
    controller_.setExportCanvas(view_ ? this : nullptr);
    if (document_) {
        document_->setDocumentExportWriter(&controller_);
        dictionary_ = std::make_unique<WindowDocumentDictionary>(*document_, controller_);
    }
    // The converter and automation export through the controller alone.
    if (!commandLineMode() && document_ && view_ && controller && controller->window())
        sheet_ = new CLVExportSheet(controller_, document_, view_, this, controller->window());
}

void WindowExportMember::runExportDocumentWithFileType(FileTypeCode type)
{
    if (sheet_)
        sheet_->runExportDocumentWithFileType(type);
}

WindowExportMember::~WindowExportMember()
{
    cleanControllerTriad();
    delete sheet_.data();
}

void WindowExportMember::cleanControllerTriad()
{
    if (dictionary_)
        dictionary_->detach();
    if (document_ && document_->documentExportWriter() == &controller_)
        document_->setDocumentExportWriter(nullptr);
    controller_.setExportCanvas(nullptr);
    if (sheet_)
        sheet_->cleanControllerTriad();
    document_ = nullptr;
    view_ = nullptr;
}

Rect WindowExportMember::canvasBounds() const
{
    return view_ ? canvasContextOf(*view_).geometry().canvasRect() : Rect();
}

std::vector<std::shared_ptr<CLVGraphic>> WindowExportMember::orderedSelectedGraphics() const
{
    if (!view_)
        return {};
    return canvasContextOf(*view_).orderedSelectedGraphics();
}

bool WindowExportMember::knobsHidden() const
{
    return view_ && canvasContextOf(*view_).docViewFlag(kKnobsHiddenBit);
}

void WindowExportMember::setKnobsHidden(bool flag)
{
    if (view_)
        canvasContextOf(*view_).setDocViewFlag(kKnobsHiddenBit, flag);
}

} // namespace velloran
