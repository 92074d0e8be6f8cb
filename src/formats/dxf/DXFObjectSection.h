// The OBJECTS section: its records sorted into dictionaries, dimension associations, groups and
// all other objects, and written in that order, then a new "ENDSEC".
#pragma once

#include "formats/dxf/DXFObject.h"
#include "formats/dxf/DXFSection.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVLayer;
class DXFDictionaryObject;
struct DXFGroupHandles;

// The handle of the group dictionary in the program's templates.
inline constexpr std::uint32_t kDXFGroupDictionaryHandle = 0xD;

class DXFObjectSection : public DXFSection {
public:
    using Objects = std::vector<std::unique_ptr<DXFObject>>;

    DXFObjectSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFObjectSection() override;

    [[nodiscard]] DXFSectionKind sectionKind() const override { return DXFSectionKind::Objects; }
    [[nodiscard]] const Objects &dictionaries() const { return dictionaries_; }
    [[nodiscard]] const Objects &dimensionAssociations() const { return dimAssociations_; }
    [[nodiscard]] const Objects &dxfGroups() const { return groups_; }
    [[nodiscard]] const Objects &otherObjects() const { return objects_; }
    // The group dictionary (the dictionary of handle 0xD), or none.
    [[nodiscard]] DXFDictionaryObject *returnDXFGroupsDXFDictionary() const;
    // The dictionary or other object (not a group or dimension association) of the handle as
    // read, found through an index made once; none when no such object has it.
    [[nodiscard]] const DXFObject *objectWithHandle(std::uint32_t handle) const;
    // The groups of the exported layers in place of the file's: for every top-level group of
    // every layer, its GROUP object and those of its member groups, each listed in the group
    // dictionary, which is rebuilt (its file pairs dropped). Members and groups are named by the
    // export's handles when given (DXFGroupObject.h).
    void exportGroupsWithLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers,
                                const DXFGroupHandles *handles = nullptr);
    // Appends the GROUP objects of the top-level groups among the graphics.
    void exportGroupsWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                  const DXFGroupHandles *handles = nullptr);

    [[nodiscard]] std::vector<DXFLinePair> exportPrefixLinePairs() const override
    {
        return {sharedSeparatorPair(DXFSeparator::Section), sharedSeparatorPair(DXFSeparator::ObjectsName)};
    }
    [[nodiscard]] std::vector<DXFLinePair> exportSuffixLinePairs() const override
    {
        return {sharedSeparatorPair(DXFSeparator::EndOfSection)};
    }
    void computeExportContentLength(std::uint64_t *length) const override;
    void exportContent(DXFOutputBuffer &buffer) const override;

protected:
    [[nodiscard]] Objects &mutableGroups() { return groups_; }

private:
    Objects dictionaries_;
    Objects dimAssociations_;
    Objects groups_;
    Objects objects_;
    // Dictionaries and other objects by their handle, for the entities that name them (a
    // clipped insert's extension dictionary): groups are left out, as an export replaces them.
    std::unordered_map<std::uint32_t, const DXFObject *> byHandle_;
};

} // namespace velloran
