/*
 * Checks gzip packing and unpacking in memory. Data from the helpers goes through gzipData and
 * back through gunzipData, which answers an empty optional on failure and can also give an error
 * text and tell whether the size limit was the cause. Packed data is then cut, altered, joined and
 * held to a limit.
 */
#include "foundation/Gzip.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace velloran;

namespace {

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray repetitiveText(qsizetype size)
{
    QByteArray text;
    text.reserve(size);
    for (int i = 0; text.size() < size; ++i)
        text += "<path d=\"M " + QByteArray::number(i % 997) + " 10 L 20 30 Z\"/>\n";
    text.truncate(size);
    return text;
}

// The gzip member of empty input, as any gzip tool writes it.
const QByteArray kGzipOfNothing = QByteArray::fromHex("1f8b080000000000020303000000000000000000");

} // namespace

TEST(Gzip, RoundTripsShortIncompressibleAndLargeData)
{
    const struct {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"one byte", "x"},
        {"ten bytes", "0123456789"},
        {"incompressible", randomBytes(100000, 7)},
        {"large text", repetitiveText(12 << 20)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray packed = gzipData(c.data);
        // A gzip member has a header of at least 10 bytes and a trailer of 8, hence 18.
        ASSERT_GE(packed.size(), 18);
        EXPECT_EQ(quint8(packed[0]), 0x1F);
        EXPECT_EQ(quint8(packed[1]), 0x8B);
        QString error;
        const std::optional<QByteArray> unpacked = gunzipData(packed, kNoGunzipLimit, &error);
        ASSERT_TRUE(unpacked) << error.toStdString();
        EXPECT_TRUE(*unpacked == c.data);
    }
}

TEST(Gzip, EmptyDataAndEmptyMembers)
{
    // The two directions differ for empty data: packing nothing gives no bytes, not an empty
    // member, and unpacking no bytes is an error.
    EXPECT_TRUE(gzipData(QByteArray()).isEmpty());
    EXPECT_FALSE(gunzipData(QByteArray()));
    const std::optional<QByteArray> nothing = gunzipData(kGzipOfNothing);
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->isEmpty());
}

TEST(Gzip, ConcatenatedMembersInflateAsOne)
{
    const std::optional<QByteArray> joined = gunzipData(gzipData("first ") + kGzipOfNothing + gzipData("second"));
    ASSERT_TRUE(joined);
    EXPECT_EQ(*joined, "first second");
}

TEST(Gzip, TruncatedOrCorruptDataIsAnError)
{
    const QByteArray original = repetitiveText(5000) + randomBytes(3000, 11);
    const QByteArray packed = gzipData(original);
    for (qsizetype length = 0; length < packed.size(); ++length) {
        QString error;
        EXPECT_FALSE(gunzipData(packed.left(length), kNoGunzipLimit, &error)) << "cut at " << length;
        EXPECT_FALSE(error.isEmpty());
    }
    // These hit the header's flag byte, the compressed data, the checksum and the stored length:
    // the last eight bytes are four of CRC-32, then four of length. XOR with a non-zero value
    // changes the byte for certain.
    for (qsizetype at : {qsizetype(3), packed.size() / 2, packed.size() - 6, packed.size() - 2}) {
        QByteArray damaged = packed;
        damaged[at] = char(damaged[at] ^ 0x5A);
        EXPECT_FALSE(gunzipData(damaged)) << "byte " << at << " flipped";
    }
    EXPECT_FALSE(gunzipData(packed + "trailing")) << "bytes after the member";
    EXPECT_FALSE(gunzipData(original)) << "not gzip at all";
}

TEST(Gzip, LimitStopsInflationEarly)
{
    // Ten megabytes of zeros pack into a few kilobytes: the shape of a decompression bomb.
    const QByteArray zeros(10 << 20, '\0');
    const QByteArray packed = gzipData(zeros);
    ASSERT_LT(packed.size(), 64 << 10);
    QString error;
    bool beyondLimit = false;
    EXPECT_FALSE(gunzipData(packed, 1 << 20, &error, &beyondLimit));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(beyondLimit);
    // Damage is told from size.
    EXPECT_FALSE(gunzipData(packed.left(packed.size() / 2), zeros.size(), &error, &beyondLimit));
    // The flag was still true from the call above, so this also shows that a later failure resets
    // it.
    EXPECT_FALSE(beyondLimit);
    // The limit is inclusive: one byte less than the data fails, and exactly its size passes.
    EXPECT_FALSE(gunzipData(packed, zeros.size() - 1));
    const std::optional<QByteArray> exact = gunzipData(packed, zeros.size());
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->size(), zeros.size());
    // A limit of 0 allows an empty result and does not mean unlimited.
    EXPECT_TRUE(gunzipData(kGzipOfNothing, 0));
}
