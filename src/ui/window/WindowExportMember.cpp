#include "ui/window/WindowExportMember.h"

#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"

namespace velloran {

namespace {

CLVExport windowExportOptions()
{
    const CLVExport *application = applicationExportOptions();
    return application ? *application : CLVExport();
}

} // namespace

WindowExportMember::WindowExportMember(CLVDocumentController *controller, CLVDocument *document, CLVDocumentView *view)
    : controller_(windowExportOptions(), nullptr), document_(document), view_(view)
{
    (void)controller;
    controller_.setExportCanvas(view_ ? this : nullptr);
    if (document_) {
        document_->setDocumentExportWriter(&controller_);
        dictionary_ = std::make_unique<WindowDocumentDictionary>(*document_, controller_);
    }
}

WindowExportMember::~WindowExportMember()
{
    cleanControllerTriad();
}

void WindowExportMember::cleanControllerTriad()
{
    if (dictionary_)
        dictionary_->detach();
    if (document_ && document_->documentExportWriter() == &controller_)
        document_->setDocumentExportWriter(nullptr);
    controller_.setExportCanvas(nullptr);
    document_ = nullptr;
    view_ = nullptr;
}

Rect WindowExportMember::canvasBounds() const
{
    return view_ ? view_->viewBounds() : Rect();
}

std::vector<std::shared_ptr<CLVGraphic>> WindowExportMember::orderedSelectedGraphics() const
{
    if (!view_)
        return {};
    return view_->orderedSelectedGraphics();
}

bool WindowExportMember::knobsHidden() const
{
    return view_ && view_->knobsHidden();
}

void WindowExportMember::setKnobsHidden(bool flag)
{
    if (view_)
        view_->setKnobsHidden(flag);
}

} // namespace velloran
