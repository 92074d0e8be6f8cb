// The hex grid: a rectangle filled with a honeycomb of regular hexagons of side r, turned by an
// angle and shifted along it by a phase (a fraction of the period 3r), whose edges can be
// lengthened past the corners by a fraction e of r until the pattern becomes a lattice of
// triangles (e = 2) or shortened to the edges' middles (e < 0). All of its geometry starts at the
// rectangle's lower-left corner. Four knobs edit the radius, phase, angle and extension.
//
// A file can hold a radius so small that the lattice would have billions of pieces: the lattice
// is then built with the radius raised until no family has more than kHexGridMaxLines lines
// across the rectangle, as the grid rectangle caps its lines, and the whole lattice no more than
// kHexGridMaxPieces pieces. The stored radius is kept and written back unchanged (drawnCoarser
// says when this applies). What a stored grid builds is charged to the read's budget before it
// is built; numbers whose lattice cannot be counted (bounds near the largest double) build none.
#pragma once

#include "model/gridshapes/CLVGridShape.h"
#include "model/gridshapes/HexGridRole.h"

#include <array>

namespace velloran {

inline constexpr char kCLVHexGridClassName[] = "CLVHexGrid";
inline constexpr double kHexGridMaxLines = 2000;
inline constexpr double kHexGridMaxPieces = 1'000'000;
// The row spacing of the lattice as a fraction of the radius: √3 / 2.
inline constexpr double kHexGridRowSpacing = 0.8660254037844386;

class CLVHexGrid : public CLVGridShape, public HexGridRole {
public:
    CLVHexGrid();
    explicit CLVHexGrid(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == HexGridRole::kRoleId ? roleAs<HexGridRole>(this) : CLVGridShape::roleFor(id);
    }

    // --- the lattice --------------------------------------------------------------------------------
    [[nodiscard]] double angleHexGrid() const override { return angle_; }
    void setAngleHexGrid(double radians) override { angle_ = radians; }
    [[nodiscard]] double radiusHexGrid() const override { return radius_; }
    void setRadiusHexGrid(double radius) override { radius_ = radius; }
    [[nodiscard]] double phaseHexGrid() const override { return phase_; }
    void setPhaseHexGrid(double phase) override { phase_ = phase; }
    [[nodiscard]] double extendHexGrid() const override { return extend_; }
    void setExtendHexGrid(double extend) override { extend_ = extend; }
    // The radius the lattice is built with: the stored one, or larger for a lattice that would
    // pass the line cap; none draws nothing (a radius that is not a positive number).
    [[nodiscard]] std::optional<double> drawnRadius();
    [[nodiscard]] bool drawnCoarser() const override { return builtRadius_ > radius_; }
    [[nodiscard]] const BezierPath &hexGridPathForDrawing() const { return lattice_; }
    [[nodiscard]] std::vector<const BezierPath *> gridLinePaths() const override { return {&lattice_}; }
    [[nodiscard]] std::optional<BezierPath> svgGridDrawPath() const override;
    void bezCreateWithRect(const Rect &rect) override;
    void didChange() override;

    // --- hits and knobs ----------------------------------------------------------------------------
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    [[nodiscard]] Index nKnobs() const override { return CLVRectangle::nKnobs() + 4; }
    [[nodiscard]] Index radiusHexGridKnob() const { return CLVRectangle::nKnobs() + 1; }
    [[nodiscard]] Index phaseHexGridKnob() const { return CLVRectangle::nKnobs() + 2; }
    [[nodiscard]] Index angleHexGridKnob() const { return CLVRectangle::nKnobs() + 3; }
    [[nodiscard]] Index extendHexGridKnob() const { return CLVRectangle::nKnobs() + 4; }
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    [[nodiscard]] Point pointForKnob(Index knob) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    Rect generateSelectedBounds() override;
    void drawHandlesInView(GraphicViewHost *view) override;
    void moveBoundsWithVector(double dx, double dy) override;
    void transformGraphic(const CLVAffineTrans &transform) override;
    DragCreation beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press, const Rect &visibleRect,
                                   const std::function<Point(Point)> &snap) override;
    [[nodiscard]] bool acceptsScalingTransform() const override { return false; }
    [[nodiscard]] bool acceptsUniformScalingTransform() const override { return true; }

    // --- storing ------------------------------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    enum class HexKnob { Radius, Phase, Angle, Extend };
    [[nodiscard]] std::optional<HexKnob> hexKnobOf(Index knob) const;
    // Each knob's anchor and direction as drawn.
    struct KnobPlace {
        Point anchor;
        double angle = 0;
    };
    [[nodiscard]] KnobPlace knobPlace(HexKnob knob);
    void buildKnobRects();
    void buildLattice(const Rect &rect);
    void appendFamily(Point anchor, double direction, double r, const Rect &bounds);

    double angle_ = 0;
    double radius_ = 20;
    double phase_ = 0;
    double extend_ = 0;
    BezierPath lattice_;
    // The radius the lattice was last built with; 0 for none.
    double builtRadius_ = 0;
    std::array<Rect, 4> knobRects_{};
};

} // namespace velloran
