#include "model/archive/ArchiveStoreMatch.h"

#include "attributes/ArchivableAttribute.h"
#include "model/archive/ArchiveStoreTarget.h"

#include <algorithm>
#include <utility>

namespace velloran {

namespace {

constexpr char kMatchStoreClassKey[] = "Class_Store";
constexpr char kMatchStoreBinCountKey[] = "NHashBins";
constexpr char kMatchStoreHashesKey[] = "Match_Hashes";
constexpr char kMatchStoreOlderFormKey[] = "Match_Stores";
constexpr char kMatchBinIndexKey[] = "BinIndex";
constexpr char kMatchBinMatchesKey[] = "BinMatches";

QString matchKey(const char *name)
{
    return QString::fromLatin1(name);
}

// The bin of a value, or none when it answers a bin the store does not have.
std::optional<Index> usableBin(int hashIndex, Index binCount)
{
    if (hashIndex < 0 || hashIndex >= binCount)
        return std::nullopt;
    return hashIndex;
}

// log2 of the bin count, whole part: 4 for 16 bins, 0 for the older single bin.
int binShift(Index binCount)
{
    int shift = 0;
    while ((Index{2} << shift) <= binCount)
        ++shift;
    return shift;
}

// First by identity, then by the stored value's tolerant equality.
template <class Candidate, class Stored>
std::optional<Index> findMatchPosition(const std::vector<CLVMatch> &bin, const Candidate &candidate,
                                       std::shared_ptr<const Stored> CLVMatch::*stored)
{
    for (std::size_t i = 0; i < bin.size(); ++i) {
        if ((bin[i].*stored).get() == &candidate)
            return static_cast<Index>(i);
    }
    for (std::size_t i = 0; i < bin.size(); ++i) {
        if ((bin[i].*stored) && (bin[i].*stored)->targetMatches(candidate))
            return static_cast<Index>(i);
    }
    return std::nullopt;
}

// The index text of the value's equal in its bin; none without one or for a bin out of range.
template <class Candidate, class Stored>
std::optional<QString> indexOfEqual(const std::vector<std::vector<CLVMatch>> &bins, const Candidate &candidate,
                                    std::shared_ptr<const Stored> CLVMatch::*stored)
{
    const std::optional<Index> bin = usableBin(candidate.hashIndex(), static_cast<Index>(bins.size()));
    if (!bin)
        return std::nullopt;
    const std::vector<CLVMatch> &matches = bins[static_cast<std::size_t>(*bin)];
    const std::optional<Index> position = findMatchPosition(matches, candidate, stored);
    if (!position)
        return std::nullopt;
    const QString &indexText = matches[static_cast<std::size_t>(*position)].indexText;
    return indexText.isEmpty() ? archiveStoreIndexText(*bin, *position) : indexText;
}

} // namespace

CLVMatchStore::CLVMatchStore()
{
    setupHatchBins(kArchiveStoreBinCount);
}

CLVMatchStore::CLVMatchStore(QString className) : matchClass_(std::move(className))
{
    setupHatchBins(kArchiveStoreBinCount);
}

void CLVMatchStore::setupHatchBins(Index count)
{
    bins_.assign(static_cast<std::size_t>(std::clamp<Index>(count, 1, kArchiveStoreBinCount)), {});
}

std::optional<QString> CLVMatchStore::archiveMatchIndexForTarget(const ArchivableAttribute &attribute) const
{
    if (std::optional<QString> equal = indexOfEqual(bins_, attribute, &CLVMatch::attribute))
        return equal;
    // The object kept to compare with is read from the dictionary written, and a value whose
    // stored form reads back as one it does not call equal would never find it: the same
    // dictionary is the same stored value, whatever the equality says.
    const std::optional<Index> bin = usableBin(attribute.hashIndex(), binCount());
    return bin ? indexWrittenWith(*bin, attribute.immutablePropertyList()) : std::nullopt;
}

std::optional<QString> CLVMatchStore::archiveMatchIndexForTarget(const CLVArchiveStoreTargetO &target) const
{
    return indexOfEqual(bins_, target, &CLVMatch::target);
}

std::optional<QString> CLVMatchStore::appendMatch(Index bin, CLVMatch match)
{
    std::vector<CLVMatch> &matches = bins_[static_cast<std::size_t>(bin)];
    match.indexText = archiveStoreIndexText(bin, static_cast<Index>(matches.size()));
    matches.push_back(std::move(match));
    return matches.back().indexText;
}

std::optional<QString> CLVMatchStore::indexWrittenWith(Index bin, const PlistDictionary &dictionary) const
{
    const std::vector<CLVMatch> &matches = bins_[static_cast<std::size_t>(bin)];
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i].pListMatchTarget == dictionary)
            return matches[i].indexText.isEmpty() ? archiveStoreIndexText(bin, static_cast<Index>(i)) : matches[i].indexText;
    }
    return std::nullopt;
}

