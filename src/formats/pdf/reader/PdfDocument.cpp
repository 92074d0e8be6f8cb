/*
 * Wraps the reader library's document, m_core, which holds the pages, byte counts and warnings;
 * the class has no other state. Instances come from fromBytes() or empty(). Because empty() may
 * leave m_core null, the methods test it first and then answer with zero, null or empty values.
 */
#include "formats/pdf/reader/PdfDocument.h"

#include "foundation/ErrorCatalogue.h"

namespace velloran {

PdfDocument::PdfDocument(std::shared_ptr<PdfReaderDocument> core) : m_core(std::move(core)) {}

PdfDocument::~PdfDocument() = default;

std::unique_ptr<PdfDocument> PdfDocument::fromBytes(const QByteArray &bytes, CLVError *error)
{
    QString missing;
    PdfReaderLibrary *library = pdfReaderLibrary(&missing);
    if (!library) {
        // As for a file the reader cannot read, with the reason why none can be read here.
        if (error && error->isNull()) {
            // The usual read error is made in a local, so that its code, description and
            // suggestion can be kept while the reason is replaced. An error the caller already
            // holds is left alone.
            CLVError refused;
            setFileReadError(&refused);
            *error = CLVError(refused.code(), refused.description(),
                              QStringLiteral("PDF files cannot be read here: ") + missing, refused.recoverySuggestion());
        }
        return nullptr;
    }
    std::shared_ptr<PdfReaderDocument> core = library->open(bytes);
    if (!core) {
        setFileReadError(error);
        return nullptr;
    }
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(core)));
}

std::unique_ptr<PdfDocument> PdfDocument::empty()
{
    PdfReaderLibrary *library = pdfReaderLibrary();
    return std::unique_ptr<PdfDocument>(new PdfDocument(library ? library->empty() : nullptr));
}

int PdfDocument::pageCount() const
{
    return m_core ? m_core->pageCount() : 0;
}

PdfPage PdfDocument::page(int index) const
{
    PdfPage out;
    if (!m_core)
        return out;
    PdfReaderPage page = m_core->page(index);
    out.dictionary = PdfObject(std::move(page.dictionary));
    out.resources = PdfObject(std::move(page.resources));
    out.contents = PdfObject(std::move(page.contents));
    out.mediaBox = page.mediaBox;
    out.cropBox = page.cropBox;
    if (out.cropBox.isEmpty())
        out.cropBox = out.mediaBox;
    else
        out.cropBox = out.cropBox.intersected(out.mediaBox.isEmpty() ? out.cropBox : out.mediaBox);
    if (page.rotate) {
        // The remainder keeps its sign in C++, hence the second round: -90 gives 270 and 450 gives
        // 90. An angle such as 45 counts as 0.
        const long long r = ((*page.rotate % 360) + 360) % 360;
        out.rotation = r % 90 == 0 ? int(r) : 0;
    }
    return out;
}

PdfObject PdfDocument::parseObject(const QByteArray &text) const
{
    return m_core ? PdfObject(m_core->parseObject(text)) : PdfObject();
}

PdfObject PdfDocument::newStream(const PdfObject &dictionary, const QByteArray &rawData) const
{
    return m_core ? PdfObject(m_core->newStream(dictionary.data(), rawData)) : PdfObject();
}

std::int64_t PdfDocument::madeStreamBytes() const
{
    return m_core ? m_core->madeStreamBytes : 0;
}

void PdfDocument::setDecodeBudget(std::int64_t bytes)
{
    if (!m_core)
        return;
    m_core->budget = bytes;
    // Bytes decoded earlier count against the new budget at once, so raising it can clear the flag
    // and lowering it can set it. Decoding exactly the budget does not spend it.
    m_core->budgetSpent = bytes >= 0 && m_core->decoded > bytes;
}

std::int64_t PdfDocument::decodedBytes() const
{
    return m_core ? m_core->decoded : 0;
}

bool PdfDocument::decodeBudgetSpent() const
{
    return m_core && m_core->budgetSpent;
}

QStringList PdfDocument::takeWarnings()
{
    if (!m_core)
        return {};
    m_core->collectWarnings();
    QStringList out;
    out.swap(m_core->warnings);
    return out;
}

} // namespace velloran
