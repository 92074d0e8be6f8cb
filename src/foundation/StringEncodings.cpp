/*
 * Turns bytes into text by the route that fits the encoding number. decodeWithStringEncoding sends
 * NEXTSTEP and non-lossy ASCII to the decoders written here, checks plain ASCII itself, and takes
 * a shortcut for pure ASCII bytes in encodings that extend it. The rest goes by name to Qt, and to
 * iconv only when Qt has no decoder for that name. Each route is all or nothing: one bad sequence
 * gives none for the whole input, not partial text.
 */
#include "foundation/StringEncodings.h"

#include "platform/HexDigits.h"

#include <QStringDecoder>

#include <iconv.h>

#include <array>
#include <cerrno>

namespace velloran {

namespace {

// The upper half of the NEXTSTEP character set (0x80 to 0xFF); 0xFE and 0xFF are unassigned.
constexpr char16_t kNextstepUnassigned = 0xFFFF;
// Indexed by the byte minus 0x80, so the order and the count of 128 must hold; byte 0x80 gives the
// first entry.
constexpr std::array<char16_t, 128> kNextstepUpperHalf{
    0x00A0, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC,
    0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D9, 0x00DA, 0x00DB,
    0x00DC, 0x00DD, 0x00DE, 0x00B5, 0x00D7, 0x00F7, 0x00A9, 0x00A1, 0x00A2, 0x00A3, 0x2044, 0x00A5, 0x0192,
    0x00A7, 0x00A4, 0x2019, 0x201C, 0x00AB, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x00AE, 0x2013, 0x2020, 0x2021,
    0x00B7, 0x00A6, 0x00B6, 0x2022, 0x201A, 0x201E, 0x201D, 0x00BB, 0x2026, 0x2030, 0x00AC, 0x00BF, 0x00B9,
    0x02CB, 0x00B4, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x00A8, 0x00B2, 0x02DA, 0x00B8, 0x00B3, 0x02DD,
    0x02DB, 0x02C7, 0x2014, 0x00B1, 0x00BC, 0x00BD, 0x00BE, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5,
    0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00C6, 0x00ED, 0x00AA, 0x00EE, 0x00EF, 0x00F0, 0x00F1,
    0x0141, 0x00D8, 0x0152, 0x00BA, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00E6, 0x00F9, 0x00FA, 0x00FB,
    0x0131, 0x00FC, 0x00FD, 0x0142, 0x00F8, 0x0153, 0x00DF, 0x00FE, 0x00FF, kNextstepUnassigned,
    kNextstepUnassigned,
};

std::optional<QString> decodeNextstep(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // char may be signed; without the cast a byte from 0x80 up could compare as negative and
        // pass for ASCII.
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
            text.append(QChar(char16_t(value)));
            continue;
        }
        const char16_t unit = kNextstepUpperHalf[value - 0x80];
        if (unit == kNextstepUnassigned)
            return std::nullopt;
        text.append(QChar(unit));
    }
    return text;
}

// Seven-bit text in which a backslash escapes: "\\" a backslash, "\uXXXX" a UTF-16 unit, "\ooo"
// a character of Latin 1 by three octal digits.
std::optional<QString> decodeNonLossyASCII(QByteArrayView bytes)
{
    QString text;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
        if (c != '\\') {
            text.append(QLatin1Char(c));
            continue;
        }
        // The escaped backslash is tested first and both characters are consumed, so the second
        // one cannot start an escape of its own.
        if (i + 1 < n && bytes[i + 1] == '\\') {
            text.append(QLatin1Char('\\'));
            ++i;
        } else if (i + 5 < n && bytes[i + 1] == 'u') {
            int unit = 0;
            for (qsizetype k = i + 2; k < i + 6; ++k) {
                const int digit = hexDigitValue(char16_t(static_cast<unsigned char>(bytes[k])));
                if (digit < 0)
                    return std::nullopt;
                unit = unit * 16 + digit;
            }
            // Units are appended as they come, so a character beyond the basic plane takes two
            // escapes, one for each surrogate.
            text.append(QChar(char16_t(unit)));
            i += 5;
        } else if (i + 3 < n) {
            int value = 0;
            for (qsizetype k = i + 1; k <= i + 3; ++k) {
                if (bytes[k] < '0' || bytes[k] > '7')
                    return std::nullopt;
                value = value * 8 + (bytes[k] - '0');
            }
            // Three octal digits reach 511, beyond Latin 1. "\351" gives 3 * 64 + 5 * 8 + 1 = 233
            // and passes.
            if (value > 0xFF)
                return std::nullopt;
            text.append(QChar(char16_t(value)));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return text;
}

// Through iconv, for the encodings Qt cannot decode here; none on any invalid or incomplete
// sequence.
std::optional<QString> decodeWithIconv(QByteArrayView bytes, const char *name)
{
    iconv_t converter = iconv_open("UTF-16LE", name);
    if (converter == iconv_t(-1))
        return std::nullopt;
    // iconv wants a pointer to non-const input, hence the copy.
    QByteArray input(bytes.data(), bytes.size());
    // Four output bytes for each input byte, plus a few spare. Should a conversion need more,
    // iconv fails and the result is none, not cut text.
    QByteArray output(bytes.size() * 4 + 8, Qt::Uninitialized);
    char *in = input.data();
    std::size_t inLeft = std::size_t(input.size());
    char *out = output.data();
    std::size_t outLeft = std::size_t(output.size());
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == std::size_t(-1) || inLeft != 0)
        return std::nullopt;
    // outLeft is what iconv left unused; the bytes written, halved, are the UTF-16 units.
    const auto units = qsizetype((std::size_t(output.size()) - outLeft) / 2);
    return QString(reinterpret_cast<const QChar *>(output.constData()), units);
}

} // namespace

