// WallGraphicRole: a wall, whose centre line carries the wall's settings (CLVWallSpec). Taken by
// CLVWallPath and the walls built on it; every other graphic answers none. Callers outside the
// wall kinds (the automation interface's conduit settings) ask graphic.role<WallGraphicRole>()
// for the wall; a new wall kind derives from CLVWallPath.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class CLVWallPath;

class WallGraphicRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::WallGraphic;

    // The wall graphic itself, for the operations written against the kind.
    [[nodiscard]] virtual CLVWallPath &wallGraphic() = 0;
    [[nodiscard]] virtual const CLVWallPath &wallGraphic() const = 0;

protected:
    ~WallGraphicRole() = default;
};

// The wall a graphic is; none for none and for any other graphic.
template <class Graphic>
[[nodiscard]] auto wallGraphicOf(Graphic *graphic) -> decltype(&graphic->template role<WallGraphicRole>()->wallGraphic())
{
    auto *role = graphic ? graphic->template role<WallGraphicRole>() : nullptr;
    return role ? &role->wallGraphic() : nullptr;
}

} // namespace velloran
