// Assertions on geometry that print the value they got.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <gtest/gtest.h>

namespace velloran::test {

// Compares points, rectangles and paths within an absolute tolerance and reports failures through
// GoogleTest. The point and rectangle checks let the test go on after a failure, while the path
// check stops at the first structural mismatch.
inline void expectNearPoint(Point actual, Point expected, double tolerance = 1e-9)
{
    // Each axis is judged alone, so a point wrong in both gives two failures.
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "got (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "got (" << actual.x << ", " << actual.y << ")";
}

inline void expectRectNear(const Rect &actual, const Rect &expected, double tolerance = 1e-9)
{
    EXPECT_TRUE(rectsNear(actual, expected, tolerance))
        << "got (" << actual.minX() << ", " << actual.minY() << ", " << actual.width() << ", " << actual.height()
        << "), expected (" << expected.minX() << ", " << expected.minY() << ", " << expected.width() << ", "
        << expected.height() << ")";
}

// The same element kinds in the same order, each point within the tolerance.
inline void expectPathNear(const BezierPath &actual, const BezierPath &expected, double tolerance)
{
    // Equal counts keep the index valid for both paths. A failed ASSERT leaves only this helper;
    // the calling test continues.
    ASSERT_EQ(actual.elementCount(), expected.elementCount());
    for (Index i = 0; i < actual.elementCount(); ++i) {
        // Adds the element index to failures inside the loop.
        SCOPED_TRACE(i);
        ASSERT_EQ(actual.elementAt(i), expected.elementAt(i));
        const std::span<const Point> a = actual.elementPoints(i);
        const std::span<const Point> b = expected.elementPoints(i);
        // Guards b[k] below, which is indexed by the size of a.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            EXPECT_NEAR(a[k].x, b[k].x, tolerance);
            EXPECT_NEAR(a[k].y, b[k].y, tolerance);
        }
    }
}

} // namespace velloran::test
