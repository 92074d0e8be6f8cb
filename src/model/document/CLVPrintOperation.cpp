/*
 * Hands a print job to the runner the caller passes and turns a missing runner or view into a
 * failed job, so both run methods enter a runner only with a view to draw.
 */
#include "model/document/CLVPrintOperation.h"

#include "model/document/CLVRenderingView.h"

#include <cmath>

namespace velloran {

CLVPrintOperation::CLVPrintOperation(std::shared_ptr<CLVRenderingView> view, SystemPrintSettings settings)
    : view_(std::move(view)), settings_(std::move(settings))
{
}

void CLVPrintOperation::setOutputScale(double scale)
{
    outputScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

bool CLVPrintOperation::runOperation(PrintOperationRunner *runner)
{
    return runner && view_ && runner->runOperation(*this);
}

void CLVPrintOperation::runOperationModalForWindow(PrintOperationRunner *runner, DocumentControllerHost *window,
                                                   Completion done) const
{
    // An empty done is allowed. Otherwise it runs before this method returns, so callers must be
    // ready for it inside their own call.
    if (!runner || !view_) {
        if (done)
            done(false, settings_);
        return;
    }
    runner->runOperationModalForWindow(*this, window, std::move(done));
}

PrintOperationRunner::~PrintOperationRunner() = default;

} // namespace velloran
