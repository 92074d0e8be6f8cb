// CLVRectangle: the axis-parallel rectangle, and the base of every shape drawn inside a box.
// Its outline is never edited point by point: creating, resizing, moving, scaling, flipping,
// typing new bounds and reading from a file all end in one call of the outline builder
// bezCreateWithRect with the new defining rectangle.
//
// The outline protocol, which the shapes drawn in a box override:
// - bezCreateWithRect rebuilds the outline in place in bezPath() (same path object, emptied),
//   honours reversedPath (the outline reversed, then closed), and ends with setValidDefiningRect
//   with the unchanged argument;
// - it sends no didChange and leaves the bounds caches alone: its callers do both;
// - bezCreate builds from the current geometric bounds, made sound first (a negative size is
//   normalised, a non-finite rectangle becomes an empty one at a finite origin), so that no
//   builder ever sees a negative or NaN size, whatever a file held.
//
// A rectangle stores only "Bounds" and "ReversedPath"; the graphic factory calls bezCreate
// after loading. The outline of a plain rectangle runs clockwise on screen from the top-left
// corner (y grows downwards): (x, y), (x + w, y), (x + w, y + h), (x, y + h), closed.
//
// The implementation is split by concern: CLVRectangle.cpp (class, outline, bounds, knobs),
// CLVRectangleCreation.cpp (box and centre-out creation), CLVRectangleTransforms.cpp
// (transforms, flips, conversions, natural size) and CLVRectangleSnapping.cpp (snapping, hit
// test, SVG).
#pragma once

#include "model/shapes/CLVPolygon.h"
#include "model/shapes/RectangleFrameRole.h"

namespace velloran {

class CLVRectangle : public CLVPolygon, public RectangleFrameRole {
public:
    CLVRectangle() = default;
    explicit CLVRectangle(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A new graphic of the class filling the box inset by half the line width (a width of 0
    // gives 100 by 60 at the origin), built by the class's own outline builder.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultRectangleWithBounds(const CLVGraphicClass &graphicClass,
                                                                             const Rect &bounds);
    // The carrier on which gradient swatches are drawn: no fill, no line, the default pattern and
    // shadow, and no outline until one is built.
    [[nodiscard]] static std::shared_ptr<CLVRectangle> genericRectangle();
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == RectangleFrameRole::kRoleId ? roleAs<RectangleFrameRole>(this) : CLVPolygon::roleFor(id);
    }

    // --- the outline protocol -------------------------------------------------------------------

    [[nodiscard]] bool implementsBezCreate() const override { return true; }
    void bezCreateWithRect(const Rect &rect) override;
    void bezCreate() override;
    void setValidDefiningRect(const Rect &rect)
    {
        definingRect_ = rect;
        definingRectValid_ = true;
    }
    [[nodiscard]] const Rect &definingRect() const { return definingRect_; }
    void setDefiningRect(const Rect &rect) { definingRect_ = rect; }
    [[nodiscard]] bool definingRectValid() const { return definingRectValid_; }
    void setDefiningRectValid(bool flag) { definingRectValid_ = flag; }
    // A rectangle fit for an outline builder: a negative size normalised, a non-finite one empty
    // at a finite origin.
    [[nodiscard]] static Rect soundDefiningRect(const Rect &rect);

    // The path graphic's keys, then "Bounds" as the geometry whatever path the file holds.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- bounds ---------------------------------------------------------------------------------

    Rect generateHiddenBounds() override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    void moveBoundsWithVector(double dx, double dy) override;

    // --- creation (CLVRectangleCreation.cpp) ------------------------------------------------------

