/*
 * Sorts the pairs of an objects section into four lists by the type text of each code-0 pair, and
 * writes them back list by list rather than in file order. For an export with groups,
 * exportGroupsWithLayers first replaces the groups read from the file by ones made from the
 * layers' graphics and rebuilds the group dictionary to match. It has to run before the two writer
 * passes, since they take each object's pairs as they stand at that moment.
 */
#include "formats/dxf/DXFObjectSection.h"

#include "formats/dxf/DXFDictionaryObject.h"
#include "formats/dxf/DXFDimAssocObject.h"
#include "formats/dxf/DXFGroupObject.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

DXFObjectSection::DXFObjectSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFSection(pairs, index, arena)
{
    setNameSection(QStringLiteral("ObjectsSection"));
    const DXFPairList &own = linePairsSection();
    if (own.size() <= 3)
        return;
    std::size_t i = 0;
    // Each constructor moves i to the next object's start. A code-0 pair that ends the list has
    // nothing after it and starts no object.
    while (i + 1 < own.size() && own[i]->codeLinePair() == 0) {
        const QString &type = own[i]->stringLinePair();
        const std::size_t start = i;
        if (type.compare(QLatin1StringView("DIMASSOC"), Qt::CaseInsensitive) == 0)
            dimAssociations_.push_back(std::make_unique<DXFDimAssocObject>(own, &i, this->arena()));
        else if (type.compare(QLatin1StringView("DICTIONARY"), Qt::CaseInsensitive) == 0)
            dictionaries_.push_back(std::make_unique<DXFDictionaryObject>(own, &i, this->arena()));
        else if (type.compare(QLatin1StringView("GROUP"), Qt::CaseInsensitive) == 0)
            groups_.push_back(std::make_unique<DXFGroupObject>(own, &i, this->arena()));
        else
            objects_.push_back(std::make_unique<DXFObject>(own, &i, this->arena()));
        // An object that took no pair would be made again and again without end.
        if (i == start)
            break;
    }
    // Dictionaries go in first and emplace keeps the first entry, so for a repeated handle a
    // dictionary wins over another object, and the earlier over the later. The text is read as
    // hexadecimal ("1F" is stored under 31); a missing or unreadable handle gets no entry. Groups
    // and dimension associations are not indexed, so clearing groups_ for an export leaves no
    // dangling pointer here.
    for (const Objects *objects : {&dictionaries_, &objects_}) {
        for (const std::unique_ptr<DXFObject> &object : *objects) {
            const DXFLinePair *handle = object->handleForDXFObject();
            bool ok = false;
            const std::uint32_t value = handle ? handle->stringLinePair().toUInt(&ok, 16) : 0;
            if (ok)
                byHandle_.emplace(value, object.get());
        }
    }
}

const DXFObject *DXFObjectSection::objectWithHandle(std::uint32_t handle) const
{
    const auto found = byHandle_.find(handle);
    return found == byHandle_.end() ? nullptr : found->second;
}

DXFObjectSection::~DXFObjectSection() = default;

DXFDictionaryObject *DXFObjectSection::returnDXFGroupsDXFDictionary() const
{
    for (const std::unique_ptr<DXFObject> &dictionary : dictionaries_) {
        const DXFLinePair *handle = dictionary->handleForDXFObject();
        // The cast holds because the constructor puts nothing but DXFDictionaryObject into
        // dictionaries_.
        if (handle && handle->matchesTargetHandle(kDXFGroupDictionaryHandle))
            return static_cast<DXFDictionaryObject *>(dictionary.get());
    }
    return nullptr;
}

void DXFObjectSection::exportGroupsWithLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers,
                                              const DXFGroupHandles *handles)
{
    DXFDictionaryObject *dictionary = returnDXFGroupsDXFDictionary();
    if (dictionary)
        dictionary->clearDictionary();
    groups_.clear();
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        if (layer)
            exportGroupsWithGraphics(layer->graphics(), handles);
    }
    // Without a group dictionary the new groups still stand in groups_ and are written, but no
    // dictionary lists them.
    if (!dictionary)
        return;
    for (const std::unique_ptr<DXFObject> &group : groups_)
        dictionary->registerToDictionary(*group);
    // The pairs are built after the last group is registered, so that the dictionary's text names
    // them all.
    dictionary->buildDictionaryLinePairs();
}

void DXFObjectSection::exportGroupsWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                                const DXFGroupHandles *handles)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        CLVGroup *group = CLVGroup::asGroup(graphic.get());
        if (!group)
            continue;
        // One group can give several objects. They are appended, so the caller empties groups_
        // beforehand; without handles, objects with no tags are kept too.
        for (std::unique_ptr<DXFGroupObject> &object : dxfGroupObjectsForGroup(this->arena(), *group, handles)) {
            // A group whose members wrote no entity would name nothing; readers drop such groups.
            if (handles && object->gTagsForExport().isEmpty())
                continue;
            groups_.push_back(std::move(object));
        }
    }
}

void DXFObjectSection::computeExportContentLength(std::uint64_t *length) const
{
    // Exactly what exportContent writes: every object's pairs as they stand, so that a group
    // dictionary rebuilt for the exported groups (longer than the file's) is counted too.
    for (const Objects *objects : {&dictionaries_, &dimAssociations_, &groups_, &objects_}) {
        for (const std::unique_ptr<DXFObject> &object : *objects)
            object->computeExportContentLength(length);
    }
}

void DXFObjectSection::exportContent(DXFOutputBuffer &buffer) const
{
    // The same lists as in the length pass; a list added to one must be added to the other, or the
    // counted length no longer covers the bytes written.
    for (const Objects *objects : {&dictionaries_, &dimAssociations_, &groups_, &objects_}) {
        for (const std::unique_ptr<DXFObject> &object : *objects)
            object->exportContent(buffer);
    }
}

} // namespace velloran
