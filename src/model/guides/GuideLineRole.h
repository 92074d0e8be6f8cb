// GuideLineRole: a guide line pulled out of a ruler. It stands across the whole canvas and moves
// only across its own direction, so those who move graphics by a vector (a drop on a layer) leave
// it where it is, and the details drawer shows its one position rather than its two ends.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <cstdint>

namespace velloran {

// Which way a guide stands: a plain guide line as its two points lie, an axis guide across x
// (vertical) or across y (horizontal), which its one position fixes.
enum class GuideDirection : std::uint8_t { Free, Vertical, Horizontal };

class GuideLineRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("GuideLine");
    [[nodiscard]] virtual GuideDirection guideDirection() const = 0;
    // Moves the guide to the position across its direction (x of a vertical guide, y of a
    // horizontal one); nothing in the plain guide line.
    virtual void setPosition(double position) = 0;

protected:
    ~GuideLineRole() = default;
};

} // namespace velloran
