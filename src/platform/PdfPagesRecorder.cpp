#include "platform/PdfPagesRecorder.h"

#include "platform/ImageAveragingDevice.h"
#include "platform/PdfImageRep.h"
#include "platform/PdfPagesModule.h"
#include "platform/PictureDrawingCost.h"

#include <QFile>
#include <QPainter>
#include <QPicture>

#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <cmath>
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

// The data segment held to `ceiling` bytes (0: as it was before) and processor time from now on
// (0 seconds stops the clock).
class DrawingLimits {
public:
    static void holdDataSegment(std::uint64_t ceiling, rlim_t *before)
    {
        rlimit limit{};
        if (::getrlimit(RLIMIT_DATA, &limit) != 0)
            return;
        if (before)
            *before = limit.rlim_cur;
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? ceiling : std::min<std::uint64_t>(ceiling, limit.rlim_max);
        ::setrlimit(RLIMIT_DATA, &limit);
    }

    static void restoreDataSegment(rlim_t before)
    {
        rlimit limit{};
        if (::getrlimit(RLIMIT_DATA, &limit) != 0)
            return;
        limit.rlim_cur = before;
        ::setrlimit(RLIMIT_DATA, &limit);
    }

    static void allowProcessorSeconds(int seconds)
    {
        itimerval timer{};
        timer.it_value.tv_sec = seconds;
        ::setitimer(ITIMER_PROF, &timer, nullptr);
    }
};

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

struct WorkerDocument {
    std::unique_ptr<PdfPagesDocument> document;
    std::uint64_t bytes = 0;
};

} // namespace

struct PdfPagesRecorder::Impl {
    PdfPagesReader *reader = nullptr;
    Confinement confinement = Confinement::WholeProcess;
    // The data segment when the worker's recorder was made; 0 when unknown (then unlimited).
    std::uint64_t baseline = 0;
    std::unordered_map<std::uint64_t, WorkerDocument> documents;
    std::uint64_t heldBytes = 0;

    // The worker's data segment allowed while these many document bytes are held.
    void holdDocumentBytes(std::uint64_t bytes) const
    {
        if (confinement == Confinement::WholeProcess && baseline != 0)
            DrawingLimits::holdDataSegment(baseline + 16 * bytes + kPdfPageMemoryAllowance, nullptr);
    }

    // What one opening or page of a document of these many bytes may use and take; undone as it
    // ends.
    class Drawing {
    public:
        Drawing(const Impl &impl, std::uint64_t bytes, int seconds) : scoped_(impl.confinement == Confinement::WhileDrawing)
        {
            if (scoped_) {
                const std::uint64_t now = workerDataSegment();
                scoped_ = now != 0;
                if (scoped_)
                    DrawingLimits::holdDataSegment(now + 16 * bytes + kPdfPageMemoryAllowance, &before_);
            }
            DrawingLimits::allowProcessorSeconds(seconds);
        }
        ~Drawing()
        {
            DrawingLimits::allowProcessorSeconds(0);
            if (scoped_)
                DrawingLimits::restoreDataSegment(before_);
        }
        Drawing(const Drawing &) = delete;
        Drawing &operator=(const Drawing &) = delete;

    private:
        bool scoped_;
        rlim_t before_ = RLIM_INFINITY;
    };
};

PdfPagesRecorder::PdfPagesRecorder(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

PdfPagesRecorder::~PdfPagesRecorder() = default;

std::unique_ptr<PdfPagesRecorder> PdfPagesRecorder::make(Confinement confinement, QString *why)
{
    PdfPagesReader *reader = PdfImageRep::loadPdfPagesReader(PdfImageRep::pdfPagesModuleFolders(), why);
    if (!reader)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->reader = reader;
    impl->confinement = confinement;
    if (confinement == Confinement::WholeProcess)
        impl->baseline = workerDataSegment();
    impl->holdDocumentBytes(0);
    return std::unique_ptr<PdfPagesRecorder>(new PdfPagesRecorder(std::move(impl)));
}

PdfPagesStatus PdfPagesRecorder::open(std::uint64_t document, const QByteArray &data, QByteArray *sizes)
{
    close(document);
    const auto length = std::uint64_t(data.size());
    d_->holdDocumentBytes(d_->heldBytes + length);
    std::unique_ptr<PdfPagesDocument> opened;
    {
        const Impl::Drawing limits(*d_, length, kPdfOpenProcessorSeconds);
        opened = d_->reader->open(data);
        if (opened)
            *sizes = openedAnswer(*opened);
    }
    if (!opened) {
        d_->holdDocumentBytes(d_->heldBytes);
        return PdfPagesStatus::Unreadable;
    }
    d_->heldBytes += length;
    d_->documents[document] = {std::move(opened), length};
    return PdfPagesStatus::Done;
}

PdfPagesStatus PdfPagesRecorder::record(std::uint64_t document, int page, double rasterScale, PdfPageOutput output,
                                        QPicture *drawing, bool *outOfMemory)
{
    *outOfMemory = false;
    const auto held = d_->documents.find(document);
    if (held == d_->documents.end() || page < 0 || page >= held->second.document->pageCount())
        return PdfPagesStatus::Unreadable;
    const std::uint64_t budget = 16 * held->second.bytes + kPdfPagePictureAllowance;
    QPicture recorded;
    bool fits = true;
    {
        const Impl::Drawing limits(*d_, held->second.bytes, kPdfPageProcessorSeconds);
        // Smoothed clip sides cost the drawing commands: a page they take past a budget is drawn
        // again with its clips on whole pixels rather than refused.
        for (const bool smoothClips : {true, false}) {
            bool smoothed = false;
            try {
                QPicture drawn;
                QPainter recorder(&drawn);
                if (output == PdfPageOutput::Pixels) {
                    // Images finer than the pixels the drawing is made for are averaged down to
                    // them here, once, where the replay's sampling would alias them at every paint.
                    ImageAveragingDevice averaging(recorder, std::isfinite(rasterScale) && rasterScale > 0 ? rasterScale : 1.0, smoothClips);
                    QPainter painter(&averaging);
                    held->second.document->renderPage(painter, page, rasterScale);
                    painter.end();
                    smoothed = averaging.smoothedClips();
                } else {
                    held->second.document->renderPage(recorder, page, rasterScale);
                }
                recorder.end();
                // Counted from the records, not by a replay: the program's replay is then the
                // first, and the only one to check the picture's bytes.
                fits = drawn.size() > 0 && std::uint64_t(drawn.size()) <= budget
                    && pictureDrawingCost(drawn).value_or(kPdfPageDrawingCostBudget + 1) <= kPdfPageDrawingCostBudget;
                recorded.swap(drawn);
            } catch (const std::bad_alloc &) {
                fits = false;
                *outOfMemory = true;
            }
            if (fits || *outOfMemory || !smoothed)
                break;
        }
    }
    if (!fits)
        return PdfPagesStatus::TooLarge;
    drawing->swap(recorded);
    return PdfPagesStatus::Done;
}

void PdfPagesRecorder::close(std::uint64_t document)
{
    if (auto held = d_->documents.find(document); held != d_->documents.end()) {
        d_->heldBytes -= held->second.bytes;
        d_->documents.erase(held);
        d_->holdDocumentBytes(d_->heldBytes);
    }
}

} // namespace velloran
