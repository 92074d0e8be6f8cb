#include "canvas/creation/CanvasSilhouetteCreateSession.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/creation/CanvasToolHoldRole.h"
#include "model/document/CLVDocument.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/SilhouetteAccretion.h"

namespace velloran {

namespace {

CanvasToolHoldRole *silhouetteToolHold(const CLVDocumentView *view)
{
    const CLVDocumentController *controller = view ? canvasContextOf(*view).controller() : nullptr;
    return controller ? dynamic_cast<CanvasToolHoldRole *>(controller->toolPalette()) : nullptr;
}

// The application as accretion sees it at the release.
class SilhouetteSessionHost : public SilhouetteAccretionHost {
public:
    SilhouetteSessionHost(const CLVDocumentView &view, std::uint64_t flags) : view_(view), flags_(flags) {}
    bool holdButtonOnUse() const override
    {
        const CanvasToolHoldRole *hold = silhouetteToolHold(&view_);
        return hold && hold->holdButtonOnUse();
    }
    std::uint64_t currentModifierFlags() const override { return flags_; }
    double graphicHalfHandleWidth() const override
    {
        const CLVDocumentController *controller = canvasContextOf(view_).controller();
        return controller ? controller->graphicHalfHandleWidth() : 3;
    }

private:
    const CLVDocumentView &view_;
    std::uint64_t flags_;
};

} // namespace

void CanvasSilhouetteCreateSession::beginWithEvent(const CanvasEvent &event)
{
    if (CanvasToolHoldRole *hold = silhouetteToolHold(sessionView())) {
        hold->setHoldButtonOnUse(true);
        hold->externalDoubleClick();
    }
    CanvasFreehandCreateSession::beginWithEvent(event);
}

void CanvasSilhouetteCreateSession::mouseUp(const CanvasEvent &event)
{
    if (isFinished())
        return;
    ingestEvent(event);
    bool accepted = fitStrokeToGraphic();
    CLVDocumentView *view = sessionView();
    CLVDocument *document = view ? canvasContextOf(*view).document() : nullptr;
    if (accepted && document) {
        SilhouetteSessionHost host(*view, event.modifierFlags);
        accepted = accreteSilhouette(sessionGraphic(), *document, host, true, true);
    }
    finishSessionAccepted(accepted);
}

} // namespace velloran
