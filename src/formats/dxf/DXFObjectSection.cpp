#include "formats/dxf/DXFObjectSection.h"

namespace velloran {

DXFObjectSection::DXFObjectSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFSection(pairs, index, arena)
{
    setNameSection(QStringLiteral("ObjectsSection"));
    const DXFPairList &own = linePairsSection();
    if (own.size() <= 3)
        return;
    std::size_t i = 0;
    while (i + 1 < own.size() && own[i]->codeLinePair() == 0) {
        const QString &type = own[i]->stringLinePair();
        Objects *into = &objects_;
        if (type.compare(QLatin1StringView("DIMASSOC"), Qt::CaseInsensitive) == 0)
            into = &dimAssociations_;
        else if (type.compare(QLatin1StringView("DICTIONARY"), Qt::CaseInsensitive) == 0)
            into = &dictionaries_;
        else if (type.compare(QLatin1StringView("GROUP"), Qt::CaseInsensitive) == 0)
            into = &groups_;
        const std::size_t start = i;
        into->push_back(std::make_unique<DXFLinePairBase>(own, &i, this->arena()));
        if (i == start)
            break;
    }
}

DXFObjectSection::~DXFObjectSection() = default;

DXFLinePairBase *DXFObjectSection::returnDXFGroupsDXFDictionary() const
{
    for (const std::unique_ptr<DXFLinePairBase> &dictionary : dictionaries_) {
        if (dictionary->handleEntity() && dictionary->handleEntity()->matchesTargetHandle(kDXFGroupDictionaryHandle))
            return dictionary.get();
    }
    return nullptr;
}

void DXFObjectSection::computeExportContentLength(std::uint64_t *length) const
{
    // The section as read bounds what its objects write; groups made for export come on top.
    for (const std::unique_ptr<DXFLinePairBase> &group : groups_)
        group->addExportLength(length);
    addLinePairsExportLength(linePairsSection(), length);
}

void DXFObjectSection::exportContent(DXFOutputBuffer &buffer) const
{
    for (const Objects *objects : {&dictionaries_, &dimAssociations_, &groups_, &objects_}) {
        for (const std::unique_ptr<DXFLinePairBase> &object : *objects)
            object->exportRecord(buffer);
    }
}

} // namespace velloran
