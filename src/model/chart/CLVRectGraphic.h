// CLVRectGraphic: the base of the chart shapes whose outline is built inside an axis-parallel
// frame (trapezoids, fixed parallelograms, triangles, box arrows, tear-offs and the families still
// to come). It is a CLVRectangle: the frame is the hidden bounds, the eight frame knobs resize it,
// and the outline is rebuilt from the frame by bezCreateWithRect after every change.
//
// On top of the rectangle:
// - up to two shape parameters A and B, plain doubles that each family maps onto its own stored
//   fractions; stored unchecked by setters and readers (only knob drags and the details drawer's
//   fields clamp), with an undoable setter of both (setAParameterNumber);
// - natural properties for "Make Natural Size": the default parameters, and for families with a
//   natural frame that frame, in memory only;
// - an orientation and flips that replace the shape by another member of its family
//   (classWithFlipSpec); a flip code without a class is refused and leaves the shape as it is;
// - bounds from the frame, a hit test along the drawn outline, snapping along the outline, and the
//   rule that a free rotation first makes a Bezier path of it; SVG writes it as a general path.
//
// The outline convention every member follows (beginChartOutline, finishChartOutline): the
// shape's own path emptied, the outline added (one move, lines and curves), closed unless the
// family draws an open outline, reversed when reversedPath is on, and the given frame kept as the
// defining rectangle. The frame given is the hidden bounds, or the turned frame of a flip.
//
// Knobs 1-8 are the rectangle's; the families number their parameter knobs from 9. nKnobs is 11
// here (a group numbers its members' knobs in blocks of maxKnobIndex), 9 in one-knob families.
#pragma once

#include "model/chart/BoundedShapeParametersRole.h"
#include "model/shapes/CLVRectangle.h"

#include <array>
#include <numbers>
#include <optional>
#include <span>

namespace velloran {

// The directions a chart shape points in (orientationGraphic, radians, y down on the canvas).
inline constexpr double kChartRightOrientAngle = 0;
inline constexpr double kChartDownOrientAngle = std::numbers::pi / 2;
inline constexpr double kChartLeftOrientAngle = std::numbers::pi;
inline constexpr double kChartUpOrientAngle = 3 * std::numbers::pi / 2;

// The natural-properties keys of the parameters.
inline constexpr char kChartAOverlayPropertyKey[] = "A_OverlayProperty";
inline constexpr char kChartBOverlayPropertyKey[] = "B_OverlayProperty";

// A family member's flips: the class each of the flip codes 1 to 5 makes, none where it is refused.
using ChartFlipTable = std::array<const CLVGraphicClass &(*)(), 5>;

class CLVRectGraphic : public CLVRectangle, public BoundedShapeParametersRole {
public:
    static constexpr Index kChartKnobs = 11;
    // The first parameter knob of a family.
    static constexpr Index kFirstParameterKnob = 9;

    CLVRectGraphic() = default;
    explicit CLVRectGraphic(const CLVGraphic &source) : CLVRectangle(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == BoundedShapeParametersRole::kRoleId ? roleAs<BoundedShapeParametersRole>(this)
                                                         : CLVRectangle::roleFor(id);
    }

    // --- parameters: none in the base (no names, values 0, setters ignored) -----------------------

    [[nodiscard]] std::optional<QString> aParameterName() const override { return std::nullopt; }
    [[nodiscard]] std::optional<QString> bParameterName() const override { return std::nullopt; }
    [[nodiscard]] double aParameterValue() const override { return 0; }
    [[nodiscard]] double bParameterValue() const override { return 0; }
    void setAParameterValue(double) override {}
    void setBParameterValue(double) override {}
    [[nodiscard]] virtual double defaultAParameterValue() const { return 0.5; }
    [[nodiscard]] virtual double defaultBParameterValue() const { return 0.1; }
    // Sets both parameters and rebuilds the outline in the frame, registering the former pair
    // with the document's undo manager; it sends no change notice (the caller does).
    void setAParameterNumber(double a, double b);

    // --- natural size ------------------------------------------------------------------------------

    // The default parameters.
    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;
    // The parameters and the frame.
    [[nodiscard]] std::optional<PlistDictionary> currentNaturalProperties() const override;
    // "Bounds" as the rectangle applies it; the parameters through setAParameterNumber (a missing
    // one counts as 0).
    void overlayProperties(const PlistDictionary &properties) override;

    // --- orientation and flips ------------------------------------------------------------------

