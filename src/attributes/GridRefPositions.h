// The reference positions of a rectangle that grid references, numeric pins and hatch anchors
// name, with their stored names (property lists hold the unlocalised names).
#pragma once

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

} // namespace velloran
