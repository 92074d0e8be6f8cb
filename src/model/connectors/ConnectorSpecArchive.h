// The stored form of a connector's settings: six keys whose values are texts ("Halves",
// "YES", "2"), read back key by key so that a missing key keeps what the settings had. The names of
// the resolution and corner codes are stored data and are written exactly as they stand.
#pragma once

#include "model/graphic/CLVConnectorSpec.h"
#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

// How orthogonal connectors turn their corners. Stored with the connector settings; the shared
// settings value does not hold them yet, so the connection target keeps them beside it.
struct ConnectorCornerSettings {
    static constexpr std::int32_t kOrthogonalJoinSquare = 49879;
    static constexpr std::int32_t kOrthogonalJoinRadius = 49880;
    static constexpr std::int32_t kOrthogonalJoinSmooth = 49881;
    static constexpr std::int32_t kOrthogonalJoinMiter = 49882;

    std::int32_t orthogonalJoin = kOrthogonalJoinSquare;
    double orthogonalJoinRadius = 3;
};

// What a new connector starts from: Halves, a dynamic snap distance of 2, the centre connecting.
[[nodiscard]] CLVConnectorSpec factoryConnectorSpec();

// The stored name of a resolution code; none for codes without one (5 to 9, outside -2 to 10).
[[nodiscard]] std::optional<QString> connectorResolutionName(std::int32_t resolution);
// The code of a stored name; 2 ("Halves") for a name that is not in the table.
[[nodiscard]] std::int32_t connectorResolutionFromName(const QString &name);
[[nodiscard]] std::optional<QString> orthogonalJoinName(std::int32_t join);
// 49879 ("Square") for a name that is not in the table.
[[nodiscard]] std::int32_t orthogonalJoinFromName(const QString &name);

[[nodiscard]] PlistDictionary connectorSpecPropertyList(const CLVConnectorSpec &spec,
                                                        const ConnectorCornerSettings &corners);
// A value that is not a dictionary changes nothing.
void loadConnectorSpecPropertyList(CLVConnectorSpec &spec, ConnectorCornerSettings &corners, const PlistValue &value);

} // namespace velloran
