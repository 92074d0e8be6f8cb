// CLVRadiusRectangle: the axis-parallel rectangle whose four corners are rounded, each with a
// radius of its own; the base of the rounded rectangle and of the chart shapes with cut,
// inverted and notched corners, which replace only the outline builder and a few answers.
//
// Stored radii against drawn radii: the radii are the user's values and are not limited by the
// rectangle's size. Each outline build limits them for that build only (adjustRadiForRectangle)
// and puts the stored values back, so a rectangle made smaller and then larger again shows its
// radii once more. Only a drag of a bounds knob limits the stored radii themselves.
//
// Corners are numbered in the order the outline visits them (see RoundedRectPath.h): 0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left on the flipped canvas. Every access clamps the
// corner index to 0-3. Knobs 9 to 12 are the centres of the corner arcs.
//
// The implementation is split by concern: CLVRadiusRectangle.cpp (class, radii, dictionary,
// outline, knobs), CLVRadiusRectangleTransforms.cpp (transforms, flips, conversions) and
// CLVRadiusRectangleSnapping.cpp (hit test, snapping, guides, reports, SVG).
#pragma once

#include "model/shapes/CLVRectangle.h"
#include "model/shapes/rounded/CornerRadiiRole.h"

#include <array>

namespace velloran {

// The stored keys of the four radii.
inline constexpr char kRadiusRectangleRadius0Key[] = "CLVRectRadius0";
inline constexpr char kRadiusRectangleRadius1Key[] = "CLVRectRadius1";
inline constexpr char kRadiusRectangleRadius2Key[] = "CLVRectRadius2";
inline constexpr char kRadiusRectangleRadius3Key[] = "CLVRectRadius3";
// The radius every corner starts with.
inline constexpr double kRadiusRectangleDefaultRadius = 10;

class CLVRadiusRectangle : public CLVRectangle, public CornerRadiiRole {
public:
    CLVRadiusRectangle() = default;
    explicit CLVRadiusRectangle(const CLVGraphic &source) : CLVRectangle(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == CornerRadiiRole::kRoleId ? roleAs<CornerRadiiRole>(this) : CLVRectangle::roleFor(id);
    }
    // The palettes' sample shape: shared default attributes, radii 0.02, 0.14, 0.02 and 0.02 of
    // the width, built at the origin with the given size.
    [[nodiscard]] static std::shared_ptr<CLVRadiusRectangle> propertyHolderRadiusRectangleWithSize(double width,
                                                                                                  double height);
    [[nodiscard]] static std::shared_ptr<CLVRadiusRectangle> propertyHolderRadiusRectangle();

    // --- the radius protocol ----------------------------------------------------------------------

    [[nodiscard]] static int limitCornerNumber(int corner) { return corner < 1 ? 0 : corner > 3 ? 3 : corner; }
    [[nodiscard]] double radiusForCorner(int corner) const { return radia_[limitCornerNumber(corner)]; }
    // Stores the radius; no rebuild and no change notice.
    void setRadius(double radius, int corner) { radia_[limitCornerNumber(corner)] = radius; }
    [[nodiscard]] const std::array<double, 4> &radii() const { return radia_; }
    void setCornerRadii(double radius) override { radia_.fill(radius); }
    [[nodiscard]] double cornerRadiusAt(int corner) const override { return radiusForCorner(corner); }
    void setCornerRadiusAt(double radius, int corner) override { setRadius(radius, corner); }
    void setEveryCornerRadius(double radius) override { setCornerRadii(radius); }
    [[nodiscard]] Index tickledCorner() const override { return lastTickledVertex(); }
    void setTickledCorner(Index corner) override { setLastTickledVertex(corner); }
    // When the radii of corners a and b together exceed the side, both are scaled in proportion
    // so that they just fill it.
    void checkRadius(int cornerA, int cornerB, double side);
    // The neighbours along the width, the height, the width and the height, in that order.
    void adjustRadiForRectangle(const Rect &rect);
    // The radius limited to half the width and half the height of the rectangle.
    [[nodiscard]] static double checkForMaxCornerRadius(double radius, const Rect &rect);

    // --- outline ------------------------------------------------------------------------------------

    // The four-radius outline with circular corners, built with the radii limited for this
    // build only; the stored radii are put back afterwards.
    void bezCreateWithRect(const Rect &rect) override;
    // The same build with concave corners; it leaves the defining rectangle alone.
    void drawInvertedRadiusRect(const Rect &rect);

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // A missing key keeps that corner's radius; a value that is not a finite number too.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- knobs ----------------------------------------------------------------------------------------

    [[nodiscard]] Index nKnobs() const override { return 12; }
    [[nodiscard]] Index maxKnobIndex() const override { return 12; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    // The centre of the knob's corner arc, from the stored radii; (x, y) for any other knob.
    [[nodiscard]] Point radiusRectPointForKnob(Index knob);
    // A radius knob wins over a bounds knob at the same place.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    virtual void drawCornerRadiusHandlesInView(GraphicViewHost *view);
    // Bounds knobs resize and limit the stored radii; radius knobs set the corner's radius (all
    // four with Command) from the mean distance to the corner point.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] bool hasLastTickledVertex() const override { return true; }

    // --- transforms, flips and conversions (CLVRadiusRectangleTransforms.cpp) -------------------------

    void transformGraphic(const CLVAffineTrans &transform) override;
    void transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t transformProperties) override;
    [[nodiscard]] const char *classForTransformProperties(std::uint32_t transformProperties) const override;
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override;
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int) const override { return true; }
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    [[nodiscard]] bool flipRequiesSwap(int) const override { return true; }
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] bool acceptsDropVertex(Index) const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    [[nodiscard]] const CLVGraphicClass &classWithInsert() const override;

    // --- hit test, snapping, reports and SVG (CLVRadiusRectangleSnapping.cpp) --------------------------

    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    [[nodiscard]] Index nSnappingPoints() const override { return nRadiusRectSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return radiusRectSnappingPointAtIndex(index); }
    [[nodiscard]] static Index nRadiusRectSnappingPoints() { return 5; }
    // The side middles and the centre; the rounded corners offer no corner points.
    [[nodiscard]] Point radiusRectSnappingPointAtIndex(Index index) const;
    [[nodiscard]] Index guidelinePoints() const override { return 13; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override
    {
        return midPointBoundsBestDistanceFromPoint(p, pointFound, watchBox, callingGraphic);
    }
    void loadPathsForTangentCheck(std::vector<BezierPath> &paths) const override;
    // The outline with its straight cubics turned into lines, for the text export.
    [[nodiscard]] BezierPath bezPathForTextCopee() const;
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationBezier(); }

protected:
    // Closes the outline built in bezPath(), reversed first when the path runs reversed, so that
    // it ends with exactly one close element.
    void closeRadiusOutline();
    // The outline of the kinds that draw their corners otherwise: the path emptied, the radii
    // fitted to the rectangle for this build, the walk appended with the fitted radii and closed,
    // the stored radii put back and the rectangle kept as the defining rectangle.
    using CornerOutlineWalk = void (*)(BezierPath &, const std::array<double, 4> &, const Rect &);
    void buildFittedCornerOutline(const Rect &rect, CornerOutlineWalk walk);

private:
    std::array<double, 4> radia_{kRadiusRectangleDefaultRadius, kRadiusRectangleDefaultRadius,
                                 kRadiusRectangleDefaultRadius, kRadiusRectangleDefaultRadius};
};

} // namespace velloran
