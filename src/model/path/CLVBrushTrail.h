// The recorded mouse or brush trail a path was fitted from. This build keeps its dictionary and
// writes it back unchanged.
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

class CLVBrushTrail {
public:
    CLVBrushTrail() = default;
    explicit CLVBrushTrail(PlistValue propertyList) : propertyList_(std::move(propertyList)) {}

    [[nodiscard]] const PlistValue &propertyListRepresentation() const { return propertyList_; }

private:
    PlistValue propertyList_;
};

} // namespace velloran
