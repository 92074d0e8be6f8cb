/*
 * Checks that an image archive keeps its encoded bytes, shares them through a store and gives the
 * picture back. Archives are made from an image, with or without its bytes, or from a stored
 * dictionary. Without a store they are written as a dictionary; with one they become a string,
 * which another archive can resolve only if its own store is set before loading.
 */
#include "model/archive/ArchivedData.h"

#include "model/archive/CLVArchiveStore.h"
#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

QImage testImage(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    image.setDotsPerMeterX(2835); // 72 dpi: a point per pixel
    image.setDotsPerMeterY(2835);
    return image;
}

TEST(ArchivedData, SameBytesAreWrittenOnceAndReadBack)
{
    const QByteArray png = pngDataOfImage(testImage(40, 24, 0xff336699));
    ASSERT_FALSE(png.isEmpty());
    CLVArchiveStore writer;
    std::vector<PlistValue> written;
    for (int i = 0; i < 2; ++i) {
        // Each pass builds its own archive from equal bytes, so the equal replies below come from
        // comparing content and not from writing one object twice.
        std::optional<CLVDataArchive> archive = CLVDataArchive::withImage(testImage(40, 24, 0xff336699), png);
        ASSERT_TRUE(archive);
        EXPECT_EQ(archive->archiveDataTypeKey(), QLatin1String(kDataArchiveTypeDataImage));
        archive->setArchiveStoreRef(&writer);
        written.push_back(archive->propertyListRepresentation());
    }
    ASSERT_TRUE(written[0].isString());
    EXPECT_EQ(written[0], written[1]);

    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(*writer.propertyListRepresentation());
    CLVDataArchive read;
    read.setArchiveStoreRef(&reader);
    read.loadPropertyListRepresentation(written[1]);
    EXPECT_EQ(read.archiveData(), png);
    EXPECT_EQ(read.archiveImage().size(), QSize(40, 24));
    // The type key isn't carried over: the archive that was handed its bytes had the general image
    // key, and the one read back names PNG.
    EXPECT_EQ(read.archiveDataTypeKey(), QLatin1String(kImagePNGDataArchiveKey));
}

TEST(ArchivedData, ImageWithoutBytesIsWrittenAsPng)
{
    CLVDataArchive archive = *CLVDataArchive::withImage(testImage(3, 5, 0x80ff0000));
    EXPECT_EQ(archive.archiveDataTypeKey(), QLatin1String(kImagePNGDataArchiveKey));
    const PlistValue value = archive.propertyListRepresentation();
    ASSERT_TRUE(value.isDictionary());
    const std::optional<CLVDataArchive> back = CLVDataArchive::withImmutablePropertyList(value.toDictionary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->archiveImage().pixel(1, 1), testImage(1, 1, 0x80ff0000).pixel(0, 0));

    CLVDataArchive empty;
    EXPECT_TRUE(empty.propertyListRepresentation().toDictionary().isEmpty());
}

TEST(ArchivedData, StoredDictionaryThatIsNoImage)
{
    struct Case {
        PlistValue value;
        bool created;
    };
    // A missing key is an allowed empty archive, but a present key whose value yields no image
    // refuses creation. The PNG case states its length of 11 because its bytes include zeros, at
    // which a plain C string would end.
    const Case cases[] = {
        {PlistValue(), true}, // no key: an empty archive
        {PlistValue::string(QStringLiteral("not bytes")), false},
        {PlistValue::data(QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)), false}, // truncated PNG
        {PlistValue::data(QByteArray(64, 'z')), false},
        {PlistValue::data(test::archivedGrayColor(0.5f, 1)), false}, // a legacy archive of no image
    };
    for (const Case &c : cases) {
        PlistDictionary stored;
        if (!c.value.isNone())
            stored.insert(QString::fromLatin1(kArchiveDataKey), c.value);
        EXPECT_EQ(CLVDataArchive::withImmutablePropertyList(stored).has_value(), c.created);
    }
}

// Older drawings kept the picture as a legacy archive of an image.
TEST(ArchivedData, LegacyArchivedImage)
{
    const QByteArray legacy = test::archivedEmbeddedBitmap(test::pngTileBytes(6, 4, 0xff00ff00));
    PlistDictionary stored;
    stored.insert(QString::fromLatin1(kArchiveDataKey), PlistValue::data(legacy));
    const std::optional<CLVDataArchive> archive = CLVDataArchive::withImmutablePropertyList(stored);
    ASSERT_TRUE(archive);
    // The legacy bytes stay as they were read and aren't turned into PNG; the picture is decoded
    // from them beside that.
    EXPECT_EQ(archive->archiveData(), legacy);
    EXPECT_EQ(archive->archiveImage().size(), QSize(6, 4));
    EXPECT_EQ(archive->archiveImage().pixel(5, 3), qRgb(0, 255, 0));
    EXPECT_EQ(archive->archiveImage().dotsPerMeterX(), 2835) << "as many points as pixels";
    EXPECT_EQ(archive->archiveDataTypeKey(), QLatin1String(kDataArchiveTypeDataImage));
}

TEST(ArchivedData, MatchingAndBins)
{
    const QByteArray png = pngDataOfImage(testImage(8, 8, 0xff000000));
    const auto withBytes = *CLVDataArchive::withImage(testImage(8, 8, 0xff000000), png);
    const auto sameBytes = *CLVDataArchive::withImage(testImage(8, 8, 0xff000000), QByteArray(png));
    // One extra byte prevents the match although the picture is the same: the bytes decide, not
    // the pixels.
    const auto otherBytes = *CLVDataArchive::withImage(testImage(8, 8, 0xff000000), png + "x");
    EXPECT_TRUE(withBytes.targetMatches(sameBytes));
    EXPECT_FALSE(withBytes.targetMatches(otherBytes));
    EXPECT_EQ(CLVDataArchive::withImage(testImage(100, 60, 0))->archiveData(), pngDataOfImage(testImage(100, 60, 0)));
    // The bin comes from width plus height in points: 100 + 60 = 160, and 160 >> 4 is 10. At 5669
    // dots per metre, or 144 dpi, the same pixels measure 50 by 30 points, and 80 >> 4 gives 5.
    EXPECT_EQ(CLVDataArchive::withImage(testImage(100, 60, 0))->hashIndex(), (160 >> 4) & 0xF);
    QImage at144 = testImage(100, 60, 0);
    at144.setDotsPerMeterX(5669);
    at144.setDotsPerMeterY(5669);
    EXPECT_EQ(CLVDataArchive::withImage(at144)->hashIndex(), (80 >> 4) & 0xF);
    EXPECT_EQ(CLVDataArchive().hashIndex(), 0);
}

} // namespace
} // namespace velloran
