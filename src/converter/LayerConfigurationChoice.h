// Which layer configuration each input file of a run is exported with, from the -L and -l options
// and where they stood among the paths.
//
// An entry records the position of the first path named after its option. An upper-case -L then
// names every file up to and including that position, and a later -L overrides an earlier one; a
// lower-case -l names only the file at its own position. So an -L between two files also names
// the file before it, which scripts written for the converter rely on.
#pragma once

#include "platform/Types.h"

#include <QString>

#include <optional>
#include <vector>

namespace velloran {

struct LayerConfigurationEntry {
    // The option exactly as typed: "-L" or "-l", in either case.
    QString flag;
    QString name;
    // The length of the input list when the option was read.
    Index position = 0;
};

// Keeps the entries pointing at the same files when the plain entry at position leaves the input
// list: an entry at that position is discarded, later ones move down by one.
void removeLayerConfigurationPosition(std::vector<LayerConfigurationEntry> &entries, Index position);

// The configuration name for the file at position (from 0 in the filtered list); none when no
// entry names it.
[[nodiscard]] std::optional<QString> layerConfigurationNameAt(const std::vector<LayerConfigurationEntry> &entries,
                                                              Index position);

} // namespace velloran
