// The printing system as Qt Print Support reports it (through CUPS on Linux): the printers, the
// default one, and each printer's papers. The window and print programs each hold one and hand
// it to their documents (DocumentServices::printers); the model never sees Qt Print Support
// itself.
//
// Also the mapping of the print settings that the print dialog works with onto a QPrinter and
// back. Main thread only.
#pragma once

#include "model/hosts/PrinterAccess.h"
#include "model/page/CLVPrintInfo.h"

class QPrinter;

namespace velloran {

class PrinterAccessQt final : public PrinterAccess {
public:
    [[nodiscard]] std::vector<PrinterDescription> printers() const override;
    // Each paper by its PPD key ("A4", "Letter", "Env10"), with its size in points.
    [[nodiscard]] std::vector<PrinterPaper> papers(const QString &printerName) const override;
    [[nodiscard]] QString defaultPrinterName() const override;
    [[nodiscard]] bool hasPrinter(const QString &printerName) const override;
};

// Puts the settings on the printer: printer, output file of a save job, paper, orientation,
// margins, copies, collation, page range and order. Scaling, centring and pagination have no
// place there; the caller applies the scaling when it draws.
void applySystemPrintSettings(QPrinter &printer, const SystemPrintSettings &settings);
// What the printer holds after the dialog, over the settings that were handed to it (which
// keep what the printer cannot hold).
[[nodiscard]] SystemPrintSettings systemPrintSettingsFromPrinter(const QPrinter &printer, SystemPrintSettings sent);

} // namespace velloran
