// Bytes as a placed PDF page's data through the whole conversion: qpdf opens them, the capture
// scans the first page with the operator table (within a decode budget of a few megabytes), and
// promotion, text merging and grouping follow. A refusal carries its error, a conversion gives
// one group whose members' bounds are finite, never both; and each input ends in bounded time.
#include "FuzzEntries.h"

#include "formats/pdf/PdfPageImporter.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "foundation/CLVError.h"
#include "model/group/CLVGroup.h"


#include <cmath>

namespace velloran::fuzz {

namespace {

// Processor time far beyond what any input of the fuzzer's size needs with the budget below, but
// short of the fuzzer's own time-out, so that a slow input is named as such.
constexpr qint64 kPdfPageEntryMilliseconds = 20000;

bool finiteRect(const Rect &r)
{
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width)
        && std::isfinite(r.size.height);
}

} // namespace

int fuzzPdfPage(const std::uint8_t *data, std::size_t size)
{
    // A third of 6 MB may be decoded in all.
    static const bool budget = qputenv("CLV_DOC_MEMORY_LIMIT_MB", "6");
    (void)budget;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::int64_t start = fuzzCpuMilliseconds();
    CLVError error;
    std::unique_ptr<PdfDocument> pdf = PdfDocument::fromBytes(bytes, &error);
    if (!pdf) {
        if (error.isNull())
            fuzzFailure("a refused PDF without its error", bytes.constData(), size);
        return 0;
    }
    PdfPageImporter importer([] { return PdfCaptureSettings(); });
    const auto graphics = importer.graphicsFromPage(*pdf, 0, nullptr, &error);
    if (!graphics.empty() && !error.isNull())
        fuzzFailure("a conversion that gives graphics and an error", bytes.constData(), size);
    if (graphics.size() > 1)
        fuzzFailure("a conversion that gives more than one group", bytes.constData(), size);
    if (!graphics.empty()) {
        const auto *group = dynamic_cast<const CLVGroup *>(graphics.front().get());
        if (!group || group->groupArray().empty())
            fuzzFailure("a conversion that gives no group of graphics", bytes.constData(), size);
        for (const std::shared_ptr<CLVGraphic> &member : group ? group->groupArray() : CLVGraphic::GraphicList{}) {
            if (!member || !finiteRect(member->hiddenBounds()))
                fuzzFailure("a converted graphic without finite bounds", bytes.constData(), size);
        }
    }
    if (fuzzCpuMilliseconds() - start > kPdfPageEntryMilliseconds)
        fuzzFailure("a conversion that took too long", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
