// Silhouette accretion: a finished closed stroke that overlaps the last graphic of the active
// layer, of its own kind, is merged into that graphic (union, or a cut or intersection chosen by
// the modifier keys) instead of being added. The merged graphic's bounds are measured from its
// new outline: a cut or an intersection is smaller than the two old bounds together.
#pragma once

#include <cstdint>

namespace velloran {

class CLVBezier;
class CLVDocument;

// What accretion asks of the application at the moment it runs.
class SilhouetteAccretionHost {
public:
    virtual ~SilhouetteAccretionHost() = default;
    // The tools palette keeps the chosen tool after use.
    [[nodiscard]] virtual bool holdButtonOnUse() const = 0;
    [[nodiscard]] virtual std::uint64_t currentModifierFlags() const = 0;
    [[nodiscard]] virtual double graphicHalfHandleWidth() const = 0;
};

// Answers whether the new graphic is still to be added: `created` unless the stroke merged, in
// which case the earlier graphic holds the merged outline (one undo step, "Silhouette Draw").
// A stroke that takes part in accretion (a silhouette, or a filled one) is closed first.
bool accreteSilhouette(CLVBezier &graphic, CLVDocument &document, SilhouetteAccretionHost &host, bool silhouette,
                       bool created);

} // namespace velloran
