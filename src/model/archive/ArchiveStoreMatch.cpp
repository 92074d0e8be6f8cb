/*
 * Files property-list dictionaries in hash bins and hands out an index for each, made from its bin
 * and its position there, so that equal values can share one entry. When writing,
 * archiveMatchIndexForTarget looks for an existing entry and the store methods append a new one;
 * when reading, the bins are filled from the stored form and the index methods find the entry
 * again. A side lookup of hashes, addresses and match keys shortens the search. While it is stale,
 * searches walk the bin instead, and the next append rebuilds it. Entries are added only at the
 * end of a bin, because moving one would change indexes already handed out.
 */
#include "model/archive/ArchiveStoreMatch.h"

#include "attributes/ArchivableAttribute.h"
#include "model/archive/ArchiveStoreTarget.h"

#include <QDateTime>
#include <QHashFunctions>

#include <algorithm>
#include <bit>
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

std::uint64_t plistValueHash(const PlistValue &value);

// A hash that values equal by == share: dictionaries entry by entry in their order, reals with
// minus zero as zero, dates by their moment.
std::uint64_t plistDictionaryHash(const PlistDictionary &dictionary)
{
    std::uint64_t hash = archiveKeyMix(std::uint64_t(dictionary.count()) + 0xD1C7);
    for (const PlistDictionary::Entry &entry : dictionary) {
        // The seed is fixed at 0, so equal keys hash alike whatever seed Qt uses for its own
        // containers.
        hash = archiveKeyMix(hash ^ std::uint64_t(qHash(entry.first, 0)));
        hash = archiveKeyMix(hash + plistValueHash(entry.second));
    }
    return hash;
}

std::uint64_t plistValueHash(const PlistValue &value)
{
    // The type is mixed into scalar hashes, so the integer 1 and the flag true, which share the
    // payload 1, start from different numbers.
    const auto type = std::uint64_t(value.type());
    switch (value.type()) {
    case PlistValue::Type::Dictionary:
        return plistDictionaryHash(value.toDictionary());
    case PlistValue::Type::Array: {
        std::uint64_t hash = archiveKeyMix(type + std::uint64_t(value.toArray().count()));
        // Each step feeds on the hash so far, so the order of the elements counts, and nested
        // values are hashed all the way down.
        for (const PlistValue &element : value.toArray())
            hash = archiveKeyMix(hash + plistValueHash(element));
        return hash;
    }
    case PlistValue::Type::String:
        return archiveKeyMix(type ^ std::uint64_t(qHash(value.toString(), 0)));
    case PlistValue::Type::Integer:
        return archiveKeyMix(type ^ std::uint64_t(value.toInteger()));
    case PlistValue::Type::Real:
        // Adding 0.0 turns -0.0 into +0.0 and leaves other numbers as they are. Without it the bit
        // patterns of the two zeros would differ, and equal dictionaries could miss each other in
        // the lookup.
        return archiveKeyMix(type ^ std::bit_cast<std::uint64_t>(value.toReal() + 0.0));
    case PlistValue::Type::Boolean:
        return archiveKeyMix(type ^ (value.toBoolean() ? 1 : 0));
    case PlistValue::Type::Date: {
        const QDateTime date = value.toDate();
        // An invalid date hashes like the moment 0. That costs one more comparison at most, since
        // indexWrittenWith compares the dictionaries themselves before it answers.
        return archiveKeyMix(type ^ (date.isValid() ? std::uint64_t(date.toMSecsSinceEpoch()) : 0));
    }
    case PlistValue::Type::Data:
        return archiveKeyMix(type ^ std::uint64_t(qHash(value.toData(), 0)));
    case PlistValue::Type::None:
        break;
    }
    return archiveKeyMix(type);
}

// Mixes the bin into the key so that one map can serve all bins: the same hash in bin 2 and in bin
// 5 is filed under different keys.
std::uint64_t binKey(Index bin, std::uint64_t key)
{
    return archiveKeyMix(key + std::uint64_t(bin) * 0x9e3779b97f4a7c15ULL);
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
    // Assigning drops the entries held so far, and the count is held between 1 and
    // kArchiveStoreBinCount, so there is at least one bin. The lookup is rebuilt at once because
    // its list of unkeyed positions is addressed by bin and must have the same length.
    bins_.assign(static_cast<std::size_t>(std::clamp<Index>(count, 1, kArchiveStoreBinCount)), {});
    rebuildLookup();
}

