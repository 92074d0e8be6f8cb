// The layer's part of the inspector's tag trees.

#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

// Searches the layer and then its graphics for the given tag and, on a match, inserts the layer's
// own tag where the list ended on entry, ahead of whatever the matching graphic added; without a
// match the layer adds nothing.
bool CLVLayer::buildItemTagTree(std::vector<QString> &tagStrings, const QString &tagString)
{
    const std::size_t entry = tagStrings.size();
    const QString own = getLayerTagString();
    if (own == tagString) {
        tagStrings.insert(tagStrings.begin() + std::ptrdiff_t(entry), own);
        return true;
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics_) {
        if (graphic && graphic->buildItemTagTree(tagStrings, tagString)) {
            tagStrings.insert(tagStrings.begin() + std::ptrdiff_t(entry), own);
            return true;
        }
    }
    return false;
}

} // namespace velloran
