// The order in which the knife's marks cut at the release. Two marks on one graphic that takes a
// cut pair (an oval cut across into two arcs) cut it once together: the first opens the pair and
// names its partner, the second is skipped. When the stroke crosses selected and unselected
// graphics, only the marks on selected graphics cut.
#pragma once

#include "platform/Types.h"

#include <vector>

namespace velloran {

// What the release knows of one mark: its graphic (compared by identity only), whether that
// graphic takes a cut pair, and whether it was selected at the release.
struct KnifeMarkFacts {
    const void *graphic = nullptr;
    bool acceptsPair = false;
    bool selected = false;
};

struct KnifeCutStep {
    Index mark = 0;
    // The partner when this mark opens a pair; kNotFound otherwise.
    Index partner = kNotFound;
};

// The marks that cut, in order, each with its partner.
[[nodiscard]] std::vector<KnifeCutStep> knifeCutSteps(const std::vector<KnifeMarkFacts> &marks);

} // namespace velloran
