/*
 * Builds typed DXF pairs from file text or from program values and writes them back as a code line
 * and a value line. Pairs read from a file keep their text and encoding, and their number, handle
 * or separator is parsed according to the kind that the code selects. Pairs made from numbers keep
 * only the number, and their text is composed when it is needed. The length of a made pair is
 * computed when the pair is made and has to equal the bytes that exportTo writes later, so both
 * sides use the same number and encoding routines.
 */
#include "formats/dxf/DXFLinePair.h"

#include "formats/dxf/DXFExportContext.h"
#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFOutputBuffer.h"
#include "foundation/NumberText.h"

#include <QStringEncoder>

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace velloran {

namespace {

// A minus sign counts too: 105 gives 3 and -5 gives 2. The longest 32-bit value takes 11
// characters, so the buffer cannot run out.
int codeDigits(std::int32_t code)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, code);
    return int(result.ptr - text);
}

// Leading spaces and one "+" skipped: where the number of a DXF value starts.
QByteArrayView numberStart(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // std::from_chars accepts neither leading spaces nor a plus sign, so both have to go before it
    // is called.
    if (i < text.size() && text[i] == '+') {
        ++i;
        // One sign only: "+-1" holds no number.
        if (i < text.size() && text[i] == '-')
            return {};
    }
    return text.sliced(i);
}

// True for an empty text. Callers rely on it to treat one character as one byte.
bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Null for ASCII, which needs no encoder; encodedValue then copies the characters itself.
const char *encoderName(DXFTextEncoding encoding)
{
    switch (encoding) {
    case DXFTextEncoding::UTF8: return "UTF-8";
    case DXFTextEncoding::Windows1252: return "windows-1252";
    case DXFTextEncoding::ShiftJIS: return "Shift_JIS";
    case DXFTextEncoding::Windows1250: return "windows-1250";
    case DXFTextEncoding::MacRoman: return "macintosh";
    case DXFTextEncoding::ASCII: break;
    }
    return nullptr;
}

// The value's bytes in the encoding it came in with; a character the encoding lacks becomes "?".
QByteArray encodedValue(const QString &value, DXFTextEncoding encoding)
{
    const char *name = encoderName(encoding);
    if (name) {
        QStringEncoder encoder(name, QStringEncoder::Flag::Stateless);
        if (encoder.isValid()) {
            QByteArray bytes = encoder.encode(value);
            if (!encoder.hasError())
                return bytes;
        }
    }
    // Reached for ASCII, for an encoder that is not available and after a failed conversion; the
    // bytes are then built anew from the start of the text. The loop goes by UTF-16 units, so a
    // character stored as a surrogate pair gives two question marks.
    QByteArray bytes;
    bytes.reserve(value.size());
    for (const QChar c : value)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    return bytes;
}

// The characters of Windows-1252 outside Latin-1, at its bytes 0x80 to 0x9F.
constexpr char16_t kWindows1252Extras[] = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178,
};

// The control characters 0x80 to 0x9F are not in the set, although their numbers look like bytes
// of the code page: 0x20AC is found in the table, while 0x81 is not and gets escaped.
bool inWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    return std::find(std::begin(kWindows1252Extras), std::end(kWindows1252Extras), c) != std::end(kWindows1252Extras);
}

