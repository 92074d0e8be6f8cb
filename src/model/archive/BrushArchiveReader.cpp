/*
 * Answers two questions for the brush readers by way of the file's archive store: which path an
 * archived value stands for, and which dictionary lies behind an index. A path is first brought to
 * one dictionary, whatever form it was written in, and then loaded through CLVBezPathArchive. The
 * store is taken as a const pointer and may be null.
 */
#include "model/archive/BrushArchiveReader.h"

#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/ArchivedBezierPath.h"
#include "model/archive/CLVArchiveStore.h"

namespace velloran {

namespace {

class ModelBrushArchiveReading final : public BrushArchiveReading {
public:
    [[nodiscard]] std::optional<BezierPath> bezierPathFromArchive(const PlistValue &archived,
                                                                  const CLVArchiveStore *store) const override
    {
        // Still empty, this object tells the store which class to search; once loaded with the
        // resolved dictionary it yields the path.
        CLVBezPathArchive archive;
        // The stored form is resolved here, against a store the reader may only look at: an
        // index text or a reply's index gives the stored entries, the reply its placement.
        std::optional<PlistDictionary> resolved;
        if (archived.isString()) {
            if (store)
                resolved = store->resolveDictionary(archived, archive);
        } else if (archived.isDictionary()) {
            resolved = archived.toDictionary();
            const QString indexKey = QString::fromLatin1(kArchiveReplyIndexKey);
            const PlistValue index = resolved->value(indexKey);
            if (!index.isNone()) {
                resolved->remove(indexKey);
                // With no store or an unknown index the reply's remaining entries are loaded on
                // their own, whereas an index text that finds nothing ends in no path.
                if (std::optional<PlistDictionary> stored = store ? store->resolveDictionary(index, archive) : std::nullopt) {
                    for (const auto &entry : *stored)
                        resolved->insert(entry.first, entry.second);
                }
            }
        }
        if (!resolved)
            return std::nullopt;
        archive.loadPropertyListRepresentation(PlistValue(std::move(*resolved)));
        return archive.bezierPath();
    }

    [[nodiscard]] std::optional<PlistDictionary> storedDictionary(QStringView className, const PlistValue &index,
                                                                  const CLVArchiveStore *store) const override
    {
        // A malformed index, a null store and a class without a match store each give none.
        const std::optional<Index> position = archiveStoreIndexValue(index);
        const CLVMatchStore *matchStore = store && position ? store->matchStorWithClassName(className) : nullptr;
        return matchStore ? matchStore->dictionaryWithIndexString(*position) : std::nullopt;
    }
};

} // namespace

const BrushArchiveReading &modelBrushArchiveReading()
{
    static const ModelBrushArchiveReading reading;
    return reading;
}

} // namespace velloran
