// The rectangle's and the diamond's outlines: built from the defining rectangle, read back from
// a dictionary that holds only "Bounds" and "ReversedPath", and kept sound whatever a file holds.
#include "model/shapes/CLVRectangle.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "ShapeCreationTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velloran {
namespace {

using test::shapeVertices;

// Returns the base pointer that the class-method reader gives for a dictionary assembled here, so
// callers downcast and assert before they use it. No style or lock keys are written; what a test
// sees of the outline comes from the arguments.
std::shared_ptr<CLVGraphic> readShapeDictionary(const char *className, const QString &bounds, bool reversed,
                                                bool withOtherGeometry = false)
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QString::fromLatin1(className)));
    dictionary.insert(QString::fromLatin1(kGraphicBoundsKey), PlistValue::string(bounds));
    // The key is left out altogether when not reversed, so the plain cases also cover a missing
    // direction.
    if (reversed)
        dictionary.insert(QStringLiteral("ReversedPath"), PlistValue::string(QStringLiteral("YES")));
    // A triangle reaching to 500, far outside the bounds the tests pass. A reader that took its
    // outline from here instead of from the bounds would fail the corner comparison.
    if (withOtherGeometry)
        dictionary.insert(QStringLiteral("SVGPath"), PlistValue::string(QStringLiteral("M0 0L500 500L0 500Z")));
    return CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(dictionary), nullptr, nullptr);
}

TEST(RectangleOutline, readFromBoundsPlainAndReversed)
{
    const auto plain = std::dynamic_pointer_cast<CLVRectangle>(
        readShapeDictionary("CLVRectangle", QStringLiteral("{{10, 20}, {30, 40}}"), false, true));
    // Stops the test before the dereferences below, whether the read gave nothing or an object of
    // another class.
    ASSERT_NE(plain, nullptr);
    // The text holds origin and size, so the far corner is 10 + 30 = 40 and 20 + 40 = 60. Vectors
    // compare in order, so this also fixes the starting corner and the direction of travel.
    EXPECT_EQ(shapeVertices(plain->path()), (std::vector<Point>{{10, 20}, {40, 20}, {40, 60}, {10, 60}}));
    EXPECT_TRUE(test::shapeIsClosed(plain->path()));
    EXPECT_TRUE(plain->definingRectValid());
    EXPECT_EQ(plain->definingRect(), (Rect{10, 20, 30, 40}));

    const auto reversed = std::dynamic_pointer_cast<CLVRectangle>(
        readShapeDictionary("CLVRectangle", QStringLiteral("{{10, 20}, {30, 40}}"), true));
    ASSERT_NE(reversed, nullptr);
    const std::vector<Point> corners = shapeVertices(reversed->path());
    // The same four corners, the other way round.
    ASSERT_GE(corners.size(), 4u);
    const std::vector<Point> expected{{10, 20}, {10, 60}, {40, 60}, {40, 20}};
    // The reversed outline may start at whichever corner it likes; the comparison begins where
    // (10, 20) is found. If that corner came second of four, the last step would read index (1 +
    // 3) % 4 = 0.
    const auto start = std::find(corners.begin(), corners.end(), expected[0]);
    ASSERT_NE(start, corners.end());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(corners[(static_cast<std::size_t>(start - corners.begin()) + i) % corners.size()], expected[i]) << i;
    EXPECT_TRUE(test::shapeIsClosed(reversed->path()));
}

TEST(RectangleOutline, writesOnlyBoundsAndDirection)
{
    CLVRectangle rectangle;
    // The direction is set before the outline is built, and must survive the build to be written
    // below.
    rectangle.setReversedPath(true);
    rectangle.bezCreateWithRect({1, 2, 3, 4});
    const PlistDictionary stored = rectangle.propertyListRepresentation();
    EXPECT_TRUE(stored.value(QString::fromLatin1(kGraphicBoundsKey)).isString());
    EXPECT_EQ(stored.value(QStringLiteral("ReversedPath")).toString(), QStringLiteral("YES"));
    // None of the path forms may be present, since the reader rebuilds the outline from bounds and
    // direction.
    for (const char *pathKey : {"SVGPath", "PathArchive", "ClBezierPath", "ClBezPath"})
        EXPECT_TRUE(stored.value(QString::fromLatin1(pathKey)).isNone()) << pathKey;
}

TEST(RectangleOutline, theDiamondRunsThroughTheEdgeMiddles)
{
    const auto diamond = readShapeDictionary("CLVDiamond", QStringLiteral("{{0, 0}, {100, 60}}"), false);
    ASSERT_NE(std::dynamic_pointer_cast<CLVDiamond>(diamond), nullptr);
    // Half of 100 is 50 and half of 60 is 30. The order is fixed too: it starts at the middle of
    // the edge at y = 0 and goes on to the one at x = 100.
    EXPECT_EQ(shapeVertices(std::dynamic_pointer_cast<CLVDiamond>(diamond)->path()),
              (std::vector<Point>{{50, 0}, {100, 30}, {50, 60}, {0, 30}}));
    // A new diamond resizes about its centre.
    const CLVDiamond fresh;
    ASSERT_NE(fresh.clvLock(), nullptr);
    EXPECT_TRUE(fresh.clvLock()->centerLock());
}

