// CLVEquilateralPolygon: the regular polygon, n vertices on a circle about the centre, the
// first at the start angle. Only what other shapes need of it is built here: its parameters,
// their stored keys (read and written exactly as the radial shapes store them) and the outline
// builder, the side-count rules the stellate tools palette steps by, and the count a new one
// starts with. Knob drags, the creation drag, named parameters and the arc-sided variants come
// with the radial shapes.
#pragma once

#include "model/hosts/DetailsDrawerRoles.h"
#include "model/shapes/CLVPolygon.h"

namespace velloran {

class BezierCreationHost;
struct DocumentServices;

// Fewer sides than this are refused: the old count stays.
inline constexpr Index kEquilateralPolygonMinimumSides = 3;
// The stellate palette's count is given to new stellates only up to this; past it they start
// with the class's count.
inline constexpr Index kStellateCreationMaximumSides = 500;
// The count of a new stellate when the palette gives none it can use.
inline constexpr Index kStellateDefaultSides = 5;

class CLVEquilateralPolygon : public CLVPolygon, public StellateDetailsRole {
public:
    CLVEquilateralPolygon() = default;
    explicit CLVEquilateralPolygon(const CLVGraphic &source) : CLVPolygon(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    // The polygon the class table makes for a new graphic in the bounds; none when it makes none.
    [[nodiscard]] static std::shared_ptr<CLVEquilateralPolygon> defaultGraphicWithZone(const Rect &bounds);
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // The setters only store; the caller rebuilds with bezCreate.
    [[nodiscard]] double startAngleStellate() const override { return startAngle_; }
    void setStartAngleStellate(double radians) override { startAngle_ = radians; }
    [[nodiscard]] Index sidesStellate() const override { return sides_; }
    // Refuses counts below 3; subclasses refuse or adjust counts their outline cannot take.
    void setSidesStellate(Index sides) override;
    [[nodiscard]] Point centerStellate() const override { return center_; }
    void setCenterStellate(Point center) override { center_ = center; }
    [[nodiscard]] double radiusStellate() const override { return radius_; }
    void setRadiusStellate(double radius) override { radius_ = radius; }
    [[nodiscard]] double insideRadiusStellate() const override { return insideRadius_; }
    void setInsideRadiusStellate(double radius) override { insideRadius_ = radius; }

    // The count as the stellate palette reads and sets it (undoably, as one value); the setter
    // goes through setSidesStellate, so each class's refusals hold.
    [[nodiscard]] Index stellateSidesNumber() const { return sides_; }
    void setStellateSidesWithNumber(Index sides) { setSidesStellate(sides); }
    // The count one allowed step from the current one: up for a positive step, down otherwise.
    [[nodiscard]] Index stepNSidesStellate(Index step) const override;
    // The count the shape allows for a requested one (nearest in its own sequence).
    [[nodiscard]] Index allowedNSidesForRequestedNSides(Index requested) const override;
    // The count a number-of-points control asking for `value` gives this shape: one above the
    // current count is one allowed step up, one below one allowed step down (so a stepper moves
    // through the shape's own sequence in the direction clicked), any other value the count the
    // shape allows for it.
    [[nodiscard]] Index sidesForControlValue(Index value) const;
    // The count a new stellate of a drawing with these services starts with: the stellate
    // palette's number when the services have one and its number lies in 3..500, else 5.
    [[nodiscard]] static Index creationSidesStellate(const DocumentServices &services);
    // A new polygon filling the rectangle (100 x 100 at its origin when it has no width), inset
    // by half the line width, with the creation count of a graphic without a drawing.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultPolygonInRect(const CLVGraphicClass &graphicClass,
                                                                          const Rect &bounds);

    // Vertex i, the index wrapped into the count.
    [[nodiscard]] Point apexEPoly(Index index) const;
    [[nodiscard]] bool implementsBezCreate() const override { return true; }
    // Vertex 0, lines to the others, closed; reversed when the path is; empty below 3 sides.
    void bezCreate() override;
    [[nodiscard]] Point nativeCenterGraphic() override { return center_; }

    // Drawn out from the centre, in the steps a canvas session takes: the (snapped) press is the
    // centre, each point of the drag the first vertex (Shift's 15-degree steps already applied),
    // the count the creation count; each step is one change. Kept when the radius exceeds four
    // times the distinct distance.
    void beginCenterCreation(CLVDocument *document, Point center);
    void centerCreationTo(Point point);
    // Keys typed while drawing set the count: 3-9 at once, 1 or 2 and a second digit 10-29,
    // Command with a digit 30-39, Control with a digit 40-49. The digit waiting for its second
    // lives in `pending` (-1 when none) from one key to the next; whether the count changed.
    bool centerCreationKey(QStringView charactersIgnoringModifiers, std::uint64_t modifierFlags, int &pending);
    [[nodiscard]] bool endCenterCreation() const { return lastTwoPointsDistinct(); }
    [[nodiscard]] bool lastTwoPointsDistinct() const override;
    // The centre moves with the outline, so that a rebuilt outline stays where it was moved.
    void moveBy(double dx, double dy) override;
    // Turns and uniform scales carry the parameters along (centre, first vertex and inside
    // radius mapped); any other scale turns the polygon into a plain path first.
    void transformGraphic(const CLVAffineTrans &transform) override;
    [[nodiscard]] bool acceptsRotationTransform() const override { return true; }
    [[nodiscard]] bool acceptsScalingTransform() const override { return false; }
    [[nodiscard]] bool acceptsUniformScalingTransform() const override { return true; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForScaling() const override;

    [[nodiscard]] PlistDictionary propertyListRepresentation() override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- the details drawer's radial page (StellateDetailsRole) ---
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] bool acceptsInsideRadius() const override { return false; }
    [[nodiscard]] double sideLengthEPoly() const override;
    // The radius whose polygon has sides of that length; the outline is rebuilt.
    void setRadiusFromSideLength(double side) override;
    // A plain polygon publishes no named parameter.
    [[nodiscard]] QStringList stellateParameterNameStrings() const override { return {}; }
    [[nodiscard]] bool acceptsParameter(const QString &) const override { return false; }
    [[nodiscard]] double valueWithParameter(const QString &) const override { return 0; }
    [[nodiscard]] double verifyValue(double value, const QString &) const override { return value; }
    void setValue(double, const QString &) override {}

private:
    double startAngle_ = 0;
    Index sides_ = 5;
    Point center_;
    double radius_ = 0;
    double insideRadius_ = 0;
};

} // namespace velloran
