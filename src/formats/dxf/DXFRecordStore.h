// What records read only to build their graphics keep once their pairs have gone: their type
// pair, one for all records of the same type text, their handle pair, a copy in the drawing's
// arena, and their texts (layer and line-type names), one copy for every record that names the
// same. A streamed read (DXFReadStream.h) reads such a record's pairs into a scratch arena that
// the next record reuses, so that nothing the record keeps may refer to them.
#pragma once

#include "formats/dxf/DXFLinePair.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <utility>

namespace velloran {

class DXFPairArena;

class DXFRecordStore {
public:
    explicit DXFRecordStore(DXFPairArena &arena) : arena_(arena) {}
    DXFRecordStore(const DXFRecordStore &) = delete;
    DXFRecordStore &operator=(const DXFRecordStore &) = delete;

    // One copy of the text for every record that keeps it (an empty text as it is).
    [[nodiscard]] QString sharedText(const QString &text);
    // One pair in the arena for every pair of the same code, text and file length.
    [[nodiscard]] const DXFLinePair *sharedPair(const DXFLinePair &pair);
    // A copy of the pair in the arena, its text among the arena's.
    [[nodiscard]] const DXFLinePair *keptPair(const DXFLinePair &pair);

private:
    DXFPairArena &arena_;
    QSet<QString> texts_;
    QHash<std::pair<QString, std::uint64_t>, const DXFLinePair *> pairs_;
};

} // namespace velloran