TEST(RectangleOutline, theBuilderRebuildsInPlaceAndLeavesTheCaches)
{
    CLVRectangle rectangle;
    rectangle.bezCreateWithRect({0, 0, 10, 10});
    // Plants cached bounds that match the first rectangle and marks them valid, so the second
    // build has something stale to leave alone.
    rectangle.setHiddenBounds({0, 0, 10, 10});
    rectangle.setHiddenBoundsValid(true);
    rectangle.bezCreateWithRect({5, 5, 20, 30});
    // The caller, not the builder, invalidates the caches.
    EXPECT_TRUE(rectangle.hiddenBoundsValid());
    EXPECT_EQ(rectangle.hiddenBounds(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(rectangle.definingRect(), (Rect{5, 5, 20, 30}));
    // After this the cached value no longer counts, and the next hiddenBounds() must give the
    // rebuilt rectangle.
    rectangle.invalidateBounds();
    EXPECT_EQ(rectangle.hiddenBounds(), (Rect{5, 5, 20, 30}));
}

// "Bounds" as a damaged or hostile file may hold them reach the factory's bezCreate as they stand.
TEST(RectangleOutline, badBoundsNeverReachTheBuilders)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Each row pairs a stored rectangle with the one the shape must end up with. A negative size
    // moves the origin: 10 - 30 = -20. A NaN or infinite coordinate becomes 0, while a finite
    // origin stays. If a part is not finite, or origin plus size exceeds the largest double, as
    // 1e308 + 1e308 does, the size collapses to zero.
    const struct {
        const char *name;
        Rect stored;
        Rect sound;
    } rows[] = {
        {"negative size", {10, 20, -30, -40}, {-20, -20, 30, 40}},
        {"NaN width", {10, 20, nan, 40}, {10, 20, 0, 0}},
        {"infinite origin", {inf, 20, 30, 40}, {0, 20, 0, 0}},
        {"NaN everywhere", {nan, nan, nan, nan}, {0, 0, 0, 0}},
        {"sum overflows", {1e308, 1e308, 1e308, 1e308}, {1e308, 1e308, 0, 0}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        for (const CLVGraphicClass *graphicClass : {&CLVRectangle::staticGraphicClass(), &CLVDiamond::staticGraphicClass()}) {
            SCOPED_TRACE(graphicClass->name);
            // The diamond passes this cast as well, so one body serves both classes.
            const auto shape = std::dynamic_pointer_cast<CLVRectangle>(graphicClass->make());
            ASSERT_NE(shape, nullptr);
            // Marked valid, the raw rectangle is what bezCreate() finds, just as after a load.
            shape->setHiddenBounds(row.stored);
            shape->setHiddenBoundsValid(true);
            shape->bezCreate();
            EXPECT_EQ(shape->definingRect(), row.sound);
            // The cleaned rectangle must be written back to the bounds too, or the two would
            // disagree after the build.
            EXPECT_EQ(shape->hiddenBounds(), row.sound);
            // A collapsed rectangle may put its points on its origin; one with width gets a slack
            // of 1e-9 for rounding at the edges.
            for (const Point &p : shapeVertices(shape->path()))
                EXPECT_TRUE(rectContainsPoint(row.sound, p) || p == row.sound.origin
                            || (row.sound.width() > 0 && rectContainsPoint(rectInset(row.sound, -1e-9, -1e-9), p)));
        }
    }
    // The same through a dictionary: a negative size is normalised as the resize does it.
    const auto read = std::dynamic_pointer_cast<CLVRectangle>(
        readShapeDictionary("CLVRectangle", QStringLiteral("{{10, 20}, {-30, -40}}"), false));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->definingRect(), (Rect{-20, -20, 30, 40}));
}

TEST(RectangleOutline, defaultGraphicFillsTheBoxInsideItsStroke)
{
    // The first request has no size and takes 100 by 60 at its own origin; the second keeps its
    // size.
    for (const Rect requested : {Rect{5, 7, 0, 0}, Rect{0, 0, 40, 30}}) {
        const auto shape = std::dynamic_pointer_cast<CLVRectangle>(
            CLVRectangle::staticGraphicClass().defaultGraphicWithZone(requested));
        ASSERT_NE(shape, nullptr);
        const auto &style = shape->graphicStyle();
        const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
        const Size size = requested.width() == 0 ? Size{100, 60} : requested.size;
        EXPECT_EQ(shape->definingRect(), (Rect{requested.minX() + inset, requested.minY() + inset,
                                               size.width - 2 * inset, size.height - 2 * inset}));
    }
}

} // namespace
} // namespace velloran
