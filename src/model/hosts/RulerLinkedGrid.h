// The part of the grid pair that follows the rulers: the rulers set both spacings when the major
// grid is linked to them. The document's grid pair (model/grids/CLVGridPair) implements it beside
// DocumentGridPair; the rulers find it on the document's pair.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class RulerLinkedGrid {
public:
    virtual ~RulerLinkedGrid() = default;
    virtual void setMajorGridSpacing(Size spacing) = 0;
    virtual void setMinorGridSpacing(Size spacing) = 0;
};

} // namespace velloran
