// What watching guides under the mouse asks of the document's grid pair: whether guidelines
// and ends snap, the switches that say whether the guide and vertex snaps watch, and the snap
// radius. While the guides are watched, the guide lines through the graphics near the pointer
// show as the mouse hovers, before any drag. Taken beside DocumentGridPair by the snapping
// subsystem's grid pair, which answers it from DocumentGridPair::guideWatch(); a grid pair without
// it watches no guides.
#pragma once

namespace velloran {

class GuideWatchRole {
public:
    // Snapping to guidelines, and to ends, is in force.
    [[nodiscard]] virtual bool snappingGuidelines() const = 0;
    [[nodiscard]] virtual bool snappingEnds() const = 0;
    // The user's switches for guideline and end snapping.
    [[nodiscard]] virtual bool snapGuidelines() const = 0;
    [[nodiscard]] virtual bool snapEnds() const = 0;
    // How near a guide the pointer must come, in view units.
    [[nodiscard]] virtual double snapRadius() const = 0;

protected:
    ~GuideWatchRole() = default;
};

} // namespace velloran
