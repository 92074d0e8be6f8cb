/*
 * Translates between Qt Print Support and the program's plain printer and settings types. The
 * PrinterAccessQt methods hold no state and ask QPrinterInfo on each call.
 * applySystemPrintSettings and systemPrintSettingsFromPrinter form a pair: the first loads a
 * QPrinter, the second reads it back over the settings that were sent. Paper sizes and margins
 * cross in points, and an open-ended page range is -1 in the settings but the largest int on the
 * printer.
 */
#include "ui/PrinterAccessQt.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

// The printer's own paper of that name when it has one, else a custom paper of the size (Qt
// keeps page sizes in portrait form).
QPageSize pageSizeForSettings(const QPrinter &printer, const SystemPrintSettings &settings)
{
    const QString name = settings.paperName.value_or(QString());
    // Compared with key(), the same value that papers() lists and systemPrintSettingsFromPrinter
    // stores, so a paper chosen through either is found again here.
    if (!name.isEmpty()) {
        const QPrinterInfo info(printer);
        for (const QPageSize &size : info.supportedPageSizes()) {
            if (size.key() == name)
                return size;
        }
    }
    const Size paper = settings.paperSize;
    // A sheet given as 792 by 612 points becomes 612 by 792; the turn is left to the page layout's
    // orientation.
    const QSizeF portrait(std::min(paper.width, paper.height), std::max(paper.width, paper.height));
    if (!(portrait.width() > 0 && portrait.height() > 0))
        return QPageSize(QPageSize::Letter);
    // With FuzzyMatch a size very near a standard paper's becomes that paper instead of a custom
    // one.
    return QPageSize(portrait, QPageSize::Point, name, QPageSize::FuzzyMatch);
}

// The settings' numbers are wider than Qt's int: 3,000,000,000 becomes 2,147,483,647 and -5
// becomes 0, where a plain cast could change the value unpredictably.
int clampedToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

std::vector<PrinterDescription> PrinterAccessQt::printers() const
{
    std::vector<PrinterDescription> list;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        list.push_back({info.printerName(), info.isDefault()});
    return list;
}

std::vector<PrinterPaper> PrinterAccessQt::papers(const QString &printerName) const
{
    std::vector<PrinterPaper> list;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    // An unknown printer name gives an empty list, not an error.
    if (info.isNull())
        return list;
    for (const QPageSize &size : info.supportedPageSizes()) {
        const QSizeF points = size.size(QPageSize::Point);
        list.push_back({size.key(), Size{points.width(), points.height()}});
    }
    return list;
}

QString PrinterAccessQt::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

bool PrinterAccessQt::hasPrinter(const QString &printerName) const
{
    return !printerName.isEmpty() && QPrinterInfo::availablePrinterNames().contains(printerName);
}

void applySystemPrintSettings(QPrinter &printer, const SystemPrintSettings &settings)
{
    // Comes before the save job because setting a valid name puts the printer back to native
    // output, which would undo the PDF format; an empty name would itself switch to PDF.
    if (settings.printerName && !settings.printerName->isEmpty())
        printer.setPrinterName(*settings.printerName);
    const bool saveJob = settings.jobDisposition == QString::fromLatin1(kPrintSaveJob) && settings.savePath
        && !settings.savePath->isEmpty();
    if (saveJob) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*settings.savePath);
    }

    const QPageLayout::Orientation orientation =
        settings.orientation == kPortraitOrientation ? QPageLayout::Portrait : QPageLayout::Landscape;
    const QMarginsF margins(settings.leftMargin, settings.topMargin, settings.rightMargin, settings.bottomMargin);
    // Looks through the papers of the printer as set up so far, so it has to follow
    // setPrinterName.
    const QPageSize pageSize = pageSizeForSettings(printer, settings);
    if (!printer.setPageLayout(QPageLayout(pageSize, orientation, margins, QPageLayout::Point))) {
        // Margins inside the printer's unprintable area: keep its own minimum margins.
        printer.setPageSize(pageSize);
        printer.setPageOrientation(orientation);
    }

    printer.setCopyCount(std::max(1, clampedToInt(settings.copies)));
    printer.setCollateCopies(settings.mustCollate);
    if (settings.printAllPages) {
        printer.setPrintRange(QPrinter::AllPages);
    } else {
        // Pages count from 1 and the range never runs backwards: 0 to 4 prints 1 to 4, and 5 to 3
        // prints page 5 alone.
        const int first = std::max(1, clampedToInt(settings.firstPage));
        // -1 runs to the last page; the document has already capped a set last page.
        const int last = settings.lastPage < 0 ? std::numeric_limits<int>::max()
                                               : std::max(first, clampedToInt(settings.lastPage));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(first, last);
    }
    printer.setPageOrder(settings.reversePageOrder ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
}

SystemPrintSettings systemPrintSettingsFromPrinter(const QPrinter &printer, SystemPrintSettings sent)
{
    SystemPrintSettings settings = std::move(sent);
    const QString printerName = printer.printerName();
    settings.printerName = printerName.isEmpty() ? std::nullopt : std::optional<QString>(printerName);
    if (!printer.outputFileName().isEmpty()) {
        settings.jobDisposition = QString::fromLatin1(kPrintSaveJob);
        settings.savePath = printer.outputFileName();
    } else {
        // A save path that was sent stays in the settings, but has no effect on a later apply,
        // which also requires the save disposition.
        settings.jobDisposition = QString::fromLatin1(kPrintSpoolJob);
    }

    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    // Qt names a custom paper by its size ("Custom.300x500"); the settings keep their own name
    // for it, so that a custom paper stays custom.
    if (layout.pageSize().id() != QPageSize::Custom)
        settings.paperName = layout.pageSize().key();
    // This is the unturned paper: Letter in landscape still gives 612 by 792, with the turn kept
    // in the orientation alone.
    settings.paperSize = {paper.width(), paper.height()};
    settings.orientation = layout.orientation() == QPageLayout::Landscape ? kLandscapeOrientation : kPortraitOrientation;
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    settings.leftMargin = margins.left();
    settings.topMargin = margins.top();
    settings.rightMargin = margins.right();
    settings.bottomMargin = margins.bottom();

    settings.copies = printer.copyCount();
    settings.mustCollate = printer.collateCopies();
    settings.printAllPages = printer.printRange() == QPrinter::AllPages;
    // fromPage() is 0 when no range was set, and the pages that were sent then stay. The largest
    // int turns back into -1, so an open end survives the round trip.
    if (!settings.printAllPages && printer.fromPage() > 0) {
        settings.firstPage = printer.fromPage();
        settings.lastPage = printer.toPage() == std::numeric_limits<int>::max() ? -1 : printer.toPage();
    }
    settings.reversePageOrder = printer.pageOrder() == QPrinter::LastPageFirst;
    return settings;
}

} // namespace velloran
