// The PDF pages module: poppler's Qt binding behind PdfPagesModule.h. See README.md.
#include "platform/PdfPagesModule.h"

#include <poppler-qt6.h>

#include <QPainter>

#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using velloran::PdfPagesDocument;
using velloran::PdfPagesReader;

class PopplerDocument final : public PdfPagesDocument {
public:
    explicit PopplerDocument(std::unique_ptr<Poppler::Document> document) : document_(std::move(document))
    {
        pages_.resize(std::size_t(std::max(0, document_->numPages())));
    }

    int pageCount() const override { return int(pages_.size()); }

    QSizeF pageSize(int index) override
    {
        const Poppler::Page *shown = page(index);
        return shown ? shown->pageSizeF() : QSizeF();
    }

    void renderPage(QPainter &painter, int index) override
    {
        if (const Poppler::Page *shown = page(index))
            shown->renderToPainter(&painter, 72.0, 72.0);
    }

private:
    // Pages are made when first asked for and kept.
    Poppler::Page *page(int index)
    {
        if (index < 0 || index >= int(pages_.size()))
            return nullptr;
        std::unique_ptr<Poppler::Page> &slot = pages_[std::size_t(index)];
        if (!slot)
            slot = document_->page(index);
        return slot.get();
    }

    std::unique_ptr<Poppler::Document> document_;
    std::vector<std::unique_ptr<Poppler::Page>> pages_;
};

class PopplerReader final : public PdfPagesReader {
public:
    PopplerReader()
    {
        // Damaged files are refused by the answer, not reported on the terminal poppler writes to.
        Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
    }

    std::unique_ptr<PdfPagesDocument> open(const QByteArray &data) override
    {
        std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(data);
        if (!document || document->isLocked() || document->numPages() < 0)
            return nullptr;
        // The painter backend keeps pages vectors on vector targets.
        document->setRenderBackend(Poppler::Document::QPainterBackend);
        document->setRenderHint(Poppler::Document::Antialiasing, true);
        document->setRenderHint(Poppler::Document::TextAntialiasing, true);
        return std::make_unique<PopplerDocument>(std::move(document));
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) PdfPagesReader *velloran_pdf_pages_reader(int interfaceVersion)
{
    if (interfaceVersion != velloran::kPdfPagesInterfaceVersion)
        return nullptr;
    static PopplerReader reader;
    return &reader;
}

static_assert(std::is_same_v<decltype(&velloran_pdf_pages_reader), velloran::PdfPagesEntry>);
static_assert(std::string_view(velloran::kPdfPagesEntryName) == "velloran_pdf_pages_reader");
