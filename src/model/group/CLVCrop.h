// CLVCrop and CLVFrame: groups that show their members only inside the outline of one of them,
// the crop path. A frame also draws a second outline round the crop path, the frame path, and
// fills the ring between the two like the mat of a picture frame. Both keep their special paths
// as ordinary members named by tag text, so that the paths move, resize, copy and archive with
// the rest of the group; everything not declared here is the group's behaviour.
//
// A reference that names no member behaves as a missing path: no clip, no ring, nothing from it
// in the bounds. Only cleaning dangling references repairs it.
#pragma once

#include "model/group/CLVGroup.h"
#include "model/roles/CropPathRole.h"

#include <optional>
#include <utility>
#include <vector>

namespace velloran {

class CLVGraphicStyle;

inline constexpr char kCLVCropClassName[] = "CLVCrop";
inline constexpr char kCLVFrameClassName[] = "CLVFrame";
inline constexpr char kCropPathIDKey[] = "CropPathID";
inline constexpr char kFramePathIDKey[] = "FramePathID";
// Theme colours of the handles of crops and frames.
inline constexpr Index kThemeCropHandleColor = 44;
inline constexpr Index kThemeFrameHandleColor = 45;

class CLVCrop : public CLVGroup, public SnapPointsRole, public TangentSnappingRole, public CropPathRole {
public:
    // The group's roles, with snapping of its own.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;

    // --- path references ---
    // A fixed crop of content to clip, as readers of other formats make one: clip already tagged
    // and bounded, content tagged; the crop takes its tag from tagCrop and its bounds from clip.
    template <class TagCrop>
    [[nodiscard]] static std::shared_ptr<CLVCrop> fixedCrop(std::shared_ptr<CLVGraphic> content, const std::shared_ptr<CLVGraphic> &clip,
                                                            TagCrop &&tagCrop)
    {
        auto crop = std::make_shared<CLVCrop>();
        tagCrop(*crop);
        crop->groupAddGraphic(std::move(content));
        crop->groupAddGraphic(clip);
        crop->setCropPathID(clip->graphicTagString());
        crop->setGroupEdit(kGroupEditFixed);
        crop->invalidateBounds();
        crop->setHiddenBounds(clip->hiddenBounds());
        crop->setHiddenBoundsValid(true);
        return crop;
    }

    [[nodiscard]] const std::optional<QString> &cropPathID() const { return cropPathID_; }
    void setCropPathID(std::optional<QString> tagString) { cropPathID_ = std::move(tagString); }
    // The direct member whose tag text is the crop path ID; none when no member has it.
    [[nodiscard]] std::shared_ptr<CLVGraphic> cropPath() const override;
    // Whether the member holds one of the group's path roles (and so is not content).
    [[nodiscard]] virtual bool isPathMember(const CLVGraphic &member) const;

