/*
 * Checks that a cursor loader makes a kind's cursor from a PNG in its bundle, tries again after a
 * failure and keeps the cursor once it is made. The bundles are mostly temporary folders, so a
 * test decides which picture exists and when. The edge resize cursor works differently: a living
 * owner object makes it available through a free function.
 */
#include "ui/CursorLoader.h"

#include "platform/Bundle.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct CursorLoaderCase {
    const char *name;
    CursorKind kind;
    const char *imageName;
    QPoint hotSpot;
};

const CursorLoaderCase kCursorLoaderCases[] = {
    {"bounds", CursorKind::Bounds, "CLVBoundsCursor", {6, 6}},
    {"paint bucket", CursorKind::PaintBucket, "clvPaintBucketCursor", {23, 23}},
};

TEST(CursorLoaderTest, EachKindFromItsBundleImage)
{
    for (const CursorLoaderCase &row : kCursorLoaderCases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const Bundle bundle(dir.path());
        // One loader goes through all the stages, no file, a broken file and a good one, so a
        // remembered failure would show up at the last.
        CursorLoader loader(bundle);
        EXPECT_FALSE(loader.cursor(row.kind).has_value()); // no image yet

        const QString path = dir.filePath(QLatin1String(row.imageName) + QStringLiteral(".png"));
        {
            QFile broken(path);
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
            broken.write("not a png");
        }
        EXPECT_FALSE(loader.cursor(row.kind).has_value()); // unreadable: asked again next time

        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::black);
        ASSERT_TRUE(image.save(path));
        const std::optional<QCursor> cursor = loader.cursor(row.kind);
        ASSERT_TRUE(cursor.has_value());
        // The hot spot comes from the kind: both rows save the same 32 by 32 picture and expect
        // different points.
        EXPECT_EQ(cursor->hotSpot(), row.hotSpot);
        EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));

        // Made once: a changed image is not read again by the same loader.
        ASSERT_TRUE(QFile::remove(path));
        const std::optional<QCursor> again = loader.cursor(row.kind);
        ASSERT_TRUE(again.has_value());
        // Copies of one pixmap share their cache key, whereas a picture read anew would have
        // another. With the file removed, the cursor can come only from the loader.
        EXPECT_EQ(again->pixmap().cacheKey(), cursor->pixmap().cacheKey());
    }
}

TEST(CursorLoaderTest, KindsDoNotShareImages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("CLVBoundsCursor.png"))));
    const Bundle bundle(dir.path());
    CursorLoader loader(bundle);
    EXPECT_TRUE(loader.cursor(CursorKind::Bounds).has_value());
    // Only the other kind's picture exists, and it must not be used in its place.
    EXPECT_FALSE(loader.cursor(CursorKind::PaintBucket).has_value());
}

// The edge-resize cursor: the shipped image with its hot spot at the centre, given out while its
// owner lives; none without the image.
TEST(CursorLoaderTest, EdgeResizeCursorFromTheShippedImage)
{
    EXPECT_EQ(edgeResizeCursor(), nullptr);
    {
        // The variable has to name the resources folder, or the next check ends the test.
        const EdgeResizeCursor shipped(Bundle(qEnvironmentVariable("VELLORAN_RESOURCES")));
        ASSERT_NE(edgeResizeCursor(), nullptr);
        const QSize size = edgeResizeCursor()->pixmap().size();
        EXPECT_FALSE(size.isEmpty());
        EXPECT_EQ(edgeResizeCursor()->hotSpot(), QPoint(size.width() / 2, size.height() / 2));
    }
    EXPECT_EQ(edgeResizeCursor(), nullptr);
    QTemporaryDir empty;
    // An owner without a picture leaves the pointer null, so callers must test it even while an
    // owner lives.
    const EdgeResizeCursor missing{Bundle(empty.path())};
    EXPECT_EQ(edgeResizeCursor(), nullptr);
}

} // namespace
} // namespace velloran
