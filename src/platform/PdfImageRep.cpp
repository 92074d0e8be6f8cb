#include "platform/PdfImageRep.h"

#include "platform/PdfPagesModule.h"
#include "platform/PdfPagesWorkerProtocol.h"
#include "platform/SharedLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QTransform>

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace velloran {

// The resolutions a page's drawing is recorded for: 1, 2, 4, 8 and 16 pixels a point.
constexpr int kPdfPageRasterScales = 5;

namespace {

// Said once on the terminal.
void reportMissingWorker()
{
    static std::once_flag said;
    std::call_once(said, [] {
        qWarning("velloran: placed PDF pages cannot be read or drawn: velloran-pdf-worker is in none of the folders %s",
                 qPrintable(PdfPagesWorker::workerFolders().join(QStringLiteral(", "))));
    });
}

} // namespace

struct PdfImageRep::Impl {
    ~Impl() { PdfPagesWorker::shared().close(id); }

    std::uint64_t id = PdfPagesWorker::newDocumentId();
    // Kept so that a worker started after the last one died can be given the document again.
    QByteArray data;
    std::vector<QSizeF> sizes;
    // Pages' drawings are recorded in the worker when first asked for and kept, one for each
    // resolution the page is shown at (what the page's library only rasterises is rasterised at
    // it), for vectors and for pixels (kPdfPageRasterScales on); so is a page's failure, so that
    // a page that crashes the worker is not drawn again and again.
    mutable std::mutex lock;
    mutable std::vector<std::array<std::unique_ptr<QPicture>, 2 * kPdfPageRasterScales>> drawings;
    mutable std::vector<PdfPagesWorker::Outcome> failures;
    // The finer resolutions a page's drawing could not be made at (a bit each): the page is
    // shown at the finest coarser one it has, and the worker is not asked again.
    mutable std::vector<std::uint16_t> finerFailures;
    // A failure is said once to a reporter, and once on the terminal when drawn without one.
    mutable bool failureReported = false;
    mutable bool failureWarned = false;

    // The page's drawing for the output at the raster scale of index `scale` (or the finest
    // coarser one it could be made at), recorded when first asked for; none when the page
    // cannot be drawn, with why, and whether that is to be said now (to a reporter or not).
    const QPicture *drawingOf(Index page, PdfPageOutput output, int scale, bool toReporter, PdfPagesWorker::Outcome *failure,
                              bool *report) const;
    void reportFailure(Index page, PdfPagesWorker::Outcome failure, const PageFailureReporter &reporter) const;
};

namespace {

// The resolution a painter shows a page's points at, in device pixels a point, as the raster
// scale a drawing is recorded for: 1, 2, 4, 8 or 16, the first at or above it (within a tenth).
int rasterScaleIndex(const QPainter &painter)
{
    const QTransform shown = painter.combinedTransform();
    const double scale = std::sqrt(std::abs(shown.m11() * shown.m22() - shown.m12() * shown.m21()));
    int index = 0;
    while (index + 1 < kPdfPageRasterScales && std::isfinite(scale) && scale > 1.1 * double(1 << index))
        ++index;
    return index;
}

// What the painter's drawing ends as: pixels, where images finer than them alias unless averaged
// first, or vectors (a PDF, a printer, a picture recorded for later), which keep them whole.
PdfPageOutput pageOutputOf(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    if (!device)
        return PdfPageOutput::Vectors;
    // By the device, not its engine: an image drawn in bands on threads has an engine of its own.
    switch (device->devType()) {
    case QInternal::Image:
    case QInternal::Pixmap:
    case QInternal::Widget:
    case QInternal::OpenGL:
    case QInternal::FramebufferObject:
        return PdfPageOutput::Pixels;
    default:
        return PdfPageOutput::Vectors;
    }
}

// A frame with its diagonals and the page's name, in place of a page that cannot be drawn.
void drawPagePlaceholder(QPainter &painter, const QSizeF &size, Index page, const QString &why)
{
    painter.save();
    const QRectF frame(QPointF(0, 0), size);
    painter.fillRect(frame, QColor(245, 245, 245));
    QPen pen(QColor(150, 150, 150));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawRect(frame);
    painter.drawLine(frame.topLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomLeft());
    QFont font = painter.font();
    font.setPointSizeF(std::clamp(std::min(size.width(), size.height()) / 24, 4.0, 24.0));
    painter.setFont(font);
    painter.setPen(QColor(90, 90, 90));
    const QString text = QCoreApplication::translate("PdfPages", "Page %1").arg(page + 1) + QLatin1Char('\n') + why;
    painter.drawText(frame.adjusted(size.width() / 16, 0, -size.width() / 16, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
}

// A picture's replay scales its drawing by the device's resolution over the resolution pictures
// are made at (the screen's), as though its units were the screen's pixels: a 72-dpi PDF writer
// would shrink a page to three quarters, a 1200-dpi printer enlarge it twelvefold. A page's
// drawing is in points whatever the device, so that scale is undone here, for every device.
void replayPageDrawing(QPainter &painter, const QPicture &drawing)
{
    const QPaintDevice *device = painter.device();
    const QPicture recordedAt;
    painter.save();
    if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(double(recordedAt.logicalDpiX()) / device->logicalDpiX(),
                      double(recordedAt.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, drawing);
    painter.restore();
}

} // namespace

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
    return openProgramModule<PdfPagesReader>(QStringLiteral(VELLORAN_PDF_PAGES_MODULE), folders, kPdfPagesEntryName,
                                             kPdfPagesInterfaceVersion, why);
}

PdfImageRep::PdfImageRep(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

PdfImageRep::~PdfImageRep() = default;

std::shared_ptr<const PdfImageRep> PdfImageRep::imageRepWithData(const QByteArray &data)
{
    if (data.isEmpty() || std::uint64_t(data.size()) > kPdfPagesLargestMessage)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    PdfPagesWorker::Outcome outcome = PdfPagesWorker::Outcome::Done;
    std::optional<std::vector<QSizeF>> sizes = PdfPagesWorker::shared().open(impl->id, data, &outcome);
    if (!sizes) {
        if (outcome == PdfPagesWorker::Outcome::Missing)
            reportMissingWorker();
        return nullptr;
    }
    impl->data = data;
    impl->sizes = std::move(*sizes);
    impl->drawings.resize(impl->sizes.size());
    impl->finerFailures.resize(impl->sizes.size());
    impl->failures.resize(impl->sizes.size(), PdfPagesWorker::Outcome::Done);
    return std::shared_ptr<const PdfImageRep>(new PdfImageRep(std::move(impl)));
}

std::shared_ptr<const PdfImageRep> PdfImageRep::sharedImageRepWithData(const QByteArray &data, bool keepForNextCaller)
{
    struct Held {
        QByteArray data;
        std::weak_ptr<const PdfImageRep> rep;
    };
    static std::mutex lock;
    static QMultiHash<std::size_t, Held> held;
    // At most one representation kept for a caller to come.
    static std::shared_ptr<const PdfImageRep> kept;
    if (data.isEmpty())
        return nullptr;
    // A representation found is the caller's; the one kept for it need be kept no longer.
    const auto found = [keepForNextCaller](std::shared_ptr<const PdfImageRep> rep) {
        if (keepForNextCaller)
            kept = rep;
        else if (kept == rep)
            kept.reset();
        return rep;
    };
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
                return found(std::move(rep));
            ++entry;
        }
    }
    const std::size_t key = qHash(data);
    {
        const std::lock_guard guard(lock);
        for (auto entry = held.constFind(key); entry != held.cend() && entry.key() == key; ++entry) {
            if (entry->data == data) {
                if (std::shared_ptr<const PdfImageRep> rep = entry->rep.lock())
                    return found(std::move(rep));
            }
        }
    }
    // Parsed outside the lock: another thread's PDF need not wait for this one.
    std::shared_ptr<const PdfImageRep> rep = imageRepWithData(data);
    if (rep) {
        const std::lock_guard guard(lock);
        held.insert(key, Held{data, rep});
        if (keepForNextCaller)
            kept = rep;
    }
    return rep;
}

Index PdfImageRep::pageCount() const
{
    return Index(d_->sizes.size());
}

Rect PdfImageRep::pageBounds(Index page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    const QSizeF size = d_->sizes[std::size_t(page)];
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() <= 0 || size.height() <= 0)
        return {};
    return {0, 0, size.width(), size.height()};
}

PdfPagesWorker::Outcome PdfImageRep::pageFailure(Index page) const
{
    if (page < 0 || page >= pageCount())
        return PdfPagesWorker::Outcome::Unreadable;
    const std::lock_guard guard(d_->lock);
    return d_->failures[std::size_t(page)];
}

const QPicture *PdfImageRep::Impl::drawingOf(Index page, PdfPageOutput output, int scale, bool toReporter,
                                             PdfPagesWorker::Outcome *failure, bool *report) const
{
    const std::lock_guard guard(lock);
    auto &recorded = drawings[std::size_t(page)];
    const int slots = output == PdfPageOutput::Pixels ? kPdfPageRasterScales : 0;
    std::uint16_t &finerFailed = finerFailures[std::size_t(page)];
    PdfPagesWorker::Outcome &failed = failures[std::size_t(page)];
    const auto picture = [&](int at) -> std::unique_ptr<QPicture> & { return recorded[std::size_t(slots + at)]; };
    const auto failedAt = [&](int at) { return (finerFailed & (1u << (slots + at))) != 0; };
    while (scale > 0 && failedAt(scale))
        --scale;
    // A finer drawing past the worker's budgets leaves the page at a coarser one; a page that
    // crashes the worker or runs past its time fails at any resolution, and fails at once.
    while (!picture(scale) && failed == PdfPagesWorker::Outcome::Done) {
        auto drawn = std::make_unique<QPicture>();
        const PdfPagesWorker::Outcome got = PdfPagesWorker::shared().record(id, data, int(page), double(1 << scale), output, drawn.get());
        if (got == PdfPagesWorker::Outcome::Done) {
            picture(scale) = std::move(drawn);
        } else if (scale == 0 || got != PdfPagesWorker::Outcome::TooLarge) {
            failed = got;
        } else {
            finerFailed = std::uint16_t(finerFailed | (1u << (slots + scale)));
            --scale;
        }
    }
    *failure = failed;
    *report = false;
    bool &said = toReporter ? failureReported : failureWarned;
    // A failure a reporter was told of is not said again on the terminal.
    if (failed != PdfPagesWorker::Outcome::Done && !said && (toReporter || !failureReported)) {
        said = true;
        *report = true;
    }
    return picture(scale).get();
}

void PdfImageRep::Impl::reportFailure(Index page, PdfPagesWorker::Outcome failure, const PageFailureReporter &reporter) const
{
    const QString message = QCoreApplication::translate("PdfPages", "A PDF page cannot be drawn.");
    const QString informative = QCoreApplication::translate("PdfPages", "Page %1: %2 A frame stands in its place; the "
                                                                        "drawing and everything else are kept.")
                                    .arg(page + 1)
                                    .arg(pdfPagesOutcomeText(failure));
    // Without a reporter (a program without a window), the terminal is told.
    if (reporter)
        reporter(message, informative);
    else
        qWarning("velloran: %s %s", qPrintable(message), qPrintable(informative));
}

void PdfImageRep::drawPage(QPainter &painter, Index page, const PageFailureReporter &reporter) const
{
    if (page < 0 || page >= pageCount())
        return;
    // The page is drawn by the worker and comes back as a picture of painter commands, whose
    // replay keeps them relative to the painter's transform and stays vectors on PDF output.
    PdfPagesWorker::Outcome failure = PdfPagesWorker::Outcome::Done;
    bool report = false;
    if (const QPicture *drawing =
            d_->drawingOf(page, pageOutputOf(painter), rasterScaleIndex(painter), bool(reporter), &failure, &report)) {
        replayPageDrawing(painter, *drawing);
        return;
    }
    drawPagePlaceholder(painter, d_->sizes[std::size_t(page)], page, pdfPagesOutcomeText(failure));
    if (report)
        d_->reportFailure(page, failure, reporter);
}

void PdfImageRep::recordPage(Index page, const PageFailureReporter &reporter) const
{
    if (page < 0 || page >= pageCount())
        return;
    PdfPagesWorker::Outcome failure = PdfPagesWorker::Outcome::Done;
    bool report = false;
    if (!d_->drawingOf(page, PdfPageOutput::Vectors, 0, bool(reporter), &failure, &report) && report)
        d_->reportFailure(page, failure, reporter);
}

QImage PdfImageRep::imageOfPage(Index page, double scale, const PageFailureReporter &report) const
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
    drawPage(painter, page, report);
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
