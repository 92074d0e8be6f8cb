// Image XObjects on arbitrary bytes: everything before the first "stream" keyword is the stream
// dictionary in PDF syntax, everything after its line end the raw data. Whatever they hold, the
// image reader answers a bitmap or none within the caps: a raw image's bitmap has the truncated
// Width and Height of the dictionary and all its samples, and the image graphic, when there is
// one, shows a picture of the bitmap's size.
#include "FuzzEntries.h"

#include "formats/pdf/CLVPDFCaptureState.h"
#include "formats/pdf/PdfImageDecoding.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "foundation/ArchivedImage.h"
#include "model/image/CLVImage.h"

#include <cmath>

namespace velloran::fuzz {

int fuzzPdfXObject(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype keyword = bytes.indexOf("stream");
    if (keyword < 0)
        return 0;
    qsizetype start = keyword + 6;
    if (start < bytes.size() && bytes[start] == '\r')
        ++start;
    if (start < bytes.size() && bytes[start] == '\n')
        ++start;
    auto pdf = PdfDocument::empty();
    // A few megabytes in all keep every bitmap the samples can ask for small.
    pdf->setDecodeBudget(std::int64_t(2) << 20);
    const PdfObject dictionary = pdf->parseObject(bytes.left(keyword));
    if (!dictionary.isDictionary())
        return 0;
    const PdfObject stream = pdf->newStream(dictionary, bytes.mid(start));
    const CLVPDFCaptureState state{PdfCaptureSettings{}};
    const std::optional<BitmapImageRep> bitmap = state.bitmapWithStream(stream);
    if (bitmap) {
        const qint64 pixels = qint64(bitmap->pixelsWide()) * bitmap->pixelsHigh();
        if (bitmap->pixelsWide() <= 0 || bitmap->pixelsHigh() <= 0 || pixels > kArchivedImageMaxPixels)
            fuzzFailure("a bitmap outside the caps", bytes);
        if (bitmap->samples().size() < bitmap->bytesPerRow() * bitmap->pixelsHigh())
            fuzzFailure("a bitmap short of its samples", bytes);
        const PdfStreamData raw = stream.streamData();
        if (raw.status == PdfStreamDataStatus::Decoded) {
            const auto width = dictionary.value("Width").number();
            const auto height = dictionary.value("Height").number();
            if (!width || !height || std::trunc(*width) != bitmap->pixelsWide()
                || std::trunc(*height) != bitmap->pixelsHigh())
                fuzzFailure("a raw image's bitmap is not the size its dictionary gives", bytes);
        }
    }
    if (const std::shared_ptr<CLVImage> image = state.imageGraphicWithStream(stream)) {
        if (!bitmap)
            fuzzFailure("an image graphic without a bitmap", bytes);
        else if (image->image().width() != bitmap->pixelsWide() || image->image().height() != bitmap->pixelsHigh())
            fuzzFailure("the picture is not the bitmap's size", bytes);
    }
    return 0;
}

} // namespace velloran::fuzz
