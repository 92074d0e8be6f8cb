#include "model/hosts/PrinterAccess.h"

namespace velloran {

namespace {

class NoPrinterAccess final : public PrinterAccess {
public:
    [[nodiscard]] std::vector<PrinterDescription> printers() const override { return {}; }
    [[nodiscard]] std::vector<PrinterPaper> papers(const QString &) const override { return {}; }
};

const PrinterAccess *installedPrinterAccess = nullptr;

} // namespace

PrinterAccess::~PrinterAccess() = default;

QString PrinterAccess::defaultPrinterName() const
{
    for (const PrinterDescription &printer : printers()) {
        if (printer.isDefault)
            return printer.name;
    }
    return {};
}

bool PrinterAccess::hasPrinter(const QString &printerName) const
{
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

const PrinterAccess &printerAccess()
{
    static const NoPrinterAccess none;
    return installedPrinterAccess ? *installedPrinterAccess : none;
}

void setPrinterAccess(const PrinterAccess *access)
{
    installedPrinterAccess = access;
}

} // namespace velloran