std::optional<QString> CLVMatchStore::storePropertyListForImmutableTargetO(const ArchivableAttribute &attribute)
{
    const std::optional<Index> bin = usableBin(attribute.hashIndex(), binCount());
    if (!bin)
        return std::nullopt;
    CLVMatch match;
    match.pListMatchTarget = attribute.immutablePropertyList();
    if (match.pListMatchTarget.isEmpty())
        return std::nullopt;
    if (closed_)
        return indexWrittenWith(*bin, match.pListMatchTarget);
    // The store keeps its own object, made from the dictionary it writes, to compare later
    // values with: the writer's object need not outlive the store, and no address of an object
    // that may be gone is ever compared.
    if (const ArchiveStoreFactory *factory = archiveStoreFactoryForClass(matchClass_))
        match.attribute = (*factory)(match.pListMatchTarget, nullptr, nullptr);
    return appendMatch(*bin, std::move(match));
}

std::optional<QString> CLVMatchStore::storePropertyList(const PlistDictionary &propertyList,
                                                        const CLVArchiveStoreTargetO &target)
{
    const std::optional<Index> bin = usableBin(target.hashIndex(), binCount());
    if (!bin)
        return std::nullopt;
    if (closed_)
        return indexWrittenWith(*bin, propertyList);
    CLVMatch match;
    match.pListMatchTarget = propertyList;
    match.target = target.archiveCopy();
    return appendMatch(*bin, std::move(match));
}

const CLVMatch *CLVMatchStore::matchWithIndexString(Index index) const
{
    if (index < 0)
        return nullptr;
    const int shift = binShift(binCount());
    const Index position = index >> shift;
    const Index bin = index - (position << shift);
    if (bin >= binCount())
        return nullptr;
    const std::vector<CLVMatch> &matches = bins_[static_cast<std::size_t>(bin)];
    if (position >= static_cast<Index>(matches.size()))
        return nullptr;
    return &matches[static_cast<std::size_t>(position)];
}

CLVMatch *CLVMatchStore::matchWithIndexString(Index index)
{
    return const_cast<CLVMatch *>(std::as_const(*this).matchWithIndexString(index));
}

std::optional<PlistDictionary> CLVMatchStore::dictionaryWithIndexString(Index index) const
{
    const CLVMatch *match = matchWithIndexString(index);
    return match ? std::optional(match->pListMatchTarget) : std::nullopt;
}

std::shared_ptr<const ArchivableAttribute> CLVMatchStore::objectWithStoreIndex(Index index) const
{
    const CLVMatch *match = matchWithIndexString(index);
    return match ? match->attribute : nullptr;
}

