// A printing system for tests: a fixed list of printers with their papers, handed to the print
// settings or documents under test, and counts of what was asked.
#pragma once

#include "model/hosts/PrinterAccess.h"

#include <utility>
#include <vector>

struct FakePrinter {
    QString name;
    bool isDefault = false;
    std::vector<velloran::PrinterPaper> papers;
};

class FakePrinterAccess final : public velloran::PrinterAccess {
public:
    explicit FakePrinterAccess(std::vector<FakePrinter> printers = {}) : printers_(std::move(printers)) {}
    FakePrinterAccess(const FakePrinterAccess &) = delete;
    FakePrinterAccess &operator=(const FakePrinterAccess &) = delete;

    [[nodiscard]] std::vector<velloran::PrinterDescription> printers() const override
    {
        std::vector<velloran::PrinterDescription> list;
        for (const FakePrinter &printer : printers_)
            list.push_back({printer.name, printer.isDefault});
        return list;
    }
    [[nodiscard]] std::vector<velloran::PrinterPaper> papers(const QString &printerName) const override
    {
        ++paperQueries;
        for (const FakePrinter &printer : printers_) {
            if (printer.name == printerName)
                return printer.papers;
        }
        return {};
    }

    mutable int paperQueries = 0;

private:
    std::vector<FakePrinter> printers_;
};

// An office printer (the default) with three papers, and a plotter that reports none.
inline std::vector<FakePrinter> officeAndPlotter()
{
    return {
        {QStringLiteral("Office"), true,
         {{QStringLiteral("Legal"), {612, 1008}}, {QStringLiteral("A4"), {595, 842}}, {QStringLiteral("Letter"), {612, 792}}}},
        {QStringLiteral("Plotter"), false, {}},
    };
}
