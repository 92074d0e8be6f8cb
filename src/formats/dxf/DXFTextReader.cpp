#include "formats/dxf/DXFTextReader.h"

#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/StringEncodings.h"

#include <QStringDecoder>

#include <array>
#include <charconv>
#include <cstring>
#include <type_traits>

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

namespace {

// What both readers do with a value once its code and bytes are cut out: decode it in the first
// encoding that takes it, follow the header's code page and version, charge its memory, and add
// the pair.
class PairMaker {
public:
    enum class Outcome : std::uint8_t { Added, EndOfFile, Undecodable, TooLarge };

    PairMaker(const DXFReadOptions &options, DXFPairSink &sink)
        : options_(options), sink_(sink), current_(dxfTextEncodingForNumber(options.initialEncoding))
    {
    }

    // The pair of the code and value bytes, which takes length bytes as the file held it.
    Outcome add(std::int32_t code, QByteArrayView valueView, std::uint32_t length)
    {
        DXFPairArena &arena = sink_.textArena();
        QString value;
        DXFTextEncoding valueEncoding = DXFTextEncoding::ASCII;
        bool firstTry = true;
        if (allBelow128(valueView.data(), valueView.size())) {
            value = arena.latin1Text(valueView.data(), valueView.size());
        } else {
            std::optional<QString> decoded = decoders_.decode(valueView, current_);
            valueEncoding = current_;
            if (!decoded) {
                firstTry = false;
                for (const DXFTextEncoding fallback : {DXFTextEncoding::Windows1252, DXFTextEncoding::ShiftJIS,
                                                       DXFTextEncoding::Windows1250}) {
                    if (fallback == current_)
                        continue;
                    decoded = decoders_.decode(valueView, fallback);
                    if (decoded) {
                        valueEncoding = fallback;
                        break;
                    }
                }
            }
            if (!decoded)
                return Outcome::Undecodable;
            value = arena.text(*decoded);
        }

        if (options_.pairMemoryLimitBytes != 0) {
            memory_ += pairMemoryBytes(value.size());
            if (memory_ > options_.pairMemoryLimitBytes)
                return Outcome::TooLarge;
        }

        if (versionArmed_) {
            versionArmed_ = false;
            if (isUTF8Version(value)) {
                utf8ByVersion_ = true;
                current_ = DXFTextEncoding::UTF8;
            }
        }
        if (codePageScan_ && firstTry && headerPlace_ == HeaderPlace::Inside) {
            if (codePageArmed_) {
                codePageScan_ = false;
                if (code == 3 && !utf8ByVersion_) {
                    if (value.compare(QLatin1StringView("ANSI_1252"), Qt::CaseInsensitive) == 0)
                        current_ = DXFTextEncoding::Windows1252;
                    else if (value.compare(QLatin1StringView("ANSI_932"), Qt::CaseInsensitive) == 0)
                        current_ = DXFTextEncoding::ShiftJIS;
                }
            } else if (code == 9) {
                if (value.compare(QLatin1StringView("$DWGCODEPAGE"), Qt::CaseInsensitive) == 0)
                    codePageArmed_ = true;
                else if (value.compare(QLatin1StringView("$ACADVER"), Qt::CaseInsensitive) == 0)
                    versionArmed_ = true;
            }
        }

        const DXFLinePair *pair = sink_.take(DXFLinePair::readPair(code, std::move(value), length, valueView, valueEncoding));
        ++count_;
        followSections(*pair);
        return pair->isSeparator(DXFSeparator::EndOfFile) ? Outcome::EndOfFile : Outcome::Added;
    }

    [[nodiscard]] std::int64_t count() const { return count_; }

private:
    // Where the pairs stand against the sections, as the drawing cuts them into sections: a
    // "SECTION" pair, its name pair whatever its code, the pairs up to its "ENDSEC". Pairs outside
    // every section are never written back, so only the header's own pairs may set the encoding:
    // a code page or an "ENDSEC" before the first section would otherwise decide how the file
    // reads, and its copy without them would read otherwise.
    enum class HeaderPlace : std::uint8_t { Outside, Named, Inside, OtherSection };

    void followSections(const DXFLinePair &pair)
    {
        switch (headerPlace_) {
        case HeaderPlace::Outside:
            if (pair.isSeparator(DXFSeparator::Section))
                headerPlace_ = HeaderPlace::Named;
            break;
        case HeaderPlace::Named:
            headerPlace_ = pair.stringLinePair().compare(QLatin1StringView("HEADER"), Qt::CaseInsensitive) == 0
                               ? HeaderPlace::Inside
                               : HeaderPlace::OtherSection;
            break;
        case HeaderPlace::Inside:
            // The scans end with the first header.
            if (pair.isSeparator(DXFSeparator::EndOfSection)) {
                codePageScan_ = false;
                headerPlace_ = HeaderPlace::Outside;
            }
            break;
        case HeaderPlace::OtherSection:
            if (pair.isSeparator(DXFSeparator::EndOfSection))
                headerPlace_ = HeaderPlace::Outside;
            break;
        }
    }

