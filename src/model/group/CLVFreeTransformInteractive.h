// CLVFreeTransformInteractive: the interactive group that shows its member under an arbitrary
// linear transform (rotated, skewed, scaled unevenly or mirrored) without ever changing the
// member.
//
// The free transform is the group's own graphicTransform(); only its linear part L counts, and
// every operation here writes it with translation 0, 0 (a transform read with a translation keeps
// only its linear part). L acts about a centre c: p -> L(p - c) + c, c being the centre of the
// rectangle that is transformed, except that the drawn box turns about the centre of the hidden
// bounds, so that both boxes turn about the same point. The optional extra transform
// (exoTransform, stored under "ExoTransform") collects the transform commands applied to the
// group as a whole and follows, whole, in document coordinates. Neither ever holds a non-finite
// term: such a value read from a file counts as none, and drags along an axis of no size change
// nothing on it.
//
// The outline of a rectangle is the closed eight-point path of FreeTransformGeometry_p.h; the
// transformed outline of the hidden bounds is kept between calls, and its points place the rotate
// handles (corners, knobs 9-12) and skew handles (edge midpoints, knobs 13-16).
//
// Split: CLVFreeTransformInteractive.cpp (bounds, drawing, hit tests, connections, archive) and
// CLVFreeTransformHandles.cpp (handles, drags, rotation accessors, tape).
#pragma once

#include "model/group/CLVInteractive.h"
#include "model/roles/FreeTransformGroupRole.h"
#include "model/roles/TapeRole.h"

#include <array>

namespace velloran {

inline constexpr char kExoTransformKey[] = "ExoTransform";

class CLVFreeTransformInteractive : public CLVInteractive, public FreeTransformGroupRole, public TapeRole {
public:
    // Knobs of the rotate handles (outline corners 0, 2, 4, 6) and skew handles (outline points
    // 1, 5, 3, 7).
    static constexpr Index kFirstRotateKnob = 9;
    static constexpr Index kLastRotateKnob = 12;
    static constexpr Index kFirstSkewKnob = 13;
    static constexpr Index kLastSkewKnob = 16;
    static constexpr Index kExtendedKnobCount = 8;

    CLVFreeTransformInteractive();

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        switch (id) {
        case RoleId::FreeTransformGroup:
            return roleAs<FreeTransformGroupRole>(this);
        case RoleId::Tape:
            return roleAs<TapeRole>(this);
        default:
            return CLVInteractive::roleFor(id);
        }
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyIncludingConnectionsWithZone() const override;

    [[nodiscard]] std::int32_t groupEditInEffect() const override { return kGroupEditFixed; }
    [[nodiscard]] std::int32_t equivalentGroupEdit() const override { return kGroupEditFree; }
    [[nodiscard]] QString graphicDetailsName() const override;
    [[nodiscard]] InteractiveGroupMode interactiveMode() const override { return InteractiveGroupMode::FreeTransform; }
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;
    [[nodiscard]] bool acceptsFreeTransform() const override { return true; }

    // The extra transform; none after creation. A transform with a non-finite term is refused
    // (none is set). Setting invalidates nothing.
    [[nodiscard]] const std::optional<CLVAffineTrans> &exoTransform() const override { return exoTransform_; }
    void setExoTransform(std::optional<CLVAffineTrans> transform);

    // --- bounds ---------------------------------------------------------------------------------
    // The bounds of the transformed outline of a rectangle, kept as the hidden (or visible)
    // outline: L about the centre of the rectangle (of the current hidden bounds for the visible
    // one), then the extra transform.
    [[nodiscard]] virtual Rect hiddenFreeTransformRect(const Rect &rect);
    [[nodiscard]] virtual Rect visibleFreeTransformRect(const Rect &rect);
    // The plain group's bounds become the master rectangles; the answers are their transforms.
    Rect generateHiddenBounds() override;
    Rect generateVisibleBounds() override;
    // Also marks both master rectangles out of date.
    void invalidateBounds() override;
    // The untransformed hidden and drawn bounds, regenerated when out of date.
    [[nodiscard]] Rect masterHiddenRect();
    [[nodiscard]] Rect masterVisibleRect();
    [[nodiscard]] bool masterRectsValid() const;
    // The kept outline of the last bounds computation.
    [[nodiscard]] const BezierPath &transHiddenBoundsPath() const { return transHiddenBoundsPath_; }
    [[nodiscard]] const BezierPath &transVisibleBoundsPath() const { return transVisibleBoundsPath_; }
    // The point rotations are measured about and connection points mapped about: the centre of
    // the hidden bounds.
    [[nodiscard]] virtual Point pivotPoint();
    // 4.5 half-handle widths.
    [[nodiscard]] double groupBorder() const override;

    // The linear part of the free transform (the identity when there is none).
    [[nodiscard]] AffineTransform freeLinearPart() const;
    // Stores the linear part with translation 0, 0; a non-finite one is refused (nothing changes)
    // and answers NO.
    bool setFreeLinearPart(const AffineTransform &linear);
    // Whether there is a free transform and it differs from the identity.
    [[nodiscard]] bool hasFreeTransform() const;
    // The map the members are shown under: what applying the transform does to them.
    [[nodiscard]] AffineTransform memberDisplayTransform() override { return combinedTransform(true); }
    // The members' exact bounds as they are shown: through the map above.
    [[nodiscard]] Rect exactBounds() override;

