/*
 * Runs the standard and JSON Base64 coders through small wrappers that size the buffers, then
 * compares text and bytes. Encoding goes through encodeStandard and encodeJSON, which also check
 * that the predicted length equals the length written; decodeWith turns a refused text into a
 * marker that the tables can compare. The tests cover the alphabets, padding, line breaks, round
 * trips, rejected input and buffer limits. Only the last test calls the coders directly, because
 * it needs buffers that are too small.
 */
#include "foundation/Base64.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>

#include <string>
#include <vector>

using namespace velloran;

namespace {

QByteArray encodeStandard(const QByteArray &bytes, Index lineLength)
{
    // The buffer has exactly the predicted size, so a wrong prediction shows up as a mismatch with
    // the count written.
    QByteArray out(clvBase64EncodedLength(bytes.size(), lineLength), '\0');
    const Index written = clvBase64Encode(bytes, std::span(out.data(), out.size()), lineLength);
    EXPECT_EQ(written, out.size());
    return out;
}

QByteArray encodeJSON(const QByteArray &bytes, Index lineLength)
{
    // The size of the array includes its terminating zero, which isn't part of the break.
    const Index breakLength = Index(sizeof(kBase64JSONLineBreak) - 1);
    QByteArray out(clvBase64EncodedLength(bytes.size(), lineLength, breakLength), '\0');
    Index count = 5; // the encoder adds to a running count
    clvBase64EncodeJSON(bytes, std::span(out.data(), out.size()), lineLength, count);
    EXPECT_EQ(count - 5, out.size());
    return out;
}

// The decoded bytes, or "<fail>".
QByteArray decodeWith(bool json, const QByteArray &text)
{
    std::vector<std::uint8_t> out(clvBase64DecodedCapacity(text.size()));
    Index count = -1;
    const bool ok = json ? clvBase64DecodeJSON(text, out, count) : clvBase64Decode(text, out, count);
    if (!ok)
        return "<fail>";
    // The capacity is an upper bound, so only the first count bytes are the result.
    return QByteArray(reinterpret_cast<const char *>(out.data()), count);
}

} // namespace

TEST(Base64, AlphabetsDifferOnlyInTheirLastTwoCharacters)
{
    // Six-bit groups 62, 63, 62, 63.
    const QByteArray bytes("\xFB\xFF\xBF", 3);
    EXPECT_EQ(encodeStandard(bytes, 0), "+/+/");
    EXPECT_EQ(encodeJSON(bytes, 0), "-_-_");
    EXPECT_EQ(decodeWith(false, "+/+/"), bytes);
    EXPECT_EQ(decodeWith(true, "-_-_"), bytes);
}

TEST(Base64, PaddingOfTheFinalGroup)
{
    // The fourth byte starts a new group alone: its 8 bits take two characters, and two padding
    // signs fill the group. Five bytes leave two over, hence three characters and one sign.
    EXPECT_EQ(encodeStandard("ABCD", 0), "QUJDRA==");
    EXPECT_EQ(decodeWith(false, "QUJDRA=="), "ABCD");
    EXPECT_EQ(encodeStandard("ABCDE", 0), "QUJDREU=");
    EXPECT_EQ(decodeWith(false, "QUJDREU="), "ABCDE");
    EXPECT_EQ(decodeWith(true, "QUJDREU="), "ABCDE");
}

TEST(Base64, LinesBreakAfterEveryCompleteLine)
{
    // 57 bytes are 19 groups of three, which make 19 * 4 = 76 characters, exactly one line. The
    // break follows even when no text comes after it.
    const QByteArray bytes57(57, 'x');
    const QByteArray line = encodeStandard(bytes57, 0);
    ASSERT_EQ(line.size(), 76);
    EXPECT_EQ(encodeStandard(bytes57, 76), line + "\n");
    EXPECT_EQ(encodeJSON(bytes57, 76), encodeJSON(bytes57, 0) + "\",\n\"");

    const QByteArray bytes58(58, 'x');
    const QByteArray twoLines = encodeStandard(bytes58, 76);
    // One full line, its break of one character, and the padded group of the 58th byte; the
    // unfinished second line gets no break. In JSON the break takes four characters.
    EXPECT_EQ(twoLines.size(), 76 + 1 + 4);
    EXPECT_EQ(twoLines.left(77), line + "\n");
    EXPECT_EQ(encodeJSON(bytes58, 76).size(), 76 + 4 + 4);
}

