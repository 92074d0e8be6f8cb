/*
 * Decodes images from plain file bytes and from legacy archives wrapping them, expecting a null
 * image for input that holds none, is cut short or exceeds a size limit.
 */
#include "foundation/ArchivedImage.h"

#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::archivedEmbeddedBitmap;
using velloran::test::archivedGrayColor;
using velloran::test::pngTileBytes;

TEST(ArchivedImage, FileBytesAndLegacyArchivesOfImages)
{
    const QByteArray png = pngTileBytes(4, 3, 0xFF0000FF);
    const QImage plain = imageFromArchivedBytes(png);
    EXPECT_EQ(plain.size(), QSize(4, 3));
    EXPECT_TRUE(isPngImageData(png));
    // One byte below the minimum length is refused even though the PNG signature is intact.
    EXPECT_FALSE(isPngImageData(png.left(kArchivedImageMinBytes - 1)));

    const QImage legacy = imageFromArchivedBytes(archivedEmbeddedBitmap(png));
    ASSERT_EQ(legacy.size(), QSize(4, 3));
    // The last pixel of the last row shows that the whole bitmap arrived, with red and blue not
    // swapped.
    EXPECT_EQ(legacy.pixel(3, 2), qRgb(0, 0, 255));
    EXPECT_EQ(legacy.dotsPerMeterX(), 2835) << "a point per pixel";

    EXPECT_TRUE(imageFromArchivedBytes(archivedGrayColor(0.5f, 1)).isNull()) << "an archive of no image";
    EXPECT_TRUE(imageFromArchivedBytes(QByteArray(40, 'x')).isNull());
    EXPECT_TRUE(imageFromArchivedBytes({}).isNull());
    EXPECT_TRUE(imageFromArchivedBytes(png.left(20)).isNull()) << "a truncated PNG";
}

TEST(ArchivedImage, StoredSizeLimitsAreCheckedBeforeDecoding)
{
    const QByteArray png = pngTileBytes(4, 4, 0xFF000000);
    // The limits are inclusive: 4 by 4 is 16 pixels with a side of 4, so 15 pixels or a side of 3
    // refuses it.
    EXPECT_EQ(decodeImageFileBytes(png, 16, 4).size(), QSize(4, 4));
    EXPECT_TRUE(decodeImageFileBytes(png, 15).isNull());
    EXPECT_TRUE(decodeImageFileBytes(png, 16, 3).isNull());
}
