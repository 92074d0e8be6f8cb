// CLVWallPath: the base of wall graphics, an open path along the wall's centre line that owns the
// wall's settings (CLVWallSpec). Never created itself; CLVPathPath is the wall along a free
// polyline centre line.
//
// Only the centre line and the settings exist so far: a wall is drawn, hit and exported as its
// centre line. The band of the wall's thickness, its corners, handles and joining with other
// walls come with the wall tools.
#pragma once

#include "model/shapes/CLVPath.h"
#include "model/walls/CLVWallSpec.h"

namespace velloran {

class CLVWallPath : public CLVPath {
public:
    CLVWallPath() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] bool acceptsWallSpec() const override { return true; }
    [[nodiscard]] const CLVWallSpec &wallSpec() const { return wallSpec_; }
    // Keeps a copy of the settings.
    void setWallSpec(const CLVWallSpec &spec) { wallSpec_ = spec; }

    // The inherited dictionary with the settings under "WallSpecification".
    [[nodiscard]] PlistDictionary propertyListRepresentation() override;
    // Stored settings are loaded over the current ones, so keys a file leaves out keep theirs.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    CLVWallSpec wallSpec_;
};

} // namespace velloran
