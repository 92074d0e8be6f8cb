// What the SVG writer asks of a blend, a group of paths drawn with interpolated steps between
// each member and the next: its members in blend order, its settings (scope and the start,
// spacing and step count of each pair) and the geometry of one step. Implemented by the blend
// graphic of the line-ends subsystem when blends land, answered from its roleFor
// (RoleId::SvgBlend); until then no graphic answers it and no
// blend is written. The SVG writer (formats/svg/BlendSvg.h) writes every step as a plain path.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphic;

inline constexpr std::int32_t kBlendScopeIndividual = 5055;
inline constexpr std::int32_t kBlendScopeAll = 5056;
inline constexpr std::int32_t kBlendSpacingAuto = 4040;
inline constexpr std::int32_t kBlendSpacingManual = 4041;
inline constexpr std::int32_t kBlendSpacingSpace = 4042;

struct BlendSpecRecord {
    // The segment where a member's outline starts.
    std::int32_t blendStart = 0;
    std::int32_t blendSpacing = kBlendSpacingAuto;
    std::int64_t blendSteps = 0;
};

class BlendSvgRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::SvgBlend;
    virtual ~BlendSvgRole() = default;
    // The members in blend order.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> sortedBlendArray() const = 0;
    [[nodiscard]] virtual std::int32_t blendScope() const = 0;
    [[nodiscard]] virtual BlendSpecRecord masterBlendSpecRec() const = 0;
    // One record per member; the writer stores counted steps into them.
    [[nodiscard]] virtual std::vector<BlendSpecRecord> &blendSpecRecs() = 0;
    // The steps between two members by the record's spacing, their outlines starting at the
    // segments given (the members' segment lists aligned as the record asks).
    [[nodiscard]] virtual std::int64_t stepCount(const CLVGraphic &from, std::int32_t fromStart, const CLVGraphic &to,
                                                 std::int32_t toStart, const BlendSpecRecord &record) = 0;
    // The outline between the two at a fraction from 0 (the first) to 1 (the second).
    [[nodiscard]] virtual std::optional<BezierPath> blendedPath(const CLVGraphic &from, std::int32_t fromStart,
                                                                const CLVGraphic &to, std::int32_t toStart,
                                                                const BlendSpecRecord &record, double fraction) = 0;
};

} // namespace velloran