QString CLVMatchStore::indexTextAt(Index bin, Index position) const
{
    const QString &indexText = bins_[static_cast<std::size_t>(bin)][static_cast<std::size_t>(position)].indexText;
    // Entries that were read from a stored form carry no index text of their own; it is worked out
    // from their place.
    return indexText.isEmpty() ? archiveStoreIndexText(bin, position) : indexText;
}

// First by identity, then by the stored value's tolerant equality: among the entries filed under
// a key the value's own key may be filed under, and those filed under none.
template <class Candidate, class Stored>
std::optional<Index> CLVMatchStore::findMatchPosition(Index bin, const Candidate &candidate,
                                                      std::shared_ptr<const Stored> CLVMatch::*stored) const
{
    const std::vector<CLVMatch> &matches = bins_[static_cast<std::size_t>(bin)];
    const auto at = [&matches](Index position) -> const CLVMatch & { return matches[static_cast<std::size_t>(position)]; };
    const auto matchesAt = [&](Index position) {
        const auto &object = at(position).*stored;
        return object && object->targetMatches(candidate);
    };
    ArchiveMatchKey key;
    // Without a current lookup, or for a value that offers no key, the whole bin is walked twice.
    // The identity pass has to finish first, otherwise a merely similar entry nearer the start
    // would win over the object itself.
    if (lookupStale_ || !candidate.addArchiveMatchKey(key)) {
        for (std::size_t i = 0; i < matches.size(); ++i) {
            if ((matches[i].*stored).get() == &candidate)
                return static_cast<Index>(i);
        }
        for (std::size_t i = 0; i < matches.size(); ++i) {
            if (matchesAt(static_cast<Index>(i)))
                return static_cast<Index>(i);
        }
        return std::nullopt;
    }

    const std::vector<Index> &unkeyed = lookup_.unkeyed[static_cast<std::size_t>(bin)];
    // The map remembers one place for an object, so a hit counts only if it lies in the bin being
    // searched.
    if (const auto found = lookup_.byObject.find(&candidate); found != lookup_.byObject.end() && found->second.first == bin)
        return found->second.second;
    for (Index position : unkeyed) {
        if ((at(position).*stored).get() == &candidate)
            return position;
    }
    std::optional<Index> first;
    const auto firstIn = [&](const std::vector<Index> &positions) {
        for (Index position : positions) {
            // Positions are filed in rising order, so a list can be left as soon as it passes the
            // best hit so far. With a hit at 7 and the list 3, 9, position 3 is still tried and 9
            // ends the search. The result is the lowest matching position, as in the plain walk.
            if (first && position >= *first)
                return;
            if (matchesAt(position)) {
                first = position;
                return;
            }
        }
    };
    firstIn(unkeyed);
    std::vector<std::uint64_t> probes;
    // An entry is filed under one key, but a tolerant equality can reach entries whose key differs
    // a little, so several keys are probed.
    key.probeKeys(probes);
    for (std::uint64_t probe : probes) {
        if (const auto found = lookup_.byKey.find(binKey(bin, probe)); found != lookup_.byKey.end())
            firstIn(found->second);
    }
    return first;
}

// The index text of the value's equal in its bin; none without one or for a bin out of range.
template <class Candidate, class Stored>
std::optional<QString> CLVMatchStore::indexOfEqual(const Candidate &candidate,
                                                   std::shared_ptr<const Stored> CLVMatch::*stored) const
{
    const std::optional<Index> bin = usableBin(candidate.hashIndex(), binCount());
    if (!bin)
        return std::nullopt;
    const std::optional<Index> position = findMatchPosition(*bin, candidate, stored);
    return position ? std::optional(indexTextAt(*bin, *position)) : std::nullopt;
}

