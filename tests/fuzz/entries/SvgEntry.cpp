// The SVG reader on arbitrary bytes: each input gives a document dictionary with its layers or
// an error, never both and never neither, and within a time bound however it nests, expands or
// repeats itself; an accepted drawing's dictionary is written by the native writer without error.
#include "AttributedTextChecks.h"
#include "FuzzEntries.h"

#include "formats/svg/in/SvgImport.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "platform/PropertyList.h"

namespace velloran::fuzz {

namespace {

// Processor time, generous for a sanitized build; the reader's real pace is orders faster.
constexpr qint64 kSvgFuzzMillisecondsPerMegabyte = 4000;
constexpr qint64 kSvgFuzzMillisecondsAtLeast = 4000;

} // namespace

int fuzzSvg(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    SvgImportSettings settings;
    settings.pointsPerPixel = 0.8;
    settings.nextGraphicTag = 0x100;
    // A smaller budget of graphics than the program's: a sanitized build copies a hundred
    // thousand graphics too slowly for the time bound, and the limit itself is the reader's tests'.
    settings.maximumGraphics = 20000;
    const std::int64_t start = fuzzCpuMilliseconds();
    const SvgImportOutcome outcome = importSvgDrawing(bytes, settings);
    const qint64 bound = kSvgFuzzMillisecondsAtLeast + qint64(size) * kSvgFuzzMillisecondsPerMegabyte / (1024 * 1024);
    if (fuzzCpuMilliseconds() - start > bound)
        fuzzFailure("the SVG reader took too long", bytes.constData(), size);
    if (outcome.ok == !outcome.error.isNull())
        fuzzFailure("an SVG outcome that is both or neither a drawing and an error", bytes.constData(), size);
    if (outcome.ok && !outcome.documentDictionary.contains(QString::fromLatin1(kLayersListKey)))
        fuzzFailure("an SVG drawing without its layer list", bytes.constData(), size);
    if (outcome.ok) {
        // What the reader built must be writable as a native drawing.
        QString error;
        const QByteArray written = plistToData(PlistValue(outcome.documentDictionary), PlistFormat::Xml, &error);
        if (written.isEmpty() || !error.isEmpty())
            fuzzFailure("an SVG drawing the native writer refuses", bytes.constData(), size);
    }
    return 0;
}

} // namespace velloran::fuzz
