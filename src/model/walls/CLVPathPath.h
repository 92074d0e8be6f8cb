// CLVPathPath: a wall whose centre line is a free path of any number of nodes (the conduits of
// the automation interface are these). Its menu name is "Path Path"; drawing one on the canvas
// comes with the wall tools.
#pragma once

#include "model/walls/CLVWallPath.h"

namespace velloran {

class CLVPathPath : public CLVWallPath {
public:
    CLVPathPath() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
};

} // namespace velloran
