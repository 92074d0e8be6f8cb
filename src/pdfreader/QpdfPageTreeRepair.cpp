#include "QpdfPageTreeRepair_p.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace velloran::pdfreader {

namespace {

// Past this many objects a file is not searched for its pages: a file this damaged and this
// large is refused as it was.
constexpr std::size_t kLargestSearch = 2'000'000;

bool isPage(QPDFObjectHandle object)
{
    if (!object.isDictionary())
        return false;
    QPDFObjectHandle type = object.getKey("/Type");
    return type.isName() && type.getName() == "/Page";
}

// The object number of the first page that a linearized file names in its parameters, or 0.
int linearizedFirstPage(std::vector<QPDFObjectHandle> &objects)
{
    for (QPDFObjectHandle &object : objects) {
        if (!object.isDictionary() || !object.hasKey("/Linearized"))
            continue;
        QPDFObjectHandle first = object.getKey("/O");
        return first.isInteger() ? first.getIntValueAsInt() : 0;
    }
    return 0;
}

// The bytes read with qpdf's warnings and messages kept quiet; throws what qpdf throws.
std::unique_ptr<QPDF> quietPdf(const QByteArray &bytes)
{
    auto pdf = std::make_unique<QPDF>();
    auto logger = QPDFLogger::create();
    logger->setInfo(logger->discard());
    logger->setWarn(logger->discard());
    logger->setError(logger->discard());
    pdf->setLogger(logger);
    pdf->setSuppressWarnings(true);
    pdf->processMemoryFile("PDF data", bytes.constData(), std::size_t(bytes.size()));
    return pdf;
}

// Whether what was written again reads with pages: a tree made of damaged objects may still be
// one qpdf cannot walk, and then there is nothing mended to offer.
bool leadsToPages(const QByteArray &repaired)
{
    try {
        return !quietPdf(repaired)->getAllPages().empty();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

QByteArray repairedPageTree(const QByteArray &bytes, bool *needsPassword)
{
    *needsPassword = false;
    try {
        const std::unique_ptr<QPDF> read = quietPdf(bytes);
        QPDF &pdf = *read;
        QPDFObjectHandle root = pdf.getRoot();
        if (!root.isDictionary())
            return {};
        if (!pdf.getAllPages().empty())
            return {};
        if (pdf.getObjectCount() > kLargestSearch)
            return {};
        std::vector<QPDFObjectHandle> objects = pdf.getAllObjects();
        std::vector<QPDFObjectHandle> pages;
        for (QPDFObjectHandle &object : objects)
            if (isPage(object))
                pages.push_back(object);
        if (pages.empty())
            return {};
        // In the order of their objects, as writers number them, but the first page a linearized
        // file names first.
        const int first = linearizedFirstPage(objects);
        std::stable_sort(pages.begin(), pages.end(), [first](const QPDFObjectHandle &a, const QPDFObjectHandle &b) {
            const int left = a.getObjectID(), right = b.getObjectID();
            if ((left == first) != (right == first))
                return left == first;
            return left < right;
        });

        QPDFObjectHandle kids = QPDFObjectHandle::newArray();
        QPDFObjectHandle tree = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        tree.replaceKey("/Type", QPDFObjectHandle::newName("/Pages"));
        for (QPDFObjectHandle &page : pages) {
            // What the lost tree gave its pages is gone; a page without its own media box is
            // shown at its crop box, else it would be shown at no size.
            if (!page.getKey("/MediaBox").isArray() && page.getKey("/CropBox").isArray())
                page.replaceKey("/MediaBox", page.getKey("/CropBox"));
            // A page is a leaf: kids a damaged page claims would make the new tree a loop.
            page.removeKey("/Kids");
            page.removeKey("/Count");
            page.replaceKey("/Parent", tree);
            kids.appendItem(page);
        }
        tree.replaceKey("/Kids", kids);
        tree.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(pages.size())));
        root.replaceKey("/Pages", tree);

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        std::unique_ptr<Buffer> written(writer.getBuffer());
        QByteArray repaired(reinterpret_cast<const char *>(written->getBuffer()), qsizetype(written->getSize()));
        return leadsToPages(repaired) ? repaired : QByteArray();
    } catch (const QPDFExc &e) {
        *needsPassword = e.getErrorCode() == qpdf_e_password;
        return {};
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace velloran::pdfreader
