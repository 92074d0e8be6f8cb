// CLVPivotInteractive: the live transform group that turns its members as one about a movable
// pivot point. The members are stored unturned; the group's transform holds the rotation (only
// its linear part L counts) and drawing, hit tests, bounds, knobs, snapping and cutting apply it
// on the fly through the pivot transform K: p -> L(p - P) + P. An outside transform of the whole
// group (flip, scale, rotate command) bakes the rotation into the members instead.
//
// The pivot P lies at fractions (fx, fy) of the master hidden rectangle M (the members' bounds),
// y growing downwards; the pivot reference (a "User Defined" grid reference) holds the fractions.
// Moving the pivot moves the members under it so that the turned drawing stays where it is.
//
// Knobs: 9-12 the arrows at the outline corners 0, 2, 4, 6 (they turn the group about P), 13 the
// pivot handle, 14-19 not offered, 20 and up the knobs of pivot groups nested inside, numbered
// member by member in painting order.
//
// Split: CLVPivotInteractive.cpp (geometry, drawing, transforms, cutting, snapping, archive) and
// CLVPivotHandles.cpp (handles, drags, nodes, tape).
#pragma once

#include "model/graphic/GestureParameterRoles.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/PivotPlacementRole.h"
#include "model/roles/GuideTestRole.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/SnapPointsRole.h"

namespace velloran {

inline constexpr char kCLVPivotInteractiveClassName[] = "CLVPivotInteractive";
inline constexpr char kPivotRefKey[] = "PivotRef";
inline constexpr char kPivotTouchBarIdentifier[] = "com.velloran.rotate.select.one.touchbarID";

class CLVPivotInteractive : public CLVFreeTransformInteractive,
                            public PivotAngleRole,
                            public PivotPlacementRole,
                            public SnapPointsRole,
                            public GuidelinePointsRole,
                            public GuideTestRole {
public:
    static constexpr Index kPivotKnob = 13;
    static constexpr Index kPivotKnobCount = 19;

    // Pivot at the centre, mode Fixed.
    CLVPivotInteractive();

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    [[nodiscard]] InteractiveGroupMode interactiveMode() const override { return InteractiveGroupMode::Pivot; }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        switch (id) {
        case RoleId::PivotAngle:
            return roleAs<PivotAngleRole>(this);
        case RoleId::SnapPoints:
            return roleAs<SnapPointsRole>(this);
        case RoleId::GuidelinePoints:
            return roleAs<GuidelinePointsRole>(this);
        case RoleId::GuideTests:
            return roleAs<GuideTestRole>(this);
        default:
            return id == PivotPlacementRole::kRoleId ? roleAs<PivotPlacementRole>(this)
                                                     : CLVFreeTransformInteractive::roleFor(id);
        }
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyIncludingConnectionsWithZone() const override;
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;

    // Only Fixed and Solid: 821 is kept, anything else stores 822.
    void setGroupEdit(std::int32_t mode) override;
    void setGroupEditInEffect(std::int32_t mode) override;
    [[nodiscard]] std::int32_t groupEditInEffect() const override { return CLVGroup::groupEditInEffect(); }

    // The class's shared centre reference.
    [[nodiscard]] static const std::shared_ptr<const CLVGridRef> &defaultPivotRef();
    [[nodiscard]] const std::shared_ptr<const CLVGridRef> &pivotRef() const { return pivotRef_; }
    void setPivotRef(std::shared_ptr<const CLVGridRef> pivotRef);
    // The fractions of the pivot reference within a rectangle.
    [[nodiscard]] Point pivotFractions() const;
    [[nodiscard]] Point pivotPointForRect(const Rect &rect) const;
    // P, in document coordinates.
    [[nodiscard]] Point pivotPoint() override;
    // K for the current pivot and rotation.
    [[nodiscard]] AffineTransform pivotTransform();
    [[nodiscard]] AffineTransform memberDisplayTransform() override { return pivotTransform(); }
    // The pivot's offset from the centre in fractions of the size (-0.5 the left or top edge).
    [[nodiscard]] double pivotRefAcrossFract() const override { return pivotFractions().x - 0.5; }
    [[nodiscard]] double pivotRefDownFract() const override { return pivotFractions().y - 0.5; }
    void setPivotRefAcrossFract(double fraction) override;
    void setPivotRefDownFract(double fraction) override;
    // Moves the pivot to the fractions and the members under it, so the drawing stays in place.
    void applyPivotRef(double fx, double fy);
    [[nodiscard]] double rotationRadians() const override { return CLVFreeTransformInteractive::rotationRadians(); }
    // Turns the group to the absolute angle.
    void setPivotAngle(double radians) override;

    // The turned outline of a rectangle about its own pivot point; the drawn box turns about P.
    [[nodiscard]] Rect hiddenFreeTransformRect(const Rect &rect) override;
    [[nodiscard]] Rect visibleFreeTransformRect(const Rect &rect) override;
    // The members' snapping paths, and the outlines of the path members, turned by K.
    [[nodiscard]] std::optional<BezierPath> bezPath() const override;
    [[nodiscard]] std::optional<BezierPath> bezPathForSnapping() const override;

    // Bakes the rotation and the transform into the members; the pivot stays on the image of its
    // old point and the grid reference takes the transformed reference.
    void transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow = true) override;
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    [[nodiscard]] bool graphicHitPoint(Point point, double distance) override;
    [[nodiscard]] Rect generateSelectedBounds() override;
    [[nodiscard]] bool graphicIsUnderPoint(Point point) override;
    // One path member only; the pieces of a turned copy, so the member itself is never touched.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;

