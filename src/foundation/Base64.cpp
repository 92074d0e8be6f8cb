/*
 * Converts bytes to base64 text and back with one encoder and one decoder, which the public
 * functions call with their own alphabet or table. The decode tables are built at compile time
 * from the alphabets the encoder writes, so the two directions stay in step. The decoder looks up
 * each character as a six-bit value or a marker and gathers four values into three bytes. Both
 * directions check the room left in the caller's buffer before writing.
 */
#include "foundation/Base64.h"

#include <array>

namespace velloran {

namespace {

constexpr char kStandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kURLSafeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Real values run from 0 to 63, so the two negative markers and 64 cannot be mistaken for one, and
// all fit in a signed byte.
constexpr std::int8_t kBase64Skip = -2;
constexpr std::int8_t kBase64Invalid = -1;
constexpr std::int8_t kBase64Pad = 64;

using Base64DecodeTable = std::array<std::int8_t, 256>;

constexpr Base64DecodeTable makeBase64DecodeTable(const char *alphabet, bool json)
{
    Base64DecodeTable table{};
    // The fill is needed because a zero entry would read as the letter A, making unknown
    // characters decode silently.
    for (auto &entry : table)
        entry = kBase64Invalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    table['='] = kBase64Pad;
    table[' '] = table['\r'] = table['\n'] = kBase64Skip;
    if (json) {
        // Together with the line feed above, this lets the decoder pass over a whole
        // kBase64JSONLineBreak.
        table['"'] = table[','] = kBase64Skip;
        // Other writers of the JSON form use the standard alphabet: both read.
        table['+'] = 62;
        table['/'] = 63;
    }
    return table;
}

constexpr Base64DecodeTable kStandardDecode = makeBase64DecodeTable(kStandardAlphabet, false);
constexpr Base64DecodeTable kJSONDecode = makeBase64DecodeTable(kURLSafeAlphabet, true);

// Writes into out until it is full; later writes are dropped and counted as failures.
class Base64Writer {
public:
    explicit Base64Writer(std::span<char> out) : out_(out) {}
    bool put(char c)
    {
        if (written_ >= Index(out_.size()))
            return false;
        out_[written_++] = c;
        return true;
    }
    bool put(const char *text)
    {
        // Text goes in character by character, so a buffer that fills up may end with only part of
        // a line break.
        for (; *text; ++text) {
            if (!put(*text))
                return false;
        }
        return true;
    }
    [[nodiscard]] Index written() const { return written_; }

private:
    std::span<char> out_;
    Index written_ = 0;
};

Index encodeBase64Text(QByteArrayView bytes, std::span<char> out, Index lineLength, const char *alphabet, const char *lineBreak)
{
    Base64Writer writer(out);
    Index lineCount = 0;
    auto putChar = [&](char c) {
        if (!writer.put(c))
            return false;
        // Padding counts towards the line, the break itself does not. The break follows as soon as
        // a line is complete, without looking whether more data comes.
        if (lineLength > 0 && ++lineCount == lineLength) {
            lineCount = 0;
            return writer.put(lineBreak);
        }
        return true;
    };
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const Index size = bytes.size();
    for (Index i = 0; i < size; i += 3) {
        const Index left = size - i;
        const unsigned b0 = data[i];
        const unsigned b1 = left > 1 ? data[i + 1] : 0;
        const unsigned b2 = left > 2 ? data[i + 2] : 0;
        // Missing bytes were read as 0 and their characters become "=". The single byte 77 gives
        // 77 >> 2 = 19, "T", then (77 & 3) << 4 = 16, "Q", so the text is "TQ==".
        const char group[4] = {alphabet[b0 >> 2], alphabet[((b0 & 3) << 4) | (b1 >> 4)],
                               left > 1 ? alphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=',
                               left > 2 ? alphabet[b2 & 63] : '='};
        for (char c : group) {
            if (!putChar(c))
                return writer.written();
        }
    }
    return writer.written();
}

bool decodeBase64Text(QByteArrayView text, std::span<std::uint8_t> out, Index &count, const Base64DecodeTable &table)
{
    // Resets the caller's count, whereas the JSON encoder adds to it.
    count = 0;
    unsigned values[4] = {};
    int filled = 0;
    auto emit = [&](int byteCount) {
        // The room is checked for the whole group, so a group is written completely or not at all.
        // After a failure count still covers the groups written before it.
        if (count + byteCount > Index(out.size()))
            return false;
        const std::uint8_t decoded[3] = {std::uint8_t((values[0] << 2) | (values[1] >> 4)),
                                         std::uint8_t(((values[1] & 15) << 4) | (values[2] >> 2)),
                                         std::uint8_t(((values[2] & 3) << 6) | values[3])};
        for (int k = 0; k < byteCount; ++k)
            out[count++] = decoded[k];
        return true;
    };
    for (const char c : text) {
        const std::int8_t value = table[static_cast<unsigned char>(c)];
        if (value == kBase64Skip)
            continue;
        if (value == kBase64Invalid)
            return false;
        // After a complete group filled is 0, so "TWFu=" is refused although its three bytes are
        // already written and counted.
        if (value == kBase64Pad) {
            // Padding ends the data: "xx=" gives one byte, "xxx=" two; the rest is ignored.
            if (filled < 2)
                return false;
            // Values of the previous group may still stand in later places, but the bytes emitted
            // draw only on the filled ones. For "TQ==" that is (19 << 2) | (16 >> 4) = 77.
            values[filled] = 0;
            return emit(filled - 1);
        }
        values[filled++] = unsigned(value);
        if (filled == 4) {
            if (!emit(3))
                return false;
            filled = 0;
        }
    }
    // A final group written without padding.
    if (filled == 1)
        return false;
    // Two or three characters hold one or two whole bytes, so "TQ" gives 77 just as "TQ==" does. A
    // lone character has only six bits, too few for a byte.
    if (filled > 1) {
        for (int k = filled; k < 4; ++k)
            values[k] = 0;
        return emit(filled - 1);
    }
    return true;
}

} // namespace

Index clvBase64EncodedLength(Index byteCount, Index lineLength, Index breakLength)
{
    if (byteCount <= 0)
        return 0;
    // Rounds up to whole groups: 100 bytes make 34 groups, 136 characters. With lines of 76 one
    // line is complete, so a one-byte break brings the total to 137.
    const Index characters = (byteCount + 2) / 3 * 4;
    return characters + (lineLength > 0 ? characters / lineLength * breakLength : 0);
}

Index clvBase64DecodedCapacity(Index textLength)
{
    // An upper bound, since padding and skipped characters are counted as data: "TQ==" asks for 3
    // bytes and yields 1.
    return textLength <= 0 ? 0 : (textLength + 3) / 4 * 3;
}

Index clvBase64Encode(QByteArrayView bytes, std::span<char> out, Index lineLength)
{
    return encodeBase64Text(bytes, out, lineLength, kStandardAlphabet, "\n");
}

void clvBase64EncodeJSON(QByteArrayView bytes, std::span<char> out, Index lineLength, Index &count)
{
    // Writing begins at the start of out whatever count holds, so a caller adding to earlier text
    // must pass the span that begins after it.
    count += encodeBase64Text(bytes, out, lineLength, kURLSafeAlphabet, kBase64JSONLineBreak);
}

bool clvBase64Decode(QByteArrayView text, std::span<std::uint8_t> out, Index &count)
{
    return decodeBase64Text(text, out, count, kStandardDecode);
}

bool clvBase64DecodeJSON(QByteArrayView text, std::span<std::uint8_t> out, Index &count)
{
    return decodeBase64Text(text, out, count, kJSONDecode);
}

} // namespace velloran
