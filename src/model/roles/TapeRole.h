// TapeRole: the measuring tape's marks on a graphic. A graphic without the role offers its
// bounding box (CLVGraphic::callTapePoint); paths take it (CLVBezier: the path's vertices and
// segments; lines and ovals their own), and so do free-transform and pivot groups (their corner
// and pivot marks). A new kind with marks of its own derives from it and answers it from roleFor;
// callers ask tapePointOf, which gives the box's answer for a graphic without the role, and
// prepareEditingCursorTapePointOf for the mark of a graphic being edited.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

class CLVGraphic;
struct TapeMarkInfo;

class TapeRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Tape;

    // The tape point near `point` (the one found goes to the mark's xPoint and yPoint).
    virtual void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                           std::uint64_t flags) = 0;
    // Whether a graphic created from the tape takes its length and angle, or its width and
    // height; neither unless the kind says.
    [[nodiscard]] virtual bool useLengthAndAngleForTapeCreate() const { return false; }
    [[nodiscard]] virtual bool useBoundsWidthAndHeightForTapeCreate() const { return false; }
    // While the graphic is edited (a knob drag, a creation drag): the mark the tape's read-out
    // shows for it, and the read-out's state. Clears the mark and answers the state for no mark
    // unless the kind says (a line its vector, a rectangle its size, a pivot group its pivot).
    virtual std::int64_t prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo);

protected:
    ~TapeRole() = default;
};

void tapePointOf(CLVGraphic &graphic, Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                 std::uint64_t flags);
// The edited graphic's read-out mark and state (TapeRole::prepareEditingCursorTapePoint); a
// graphic without the role clears the mark and answers the state for no mark.
std::int64_t prepareEditingCursorTapePointOf(CLVGraphic &graphic, Point point, TapeMarkInfo *markInfo);

} // namespace velloran
