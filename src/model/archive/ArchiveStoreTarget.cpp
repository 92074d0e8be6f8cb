/*
 * Turns a value into what is written in its place, an index text, a reply dictionary or its full
 * dictionary, and turns any of these back into one dictionary. A writer asks for a match first
 * and, on none, builds its dictionary and hands it over to be stored. Both directions need the
 * store reference set beforehand; without it, values are written in place and indexes stay
 * unresolved.
 */
#include "model/archive/ArchiveStoreTarget.h"

#include "model/archive/CLVArchiveStore.h"

namespace velloran {

namespace {

QString replyIndexKey()
{
    return QString::fromLatin1(kArchiveReplyIndexKey);
}

// An index text, or with dynamic content the reply dictionary around it; none for none.
PlistValue replyFor(CLVArchiveStoreTargetO &target, const std::optional<QString> &index, const ArchiveWriting &writing)
{
    if (!index)
        return {};
    if (!target.hasDynamicContent())
        return PlistValue::string(*index);
    std::optional<PlistDictionary> reply = target.buildDynamicReplyWithIndexString(index, writing);
    return reply ? PlistValue(std::move(*reply)) : PlistValue();
}

} // namespace

PlistValue CLVArchiveStoreTargetO::archiveMatchIndex(const ArchiveWriting &writing)
{
    if (!archiveStoreRef_)
        return {};
    return replyFor(*this, archiveStoreRef_->archiveMatchIndexForTarget(*this), writing);
}

PlistValue CLVArchiveStoreTargetO::storePropertyList(PlistDictionary propertyList, const ArchiveWriting &writing)
{
    if (archiveStoreRef_) {
        // A store that can give no index (its dictionary already written) leaves the value
        // written in place, which every reader takes.
        if (std::optional<QString> index = archiveStoreRef_->storePropertyList(propertyList, *this))
            return replyFor(*this, index, writing);
    }
    // Added only after the store has declined: per-use properties in a shared entry would tie it
    // to one use.
    if (hasDynamicContent())
        addDynamicProperties(propertyList, writing);
    return PlistValue(std::move(propertyList));
}

std::optional<PlistDictionary> CLVArchiveStoreTargetO::buildDynamicReplyWithIndexString(const std::optional<QString> &index,
                                                                                         const ArchiveWriting &writing)
{
    if (!index)
        return std::nullopt;
    // Two outlines of one shape, 10 and 20 wide, can so share an entry, each reply carrying its
    // own scale rectangle.
    PlistDictionary reply;
    reply.insert(replyIndexKey(), PlistValue::string(*index));
    addDynamicProperties(reply, writing);
    return reply;
}

std::optional<PlistDictionary> CLVArchiveStoreTargetO::resolveDictionary(const PlistValue &written) const
{
    if (written.isString()) {
        if (!archiveStoreRef_)
            return std::nullopt;
        return archiveStoreRef_->resolveDictionary(written, *this);
    }
    if (!written.isDictionary())
        return std::nullopt;
    const PlistDictionary &dictionary = written.toDictionary();
    const PlistValue &index = dictionary.value(replyIndexKey());
    // No index means the dictionary was written in place, per-use properties included.
    if (index.isNone())
        return dictionary;
    PlistDictionary resolved = dictionary;
    resolved.remove(replyIndexKey());
    // When the index can't be resolved, the per-use entries still come back alone, so a reader
    // must check for the stored keys itself.
    if (archiveStoreRef_) {
        if (std::optional<PlistDictionary> stored = archiveStoreRef_->resolveDictionary(index, *this)) {
            for (const auto &entry : *stored)
                resolved.insert(entry.first, entry.second);
        }
    }
    return resolved;
}

} // namespace velloran
