// Readers of short texts from outside: SVG path data and .strings tables.
#include "FuzzEntries.h"

#include "foundation/CLVError.h"
#include "foundation/SvgPathData.h"
#include "platform/BezierPath.h"
#include "platform/Bundle.h"

namespace velloran::fuzz {

// Each function hands raw fuzzer bytes to one text parser and calls fuzzFailure when input is
// refused with no error to explain it; both parsed input and an explained refusal return 0.
int fuzzSvgPathData(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    BezierPath path;
    QByteArray scratch;
    std::uint64_t flags = 0;
    CLVError error;
    const bool parsed = parseSVGPathData(text, path, scratch, flags, &error, 1.0);
    // A refusal that does carry its error goes on to bounds() below, so that call also meets the
    // path as a failed parse leaves it.
    if (!parsed && error.isNull())
        fuzzFailure("a refusal without its error", reinterpret_cast<const char *>(data), size);
    (void)path.bounds();
    return 0;
}

int fuzzStringsTable(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const auto table = parseStringsTable(bytes, &error);
    if (!table && error.isEmpty())
        fuzzFailure("a refusal without its reason", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