TEST(Base64, RoundTripsEveryLengthInBothAlphabets)
{
    // A fixed seed gives the same bytes on every run, so a failing length can be reproduced.
    QRandomGenerator random(1957);
    for (int length = 0; length <= 200; ++length) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        // No breaks, a break after every group, and the usual line of 76. When the last line is
        // full, the JSON form ends in an empty string, which the decoder must skip.
        for (Index lineLength : {Index(0), Index(4), Index(76)}) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", lines of " << lineLength);
            EXPECT_EQ(decodeWith(false, encodeStandard(bytes, lineLength)), bytes);
            // A JSON line array as the writer frames it: the caller adds the outer quotes.
            EXPECT_EQ(decodeWith(true, "\"" + encodeJSON(bytes, lineLength) + "\""), bytes);
        }
    }
}

TEST(Base64, DecodingSkipsAndRejects)
{
    struct Case {
        const char *name;
        bool json;
        QByteArray text;
        QByteArray expected;
    };
    // What may be skipped depends on the decoder: white space for the standard one, JSON
    // punctuation for the other. Without padding, two final characters give one byte and three
    // give two, but a single one holds just 6 bits and fails.
    const Case cases[] = {
        {"empty standard", false, "", ""},
        {"empty json", true, "", ""},
        {"standard skips spaces and line ends", false, "QU JD\r\nRA==", "ABCD"},
        {"json skips quotes, commas and line feeds", true, "\"QUJD\",\n\"RA==\"", "ABCD"},
        {"json rejects a tab", true, "QUJD\tRA==", "<fail>"},
        {"json reads the standard alphabet too", true, "+/+/", QByteArray("\xFB\xFF\xBF", 3)},
        {"json reads both alphabets mixed", true, "\"-/+_\"", QByteArray("\xFB\xFF\xBF", 3)},
        {"standard rejects minus", false, "-_-_", "<fail>"},
        {"standard rejects underscore", false, "QUJ_", "<fail>"},
        {"standard rejects a comma", false, "QUJD,RA==", "<fail>"},
        {"standard rejects a quote", false, "\"QUJD\"", "<fail>"},
        {"non-ASCII byte", false, "QU\xC3\xA9JD", "<fail>"},
        {"padding first in a group", false, "=QUJ", "<fail>"},
        {"padding second in a group", false, "Q=UJ", "<fail>"},
        {"text after padding is ignored", false, "QQ==!!not base64", "A"},
        {"unpadded final pair", false, "QUJDRA", "ABCD"},
        {"unpadded final triple", true, "QUJDREU", "ABCDE"},
        {"lone final character", false, "QUJDR", "<fail>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeWith(c.json, c.text), c.expected);
    }
}

TEST(Base64, OutputBuffersAreNeverOverrun)
{
    // The encoder stops at the capacity and says how far it got.
    std::string out(10, '#');
    // Ten bytes need 16 characters; with room for 6 the encoder stops inside the second group, and
    // the remaining # marks show that nothing was written past the span.
    EXPECT_EQ(clvBase64Encode("ABCDEFGHIJ", std::span(out.data(), 6), 0), 6);
    EXPECT_EQ(out, "QUJDRE####");

    // The decoder refuses a result that does not fit rather than cut it short.
    std::uint8_t small[4] = {0, 0, 0, 0xEE};
    Index count = 0;
    // The text decodes to six bytes but the span holds three. The fourth element, outside the
    // span, is a guard that must keep its value.
    EXPECT_FALSE(clvBase64Decode("QUJDREVG", std::span(small, 3), count));
    EXPECT_EQ(small[3], 0xEE);
    // A result that fills the span exactly is accepted.
    EXPECT_TRUE(clvBase64Decode("QUJD", std::span(small, 3), count));
    EXPECT_EQ(count, 3);
}
