// CLVBlend: a group of paths drawn as a run of steps between each member and the next in blend
// order, the outline, line width and colours changing step by step. The members stay ordinary
// members of the group; the blend draws them itself (each pair's first member as that pair's
// first step, the last member after every step) and never lets the group draw them.
//
// The blend settings (CLVBlendSpec) hold one record per member: record k governs the pair
// (member k, member k + 1) in blend order, carries member k's start index and caches the steps
// last drawn for the pair. A redraw replays those caches, filling and stroking only the steps
// whose bounds meet the dirty rectangle; every change of the blend drops them.
//
// The implementation is split: CLVBlend.cpp (life cycle, order, group edits, capabilities,
// conversion, archiving, the SVG writer's questions), CLVBlendDrawing.cpp (the drawing pass and
// the selection handles), CLVBlendSteps.cpp (aligning two members' segments, step counts and
// the interpolated steps) and CLVBlendStarts.cpp (where each member's outline begins and which
// way it runs).
//
// Roles: BlendSvgRole (the SVG writer writes the steps as plain paths). A blend takes no part in
// snapping or guides and answers none of those roles.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "model/group/CLVBlendSpec.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/BlendSvgRole.h"

#include <cstdint>
#include <optional>

namespace velloran {

class CLVColorModification;

inline constexpr char kCLVBlendClassName[] = "CLVBlend";

class CLVBlend : public CLVGroup, public BlendSvgRole {
public:
    // An empty blend with a copy of the default blend settings.
    CLVBlend();

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] static CLVBlend *asBlend(CLVGraphic *graphic);
    [[nodiscard]] static const CLVBlend *asBlend(const CLVGraphic *graphic)
    {
        return asBlend(const_cast<CLVGraphic *>(graphic));
    }

    // The group's copies, each given a copy of the blend settings without their caches.
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyIncludingConnectionsWithZone() const override;

    // --- blend settings and order ----------------------------------------------------------------

    [[nodiscard]] const CLVBlendSpec &blendSpec() const { return blendSpec_; }
    // Replaces the blend settings, then keeps a record per member (copies of the master).
    void setBlendSpec(CLVBlendSpec spec);
    // The members in blend order: the group's own list for "Painting" order and for one member
    // or none; otherwise a list sorted by the order's metric, kept until the order or the member
    // count changes or the blend changes.
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> sortedBlendArray() const override;
    // The member's sort metric for the order, from its geometric bounds or its distance to the
    // centre; 0 for an order without a metric.
    [[nodiscard]] static double blendMetricForGraphic(CLVGraphic &graphic, std::int32_t order, Point center);
    // 0.025 × the larger side of the blend's geometric bounds.
    [[nodiscard]] double blendOrderTolerance();
    // Whether the order separates every two members by more than the tolerance; YES for the
    // painting orders and fewer than two members.
    [[nodiscard]] bool blendOrderDiscriminates(std::int32_t order);
    // Drops the step caches and the sorted list.
    void clearCachedSortedArray();
    void clearBlendPathCache();
    void moveBlendPathCacheWithVector(Point vector);
    // The member at the current index in blend order; none when the index is outside the members.
    [[nodiscard]] std::shared_ptr<CLVGraphic> lastTickledBlendGraphic() const;

    // --- drawing -----------------------------------------------------------------------------------

    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    void groupDrawHandlesInView(GraphicViewHost *view, std::int32_t groupEdit) override;
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;

    // --- steps of one pair (CLVBlendSteps.cpp) --------------------------------------------------------

    // Brings the two lists to the same count with corresponding boundaries, in place.
    static void alignSegments(CLVBezSegmentList &a, CLVBezSegmentList &b, const CLVBlendSpecRec &record);
    static void failsafeShouldNeverHappenEvenupASegs(CLVBezSegmentList &a, CLVBezSegmentList &b);
    [[nodiscard]] static double maxDistanceBetweenPathSegs(const CLVBezSegmentList &a, const CLVBezSegmentList &b);
    // The pair's step count by the record's spacing, at most kBlendMaxSteps.
    [[nodiscard]] std::int64_t nStepsWithPathSegs(const CLVBezSegmentList &a, const CLVBezSegmentList &b,
                                                  const CLVGraphic &aPath, const CLVGraphic &bPath,
                                                  const CLVBlendSpecRec &record) const;
    // The outline at fraction t between the two aligned lists; none when either is empty.
    [[nodiscard]] static std::optional<BezierPath> blendPathSegs(const CLVBezSegmentList &a, const CLVBezSegmentList &b,
                                                                 double t);
    // Aligns the lists, counts the steps (storing the count in the record unless it is
    // "Manual"), draws the pair's steps into the current context and answers them.
    [[nodiscard]] CLVBlendPathCache blendFromPathSegs(CLVBezSegmentList &a, CLVBezSegmentList &b, CLVGraphic &aPath,
                                                      CLVGraphic &bPath, CLVBlendSpecRec &record,
                                                      const CLVColorModification *colorModification);

    // --- conversion ---------------------------------------------------------------------------------

    // One new graphic of the class per cached step, in record and step order; empty for a blend
    // not drawn since its last change.
    [[nodiscard]] GraphicList blendPathsWithClass(const CLVGraphicClass &graphicClass) const;
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;

