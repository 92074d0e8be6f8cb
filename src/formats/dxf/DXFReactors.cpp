/*
 * Holds a group's handle texts, read from a pair list or given by the caller, and derives the
 * pairs to write from them. The two enclosing pairs are static and outlive every arena, while the
 * 330 pairs belong to the arena passed in, so the write list must not be used once that arena has
 * gone.
 */
#include "formats/dxf/DXFReactors.h"

#include "formats/dxf/DXFPairArena.h"

namespace velloran {

namespace {

constexpr char kDXFReactorsStart[] = "{ACAD_REACTORS";
constexpr char kDXFReactorsEnd[] = "}";

// The opening and closing pairs, shared by every reactor group of the process.
const DXFLinePair *reactorsStartPair()
{
    static const DXFLinePair pair = DXFLinePair::string(102, QString::fromLatin1(kDXFReactorsStart));
    return &pair;
}

const DXFLinePair *reactorsEndPair()
{
    static const DXFLinePair pair = DXFLinePair::string(102, QString::fromLatin1(kDXFReactorsEnd));
    return &pair;
}

} // namespace

DXFReactors::DXFReactors(const DXFPairList &pairs, std::size_t *index)
{
    std::size_t at = *index;
    while (at < pairs.size()
           && !(pairs[at]->isStringPair() && pairs[at]->stringLinePair() == QLatin1String(kDXFReactorsStart)))
        ++at;
    if (at < pairs.size())
        ++at;
    for (; at < pairs.size(); ++at) {
        const DXFLinePair *pair = pairs[at];
        if (!pair->isStringPair())
            continue;
        if (pair->stringLinePair() == QLatin1String(kDXFReactorsEnd)) {
            ++at;
            break;
        }
        // The code is not looked at: a text pair of another code counts as a handle too, and would
        // be written back as 330.
        if (!pair->stringLinePair().isEmpty())
            pointerIDs_.append(pair->stringLinePair());
    }
    *index = at;
}

DXFReactors::DXFReactors(const DXFPairList &handlePairs, DXFPairArena &arena)
{
    for (const DXFLinePair *pair : handlePairs) {
        if (pair && pair->handleValid())
            pointerIDs_.append(pair->stringLinePair());
    }
    buildReactorLinePairs(arena);
}

DXFReactors::DXFReactors(QStringList pointerIDs, DXFPairArena &arena)
    : pointerIDs_(std::move(pointerIDs))
{
    buildReactorLinePairs(arena);
}

void DXFReactors::buildReactorLinePairs(DXFPairArena &arena)
{
    // Cleared so that building twice does not list the group twice. The 330 pairs of an earlier
    // build stay in their arena, unused by this list.
    linePairs_.clear();
    linePairs_.push_back(reactorsStartPair());
    for (const QString &pointer : pointerIDs_)
        linePairs_.push_back(arena.add(DXFLinePair::string(330, pointer)));
    linePairs_.push_back(reactorsEndPair());
}

} // namespace velloran
