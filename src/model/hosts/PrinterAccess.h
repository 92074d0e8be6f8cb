// What the paper catalogue and the print settings ask of the printing system: its printers in
// order, which one is the default, and each printer's papers with their sizes in points.
//
// The model only sees this interface. The program hands its implementation over Qt Print
// Support (src/ui/PrinterAccessQt.h), which links Qt Widgets and so cannot live here, to its
// documents' services (DocumentServices::printers), and each print settings value carries the
// access it was made with; tests hand a fake. Print settings made without one see none(): a
// printing system without printers, which is also what a machine without CUPS queues reports.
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

    // A printing system without printers.
    [[nodiscard]] static const PrinterAccess &none();
};

// The access, or none() for null.
[[nodiscard]] inline const PrinterAccess &printerAccessOr(const PrinterAccess *access)
{
    return access ? *access : PrinterAccess::none();
}

} // namespace velloran