const char *stringEncodingName(std::uint32_t encoding)
{
    switch (encoding) {
    case 1: return "US-ASCII";
    case 3: return "EUC-JP";
    case 4: return "UTF-8";
    case 5: return "ISO-8859-1";
    case 6: return "SYMBOL";
    case 8: return "SHIFT_JIS";
    case 9: return "ISO-8859-2";
    case 10: return "UTF-16";
    case 11: return "WINDOWS-1251";
    case 12: return "WINDOWS-1252";
    case 13: return "WINDOWS-1253";
    case 14: return "WINDOWS-1254";
    case 15: return "WINDOWS-1250";
    case 21: return "ISO-2022-JP";
    case 30: return "MACINTOSH";
    case kStringEncodingUTF32: return "UTF-32";
    case kStringEncodingUTF16BigEndian: return "UTF-16BE";
    case kStringEncodingUTF16LittleEndian: return "UTF-16LE";
    case kStringEncodingUTF32BigEndian: return "UTF-32BE";
    case kStringEncodingUTF32LittleEndian: return "UTF-32LE";
    default: return nullptr;
    }
}

namespace {

// Encodings whose bytes below 0x80 are ASCII's, one character each, whatever comes before them.
bool extendsAscii(std::uint32_t encoding)
{
    // Shift JIS is left out because its second bytes can lie below 0x80, and ISO-2022-JP because
    // it writes Japanese in seven-bit bytes after escape sequences. Listing either would let
    // isAscii pass such text undecoded.
    switch (encoding) {
    case 4:  // UTF-8
    case 5:  // ISO Latin 1
    case 9:  // ISO Latin 2
    case 11: // Windows 1251
    case 12: // Windows 1252
    case 13: // Windows 1253
    case 14: // Windows 1254
    case 15: // Windows 1250
    case 30: // Mac OS Roman
        return true;
    default:
        return false;
    }
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> decodeWithStringEncoding(QByteArrayView bytes, std::uint32_t encoding)
{
    if (encoding == 2)
        return decodeNextstep(bytes);
    if (encoding == 7)
        return decodeNonLossyASCII(bytes);
    if (encoding == 1) {
        // fromLatin1 accepts every byte, so the seven-bit rule has to be enforced before it.
        if (!isAscii(bytes))
            return std::nullopt;
        return QString::fromLatin1(bytes);
    }
    // Most names and strings are ASCII: read as such, they need no converter, whose first
    // opening (the encoding's tables) costs a small file's reading a few hundred microseconds.
    if (extendsAscii(encoding) && isAscii(bytes))
        return QString::fromLatin1(bytes);
    const char *name = stringEncodingName(encoding);
    if (!name)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end an error, as no later call could complete it.
    QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) {
        // decode returns a lazy object, and the conversion runs when it becomes a QString. With
        // auto here, hasError would be asked before anything was decoded.
        QString text = decoder.decode(bytes);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    return decodeWithIconv(bytes, name);
}

} // namespace velloran
