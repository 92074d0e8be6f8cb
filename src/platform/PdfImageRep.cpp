#include "platform/PdfImageRep.h"

#include "platform/PdfPagesModule.h"
#include "platform/SharedLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace velloran {

namespace {

// The module found once, by the first thread to need it; its failure is said once.
PdfPagesReader *pdfPagesReader()
{
    static PdfPagesReader *const reader = [] {
        QString why;
        PdfPagesReader *found = PdfImageRep::loadPdfPagesReader(PdfImageRep::pdfPagesModuleFolders(), &why);
        if (!found)
            qWarning("velloran: placed PDF pages cannot be read or drawn: %s", qPrintable(why));
        return found;
    }();
    return reader;
}

} // namespace

struct PdfImageRep::Impl {
    // A document is not to be used from two threads at once.
    mutable std::recursive_mutex lock;
    std::unique_ptr<PdfPagesDocument> document;
    Index count = 0;
    // Pages' drawings are recorded when first asked for and kept.
    mutable std::vector<std::unique_ptr<QPicture>> drawings;
};

QStringList PdfImageRep::pdfPagesModuleFolders()
{
    const QFileInfo program(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    if (program.fileName().isEmpty())
        return {};
    const QDir folder = program.absoluteDir();
    return {folder.absolutePath(), QDir::cleanPath(folder.filePath(QStringLiteral(VELLORAN_MODULES_FROM_BIN))),
            QDir::cleanPath(folder.filePath(QStringLiteral("..")))};
}

PdfPagesReader *PdfImageRep::loadPdfPagesReader(const QStringList &folders, QString *why)
{
    const QString name = QStringLiteral(VELLORAN_PDF_PAGES_MODULE);
    QString failure = QStringLiteral("the module %1 is in none of the folders %2").arg(name, folders.join(QStringLiteral(", ")));
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        // A module that fails is left open: nothing it holds is used, and closing a library
        // that registered anything is not safe.
        SharedLibrary module(path);
        PdfPagesEntry entry = nullptr;
        if (!module.isLoaded() || !module.resolve(entry, kPdfPagesEntryName)) {
            failure = module.errorString();
            continue;
        }
        if (PdfPagesReader *reader = entry(kPdfPagesInterfaceVersion))
            return reader;
        failure = QStringLiteral("the module %1 was built for another version of the program").arg(path);
    }
    if (why)
        *why = failure;
    return nullptr;
}

PdfImageRep::PdfImageRep(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

PdfImageRep::~PdfImageRep() = default;

std::shared_ptr<const PdfImageRep> PdfImageRep::imageRepWithData(const QByteArray &data)
{
    if (data.isEmpty())
        return nullptr;
    PdfPagesReader *reader = pdfPagesReader();
    if (!reader)
        return nullptr;
    std::unique_ptr<PdfPagesDocument> document = reader->open(data);
    if (!document)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->count = std::max(0, document->pageCount());
    impl->document = std::move(document);
    impl->drawings.resize(std::size_t(impl->count));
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
    return d_->count;
}

Rect PdfImageRep::pageBounds(Index page) const
{
    if (page < 0 || page >= d_->count)
        return {};
    const std::lock_guard guard(d_->lock);
    const QSizeF size = d_->document->pageSize(int(page));
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() <= 0 || size.height() <= 0)
        return {};
    return {0, 0, size.width(), size.height()};
}

void PdfImageRep::drawPage(QPainter &painter, Index page) const
{
    if (page < 0 || page >= d_->count)
        return;
    const std::lock_guard guard(d_->lock);
    // The library's painter output sets the painter's transform outright, dropping the caller's
    // placement and zoom: the page is recorded once as a picture of painter commands, whose
    // replay keeps them relative to the painter's transform and stays vectors on PDF output.
    std::unique_ptr<QPicture> &drawing = d_->drawings[std::size_t(page)];
    if (!drawing) {
        drawing = std::make_unique<QPicture>();
        QPainter recorder(drawing.get());
        d_->document->renderPage(recorder, int(page));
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
