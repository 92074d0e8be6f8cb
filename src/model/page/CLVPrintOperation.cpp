/*
 * Pairs a view with print settings and hands the printing to one runner installed for the whole
 * program; without a runner or a view nothing is printed and the result is false.
 */
#include "model/page/CLVPrintOperation.h"

#include "model/page/CLVRenderingView.h"

#include <cmath>

namespace velloran {

namespace {

// Not owned: the setter only swaps the pointer, so a runner must outlive its installation.
PrintOperationRunner *installedPrintOperationRunner = nullptr;

} // namespace

CLVPrintOperation::CLVPrintOperation(std::shared_ptr<CLVRenderingView> view, SystemPrintSettings settings)
    : view_(std::move(view)), settings_(std::move(settings))
{
}

void CLVPrintOperation::setOutputScale(double scale)
{
    // Zero, negative, NaN and infinite scales become 1.0.
    outputScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

bool CLVPrintOperation::runOperation()
{
    PrintOperationRunner *runner = printOperationRunner();
    return runner && view_ && runner->runOperation(*this);
}

void CLVPrintOperation::runOperationModalForWindow(DocumentControllerHost *window, Completion done) const
{
    PrintOperationRunner *runner = printOperationRunner();
    // On this path done, if given, runs before the call returns, with the settings unchanged.
    if (!runner || !view_) {
        if (done)
            done(false, settings_);
        return;
    }
    runner->runOperationModalForWindow(*this, window, std::move(done));
}

PrintOperationRunner::~PrintOperationRunner() = default;

PrintOperationRunner *printOperationRunner()
{
    return installedPrintOperationRunner;
}

void setPrintOperationRunner(PrintOperationRunner *runner)
{
    installedPrintOperationRunner = runner;
}

} // namespace velloran
