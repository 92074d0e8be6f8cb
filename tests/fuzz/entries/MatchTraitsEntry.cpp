// Stored match-traits settings from any bytes: whatever they claim, every node keeps the child
// count and the tag it was built with, and what the tree then writes reads back the same.
#include "FuzzEntries.h"

#include "application/matchtraits/CLVMatchTrait.h"
#include "platform/PropertyList.h"

namespace velloran::fuzz {

namespace {

constexpr std::uint64_t kSwitches = kMatchTraitExpandedBit | kMatchTraitIncludedBit;

// Whether every node of the tree has the built node's word outside its switches.
bool keepsBuiltWords(const MatchTraitSet &node, const MatchTraitSet &built)
{
    if ((node.traitFlags & ~kSwitches) != (built.traitFlags & ~kSwitches) || node.traitData.size() != built.traitData.size())
        return false;
    for (std::size_t i = 0; i < node.traitData.size(); ++i) {
        if (!keepsBuiltWords(node.traitData[i], built.traitData[i]))
            return false;
    }
    return true;
}

} // namespace

int fuzzMatchTraits(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue stored = plistFromData(bytes);
    if (!stored.isDictionary())
        return 0;
    static const CLVMatchTrait built;
    CLVMatchTrait tree;
    tree.loadPropertyListRepresentation(stored.toDictionary());
    for (std::size_t i = 0; i < tree.matchTraits().size(); ++i) {
        if (!keepsBuiltWords(tree.matchTraits()[i]->traitSet(), built.matchTraits()[i]->traitSet()))
            fuzzFailure("stored settings changed a node's child count or tag", bytes.constData(), size);
    }
    const PlistDictionary written = tree.propertyListRepresentation();
    CLVMatchTrait reread;
    reread.loadPropertyListRepresentation(plistFromData(plistToData(written, PlistFormat::Binary)).toDictionary());
    if (reread.propertyListRepresentation() != written)
        fuzzFailure("stored settings do not read back as written", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
