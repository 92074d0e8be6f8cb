// The blend command's builder: a new empty blend for the grouping command to fill with the
// selected graphics that accept a blend, and its members' starts and current member once it is
// built. The window program hands it to its canvases (CanvasServices::blendGroups).
#pragma once

#include "canvas/commands/BlendGroupBuilder.h"

namespace velloran {

class BlendGroupMaker final : public BlendGroupBuilder {
public:
    // A blend with a copy of the default blend settings; the selection is the
    // grouping command's to filter.
    [[nodiscard]] std::shared_ptr<CLVGroup> makeBlendGroup(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) override;
    void finishBlendGroup(CLVGroup &blend, int member) override;
};

} // namespace velloran
