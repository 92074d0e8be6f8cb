// The grid rectangle and hex grid, kinds still to come, as the details drawer sees them:
// rectangles registered as "CLVGridRect" and "CLVHexGrid" that answer GridRectangleRole and
// HexGridRole with plain stored values. `registerGridRoleDoubles` puts their classes in the
// registry, as the kinds will stand there.
#pragma once

#include "model/graphic/CLVGraphicClass.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/details/DetailsPageRoles.h"

namespace velloran::test {

// Each double is a plain rectangle that also inherits a role interface, so code holding only a
// graphic can ask roleFor for the role and read or write the grid settings through it. The
// settings are public fields, which lets a test set one directly and read it through the role, or
// the other way round. Nothing here reaches the registry until registerGridRoleDoubles runs, so a
// test that relies on the registered kinds calls it first.
class GridRectDouble final : public CLVRectangle, public GridRectangleRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        // Built on the first call and kept until the program ends, so every caller gets the same
        // address. Asking the rectangle for its record here also makes sure that one exists first,
        // whatever the order of static initialisation.
        static const CLVGraphicClass graphicClass{.name = "CLVGridRect",
                                                  .superclass = &CLVRectangle::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<GridRectDouble>};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        // Ids other than the grid role's go on to the rectangle; without that, the roles it
        // answers itself would be lost on this double.
        return id == GridRectangleRole::kRoleId ? roleAs<GridRectangleRole>(this) : CLVRectangle::roleFor(id);
    }
    [[nodiscard]] double hIntervalGrid() const override { return hInterval; }
    [[nodiscard]] double vIntervalGrid() const override { return vInterval; }
    [[nodiscard]] double hPhaseGrid() const override { return hPhase; }
    [[nodiscard]] double vPhaseGrid() const override { return vPhase; }
    [[nodiscard]] bool hasHorizontalGrid() const override { return horizontal; }
    [[nodiscard]] bool hasVerticalGrid() const override { return vertical; }
    // The setters store what they are given, with no range check: an interval of 0 or -5 reads
    // back as 0 or -5.
    void setHIntervalGrid(double value) override { hInterval = value; }
    void setVIntervalGrid(double value) override { vInterval = value; }
    void setHPhaseGrid(double value) override { hPhase = value; }
    void setVPhaseGrid(double value) override { vPhase = value; }
    void setHasHorizontalGrid(bool flag) override { horizontal = flag; }
    void setHasVerticalGrid(bool flag) override { vertical = flag; }

    // The horizontal and vertical numbers differ, so code that swaps the two directions shows up.
    // Both flags start true, so a swap of those shows only after a test clears one.
    double hInterval = 10, vInterval = 20, hPhase = 0, vPhase = 0.5;
    bool horizontal = true, vertical = true;
};

class HexGridDouble final : public CLVRectangle, public HexGridRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVHexGrid",
                                                  .superclass = &CLVRectangle::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<HexGridDouble>};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == HexGridRole::kRoleId ? roleAs<HexGridRole>(this) : CLVRectangle::roleFor(id);
    }
    [[nodiscard]] double radiusHexGrid() const override { return radius; }
    [[nodiscard]] double phaseHexGrid() const override { return phase; }
    [[nodiscard]] double extendHexGrid() const override { return extend; }
    [[nodiscard]] double angleHexGrid() const override { return angle; }
    void setRadiusHexGrid(double value) override { radius = value; }
    void setPhaseHexGrid(double value) override { phase = value; }
    void setExtendHexGrid(double value) override { extend = value; }
    void setAngleHexGrid(double value) override { angle = value; }

    // Phase and angle both start at 0; a test that must tell them apart sets one first.
    double radius = 12, phase = 0, extend = 0.25, angle = 0;
};

inline void registerGridRoleDoubles()
{
    registerGraphicClass(GridRectDouble::staticGraphicClass());
    registerGraphicClass(HexGridDouble::staticGraphicClass());
}

} // namespace velloran::test
