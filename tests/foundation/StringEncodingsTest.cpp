#include "foundation/StringEncodings.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// ASCII text is read without a converter in the encodings that extend ASCII: it must read as the
// encoding's own converter reads it, and bytes past ASCII still go through that converter.
TEST(StringEncodings, asciiReadsAsEachEncodingReadsIt)
{
    QByteArray ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii.append(char(c));
    const std::uint32_t encodings[] = {kStringEncodingUTF8, 5, 9, 11, kStringEncodingWindows1252, 13, 14,
                                       kStringEncodingWindows1250, kStringEncodingMacRoman};
    for (const std::uint32_t encoding : encodings) {
        SCOPED_TRACE(encoding);
        QStringDecoder decoder(stringEncodingName(encoding), QStringDecoder::Flag::Stateless);
        ASSERT_TRUE(decoder.isValid());
        const QString expected = decoder.decode(ascii);
        EXPECT_EQ(decodeWithStringEncoding(ascii, encoding), expected);
        EXPECT_EQ(decodeWithStringEncoding(QByteArrayView(), encoding), QString());
    }
}

TEST(StringEncodings, bytesPastAsciiAreTheEncodingsOwn)
{
    struct Row {
        std::uint32_t encoding;
        const char *bytes;
        const char16_t *text;
    };
    const Row rows[] = {
        {kStringEncodingMacRoman, "Caf\x8e", u"Café"},
        {kStringEncodingWindows1252, "Caf\xe9 \x80", u"Café €"},
        {kStringEncodingWindows1250, "\x8a", u"Š"},
        {kStringEncodingUTF8, "Caf\xc3\xa9", u"Café"},
        {kStringEncodingASCII, "Caf\xe9", nullptr},
        {kStringEncodingUTF8, "Caf\xe9", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bytes);
        const std::optional<QString> text = decodeWithStringEncoding(QByteArrayView(row.bytes), row.encoding);
        if (row.text)
            EXPECT_EQ(text, QString::fromUtf16(row.text));
        else
            EXPECT_FALSE(text);
    }
}

} // namespace
} // namespace velloran
