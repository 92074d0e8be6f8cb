// The part of a connector's settings that graphics read to place their connection points:
// the resolution (how many points each side carries), whether the centre is one of them, and
// how far a connector end snaps to them.
#pragma once

#include <cstdint>

namespace velloran {

class CLVConnectorSpec {
public:
    // The resolution of a text link's settings.
    static constexpr std::int32_t kTextLinkResolution = -2;

    [[nodiscard]] std::int32_t connectorResolution() const { return resolution_; }
    void setConnectorResolution(std::int32_t resolution) { resolution_ = resolution; }
    [[nodiscard]] bool connectCenter() const { return connectCenter_; }
    void setConnectCenter(bool flag) { connectCenter_ = flag; }
    [[nodiscard]] double snapDistance() const { return snapDistance_; }
    void setSnapDistance(double distance) { snapDistance_ = distance; }
    [[nodiscard]] bool dynamicSnapDistance() const { return dynamicSnapDistance_; }
    void setDynamicSnapDistance(bool flag) { dynamicSnapDistance_ = flag; }

    // Connection points per side: none for -2 and -1, one for 0 and 1, the resolution itself
    // for 2, 3, 4 and 10, one for anything else.
    [[nodiscard]] std::int32_t segmentDivisor() const
    {
        switch (resolution_) {
        case -2:
        case -1:
            return 0;
        case 2:
        case 3:
        case 4:
        case 10:
            return resolution_;
        default:
            return 1;
        }
    }

    // The snapping distance in document points: with a dynamic distance it scales with the
    // handle size (twice the half handle width per unit).
    [[nodiscard]] double snapDistanceWithHalfHandleWidth(double halfHandleWidth) const
    {
        return dynamicSnapDistance_ ? snapDistance_ * 2 * halfHandleWidth : snapDistance_;
    }

private:
    std::int32_t resolution_ = 1;
    bool connectCenter_ = false;
    double snapDistance_ = 1;
    bool dynamicSnapDistance_ = true;
};

} // namespace velloran
