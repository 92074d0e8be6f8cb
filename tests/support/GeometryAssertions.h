// Assertions on geometry that print the value they got.
#pragma once

#include "platform/Geometry.h"

#include <gtest/gtest.h>

namespace velloran::test {

inline void expectRectNear(const Rect &actual, const Rect &expected, double tolerance = 1e-9)
{
    EXPECT_TRUE(rectsNear(actual, expected, tolerance))
        << "got (" << actual.minX() << ", " << actual.minY() << ", " << actual.width() << ", " << actual.height()
        << "), expected (" << expected.minX() << ", " << expected.minY() << ", " << expected.width() << ", "
        << expected.height() << ")";
}

} // namespace velloran::test
