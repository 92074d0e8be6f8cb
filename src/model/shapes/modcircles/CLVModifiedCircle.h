// CLVModifiedCircle: the base of the modified circles of technical drawing, a circle of a main
// radius about a centre with one modification placed at a second radius: the cog (a V notch or
// tooth) and the key (a rectangular keyway or key) in CLVCogCircle.h, the flat and double flat
// circles in CLVFlatCircle.h. The outline is the Bezier path, rebuilt from the numbers by each
// kind's bezCreate after every change; the base holds the circle, the second radius, the two
// flags, the knob dispatch, the stored keys, the measurement reports and the capabilities.
//
// Knobs 9 to 14: 9 and 10 the sides of the circle, 11 its back (drawn in the rotate colour), 12
// the tip at the second radius, 13 and 14 the ends of a cog's arc. The setters only store; the
// caller rebuilds with bezCreate.
#pragma once

#include "model/path/CLVBezier.h"
#include "model/roles/KnobUndoRole.h"
#include "model/shapes/modcircles/ModifiedCircleDetailsRole.h"

namespace velloran {

class CLVDocument;

inline constexpr Index kModifiedCircleTopKnob = 9;
inline constexpr Index kModifiedCircleBottomKnob = 10;
inline constexpr Index kModifiedCircleBackKnob = 11;
inline constexpr Index kModifiedCircleTipKnob = 12;
inline constexpr Index kModifiedCircleStartKnob = 13;
inline constexpr Index kModifiedCircleEndKnob = 14;

// Every number of a modified circle, so that a knob's change can be undone exactly.
struct ModifiedCircleNumbers {
    Point center;
    double mainRadius = 0;
    double secondRadius = 0;
    double startAngle = 0;
    double endAngle = 0;
    double flatAngle = 0;
    double secondFlat = 0;
    bool majorArc = true;
    bool operator==(const ModifiedCircleNumbers &) const = default;
};

class CLVModifiedCircle : public CLVBezier, public ModifiedCircleDetailsRole, public KnobUndoRole {
public:
    CLVModifiedCircle() = default;
    explicit CLVModifiedCircle(const CLVGraphic &source) : CLVBezier(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == ModifiedCircleDetailsRole::kRoleId)
            return roleAs<ModifiedCircleDetailsRole>(this);
        if (id == KnobUndoRole::kRoleId)
            return roleAs<KnobUndoRole>(this);
        return CLVBezier::roleFor(id);
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] bool majorArcModifiedCircle() const override { return majorArc_; }
    void setMajorArcModifiedCircle(bool majorArc) override { majorArc_ = majorArc; }
    // NO: the outline runs through increasing angles; YES: decreasing.
    [[nodiscard]] bool clockwiseModifiedCircle() const { return clockwise_; }
    void setClockwiseModifiedCircle(bool clockwise) { clockwise_ = clockwise; }
    [[nodiscard]] Point centerModifiedCircle() const override { return center_; }
    void setCenterModifiedCircle(Point center) { center_ = center; }
    [[nodiscard]] double mainRadiusModifiedCircle() const override { return mainRadius_; }
    void setMainRadiusModifiedCircle(double radius) override { mainRadius_ = radius; }
    [[nodiscard]] double secondRadiusModifiedCircle() const override { return secondRadius_; }
    void setSecondRadiusModifiedCircle(double radius) override { secondRadius_ = radius; }
    // The kinds' own numbers: 0 and ignored here.
    [[nodiscard]] double startAngleModifiedCircle() const override { return 0; }
    void setStartAngleModifiedCircle(double) override {}
    [[nodiscard]] double endAngleModifiedCircle() const override { return 0; }
    void setEndAngleModifiedCircle(double) override {}
    [[nodiscard]] double flatAngleModifiedCircle() const override { return 0; }
    void setFlatAngleModifiedCircle(double) override {}
    [[nodiscard]] double secondRadiusDoubleFlatCircle() const override { return 0; }
    void setSecondRadiusDoubleFlatCircle(double) override {}

    [[nodiscard]] bool implementsBezCreate() const override { return true; }
    void bezCreate() override {}
    // The point on the circle in a direction.
    [[nodiscard]] Point circlePoint(double angle) const { return circlePoint(mainRadius_, angle); }
    [[nodiscard]] Point circlePoint(double distance, double angle) const;