    // --- what the current member answers for the blend -----------------------------------------------

    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> graphicStyle() const override;
    void setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) override;
    [[nodiscard]] bool acceptsStyle() const override;
    // The style palette restyles the current member alone.
    [[nodiscard]] GraphicList expandedGraphicStyleGraphics() override;
    [[nodiscard]] bool acceptsPattern() const override;
    [[nodiscard]] bool acceptsHatch() const override;
    [[nodiscard]] bool acceptsShadow() const override { return false; }
    [[nodiscard]] bool acceptsDashes() const override { return false; }
    [[nodiscard]] bool acceptsArrow() const override { return false; }
    [[nodiscard]] bool acceptsBrush() const override { return false; }
    [[nodiscard]] bool acceptsGradientFill() const override { return false; }
    [[nodiscard]] bool acceptsMarkCenter() const override { return false; }
    [[nodiscard]] bool isGraphicEditable() const override { return false; }
    [[nodiscard]] bool textLinkAllowedToKnob(Index) override { return false; }
    [[nodiscard]] bool isLinkKnob(Index) override { return false; }
    [[nodiscard]] bool requiresCacheResize() const override { return false; }
    [[nodiscard]] bool requiresLibraryConversion() const override { return false; }
    // One obstacle for text flow: its visible bounds, filled.
    void flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag) override;
    [[nodiscard]] std::optional<BezierPath> flowAroundPathFilled(bool *filled) override;

    // --- changes that drop the caches ------------------------------------------------------------------

    void didChange() override;
    void clearEffects() override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    void didMoveWithVector(double dx, double dy) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The user's additions append copies of the master record up to one per member.
    void groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded) override;
    using CLVGroup::groupAddGraphic;
    // With three or more members, a copy of record 0 goes in before the new member's pair.
    void groupInsertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index) override;
    // With three or more members left, the removed member's record goes too.
    void groupRemoveGraphicAtIndex(Index index) override;

    // --- archiving -----------------------------------------------------------------------------------

    // The group's dictionary with the blend settings under "BlendSpec".
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // "BlendSpec" is loaded over the default the blend began with; a file with fewer records than
    // members gets copies of the master record, so that each pair has its own.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- BlendSvgRole ---------------------------------------------------------------------------------

    [[nodiscard]] std::int32_t blendScope() const override { return blendSpec_.blendScope(); }
    [[nodiscard]] BlendSpecRecord masterBlendSpecRec() const override;
    [[nodiscard]] std::vector<BlendSpecRecord> &blendSpecRecs() override;
    [[nodiscard]] std::int64_t stepCount(const CLVGraphic &from, std::int32_t fromStart, const CLVGraphic &to,
                                         std::int32_t toStart, const BlendSpecRecord &record) override;
    [[nodiscard]] std::optional<BezierPath> blendedPath(const CLVGraphic &from, std::int32_t fromStart,
                                                        const CLVGraphic &to, std::int32_t toStart,
                                                        const BlendSpecRecord &record, double fraction) override;

    // The drawing path of a member; none for a member that draws none.
    [[nodiscard]] static std::optional<BezierPath> memberDrawingPath(CLVGraphic &member);
    // The member's segment list from the start index; a start outside the path's segments is
    // taken as 0.
    [[nodiscard]] static CLVBezSegmentList blendSegments(const BezierPath &path, std::int64_t start);
    // The same, walked backwards from the start when the outline is closed and runs against the
    // reference winding (a signed area; 0 keeps every direction). Point i of one member meets
    // point i of the next, so members running opposite ways would fold every step.
    [[nodiscard]] static CLVBezSegmentList blendSegments(const BezierPath &path, std::int64_t start,
                                                         double referenceWinding);
    // Twice the signed area of a closed outline's control polygon, 0 for an open one.
    [[nodiscard]] static double blendSegmentsWinding(const BezierPath &path);
    // The winding every member's steps follow: that of the first member in blend order that
    // draws an outline.
    [[nodiscard]] double blendReferenceWinding() const;
    // The start of the closed outline, among its segment boundaries, whose points along the
    // outline lie closest to those of the previous member's list, both about their centres;
    // 0 for an open outline.
    [[nodiscard]] static std::int64_t closestBlendStart(const CLVBezSegmentList &previous, const BezierPath &path,
                                                        double referenceWinding);
    // A new blend's starts: the first member keeps its own, each following member takes the
    // start closest to the member before it, so that the steps neither twist nor pinch.
    void chooseBlendStarts();

private:
    // One record per member at least, the master present.
    void padBlendSpecRecs();
    [[nodiscard]] double blendMinLineWidth() const;
    // The record an SVG record stands for: one of the mirror's, else the master.
    [[nodiscard]] const CLVBlendSpecRec &recordForSvg(const BlendSpecRecord &record) const;
    // Both members' segment lists aligned, kept for the steps of the same pair that follow.
    const std::pair<CLVBezSegmentList, CLVBezSegmentList> &svgAlignedPair(const CLVGraphic &from, std::int32_t fromStart,
                                                                         const CLVGraphic &to, std::int32_t toStart,
                                                                         const CLVBlendSpecRec &record);

    // What the cached steps were drawn from: each drawing member's outline and style. A member
    // changed on its own (restyled, edited, its change undone) tells the blend nothing, so a pass
    // that finds them changed drops the caches.
    struct DrawnMember {
        BezierPath path;
        std::shared_ptr<const CLVGraphicStyle> style;
        bool operator==(const DrawnMember &) const = default;
    };
    std::vector<DrawnMember> drawnMembers_;
    mutable std::optional<GraphicList> sortedGroupArray_;
    mutable std::int32_t blendOrder_ = kBlendOrderNone;
    CLVBlendSpec blendSpec_;
    std::vector<BlendSpecRecord> svgRecords_;
    struct SvgPairKey {
        const CLVGraphic *from = nullptr;
        std::int32_t fromStart = 0;
        const CLVGraphic *to = nullptr;
        std::int32_t toStart = 0;
        std::int32_t match = 0;
        bool operator==(const SvgPairKey &) const = default;
    };
    std::optional<SvgPairKey> svgPairKey_;
    std::pair<CLVBezSegmentList, CLVBezSegmentList> svgPair_;
};

} // namespace velloran
