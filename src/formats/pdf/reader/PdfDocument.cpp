#include "formats/pdf/reader/PdfDocument.h"

#include "formats/pdf/reader/PdfReader_p.h"

#include "foundation/ErrorCatalogue.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <exception>
#include <string>

namespace velloran {

void PdfDocumentCore::collectWarnings()
{
    try {
        for (const QPDFExc &w : qpdf.getWarnings())
            warnings.append(QString::fromStdString(w.what()));
    } catch (const std::exception &) {
    }
}

std::shared_ptr<PdfDocumentCore> newPdfDocumentCore()
{
    auto core = std::make_shared<PdfDocumentCore>();
    // Nothing qpdf notices is printed: warnings are kept for the caller.
    auto logger = QPDFLogger::create();
    logger->setInfo(logger->discard());
    logger->setWarn(logger->discard());
    logger->setError(logger->discard());
    core->qpdf.setLogger(logger);
    core->qpdf.setSuppressWarnings(true);
    return core;
}

namespace {

QRectF boxRect(QPDFObjectHandle box)
{
    try {
        if (!box.isRectangle())
            return {};
        const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
        return QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)),
                      QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury)));
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

PdfDocument::PdfDocument(std::shared_ptr<PdfDocumentCore> core) : m_core(std::move(core)) {}

PdfDocument::~PdfDocument() = default;

std::unique_ptr<PdfDocument> PdfDocument::fromBytes(const QByteArray &bytes, CLVError *error)
{
    auto core = newPdfDocumentCore();
    try {
        core->bytes = bytes;
        core->qpdf.processMemoryFile("PDF data", core->bytes.constData(), std::size_t(core->bytes.size()));
        // Every page holds the resources and boxes it inherits, so a page reads as one dictionary.
        QPDFPageDocumentHelper(core->qpdf).pushInheritedAttributesToPage();
    } catch (const std::exception &e) {
        core->collectWarnings();
        setFileReadError(error);
        return nullptr;
    }
    core->collectWarnings();
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(core)));
}

std::unique_ptr<PdfDocument> PdfDocument::empty()
{
    auto core = newPdfDocumentCore();
    core->qpdf.emptyPDF();
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(core)));
}

int PdfDocument::pageCount() const
{
    try {
        return int(m_core->qpdf.getAllPages().size());
    } catch (const std::exception &) {
        m_core->collectWarnings();
        return 0;
    }
}

PdfPage PdfDocument::page(int index) const
{
    PdfPage out;
    try {
        const std::vector<QPDFObjectHandle> &pages = m_core->qpdf.getAllPages();
        if (index < 0 || std::size_t(index) >= pages.size())
            return out;
        QPDFPageObjectHelper page(pages[std::size_t(index)]);
        out.dictionary = pdfObjectFor(m_core, page.getObjectHandle());
        QPDFObjectHandle resources = page.getAttribute("/Resources", false);
        if (resources.isDictionary())
            out.resources = pdfObjectFor(m_core, resources);
        out.contents = pdfObjectFor(m_core, page.getObjectHandle().getKey("/Contents"));
        out.mediaBox = boxRect(page.getMediaBox());
        out.cropBox = boxRect(page.getCropBox());
        if (out.cropBox.isEmpty())
            out.cropBox = out.mediaBox;
        else
            out.cropBox = out.cropBox.intersected(out.mediaBox.isEmpty() ? out.cropBox : out.mediaBox);
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        if (rotate.isInteger()) {
            const long long r = ((rotate.getIntValue() % 360) + 360) % 360;
            out.rotation = r % 90 == 0 ? int(r) : 0;
        }
    } catch (const std::exception &e) {
        m_core->collectWarnings();
        m_core->warn(QString::fromUtf8(e.what()));
    }
    m_core->collectWarnings();
    return out;
}

PdfObject PdfDocument::parseObject(const QByteArray &text) const
{
    try {
        return pdfObjectFor(m_core, QPDFObjectHandle::parse(&m_core->qpdf, text.toStdString()));
    } catch (const std::exception &e) {
        m_core->warn(QString::fromUtf8(e.what()));
        return {};
    }
}

PdfObject PdfDocument::newStream(const PdfObject &dictionary, const QByteArray &rawData) const
{
    try {
        QPDFObjectHandle stream
            = QPDFObjectHandle::newStream(&m_core->qpdf, std::string(rawData.constData(), std::size_t(rawData.size())));
        if (dictionary.data() && dictionary.data()->core == m_core && dictionary.isDictionary()) {
            QPDFObjectHandle dict = dictionary.data()->handle;
            QPDFObjectHandle target = stream.getDict();
            for (const std::string &key : dict.getKeys()) {
                if (key != "/Length")
                    target.replaceKey(key, dict.getKey(key));
            }
        }
        return pdfObjectFor(m_core, stream);
    } catch (const std::exception &e) {
        m_core->warn(QString::fromUtf8(e.what()));
        return {};
    }
}

void PdfDocument::setDecodeBudget(std::int64_t bytes)
{
    m_core->budget = bytes;
    m_core->budgetSpent = bytes >= 0 && m_core->decoded > bytes;
}

std::int64_t PdfDocument::decodedBytes() const { return m_core->decoded; }

bool PdfDocument::decodeBudgetSpent() const { return m_core->budgetSpent; }

QStringList PdfDocument::takeWarnings()
{
    m_core->collectWarnings();
    QStringList out;
    out.swap(m_core->warnings);
    return out;
}

} // namespace velloran
