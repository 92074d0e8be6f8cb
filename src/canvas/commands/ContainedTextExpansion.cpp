/*
 * Builds the list of the given graphics, each followed by its contained text unless that came
 * earlier, with nulls left out.
 */
#include "canvas/commands/ContainedTextExpansion.h"

#include "model/graphic/CLVGraphic.h"

#include <algorithm>

namespace velloran {

std::vector<std::shared_ptr<CLVGraphic>> expandToIncludeContainedText(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    std::vector<std::shared_ptr<CLVGraphic>> expanded;
    const auto add = [&expanded](const std::shared_ptr<CLVGraphic> &graphic) {
        // The first occurrence keeps its place: for a text listed before its graphic, the order
        // stays text, graphic.
        if (graphic && std::find(expanded.begin(), expanded.end(), graphic) == expanded.end())
            expanded.push_back(graphic);
    };
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        add(graphic);
        if (graphic)
            add(graphic->textContained());
    }
    return expanded;
}

} // namespace velloran
