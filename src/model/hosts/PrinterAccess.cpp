/*
 * Answers the default-printer, name and paper-size questions by scanning what printers() and
 * papers() return at each call, so an implementation need supply only those two lists.
 */
#include "model/hosts/PrinterAccess.h"

namespace velloran {

namespace {

class NoPrinterAccess final : public PrinterAccess {
public:
    [[nodiscard]] std::vector<PrinterDescription> printers() const override { return {}; }
    [[nodiscard]] std::vector<PrinterPaper> papers(const QString &) const override { return {}; }
};

} // namespace

PrinterAccess::~PrinterAccess() = default;

QString PrinterAccess::defaultPrinterName() const
{
    // The first flagged printer wins if several are flagged.
    for (const PrinterDescription &printer : printers()) {
        if (printer.isDefault)
            return printer.name;
    }
    return {};
}

bool PrinterAccess::hasPrinter(const QString &printerName) const
{
    // Refused before the scan, so a printer listed without a name never matches.
    if (printerName.isEmpty())
        return false;
    for (const PrinterDescription &printer : printers()) {
        if (printer.name == printerName)
            return true;
    }
    return false;
}

Size PrinterAccess::paperSize(const QString &printerName, const QString &paperName) const
{
    if (printerName.isEmpty() || paperName.isEmpty())
        return {};
    for (const PrinterPaper &paper : papers(printerName)) {
        if (paper.name == paperName)
            return paper.size;
    }
    return {};
}

const PrinterAccess &PrinterAccess::none()
{
    // Built on the first call and shared by all callers, so the reference outlives any one of
    // them.
    static const NoPrinterAccess none;
    return none;
}

} // namespace velloran
