// The outline a group casts its one shadow from: a path graphic owned by the group, never put
// in a layer, never written. It carries the group's shadow object and a style that fills the
// outline with the clear colour, so that only the shadow of it ever shows.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GroupDrawingHosts.h"

namespace velloran {

inline constexpr char kCLVGroupShadowOutlineClassName[] = "CLVGroupShadowOutline";

class CLVGroupShadowOutline : public CLVGraphic, public DrawingPathRole {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::DrawingPath ? roleAs<DrawingPathRole>(this) : CLVGraphic::roleFor(id);
    }

    [[nodiscard]] const BezierPath &outlinePath() const { return path_; }
    // Appends a path; the geometric bounds follow.
    void appendOutlinePath(const BezierPath &path);

    [[nodiscard]] std::optional<BezierPath> bezPath() const override { return path_; }
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override { return path_; }
    [[nodiscard]] bool acceptsShadow() const override { return true; }
    [[nodiscard]] bool acceptsStyle() const override { return true; }
    // The bounds of the outline's control points; the zero rectangle for an empty outline.
    Rect generateHiddenBounds() override;

private:
    BezierPath path_;
};

} // namespace velloran
