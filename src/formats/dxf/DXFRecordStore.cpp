/*
 * Finds texts and pairs by their content and makes a lasting copy the first time one is met, so
 * that later records share it.
 */
#include "formats/dxf/DXFRecordStore.h"

#include "formats/dxf/DXFPairArena.h"

namespace velloran {

QString DXFRecordStore::sharedText(const QString &text)
{
    if (text.isEmpty())
        return text;
    const auto found = texts_.constFind(text);
    if (found != texts_.constEnd())
        return *found;
    // A copy of its own: the text may stand in a block of pairs that are let go.
    const QString own(text.constData(), text.size());
    texts_.insert(own);
    return own;
}

const DXFLinePair *DXFRecordStore::keptPair(const DXFLinePair &pair)
{
    DXFLinePair copy = pair;
    copy.setStringLinePair(arena_.text(pair.stringLinePair()));
    return arena_.add(std::move(copy));
}

const DXFLinePair *DXFRecordStore::sharedPair(const DXFLinePair &pair)
{
    // Packs the code above the length: code 8 with length 12 gives 0x80000000C.
    const std::uint64_t codeAndLength = (std::uint64_t(std::uint32_t(pair.codeLinePair())) << 32) | pair.lengthLinePair();
    const std::pair<QString, std::uint64_t> key(pair.stringLinePair(), codeAndLength);
    if (const auto found = pairs_.constFind(key); found != pairs_.constEnd())
        return *found;
    const DXFLinePair *kept = keptPair(pair);
    // Keyed by the kept pair's text, since the caller's would hold on to the block it was read
    // into for as long as the table lives.
    pairs_.insert(std::pair<QString, std::uint64_t>(kept->stringLinePair(), codeAndLength), kept);
    return kept;
}

} // namespace velloran
