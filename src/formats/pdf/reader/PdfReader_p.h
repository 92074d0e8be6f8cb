// What the reader classes share: the qpdf document behind every object and the handles
// themselves. Only the reader's own sources include this (and with it qpdf).
#pragma once

#include "formats/pdf/reader/PdfObject.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace velloran {

struct PdfDocumentCore {
    QByteArray bytes;  // qpdf reads the file from here, never copying it: declared before qpdf
    QPDF qpdf;
    std::int64_t budget = -1;  // below 0: none
    std::int64_t decoded = 0;
    bool budgetSpent = false;
    QStringList warnings;

    // Moves qpdf's warnings into ours.
    void collectWarnings();
    void warn(const QString &text) { warnings.append(text); }
};

struct PdfObjectData {
    std::shared_ptr<PdfDocumentCore> core;
    QPDFObjectHandle handle;
};

// A core whose qpdf prints nothing: its warnings are kept for the caller.
[[nodiscard]] std::shared_ptr<PdfDocumentCore> newPdfDocumentCore();

// An object of the document for a handle (the null object for an uninitialised one).
[[nodiscard]] PdfObject pdfObjectFor(const std::shared_ptr<PdfDocumentCore> &core, QPDFObjectHandle handle);

} // namespace velloran
