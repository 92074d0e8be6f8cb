// A reactor group inside a DXF object or entity: 102 "{ACAD_REACTORS", one 330 pair per handle
// of an object that reacts to this one, 102 "}".
#pragma once

#include "formats/dxf/DXFLinePair.h"

#include <QString>
#include <QStringList>

namespace velloran {

class DXFPairArena;

class DXFReactors {
public:
    // Reads from *index: skips to a text pair "{ACAD_REACTORS", then takes every non-empty text
    // up to the text pair "}", and leaves *index after it (at the end of the list when the group
    // is missing or has no end). The write pairs are not built.
    DXFReactors(const DXFPairList &pairs, std::size_t *index);
    // The texts of the handle pairs whose handles are valid; the write pairs are built.
    DXFReactors(const DXFPairList &handlePairs, DXFPairArena &arena);
    // These handle texts; the write pairs are built.
    DXFReactors(QStringList pointerIDs, DXFPairArena &arena);

    [[nodiscard]] const QStringList &pointerIDs() const { return pointerIDs_; }
    // Builds the write pairs again from the handles, their 330 pairs made in the arena.
    void buildReactorLinePairs(DXFPairArena &arena);
    // The pairs to write; empty until built.
    [[nodiscard]] const DXFPairList &linePairsReactor() const { return linePairs_; }

private:
    QStringList pointerIDs_;
    DXFPairList linePairs_;
};

} // namespace velloran
