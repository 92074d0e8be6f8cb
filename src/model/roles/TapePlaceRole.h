// TapePlaceRole: the measuring tape's search of a kind whose marks carry reference points. A
// TapeRole answer hands the place found in the mark's xPoint and yPoint, but the amplitude mark
// (kTapeFoundAmplitude) keeps its foot on the base line there, and the own-axes mark
// (kTapeFoundOwnAxes) its feet on the base and centre lines there and in xPoint2 and yPoint2: the
// tape draws its reference lines to them. A kind that answers this role hands the place apart,
// and the search (TapeSearch.h) asks it before TapeRole, keeping those marks whole.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "model/graphic/TapeFoundCodes.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>

namespace velloran {

struct TapeMarkInfo;

// Whether the mark of a found code keeps reference points where other marks keep the place.
[[nodiscard]] constexpr bool tapeMarkCarriesReferences(std::int64_t found)
{
    return found == kTapeFoundAmplitude || found == kTapeFoundOwnAxes;
}

// Implemented by: CLVMathRotRect and every function curve built on it.
class TapePlaceRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("TapePlace");
    // As TapeRole::tapePoint, with the place found answered (none when nothing was found) and the
    // mark's points left as the found code means them.
    [[nodiscard]] virtual std::optional<Point> tapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                         std::int64_t *found, std::uint64_t flags) = 0;

protected:
    ~TapePlaceRole() = default;
};

} // namespace velloran
