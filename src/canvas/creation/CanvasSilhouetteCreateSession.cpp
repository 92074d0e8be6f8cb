#include "canvas/creation/CanvasSilhouetteCreateSession.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/creation/CanvasToolHoldRole.h"
#include "model/document/CLVDocument.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/SilhouetteAccretion.h"

namespace velloran {

namespace {

CanvasToolHoldRole *silhouetteToolHold(const CanvasContext *context)
{
    const CanvasWindowControl *window = context ? context->windowControl() : nullptr;
    return window ? dynamic_cast<CanvasToolHoldRole *>(window->toolPalette()) : nullptr;
}

// The application as accretion sees it at the release.
class SilhouetteSessionHost : public SilhouetteAccretionHost {
public:
    SilhouetteSessionHost(const CanvasContext &context, std::uint64_t flags) : context_(context), flags_(flags) {}
    bool holdButtonOnUse() const override
    {
        const CanvasToolHoldRole *hold = silhouetteToolHold(&context_);
        return hold && hold->holdButtonOnUse();
    }
    std::uint64_t currentModifierFlags() const override { return flags_; }
    double graphicHalfHandleWidth() const override
    {
        return context_.controller() ? canvasHalfHandleWidth(context_) : 3;
    }

private:
    const CanvasContext &context_;
    std::uint64_t flags_;
};

} // namespace

void CanvasSilhouetteCreateSession::beginWithEvent(const CanvasEvent &event)
{
    if (CanvasToolHoldRole *hold = silhouetteToolHold(sessionContext())) {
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
    CanvasContext *context = sessionContext();
    CLVDocument *document = context ? context->document() : nullptr;
    if (accepted && document) {
        SilhouetteSessionHost host(*context, event.modifierFlags);
        accepted = accreteSilhouette(sessionGraphic(), *document, host, true, true);
    }
    finishSessionAccepted(accepted);
}

} // namespace velloran
