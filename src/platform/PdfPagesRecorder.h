// The documents a PDF page worker holds and the drawings it records of their pages, within the
// limits PdfPagesWorkerProtocol.h names (PdfPagesWorkerServer.h says how each is kept). Used by
// the worker's request loop, and by a conversion that draws its pages in its own process under a
// supervisor that runs it again the isolated way when that process dies (PdfPagesWorker's
// drawInThisProcess): the bytes recorded are the same either way.
//
// One thread at a time.
#pragma once

#include "platform/PdfPagesWorkerProtocol.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class QPicture;

namespace velloran {

class PdfPagesRecorder {
public:
    enum class Confinement {
        // The process is the worker: its data segment stays held to what it used when the
        // recorder was made, plus the allowance for the documents held.
        WholeProcess,
        // The process does more than this: the data segment is held to what it uses now plus
        // the document's allowance only while a document is opened or a page recorded.
        WhileDrawing,
    };

    // None, with why, when the PDF pages module cannot be loaded.
    [[nodiscard]] static std::unique_ptr<PdfPagesRecorder> make(Confinement confinement, QString *why);
    ~PdfPagesRecorder();
    PdfPagesRecorder(const PdfPagesRecorder &) = delete;
    PdfPagesRecorder &operator=(const PdfPagesRecorder &) = delete;

    // Parses the document (forgetting one of the same id): Done with the sizes answer of the
    // protocol's Open, or Unreadable.
    [[nodiscard]] PdfPagesStatus open(std::uint64_t document, const QByteArray &data, QByteArray *sizes);
    // Done with the page's drawing; Unreadable for a page or document it does not hold; TooLarge
    // past the picture or drawing-cost budget, or when the drawing ran out of the memory allowed,
    // which *outOfMemory then says. Its cost is read from its records (PictureDrawingCost.h), not
    // replayed: its first replay is the caller's. What only a raster draws is rasterised
    // at rasterScale pixels a point; for output in pixels, images finer than that are averaged
    // down to it, and the sides of clips smoothed (a page that this takes past a budget is drawn
    // again with its clips on whole pixels).
    [[nodiscard]] PdfPagesStatus record(std::uint64_t document, int page, double rasterScale, PdfPageOutput output,
                                        QPicture *drawing, bool *outOfMemory);
    void close(std::uint64_t document);

private:
    struct Impl;
    explicit PdfPagesRecorder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

} // namespace velloran
