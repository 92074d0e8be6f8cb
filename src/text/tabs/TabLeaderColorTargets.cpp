/*
 * Gathers the coloured leaders of a list of tab sets and carries their colour dictionaries out and
 * back by position. The dictionary writers and the mapping function walk the sets in the same
 * order, so entry n of a written array belongs to target n. The leaders belong to the tab sets;
 * the pointers gathered here are borrowed.
 */
#include "text/tabs/TabLeaderColorTargets.h"

#include <span>

namespace velloran {

namespace {

// The walk of loadAllColorSpaceTargets over sets that are only read.
std::vector<const CLVTabLeader *> constLeaderTargets(const std::vector<CLVTabs> &tabs)
{
    // The walk yields mutable pointers, hence the cast; handing them on as pointers to const keeps
    // the readers below from changing a leader.
    std::vector<CLVTabLeader *> targets;
    for (const CLVTabs &setting : tabs)
        const_cast<CLVTabs &>(setting).loadAllColorSpaceTargets(targets);
    return {targets.begin(), targets.end()};
}

} // namespace

bool TabLeaderColorsValue::targetMatches(const ArchivableAttribute &other) const
{
    const auto *value = dynamic_cast<const TabLeaderColorsValue *>(&other);
    return value && value->leaders_ == leaders_;
}

PlistDictionary TabLeaderColorsValue::propertyListWith(const ArchiveWriting &) const
{
    PlistDictionary written;
    written.insert(QStringLiteral("TabLeaderColors"), PlistValue(leaders_));
    return written;
}

std::vector<CLVTabLeader *> tabLeaderColorTargets(std::vector<CLVTabs> &tabs)
{
    // Use these pointers before the sets or their stops are changed, since they refer to leaders
    // of the sets passed in.
    std::vector<CLVTabLeader *> targets;
    for (CLVTabs &setting : tabs)
        setting.loadAllColorSpaceTargets(targets);
    return targets;
}

CLVSupportedColorSpace tabLeadersSupportedColorSpace(const std::vector<CLVTabs> &tabs)
{
    std::vector<CLVSupportedColorSpace> codes;
    for (const CLVTabLeader *leader : constLeaderTargets(tabs))
        codes.push_back(leader->clvSupportedColorSpace());
    return supportedColorSpaceOfCodes(std::span<const CLVSupportedColorSpace>(codes));
}

PlistArray tabLeadersMappedColorDictionaries(const std::vector<CLVTabs> &tabs, CLVSupportedColorSpace space)
{
    PlistArray leaders;
    for (const CLVTabLeader *leader : constLeaderTargets(tabs))
        leaders.append(PlistValue(leader->mappedColorDictionariesWithSupportedColorSpace(space)));
    return leaders;
}

PlistArray tabLeadersUnmappedColorDictionaries(const std::vector<CLVTabs> &tabs)
{
    PlistArray leaders;
    for (const CLVTabLeader *leader : constLeaderTargets(tabs))
        leaders.append(PlistValue(leader->unmappedColorDictionaries()));
    return leaders;
}

bool tabLeadersMapWithColorDictionaries(std::vector<CLVTabs> &tabs, const PlistArray &leaders)
{
    const std::vector<CLVTabLeader *> targets = tabLeaderColorTargets(tabs);
    // Three targets with two entries are refused here, before any leader is touched.
    if (targets.empty() || static_cast<Index>(targets.size()) != leaders.count())
        return false;
    // An entry that is not an array leaves its leader alone, and the result is still true.
    for (std::size_t index = 0; index < targets.size(); ++index)
        if (leaders.at(static_cast<Index>(index)).isArray())
            targets[index]->mapWithColorDictionaries(leaders.at(static_cast<Index>(index)).toArray());
    return true;
}

} // namespace velloran
