// The Print and export commands of a drawing, the interactive print over the document window,
// and the print job of printing without a window (printing at launch).
#include "model/document/CLVDocument.h"

#include "model/hosts/DocumentServices.h"
#include "model/document/ExportActions.h"
#include "model/document/HighlightWarning.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/document/CLVPrintOperation.h"
#include "model/document/CLVRenderingView.h"
#include "model/page/PrintPagination.h"

#include <QFileInfo>

namespace velloran {

namespace {

HighlightWarningHost *printingHighlightWarningHost(DocumentControllerHost *controller)
{
    return controller ? controller->asHighlightWarningHost() : nullptr;
}

} // namespace

void CLVDocument::printDocument(QObject *sender)
{
    HighlightWarningHost *warning = printingHighlightWarningHost(controller_);
    // Without a window there is no warning to show and no highlight to clear: print as it is.
    if (warning && anySpellingHighlights()) {
        callWarnSpellingsHighlightedFileTypeForExport(*warning, FileTypeCode::Unrecognized, true, sender);
        return;
    }
    printShowingPrintPanel(true);
}

void CLVDocument::checkSpellingAndExportWithFileType(FileTypeCode type)
{
    // The export sheet belongs to the document window: nothing to export without one.
    HighlightWarningHost *window = printingHighlightWarningHost(controller_);
    if (!window)
        return;
    if (anySpellingHighlights())
        callWarnSpellingsHighlightedFileTypeForExport(*window, type, false, nullptr);
    else
        window->runExportDocumentWithFileType(type);
}

bool CLVDocument::performExportAction(QStringView action)
{
    const std::optional<FileTypeCode> type = exportFileTypeForAction(action);
    if (!type)
        return false;
    checkSpellingAndExportWithFileType(*type);
    return true;
}

void CLVDocument::printShowingPrintPanel(bool showPanels)
{
    (void)showPanels; // the print dialog always shows
    const Size canvas = canvasSize();
    SystemPrintSettings settings = printInfo();
    const double s = clampedPrintScalingFactor(settings.scalingFactor);
    const QString title = fileURL_.isEmpty() ? displayName() : QFileInfo(fileURL_).completeBaseName();
    if (controller_)
        controller_->endEditing();
    settings.horizontalPagination = std::uint64_t(PrintPaginationMode::Fit);
    settings.verticalPagination = std::uint64_t(PrintPaginationMode::Fit);
    settings.horizontallyCentered = false;
    settings.verticallyCentered = false;
    holdRenderingView_ = std::make_shared<CLVRenderingView>(Rect{0, 0, canvas.width, canvas.height},
                                                            printGraphicsForVisibleLayers(), this);
    // The pages are the paper less its margins divided by the scaling: printed at the scaling
    // each fills the paper's printable area. The printing code applies the scaling as it draws,
    // so the paper itself stays the one the user chose.
    CLVPrintOperation operation(holdRenderingView_, settings);
    operation.setJobTitle(title);
    operation.setShowsPrintPanel(true);
    operation.setOutputScale(s);
    honorPrintMirror_ = true;
    const std::weak_ptr<int> alive = lifeToken_;
    operation.runOperationModalForWindow(services_->printRunner, controller_, [this, alive](bool success, const SystemPrintSettings &used) {
        if (!alive.expired())
            printOperationDidRun(success, used);
    });
}

void CLVDocument::printOperationDidRun(bool success, const SystemPrintSettings &used)
{
    if (success)
        printInfo_.setSystemPrintSettings(used);
    holdRenderingView_.reset();
    if (DocumentApplicationHost *application = services_->application) {
        application->syncPrintInfoPanel();
        application->syncPagesPanel();
    }
    honorPrintMirror_ = false;
}

CLVPrintOperation CLVDocument::printOperationWithSettings(const PlistDictionary &settings, CLVError *error)
{
    (void)settings;
    (void)error;
    // The canvas, not the pages alone: the view finds its pages on the canvas, inside its
    // margin, so bounds of the pages alone would lose the last row and column of pages.
    const Size canvas = canvasSize();
    SystemPrintSettings printSettings = printInfo();
    const double s = clampedPrintScalingFactor(printSettings.scalingFactor);
    if (controller_)
        controller_->endEditing();
    printSettings.horizontalPagination = std::uint64_t(PrintPaginationMode::Clip);
    printSettings.verticalPagination = std::uint64_t(PrintPaginationMode::Clip);
    printSettings.horizontallyCentered = false;
    printSettings.verticallyCentered = false;
    auto view = std::make_shared<CLVRenderingView>(Rect{0, 0, s * canvas.width, s * canvas.height},
                                                   printGraphicsForVisibleLayers(), this);
    view->setBounds({0, 0, canvas.width, canvas.height});
    CLVPrintOperation operation(std::move(view), printSettings);
    operation.setJobTitle(fileURL_.isEmpty() ? displayName() : QFileInfo(fileURL_).completeBaseName());
    operation.setShowsPrintPanel(false);
    operation.setShowsProgressPanel(true);
    return operation;
}

bool CLVDocument::facelessPrint(const PlistDictionary &settings)
{
    if (loadPhase_ != kDocLoadPhaseLoaded)
        return false;
    CLVPrintOperation operation = printOperationWithSettings(settings, nullptr);
    honorPrintMirror_ = true;
    const bool printed = operation.runOperation(services_->printRunner);
    honorPrintMirror_ = false;
    return printed;
}

} // namespace velloran
