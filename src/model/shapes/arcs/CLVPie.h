// CLVPie: the slice of a pie, an arc closed through its centre so that it fills as a sector. It
// keeps every number, knob, creation step, flip, transform and stored key of the arc (it is stored
// under its own class name with the arc's keys) and replaces the outline: the two radii as
// straight cubic segments around the arc, closed. Its knobs stay those of the plain arc.
#pragma once

#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/DxfPieExportRole.h"

namespace velloran {

class CLVPie : public CLVArc, public DxfPieExportRole {
public:
    CLVPie() = default;
    explicit CLVPie(const CLVGraphic &source) : CLVArc(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == DxfPieExportRole::kRoleId)
            return roleAs<DxfPieExportRole>(this);
        return CLVArc::roleFor(id);
    }

    // The arc's first-step outline while the radius is drawn out; then the closed sector.
    void bezCreate() override;
    // The sector as drawn before any stretch: from the centre out along the start radius, round
    // the arc, back along the end radius, with no line element, closed.
    [[nodiscard]] BezierPath piePath() const;

    // A crossing on its segment 2 cuts it into two pies; any other slices it into plain paths.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;

    [[nodiscard]] bool acceptsTextInsert() const override { return !graphicContainsText(); }
    [[nodiscard]] bool acceptsCombine() const override { return true; }

    // --- DxfPieExportRole: where the sides meet the arc ---
    [[nodiscard]] Point startKnobPoint() const override { return mappedArcPoint(startAngleArc()); }
    [[nodiscard]] Point endKnob() const override { return mappedArcPoint(endAngleArc()); }
};

} // namespace velloran
