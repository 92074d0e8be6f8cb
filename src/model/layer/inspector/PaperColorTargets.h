// The paper layer's colour targets beyond its graphics: the page tiling's background and the
// two grids. Their colours are kept as stored colour dictionaries, so that a mapping and its
// undo exchange lists of dictionaries.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"

namespace velloran {

// Something whose colours can be converted to another colour space.
class ColorSpaceTarget {
public:
    // The current colours; empty when it has none.
    [[nodiscard]] virtual PlistArray unmappedColorDictionaries() const = 0;
    // The colours converted to the space; empty when none convert.
    [[nodiscard]] virtual PlistArray mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const = 0;
    // Takes the colours; nothing for an empty list.
    virtual void mapWithColorDictionaries(const PlistArray &dictionaries) = 0;

protected:
    ~ColorSpaceTarget() = default;
};

// A document's grid pair that can give its grids' colours also takes this interface (and answers
// it from DocumentGridPair::asGridPairColorTargets); each grid is none when the pair has no such
// grid.
class GridPairColorTargets {
public:
    [[nodiscard]] virtual ColorSpaceTarget *majorGridColorTarget() = 0;
    [[nodiscard]] virtual ColorSpaceTarget *minorGridColorTarget() = 0;

protected:
    ~GridPairColorTargets() = default;
};

} // namespace velloran
