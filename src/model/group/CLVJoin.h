// CLVJoin: a group of path graphics drawn and styled as one path. Its drawing path lays the
// members' drawing paths one after another as subpaths of one path, so that one fill with one
// winding rule covers them all and one dash pattern runs over every outline. The join has no
// attributes of its own: its lead, the first member that is a path graphic, carries them, and
// every attribute read or written on the join goes to the lead (without a lead, getters answer
// none and setters do nothing). Members that are not paths are kept and archived, contribute
// nothing to the path and never lead.
//
// Everything else (membership, archive, connections, snapping, bounds, knobs, transforms) is the
// group's. CLVWeld derives from it and draws a welded outline instead.
//
// The drawing path is built anew on every request and answered by value: nothing handed out is
// emptied by a later request.
#pragma once

#include "model/group/CLVGroup.h"
#include "model/hosts/GroupDrawingHosts.h"

namespace velloran {

inline constexpr char kCLVJoinClassName[] = "CLVJoin";

class CLVJoin : public CLVGroup, public DrawingPathRole {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    // A join answers the drawing path of its members.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::DrawingPath ? roleAs<DrawingPathRole>(this) : CLVGroup::roleFor(id);
    }

    // Whether the graphic is a path graphic (the path class or a kind of it).
    [[nodiscard]] static bool isJoinPathMember(const CLVGraphic &graphic);
    // The first path member; none when the join holds none.
    [[nodiscard]] CLVGraphic *leadCLVBezier() const;

    // --- paths ---------------------------------------------------------------------------------

    // The path members' drawing paths as subpaths of one path, element by element: every member
    // starts a subpath of its own. Empty when there is no path member.
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override;
    [[nodiscard]] std::optional<BezierPath> bezPath() const override;
    [[nodiscard]] std::optional<BezierPath> bezPathForGradientFill() override { return bezPathForDrawing(); }
    // A copy of the first member's drawing path with each following path member's appended by
    // joinPath; none when the join is empty or its first member is not a path.
    [[nodiscard]] std::optional<BezierPath> bezPathJoined() const;

    // --- attributes, all the lead's ------------------------------------------------------------

    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> graphicStyle() const override;
    void setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) override;
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPattern() const override;
    void setDashPattern(std::shared_ptr<const CLVDashPattern> pattern) override;
    [[nodiscard]] const std::shared_ptr<const CLVGradientFill> &gradientFill() const override;
    void setGradientFill(std::shared_ptr<const CLVGradientFill> gradientFill) override;
    [[nodiscard]] const std::shared_ptr<const CLVPattern> &graphicPattern() const override;
    void setGraphicPattern(std::shared_ptr<const CLVPattern> pattern) override;
    [[nodiscard]] const std::shared_ptr<const CLVHatch> &graphicHatch() const override;
    void setGraphicHatch(std::shared_ptr<const CLVHatch> hatch) override;
    // The lead's shadow (the shadow accessors of a graphic are not virtual, so the join offers
    // its own pair for the palettes); setting gives it to the lead only.
    [[nodiscard]] std::shared_ptr<const CLVShadow> joinShadow() const;
    void setJoinShadow(std::shared_ptr<const CLVShadow> shadow);
    [[nodiscard]] CLVGraphic *groupPatternGraphic() const { return leadCLVBezier(); }
    // The pattern and gradient states are the lead's too.
    [[nodiscard]] bool patternIsOn() const override;

    // A dash pattern with dashes, dashing on, and a style that draws its line.
    [[nodiscard]] bool hasDashes() const override;
    // The join, then the lead: what the style and hatch palettes change.
    [[nodiscard]] GraphicList expandedGraphicStyleGraphics() override;
    [[nodiscard]] GraphicList expandedGraphicHatchGraphics() override;
    void expandedActiveGradientFillGraphics(GraphicList &graphics) override;
    // Text flows around the join as one shape: with tag 0 the join itself when its drawn bounds
    // meet the rectangle.
    void flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag) override;
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;

    [[nodiscard]] bool acceptsDashes() const override { return true; }
    [[nodiscard]] bool acceptsStyle() const override { return true; }
    [[nodiscard]] bool acceptsGradientFill() const override { return true; }
    [[nodiscard]] bool acceptsPattern() const override { return true; }
    [[nodiscard]] bool acceptsHatch() const override { return true; }
    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    [[nodiscard]] bool acceptsMarkCenter() const override { return false; }
    [[nodiscard]] bool acceptsArrow() const override { return false; }
    [[nodiscard]] bool acceptsBrush() const override { return false; }
    [[nodiscard]] bool isGraphicEditable() const override { return false; }
    [[nodiscard]] bool requiresLibraryConversion() const override { return false; }
    [[nodiscard]] bool textLinkAllowedToKnob(Index) override { return false; }
    [[nodiscard]] bool isLinkKnob(Index) override { return false; }

    // --- drawing (CLVJoinDrawing.cpp) ------------------------------------------------------------

    // The cache image alone when there is one; otherwise the joined path in the lead's style:
    // shadows, back stroke, fill or gradient, pattern, hatch, front stroke, the members' arrows
    // and annotations, and the text inside the members.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    // Casts the path members' shadows that meet the rectangle. Answers how many graphics states
    // the bitmap shadows left saved; the caller restores that many.
    int joinDrawShadowsWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget);
    // The members' arrows (whatever the rectangle) and their annotations that meet it, drawn by
    // the join decoration drawers of the document's services (none without them).
    void joinDrawArrowsAndAnnotationWithRect(const Rect &rect, const CLVColorModification *colorModification,
                                             int renderTarget);
    void drawInsertedTextWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget);

protected:
    // The path members' drawing paths in member order.
    [[nodiscard]] std::vector<BezierPath> memberDrawingPaths() const;
    // The minimum line width of the window controller; `fallback` without one.
    [[nodiscard]] double joinMinLineWidth(double fallback) const;
};

} // namespace velloran
