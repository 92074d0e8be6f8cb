#include "platform/PdfPagesWorkerServer.h"

#include "platform/PdfImageRep.h"
#include "platform/PdfPagesModule.h"
#include "platform/PdfPagesWorkerProtocol.h"

#include <QByteArray>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <sys/resource.h>
#include <sys/time.h>

#include <cstdio>
#include <new>
#include <unordered_map>

namespace velloran {

namespace {

// The data segment the process uses now, from the kernel's own count; 0 when unknown.
std::uint64_t workerDataSegment()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmData:"))
            return line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

struct WorkerDocument {
    std::unique_ptr<PdfPagesDocument> document;
    std::uint64_t bytes = 0;
};

class WorkerLimits {
public:
    WorkerLimits() : baseline_(workerDataSegment()) {}

    // The data segment allowed while these many document bytes are held.
    void holdDocumentBytes(std::uint64_t bytes)
    {
        if (baseline_ == 0)
            return;
        rlimit limit{};
        if (::getrlimit(RLIMIT_DATA, &limit) != 0)
            return;
        const std::uint64_t wanted = baseline_ + 16 * bytes + kPdfPageMemoryAllowance;
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min<std::uint64_t>(wanted, limit.rlim_max);
        ::setrlimit(RLIMIT_DATA, &limit);
    }

