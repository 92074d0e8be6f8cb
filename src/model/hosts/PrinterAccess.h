// What the paper catalogue and the print settings ask of the printing system: its printers in
// order, which one is the default, and each printer's papers with their sizes in points.
//
// The model only sees this interface. The application installs the implementation over Qt
// Print Support (src/ui/PrinterAccessQt.h), which links Qt Widgets and so cannot live here;
// tests install a fake. Until something is installed the model sees a printing system without
// printers, which is also what a machine without CUPS queues reports.
//
// Main thread only, like the palettes and print settings that ask.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <vector>

namespace velloran {

struct PrinterPaper {
    // The paper's name as the printer's description names it ("A4", "Letter", "Env10").
    QString name;
    // Points; a paper whose size the printer does not report has a zero side.
    Size size;
};

struct PrinterDescription {
    QString name;
    bool isDefault = false;
};

class PrinterAccess {
public:
    virtual ~PrinterAccess();

    // The printers in the printing system's order; empty when there are none.
    [[nodiscard]] virtual std::vector<PrinterDescription> printers() const = 0;
    // The papers of the named printer in its own order; empty for an unknown printer or one that
    // reports none.
    [[nodiscard]] virtual std::vector<PrinterPaper> papers(const QString &printerName) const = 0;

    // The name of the printer flagged as default; empty when none is.
    [[nodiscard]] virtual QString defaultPrinterName() const;
    // Whether a printer of that name exists (an empty name never does).
    [[nodiscard]] virtual bool hasPrinter(const QString &printerName) const;
    // The size of the named paper of the named printer; 0 x 0 when either is unknown.
    [[nodiscard]] virtual Size paperSize(const QString &printerName, const QString &paperName) const;
};

// The printing system the model asks: the installed one, else one without printers.
[[nodiscard]] const PrinterAccess &printerAccess();
// Installs an access (not owned; it must outlive its use). nullptr goes back to no printers.
void setPrinterAccess(const PrinterAccess *access);

} // namespace velloran
