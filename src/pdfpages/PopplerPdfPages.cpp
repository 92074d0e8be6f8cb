// The PDF pages module: poppler's Qt binding behind PdfPagesModule.h. See README.md.
#include "platform/PdfPagesModule.h"

#include "RasteredAreas_p.h"

#include <PDFDoc.h>
#include <Stream.h>
#include <poppler-qt6.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using velloran::PdfPagesDocument;
using velloran::PdfPagesReader;

// The areas poppler's rasteriser draws in place of its painter output (see RasteredAreas_p.h)
// are drawn at the pixels a point the page is shown or written at (asked by the caller, who
// records a drawing per scale), unless all of a page's would take more pixels than the budget,
// when they are drawn coarser. Laid pixel for pixel, the raster comes out as pdftoppm draws it at
// that resolution; a finer raster, sampled down by Qt's smooth scaling (which picks, it does not
// average), comes out with its glyphs' edges shifted and jagged, and a coarser one blurs.
constexpr double kRasterSmallestPixelsPerPoint = 1;
constexpr double kRasterLargestPixelsPerPoint = 16;
constexpr double kRasterPixelBudget = 4 * 1024 * 1024;

class PopplerDocument final : public PdfPagesDocument {
public:
    PopplerDocument(std::unique_ptr<Poppler::Document> document, QByteArray data)
        : document_(std::move(document)), data_(std::move(data))
    {
        pages_.resize(std::size_t(std::max(0, document_->numPages())));
    }

    int pageCount() const override { return int(pages_.size()); }

    QSizeF pageSize(int index) override
    {
        const Poppler::Page *shown = page(index);
        return shown ? shown->pageSizeF() : QSizeF();
    }

    void renderPage(QPainter &painter, int index, double rasterScale) override
    {
        const Poppler::Page *shown = page(index);
        if (!shown)
            return;
        const velloran::pdfpages::RasteredAreas areas = rasteredAreasOf(index);
        const QRegion rastered = areas.shown + areas.covered;
        if (rastered.isEmpty()) {
            shown->renderToPainter(&painter, 72.0, 72.0);
            return;
        }
        // One raster of the areas' bounds, each page rasterised once however many areas it has;
        // each area laid from its part.
        const QRect bounds = rastered.boundingRect();
        const double area = std::max(1.0, double(bounds.width()) * bounds.height());
        const double wanted = std::isfinite(rasterScale)
                                  ? std::clamp(rasterScale, kRasterSmallestPixelsPerPoint, kRasterLargestPixelsPerPoint)
                                  : kRasterSmallestPixelsPerPoint;
        const double scale = std::min(wanted, std::sqrt(kRasterPixelBudget / area));
        const QRect pixels(int(std::floor(bounds.x() * scale)), int(std::floor(bounds.y() * scale)),
                           std::max(1, int(std::ceil(bounds.width() * scale))), std::max(1, int(std::ceil(bounds.height() * scale))));
        // Once the painter output has painted a group, the clip around it no longer holds (its
        // replay of the group's picture leaves the page's drawing unclipped after it): then the
        // rasteriser's picture is drawn on white paper and covers whatever the painter output
        // painted in the areas, as the page shows printed. Else it is drawn on transparent paper.
        const bool covering = !areas.covered.isEmpty();
        document_->setRenderBackend(Poppler::Document::SplashBackend);
        document_->setRenderHint(Poppler::Document::IgnorePaperColor, !covering);
        QImage drawn = shown->renderToImage(72.0 * scale, 72.0 * scale, pixels.x(), pixels.y(), pixels.width(), pixels.height());
        document_->setRenderHint(Poppler::Document::IgnorePaperColor, false);
        document_->setRenderBackend(Poppler::Document::QPainterBackend);
        if (drawn.isNull()) {
            // No raster: the painter output alone, as without clips of text, rather than nothing there.
            shown->renderToPainter(&painter, 72.0, 72.0);
            return;
        }
        // Laid pixel for pixel, never scaled again as a page's own image is.
        drawn.setText(QString::fromLatin1(velloran::kPdfPagesRasterImageKey), QStringLiteral("1"));
        // The painter output everywhere but where it would paint through a clip of text, or
        // paint opaque what is translucent; there, poppler's rasteriser, which draws them.
        const QSizeF size = shown->pageSizeF();
        const QRect page(0, 0, int(std::ceil(size.width())), int(std::ceil(size.height())));
        painter.save();
        painter.setClipRegion(QRegion(page).subtracted(rastered), Qt::IntersectClip);
        shown->renderToPainter(&painter, 72.0, 72.0);
        painter.restore();
        painter.save();
        painter.resetTransform();
        const QPointF origin(pixels.x() / scale, pixels.y() / scale);
        for (const QRect &box : rastered)
            painter.drawImage(QRectF(box), drawn, QRectF((QPointF(box.topLeft()) - origin) * scale, QSizeF(box.size()) * scale));
        painter.restore();
    }

private:
    // Poppler's binding keeps its own parse to itself: the core's is made again from the same
    // bytes, at the first page drawn.
    velloran::pdfpages::RasteredAreas rasteredAreasOf(int index)
    {
        if (!core_) {
            auto *stream = new MemStream(data_.constData(), 0, data_.size(), Object(objNull));
            core_ = std::make_unique<PDFDoc>(stream);
        }
        if (!core_->isOk())
            return {};
        return velloran::pdfpages::rasteredAreas(*core_, index);
    }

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
    // The PDF's bytes, shared with the binding's copy, which the core's parse reads in place.
    QByteArray data_;
    std::unique_ptr<PDFDoc> core_;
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
        return std::make_unique<PopplerDocument>(std::move(document), data);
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
