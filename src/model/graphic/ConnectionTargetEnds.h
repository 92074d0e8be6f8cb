// The two ends of a connector as connection questions pass them: for each end the graphic it is
// attached to and which of that graphic's connection points, with the connector settings that
// number the points. Connectors keep the full connection target (which archives itself); they
// hand this value to the graphics they ask, and a group that forwards a question to one of its
// members passes on a changed copy.
#pragma once

#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace velloran {

class CLVGraphic;

// One end of a connector. The graphic is not owned: a connector never keeps what it joins alive.
struct ConnectionTargetInfo {
    std::weak_ptr<CLVGraphic> graphic;
    // The connection point on the graphic; -1 when the end is attached to none.
    Index index = -1;
    QString graphicTagString;
    std::uint32_t graphicTag = 0;
    bool moveConnectionLock = false;
};

struct ConnectionTargetEnds {
    // Spot 0 is the source end, spot 1 the destination end.
    static constexpr Index kSourceSpot = 0;
    static constexpr Index kDestinationSpot = 1;

    [[nodiscard]] static bool validSpot(Index spot) { return spot == kSourceSpot || spot == kDestinationSpot; }
    // A record with no graphic and index -1 for any spot other than 0 and 1.
    [[nodiscard]] ConnectionTargetInfo loadTargetInfo(Index spot) const
    {
        return validSpot(spot) ? ends[std::size_t(spot)] : ConnectionTargetInfo{};
    }
    // Spots other than 0 and 1 are ignored.
    void setTargetInfo(const ConnectionTargetInfo &info, Index spot)
    {
        if (validSpot(spot))
            ends[std::size_t(spot)] = info;
    }
    [[nodiscard]] Index targetIndexForSpot(Index spot) const { return loadTargetInfo(spot).index; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> targetGraphicForSpot(Index spot) const
    {
        return loadTargetInfo(spot).graphic.lock();
    }

    std::array<ConnectionTargetInfo, 2> ends;
    CLVConnectorSpec connectorSpec;
};

// A connector, as graphics that look through their connectors see it (text-link paths among
// them). Connector kinds take this role beside CLVGraphic and answer it from roleFor; callers ask
// role<ConnectionTargetRole>().
class ConnectionTargetRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ConnectionTarget;

    // Both ends and the settings, as they stand now.
    [[nodiscard]] virtual ConnectionTargetEnds connectionTargetEnds() const = 0;

protected:
    ~ConnectionTargetRole() = default;
};

} // namespace velloran