// Files one entry under its dictionary's hash, its object's address, and either its match key or
// the bin's unkeyed list. Entries of a bin must be passed in order of position, because
// findMatchPosition relies on rising lists.
void CLVMatchStore::lookUpMatch(Index bin, Index position)
{
    const CLVMatch &match = bins_[static_cast<std::size_t>(bin)][static_cast<std::size_t>(position)];
    lookup_.byDictionary[binKey(bin, plistDictionaryHash(match.pListMatchTarget))].push_back(position);
    const void *object = match.attribute ? static_cast<const void *>(match.attribute.get())
                                         : static_cast<const void *>(match.target.get());
    // try_emplace keeps the first place of an object that is stored more than once.
    if (object)
        lookup_.byObject.try_emplace(object, bin, position);
    ArchiveMatchKey key;
    // An entry without an object gets no key and joins the unkeyed list, where the searches pass
    // over its null pointer.
    const bool keyed = match.attribute ? match.attribute->addArchiveMatchKey(key)
                                       : match.target && match.target->addArchiveMatchKey(key);
    if (keyed)
        lookup_.byKey[binKey(bin, key.filedKey())].push_back(position);
    else
        lookup_.unkeyed[static_cast<std::size_t>(bin)].push_back(position);
}

void CLVMatchStore::rebuildLookup()
{
    lookup_ = Lookup();
    lookupStale_ = false;
    // Sized before the loop, because lookUpMatch addresses this list by bin without a check.
    lookup_.unkeyed.resize(bins_.size());
    for (std::size_t bin = 0; bin < bins_.size(); ++bin) {
        for (std::size_t position = 0; position < bins_[bin].size(); ++position)
            lookUpMatch(static_cast<Index>(bin), static_cast<Index>(position));
    }
}

std::optional<QString> CLVMatchStore::archiveMatchIndexForTarget(const ArchivableAttribute &attribute) const
{
    if (std::optional<QString> equal = indexOfEqual(attribute, &CLVMatch::attribute))
        return equal;
    // The object kept to compare with is read from the dictionary written, and a value whose
    // stored form reads back as one it does not call equal would never find it: the same
    // dictionary is the same stored value, whatever the equality says.
    const std::optional<Index> bin = usableBin(attribute.hashIndex(), binCount());
    return bin ? indexWrittenWith(*bin, attribute.immutablePropertyList()) : std::nullopt;
}

std::optional<QString> CLVMatchStore::archiveMatchIndexForTarget(const CLVArchiveStoreTargetO &target) const
{
    // Targets are found by equality alone, without the second search by dictionary that attributes
    // get.
    return indexOfEqual(target, &CLVMatch::target);
}

std::optional<QString> CLVMatchStore::appendMatch(Index bin, CLVMatch match)
{
    std::vector<CLVMatch> &matches = bins_[static_cast<std::size_t>(bin)];
    // Has to come before the new entry is added: a rebuild afterwards would file the entry, and
    // lookUpMatch would then file it a second time.
    if (lookupStale_)
        rebuildLookup();
    const auto position = static_cast<Index>(matches.size());
    // The text is fixed from the position the entry is about to take, which is the old length of
    // the bin.
    match.indexText = archiveStoreIndexText(bin, position);
    matches.push_back(std::move(match));
    lookUpMatch(bin, position);
    return matches.back().indexText;
}

std::optional<QString> CLVMatchStore::indexWrittenWith(Index bin, const PlistDictionary &dictionary) const
{
    const std::vector<CLVMatch> &matches = bins_[static_cast<std::size_t>(bin)];
    if (lookupStale_) {
        for (std::size_t i = 0; i < matches.size(); ++i) {
            if (matches[i].pListMatchTarget == dictionary)
                return indexTextAt(bin, static_cast<Index>(i));
        }
        return std::nullopt;
    }
    const auto found = lookup_.byDictionary.find(binKey(bin, plistDictionaryHash(dictionary)));
    if (found == lookup_.byDictionary.end())
        return std::nullopt;
    // Different dictionaries can share a hash, so the hash only proposes positions and the
    // comparison decides.
    for (Index position : found->second) {
        if (matches[static_cast<std::size_t>(position)].pListMatchTarget == dictionary)
            return indexTextAt(bin, position);
    }
    return std::nullopt;
}

