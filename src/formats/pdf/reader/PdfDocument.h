// An open PDF: its pages (with the resources and boxes they inherit from the page tree), the
// warnings its reading gave, and the budget of decoded stream data that every stream of the
// document draws on. The bytes are parsed once when the document opens; nothing is written back.
#pragma once

#include "formats/pdf/reader/PdfObject.h"

#include "foundation/CLVError.h"

#include <QByteArray>
#include <QRectF>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace velloran {

// One page: its dictionary, the resources it has or inherits, its content (a stream or an array
// of streams) and its boxes in PDF units (the crop box defaults to the media box).
struct PdfPage {
    PdfObject dictionary;
    PdfObject resources;
    PdfObject contents;
    QRectF mediaBox;
    QRectF cropBox;
    int rotation = 0;  // 0, 90, 180 or 270
};

class PdfDocument {
public:
    // None, with a file-read error, for bytes that are not a PDF qpdf can read (or that need a
    // password), and for every PDF when the reader module cannot be opened (the error's reason
    // says why).
    [[nodiscard]] static std::unique_ptr<PdfDocument> fromBytes(const QByteArray &bytes, CLVError *error = nullptr);
    // A document without pages, for objects made from text (tests, and stream data handed over
    // on its own); without the reader module it makes only null objects.
    [[nodiscard]] static std::unique_ptr<PdfDocument> empty();

    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    [[nodiscard]] int pageCount() const;
    // The page at a 0-based index; a default page past the end.
    [[nodiscard]] PdfPage page(int index) const;

    // A direct object parsed from PDF syntax ("<< /Width 2 >>"); null for text that does not parse.
    [[nodiscard]] PdfObject parseObject(const QByteArray &text) const;
    // A new stream of this document with the dictionary (null: an empty one) and raw data.
    [[nodiscard]] PdfObject newStream(const PdfObject &dictionary, const QByteArray &rawData) const;
    // The bytes of the streams newStream made that the document still holds (the reader keeps
    // every object made until the document closes, unless given back).
    [[nodiscard]] std::int64_t madeStreamBytes() const;

    // The budget of decoded stream bytes, in all, of this document; below 0 no budget.
    void setDecodeBudget(std::int64_t bytes);
    [[nodiscard]] std::int64_t decodedBytes() const;
    [[nodiscard]] bool decodeBudgetSpent() const;

    // The warnings of reading so far, in order; taking them clears them. They are never printed.
    [[nodiscard]] QStringList takeWarnings();

private:
    explicit PdfDocument(std::shared_ptr<PdfReaderDocument> core);
    std::shared_ptr<PdfReaderDocument> m_core;  // null only for an empty document without the module
};

} // namespace velloran
