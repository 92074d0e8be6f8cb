// The PDF target's own work: transparency groups through marks, and the rewrite of the file the
// engine wrote into the destination.
#include "platform/GraphicsContext.h"

#include "platform/GraphicsContext_p.h"
#include "platform/PdfPostPass.h"
#include "platform/PdfStreamDeflate.h"

#include <QBuffer>
#include <QPdfWriter>

namespace velloran {

namespace {

// What one drawing costs the engine's page beside its path's elements (its state, colours and
// painting operator), and the weight past which a page goes on in a piece of its own: about
// two megabytes of the engine's text, so that the engine's copies of a piece stay small while
// pieces stay few.
constexpr std::size_t kPdfDrawingWeight = 8;
constexpr std::size_t kPdfPieceWeight = 60000;

// Writes the whole file into its destination. A buffer that holds nothing yet takes the bytes by
// sharing them: a copy would hold the file twice when memory peaks, at the end of the write.
bool handOverPdf(QIODevice &destination, const QByteArray &bytes)
{
    auto *buffer = qobject_cast<QBuffer *>(&destination);
    if (buffer != nullptr && buffer->isWritable() && buffer->size() == 0 && buffer->pos() == 0) {
        buffer->buffer() = bytes;
        return buffer->seek(bytes.size());
    }
    return destination.write(bytes) == bytes.size();
}

} // namespace

bool GraphicsContext::Impl::drawsOnPdfPage() const
{
    return pdfWriter != nullptr && !surfaces.empty() && surfaces.back().painter != nullptr
        && surfaces.back().painter == surfaces.front().painter;
}

void GraphicsContext::Impl::drawPdfMark(std::size_t number)
{
    QPainter &target = *surfaces.front().painter;
    // Drawn without a clip, a transform or a pen, so that the engine writes its state afresh
    // around the mark: the group's content then stands alone in its form.
    target.save();
    target.resetTransform();
    target.setClipping(false);
    target.setOpacity(1);
    target.setCompositionMode(QPainter::CompositionMode_SourceOver);
    target.setPen(Qt::NoPen);
    target.setBrush(Qt::black);
    target.drawPath(pdfGroupMarkPath(number));
    target.restore();
}

void GraphicsContext::Impl::drawInPdfGroup(double alpha, const QRectF &box, const GraphicsPaintFunction &paint)
{
    settle();
    notePdfDrawing(0);
    const std::size_t group = pdfGroups.size();
    pdfGroups.push_back({alpha, box});
    drawPdfMark(2 * group);
    QPainter &target = *surfaces.front().painter;
    target.save();
    target.setOpacity(1);
    // The engine decides whether it can stroke natively when the pen changes, with the opacity
    // it holds then; a restore hands it the new opacity before the group's pen comes.
    target.setPen(Qt::NoPen);
    target.save();
    target.restore();
    paint(target);
    target.restore();
    drawPdfMark(2 * group + 1);
}

void GraphicsContext::Impl::notePdfDrawing(std::size_t pathElements)
{
    if (pdfWriter == nullptr)
        return;
    if (pdfPieceWeight >= kPdfPieceWeight && surfaces.size() == 1) {
        // The engine carries the painter's state over to its new page.
        const PdfFastDeflateScope fastDeflate;
        if (pdfWriter->newPage()) {
            ++pdfEnginePage;
            pdfContinuedPages.push_back(pdfEnginePage);
        }
        pdfPieceWeight = 0;
    }
    pdfPieceWeight += kPdfDrawingWeight + pathElements;
}

bool GraphicsContext::Impl::writePdf()
{
    std::optional<QByteArray> rewritten =
        rewriteEnginePdf(pdfEngineOutput->data(), pdfGroups, pdfContinuedPages, kPdfFastDeflateLevel);
    // Without the rewrite the groups would show unfaded and the pages in pieces: only a file
    // without either may go as the engine wrote it.
    const bool ok = rewritten.has_value() || (pdfGroups.empty() && pdfContinuedPages.empty());
    const QByteArray bytes = rewritten ? std::move(*rewritten) : pdfEngineOutput->data();
    // The engine's file is done with before the file goes on: memory peaks here.
    rewritten.reset();
    pdfEngineOutput.reset();
    const bool wrote = pdfDestination != nullptr && handOverPdf(*pdfDestination, bytes);
    if (ownedPdfDestination)
        ownedPdfDestination->close();
    return ok && wrote;
}

} // namespace velloran