    // --- what the transform changes --------------------------------------------------------------
    // As a single graphic, tested by its transformed drawn bounds, not through the members.
    void flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag) override;
    // The members move; the kept outlines and the master hidden rectangle follow.
    void moveBy(double dx, double dy) override;
    // Keeps a non-identity extra transform carrying the only member's centre onto the group's.
    void didMoveWithVector(double dx, double dy) override;
    // Through the free transform about the centre of the hidden bounds and the extra transform;
    // nothing for bounds of 0.05 or less or a nearly singular transform.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    // The point mapped back through the free transform; the extra transform is not undone.
    [[nodiscard]] bool graphicHitPoint(Point point, double distance) override;
    void drawLinkTargetBoxInView(GraphicViewHost *view, Index connectionIndex, bool draw, Rect *handleRect) override;
    // The scale goes into the free transform's linear part; the members are not scaled and the
    // hold point does not matter, as the transform acts about the centre.
    void scaleGroupGraphics(const AffineTransform &scale, Point holdPoint, bool includeShadow = true) override;
    // Appended to the extra transform; nothing else changes.
    void transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow = true) override;
    [[nodiscard]] Index connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                                    const CLVGraphic *excludingGraphic) override;
    [[nodiscard]] Point pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec) override;
    void drawLibraryRecord(const Rect &rect) override;
    // The only member when no transform changes it; a text member takes the map the group draws
    // with (so that it stays where the group showed it) and replaces the group; otherwise the
    // group stays.
    void replacementsForSingleElementFreeTransforms(GraphicList &replacements) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // The extra transform is read again from "ExoTransform" (dictionary or matrix text); a missing
    // or unreadable value leaves none.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- handles and drags (CLVFreeTransformHandles.cpp) --------------------------------------------
    void drawHandlesInView(GraphicViewHost *view) override;
    void groupDrawHandlesInView(GraphicViewHost *view, std::int32_t groupEdit) override;
    // The triangles at the corners and the kites at the edge midpoints; their bounds become the
    // hit rectangles of knobs 9 to 16.
    void drawRotateHandlesInView(GraphicViewHost *view);
    [[nodiscard]] std::uint32_t knobMask() const override { return 0xFFFFFFFF; }
    [[nodiscard]] Index nKnobs() const override;
    [[nodiscard]] Index nExtendedKnobs() const { return kExtendedKnobCount; }
    // The group's knob; else the handle rectangles from knob 16 down to 9, as last drawn.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // Knobs up to 8 scale, 9-12 rotate, 13-16 skew; answers the knob now dragged.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The scale drag: half the drag without Option (about the centre), twice the knob's real move
    // reported; a side never shorter than 4 half-handle widths.
    Index groupResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void rotateByMovingKnob(Index cornerIndex, Point &vector, std::uint64_t modifierFlags);
    // Turns so that the outline corner follows the drag round the pivot; Shift lands the absolute
    // rotation on a multiple of 15 degrees. The vector becomes the corner's real move.
    void rotateByMovingCorner(Index cornerIndex, Point &vector, std::uint64_t modifierFlags, Point pivot);
    // Skew types 4 to 7 (knobs 13 to 16): a horizontal edge's handle follows the drag across, a
    // vertical edge's down. Along an axis of no size nothing changes.
    void skewByMovingKnob(Index skewType, Point &vector);
    // The direction of the transformed x axis, in [0, 360); 0 without a free transform.
    [[nodiscard]] double rotationDegrees() const;
    [[nodiscard]] double rotationRadians() const override;
    // Adds the angle to the rotation.
    void setRotationRadians(double radians) override;
    // A free-transform group hides the pivot handles of pivot groups inside it.
    void drawNestedPivotHandlesInView(GraphicViewHost *) override {}
    [[nodiscard]] bool anyNestedPivots() const override { return false; }
    [[nodiscard]] Index pivotNestedKnobUnderPoint(Point) override { return 0; }
    [[nodiscard]] Index numberNestedPivotKnobs() const override { return 0; }
    // The angle mark (99327) near a rotate handle.
    void checkTapeCornerPoints(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found);
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found, std::uint64_t flags) override;
    std::int64_t prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo) override;
    // Always resized live.
    [[nodiscard]] bool requiresCacheResize() const override { return false; }

    // The hit rectangle of handle slot i (0-7); zero until the handles are drawn.
    [[nodiscard]] Rect skewHandleRect(Index slot) const;

protected:
    // The map the group draws its members with: L about the centre of the hidden bounds, then the
    // extra transform when asked and present.
    [[nodiscard]] AffineTransform combinedTransform(bool withExoTransform);
    // The window's half-handle width; 0 without a window.
    [[nodiscard]] double halfHandleWidth() const;
    void setSkewHandleRect(Index slot, const Rect &rect);
    // Regenerates both bounds when the kept outline or a master rectangle is out of date.
    void ensureOutlines();
    // Tells the free-transform palette of its drawing's application to show the new transform.
    void syncFreeTransformPanel() const;
    // Copies the extra transform into a copy of the group.
    void copyFreeTransformStateInto(CLVFreeTransformInteractive &copy) const;

    BezierPath transHiddenBoundsPath_;
    BezierPath transVisibleBoundsPath_;

private:
    std::array<Rect, 8> skewHandleRects_{};
    bool masterHiddenRectValid_ = false;
    Rect masterHiddenRect_;
    bool masterVisibleRectValid_ = false;
    Rect masterVisibleRect_;
    std::optional<CLVAffineTrans> exoTransform_;
};

} // namespace velloran
