#include "formats/dxf/DXFSection.h"

#include "formats/dxf/DXFOutputBuffer.h"

#include <array>

namespace velloran {

const DXFLinePair &sharedSeparatorPair(DXFSeparator which)
{
    static const std::array<DXFLinePair, 15> pairs = [] {
        std::array<DXFLinePair, 15> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = DXFLinePair::separator(DXFSeparator(i));
        return made;
    }();
    return pairs[std::size_t(which)];
}

DXFSection::DXFSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena) : arena_(&arena)
{
    std::size_t i = index ? *index : 0;
    if (i < pairs.size() && pairs[i]->codeLinePair() == 0 && pairs[i]->isSeparator(DXFSeparator::Section)) {
        ++i;
        if (i < pairs.size())
            ++i;
    }
    while (i < pairs.size()) {
        const DXFLinePair *pair = pairs[i];
        if (pair->isSeparator(DXFSeparator::EndOfFile))
            break;
        pairs_.push_back(pair);
        ++i;
        if (pair->isSeparator(DXFSeparator::EndOfSection))
            break;
    }
    if (index)
        *index = i;
}

DXFSection::~DXFSection() = default;

void DXFSection::endSectionCutShort()
{
    if (!pairs_.empty() && !pairs_.back()->isSeparator(DXFSeparator::EndOfSection))
        pairs_.push_back(&sharedSeparatorPair(DXFSeparator::EndOfSection));
}

std::vector<DXFLinePair> DXFSection::exportPrefixLinePairs() const
{
    std::vector<DXFLinePair> prefix{sharedSeparatorPair(DXFSeparator::Section)};
    // A plain section is known by its name alone, an empty one too: without it, the first pair
    // of its content would name it when the file is read again.
    // Its name goes in the encoding it was read in: made anew in the writer's, a name the file
    // held in another would read back as other text.
    if (sectionKind() == DXFSectionKind::Plain)
        prefix.push_back(namePair_ && namePair_->stringLinePair() == name_ ? namePair_->textWithCode(2)
                                                                             : DXFLinePair::string(2, name_));
    return prefix;
}

std::vector<DXFLinePair> DXFSection::exportSuffixLinePairs() const
{
    return {};
}

void DXFSection::computeExportContentLength(std::uint64_t *length) const
{
    addLinePairsExportLength(pairs_, length);
}

void DXFSection::exportContent(DXFOutputBuffer &buffer) const
{
    exportLinePairs(pairs_, buffer);
}

std::uint64_t DXFSection::exportLength() const
{
    std::uint64_t length = 0;
    for (const DXFLinePair &pair : exportPrefixLinePairs())
        length += pair.lengthLinePair();
    computeExportContentLength(&length);
    for (const DXFLinePair &pair : exportSuffixLinePairs())
        length += pair.lengthLinePair();
    return length;
}

void DXFSection::exportTo(DXFOutputBuffer &buffer) const
{
    for (const DXFLinePair &pair : exportPrefixLinePairs())
        pair.exportTo(buffer);
    exportContent(buffer);
    for (const DXFLinePair &pair : exportSuffixLinePairs())
        pair.exportTo(buffer);
}

} // namespace velloran
