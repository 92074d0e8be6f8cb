/*
 * Converts reference positions to and from their names, and works out where they lie on a
 * rectangle. One name table, indexed by the position's code, serves both directions, so a name and
 * its code can't drift apart. The geometry rests on the codes too: 0 to 8 run row by row through a
 * three by three grid, which makes finding an opposite plain arithmetic.
 */
#include "attributes/GridRefPositions.h"

#include "foundation/LocalizedStrings.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

// The order must follow the enum's codes, because the code is used as the index.
constexpr std::array<const char *, 14> kGridRefPositionNames = {
    "Top Left",     "Top Center",    "Top Right",  "Left Center", "Center",       "Right Center", "Bottom Left",
    "Bottom Center", "Bottom Right", "First Point", "Last Point", "Mouse Down", "User Defined", "None",
};

// The index isn't checked here; callers keep it within 0 to 13.
QString gridRefPositionText(int index, bool localize)
{
    const QString name = QString::fromLatin1(kGridRefPositionNames[static_cast<std::size_t>(index)]);
    return localize ? clvLocalizedString(name) : name;
}

} // namespace

QString nameFromGridRefPosition(GridRefPosition position, bool localize)
{
    const auto code = static_cast<std::int32_t>(position);
    if (code < 0 || code >= static_cast<std::int32_t>(kGridRefPositionNames.size()))
        return {};
    return gridRefPositionText(code, localize);
}

GridRefPosition gridRefPositionFromName(QStringView name, bool localize)
{
    const int none = static_cast<int>(GridRefPosition::None);
    if (name == gridRefPositionText(none, localize))
        return GridRefPosition::None;
    // Stops short of None, already tested above. If two localised names were equal, the lower code
    // would win.
    for (int code = 0; code < none; ++code) {
        if (name == gridRefPositionText(code, localize))
            return static_cast<GridRefPosition>(code);
    }
    return GridRefPosition::TopLeft;
}

Point rectPointForPosition(GridRefPosition position, const Rect &rect)
{
    switch (position) {
    case GridRefPosition::TopCenter:
        return {rect.midX(), rect.minY()};
    case GridRefPosition::TopRight:
        return {rect.maxX(), rect.minY()};
    case GridRefPosition::LeftCenter:
        return {rect.minX(), rect.midY()};
    case GridRefPosition::Center:
        return {rect.midX(), rect.midY()};
    case GridRefPosition::RightCenter:
        return {rect.maxX(), rect.midY()};
    case GridRefPosition::BottomLeft:
        return {rect.minX(), rect.maxY()};
    case GridRefPosition::BottomCenter:
        return {rect.midX(), rect.maxY()};
    case GridRefPosition::BottomRight:
        return {rect.maxX(), rect.maxY()};
    default:
        return {rect.minX(), rect.minY()};
    }
}

GridRefPosition oppositeRectPosition(GridRefPosition position)
{
    const auto code = static_cast<std::int32_t>(position);
    // Mirroring through the grid's middle turns a code into 8 minus itself: Top Right, 2, becomes
    // 6, Bottom Left. Center would map to itself, so it is left to the last return.
    if (code >= 0 && code <= 8 && code != 4)
        return static_cast<GridRefPosition>(8 - code);
    // The path's own points, the mouse, a point of the user's and no choice all turn to the far
    // corner from the origin.
    if (code >= 9 && code <= 13)
        return GridRefPosition::BottomRight;
    return GridRefPosition::TopLeft;
}

GridRefPosition rectCornerNearPoint(Point point, const Rect &rect)
{
    // A 100 by 60 rectangle gives a reach of 8. On a long thin one two corners can both be in
    // reach, and the order below decides; an empty one at zero size has reach 0 and matches
    // nothing.
    const double reach = 0.05 * (rect.width() + rect.height());
    for (const GridRefPosition corner : {GridRefPosition::TopLeft, GridRefPosition::TopRight, GridRefPosition::BottomRight,
                                         GridRefPosition::BottomLeft}) {
        const Point p = rectPointForPosition(corner, rect);
        if (std::hypot(p.x - point.x, p.y - point.y) < reach)
            return corner;
    }
    return GridRefPosition::UserDefined;
}

} // namespace velloran