    // Processor time from now on; 0 stops the clock.
    static void allowProcessorSeconds(int seconds)
    {
        itimerval timer{};
        timer.it_value.tv_sec = seconds;
        ::setitimer(ITIMER_PROF, &timer, nullptr);
    }

private:
    std::uint64_t baseline_;
};

// What replaying a recorded drawing costs, counted by replaying it here: one for each drawing
// command and one for each path element, point, rectangle, line or character it draws. Images
// count one: their cost is in the picture's bytes, which have a budget of their own.
class DrawingCostEngine final : public QPaintEngine {
public:
    DrawingCostEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { cost += 1; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { cost += 1; }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { cost += 1; }
    void drawPath(const QPainterPath &path) override { cost += 1 + std::uint64_t(path.elementCount()); }
    void drawPolygon(const QPointF *, int count, PolygonDrawMode) override { add(count); }
    void drawPolygon(const QPoint *, int count, PolygonDrawMode) override { add(count); }
    void drawRects(const QRectF *, int count) override { add(count); }
    void drawRects(const QRect *, int count) override { add(count); }
    void drawLines(const QLineF *, int count) override { add(count); }
    void drawLines(const QLine *, int count) override { add(count); }
    void drawPoints(const QPointF *, int count) override { add(count); }
    void drawPoints(const QPoint *, int count) override { add(count); }
    void drawEllipse(const QRectF &) override { cost += 1; }
    void drawEllipse(const QRect &) override { cost += 1; }
    void drawTextItem(const QPointF &, const QTextItem &item) override { add(int(item.text().size())); }

    std::uint64_t cost = 0;

private:
    void add(int count) { cost += 1 + std::uint64_t(std::max(0, count)); }
};

class DrawingCostDevice final : public QPaintDevice {
public:
    [[nodiscard]] std::uint64_t cost() const { return engine_.cost; }
    QPaintEngine *paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM:
            return (1 << 20) / 72 * 25;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    mutable DrawingCostEngine engine_;
};

std::uint64_t drawingCost(const QPicture &drawing)
{
    DrawingCostDevice counter;
    QPainter replay(&counter);
    replay.drawPicture(0, 0, drawing);
    replay.end();
    return counter.cost();
}

bool answer(int out, const PdfPagesHeader &asked, PdfPagesStatus status, const char *data = nullptr, std::uint64_t length = 0)
{
    PdfPagesHeader header;
    header.message = asked.message;
    header.page = std::uint32_t(status);
    header.document = asked.document;
    header.length = length;
    return pdfPagesWriteAll(out, &header, sizeof header) && (length == 0 || pdfPagesWriteAll(out, data, std::size_t(length)));
}

QByteArray openedAnswer(PdfPagesDocument &document)
{
    const std::int32_t count = std::max(0, document.pageCount());
    QByteArray sizes;
    sizes.reserve(qsizetype(sizeof count + std::size_t(count) * 2 * sizeof(double)));
    sizes.append(reinterpret_cast<const char *>(&count), sizeof count);
    for (int page = 0; page < count; ++page) {
        const QSizeF size = document.pageSize(page);
        const double both[2] = {size.width(), size.height()};
        sizes.append(reinterpret_cast<const char *>(both), sizeof both);
    }
    return sizes;
}

} // namespace

int runPdfPagesWorker(int requests, int answers)
{
    QString why;
    PdfPagesReader *reader = PdfImageRep::loadPdfPagesReader(PdfImageRep::pdfPagesModuleFolders(), &why);
    if (!reader) {
        std::fprintf(stderr, "velloran-pdf-worker: %s\n", qPrintable(why));
        return 2;
    }
    WorkerLimits limits;
    std::unordered_map<std::uint64_t, WorkerDocument> documents;
    std::uint64_t heldBytes = 0;
    limits.holdDocumentBytes(0);
    PdfPagesHeader asked;
    while (pdfPagesReadAll(requests, &asked, sizeof asked)) {
        if (asked.length > kPdfPagesLargestMessage)
            return 3;
        QByteArray payload(qsizetype(asked.length), Qt::Uninitialized);
        if (asked.length > 0 && !pdfPagesReadAll(requests, payload.data(), std::size_t(asked.length)))
            return 3;
        switch (PdfPagesMessage(asked.message)) {
        case PdfPagesMessage::Open: {
            if (auto held = documents.find(asked.document); held != documents.end()) {
                heldBytes -= held->second.bytes;
                documents.erase(held);
            }
            limits.holdDocumentBytes(heldBytes + asked.length);
            WorkerLimits::allowProcessorSeconds(kPdfOpenProcessorSeconds);
            std::unique_ptr<PdfPagesDocument> document = reader->open(payload);
            const QByteArray sizes = document ? openedAnswer(*document) : QByteArray();
            WorkerLimits::allowProcessorSeconds(0);
            if (!document) {
                limits.holdDocumentBytes(heldBytes);
                if (!answer(answers, asked, PdfPagesStatus::Unreadable))
                    return 0;
                break;
            }
            heldBytes += asked.length;
            documents[asked.document] = {std::move(document), asked.length};
            if (!answer(answers, asked, PdfPagesStatus::Done, sizes.constData(), std::uint64_t(sizes.size())))
                return 0;
            break;
        }
        case PdfPagesMessage::Record: {
            const auto held = documents.find(asked.document);
            if (held == documents.end() || int(asked.page) >= held->second.document->pageCount()) {
                if (!answer(answers, asked, PdfPagesStatus::Unreadable))
                    return 0;
                break;
            }
            const std::uint64_t budget = 16 * held->second.bytes + kPdfPagePictureAllowance;
            QPicture drawing;
            bool fits = true;
            WorkerLimits::allowProcessorSeconds(kPdfPageProcessorSeconds);
            try {
                QPainter recorder(&drawing);
                held->second.document->renderPage(recorder, int(asked.page));
                recorder.end();
                fits = drawing.size() > 0 && std::uint64_t(drawing.size()) <= budget
                    && drawingCost(drawing) <= kPdfPageDrawingCostBudget;
            } catch (const std::bad_alloc &) {
                fits = false;
            }
            WorkerLimits::allowProcessorSeconds(0);
            const bool sent = fits ? answer(answers, asked, PdfPagesStatus::Done, drawing.data(), drawing.size())
                                   : answer(answers, asked, PdfPagesStatus::TooLarge);
            if (!sent)
                return 0;
            break;
        }
        case PdfPagesMessage::Close:
            if (auto held = documents.find(asked.document); held != documents.end()) {
                heldBytes -= held->second.bytes;
                documents.erase(held);
                limits.holdDocumentBytes(heldBytes);
            }
            break;
        default:
            return 3;
        }
    }
    return 0;
}

} // namespace velloran
