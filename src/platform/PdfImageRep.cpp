#include "platform/PdfImageRep.h"

#include <poppler-qt6.h>

#include <QPainter>
#include <QPicture>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace velloran {

namespace {

// Damaged files are refused by the answer, not reported on the terminal poppler writes to.
void silencePopplerOnce()
{
    static const bool silenced = [] {
        Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
        return true;
    }();
    (void)silenced;
}

} // namespace

struct PdfImageRep::Impl {
    // Poppler's document is not to be used from two threads at once.
    mutable std::recursive_mutex lock;
    std::unique_ptr<Poppler::Document> document;
    // Pages are made when first asked for and kept, and so are their drawings.
    mutable std::vector<std::unique_ptr<Poppler::Page>> pages;
    mutable std::vector<std::unique_ptr<QPicture>> drawings;

    Poppler::Page *page(Index index) const
    {
        if (index < 0 || index >= Index(pages.size()))
            return nullptr;
        std::unique_ptr<Poppler::Page> &slot = pages[std::size_t(index)];
        if (!slot)
            slot = document->page(int(index));
        return slot.get();
    }
};

PdfImageRep::PdfImageRep(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

PdfImageRep::~PdfImageRep() = default;

std::shared_ptr<const PdfImageRep> PdfImageRep::imageRepWithData(const QByteArray &data)
{
    if (data.isEmpty())
        return nullptr;
    silencePopplerOnce();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(data);
    if (!document || document->isLocked())
        return nullptr;
    const int count = document->numPages();
    if (count < 0)
        return nullptr;
    // The painter backend keeps pages vectors on vector targets.
    document->setRenderBackend(Poppler::Document::QPainterBackend);
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    auto impl = std::make_unique<Impl>();
    impl->document = std::move(document);
    impl->pages.resize(std::size_t(count));
    impl->drawings.resize(std::size_t(count));
    return std::shared_ptr<const PdfImageRep>(new PdfImageRep(std::move(impl)));
}

std::shared_ptr<const PdfImageRep> PdfImageRep::sharedImageRepWithData(const QByteArray &data)
{
    struct Held {
        QByteArray data;
        std::weak_ptr<const PdfImageRep> rep;
    };
    static std::mutex lock;
    static QMultiHash<std::size_t, Held> held;
    if (data.isEmpty())
        return nullptr;
    {
        const std::lock_guard guard(lock);
        // Forgotten representations let their bytes go; bytes shared with held ones (the pages of
        // one file) are found without reading them.
        for (auto entry = held.begin(); entry != held.end();) {
            std::shared_ptr<const PdfImageRep> rep = entry->rep.lock();
            if (!rep) {
                entry = held.erase(entry);
                continue;
            }
            if (entry->data.constData() == data.constData() && entry->data.size() == data.size())
                return rep;
            ++entry;
        }
    }
    const std::size_t key = qHash(data);
    {
        const std::lock_guard guard(lock);
        for (auto entry = held.constFind(key); entry != held.cend() && entry.key() == key; ++entry) {
            if (entry->data == data) {
                if (std::shared_ptr<const PdfImageRep> rep = entry->rep.lock())
                    return rep;
            }
        }
    }
    // Parsed outside the lock: another thread's PDF need not wait for this one.
    std::shared_ptr<const PdfImageRep> rep = imageRepWithData(data);
    if (rep) {
        const std::lock_guard guard(lock);
        held.insert(key, Held{data, rep});
    }
    return rep;
}

Index PdfImageRep::pageCount() const
{
    return Index(d_->pages.size());
}

Rect PdfImageRep::pageBounds(Index page) const
{
    const std::lock_guard guard(d_->lock);
    const Poppler::Page *shown = d_->page(page);
    if (!shown)
        return {};
    const QSizeF size = shown->pageSizeF();
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() <= 0 || size.height() <= 0)
        return {};
    return {0, 0, size.width(), size.height()};
}

void PdfImageRep::drawPage(QPainter &painter, Index page) const
{
    const std::lock_guard guard(d_->lock);
    const Poppler::Page *shown = d_->page(page);
    if (!shown)
        return;
    // Poppler's painter output sets the painter's transform outright, dropping the caller's
    // placement and zoom: the page is recorded once as a picture of painter commands, whose
    // replay keeps them relative to the painter's transform and stays vectors on PDF output.
    std::unique_ptr<QPicture> &drawing = d_->drawings[std::size_t(page)];
    if (!drawing) {
        drawing = std::make_unique<QPicture>();
        QPainter recorder(drawing.get());
        shown->renderToPainter(&recorder, 72.0, 72.0);
    }
    painter.drawPicture(0, 0, *drawing);
}

QImage PdfImageRep::imageOfPage(Index page, double scale) const
{
    const Rect bounds = pageBounds(page);
    const double width = std::ceil(bounds.size.width * scale);
    const double height = std::ceil(bounds.size.height * scale);
    if (!(scale > 0) || width < 1 || height < 1 || width * height > kLargestPagePixels)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    drawPage(painter, page);
    painter.end();
    return image;
}

double PdfImageRep::pictureScaleWithinCap(Index page, double wanted) const
{
    const Rect bounds = pageBounds(page);
    const double area = bounds.size.width * bounds.size.height;
    if (!(area > 0) || !(wanted > 0))
        return 0;
    // A pixel's rounding up on each side is allowed for.
    const double fits = std::sqrt(kLargestPagePixels / area) * 0.999;
    double scale = std::min(wanted, fits);
    while (scale > 0 && std::ceil(bounds.size.width * scale) * std::ceil(bounds.size.height * scale) > kLargestPagePixels)
        scale *= 0.99;
    return scale;
}

} // namespace velloran