    [[nodiscard]] double orientationGraphic() const override { return kChartRightOrientAngle; }
    // The class a flip of this code makes; none (the flip is refused) in the base.
    [[nodiscard]] virtual const CLVGraphicClass *classWithFlipSpec(int flipSpec) const;
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int flipSpec) const override { return classWithFlipSpec(flipSpec) != nullptr; }
    [[nodiscard]] bool flipRequiesSwap(int) const override { return true; }
    // A new shape of the flipped class in the flipped frame, with every attribute and parameter
    // of this one (the pattern flipped too); this shape is left as it was, for undo. This shape
    // itself when that flip is refused.
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    // The flip's copy: the path graphic's state; families copy their parameters after it.
    virtual void initWithCLVRectGraphic(const CLVRectGraphic &other) { clvinitWithCLVBez(other); }
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override;
    // A Bezier or continuous Bezier path of the outline with every line raised to a cubic; none
    // when this is one already; the rectangle's conversions otherwise.
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;

    // --- knobs ------------------------------------------------------------------------------------

    [[nodiscard]] Index nKnobs() const override { return kChartKnobs; }
    [[nodiscard]] Index maxKnobIndex() const override { return nKnobs(); }
    // The point of a family's single parameter knob (9); none in the base. A family that answers
    // one has it drawn after the frame handles in theme colour 9, hit-tested before them, and
    // every knob number above it at the frame's origin.
    [[nodiscard]] virtual std::optional<Point> parameterKnobPoint() { return std::nullopt; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    // A chart shape's knobs from 9 are its parameters, no vertices a modifier pulls out of a
    // polygon: a knob drag never replaces the shape.
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t) override
    {
        return nullptr;
    }

    // --- bounds and hit test ------------------------------------------------------------------

    // The frame grown by half the line, united with an active crossover's bounds.
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    // Outside the visible bounds grown by the tolerance, no; a knob of a selected shape; its
    // contained text; the outline within the tolerance plus half the line; else inside when opaque.
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    [[nodiscard]] bool acceptsMarkCenter() const override { return false; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] GraphicList filletWithRadius(double, int, bool) override { return {}; }
    // The measuring tape follows the outline, not the box.
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags) override
    {
        CLVBezier::tapePoint(point, markInfo, radius, found, flags);
    }

    // --- snapping ---------------------------------------------------------------------------------

    // The outline's element points, then the centre.
    [[nodiscard]] Index guidelinePoints() const override;
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    // 2 for a guide point on the centre, 1 for every other.
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;
    // The nearest snapping point, the centre left out.
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override
    {
        return bestSnappingPointDistanceFromPoint(p, pointFound, watchBox, callingGraphic, false);
    }

    // A general path element.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationBezier(); }

protected:
    // The outline convention's two ends: the emptied path to build in, and the close, the
    // reversal and the defining rectangle.
    BezierPath &beginChartOutline();
    void finishChartOutline(const Rect &frame, bool closed = true);
    // A closed outline of straight sides through the vertices.
    void buildChartPolygon(const Rect &frame, std::span<const Point> vertices);
    // Side i of the outline, from the point of element i to the next, the last back to the start;
    // the points are left alone past the sides the outline has.
    void outlineSideAtIndex(Index index, Point *a, Point *b) const;
    // How many sides the outline has.
    [[nodiscard]] Index outlineSides() const;
    // A parameter knob in its theme colour, unless the shape is nested in a matched group.
    void drawParameterKnob(GraphicViewHost *view, Point point, Index themeColor);
    [[nodiscard]] bool parameterKnobUnderPoint(Point knobPoint, Point point) const
    {
        return rectContainsPoint(handleHitRectAtPoint(knobPoint), point);
    }
    // A family's stored fraction: written as number text at the writing's digits; read only when
    // present and finite (an absent or broken key keeps the value).
    static void writeChartFraction(PlistDictionary &propertyList, const char *key, double value,
                                   const ArchiveWriting &writing);
    static void readChartFraction(const PlistDictionary &propertyList, const char *key, double &value);
    // The class the table names for the flip code; none outside 1-5 or where the table has none.
    [[nodiscard]] static const CLVGraphicClass *classFromFlipTable(const ChartFlipTable &table, int flipSpec);
    // The parameters as natural properties.
    [[nodiscard]] PlistDictionary parameterProperties(double a, double b) const;
};

// Declares a member class of a family: its class table, the conversion constructor, and the form
// its family's base draws (the family's form type, and the function that answers it).
#define VELLORAN_CHART_MEMBER(Kind, Base, FormType, formFunction, Form)                                           \
    class Kind : public Base {                                                                                   \
    public:                                                                                                      \
        Kind() = default;                                                                                        \
        explicit Kind(const CLVGraphic &source) : Base(source) {}                                                \
        [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();                                        \
        [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }      \
        [[nodiscard]] FormType formFunction() const override { return FormType::Form; }                          \
    };

} // namespace velloran
