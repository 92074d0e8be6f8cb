#include "attributes/GridRefPositions.h"

#include "foundation/LocalizedStrings.h"

#include <array>

namespace velloran {

namespace {

constexpr std::array<const char *, 14> kGridRefPositionNames = {
    "Top Left",     "Top Center",    "Top Right",  "Left Center", "Center",       "Right Center", "Bottom Left",
    "Bottom Center", "Bottom Right", "First Point", "Last Point", "Mouse Down", "User Defined", "None",
};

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
    for (int code = 0; code < none; ++code) {
        if (name == gridRefPositionText(code, localize))
            return static_cast<GridRefPosition>(code);
    }
    return GridRefPosition::TopLeft;
}

} // namespace velloran
