#include "formats/pdf/reader/PdfContentScanner.h"

#include "formats/pdf/reader/PdfReader_p.h"

#include "foundation/ErrorCatalogue.h"

#include <qpdf/QPDFExc.hh>

#include <exception>
#include <string>

namespace velloran {

namespace {

// Hands qpdf's parse of one stream to the scanner, and ends the parse when the scanner stops.
class ScannerCallbacks final : public QPDFObjectHandle::ParserCallbacks {
public:
    ScannerCallbacks(PdfContentScanner &scanner, std::shared_ptr<PdfDocumentCore> core)
        : m_scanner(scanner), m_core(std::move(core))
    {
    }

    void handleObject(QPDFObjectHandle object) override
    {
        if (m_core->budgetSpent && !m_scanner.stopped()) {
            // An image or nested stream spent the budget: nothing more is read.
            CLVError error;
            setDrawingTooLargeError(&error, m_core->decoded);
            m_scanner.stop(error);
        }
        if (m_scanner.stopped()) {
            terminateParsing();
            return;
        }
        if (object.isOperator()) {
            const std::string op = object.getOperatorValue();
            m_scanner.runOperator(QByteArray(op.data(), qsizetype(op.size())));
            if (m_scanner.stopped())
                terminateParsing();
        } else if (object.isInlineImage()) {
            // the image data of BI ... ID: skipped with the rest of the inline image
        } else {
            m_scanner.pushOperand(pdfObjectFor(m_core, object));
        }
    }