std::optional<PlistDictionary> CLVMatchStore::propertyListRepresentation() const
{
    PlistArray hashes;
    for (std::size_t bin = 0; bin < bins_.size(); ++bin) {
        if (bins_[bin].empty())
            continue;
        PlistArray matches;
        matches.reserve(static_cast<Index>(bins_[bin].size()));
        for (const CLVMatch &match : bins_[bin])
            matches.append(PlistValue(match.pListMatchTarget));
        PlistDictionary binDictionary;
        binDictionary.insert(matchKey(kMatchBinIndexKey), PlistValue::string(QString::number(bin)));
        binDictionary.insert(matchKey(kMatchBinMatchesKey), PlistValue(std::move(matches)));
        hashes.append(PlistValue(std::move(binDictionary)));
    }
    if (hashes.isEmpty())
        return std::nullopt;
    PlistDictionary propertyList;
    propertyList.insert(matchKey(kMatchStoreBinCountKey), PlistValue::string(QString::number(binCount())));
    propertyList.insert(matchKey(kMatchStoreHashesKey), PlistValue(std::move(hashes)));
    propertyList.insert(matchKey(kMatchStoreClassKey), PlistValue::string(matchClass_));
    return propertyList;
}

CLVMatch CLVMatchStore::matchFromStoredDictionary(const PlistDictionary &dictionary, DrawingReadBudget *budget,
                                                  const CLVArchiveStore *owner) const
{
    CLVMatch match;
    match.pListMatchTarget = dictionary;
    match.readFromDictionary = true;
    if (immutablePersistence_ && !owner) {
        if (const ArchiveStoreFactory *factory = archiveStoreFactoryForClass(matchClass_))
            match.attribute = (*factory)(dictionary, budget, nullptr);
    }
    return match;
}

void CLVMatchStore::makeObjects(DrawingReadBudget *budget, const CLVArchiveStore *owner)
{
    if (!immutablePersistence_)
        return;
    const ArchiveStoreFactory *factory = archiveStoreFactoryForClass(matchClass_);
    if (!factory)
        return;
    for (std::vector<CLVMatch> &bin : bins_) {
        for (CLVMatch &match : bin) {
            if (!match.attribute && match.readFromDictionary)
                match.attribute = (*factory)(match.pListMatchTarget, budget, owner);
        }
    }
}

void CLVMatchStore::loadPropertyListRepresentation(const PlistDictionary &propertyList, DrawingReadBudget *budget,
                                                   const CLVArchiveStore *owner)
{
    const PlistValue &className = propertyList.value(matchKey(kMatchStoreClassKey));
    if (!className.isString())
        return;
    matchClass_ = className.toString();
    immutablePersistence_ = archiveStoreFactoryForClass(matchClass_) != nullptr;

    // A stored entry that is not a dictionary still takes its position, as an empty match, so
    // that the indexes after it keep pointing at their own entries.
    const auto appendStored = [this, budget, owner](std::vector<CLVMatch> &bin, const PlistValue &stored) {
        bin.push_back(stored.isDictionary() ? matchFromStoredDictionary(stored.toDictionary(), budget, owner) : CLVMatch());
    };

    const PlistValue &olderForm = propertyList.value(matchKey(kMatchStoreOlderFormKey));
    if (!olderForm.isNone()) {
        setupHatchBins(1);
        if (olderForm.isArray()) {
            for (const PlistValue &stored : olderForm.toArray())
                appendStored(bins_[0], stored);
        }
        return;
    }
    const PlistValue &hashes = propertyList.value(matchKey(kMatchStoreHashesKey));
    if (!hashes.isArray())
        return;
    for (const PlistValue &binValue : hashes.toArray()) {
        if (!binValue.isDictionary())
            continue;
        const PlistDictionary &binDictionary = binValue.toDictionary();
        const std::optional<Index> bin = archiveStoreIndexValue(binDictionary.value(matchKey(kMatchBinIndexKey)));
        if (!bin || *bin >= binCount())
            continue;
        const PlistValue &matches = binDictionary.value(matchKey(kMatchBinMatchesKey));
        if (!matches.isArray())
            continue;
        for (const PlistValue &stored : matches.toArray())
            appendStored(bins_[static_cast<std::size_t>(*bin)], stored);
    }
}

} // namespace velloran
