/*
 * Encodes text under an encoding code, giving nothing for an unknown code or a failed conversion.
 * Code 4 is encoded by Qt directly; the other codes go through UTF-8 and then iconv, into a buffer
 * that grows on demand.
 */
#include "formats/export/CsvEncoding.h"

#include <QStringEncoder>

#include <cerrno>
#include <iconv.h>

namespace velloran {

namespace {

// The iconv name of an encoding code; none for codes outside the table.
const char *csvIconvName(std::uint64_t encoding)
{
    switch (encoding) {
    case 1:
        return "ASCII";
    case 8:
        return "SHIFT_JIS";
    case 12:
        return "CP1252";
    case 15:
        return "CP1250";
    case 30:
        return "MACINTOSH";
    default:
        return nullptr;
    }
}

std::optional<QByteArray> csvIconv(const QByteArray &utf8, const char *target)
{
    iconv_t converter = iconv_open(target, "UTF-8");
    if (converter == iconv_t(-1))
        return std::nullopt;
    // A first guess that the loop doubles when short: 10 input bytes get 36. Empty input skips the
    // loop and gives an empty array, not none.
    QByteArray out(utf8.size() * 2 + 16, Qt::Uninitialized);
    char *in = const_cast<char *>(utf8.constData());
    std::size_t inLeft = std::size_t(utf8.size());
    char *write = out.data();
    std::size_t outLeft = std::size_t(out.size());
    bool failed = false;
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &write, &outLeft) != std::size_t(-1))
            continue;
        if (errno != E2BIG) {
            // EILSEQ: a character the encoding cannot hold; EINVAL: a cut sequence.
            failed = true;
            break;
        }
        // iconv has moved its pointers past what it converted, so the next round resumes there.
        // The offset is taken before resize(), which may move the buffer and leave write dangling.
        const std::ptrdiff_t used = write - out.data();
        out.resize(out.size() * 2);
        write = out.data() + used;
        outLeft = std::size_t(out.size() - used);
    }
    iconv_close(converter);
    if (failed)
        return std::nullopt;
    out.truncate(write - out.data());
    return out;
}

} // namespace

std::optional<QByteArray> csvEncodedText(const QString &text, std::uint64_t encoding)
{
    if (encoding == 4) {
        QStringEncoder encoder(QStringConverter::Utf8);
        QByteArray bytes = encoder.encode(text);
        // Qt encodes only when the result becomes a QByteArray, so the error state means something
        // only after that line.
        if (encoder.hasError())
            return std::nullopt;
        return bytes;
    }
    const char *name = csvIconvName(encoding);
    if (!name)
        return std::nullopt;
    return csvIconv(text.toUtf8(), name);
}

} // namespace velloran
