// The pages of one PDF document, parsed once, for the graphics that place them: how many there
// are, each page's size in points, and a page drawn through a QPainter as vectors (so that PDF
// output keeps them vectors) or into a picture. Poppler parses and draws them in the program's
// PDF page worker process (PdfPagesWorker.h), which loads it from a module of its own
// (PdfPagesModule.h): a page that crashes poppler, or runs past its time or memory, ends the
// worker, not the program. Such a page is drawn as a placeholder frame naming the page and why,
// and the reporter the drawing is given is told once per document (the terminal, once, without).
//
// Bytes that poppler cannot parse, and encrypted documents that need a password, give no
// representation: callers refuse them and change nothing. So do all bytes when the worker cannot
// be found or started (said once on the terminal): a placed page then shows nothing, as for a
// damaged file. A page index outside the document draws nothing and has the zero size.
//
// The representation does not change once made, so graphics copied from one another share it,
// and so do graphics given equal bytes (sharedImageRepWithData): the pages of one PDF opened as a
// drawing, or read back from one, parse it once. Its pages are made and recorded under a lock, so
// that loading threads may measure a representation another thread also holds; drawing belongs
// to the main thread, like all drawing.
#pragma once

#include "platform/Geometry.h"
#include "platform/PdfPagesWorker.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;

namespace velloran {

class PdfPagesReader;

class PdfImageRep {
public:
    // None when the bytes are no PDF poppler reads, it is locked by a password, or the module
    // is missing.
    [[nodiscard]] static std::shared_ptr<const PdfImageRep> imageRepWithData(const QByteArray &data);
    // The representation of equal bytes still held by someone, else a new one (kept for the next
    // caller while anyone holds it). Any thread. keepForNextCaller keeps the one answered even
    // when its caller lets it go, until the next caller of equal bytes takes it over (or another is
    // kept): the pages' sizes read to make a drawing of a PDF, then the drawing's own pages,
    // parse it once.
    [[nodiscard]] static std::shared_ptr<const PdfImageRep> sharedImageRepWithData(const QByteArray &data,
                                                                                  bool keepForNextCaller = false);
    ~PdfImageRep();
    PdfImageRep(const PdfImageRep &) = delete;
    PdfImageRep &operator=(const PdfImageRep &) = delete;

    [[nodiscard]] Index pageCount() const;
    // The page's rectangle in points at the origin; the zero rectangle outside the document.
    [[nodiscard]] Rect pageBounds(Index page) const;
    // Told, on the drawing thread, the first time a page of a document cannot be drawn: a message
    // and its informative text. Given by the drawing graphic, from its document's services.
    using PageFailureReporter = std::function<void(const QString &message, const QString &informative)>;
    // The page with its top-left corner at the origin of the painter's space, one unit a point
    // on every device (a screen, a picture, a 72-dpi PDF writer or a printer of many dots alike);
    // the placeholder frame when the worker could not draw it, said to `report` the first time a
    // reporter is given (and on the terminal the first time none is).
    void drawPage(QPainter &painter, Index page, const PageFailureReporter &report = {}) const;
    // The page recorded as drawPage on a picture records it (for vectors, at a point a unit),
    // without drawing it anywhere, so that a later drawing of it need not ask the worker; a page
    // that cannot be drawn is said as drawPage says it.
    void recordPage(Index page, const PageFailureReporter &report = {}) const;
    // Why the page could not be drawn (Done while it could, or has not been drawn yet).
    [[nodiscard]] PdfPagesWorker::Outcome pageFailure(Index page) const;
    // Pictures of pages hold at most this many pixels: a huge page must not claim gigabytes.
    static constexpr double kLargestPagePixels = double(1 << 26);
    // The page as a transparent picture of `scale` pixels a point (its device pixel ratio stays
    // 1); a null picture outside the document or past kLargestPagePixels. A page that cannot be
    // drawn is said as drawPage says it.
    [[nodiscard]] QImage imageOfPage(Index page, double scale, const PageFailureReporter &report = {}) const;
    // The largest scale up to `wanted` at which the page's picture stays within
    // kLargestPagePixels; 0 outside the document.
    [[nodiscard]] double pictureScaleWithinCap(Index page, double wanted) const;

    // Where the worker looks for the module, in order: beside the running program (the build
    // folder's program), the install's library folder named from the program's, and the folder
    // above the program's (the build folder, for its tests and benchmarks).
    [[nodiscard]] static QStringList pdfPagesModuleFolders();
    // The reader of the first of those folders' modules that opens and matches this build; null,
    // with why, when none does. The module found stays open.
    [[nodiscard]] static PdfPagesReader *loadPdfPagesReader(const QStringList &folders, QString *why);

private:
    struct Impl;
    explicit PdfImageRep(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

} // namespace velloran
