// The store of a DXF drawing's pairs: one arena per drawing, allocating pairs in large blocks
// that never move, so that sections, tables and records share a pair by a plain pointer. The
// pairs live as long as the arena; nothing is freed before it goes.
//
// The pairs' texts stand side by side in large shared blocks of text too, rather than one block
// each: a text is a string that holds a reference to its block, so a copy of it stays valid after
// the arena has gone.
#pragma once

#include "formats/dxf/DXFLinePair.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <vector>

namespace velloran {

class DXFPairArena {
public:
    DXFPairArena() = default;
    DXFPairArena(const DXFPairArena &) = delete;
    DXFPairArena &operator=(const DXFPairArena &) = delete;

    // Moves the pair into the arena and answers where it now stands.
    DXFLinePair *add(DXFLinePair pair);

    // The text in the arena's text blocks (a long one in a block of its own).
    [[nodiscard]] QString text(QStringView characters);
    // Latin-1 bytes (the reader's ASCII lines) as text in the arena's text blocks.
    [[nodiscard]] QString latin1Text(const char *bytes, qsizetype count);

    // Starts again at the first block, keeping the blocks: the next pairs take the places of
    // those made so far, which no one may use any more (the scratch arena of a streamed read,
    // DXFReadStream.h). Their texts go as nothing refers to them.
    void recycle() { count_ = 0; }

    [[nodiscard]] std::size_t pairCount() const { return count_; }
    // The bytes the arena's blocks take, without the pairs' texts.
    [[nodiscard]] std::size_t blockBytes() const { return blocks_.size() * kBlockPairs * sizeof(DXFLinePair); }

    static constexpr std::size_t kBlockPairs = 4096;
    static constexpr qsizetype kTextBlockCharacters = 1 << 18;

private:
    // Room for count characters and a terminating zero: where they go, or none for a text to
    // keep in a block of its own.
    char16_t *textRoom(qsizetype count);
    QString sharedText(char16_t *start, qsizetype count);

    QString textBlock_;
    char16_t *textBase_ = nullptr;
    qsizetype textUsed_ = 0;
    std::vector<std::unique_ptr<DXFLinePair[]>> blocks_;
    std::size_t count_ = 0;
};

} // namespace velloran
