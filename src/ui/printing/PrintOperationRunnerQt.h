// Print jobs of the model run through Qt Print Support: the print dialog, window-modal on the
// document window (QPrintDialog::open), and the pages painted on a QPrinter through the
// program's GraphicsContext. The window and print programs hand one to their documents' services.
//
// Which window a controller's sheet goes on is the application's to say: the runner asks the
// function it was made with, and without an answer uses the active window. Main thread only.
#pragma once

#include "model/document/CLVPrintOperation.h"

#include <functional>

class QPrinter;
class QWidget;

namespace velloran {

class PrintOperationRunnerQt final : public PrintOperationRunner {
public:
    using WindowForController = std::function<QWidget *(DocumentControllerHost *)>;
    explicit PrintOperationRunnerQt(WindowForController windowForController = {});

    // Without the panel the job goes straight to the printer of the settings (the default
    // printer when they name none, or the file of a save job); with it the dialog runs
    // application-modal first. The operation takes the settings the job used.
    bool runOperation(CLVPrintOperation &operation) override;
    // The dialog window-modal on the controller's window; done once it closes and the job ends.
    void runOperationModalForWindow(const CLVPrintOperation &operation, DocumentControllerHost *window,
                                    CLVPrintOperation::Completion done) override;

private:
    [[nodiscard]] QWidget *windowFor(DocumentControllerHost *controller) const;

    WindowForController windowForController_;
};

// A printer set up with the operation's settings and job title, creator "Velloran".
void preparePrinterForOperation(QPrinter &printer, const CLVPrintOperation &operation);

// Paints the operation's pages on the printer (already set up, its dialog already run): the
// pages of the printer's range, in its page order, each page split, fitted or clipped to the
// paper's printable area as the settings' pagination modes say; the copies the printer does not
// make itself are repeated. When the operation asks for it, a progress panel follows the pages
// (window-modal on the parent given, else application-modal); cancelling it aborts the job.
// Whether every sheet was painted and the printer took the job.
bool printOperationOnPrinter(const CLVPrintOperation &operation, QPrinter &printer, QWidget *progressParent = nullptr);

} // namespace velloran