    const DXFReadOptions &options_;
    DXFPairSink &sink_;
    DXFTextEncoding current_;
    ValueDecoders decoders_;
    std::uint64_t memory_ = 0;
    std::int64_t count_ = 0;
    // The header scans, inside the first header section only: the code page until it is
    // handled or the header ends; the version too.
    HeaderPlace headerPlace_ = HeaderPlace::Outside;
    bool codePageScan_ = true;
    bool codePageArmed_ = false;
    bool versionArmed_ = false;
    bool utf8ByVersion_ = false;
};

} // namespace

const DXFLinePair *DXFPairListSink::take(DXFLinePair pair)
{
    const DXFLinePair *placed = arena_.add(std::move(pair));
    pairs_->push_back(placed);
    return placed;
}

DXFTextReadResult readDXFPairs(QByteArrayView data, const DXFReadOptions &options, DXFPairArena &arena,
                               DXFPairList *pairs, CLVError *error)
{
    DXFPairListSink sink(arena, pairs);
    return readDXFPairs(data, options, sink, error);
}

DXFTextReadResult readDXFPairs(QByteArrayView data, const DXFReadOptions &options, DXFPairSink &sink, CLVError *error)
{
    const char *const bytes = data.data();
    const qsizetype size = data.size();
    qsizetype pos = 0;
    PairMaker maker(options, sink);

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
        const std::int64_t pairCount = maker.count();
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

        // The file's bytes, but never less than the pair writes: an empty code line reads as 0,
        // which takes a byte.
        const qsizetype codeWritten = DXFLinePair::programLength(code, 0) - 2;
        const auto length = std::uint32_t(std::max(codeBytes, codeWritten) + 1 + valueBytes + 1);
        switch (maker.add(code, valueView, length)) {
        case PairMaker::Outcome::Added: break;
        case PairMaker::Outcome::EndOfFile: return DXFTextReadResult::EndOfFile;
        case PairMaker::Outcome::Undecodable: return fail(lineNumberLocation(2 * pairCount + 2));
        case PairMaker::Outcome::TooLarge:
            if (error)
                setDrawingTooLargeError(error, std::int64_t(size));
            return DXFTextReadResult::Failed;
        }
    }
}

namespace {

// How a binary file holds the value of a group code.
enum class BinaryValue : std::uint8_t { Text, Real, Int16, Int32, Int64, Boolean, Chunk, Unknown };

BinaryValue binaryValueForCode(std::int32_t code)
{
    const auto in = [code](std::int32_t low, std::int32_t high) { return code >= low && code <= high; };
    if (in(0, 9) || in(100, 109) || in(300, 309) || in(320, 369) || in(390, 399) || in(410, 419) || in(430, 439)
        || in(470, 481) || code == 999 || in(1000, 1003) || in(1005, 1009))
        return BinaryValue::Text;
    if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059))
        return BinaryValue::Real;
    if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) || in(1060, 1070))
        return BinaryValue::Int16;
    if (in(90, 99) || in(420, 429) || in(440, 459) || code == 1071)
        return BinaryValue::Int32;
    if (in(160, 169))
        return BinaryValue::Int64;
    if (in(290, 299))
        return BinaryValue::Boolean;
    if (in(310, 319) || code == 1004)
        return BinaryValue::Chunk;
    return BinaryValue::Unknown;
}

template <typename T>
T littleEndian(const char *bytes)
{
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= std::make_unsigned_t<T>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return static_cast<T>(value);
}

QString byteOffsetLocation(qsizetype offset, const QString &what)
{
    return QStringLiteral(" byte offset %1 of the binary DXF file: %2.").arg(offset).arg(what);
}

} // namespace