    [[nodiscard]] bool acceptsMarkCenter() const override { return true; }
    // Passed on to the members that accept it.
    void setMarkCenter(bool flag) override;
    // P, a document position.
    [[nodiscard]] Point markCenterPoint() override { return pivotPoint(); }
    [[nodiscard]] QString preferredTouchBar() const override;

    // --- snapping, on the snapping outline S of n elements ----------------------------------------
    // The members' snapping points and bounds, as in any group.
    [[nodiscard]] Index nSnappingPoints() const override { return snapping().nSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override
    {
        return snapping().snappingPointAtIndex(index);
    }
    [[nodiscard]] Rect snappingBounds() override { return snapping().snappingBounds(); }
    [[nodiscard]] Index guidelinePoints() const override;
    // 0 the pivot; i the point of element i - 1 of S.
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    // 2 the pivot; 8 the two ends of an open outline; 3 the rest; 1 without an outline.
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;
    void hGuideTest(CLVSnap &snap) override { callRootHGuideTest(snap); }
    void vGuideTest(CLVSnap &snap) override { callRootVGuideTest(snap); }
    void oGuideTest(CLVSnap &snap) override { callRootOGuideTest(snap); }
    [[nodiscard]] Index orientSegments() const override { return nSnappingLines(); }
    [[nodiscard]] Index nSnappingLines() const override;
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    // The nearest element point or midpoint of S.
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- handles and drags (CLVPivotHandles.cpp) ---------------------------------------------------
    [[nodiscard]] Index nKnobs() const override { return kPivotKnobCount; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    [[nodiscard]] Index pivotNestedKnobUnderPoint(Point point) override { return knobUnderPoint(point); }
    void drawHandlesInView(GraphicViewHost *view) override;
    void drawNestedPivotHandlesInView(GraphicViewHost *view) override { drawHandlesInView(view); }
    // The pentagon round the point, its first corner at the angle.
    void drawPivotHandleAtPoint(Point point, double angle);
    [[nodiscard]] double pivotHandleSideRadius() const;
    [[nodiscard]] Rect pivotHandleRect() const { return skewHandleRect(4); }
    // The outline drawn through the arrow tips, as last drawn.
    [[nodiscard]] const BezierPath &selectionOutline() const { return transSelectedBoundsPath_; }

    [[nodiscard]] bool anyNestedPivots() const override { return true; }
    [[nodiscard]] Index numberNestedPivotKnobs() const override;
    [[nodiscard]] Point nestedPivotForKnob(Index) override { return pivotPoint(); }
    // The pivot of the nested group that owns nested knob n, in this group's document space.
    [[nodiscard]] Point getNestedPivotForKnob(Index knob);

    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // YES when members turned or resized, NO when a pivot moved.
    bool resizePivotKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The pivot drag: snapped unless Shift (which lands on quarters); refused with an alert, once
    // per drag, for a group 0.4 or less wide or high.
    Index resizePivotByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    Index cacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // A new drag may show the refusal again.
    void beginPivotDrag() { refusalShown_ = false; }

    void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) override;
    void highlightSelectedNodes(std::span<const CLVNode> nodes) override;
    [[nodiscard]] bool editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                std::optional<CLVNode> *conflict) const override;

    void checkTapePivotPoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found);
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found, std::uint64_t flags) override;
    std::int64_t prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo) override;

private:
    [[nodiscard]] AffineTransform pivotTransformConst() const;
    // The rotated outline's bounds of M, the origin of which a pivot move keeps still.
    [[nodiscard]] Rect turnedMasterBounds();
    // Moves the group so that the turned outline's origin returns to where it was.
    void keepTurnedOriginAt(Point origin);

    std::shared_ptr<const CLVGridRef> pivotRef_;
    BezierPath transSelectedBoundsPath_;
    // The refusal of a too small group shows once until the next drag begins.
    bool refusalShown_ = false;
};

} // namespace velloran
