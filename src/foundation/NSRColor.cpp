/*
 * Fills and reads out the colour record, bounding each component copy by the space at both ends.
 */
#include "foundation/NSRColor.h"

#include <algorithm>

namespace velloran {

NSRColor::NSRColor(std::uint8_t colorSpaceByte, QString catalogName, QString colorName)
    : colorSpaceByte_(colorSpaceByte)
    , colorCatalogName_(std::move(catalogName))
    , colorName_(std::move(colorName))
{
}

// A count of 7 with a span of 4 stores 4; a negative count stores none.
NSRColor::NSRColor(std::uint8_t colorSpaceByte, Index nComponents, std::span<const double> components)
    : colorSpaceByte_(colorSpaceByte)
    , nComponents_(std::clamp<Index>(nComponents, 0, std::min<Index>(kMaxComponents, Index(components.size()))))
{
    std::copy_n(components.begin(), nComponents_, comps_.begin());
}

Index NSRColor::loadColorComponents(std::span<double> out) const
{
    // A shorter out gets the leading components only; slots past the count are not touched.
    const Index count = std::min<Index>(nComponents_, Index(out.size()));
    std::copy_n(comps_.begin(), count, out.begin());
    return count;
}

} // namespace velloran
