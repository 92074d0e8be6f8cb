/*
 * Answers whether a tag may already belong to another graphic of the same document, without
 * walking the drawing each time. The first question about a document builds its index through the
 * caller's seed; later notes add holders, and settling a tag replaces them. One mutex guards the
 * indexes of all documents, and graphics are compared by address, never dereferenced.
 */
#include "model/hosts/DocumentTagIndex.h"

#include <mutex>
#include <unordered_map>

namespace velloran {

namespace {

// Tag to the graphics that took it; most tags have one.
using TagHolders = std::unordered_multimap<std::uint32_t, const CLVGraphic *>;

struct DocumentTagIndexes {
    std::mutex mutex;
    std::unordered_map<const CLVDocument *, TagHolders> byDocument;
};

DocumentTagIndexes &documentTagIndexes()
{
    static DocumentTagIndexes indexes;
    return indexes;
}

// The multimap would accept the same pair twice, so an existing one is looked for first.
void addTagHolder(TagHolders &holders, std::uint32_t tag, const CLVGraphic *holder)
{
    const auto [first, last] = holders.equal_range(tag);
    for (auto at = first; at != last; ++at) {
        if (at->second == holder)
            return;
    }
    holders.emplace(tag, holder);
}

} // namespace

bool documentTagMayBeHeldElsewhere(const CLVDocument &document, std::uint32_t tag, const CLVGraphic *holder,
                                   const DocumentTagSeed &seed)
{
    DocumentTagIndexes &indexes = documentTagIndexes();
    const std::lock_guard lock(indexes.mutex);
    auto found = indexes.byDocument.find(&document);
    if (found == indexes.byDocument.end()) {
        found = indexes.byDocument.emplace(&document, TagHolders()).first;
        TagHolders &made = found->second;
        // The seed runs with the mutex held, so it must not call back into the functions of this
        // index: the mutex is not recursive and the thread would block itself.
        seed([&made](std::uint32_t held, const CLVGraphic *graphic) { addTagHolder(made, held, graphic); });
    }
    const auto [first, last] = found->second.equal_range(tag);
    // With tag 7 noted for graphic A, asking for A gives false and asking for B gives true.
    for (auto at = first; at != last; ++at) {
        if (at->second != holder)
            return true;
    }
    return false;
}

void noteDocumentGraphicTag(const CLVDocument &document, std::uint32_t tag, const CLVGraphic *holder)
{
    DocumentTagIndexes &indexes = documentTagIndexes();
    const std::lock_guard lock(indexes.mutex);
    // Before the first question there is no index to extend, and the note is dropped.
    if (const auto found = indexes.byDocument.find(&document); found != indexes.byDocument.end())
        addTagHolder(found->second, tag, holder);
}

void settleDocumentGraphicTag(const CLVDocument &document, std::uint32_t tag, const CLVGraphic *holder)
{
    DocumentTagIndexes &indexes = documentTagIndexes();
    const std::lock_guard lock(indexes.mutex);
    const auto found = indexes.byDocument.find(&document);
    if (found == indexes.byDocument.end())
        return;
    // Drops every holder of the tag, then leaves the given one as the only holder, or none for
    // null.
    found->second.erase(tag);
    if (holder)
        found->second.emplace(tag, holder);
}

// Indexes are keyed by address, so one left behind would be taken for that of a later document at
// the same address.
void forgetDocumentTagIndex(const CLVDocument &document)
{
    DocumentTagIndexes &indexes = documentTagIndexes();
    const std::lock_guard lock(indexes.mutex);
    indexes.byDocument.erase(&document);
}

} // namespace velloran
