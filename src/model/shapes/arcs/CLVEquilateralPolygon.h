// CLVEquilateralPolygon: the regular polygon, n vertices on a circle about the centre, the
// first at the start angle. Only what other shapes need of it is built here: its parameters,
// their stored keys (read and written exactly as the radial shapes store them) and the outline
// builder. Knob drags, creation, named parameters and the arc-sided variants come with the
// radial shapes.
#pragma once

#include "model/shapes/CLVPolygon.h"

namespace velloran {

// Fewer sides than this are refused: the old count stays.
inline constexpr Index kEquilateralPolygonMinimumSides = 3;

class CLVEquilateralPolygon : public CLVPolygon {
public:
    CLVEquilateralPolygon() = default;
    explicit CLVEquilateralPolygon(const CLVGraphic &source) : CLVPolygon(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // The setters only store; the caller rebuilds with bezCreate.
    [[nodiscard]] double startAngleStellate() const { return startAngle_; }
    void setStartAngleStellate(double radians) { startAngle_ = radians; }
    [[nodiscard]] Index sidesStellate() const { return sides_; }
    void setSidesStellate(Index sides);
    [[nodiscard]] Point centerStellate() const { return center_; }
    void setCenterStellate(Point center) { center_ = center; }
    [[nodiscard]] double radiusStellate() const { return radius_; }
    void setRadiusStellate(double radius) { radius_ = radius; }
    [[nodiscard]] double insideRadiusStellate() const { return insideRadius_; }
    void setInsideRadiusStellate(double radius) { insideRadius_ = radius; }

    // Vertex i, the index wrapped into the count.
    [[nodiscard]] Point apexEPoly(Index index) const;
    [[nodiscard]] bool implementsBezCreate() const override { return true; }
    // Vertex 0, lines to the others, closed; reversed when the path is; empty below 3 sides.
    void bezCreate() override;
    [[nodiscard]] Point nativeCenterGraphic() override { return center_; }

    [[nodiscard]] PlistDictionary propertyListRepresentation() override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    double startAngle_ = 0;
    Index sides_ = 5;
    Point center_;
    double radius_ = 0;
    double insideRadius_ = 0;
};

} // namespace velloran
