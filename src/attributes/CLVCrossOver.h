// Crossovers make a path jump or break where it crosses other paths. This build keeps the
// crossover's dictionary and answers whether it is active; the jumps are not drawn yet and add
// no bounds.
#pragma once

#include "attributes/KeptPropertyListAttribute.h"

#include <memory>

namespace velloran {

inline constexpr char kActiveCrossOverKey[] = "ActiveCrossOver";
inline constexpr char kStyleCrossOverKey[] = "StyleCrossOver";

class CLVCrossOver : public KeptPropertyListAttribute {
public:
    // Inactive.
    CLVCrossOver();
    explicit CLVCrossOver(const PlistDictionary &propertyList);
    // initWithCrossOver: a copy that keeps the source's dictionary.
    CLVCrossOver(const CLVCrossOver &other);

    [[nodiscard]] static const std::shared_ptr<const CLVCrossOver> &sharedDefaultDefault();

    [[nodiscard]] bool activeCrossOver() const { return flagForKey(kActiveCrossOverKey); }
    // Active, with a jumper style whose marks reach outside the stroke: every style but "Open"
    // (code 0) and code 2. The style is stored by name only when it is not the default (code 1).
    [[nodiscard]] bool crossOverHasExtendedBounds() const;
};

} // namespace velloran
