/*
 * Keeps the entries in step with the input list and looks up a file's configuration name; the
 * lookup relies on the entries standing in ascending order of position.
 */
#include "converter/LayerConfigurationChoice.h"

#include <algorithm>

namespace velloran {

void removeLayerConfigurationPosition(std::vector<LayerConfigurationEntry> &entries, Index position)
{
    std::erase_if(entries, [position](const LayerConfigurationEntry &entry) { return entry.position == position; });
    for (LayerConfigurationEntry &entry : entries) {
        if (entry.position > position)
            --entry.position;
    }
}

std::optional<QString> layerConfigurationNameAt(const std::vector<LayerConfigurationEntry> &entries, Index position)
{
    std::optional<QString> name;
    for (const LayerConfigurationEntry &entry : entries) {
        if (entry.position < position)
            continue;
        // The walk goes on past an -L but ends at an -l: with -L A at 1, -l C at 2 and -L B at 3,
        // files 0 and 1 get A, file 2 gets C and file 3 gets B.
        if (entry.flag == QLatin1String("-L")) {
            name = entry.name;
            continue;
        }
        if (entry.position == position)
            name = entry.name;
        break;
    }
    return name;
}

} // namespace velloran