    // A reference outside the valid tag texts is cleared, then the group's own cleaning runs.
    void cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings) override;
    // A reference to the old tag text takes the new one, then the group's own re-mapping runs.
    void changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag, const QString &newTagString,
                                       const std::shared_ptr<CLVGraphic> &newGraphic) override;
    // Always: pasting re-maps the path references of every pasted crop.
    [[nodiscard]] bool requiresConnectionCheck() const override { return true; }

    // --- fixed answers ---
    [[nodiscard]] bool hasDashes() const override { return false; }
    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    [[nodiscard]] bool acceptsMarkCenter() const override { return false; }
    // The pivot knobs of nested pivot groups are not offered through a crop.
    [[nodiscard]] bool anyNestedPivots() const override { return false; }
    [[nodiscard]] Index numberNestedPivotKnobs() const override { return 0; }
    [[nodiscard]] Index pivotNestedKnobUnderPoint(Point) override { return 0; }
    bool resizePivotKnob(Index, Point &, std::uint64_t) override { return false; }
    // No member text-link knobs are offered through a crop.
    [[nodiscard]] bool textLinkAllowedToKnob(Index) override { return false; }
    [[nodiscard]] bool isLinkKnob(Index) override { return false; }
    [[nodiscard]] bool requiresLibraryConversion() const override { return false; }
    // The theme's crop handle colour (the frame's for a frame).
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;

    // --- the path that stands for the group ---
    // The crop path (the frame path for a frame).
    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicForReference() const override;
    [[nodiscard]] CLVGraphic *graphicToSize() override;
    // The content's paths only.
    void loadPathsForTangentCheck(std::vector<BezierPath> &paths) const override;

    // --- snapping: the members' points and lines as in any group, but no snapping path ---
    [[nodiscard]] Index nSnappingPoints() const override { return snapping().nSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override
    {
        return snapping().snappingPointAtIndex(index);
    }
    [[nodiscard]] Index nSnappingLines() const override { return snapping().nSnappingLines(); }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { snapping().snappingLineAtIndex(index, a, b); }
    // The reference path alone stands for the group in text flow, as a filled outline.
    void flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag) override;
    [[nodiscard]] std::optional<BezierPath> flowAroundPathFilled(bool *filled) override;

    // --- copies and conversions ---
    // The group's copies; the copy's references name the copies of the source's paths.
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyIncludingConnectionsWithZone() const override;
    // Asked for its own class the crop rebuilds itself carrying its references; any other class
    // is the group's conversion (which carries none).
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // The receiver when it takes the transform; else a rebuild of the same class carrying the
    // references into the copies and conversions of the path members.
    [[nodiscard]] GraphicList convertForRotation() override;
    [[nodiscard]] GraphicList convertForScaling() override;
    [[nodiscard]] GraphicList convertForFreeTransform() override;

    // --- drawing, bounds and handles ---
    using CLVGroup::drawWithRect;
    // The shadow, then the content clipped to the crop path; the crop path itself is not drawn.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    // The crop path's geometric bounds (the members regenerate theirs); zero, not stored, without.
    Rect generateHiddenBounds() override;
    // The crop path's geometric bounds, with the group shadow; zero, not stored, without.
    Rect generateVisibleBounds() override;
    // The group's selected bounds joined with those of the path that sizes the group.
    Rect generateSelectedBounds() override;
    // The crop path's outline without its line; zero without a crop path.
    [[nodiscard]] Rect exactBounds() override;
    // The shadow is cast from the outline of the path that stands for the group.
    [[nodiscard]] std::shared_ptr<CLVGroupShadowOutline> groupShadowBezier() override;
    // Above Fixed the group's handles; else the group's frame and knobs for the mode, and in Free
    // the path members' outlines and handles as well (no other member's).
    void drawHandlesInView(GraphicViewHost *view) override;

    // --- archiving ---
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    // Which graphics of a copy or rebuild came from which source member, in member order.
    using MemberOrigins = std::vector<std::pair<const CLVGraphic *, GraphicList>>;
    // The tag text of the last graphic made from the source; none when it gave none.
    [[nodiscard]] static std::optional<QString> tagStringMadeFrom(const MemberOrigins &origins,
                                                                  const CLVGraphic *source);
    // Points the references of a copy or rebuild at the graphics made from the path members.
    virtual void carryPathReferences(CLVCrop &made, const MemberOrigins &origins) const;
    // The path a member draws; none without one.
    [[nodiscard]] static std::optional<BezierPath> drawingPath(CLVGraphic &member);
    // The same with the member's style (line width, winding rule) applied.
    [[nodiscard]] static std::optional<BezierPath> styledDrawingPath(CLVGraphic &member);
    // Strokes the path member's outline in the handle colour and lets it draw its handles.
    void drawPathMemberHandlesInView(CLVGraphic &member, GraphicViewHost *view);
    // Draws the content (every member that is not a path member) as it stands, unclipped.
    void drawContentWithRect(const Rect &rect, const CLVColorModification *colorModification);

private:
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyCarryingReferences(bool keepTags) const;
    // A new group of the receiver's class: members that qualify copied, the others converted;
    // every graphic that enters gets a new tag (and, with rebuildOutlines, rebuilds its outline).
    template <class Qualifies, class Convert>
    [[nodiscard]] GraphicList rebuildCarryingReferences(Qualifies qualifies, Convert convert, bool rebuildOutlines) const;

    std::optional<QString> cropPathID_;
};

class CLVFrame : public CLVCrop {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    [[nodiscard]] bool framesContent() const override { return true; }

    [[nodiscard]] const std::optional<QString> &framePathTagString() const { return framePathTagString_; }
    void setFramePathTagString(std::optional<QString> tagString) { framePathTagString_ = std::move(tagString); }
    [[nodiscard]] std::shared_ptr<CLVGraphic> framePath() const;
    [[nodiscard]] bool isPathMember(const CLVGraphic &member) const override;

    void cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings) override;
    void changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag, const QString &newTagString,
                                       const std::shared_ptr<CLVGraphic> &newGraphic) override;

    // The frame path's line attributes are the frame's; none or NO without a frame path.
    void setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) override;
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> graphicStyle() const override;
    [[nodiscard]] bool acceptsStyle() const override;
    [[nodiscard]] bool acceptsPattern() const override;
    [[nodiscard]] bool acceptsHatch() const override;
    [[nodiscard]] bool acceptsDashes() const override;
    [[nodiscard]] bool acceptsArrow() const override;
    [[nodiscard]] bool acceptsAnnotation() const override;
    void setDashPattern(std::shared_ptr<const CLVDashPattern> pattern) override;
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPattern() const override;

    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicForReference() const override;
    [[nodiscard]] CLVGraphic *graphicToSize() override;
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;
    [[nodiscard]] std::optional<BezierPath> flowAroundPathFilled(bool *filled) override;

    using CLVCrop::drawWithRect;
    // The shadow, the ring between the two outlines in the frame path's fill colour, the frame
    // path drawn without its fill, then the content clipped to the crop path.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    // The union of the frame path's and crop path's bounds (a missing path adds nothing).
    Rect generateHiddenBounds() override;
    Rect generateVisibleBounds() override;
    // The frame path's exact bounds, its line included; zero without a frame path.
    [[nodiscard]] Rect exactBounds() override;
    // The crop path's handles, then the frame path's.
    void drawHandlesInView(GraphicViewHost *view) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    void carryPathReferences(CLVCrop &made, const MemberOrigins &origins) const override;

private:
    std::optional<QString> framePathTagString_;
};

} // namespace velloran