DXFTextReadResult readDXFBinaryPairs(QByteArrayView data, const DXFReadOptions &options, DXFPairSink &sink,
                                     CLVError *error)
{
    const char *const bytes = data.data();
    const qsizetype size = data.size();
    const auto fail = [&](qsizetype offset, const QString &what) {
        if (error)
            *error = dxfContentError(QStringLiteral("Problem with binary DXF content at%1").arg(byteOffsetLocation(offset, what)),
                                     QStringLiteral("The file may have been cut short or damaged while it was copied."));
        return DXFTextReadResult::Failed;
    };
    const qsizetype sentinel = qsizetype(sizeof kDXFBinarySentinelBytes);
    if (size < sentinel || QByteArrayView(bytes, sentinel) != QByteArrayView(kDXFBinarySentinelBytes, sentinel))
        return fail(0, QStringLiteral("it does not start with the binary DXF sentinel"));
    qsizetype pos = sentinel;
    // Files of release 13 and later give every group code two bytes; older ones one, with 255
    // before a code of two bytes. The first group is the 0 of "SECTION" either way.
    const bool twoByteCodes = pos + 1 < size && bytes[pos] == 0 && bytes[pos + 1] == 0;
    PairMaker maker(options, sink);
    QByteArray text;
    for (;;) {
        if (pos >= size)
            return DXFTextReadResult::EndOfData;
        const qsizetype codeAt = pos;
        std::int32_t code = 0;
        if (twoByteCodes || static_cast<unsigned char>(bytes[pos]) == 255) {
            const qsizetype from = twoByteCodes ? pos : pos + 1;
            if (from + 2 > size)
                return fail(codeAt, QStringLiteral("the file ends inside a group code"));
            code = littleEndian<std::uint16_t>(bytes + from);
            pos = from + 2;
        } else {
            code = static_cast<unsigned char>(bytes[pos]);
            pos += 1;
        }
        const qsizetype valueAt = pos;
        const auto need = [&](qsizetype count) { return pos + count <= size; };
        text.clear();
        switch (binaryValueForCode(code)) {
        case BinaryValue::Text: {
            const void *end = std::memchr(bytes + pos, 0, std::size_t(size - pos));
            if (!end)
                return fail(valueAt, QStringLiteral("the text of group code %1 has no end").arg(code));
            const qsizetype count = static_cast<const char *>(end) - (bytes + pos);
            if (count > kDXFMaximumValueLineBytes)
                return fail(valueAt, QStringLiteral("the text of group code %1 holds %2 bytes, where a DXF value holds at most %3")
                                         .arg(code)
                                         .arg(count)
                                         .arg(kDXFMaximumValueLineBytes));
            // The text form ends a value at a line end: a text holding one could never be written
            // back as it was read.
            if (std::memchr(bytes + pos, '\n', std::size_t(count)) || std::memchr(bytes + pos, '\r', std::size_t(count)))
                return fail(valueAt, QStringLiteral("the text of group code %1 holds a line end, which DXF text cannot hold")
                                         .arg(code));
            text = QByteArray(bytes + pos, count);
            pos += count + 1;
            break;
        }
        case BinaryValue::Real: {
            if (!need(8))
                return fail(valueAt, QStringLiteral("the file ends inside the real of group code %1").arg(code));
            const std::uint64_t raw = littleEndian<std::uint64_t>(bytes + pos);
            double value = 0;
            std::memcpy(&value, &raw, sizeof value);
            char digits[32];
            const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
            text = QByteArray(digits, written.ptr - digits);
            pos += 8;
            break;
        }
        case BinaryValue::Int16:
            if (!need(2))
                return fail(valueAt, QStringLiteral("the file ends inside the integer of group code %1").arg(code));
            text = QByteArray::number(littleEndian<std::int16_t>(bytes + pos));
            pos += 2;
            break;
        case BinaryValue::Int32:
            if (!need(4))
                return fail(valueAt, QStringLiteral("the file ends inside the integer of group code %1").arg(code));
            text = QByteArray::number(littleEndian<std::int32_t>(bytes + pos));
            pos += 4;
            break;
        case BinaryValue::Int64:
            if (!need(8))
                return fail(valueAt, QStringLiteral("the file ends inside the integer of group code %1").arg(code));
            text = QByteArray::number(qint64(littleEndian<std::int64_t>(bytes + pos)));
            pos += 8;
            break;
        case BinaryValue::Boolean:
            if (!need(1))
                return fail(valueAt, QStringLiteral("the file ends inside the flag of group code %1").arg(code));
            text = QByteArray::number(static_cast<unsigned char>(bytes[pos]));
            pos += 1;
            break;
        case BinaryValue::Chunk: {
            // A length byte, then that many bytes, written as the text form's hexadecimal.
            if (!need(1))
                return fail(valueAt, QStringLiteral("the file ends inside the data of group code %1").arg(code));
            const qsizetype count = static_cast<unsigned char>(bytes[pos]);
            if (!need(1 + count))
                return fail(valueAt, QStringLiteral("the data of group code %1 claims %2 bytes past the end of the file")
                                         .arg(code)
                                         .arg(count));
            text = QByteArray(bytes + pos + 1, count).toHex().toUpper();
            pos += 1 + count;
            break;
        }
        case BinaryValue::Unknown:
            return fail(codeAt, QStringLiteral("group code %1 is of no value type DXF knows").arg(code));
        }
        // As the text form writes the pair: what its length counts and the writer's pass sizes.
        const std::uint32_t length = DXFLinePair::programLength(code, text.size());
        switch (maker.add(code, QByteArrayView(text), length)) {
        case PairMaker::Outcome::Added: break;
        case PairMaker::Outcome::EndOfFile: return DXFTextReadResult::EndOfFile;
        case PairMaker::Outcome::Undecodable:
            return fail(valueAt, QStringLiteral("the text of group code %1 is in no encoding DXF text takes").arg(code));
        case PairMaker::Outcome::TooLarge:
            if (error)
                setDrawingTooLargeError(error, std::int64_t(size));
            return DXFTextReadResult::Failed;
        }
    }
}

} // namespace velloran
