/*
 * Serves requests strictly one after another: a header is read, then its whole payload, then the
 * recorder is called and its result written back before the next header is read. The recorder made
 * at the start is the only state kept between requests, so a document opened by one message can be
 * drawn by later ones.
 */
#include "platform/PdfPagesWorkerServer.h"

#include "platform/PdfPagesRecorder.h"
#include "platform/PdfPagesWorkerProtocol.h"

#include <QByteArray>
#include <QPicture>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace velloran {

namespace {

// The status travels in the page field, and the length is taken from the data, so an empty result
// is a bare header.
bool answer(int out, const PdfPagesHeader &asked, PdfPagesStatus status, const QByteArray &data = {})
{
    PdfPagesHeader header;
    header.message = asked.message;
    header.page = std::uint32_t(status);
    header.document = asked.document;
    header.length = std::uint64_t(data.size());
    return pdfPagesWriteAll(out, &header, sizeof header)
        && (data.isEmpty() || pdfPagesWriteAll(out, data.constData(), std::size_t(data.size())));
}

} // namespace

int runPdfPagesWorker(int requests, int answers)
{
    QString why;
    const std::unique_ptr<PdfPagesRecorder> recorder = PdfPagesRecorder::make(PdfPagesRecorder::Confinement::WholeProcess, &why);
    if (!recorder) {
        std::fprintf(stderr, "velloran-pdf-worker: %s\n", qPrintable(why));
        return 2;
    }
    PdfPagesHeader asked;
    while (pdfPagesReadAll(requests, &asked, sizeof asked)) {
        // Checked before the payload is allocated, since the length comes straight from the
        // stream; exactly 2^31 still passes.
        if (asked.length > kPdfPagesLargestMessage)
            return 3;
        QByteArray payload(qsizetype(asked.length), Qt::Uninitialized);
        if (asked.length > 0 && !pdfPagesReadAll(requests, payload.data(), std::size_t(asked.length)))
            return 3;
        switch (PdfPagesMessage(asked.message)) {
        case PdfPagesMessage::Open: {
            QByteArray sizes;
            const PdfPagesStatus status = recorder->open(asked.document, payload, &sizes);
            if (!answer(answers, asked, status, sizes))
                return 0;
            break;
        }
        case PdfPagesMessage::Record: {
            QPicture drawing;
            bool outOfMemory = false;
            // The raster's pixels a point and the output; without them (or not finite) one a point,
            // for vectors.
            double rasterScale = 1;
            PdfPageOutput output = PdfPageOutput::Vectors;
            if (payload.size() >= qsizetype(sizeof rasterScale))
                std::memcpy(&rasterScale, payload.constData(), sizeof rasterScale);
            // Nine bytes ending in 1 select pixels; eight bytes give a scale alone and stay with
            // vectors.
            if (payload.size() == qsizetype(sizeof rasterScale + 1) && payload.back() == char(PdfPageOutput::Pixels))
                output = PdfPageOutput::Pixels;
            if (!std::isfinite(rasterScale))
                rasterScale = 1;
            const PdfPagesStatus status =
                recorder->record(asked.document, int(asked.page), rasterScale, output, &drawing, &outOfMemory);
            // fromRawData copies nothing, so the drawing must live until answer returns. Any other
            // status sends no bytes.
            if (!answer(answers, asked, status,
                        status == PdfPagesStatus::Done ? QByteArray::fromRawData(drawing.data(), qsizetype(drawing.size())) : QByteArray()))
                return 0;
            break;
        }
        case PdfPagesMessage::Close:
            // No answer here: the program would take it for the reply to its next request.
            recorder->close(asked.document);
            break;
        default:
            return 3;
        }
    }
    return 0;
}

} // namespace velloran
