// Lock handles by pixels: filled for a free graphic, hollow when it cannot move or its layer is
// locked, the other shape when it cannot be deleted.

#include "attributes/CLVLock.h"
#include "model/graphic/LockHandleDrawing.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

constexpr GraphicsColor kLockHandleBlue{0, 0, 1, 1};

// One 24 x 24 handle at (8, 8) in a 40 x 40 image, not outlined, of the theme's handle shape.
QImage lockHandleImage(const CLVLock &lock, bool layerLock, int handleShape)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    {
        GraphicsContextScope scope(context);
        UserInterfaceStatics statics;
        statics.handleShape = handleShape;
        drawLockHandleRect(lock, {{8, 8}, {24, 24}}, kLockHandleBlue, layerLock, statics);
    }
    context.finish();
    return image;
}

bool lockHandleBlueAt(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return qAlpha(pixel) > 200 && qBlue(pixel) > 200;
}

// Handles are square exactly when the theme's shape is square, swapped by the delete lock; any
// code but the square one (round, or 0 from a shape name no reader knew) draws round handles.
TEST(LockHandleDrawing, HandlesShowTheShapeAndTheLocks)
{
    CLVMutableLock moveLocked;
    moveLocked.setMoveLock(true);
    CLVMutableLock deleteLocked;
    deleteLocked.setDeleteLock(true);
    struct Row {
        const char *name;
        int shape;
        CLVLock lock;
        bool layerLock;
        bool centreFilled;
        bool cornerPainted;  // the square's corner, outside the circle
    };
    const Row rows[] = {
        {"square theme, free: a filled square", kSquareHandleShape, CLVLock(), false, true, true},
        {"square theme, move-locked: a hollow square", kSquareHandleShape, CLVLock(moveLocked), false, false, true},
        {"square theme, delete-locked: a filled circle", kSquareHandleShape, CLVLock(deleteLocked), false, true, false},
        {"square theme, on a locked layer: a hollow circle", kSquareHandleShape, CLVLock(), true, false, false},
        {"round theme, free: a filled circle", kRoundHandleShape, CLVLock(), false, true, false},
        {"round theme, move-locked: a hollow circle", kRoundHandleShape, CLVLock(moveLocked), false, false, false},
        {"round theme, delete-locked: a filled square", kRoundHandleShape, CLVLock(deleteLocked), false, true, true},
        {"round theme, on a locked layer: a hollow square", kRoundHandleShape, CLVLock(), true, false, true},
        {"unknown shape 0, free: round", 0, CLVLock(), false, true, false},
        {"unknown shape 0, delete-locked: square", 0, CLVLock(deleteLocked), false, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage image = lockHandleImage(row.lock, row.layerLock, row.shape);
        EXPECT_EQ(lockHandleBlueAt(image, 20, 20), row.centreFilled);
        // A corner of the square outside the circle: of the full rect when filled, of the
        // outline's band when hollow.
        const int corner = row.centreFilled ? 9 : 11;
        EXPECT_EQ(lockHandleBlueAt(image, corner, corner), row.cornerPainted);
        EXPECT_EQ(qAlpha(image.pixel(4, 4)), 0);
    }
    // The hollow outline is a sixth of the handle wide, inset by that width: a ring around x = 12.
    const QImage hollow = lockHandleImage(CLVLock(moveLocked), false, kSquareHandleShape);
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
