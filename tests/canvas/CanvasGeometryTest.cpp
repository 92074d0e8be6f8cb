/*
 * Checks the arithmetic between document coordinates and device pixels, with its limits on
 * scrolling and zoom, and the handle sizes derived from the zoom. Zoom is given in percent, so 200
 * means two pixels to a document unit. The geometry tests set canvas, zoom and viewport first,
 * because the scroll origin is held within limits that depend on all three.
 */
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/HandleMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velloran {
namespace {

CanvasGeometry geometryOf(Size canvas, double zoomPercent, Size viewport)
{
    CanvasGeometry geometry;
    geometry.setCanvasSize(canvas);
    geometry.setZoomPercent(zoomPercent);
    geometry.setViewportSize(viewport);
    return geometry;
}

TEST(CanvasGeometry, mapsDocumentPointsToDevicePixelsAboutTheScrollOrigin)
{
    CanvasGeometry geometry = geometryOf({1000, 800}, 200, {400, 300});
    geometry.setScrollOrigin({100, 50});
    // A point is taken relative to the scroll origin and then scaled: (150 - 100) * 2 = 100 and
    // (60 - 50) * 2 = 20.
    EXPECT_EQ(geometry.documentToDevice({100, 50}), (Point{0, 0}));
    EXPECT_EQ(geometry.documentToDevice({150, 60}), (Point{100, 20}));
    EXPECT_EQ(geometry.deviceToDocument({100, 20}), (Point{150, 60}));
    // The viewport in document units: 400 / 2 by 300 / 2, starting at the scroll origin.
    EXPECT_EQ(geometry.clipBounds(), (Rect{{100, 50}, {200, 150}}));
    EXPECT_EQ(geometry.scrollExtent(), (Size{2000, 1600}));
}

TEST(CanvasGeometry, keepsTheViewportOnTheCanvas)
{
    CanvasGeometry geometry = geometryOf({1000, 800}, 100, {400, 300});
    // The viewport covers 400 of the 1000 units, so x stops at 1000 - 400 = 600, and the negative
    // y is raised to 0.
    geometry.setScrollOrigin({900, -20});
    EXPECT_EQ(geometry.scrollOrigin(), (Point{600, 0}));
    // Zooming out until the canvas is smaller than the viewport pins the origin at zero.
    geometry.setZoomPercent(25);
    EXPECT_EQ(geometry.scrollOrigin(), (Point{0, 0}));
    // At 25 % the canvas takes 250 x 200 pixels of a 400 x 300 viewport; the visible part is cut
    // to the canvas, and its centre follows.
    EXPECT_EQ(geometry.visibleRect(), (Rect{{0, 0}, {1000, 800}}));
    EXPECT_EQ(geometry.currentScreenCenter(), (Point{500, 400}));
    geometry.setScrollOrigin({std::nan(""), 3});
    EXPECT_EQ(geometry.scrollOrigin(), (Point{0, 0}));
}

TEST(CanvasGeometry, zoomStaysBetweenOneAndFortyEightThousandPercent)
{
    CanvasGeometry geometry;
    geometry.setZoomPercent(100000);
    EXPECT_EQ(geometry.zoomPercent(), 48000);
    geometry.setZoomPercent(0);
    EXPECT_EQ(geometry.zoomPercent(), 1);
    geometry.setZoomPercent(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(geometry.zoomPercent(), 1);
    // A negative and an infinite extent both become zero.
    geometry.setCanvasSize({-5, std::numeric_limits<double>::infinity()});
    EXPECT_EQ(geometry.canvasSize(), (Size{0, 0}));
}

// Redraw needs every touched pixel, so 15.3 goes down to 15 and 30.75 up to 31; QRect's corner is
// inclusive, hence 30. Scanning rounds to the nearest pixel and converts back to document units.
TEST(CanvasGeometry, alignsRedrawRectanglesOutwardsAndScanRectanglesToTheNearestPixel)
{
    CanvasGeometry geometry = geometryOf({1000, 800}, 150, {400, 300});
    // 10.2 .. 20.5 at 1.5 is 15.3 .. 30.75 pixels.
    EXPECT_EQ(geometry.alignedDeviceRect({{10.2, 10.2}, {10.3, 10.3}}), QRect(QPoint(15, 15), QPoint(30, 30)));
    EXPECT_TRUE(geometry.alignedDeviceRect({{10, 10}, {0, 5}}).isEmpty());
    EXPECT_TRUE(geometry.alignedDeviceRect({{std::nan(""), 10}, {5, 5}}).isEmpty());
    const Rect scanned = geometry.centerScanRect({{10.2, 10.2}, {10.3, 10.3}});
    EXPECT_DOUBLE_EQ(scanned.minX(), 15 / 1.5);
    EXPECT_DOUBLE_EQ(scanned.maxX(), 31 / 1.5);
}

TEST(CanvasGeometry, hugeZoomsDoNotOverflowDeviceRectangles)
{
    CanvasGeometry geometry = geometryOf({1e7, 1e7}, 48000, {400, 300});
    // 5e6 * 480 is 2.4e9 pixels, more than a 32-bit int holds, so an unguarded conversion could
    // turn negative.
    const QRect device = geometry.alignedDeviceRect({{5e6, 5e6}, {10, 10}});
    EXPECT_GT(device.left(), 0);
    EXPECT_GE(device.width(), 0);
}

TEST(HandleMetrics, followTheZoomTable)
{
    struct Row {
        const char *name;
        double zoomPercent;
        double screenPoints;
    };
    // Values between table entries are interpolated: 250 lies midway between 100 and 400 and gives
    // 3.5. Just below 48001 the slope is still 1 / 24000, then the value steps to 13.
    const Row rows[] = {
        {"below the table", 10, 2},       {"at 25 %", 25, 2},           {"at 100 %", 100, 3},
        {"between 100 and 400", 250, 3.5}, {"at 48000 %", 48000, 12},    {"just below 48001", 48000.5, 12 + 0.5 / 24000},
        {"at 48001 and above", 48001, 13}, {"far above", 1e6, 13},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(handleHalfWidthScreenPoints(row.zoomPercent), row.screenPoints, 1e-9);
    }
}

TEST(HandleMetrics, scaleWithTheThemeWithoutCompounding)
{
    HandleMetrics metrics;
    EXPECT_TRUE(metrics.update(100, 1));
    // 3 screen points at 100 %, times 1.15.
    EXPECT_NEAR(metrics.graphicHalfHandleWidth(), 3.45, 1e-12);
    EXPECT_NEAR(metrics.graphicHitDistance(), 12, 1e-12);
    EXPECT_NEAR(metrics.graphicHalfHandleBoundsWidth(), 5, 1e-12);
    // The same zoom again changes nothing: the stored values are not scaled a second time.
    EXPECT_FALSE(metrics.update(100, 1));
    EXPECT_NEAR(metrics.graphicHalfHandleWidth(), 3.45, 1e-12);
    EXPECT_TRUE(metrics.update(50, 1));
    // 50 % lies 25 / 75 of the way from 25 % to 100 %; dividing by 0.5 turns screen points into
    // document units.
    EXPECT_NEAR(metrics.graphicHalfHandleWidth(), (2 + 25.0 / 75) / 0.5 * 1.15, 1e-12);
    // A large theme narrows the hit distance to a multiple of the handle.
    metrics.update(100, 2);
    EXPECT_NEAR(metrics.graphicHitDistance(), metrics.graphicHalfHandleWidth() * 2, 1e-12);
    metrics.update(100, 0.5);
    // The product is 12, the same distance as at a theme scale of 1.
    EXPECT_NEAR(metrics.graphicHitDistance(), 12 * 0.5 * 2, 1e-12);
}

} // namespace
} // namespace velloran
