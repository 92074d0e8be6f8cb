// The tab leaders of a text's per-range tab sets as colour targets of a layer's colour-space
// conversion: the leaders that are on and have colours of their own, in list order, and their
// colour dictionaries travelling beside the text's own as one attribute value.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "platform/PropertyList.h"
#include "text/tabs/CLVTabs.h"

#include <vector>

namespace velloran {

class TabLeaderColorsValue final : public ArchivableAttribute {
public:
    // One entry per leader target: the array of its two colour dictionaries.
    explicit TabLeaderColorsValue(PlistArray leaders) : leaders_(std::move(leaders)) {}

    [[nodiscard]] const PlistArray &leaders() const { return leaders_; }

    [[nodiscard]] int hashIndex() const override { return 0; }
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    // "TabLeaderColors": the dictionaries, for logs and the debugger.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

private:
    PlistArray leaders_;
};

// The leader targets of every set, in order (loadAllColorSpaceTargets of each).
[[nodiscard]] std::vector<CLVTabLeader *> tabLeaderColorTargets(std::vector<CLVTabs> &tabs);
// The combined code of the targets; None without any.
[[nodiscard]] CLVSupportedColorSpace tabLeadersSupportedColorSpace(const std::vector<CLVTabs> &tabs);
// Each target's dictionaries, converted to the space or as they are.
[[nodiscard]] PlistArray tabLeadersMappedColorDictionaries(const std::vector<CLVTabs> &tabs, CLVSupportedColorSpace space);
[[nodiscard]] PlistArray tabLeadersUnmappedColorDictionaries(const std::vector<CLVTabs> &tabs);
// The dictionaries taken back by the targets, in order; false (nothing changed) unless there is
// one entry per target.
bool tabLeadersMapWithColorDictionaries(std::vector<CLVTabs> &tabs, const PlistArray &leaders);

} // namespace velloran
