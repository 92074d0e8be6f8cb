#include "formats/dxf/DXFTextReader.h"

#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFHeaderSection.h"
#include "formats/dxf/DXFPairArena.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/StringEncodings.h"

#include <QStringDecoder>

#include <array>
#include <cstring>

namespace velloran {

namespace {

std::uint32_t encodingNumber(DXFTextEncoding encoding)
{
    switch (encoding) {
    case DXFTextEncoding::ASCII: return kStringEncodingASCII;
    case DXFTextEncoding::UTF8: return kStringEncodingUTF8;
    case DXFTextEncoding::Windows1252: return kStringEncodingWindows1252;
    case DXFTextEncoding::ShiftJIS: return kStringEncodingShiftJIS;
    case DXFTextEncoding::Windows1250: return kStringEncodingWindows1250;
    case DXFTextEncoding::MacRoman: return kStringEncodingMacRoman;
    }
    return kStringEncodingASCII;
}

bool allBelow128(const char *bytes, qsizetype count)
{
    unsigned char any = 0;
    for (qsizetype i = 0; i < count; ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

// The stateless decoders of one read, made when first needed.
class ValueDecoders {
public:
    std::optional<QString> decode(QByteArrayView bytes, DXFTextEncoding encoding)
    {
        if (encoding == DXFTextEncoding::ASCII)
            return std::nullopt; // bytes at or above 128 are never ASCII
        std::optional<QStringDecoder> &decoder = decoders_[std::size_t(encoding)];
        if (!decoder) {
            const char *name = stringEncodingName(encodingNumber(encoding));
            decoder.emplace(name ? name : "", QStringDecoder::Flag::Stateless);
        }
        if (!decoder->isValid())
            return decodeWithStringEncoding(bytes, encodingNumber(encoding));
        decoder->resetState();
        QString text = decoder->decode(bytes);
        if (decoder->hasError())
            return std::nullopt;
        return text;
    }

private:
    std::array<std::optional<QStringDecoder>, 6> decoders_;
};

// Bytes of memory one pair takes: the pair, its places in the lists of the drawing, its section
// and its record, and its text in the arena's text blocks.
std::uint64_t pairMemoryBytes(qsizetype valueCharacters)
{
    return sizeof(DXFLinePair) + 3 * sizeof(const DXFLinePair *) + 2 * (std::uint64_t(valueCharacters) + 1);
}

QString lineNumberLocation(std::int64_t line)
{
    return QStringLiteral(" %1 %2 .").arg(clvLocalizedString(QStringLiteral("line number"))).arg(line);
}

// The line and its cause: how long it is against the longest line of its kind DXF allows.
QString tooLongLocation(std::int64_t line, qsizetype bytes, qsizetype most, const char *kind)
{
    return QStringLiteral(" %1 %2 %3: %4 bytes, where a DXF %5 line holds at most %6.")
        .arg(clvLocalizedString(QStringLiteral("line number")))
        .arg(line)
        .arg(clvLocalizedString(QStringLiteral("too long")))
        .arg(bytes)
        .arg(QLatin1StringView(kind))
        .arg(most);
}

// Whether an $ACADVER text names AC1021 or later, whose text is UTF-8.
bool isUTF8Version(const QString &text)
{
    if (text.size() < 3 || text.left(2).compare(QLatin1StringView("AC"), Qt::CaseInsensitive) != 0)
        return false;
    bool ok = false;
    const int number = text.mid(2).toInt(&ok);
    return ok && number >= 1021;
}

} // namespace

DXFTextEncoding dxfTextEncodingForNumber(std::uint32_t encoding)
{
    switch (encoding) {
    case kStringEncodingUTF8: return DXFTextEncoding::UTF8;
    case kStringEncodingShiftJIS: return DXFTextEncoding::ShiftJIS;
    case kStringEncodingWindows1252: return DXFTextEncoding::Windows1252;
    case kStringEncodingWindows1250: return DXFTextEncoding::Windows1250;
    case kStringEncodingMacRoman: return DXFTextEncoding::MacRoman;
    default: return DXFTextEncoding::ASCII;
    }
}

DXFTextReadResult readDXFPairs(QByteArrayView data, const DXFReadOptions &options, DXFPairArena &arena,
                               DXFPairList *pairs, CLVError *error)
{
    const char *const bytes = data.data();
    const qsizetype size = data.size();
    qsizetype pos = 0;
    std::int64_t pairCount = 0;
    std::uint64_t memory = 0;
    DXFTextEncoding current = dxfTextEncodingForNumber(options.initialEncoding);
    ValueDecoders decoders;
    // The header scans: the code page until it is handled or the first "ENDSEC"; the version too.
    bool codePageScan = true;
    bool codePageArmed = false;
    bool versionArmed = false;
    bool utf8ByVersion = false;

    const auto fail = [&](const QString &location) {
        if (error)
            *error = dxfParseError(location);
        return DXFTextReadResult::Failed;
    };
    // Where the line starting at `from` ends (the first CR or LF, or the end of the data).
    const auto lineEnd = [&](qsizetype from) {
        qsizetype i = from;
        while (i < size && bytes[i] != '\n' && bytes[i] != '\r')
            ++i;
        return i;
    };
    const auto pastLineEnd = [&](qsizetype end) {
        if (end < size && bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n')
            return end + 2;
        return end + 1;
    };

    for (;;) {
        // The code line, without its spaces.
        const qsizetype codeStart = pos;
        const qsizetype codeEnd = lineEnd(codeStart);
        const qsizetype codeBytes = codeEnd - codeStart;
        if (codeBytes > kDXFMaximumCodeLineBytes)
            return fail(tooLongLocation(2 * pairCount + 2, codeBytes, kDXFMaximumCodeLineBytes, "group-code"));
        if (codeEnd >= size)
            return DXFTextReadResult::EndOfData;
        char kept[kDXFMaximumCodeLineBytes];
        qsizetype keptCount = 0;
        for (qsizetype i = codeStart; i < codeEnd; ++i) {
            if (bytes[i] != ' ')
                kept[keptCount++] = bytes[i];
        }
        if (!allBelow128(kept, keptCount))
            return fail(lineNumberLocation(2 * pairCount + 1));
        const std::int32_t code = dxfIntegerFromText(QByteArrayView(kept, keptCount));
        pos = pastLineEnd(codeEnd);

        // The value line, spaces and all.
        const qsizetype valueStart = std::min(pos, size);
        const qsizetype valueEnd = lineEnd(valueStart);
        const qsizetype valueBytes = valueEnd - valueStart;
        if (valueBytes > kDXFMaximumValueLineBytes)
            return fail(tooLongLocation(2 * pairCount + 2, valueBytes, kDXFMaximumValueLineBytes, "value"));
        const QByteArrayView valueView(bytes + valueStart, valueBytes);
        pos = valueEnd < size ? pastLineEnd(valueEnd) : size;

        QString value;
        DXFTextEncoding valueEncoding = DXFTextEncoding::ASCII;
        bool firstTry = true;
        if (allBelow128(valueView.data(), valueBytes)) {
            value = arena.latin1Text(valueView.data(), valueBytes);
        } else {
            std::optional<QString> decoded = decoders.decode(valueView, current);
            valueEncoding = current;
            if (!decoded) {
                firstTry = false;
                for (const DXFTextEncoding fallback : {DXFTextEncoding::Windows1252, DXFTextEncoding::ShiftJIS,
                                                       DXFTextEncoding::Windows1250}) {
                    if (fallback == current)
                        continue;
                    decoded = decoders.decode(valueView, fallback);
                    if (decoded) {
                        valueEncoding = fallback;
                        break;
                    }
                }
            }
            if (!decoded)
                return fail(lineNumberLocation(2 * pairCount + 2));
            value = arena.text(*decoded);
        }

        if (options.pairMemoryLimitBytes != 0) {
            memory += pairMemoryBytes(value.size());
            if (memory > options.pairMemoryLimitBytes) {
                if (error)
                    setDrawingTooLargeError(error, std::int64_t(size));
                return DXFTextReadResult::Failed;
            }
        }

        if (versionArmed) {
            versionArmed = false;
            if (isUTF8Version(value)) {
                utf8ByVersion = true;
                current = DXFTextEncoding::UTF8;
            }
        }
        if (codePageScan && firstTry) {
            if (codePageArmed) {
                codePageScan = false;
                if (code == 3 && !utf8ByVersion) {
                    if (value.compare(QLatin1StringView("ANSI_1252"), Qt::CaseInsensitive) == 0)
                        current = DXFTextEncoding::Windows1252;
                    else if (value.compare(QLatin1StringView("ANSI_932"), Qt::CaseInsensitive) == 0)
                        current = DXFTextEncoding::ShiftJIS;
                }
            } else if (code == 9) {
                if (value.compare(QLatin1StringView("$DWGCODEPAGE"), Qt::CaseInsensitive) == 0)
                    codePageArmed = true;
                else if (value.compare(QLatin1StringView("$ACADVER"), Qt::CaseInsensitive) == 0)
                    versionArmed = true;
            }
        }

        // The file's bytes, but never less than the pair writes: an empty code line reads as 0,
        // which takes a byte.
        const qsizetype codeWritten = DXFLinePair::programLength(code, 0) - 2;
        const auto length = std::uint32_t(std::max(codeBytes, codeWritten) + 1 + valueBytes + 1);
        const DXFLinePair *pair = arena.add(DXFLinePair::readPair(code, std::move(value), length, valueView, valueEncoding));
        pairs->push_back(pair);
        ++pairCount;
        if (pair->isSeparator(DXFSeparator::EndOfSection))
            codePageScan = false;
        if (pair->isSeparator(DXFSeparator::EndOfFile))
            return DXFTextReadResult::EndOfFile;
    }
}

} // namespace velloran