    // Box creation goes through the polyline steps; a press for which this holds (the creation
    // mode and Option) draws from the centre out instead.
    [[nodiscard]] static bool centerOutCreationWithModifierFlags(const DocumentServices &services,
                                                                 std::uint64_t modifierFlags);
    // The centre-out cursor exactly when "Box Create" is on with Option held, or "Center Out
    // Create" without it; otherwise the graphic core's standard one, asked with no flags.
    [[nodiscard]] static CursorKind creationCursorWithModifierFlags(const DocumentServices &services,
                                                                    std::uint64_t modifierFlags);
    // Centre-out creation, in the steps a canvas session takes: the press at the (snapped)
    // centre, each point of the drag (Shift's constraint already applied; each one change) and
    // the release. With the uniform constraint the result is a square.
    void beginRadiusCreation(CLVDocument *document, Point center);
    void radiusCreationTo(Point center, Point point, bool uniformConstraint);
    // Whether it was drawn out large enough (never after a lost release); drawn from the
    // centre, it keeps resizing about its centre.
    bool endRadiusCreation(bool lost);
    // What the drag spans from the centre to the point: the point is a corner, or with the
    // uniform constraint on the circle the square is drawn in.
    [[nodiscard]] static Rect radiusCreationRect(Point center, Point point, bool uniformConstraint);
    [[nodiscard]] std::unique_ptr<CLVMouseTrail> firstPointBez(Point point) override;
    void movePointAtIndexForCreate(Index index, Point point) override;
    // The creation pivot, process-wide: once set, the pivot; before, the corner of the path's
    // bounds farther from the point on each axis; the zero point with no path.
    [[nodiscard]] Point pivotFromPoint(Point point);
    [[nodiscard]] bool lastTwoPointsDistinct() const override;
    [[nodiscard]] bool doubleBoundsCursorAtCreate() const override { return true; }
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return false; }
    // The release ends the drag: there is no loose corner between clicks.
    [[nodiscard]] bool loosePointFollowsPointer() const override { return false; }
    void addPointBez() override {}
    void removeLastPoint() override {}
    void lastPointBezInView(BezierCreationHost *) override {}
    [[nodiscard]] bool hasLastTickledVertex() const override { return false; }
    [[nodiscard]] bool useBoundsWidthAndHeightForTapeCreate() const override { return true; }
    // The measuring tape finds the rectangle's box edge by edge (CLVGraphic::callTapePoint), not
    // the nearest point of its path.
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags) override
    {
        callTapePoint(point, markInfo, radius, found, flags);
    }

    // --- knobs ------------------------------------------------------------------------------------

    [[nodiscard]] Index nKnobs() const override { return 8; }
    [[nodiscard]] Index maxKnobIndex() const override { return 8; }
    [[nodiscard]] std::uint32_t knobMask() const override { return 0xFFFFFFFF; }
    [[nodiscard]] Point pointForKnob(Index knob) override { return graphicPointForKnob(knob); }
    [[nodiscard]] Index knobUnderPoint(Point point) override { return graphicKnobUnderPoint(point); }
    void drawHandlesInView(GraphicViewHost *view) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) override;
    [[nodiscard]] bool editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                std::optional<CLVNode> *conflict) const override
    {
        return rectBoundsEditKnob(knob, nodes, conflict);
    }
    void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) override { rectSelectNodes(nodes, rect); }
    [[nodiscard]] bool acceptsCenterLock() const override { return true; }

    // --- transforms, flips and conversions (CLVRectangleTransforms.cpp) ---------------------------

    void transformGraphic(const CLVAffineTrans &transform) override;
    void transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t transformProperties) override;
    [[nodiscard]] const char *classForTransformProperties(std::uint32_t transformProperties) const override;
    [[nodiscard]] bool acceptsRotationTransform() const override { return false; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override;
    [[nodiscard]] bool acceptsScalingTransform() const override { return true; }
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int flipSpec) const override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    [[nodiscard]] bool flipRequiesSwap(int) const override { return false; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override;
    [[nodiscard]] double orientationGraphic() const override { return 0; }
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    // Shapes with corner radii take the radius at every corner (or the length cut off each
    // corner); a plain rectangle has none.
    virtual void setCornerRadii(double radius) { (void)radius; }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] bool acceptsMarkCenter() const override { return true; }
    [[nodiscard]] bool acceptsTangentSnapRefine() const override { return false; }
    void loadPathsForTangentCheck(std::vector<BezierPath> &) const override {}
    [[nodiscard]] Index loadTangentCheckAngle(double *, const CLVBezSegment *, Point, Index, Point) override { return 0; }
    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;
    [[nodiscard]] std::optional<PlistDictionary> currentNaturalProperties() const override;
    void overlayProperties(const PlistDictionary &properties) override;

    // --- snapping, hit test and SVG (CLVRectangleSnapping.cpp) -------------------------------------

    [[nodiscard]] Index nSnappingPoints() const override { return 9; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 4; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index orientSegments() const override { return 0; }
    [[nodiscard]] Index guidelinePoints() const override { return 5; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override
    {
        return boundsBestDistanceFromPoint(p, pointFound, watchBox, callingGraphic);
    }
    std::int64_t prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo) override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    // The hit test of shapes whose outline is no box: outside the visible bounds grown by the
    // tolerance, no; a knob of a selected shape; its contained text; the outline within the
    // tolerance plus half the line; else inside when opaque.
    [[nodiscard]] bool outlineHitPoint(Point point, double tolerance);
    // "rect" with "x", "y", "width" and "height"; "path" while an arrow is on.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;

private:
    // The geometric bounds, however they are stored, made sound.
    [[nodiscard]] Rect storedBoundsForOutline();

    Rect definingRect_;
    bool definingRectValid_ = false;
};

// The rhombus through the four edge middles of the defining rectangle: top, right, bottom, left.
// Diamonds resize about their centre unless the user turns the centre lock off.
class CLVDiamond : public CLVRectangle {
public:
    CLVDiamond();
    explicit CLVDiamond(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    void bezCreateWithRect(const Rect &rect) override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    [[nodiscard]] GraphicList filletWithRadius(double, int, bool) override { return {}; }
    [[nodiscard]] Index orientSegments() const override { return CLVPolygon::orientSegments(); }
    [[nodiscard]] Index nSnappingLines() const override { return orientSegments(); }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { loadOrientWithIndex(index, a, b); }
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &,
                                               const CLVGraphic *callingGraphic) override
    {
        return bestPathDistanceFromPoint(p, pointFound, callingGraphic, true);
    }
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return midPointSnappingPointAtIndex(index); }
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationPolygon(); }
};

} // namespace velloran
