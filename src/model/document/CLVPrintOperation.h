// A print job over a rendering view: the view, the print settings it prints with, its title and
// whether the print dialog and the progress panel show. The model builds the job; the printing
// system runs it through a PrintOperationRunner, which the application installs over Qt Print
// Support (src/ui/printing/PrintOperationRunnerQt.h). Until one is installed every job fails
// (a machine that cannot print answers so rather than pretending it printed).
//
// How a page of the view meets the paper: each page of the view (rectForPage) is drawn at the
// view's bounds scale times outputScale, then the pagination modes of the settings decide what
// happens when it does not fit the paper less its margins (PrintPagination.h).
//
// Main thread only, like the printing system and the document it prints.
#pragma once

#include "model/page/CLVPrintInfo.h"

#include <QString>

#include <functional>
#include <memory>

namespace velloran {

class CLVRenderingView;
class DocumentControllerHost;

class PrintOperationRunner;

class CLVPrintOperation {
public:
    CLVPrintOperation(std::shared_ptr<CLVRenderingView> view, SystemPrintSettings settings);

    [[nodiscard]] const std::shared_ptr<CLVRenderingView> &view() const { return view_; }
    [[nodiscard]] const SystemPrintSettings &settings() const { return settings_; }
    void setSettings(const SystemPrintSettings &settings) { settings_ = settings; }
    // The name of the job in the printing system's queue (and the title of a printed PDF).
    [[nodiscard]] const QString &jobTitle() const { return jobTitle_; }
    void setJobTitle(const QString &title) { jobTitle_ = title; }
    [[nodiscard]] bool showsPrintPanel() const { return showsPrintPanel_; }
    void setShowsPrintPanel(bool flag) { showsPrintPanel_ = flag; }
    [[nodiscard]] bool showsProgressPanel() const { return showsProgressPanel_; }
    void setShowsProgressPanel(bool flag) { showsProgressPanel_ = flag; }
    // What one point of the view's output becomes on paper: the print scaling of a view that
    // does not scale itself; 1 for a view whose frame already holds the scaling. Anything but a
    // positive finite number counts as 1.
    [[nodiscard]] double outputScale() const { return outputScale_; }
    void setOutputScale(double scale);

    // Prints at once through the runner (the document's services' print runner); whether the
    // job was printed. With the panel the dialog is application-modal. False without a runner.
    bool runOperation(PrintOperationRunner *runner);
    // What the end of a print is told: whether the job was printed, and the settings it used
    // (the dialog's choices over the settings handed to it).
    using Completion = std::function<void(bool success, const SystemPrintSettings &used)>;
    // Shows the print dialog window-modal on the controller's window and returns at once; done
    // is called exactly once when the dialog and the job end. Without a runner done is called at
    // once with failure.
    void runOperationModalForWindow(PrintOperationRunner *runner, DocumentControllerHost *window, Completion done) const;

private:
    std::shared_ptr<CLVRenderingView> view_;
    SystemPrintSettings settings_;
    QString jobTitle_;
    bool showsPrintPanel_ = true;
    bool showsProgressPanel_ = true;
    double outputScale_ = 1;
};

// The printing system that runs print jobs. Implemented over Qt Print Support in src/ui.
class PrintOperationRunner {
public:
    virtual ~PrintOperationRunner();
    virtual bool runOperation(CLVPrintOperation &operation) = 0;
    // The runner keeps its own copy of the operation (which shares the view) until done.
    virtual void runOperationModalForWindow(const CLVPrintOperation &operation, DocumentControllerHost *window,
                                            CLVPrintOperation::Completion done) = 0;
};

} // namespace velloran
