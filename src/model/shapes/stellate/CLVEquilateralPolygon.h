// CLVEquilateralPolygon: the regular polygon, n vertices on a circle about the centre, the
// first at the start angle. The first radial shape that draws; every other one derives from it
// and inherits its vertex knobs, transforms and flips unless it says otherwise.
#pragma once

#include "model/shapes/stellate/CLVStellate.h"

namespace velloran {

// Fewer sides than this are refused: the old count stays.
inline constexpr Index kEquilateralPolygonMinimumSides = 3;
// The polygon's vertex knobs are numbered from this one.
inline constexpr Index kStellateFirstKnob = 9;

class CLVEquilateralPolygon : public CLVStellate {
public:
    CLVEquilateralPolygon() = default;
    explicit CLVEquilateralPolygon(const CLVGraphic &source) : CLVStellate(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    // The polygon the class table makes for a new graphic in the bounds; none when it makes none.
    [[nodiscard]] static std::shared_ptr<CLVEquilateralPolygon> defaultGraphicWithZone(const Rect &bounds);
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // Refuses counts below 3; subclasses refuse or adjust counts their outline cannot take.
    void setSidesStellate(Index sides) override;

    // Vertex i, the index wrapped into the count.
    [[nodiscard]] Point apexEPoly(Index index) const override;
    // Vertex 0, lines to the others, closed; reversed when the path is; empty below 3 sides.
    void bezCreate() override;

    // --- knobs: 9 + i is vertex i ---
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? sidesStellate() : 0; }
    [[nodiscard]] Index maxKnobIndex() const override { return nKnobs() + kStellateFirstKnob; }
    [[nodiscard]] Point pointForKnob(Index knob) override { return apexEPoly(knob - kStellateFirstKnob); }
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // The dragged vertex sets the radius and (unless Control is held) the start angle, Shift
    // rounding it to 15 degrees; the vector becomes the movement made.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t) override
    {
        return nullptr;
    }

    // Turns and uniform scales carry the parameters along (centre, first vertex and inside
    // radius mapped); any other scale turns the polygon into a plain path first.
    void transformGraphic(const CLVAffineTrans &transform) override;
    // In place about the centre: only the start angle changes (horizontal pi - s, vertical -s,
    // quarter turns s +- pi/2, both axes s + pi); the pattern flips with it.
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int) const override { return true; }
    // A new regular polygon of half the count (more than 5 sides only), on the same circle.
    [[nodiscard]] bool acceptsHalveVertices() const override { return sidesStellate() > 5; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> halveVertices() override;

    // SVG: the polygon's points, or the path form while an arrow is on (a polygon element takes
    // no arrow heads) or the outline holds curves.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override
    {
        return arrowIsOn() ? svgRepresentationBezier() : CLVStellate::svgElement();
    }

    [[nodiscard]] double sideLengthEPoly() const override;
    // The radius whose polygon has sides of that length; the outline is rebuilt.
    void setRadiusFromSideLength(double side) override;

    // Snapping: the vertices and side mid-points with the centre first; the guideline points of
    // any polygon, but its last one (the closing element's) and one more are the centre.
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override
    {
        return midPointSnappingPointAtIndex(index, true);
    }
    [[nodiscard]] Index guidelinePoints() const override { return CLVStellate::guidelinePoints() + 1; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;

protected:
    // Snapping lines round a closed outline of `vertices` on-path points: line j from point j to
    // point j + 1, the last from the last point back to point 0; none until the outline holds
    // them all.
    [[nodiscard]] Index ringSnappingLines(Index vertices) const;
    void loadRingSnappingLine(Index index, Index vertices, Point *a, Point *b) const;
    // The vertices and mid-points without the centre of the bounds, then the shape's centre last.
    [[nodiscard]] Point centerLastSnappingPoint(Index index) const;
    // A new regular polygon with this shape's attributes, circle and start angle, of that count.
    [[nodiscard]] std::shared_ptr<CLVGraphic> polygonWithSides(Index sides) const;
    // The drag of knob `knob` to the grid-snapped point, the other parameters following; the
    // stars and their kin replace it.
    virtual void moveVertexKnobTo(Index knob, Point point, std::uint64_t modifierFlags);
    // The knob's point plus the vector, snapped by the drawing's grids.
    [[nodiscard]] Point snappedKnobTarget(Index knob, Point vector);
};

} // namespace velloran
