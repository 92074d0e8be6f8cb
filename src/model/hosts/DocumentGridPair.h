// The switches of a document's grid pair that the layer list depends on: whether guide lines
// live on a separate guides layer, and guideline snapping. The snapping subsystem's grid pair
// implements this; the document holds it without owning it.
#pragma once

namespace velloran {

class DocumentGridPair {
public:
    virtual ~DocumentGridPair() = default;

    // The guides-layer setting is on and neither grid snaps.
    [[nodiscard]] virtual bool snappingGuidesLayer() const = 0;
    // The guides-layer setting itself.
    [[nodiscard]] virtual bool guidesLayer() const = 0;
    virtual void setGuidesLayer(bool flag) = 0;
    virtual void setSnapGuidelines(bool flag) = 0;
};

} // namespace velloran
