#include "ui/printing/PrintOperationRunnerQt.h"

#include "model/document/CLVDocument.h"
#include "model/document/CLVRenderingView.h"
#include "model/page/PrintPagination.h"
#include "platform/GraphicsContext.h"
#include "ui/PrinterAccessQt.h"
#include "ui/printing/CLVPrintAccy.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>
#include <limits>
#include <memory>

namespace velloran {

namespace {

constexpr char kPrintJobCreator[] = "Velloran";

struct PrintJobPages {
    Index first = 1;
    Index last = 0;
};

// The view's pages cut to the printer's range.
PrintJobPages printJobPages(CLVRenderingView &view, const QPrinter &printer)
{
    const CLVRenderingView::PageRange range = view.knowsPageRange();
    PrintJobPages pages{range.first, range.first + range.count - 1};
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        pages.first = std::max(pages.first, Index(printer.fromPage()));
        pages.last = std::min(pages.last, Index(printer.toPage()));
    }
    return pages;
}

// One sheet: the part of the page the sheet shows, placed in the printable area; the painter
// draws in points from the printable area's top-left corner.
void printSheet(QPainter &painter, CLVRenderingView &view, const Rect &page, Size pageScale, const PrintSheet &sheet)
{
    GraphicsContext context(painter);
    {
        const GraphicsContextScope scope(context);
        context.saveGraphicsState();
        context.translate(sheet.origin.x, sheet.origin.y);
        context.clipToRect({{0, 0}, sheet.source.size});
        context.translate(-sheet.source.minX(), -sheet.source.minY());
        context.scale(sheet.fitScale * pageScale.width, sheet.fitScale * pageScale.height);
        context.translate(-page.minX(), -page.minY());
        context.clipToRect(page);
        view.drawRect(page);
        context.restoreGraphicsState();
    }
    (void)context.finish();
}

// Qt's print dialog lists only the printer's named papers: it shows a custom paper (an electronic
// target's page, a drawing's own size) as the default paper and hands that back. The drawing
// keeps its custom paper; its orientation and margins are the dialog's.
void keepCustomPaperThroughDialog(QPrinter &printer, const QPageLayout &before)
{
    if (before.pageSize().id() != QPageSize::Custom || printer.pageLayout().pageSize().id() == QPageSize::Custom)
        return;
    QPageLayout layout = printer.pageLayout();
    layout.setPageSize(before.pageSize());
    (void)printer.setPageLayout(layout);
}

// The dialog offers the pages the view has.
void limitPrintDialogToViewPages(QPrintDialog &dialog, const CLVPrintOperation &operation)
{
    const CLVRenderingView::PageRange range = operation.view()->knowsPageRange();
    if (range.count < 1)
        return;
    const Index last = std::min<Index>(range.first + range.count - 1, std::numeric_limits<int>::max());
    dialog.setMinMax(int(range.first), int(last));
}

// The drawing's own print options: its mirroring, as a tab of the dialog.
void addPrintAccessory(QPrintDialog &dialog, const CLVPrintOperation &operation)
{
    CLVDocument *drawing = operation.view() ? operation.view()->graphicDocument() : nullptr;
    if (!drawing)
        return;
    if (const std::shared_ptr<CLVDocument> shared = drawing->weak_from_this().lock())
        dialog.setOptionTabs({new CLVPrintAccy(shared, &dialog)});
}

// The progress panel of a job whose operation asks for one: the pages as they go to the printer,
// with a Cancel button that stops the job. A short job ends before the panel would show.
class PrintProgressPanel {
public:
    PrintProgressPanel(const CLVPrintOperation &operation, QWidget *parent, int pages)
    {
        // A panel needs the widgets' application: a job printed without it shows none.
        if (!operation.showsProgressPanel() || pages < 1 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        // Named before it joins its window, so that the window is told of the panel by name.
        panel_ = new QProgressDialog();
        panel_->setObjectName(QStringLiteral("printProgressPanel"));
        if (parent)
            panel_->setParent(parent, panel_->windowFlags());
        panel_->setWindowTitle(QStringLiteral("Printing"));
        panel_->setLabelText(QStringLiteral("Printing \u201c%1\u201d").arg(operation.jobTitle()));
        panel_->setRange(0, pages);
        panel_->setMinimumDuration(500);
        panel_->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        panel_->setValue(0);
    }

    // The window may have taken the panel with it already.
    ~PrintProgressPanel() { delete panel_.data(); }
    PrintProgressPanel(const PrintProgressPanel &) = delete;
    PrintProgressPanel &operator=(const PrintProgressPanel &) = delete;

    // Moves the panel on; false once the user cancelled.
    bool pagePrinted(int done)
    {
        if (!panel_)
            return true;
        panel_->setValue(done);
        return !panel_->wasCanceled();
    }

private:
    QPointer<QProgressDialog> panel_;
};

} // namespace

PrintOperationRunnerQt::PrintOperationRunnerQt(WindowForController windowForController)
    : windowForController_(std::move(windowForController))
{
}

QWidget *PrintOperationRunnerQt::windowFor(DocumentControllerHost *controller) const
{
    QWidget *window = windowForController_ ? windowForController_(controller) : nullptr;
    return window ? window : QApplication::activeWindow();
}

void preparePrinterForOperation(QPrinter &printer, const CLVPrintOperation &operation)
{
    applySystemPrintSettings(printer, operation.settings());
    printer.setDocName(operation.jobTitle());
    printer.setCreator(QString::fromLatin1(kPrintJobCreator));
}

bool printOperationOnPrinter(const CLVPrintOperation &operation, QPrinter &printer, QWidget *progressParent)
{
    const std::shared_ptr<CLVRenderingView> &view = operation.view();
    if (!view)
        return false;
    const PrintJobPages pages = printJobPages(*view, printer);
    if (pages.last < pages.first)
        return false;
    const SystemPrintSettings &settings = operation.settings();
    const PrintPaginationRules rules{printPaginationMode(settings.horizontalPagination),
                                     printPaginationMode(settings.verticalPagination),
                                     settings.horizontallyCentered, settings.verticallyCentered};
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    const Size printable{area.width(), area.height()};
    const Size viewScale = view->boundsScale();
    const Size pageScale{viewScale.width * operation.outputScale(), viewScale.height * operation.outputScale()};
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool reverse = printer.pageOrder() == QPrinter::LastPageFirst;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PrintProgressPanel progress(operation, progressParent, int(std::min<Index>((pages.last - pages.first + 1) * copies,
                                                                                std::numeric_limits<int>::max())));
    int pagesDone = 0;
    const double dotsPerPoint = printer.resolution() / 72.0;
    bool anySheet = false;
    bool failed = false;
    for (int copy = 0; copy < copies && !failed; ++copy) {
        for (Index step = 0; step <= pages.last - pages.first && !failed; ++step) {
            const Index number = reverse ? pages.last - step : pages.first + step;
            const Rect page = view->rectForPage(number);
            if (page.isEmpty())
                continue;
            const Size onPaper{page.width() * pageScale.width, page.height() * pageScale.height};
            for (const PrintSheet &sheet : printSheetsForPage(onPaper, printable, rules)) {
                if (anySheet && !printer.newPage()) {
                    failed = true;
                    break;
                }
                anySheet = true;
                painter.save();
                painter.resetTransform();
                painter.scale(dotsPerPoint, dotsPerPoint);
                printSheet(painter, *view, page, pageScale, sheet);
                painter.restore();
            }
            if (!failed && !progress.pagePrinted(++pagesDone)) {
                // Cancelled: the printer drops what it was given.
                printer.abort();
                failed = true;
            }
        }
    }
    const bool ended = painter.isActive() ? painter.end() : false;
    return anySheet && !failed && ended;
}

bool PrintOperationRunnerQt::runOperation(CLVPrintOperation &operation)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinterForOperation(printer, operation);
    if (operation.showsPrintPanel()) {
        const QPageLayout sent = printer.pageLayout();
        QPrintDialog dialog(&printer, windowFor(nullptr));
        limitPrintDialogToViewPages(dialog, operation);
        addPrintAccessory(dialog, operation);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        keepCustomPaperThroughDialog(printer, sent);
    }
    const bool printed = printOperationOnPrinter(operation, printer, windowFor(nullptr));
    operation.setSettings(systemPrintSettingsFromPrinter(printer, operation.settings()));
    return printed;
}

void PrintOperationRunnerQt::runOperationModalForWindow(const CLVPrintOperation &operation,
                                                        DocumentControllerHost *window,
                                                        CLVPrintOperation::Completion done)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    preparePrinterForOperation(*printer, operation);
    const QPageLayout sent = printer->pageLayout();
    auto *dialog = new QPrintDialog(printer.get(), windowFor(window));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    limitPrintDialogToViewPages(*dialog, operation);
    addPrintAccessory(*dialog, operation);
    // The dialog ends once; the job, the printer and the completion go with it.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [printer, sent, job = operation, done = std::move(done), parent = QPointer<QWidget>(windowFor(window))](int result) {
                         const bool accepted = result == QDialog::Accepted;
                         if (accepted)
                             keepCustomPaperThroughDialog(*printer, sent);
                         const bool printed = accepted && printOperationOnPrinter(job, *printer, parent.data());
                         const SystemPrintSettings used = systemPrintSettingsFromPrinter(*printer, job.settings());
                         if (done)
                             done(printed, used);
                     });
    dialog->open();
}

} // namespace velloran
