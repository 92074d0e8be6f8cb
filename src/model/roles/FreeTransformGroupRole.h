// FreeTransformGroupRole: a group that shows its members through a transform of its own, which
// the user drags with rotate and skew knobs on top of the rectangle knobs. Taken by the
// free-transform group and the pivot group built on it (model/group); every other graphic,
// other interactive groups included, answers none. The canvas asks it where a free transform
// is kept whole, cleared or taken over, and the menus where its items apply.
#pragma once

#include "foundation/CLVAffineTrans.h"
#include "model/graphic/GraphicRole.h"

#include <optional>

namespace velloran {

class FreeTransformGroupRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::FreeTransformGroup;

    // The extra transform; none after creation.
    [[nodiscard]] virtual const std::optional<CLVAffineTrans> &exoTransform() const = 0;
    // The map the members are shown under, the free transform and the extra one together.
    [[nodiscard]] virtual AffineTransform memberDisplayTransform() = 0;

protected:
    ~FreeTransformGroupRole() = default;
};

} // namespace velloran
