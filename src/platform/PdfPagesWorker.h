// The program's side of its PDF page worker (PdfPagesWorkerProtocol.h): one worker process for
// the whole program, started at the first PDF and started again after it dies, which parses the
// PDFs PdfImageRep is given and records their pages' drawings. A page that crashes poppler, or
// runs past the worker's time or memory, costs the worker, never the program: the caller is told
// why and shows a placeholder.
//
// The worker is velloran-pdf-worker, looked for beside the running program (installed, or the
// build folder's program) and then in the folder above the program's (the build folder, for its
// tests and benchmarks), never on PATH or in the current folder; one started ahead by a program
// that has no threads or application object yet is a copy of that program (startAhead). A
// process run under a supervisor may draw the pages itself instead (drawInThisProcess).
//
// Any thread; requests are made one at a time under a lock. A document the worker held when it
// died is opened again, from the bytes given with each request, when it is next asked for. Every
// exchange has deadlines (the wall clock's, and a few seconds without a byte moved or processor
// time used): a worker past one is ended. A request that found the worker dead, crashed it or was
// left unanswered is asked once more of a worker started anew; only its outcome there counts.
#pragma once

#include "platform/PdfPagesWorkerProtocol.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class QPicture;

namespace velloran {

class PdfPagesWorker {
public:
    enum class Outcome {
        Done,
        // Not a PDF the worker reads, or a page outside it.
        Unreadable,
        // The drawing is past the worker's picture budget.
        TooLarge,
        // The worker died drawing it (a crash, or the memory it was allowed ran out).
        Crashed,
        // The worker ran past the time the page was allowed.
        TimedOut,
        // No worker could be started.
        Missing,
    };

    // The one worker of the process.
    [[nodiscard]] static PdfPagesWorker &shared();
    // Where the worker program is looked for, in order.
    [[nodiscard]] static QStringList workerFolders();
    [[nodiscard]] static QString workerPath();
    // A new document identity, unique in the process.
    [[nodiscard]] static std::uint64_t newDocumentId();

    // The document parsed: its pages' sizes, in points; none when it is not a PDF the worker reads,
    // with why in outcome.
    [[nodiscard]] std::optional<std::vector<QSizeF>> open(std::uint64_t document, const QByteArray &data, Outcome *outcome);
    // The page's drawing, for showing at rasterScale pixels a point (what only a raster draws is
    // rasterised at that resolution), replayed on the output given.
    [[nodiscard]] Outcome record(std::uint64_t document, const QByteArray &data, int page, double rasterScale,
                                 PdfPageOutput output, QPicture *drawing);
    // The worker may forget the document.
    void close(std::uint64_t document);
    // Starts the worker now rather than at the first request, for a caller that knows a PDF
    // follows (the converter given a PDF, before its application object): the worker's start,
    // most of a small PDF's drawing, then overlaps the caller's. While the process runs one
    // thread, the worker is a copy of it (fork) that serves as velloran-pdf-worker does, without
    // loading Qt again; a worker started later, after one died, is velloran-pdf-worker. A worker
    // that cannot be started is told of by the first request, as without this.
    void startAhead();
    // From now on this process parses and draws its PDFs' pages itself, through the PDF pages
    // module and within the limits the worker keeps (PdfPagesRecorder.h), asking no worker: for
    // a process whose supervisor runs its work again the isolated way when it dies (the
    // converter's run, SupervisedRun.h). The recorded drawings are those a worker gives. Where
    // the worker's answer could differ (the module cannot be loaded, a page ran out of the
    // memory allowed) it calls giveUp, which must not return; a page past its processor time
    // ends the process by SIGPROF, and a crash by its own signal.
    void drawInThisProcess(void (*giveUp)());
    // While on, open measures a document's pages with the PDF reader module (PdfPageSizes.h) and
    // starts no worker; the worker (or this process, drawing itself) is given the document at
    // the first page recorded, and is asked to measure only what the reader cannot: for a run
    // that takes its PDFs' pages apart and draws none (the converter's -G), which then never
    // loads the drawing library. A page the drawing library cannot read is then a page that
    // cannot be drawn, as a page of a document it could not open again would be.
    void measureWithoutDrawing(bool on);

    // The worker's process id while one runs, else 0 (for tests).
    [[nodiscard]] long workerProcess() const;

    PdfPagesWorker(const PdfPagesWorker &) = delete;
    PdfPagesWorker &operator=(const PdfPagesWorker &) = delete;

private:
    PdfPagesWorker() = default;
    ~PdfPagesWorker() = default;
    struct State;
    State &state() const;
};

// The text a user reads for an outcome other than Done.
[[nodiscard]] QString pdfPagesOutcomeText(PdfPagesWorker::Outcome outcome);

} // namespace velloran