    // --- knobs (CLVModifiedCircle.cpp) ---
    [[nodiscard]] Index nKnobs() const override { return 6; }
    [[nodiscard]] Index maxKnobIndex() const override { return kModifiedCircleEndKnob; }
    // Tried 13, 14, 9, 10, 11, 12; 0 when none.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Rect generateSelectedBounds() override;
    virtual void resizeTopRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags);
    virtual void resizeBottomRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags);
    virtual void resizeBackRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags);
    virtual void resizeTipModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags);
    // The radius to the dragged point; the second radius keeps its proportion unless Command.
    virtual void resizeRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags);
    virtual void resizeRadiusAndAngleModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags);
    // A knob's drag clamps (a tip past the centre, a flat at the circle, a radius at its flats),
    // so playing it backwards would not give the shape back: each step registers the numbers it
    // changed instead, and undo puts them back exactly.
    [[nodiscard]] bool registersKnobUndo(Index knob) const override
    {
        return knob >= kModifiedCircleTopKnob && knob <= kModifiedCircleEndKnob;
    }
    [[nodiscard]] ModifiedCircleNumbers modifiedCircleNumbers() const;
    void setModifiedCircleNumbers(const ModifiedCircleNumbers &numbers);
    // The numbers before a change, undoable on the circle's document (redo registered in turn).
    void registerNumbersUndo(const ModifiedCircleNumbers &before);
    // The knobs drawn in the rotate colour.
    [[nodiscard]] virtual bool rotateColoredKnob(Index knob) const { return knob == kModifiedCircleBackKnob; }
    // The knobs the kind shows and hits, in hit order.
    [[nodiscard]] virtual std::span<const Index> knobHitOrder() const;

    // The target of a turning drag from a knob's point: through the grid's guidelines when it
    // snaps to them, else the dragged point, with Shift on the nearest 15 degrees about the centre.
    [[nodiscard]] Point turnTarget(Point from, Point vector, std::uint64_t modifierFlags);

    // --- creation by a drag (the kinds compute each step) ---
    // The press is the centre; each point of the drag places the modification; the shape is kept
    // when its main radius exceeds the distinct distance.
    void beginModifiedCircleCreation(CLVDocument *document, Point center);
    void modifiedCircleCreationTo(Point point, std::uint64_t modifierFlags);
    [[nodiscard]] bool endModifiedCircleCreation();
    virtual void modifiedCircleCreationStep(double distance, double angle, std::uint64_t modifierFlags) = 0;
    [[nodiscard]] bool lastTwoPointsDistinct() const override { return distinctDistance() < mainRadius_; }

    [[nodiscard]] Point nativeCenterGraphic() override { return center_; }
    // Flips and quarter turns about the centre through the kind's transform, so that the numbers
    // follow (a mirror also reverses the outline's direction).
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    [[nodiscard]] bool flipRequiesSwap(int) const override { return true; }
    void moveBy(double dx, double dy) override;
    // The direction flips; the outline follows at its rebuild.
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override;

    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;

    [[nodiscard]] bool acceptsMarkCenter() const override { return true; }
    [[nodiscard]] bool acceptsTextInsert() const override { return !graphicContainsText(); }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] const CLVGraphicClass &classWithDoubleVertices() const override;
    [[nodiscard]] bool acceptsDropVertex(Index) const override { return false; }
    [[nodiscard]] bool acceptsCombine() const override { return true; }
    [[nodiscard]] bool acceptsFilletWeld() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] bool acceptsScalingTransform() const override { return false; }
    [[nodiscard]] bool acceptsUniformScalingTransform() const override { return true; }
    [[nodiscard]] const CLVGraphicClass *conversionClassForScaling() const override;
    [[nodiscard]] bool canUnjoin() const override { return false; }
    [[nodiscard]] bool editKnobAllowedWithNodes(Index, std::span<const CLVNode>, std::optional<CLVNode> *) const override
    {
        return false;
    }
    [[nodiscard]] Index loadTangentCheckAngle(double *, const CLVBezSegment *, Point, Index, Point) override { return 0; }

    // The kinds' snapping points are their key points: the guide points are the first seven,
    // found as kind 3; no guide test runs among its own points.
    [[nodiscard]] Index guidelinePoints() const override { return 7; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index) override { return 3; }
    void hGuideIntraTest(CLVSnap &) override {}
    void vGuideIntraTest(CLVSnap &) override {}
    void oGuideIntraTest(CLVSnap &) override {}
    // The nearest snapping point (the centre included), never to itself.
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    [[nodiscard]] bool modifiedCircleNumbersFinite() const;
    // The outline set, and the selected bounds to be found again.
    void setModifiedCircleOutline(BezierPath outline);
    // A point and the centre through the transform: the mapped centre and point.
    [[nodiscard]] static std::pair<Point, Point> mapPair(const CLVAffineTrans &transform, Point center, Point point);

private:
    bool majorArc_ = true;
    bool clockwise_ = false;
    Point center_;
    double mainRadius_ = 0;
    double secondRadius_ = 0;
    Point creationCenter_;
};

} // namespace velloran