    void handleEOF() override {}

private:
    PdfContentScanner &m_scanner;
    std::shared_ptr<PdfDocumentCore> m_core;
};

} // namespace

void PdfContentScanner::setOperator(const QByteArray &name, Operator function)
{
    m_operators.insert(name, std::move(function));
}

PdfContentScanner::ScanResult PdfContentScanner::scan(const PdfObject &contents)
{
    if (m_stopped)
        return ScanResult::Stopped;
    if (!contents.data())
        return ScanResult::Refused;
    QList<PdfObject> streams;
    if (contents.isStream())
        streams.append(contents);
    else if (contents.isArray()) {
        for (const PdfObject &part : contents.elements()) {
            if (part.isStream())
                streams.append(part);
        }
    } else
        return ScanResult::Refused;
    if (int(m_chain.size()) >= kMaxNesting)
        return ScanResult::Refused;
    for (const PdfObject &s : streams) {
        const auto key = s.objectKey();
        if (key && m_chain.contains(*key))
            return ScanResult::Refused;
    }

    // The parts of a page's contents are one stream cut anywhere: join them with a space between.
    QByteArray content;
    for (const PdfObject &s : streams) {
        const PdfStreamData data = s.streamData();
        if (data.status == PdfStreamDataStatus::BudgetSpent) {
            CLVError error;
            setDrawingTooLargeError(&error, contents.data()->core->decoded);
            stop(error);
            return ScanResult::Stopped;
        }
        if (data.status != PdfStreamDataStatus::Decoded)
            continue;  // a damaged part is left out; the others still draw
        if (!content.isEmpty())
            content.append('\n');
        content.append(data.bytes);
    }
    return scanDecoded(streams.size() == 1 ? streams.first() : contents, content);
}

PdfContentScanner::ScanResult PdfContentScanner::scanBytes(const QByteArray &content)
{
    if (m_stopped)
        return ScanResult::Stopped;
    if (int(m_chain.size()) >= kMaxNesting)
        return ScanResult::Refused;
    return scanDecoded(PdfObject(), content);
}

PdfContentScanner::ScanResult PdfContentScanner::scanDecoded(const PdfObject &source, const QByteArray &content)
{
    std::shared_ptr<PdfDocumentCore> core;
    if (source.data())
        core = source.data()->core;
    else {
        core = newPdfDocumentCore();
        core->qpdf.emptyPDF();
    }
    const auto key = source.objectKey();
    m_chain.append(key.value_or(-1));
    m_stacks.append(QList<PdfObject>());
    const QByteArray savedOperator = m_operator;
    const bool savedInline = m_inInlineImage;
    m_inInlineImage = false;
    try {
        // Parsing a stream of our own with the decoded bytes keeps qpdf from decoding the
        // original a second time, past the decode budget.
        QPDFObjectHandle stream
            = QPDFObjectHandle::newStream(&core->qpdf, std::string(content.constData(), std::size_t(content.size())));
        ScannerCallbacks callbacks(*this, core);
        QPDFObjectHandle::parseContentStream(stream, &callbacks);
        // The stand-in leaves the document again, so that a form drawn many times does not
        // keep a copy of its content for every drawing.
        core->qpdf.replaceObject(stream.getObjGen(), QPDFObjectHandle::newNull());
    } catch (const std::exception &e) {
        // A stream qpdf cannot parse further ends here; what its operators did stays.
        core->warn(QString::fromUtf8(e.what()));
    }
    core->collectWarnings();
    m_inInlineImage = savedInline;
    m_operator = savedOperator;
    m_stacks.removeLast();
    m_chain.removeLast();
    return m_stopped ? ScanResult::Stopped : ScanResult::Scanned;
}

int PdfContentScanner::operandCount() const
{
    return m_stacks.isEmpty() ? 0 : int(m_stacks.last().size());
}

void PdfContentScanner::pushOperand(const PdfObject &operand)
{
    if (m_inInlineImage || m_stacks.isEmpty())
        return;
    m_stacks.last().append(operand);
}

void PdfContentScanner::runOperator(const QByteArray &name)
{
    if (m_stacks.isEmpty())
        return;
    if (m_inInlineImage) {
        if (name == "EI")
            m_inInlineImage = false;
        m_stacks.last().clear();
        return;
    }
    if (name == "BI") {
        m_inInlineImage = true;
        m_stacks.last().clear();
        return;
    }
    const auto it = m_operators.constFind(name);
    if (it != m_operators.constEnd() && *it) {
        m_operator = name;
        (*it)(*this);
    }
    if (!m_stacks.isEmpty())
        m_stacks.last().clear();
}

PdfObject PdfContentScanner::popObject()
{
    if (m_stacks.isEmpty() || m_stacks.last().isEmpty())
        return {};
    return m_stacks.last().takeLast();
}

std::optional<double> PdfContentScanner::popNumber()
{
    if (m_stacks.isEmpty() || m_stacks.last().isEmpty())
        return std::nullopt;
    const auto v = m_stacks.last().last().number();
    if (v)
        m_stacks.last().removeLast();
    return v;
}

std::optional<QByteArray> PdfContentScanner::popName()
{
    if (m_stacks.isEmpty() || m_stacks.last().isEmpty())
        return std::nullopt;
    const auto v = m_stacks.last().last().name();
    if (v)
        m_stacks.last().removeLast();
    return v;
}

std::optional<QByteArray> PdfContentScanner::popString()
{
    if (m_stacks.isEmpty() || m_stacks.last().isEmpty())
        return std::nullopt;
    const auto v = m_stacks.last().last().string();
    if (v)
        m_stacks.last().removeLast();
    return v;
}

std::optional<PdfObject> PdfContentScanner::popArray()
{
    if (m_stacks.isEmpty() || m_stacks.last().isEmpty() || !m_stacks.last().last().isArray())
        return std::nullopt;
    return m_stacks.last().takeLast();
}

std::optional<PdfObject> PdfContentScanner::popDictionary()
{
    if (m_stacks.isEmpty() || m_stacks.last().isEmpty() || !m_stacks.last().last().isDictionary())
        return std::nullopt;
    return m_stacks.last().takeLast();
}

void PdfContentScanner::stop(const CLVError &error)
{
    m_stopped = true;
    if (m_error.isNull() && !error.isNull())
        m_error = error;
}

} // namespace velloran
