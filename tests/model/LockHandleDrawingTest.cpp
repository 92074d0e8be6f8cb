// Lock handles by pixels: filled for a free graphic, hollow when it cannot move or its layer is
// locked, the other shape when it cannot be deleted.

#include "attributes/CLVLock.h"
#include "model/graphic/LockHandleDrawing.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

constexpr GraphicsColor kLockHandleBlue{0, 0, 1, 1};

// One 24 x 24 handle at (8, 8) in a 40 x 40 image.
QImage lockHandleImage(const CLVLock &lock, bool layerLock)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    {
        GraphicsContextScope scope(context);
        // Square handles, not outlined.
        drawLockHandleRect(lock, {{8, 8}, {24, 24}}, kLockHandleBlue, layerLock, UserInterfaceStatics{});
    }
    context.finish();
    return image;
}

bool lockHandleBlueAt(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return qAlpha(pixel) > 200 && qBlue(pixel) > 200;
}

TEST(LockHandleDrawing, HandlesShowTheLocks)
{
    CLVMutableLock moveLocked;
    moveLocked.setMoveLock(true);
    CLVMutableLock deleteLocked;
    deleteLocked.setDeleteLock(true);
    struct Row {
        const char *name;
        CLVLock lock;
        bool layerLock;
        bool centreFilled;
        bool cornerPainted;  // the square's corner, outside the circle
    };
    const Row rows[] = {
        {"free: a filled square", CLVLock(), false, true, true},
        {"move-locked: a hollow square", CLVLock(moveLocked), false, false, true},
        {"delete-locked: a filled circle", CLVLock(deleteLocked), false, true, false},
        {"on a locked layer: a hollow circle", CLVLock(), true, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage image = lockHandleImage(row.lock, row.layerLock);
        EXPECT_EQ(lockHandleBlueAt(image, 20, 20), row.centreFilled);
        // A corner of the square outside the circle: of the full rect when filled, of the
        // outline's band when hollow.
        const int corner = row.centreFilled ? 9 : 11;
        EXPECT_EQ(lockHandleBlueAt(image, corner, corner), row.cornerPainted);
        EXPECT_EQ(qAlpha(image.pixel(4, 4)), 0);
    }
    // The hollow outline is a sixth of the handle wide, inset by that width: a ring around x = 12.
    const QImage hollow = lockHandleImage(CLVLock(moveLocked), false);
    EXPECT_TRUE(lockHandleBlueAt(hollow, 12, 20));
    EXPECT_EQ(qAlpha(hollow.pixel(9, 20)), 0);
}

TEST(LockHandleDrawing, PathHandlesAreFilledAndOutlinedWithTheTheme)
{
    UserInterfaceStatics outlined;
    outlined.outlineHandles = true;
    outlined.handleOutlineColor = GraphicsColor{1, 0, 0, 1};
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    {
        GraphicsContextScope scope(context);
        drawLockHandlePath(BezierPath::withRect({{8, 8}, {24, 24}}), kLockHandleBlue, outlined);
        drawLockHandlePath(BezierPath(), kLockHandleBlue, outlined);
    }
    context.finish();
    EXPECT_TRUE(lockHandleBlueAt(image, 20, 20));
    // The red outline, 4 points wide, is centred on the edge.
    EXPECT_EQ(qRed(image.pixel(9, 20)), 255);
    EXPECT_EQ(qRed(image.pixel(6, 20)), 255);
}

} // namespace
} // namespace velloran::test
