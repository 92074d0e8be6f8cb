// The pattern image cache on a clock the test sets: the tiled picture's size and upright rows
// (an arrow tile checked by its pixels, also as drawn), the side limit, reuse and rebuilding,
// equality ignoring row padding, 255 entries with the one used last replaced, the hour's expiry
// at the clean-up and the manager that goes with the last entry.
#include "attributes/CLVPattern.h"
#include "attributes/PatternImageCache.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

using namespace velloran;

namespace {

class PatternImageCacheTest : public ::testing::Test {
protected:
    double now = 1000;
    // A cache of the test's own, on the test's clock.
    PatternImageCache cache{[this] { return now; }};
};

// 5 x 7: an arrow pointing up, black on white: the tip at (2, 0), the head's row (1..3, 1) and
// the shaft (2, 2..6).
QImage arrowTile()
{
    QImage tile(5, 7, QImage::Format_RGB32);
    tile.fill(Qt::white);
    tile.setPixel(2, 0, qRgb(0, 0, 0));
    for (int x = 1; x <= 3; ++x)
        tile.setPixel(x, 1, qRgb(0, 0, 0));
    for (int y = 2; y < 7; ++y)
        tile.setPixel(2, y, qRgb(0, 0, 0));
    return tile;
}

QImage numberedTile(int number)
{
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(qRgb(number & 0xFF, (number >> 8) & 0xFF, 7));
    return tile;
}

TEST_F(PatternImageCacheTest, theTiledPictureCoversTheAreaWithASpareCopyAndStaysUpright)
{
    const QImage tiled = createTiledPatternImage(numberedTile(1), 10, 10);
    EXPECT_EQ(tiled.size(), QSize(16, 16)) << "floor(10 / 4) + 2 copies each way";
    const QImage arrow = arrowTile();
    const QImage arrows = createTiledPatternImage(arrow, 12, 15);
    ASSERT_EQ(arrows.size(), QSize(20, 28));
    for (int y = 0; y < arrows.height(); ++y)
        for (int x = 0; x < arrows.width(); ++x)
            ASSERT_EQ(arrows.pixel(x, y), arrow.pixel(x % 5, y % 7)) << x << ", " << y;
    // Stops at 4096 a side, whatever the area.
    EXPECT_EQ(createTiledPatternImage(numberedTile(1), 1e9, 50).size(), QSize(4096, 56));
    EXPECT_EQ(createTiledPatternImage(QImage(3000, 2, QImage::Format_RGB32), 9000, 0).size(), QSize(3000, 4));
    EXPECT_TRUE(createTiledPatternImage(QImage(), 10, 10).isNull());
}

TEST_F(PatternImageCacheTest, aPatternFillDrawsTheArrowUpright)
{
    // A tile new to the process's cache, also when the test runs again: the arrow's bottom right
    // corner, which no check below reads, takes a shade of white of this run's own.
    static int runs = 0;
    QImage tile = arrowTile();
    tile.setPixel(4, 6, qRgb(255, 255, 254 - (runs++ % 200)));
    CLVMutablePattern pattern;
    pattern.setImagePattern(tile);
    QImage canvas(20, 21, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::red);
    // The process's cache may hold other tests' tiles, never this one.
    const std::size_t keptBefore = patternImageCacheCount();
    ASSERT_LT(keptBefore, kPatternImageCacheCapacity);
    {
        GraphicsContext context(canvas, 1);
        BezierPath path;
        path.appendRect({0, 0, 20, 21});
        pattern.fillPatternWithPath(context, path);
        context.finish();
    }
    EXPECT_EQ(patternImageCacheCount(), keptBefore + 1) << "drawn through the cache";
    EXPECT_TRUE(patternImageCacheHasManager());
    for (const int row : {0, 7, 14}) {
        EXPECT_EQ(canvas.pixel(2, row), qRgb(0, 0, 0)) << "the tip on top, row " << row;
        EXPECT_EQ(canvas.pixel(1, row), qRgb(255, 255, 255)) << row;
        EXPECT_EQ(canvas.pixel(1, row + 1), qRgb(0, 0, 0)) << "the head under it, row " << row;
        EXPECT_EQ(canvas.pixel(1, row + 6), qRgb(255, 255, 255)) << "no head at the bottom, row " << row;
    }
}

TEST_F(PatternImageCacheTest, anEqualTileReusesItsPictureUntilALargerAreaRebuildsIt)
{
    const QImage small = cache.cachedPatternImage(numberedTile(3), 10, 10);
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_TRUE(cache.hasManager());
    // Rows of the same pixels padded differently are the same tile.
    QImage padded(4, 4, QImage::Format_RGB32);
    padded.fill(qRgb(3, 0, 7));
    QImage wide(6, 4, QImage::Format_RGB32);
    wide.fill(qRgb(99, 99, 99));
    const QImage samePixels(wide.bits(), 4, 4, wide.bytesPerLine(), QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        std::memcpy(const_cast<uchar *>(samePixels.constScanLine(y)), padded.constScanLine(y), 16);
    EXPECT_EQ(cache.cachedPatternImage(samePixels, 12, 8).cacheKey(), small.cacheKey()) << "an area it covers";
    const QImage larger = cache.cachedPatternImage(samePixels, 40, 8);
    EXPECT_EQ(larger.size(), QSize(48, 16));
    EXPECT_EQ(cache.count(), 1u) << "rebuilt in its place";
    EXPECT_EQ(cache.cachedPatternImage(numberedTile(3), 1e6, 1e6).size(), QSize(4096, 4096));
    EXPECT_EQ(cache.cachedPatternImage(numberedTile(3), 1e7, 1e7).cacheKey(),
              cache.cachedPatternImage(numberedTile(3), 5000, 9000).cacheKey())
        << "a picture at the side limit covers any larger area: no rebuild at every draw";
    EXPECT_TRUE(cache.cachedPatternImage(QImage(), 10, 10).isNull());
    // Another thread gets a picture of its own and leaves the cache alone.
    QImage elsewhere;
    std::thread([this, &elsewhere] { elsewhere = cache.cachedPatternImage(numberedTile(77), 10, 10); }).join();
    EXPECT_EQ(elsewhere.size(), QSize(16, 16));
    EXPECT_EQ(cache.count(), 1u);
}

TEST_F(PatternImageCacheTest, aFullCacheReplacesTheEntryUsedLastAndKeeps255)
{
    std::vector<qint64> keys;
    for (int i = 0; i < 255; ++i) {
        now = 1000 + i;
        keys.push_back(cache.cachedPatternImage(numberedTile(i), 4, 4).cacheKey());
    }
    EXPECT_EQ(cache.count(), 255u);
    // Tile 10 is used last; the 256th tile takes its place, every other stays.
    now = 2000;
    EXPECT_EQ(cache.cachedPatternImage(numberedTile(10), 4, 4).cacheKey(), keys[10]);
    now = 2001;
    const qint64 newest = cache.cachedPatternImage(numberedTile(1000), 4, 4).cacheKey();
    EXPECT_EQ(cache.count(), 255u);
    for (const int kept : {0, 9, 11, 254}) {
        now += 1;
        EXPECT_EQ(cache.cachedPatternImage(numberedTile(kept), 4, 4).cacheKey(), keys[std::size_t(kept)]) << kept;
    }
    EXPECT_EQ(cache.cachedPatternImage(numberedTile(1000), 4, 4).cacheKey(), newest);
    EXPECT_NE(cache.cachedPatternImage(numberedTile(10), 4, 4).cacheKey(), keys[10]) << "tile 10 was made anew";
    EXPECT_EQ(cache.count(), 255u);
}

TEST_F(PatternImageCacheTest, theCleanUpDropsWhatWasUnusedForAnHourAndTheManagerGoesWithTheLast)
{
    now = 0;
    (void)cache.cachedPatternImage(numberedTile(1), 4, 4);
    now = 2;
    (void)cache.cachedPatternImage(numberedTile(2), 4, 4);
    now = 3599.5;
    cache.cleanCachePatternImage();
    EXPECT_EQ(cache.count(), 2u) << "within the hour";
    now = 3601;
    cache.cleanCachePatternImage();
    EXPECT_EQ(cache.count(), 1u) << "used 3601 seconds ago goes, 3599 seconds ago stays";
    EXPECT_TRUE(cache.hasManager());
    now = 3603;
    cache.cleanCachePatternImage();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_FALSE(cache.hasManager()) << "the timer stops with the last entry";
    (void)cache.cachedPatternImage(numberedTile(1), 4, 4);
    EXPECT_TRUE(cache.hasManager()) << "the next lookup makes a new one";
}

} // namespace
