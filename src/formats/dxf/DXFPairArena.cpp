/*
 * Hands out places for pairs and characters from large blocks filled front to back. The running
 * pair count alone decides the next place, so after recycle the same blocks fill again in the same
 * order. Text blocks are kept alive by the strings pointing into them, and the arena itself holds
 * just the newest.
 */
#include "formats/dxf/DXFPairArena.h"

#include <algorithm>

namespace velloran {

DXFLinePair *DXFPairArena::add(DXFLinePair pair)
{
    const std::size_t slot = count_ % kBlockPairs;
    const std::size_t block = count_ / kBlockPairs;
    if (block == blocks_.size())
        blocks_.push_back(std::make_unique<DXFLinePair[]>(kBlockPairs));
    DXFLinePair *place = &blocks_[block][slot];
    *place = std::move(pair);
    ++count_;
    return place;
}

char16_t *DXFPairArena::textRoom(qsizetype count)
{
    // The limit is 16384 with the zero: a text of 16383 characters goes into the block, one of
    // 16384 does not.
    if (count + 1 > kTextBlockCharacters / 16)
        return nullptr;
    if (!textBase_ || textUsed_ + count + 1 > kTextBlockCharacters) {
        textBlock_ = QString(kTextBlockCharacters, Qt::Uninitialized);
        // Written through this pointer only: the block is shared as soon as a text refers to it.
        textBase_ = reinterpret_cast<char16_t *>(textBlock_.data());
        textUsed_ = 0;
    }
    char16_t *start = textBase_ + textUsed_;
    start[count] = 0;
    textUsed_ += count + 1;
    return start;
}

QString DXFPairArena::sharedText(char16_t *start, qsizetype count)
{
    QString::DataPointer &block = textBlock_.data_ptr();
    // A DataPointer made from a raw header adds no reference, so without this one the block could
    // be freed under its texts.
    block.d_ptr()->ref();
    return QString(QString::DataPointer(block.d_ptr(), start, count));
}

QString DXFPairArena::text(QStringView characters)
{
    if (characters.isEmpty())
        return QString();
    char16_t *start = textRoom(characters.size());
    if (!start)
        return characters.toString();
    std::copy(characters.utf16(), characters.utf16() + characters.size(), start);
    return sharedText(start, characters.size());
}

QString DXFPairArena::latin1Text(const char *bytes, qsizetype count)
{
    if (count == 0)
        return QString();
    char16_t *start = textRoom(count);
    if (!start)
        return QString::fromLatin1(bytes, count);
    // Through unsigned char, as byte 0xE9 would become 0xFFE9 where char is signed.
    for (qsizetype i = 0; i < count; ++i)
        start[i] = static_cast<unsigned char>(bytes[i]);
    return sharedText(start, count);
}

} // namespace velloran