// Appends without looking for an equal entry, so storing one value twice makes two entries; a
// caller that wants them shared asks archiveMatchIndexForTarget first. Answers none when the bin
// is unusable or both forms of the value are empty.
std::optional<QString> CLVMatchStore::storePropertyListForImmutableTargetO(const ArchivableAttribute &attribute)
{
    const std::optional<Index> bin = usableBin(attribute.hashIndex(), binCount());
    if (!bin)
        return std::nullopt;
    CLVMatch match;
    match.pListMatchTarget = attribute.immutablePropertyList();
    // A value read from an empty stored entry keeps that empty dictionary, which the JSON form
    // leaves out (with the entry's place in its bin): it is stored in full instead, so that what
    // is written reads back to the same value and writes the same again.
    if (match.pListMatchTarget.isEmpty())
        match.pListMatchTarget = attribute.propertyListRepresentation();
    if (match.pListMatchTarget.isEmpty())
        return std::nullopt;
    // A closed store takes no new entries, but can still answer with the index of a dictionary it
    // already holds.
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
    // An empty entry would leave the JSON form, and every later entry of its bin would answer to
    // the index before its own: an empty value is written in place.
    if (!bin || propertyList.isEmpty())
        return std::nullopt;
    if (closed_)
        return indexWrittenWith(*bin, propertyList);
    CLVMatch match;
    match.pListMatchTarget = propertyList;
    // The entry keeps the copy that archiveCopy returns, which later targets are compared with.
    match.target = target.archiveCopy();
    return appendMatch(*bin, std::move(match));
}

const CLVMatch *CLVMatchStore::matchWithIndexString(Index index) const
{
    if (index < 0)
        return nullptr;
    const int shift = binShift(binCount());
    // The low bits hold the bin and the rest the position. With 16 bins the shift is 4, so index
    // 35 is position 2 in bin 3, since 35 - (2 << 4) = 3. With a single bin the shift is 0 and the
    // index is the position.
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
    // as_const selects the const overload; without it the method would call itself for ever.
    // Casting const away is allowed because this object is not const here.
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
    // Null stands both for an index without an entry and for an entry whose object was not made.
    return match ? match->attribute : nullptr;
}

std::optional<PlistDictionary> CLVMatchStore::propertyListRepresentation() const
{
    PlistArray hashes;
    for (std::size_t bin = 0; bin < bins_.size(); ++bin) {
        // Empty bins are left out, which is why each written bin names its own index. Within a bin
        // the order must be kept, since the position is part of the indexes handed out.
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
    // A store without entries answers none rather than a dictionary with an empty list.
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
    // With an owner the object is not made yet: makeObjects does it later and hands the owner to
    // the factory. The readFromDictionary mark set above is what it goes by.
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
            // Passes over entries that already have an object and those that were not read from a
            // dictionary, such as the empty ones that only hold a place.
            if (!match.attribute && match.readFromDictionary)
                match.attribute = (*factory)(match.pListMatchTarget, budget, owner);
        }
    }
    // Entries filed while they had no object sit among the unkeyed ones, so the lookup no longer
    // fits and must be built again.
    lookupStale_ = true;
}

void CLVMatchStore::loadPropertyListRepresentation(const PlistDictionary &propertyList, DrawingReadBudget *budget,
                                                   const CLVArchiveStore *owner)
{
    // Reading comes before the flag is set, because the older form goes through setupHatchBins,
    // whose rebuild clears the flag again.
    readStoredMatches(propertyList, budget, owner);
    // Made when a value is first stored: a store read to open a drawing is never asked.
    lookupStale_ = true;
}

void CLVMatchStore::readStoredMatches(const PlistDictionary &propertyList, DrawingReadBudget *budget,
                                      const CLVArchiveStore *owner)
{
    const PlistValue &className = propertyList.value(matchKey(kMatchStoreClassKey));
    // Without a class name nothing is read, and the store stays as it was.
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
        // The older form has one flat list, so a single bin makes each index equal to its
        // position: index 5 is the sixth entry. If the older key is present it decides the form,
        // even when its value is not an array and the bin stays empty.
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
    // Entries are added behind those already in the bins, so the stored indexes hold only if the
    // bins were empty before. A bin that is malformed or has no place in this store is skipped
    // whole, which does not shift the entries of the others.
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
