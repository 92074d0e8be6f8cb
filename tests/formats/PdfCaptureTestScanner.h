// Driving a PDF capture in tests: the conversion's own operator table over streams and
// resources made in memory from PDF syntax.
#pragma once

#include "formats/pdf/CLVPDFCaptureState.h"
#include "formats/pdf/CLVPDFResourceContent.h"
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfOperatorTable.h"
#include "formats/pdf/reader/PdfContentScanner.h"
#include "formats/pdf/reader/PdfDocument.h"

#include <QByteArray>

#include <memory>

namespace velloran::test {

inline void installCaptureTestOperators(PdfCaptureContext &context)
{
    installPdfOperatorTable(context);
}

// One capture over an empty in-memory PDF with the test operators installed.
struct CaptureRig {
    std::unique_ptr<PdfDocument> pdf = PdfDocument::empty();
    std::unique_ptr<PdfCaptureContext> context;

    explicit CaptureRig(PdfCaptureSettings settings = {})
        : context(std::make_unique<PdfCaptureContext>(*pdf, nullptr, settings))
    {
        installCaptureTestOperators(*context);
    }

    // A stream of this PDF, and the reference text by which other objects name it.
    PdfObject stream(const QByteArray &dictionary, const QByteArray &data) const
    {
        return pdf->newStream(pdf->parseObject(dictionary.isEmpty() ? QByteArray("<< >>") : dictionary), data);
    }
    static QByteArray ref(const PdfObject &object)
    {
        return QByteArray::number(object.objectKey().value_or(0) >> 16) + " 0 R";
    }

    // Scans the content with the resources (a dictionary in PDF syntax).
    PdfContentScanner::ScanResult run(const QByteArray &content, const QByteArray &resources = "<< >>")
    {
        const PdfObject page = stream("<< /Resources " + resources + " >>", content);
        return context->scanStream(page, CLVPDFResourceContent(page.streamDictionary(), page, &context->scanner()));
    }

    CLVPDFCaptureState &state() { return context->currentState(); }
    CLVGraphic::GraphicList &graphics() { return context->capturedGraphics(); }
};

} // namespace velloran::test