// Text for a Windows-1252 file: each character the code page lacks as "\U+XXXX" (at least four
// hexadecimal digits), the escape DXF readers turn back into the character.
QString windows1252Text(const QString &value)
{
    QString text;
    text.reserve(value.size() + 16);
    // Going through UCS-4 joins surrogate pairs, so a character beyond 0xFFFF gives one escape:
    // 0x3B1 becomes "\U+03B1" and 0x1F600 becomes "\U+1F600".
    for (const char32_t c : value.toUcs4()) {
        if (inWindows1252(c))
            text.append(QChar::fromUcs4(c));
        else
            text.append(QLatin1String("\\U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return text;
}

// The encoding text made for a file takes: the running export's, UTF-8 without one.
DXFTextEncoding madeTextEncoding()
{
    const DXFExportContext *context = DXFExportContext::current();
    return context ? context->textEncoding() : DXFTextEncoding::UTF8;
}

} // namespace

// The kind decides what readPair parses. Codes 5 and 105 are taken out of their neighbours as
// handles, while a reference such as 330 is a String and is not parsed as a handle on reading. A
// code in none of the ranges is Plain and keeps just its text.
DXFPairKind pairKindForCode(std::int32_t code)
{
    if (code == 0)
        return DXFPairKind::FileSeparator;
    if ((code >= 1 && code <= 4) || (code >= 6 && code <= 9))
        return DXFPairKind::String;
    if (code == 5 || code == 105)
        return DXFPairKind::Handle;
    if ((code >= 10 && code <= 59) || (code >= 210 && code <= 239) || (code >= 460 && code <= 463)
        || (code >= 1010 && code <= 1059))
        return DXFPairKind::Float;
    if ((code >= 60 && code <= 79) || (code >= 91 && code <= 96) || (code >= 370 && code <= 389)
        || (code >= 400 && code <= 409) || code == 421 || (code >= 450 && code <= 453)
        || (code >= 1060 && code <= 1071))
        return DXFPairKind::Integer;
    if (code == 100 || code == 102 || (code >= 300 && code <= 309) || (code >= 320 && code <= 369)
        || (code >= 390 && code <= 399) || (code >= 470 && code <= 471) || (code >= 1000 && code <= 1009))
        return DXFPairKind::String;
    if (code == 999)
        return DXFPairKind::Comment;
    return DXFPairKind::Plain;
}

// The whole text has to match, in upper or lower case. "endsec" is EndOfSection, while "LTYPE" and
// the section name "TABLES" are Other.
DXFSeparator separatorForText(const QString &text)
{
    struct Name {
        QLatin1StringView text;
        DXFSeparator separator;
    };
    static constexpr Name names[] = {
        {QLatin1StringView("EOF"), DXFSeparator::EndOfFile},
        {QLatin1StringView("ENDSEC"), DXFSeparator::EndOfSection},
        {QLatin1StringView("SECTION"), DXFSeparator::Section},
        {QLatin1StringView("TABLE"), DXFSeparator::Table},
        {QLatin1StringView("ENDTAB"), DXFSeparator::EndOfTable},
        {QLatin1StringView("BLOCK"), DXFSeparator::Block},
        {QLatin1StringView("ENDBLK"), DXFSeparator::EndBlock},
    };
    // 3 and 7 are the lengths of the shortest and longest names in the table, so a name outside
    // them needs these bounds widened.
    if (text.size() >= 3 && text.size() <= 7) {
        for (const Name &name : names) {
            if (text.compare(name.text, Qt::CaseInsensitive) == 0)
                return name.separator;
        }
    }
    return DXFSeparator::Other;
}

// Reads the longest number at the start and ignores what follows, so "1.5 mm" gives 1.5. Text
// without a number, a value out of range, an infinity and a NaN all give 0.
double dxfRealFromText(QByteArrayView text)
{
    const QByteArrayView start = numberStart(text);
    double value = 0;
    const auto result = std::from_chars(start.data(), start.data() + start.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

// Stops at the first character that is no digit, so "2.7" gives 2. A number beyond 32 bits gives 0
// and is not clamped: "3000000000" reads as 0.
std::int32_t dxfIntegerFromText(QByteArrayView text)
{
    const QByteArrayView start = numberStart(text);
    std::int32_t value = 0;
    const auto result = std::from_chars(start.data(), start.data() + start.size(), value);
    if (result.ec != std::errc())
        return 0;
    return value;
}

// The 2 stands for the line ends after the code and after the value. Code 62 with "256" takes 2 +
// 3 + 2 = 7 bytes. The second argument has to be the count of encoded bytes where the text is not
// ASCII.
std::uint32_t DXFLinePair::programLength(std::int32_t code, qsizetype valueCharacters)
{
    return std::uint32_t(codeDigits(code) + valueCharacters + 2);
}

// Numbers are parsed from the raw bytes, while handles and separators are parsed from the decoded
// text. The length is taken from the caller unchecked, and the encoding is kept so that exportTo
// can encode the text the same way.
DXFLinePair DXFLinePair::readPair(std::int32_t code, QString value, std::uint32_t length, QByteArrayView valueBytes,
                                  DXFTextEncoding encoding)
{
    DXFLinePair pair(pairKindForCode(code), code, std::move(value), length);
    pair.encoding_ = encoding;
    switch (pair.kind_) {
    case DXFPairKind::FileSeparator:
        pair.separator_ = separatorForText(pair.value_);
        break;
    case DXFPairKind::Float:
        pair.number_.real = dxfRealFromText(valueBytes);
        break;
    case DXFPairKind::Integer:
        pair.number_.integer = dxfIntegerFromText(valueBytes);
        break;
    case DXFPairKind::Handle:
        // While tracking is on, this also puts the handle into the set that newDXFHandle avoids.
        pair.parseHandle();
        break;
    default:
        break;
    }
    return pair;
}

DXFLinePair DXFLinePair::readPair(std::int32_t code, const QString &value, std::uint32_t length)
{
    // These bytes serve the number parsing alone. Characters that Latin-1 lacks are lost here but
    // stay in the stored text.
    const QByteArray bytes = value.toLatin1();
    return readPair(code, value, length, bytes, isAscii(value) ? DXFTextEncoding::ASCII : DXFTextEncoding::UTF8);
}

// The copy is a String pair whatever the kind of this one. Text outside ASCII keeps this pair's
// encoding, and the length is computed again because the code may have a different number of
// digits.
DXFLinePair DXFLinePair::textWithCode(std::int32_t code) const
{
    DXFLinePair pair(DXFPairKind::String, code, stringLinePair(), 0);
    pair.encoding_ = isAscii(pair.value_) ? DXFTextEncoding::ASCII : encoding_;
    pair.length_ = programLength(code, encodedValue(pair.value_, pair.encoding_).size());
    return pair;
}

DXFLinePair DXFLinePair::madeText(DXFPairKind kind, std::int32_t code, QString value)
{
    DXFLinePair pair(kind, code, QString(), 0);
    pair.loadAndComputeLength(code, std::move(value));
    return pair;
}

DXFLinePair DXFLinePair::plain(std::int32_t code, QString value)
{
    return madeText(DXFPairKind::Plain, code, std::move(value));
}

DXFLinePair DXFLinePair::string(std::int32_t code, QString value)
{
    return madeText(DXFPairKind::String, code, std::move(value));
}

DXFLinePair DXFLinePair::comment(QString value)
{
    return madeText(DXFPairKind::Comment, 999, std::move(value));
}

DXFLinePair DXFLinePair::real(std::int32_t code, double value)
{
    DXFLinePair pair(DXFPairKind::Float, code, QString(), 0);
    pair.number_.real = value;
    // Beyond these bounds every precision writes as these do.
    pair.digits_ = std::int16_t(std::clamp(kExportNumberDigits, -1000, 1000));
    pair.setMadeNumber(MadeNumber::Real);
    return pair;
}

DXFLinePair DXFLinePair::integer(std::int32_t code, std::int64_t value)
{
    DXFLinePair pair(DXFPairKind::Integer, code, QString(), 0);
    pair.number_.integer = value;
    pair.setMadeNumber(MadeNumber::Decimal);
    return pair;
}

// A negative value is written as its unsigned 64-bit form: -1 gives sixteen "f" digits. The digits
// are lower case, so 0x2F is written as "2f".
DXFLinePair DXFLinePair::hex(std::int32_t code, std::int64_t value)
{
    DXFLinePair pair(DXFPairKind::Integer, code, QString(), 0);
    pair.number_.integer = value;
    pair.setMadeNumber(MadeNumber::Hex);
    return pair;
}

// The code, the number and, for a real, digits_ have to be set before this call, because the
// length is found by writing the number once into a scratch buffer.
void DXFLinePair::setMadeNumber(MadeNumber form)
{
    madeNumber_ = form;
    value_ = QString();
    char text[kCompactNumberBufferSize];
    length_ = programLength(code_, writeNumberText(text));
}

// Returns the number of characters written and adds no terminating zero. Both the length and the
// output come from here, so a change of format reaches both at once.
int DXFLinePair::writeNumberText(char *out) const
{
    char *const limit = out + kCompactNumberMaxLength;
    switch (madeNumber_) {
    case MadeNumber::Real:
        return writeCompactNumberText(out, digits_, number_.real);
    case MadeNumber::Decimal:
        return int(std::to_chars(out, limit, number_.integer).ptr - out);
    case MadeNumber::Hex:
        return int(std::to_chars(out, limit, static_cast<std::uint64_t>(number_.integer), 16).ptr - out);
    case MadeNumber::Handle:
        return int(std::to_chars(out, limit, number_.handle, 16).ptr - out);
    case MadeNumber::None:
        break;
    }
    return 0;
}

// For pairs with a made number only: with MadeNumber::None nothing is written and the existing
// text would be replaced by an empty one.
void DXFLinePair::makeNumberText() const
{
    char text[kCompactNumberBufferSize];
    const int length = writeNumberText(text);
    value_ = QString::fromLatin1(text, length);
}

DXFLinePair DXFLinePair::handle(std::int32_t code, QString value)
{
    // The size has to be read before the text is moved into the pair.
    const auto length = programLength(code, value.size());
    DXFLinePair pair(DXFPairKind::Handle, code, std::move(value), length);
    pair.parseHandle();
    return pair;
}

// newDXFHandle enters the handle in the used set before returning it. With an empty set the first
// one is 0x60000, written as "60000", which with code 5 gives a length of 1 + 5 + 2 = 8.
DXFLinePair DXFLinePair::newHandle(std::int32_t code)
{
    DXFLinePair pair(DXFPairKind::Handle, code, QString(), 0);
    pair.number_.handle = newDXFHandle();
    // There is no text to parse, so the handle is marked valid here; otherwise matchesTargetHandle
    // would parse the empty value and lose the number.
    pair.handleValid_ = true;
    pair.setMadeNumber(MadeNumber::Handle);
    return pair;
}

// Structure marks take code 0 and section names take code 2, yet both become FileSeparator pairs.
// This differs from readPair, which makes a code 2 pair a String. None is turned into Other and,
// like it, gives code 0 with an empty text.
DXFLinePair DXFLinePair::separator(DXFSeparator which)
{
    std::int32_t code = 0;
    QString text;
    switch (which) {
    case DXFSeparator::EndOfFile: text = QStringLiteral("EOF"); break;
    case DXFSeparator::EndOfSection: text = QStringLiteral("ENDSEC"); break;
    case DXFSeparator::Section: text = QStringLiteral("SECTION"); break;
    case DXFSeparator::Table: text = QStringLiteral("TABLE"); break;
    case DXFSeparator::EndOfTable: text = QStringLiteral("ENDTAB"); break;
    case DXFSeparator::Block: text = QStringLiteral("BLOCK"); break;
    case DXFSeparator::EndBlock: text = QStringLiteral("ENDBLK"); break;
    case DXFSeparator::TablesName: code = 2; text = QStringLiteral("TABLES"); break;
    case DXFSeparator::BlocksName: code = 2; text = QStringLiteral("BLOCKS"); break;
    case DXFSeparator::HeaderName: code = 2; text = QStringLiteral("HEADER"); break;
    case DXFSeparator::ClassesName: code = 2; text = QStringLiteral("CLASSES"); break;
    case DXFSeparator::EntitiesName: code = 2; text = QStringLiteral("ENTITIES"); break;
    case DXFSeparator::ObjectsName: code = 2; text = QStringLiteral("OBJECTS"); break;
    case DXFSeparator::None:
    case DXFSeparator::Other: which = DXFSeparator::Other; break;
    }
    const auto length = programLength(code, text.size());
    DXFLinePair pair(DXFPairKind::FileSeparator, code, std::move(text), length);
    pair.separator_ = which;
    return pair;
}

// A record name that is no separator is marked Other, as "LTYPE" is, while "ENDTAB" is recognised
// as EndOfTable.
DXFLinePair DXFLinePair::codeZero(QString value)
{
    DXFLinePair pair = madeText(DXFPairKind::FileSeparator, 0, std::move(value));
    pair.separator_ = separatorForText(pair.value_);
    return pair;
}

void DXFLinePair::loadAndComputeLength(std::int32_t code, QString value)
{
    code_ = code;
    // exportTo looks at this first and would go on writing the old number in place of the new
    // text.
    madeNumber_ = MadeNumber::None;
    if (isAscii(value)) {
        value_ = std::move(value);
        encoding_ = DXFTextEncoding::ASCII;
        length_ = programLength(code_, value_.size());
        return;
    }
    // The length counts the bytes that exportTo writes, not the characters.
    encoding_ = madeTextEncoding();
    // The escapes become part of the stored text. With code 1, a lone U+03A9 is stored for
    // Windows-1252 as the 7 characters "\U+03A9", a length of 1 + 7 + 2 = 10; in UTF-8 it stays
    // one character of 2 bytes, a length of 5. The encoding is fixed at this moment, so the pair
    // has to be made while its export is the current one.
    value_ = encoding_ == DXFTextEncoding::Windows1252 ? windows1252Text(value) : std::move(value);
    length_ = programLength(code_, encodedValue(value_, encoding_).size());
}

// Text that is not hexadecimal leaves the pair invalid with handle 0, so handleValid_ has to be
// checked to tell it from a real "0".
void DXFLinePair::parseHandle() const
{
    std::uint32_t handle = 0;
    handleValid_ = dxfHandleFromString(&handle, value_);
    number_.handle = handleValid_ ? handle : 0;
}

bool DXFLinePair::matchesTargetHandle(std::uint32_t target) const
{
    // A reference read as a String, such as code 330, is parsed at the first question and
    // remembered. Text that fails is parsed again each time. With tracking on, a successful parse
    // also records the handle as used.
    if (!handleValid_)
        parseHandle();
    return handleValid_ && number_.handle == target;
}

void DXFLinePair::exportTo(DXFOutputBuffer &buffer) const
{
    // The code line, and the value line of a number or a short ASCII text, composed here and
    // written at once: most pairs are one copy into the buffer.
    char line[16 + kCompactNumberBufferSize + 2];
    // 16 characters hold any 32-bit code, and the buffer leaves room for the value and both line
    // ends.
    char *end = std::to_chars(line, line + 16, code_).ptr;
    *end++ = '\n';
    if (madeNumber_ != MadeNumber::None) {
        end += writeNumberText(end);
        *end++ = '\n';
        buffer.write(QByteArrayView(line, end - line));
        return;
    }
    // Read through a const view: the text is mutable (made on demand), and its non-const
    // iterators would detach a text shared by many pairs into a copy for each.
    const QString &value = value_;
    // The length test keeps the value within the line buffer; longer texts go out in pieces below.
    if (value.size() <= kCompactNumberMaxLength && isAscii(value)) {
        for (const QChar c : value)
            *end++ = char(c.unicode());
        *end++ = '\n';
        buffer.write(QByteArrayView(line, end - line));
        return;
    }
    buffer.write(QByteArrayView(line, end - line));
    if (isAscii(value)) {
        // Every character is one byte: written straight from the text.
        char chunk[256];
        qsizetype done = 0;
        while (done < value.size()) {
            // A text of 600 characters goes out as 256, 256 and 88.
            const qsizetype n = std::min<qsizetype>(value.size() - done, qsizetype(sizeof chunk));
            for (qsizetype i = 0; i < n; ++i)
                chunk[i] = char(value[done + i].unicode());
            buffer.write(QByteArrayView(chunk, n));
            done += n;
        }
    } else {
        // The encoding is the one stored in the pair, which for made text also gave the length, so
        // the byte counts agree.
        buffer.write(encodedValue(value, encoding_));
    }
    buffer.writeByte('\n');
}

// Adds to the value already there, so several lists can be summed in turn; the caller sets the
// start. Lists may not hold null pointers.
void addLinePairsExportLength(const DXFPairList &pairs, std::uint64_t *length)
{
    for (const DXFLinePair *pair : pairs)
        *length += pair->lengthLinePair();
}

// The order of the list is the order in the file, and a value belongs to the record whose code 0
// pair came before it.
void exportLinePairs(const DXFPairList &pairs, DXFOutputBuffer &buffer)
{
    for (const DXFLinePair *pair : pairs)
        pair->exportTo(buffer);
}

} // namespace velloran
