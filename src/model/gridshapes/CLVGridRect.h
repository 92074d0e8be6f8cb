// The grid rectangle: a rectangle ruled with evenly spaced horizontal and vertical lines, each
// family with its interval (points), its phase (a fraction of the interval) and its switch, and
// five knobs of its own that edit them on the canvas: the second line of each family (its
// interval), the first line beside the rectangle (its phase) and the crossing of the two second
// lines (both intervals). The horizontal lines are measured up from the lower (maximum-y) edge,
// the vertical ones from the left edge. The lines are stroked in the style's line colour, width
// and dash whether or not the style draws its line, which governs the outline alone.
#pragma once

#include "model/gridshapes/GridRectangleRole.h"
#include "model/gridshapes/CLVGridShape.h"

#include <array>

namespace velloran {

inline constexpr char kCLVGridRectClassName[] = "CLVGridRect";

// The lines of one family over an extent: the first at the phase, then one every step, never
// on the far edge. No family has more than this many lines: a finer interval is drawn coarser.
inline constexpr double kGridRectMaxLines = 2000;
inline constexpr double kGridRectMinStep = 0.2;
// The interval of a new grid's families, and of a stored one that names none.
inline constexpr double kGridRectDefaultInterval = 36;

class CLVGridRect : public CLVGridShape, public GridRectangleRole {
public:
    CLVGridRect();
    explicit CLVGridRect(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == GridRectangleRole::kRoleId ? roleAs<GridRectangleRole>(this) : CLVGridShape::roleFor(id);
    }

    // --- the lines --------------------------------------------------------------------------------
    [[nodiscard]] double hPhaseGrid() const override { return hPhase_; }
    void setHPhaseGrid(double phase) override { hPhase_ = phase; }
    [[nodiscard]] double hIntervalGrid() const override { return hInterval_; }
    void setHIntervalGrid(double interval) override { hInterval_ = interval; }
    [[nodiscard]] double vPhaseGrid() const override { return vPhase_; }
    void setVPhaseGrid(double phase) override { vPhase_ = phase; }
    [[nodiscard]] double vIntervalGrid() const override { return vInterval_; }
    void setVIntervalGrid(double interval) override { vInterval_ = interval; }
    [[nodiscard]] bool hasHorizontalGrid() const override { return hasHorizontal_; }
    void setHasHorizontalGrid(bool flag) override { hasHorizontal_ = flag; }
    [[nodiscard]] bool hasVerticalGrid() const override { return hasVertical_; }
    void setHasVerticalGrid(bool flag) override { hasVertical_ = flag; }
    // Each family's lines, one move and one line element per line, as last built.
    [[nodiscard]] const BezierPath &hGridPathForDrawing() const { return hGridPath_; }
    [[nodiscard]] const BezierPath &vGridPathForDrawing() const { return vGridPath_; }
    void bezCreateHGridWithRect(const Rect &rect);
    void bezCreateVGridWithRect(const Rect &rect);
    // Both families, then the outline.
    void bezCreateWithRect(const Rect &rect) override;
    void didChange() override;
    // The horizontal lines, then the vertical ones.
    [[nodiscard]] std::vector<const BezierPath *> gridLinePaths() const override { return {&hGridPath_, &vGridPath_}; }
    // Every line, horizontal then vertical; none with both families off.
    [[nodiscard]] std::optional<BezierPath> svgGridDrawPath() const override;

    // --- drawing, hits, knobs ----------------------------------------------------------------------
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    [[nodiscard]] Index nKnobs() const override { return CLVRectangle::nKnobs() + 5; }
    [[nodiscard]] Index hIntervalKnob() const { return CLVRectangle::nKnobs() + 1; }
    [[nodiscard]] Index vIntervalKnob() const { return CLVRectangle::nKnobs() + 2; }
    [[nodiscard]] Index hPhaseKnob() const { return CLVRectangle::nKnobs() + 3; }
    [[nodiscard]] Index vPhaseKnob() const { return CLVRectangle::nKnobs() + 4; }
    [[nodiscard]] Index combinedIntervalKnob() const { return CLVRectangle::nKnobs() + 5; }
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    [[nodiscard]] Point pointForKnob(Index knob) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    Rect generateSelectedBounds() override;
    void drawHandlesInView(GraphicViewHost *view) override;
    void moveBoundsWithVector(double dx, double dy) override;
    void transformGraphic(const CLVAffineTrans &transform) override;
    DragCreation beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press, const Rect &visibleRect,
                                   const std::function<Point(Point)> &snap) override;

    [[nodiscard]] bool acceptsScalingTransform() const override { return true; }

    // --- storing and SVG ---------------------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;
private:
    enum class GridKnob { HInterval, VInterval, HPhase, VPhase, Combined };
    [[nodiscard]] std::optional<GridKnob> gridKnobOf(Index knob) const;
    [[nodiscard]] Rect &knobRect(GridKnob knob) { return knobRects_[static_cast<std::size_t>(knob)]; }
    void resizeHInterval(Point &vector);
    void resizeVInterval(Point &vector);
    void resizeHPhase(Point &vector);
    void resizeVPhase(Point &vector);
    void buildKnobRects();

    bool hasHorizontal_ = true;
    double hPhase_ = 0;
    double hInterval_ = kGridRectDefaultInterval;
    bool hasVertical_ = true;
    double vPhase_ = 0;
    double vInterval_ = kGridRectDefaultInterval;
    BezierPath hGridPath_;
    BezierPath vGridPath_;
    std::array<Rect, 5> knobRects_{};
};

} // namespace velloran
