// The reference positions of a rectangle that grid references, numeric pins and hatch anchors
// name, with their stored names (property lists hold the unlocalised names).
#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace velloran {

enum class GridRefPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    LeftCenter = 3,
    Center = 4,
    RightCenter = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    FirstPoint = 9,
    LastPoint = 10,
    MouseDown = 11,
    UserDefined = 12,
    None = 13,
};

// "Top Left" ... "None", localised when asked; a null string for a code outside 0-13.
[[nodiscard]] QString nameFromGridRefPosition(GridRefPosition position, bool localize);
// The code of a name compared in the same localisation, "None" tested first; TopLeft for any
// other text.
[[nodiscard]] GridRefPosition gridRefPositionFromName(QStringView name, bool localize);

// The point of the rectangle a position names, in the canvas's orientation (minY is the top
// edge): Top Left (minX, minY) ... Bottom Right (maxX, maxY); (minX, minY) for codes past 8.
[[nodiscard]] Point rectPointForPosition(GridRefPosition position, const Rect &rect);
// Top Left and Bottom Right, Top Center and Bottom Center, Top Right and Bottom Left, Left Center
// and Right Center swap; First Point to None give Bottom Right; Center and every other code give
// Top Left.
[[nodiscard]] GridRefPosition oppositeRectPosition(GridRefPosition position);
// The first corner, tested Top Left, Top Right, Bottom Right, Bottom Left, within 5 % of
// (width + height) of the point (strictly inside); User Defined when no corner is that near, so
// a caller that found no corner keeps a point of its own.
[[nodiscard]] GridRefPosition rectCornerNearPoint(Point point, const Rect &rect);

} // namespace velloran
