// A GROUP object: the handles of the entities that form one group of graphics (340), read to
// rebuild the document's groups, and written for every group of the exported layers.
//
// Groups nest by their memberships: a group all of whose members belong to another group sits
// inside it. Overlapping groups that do not nest are both dropped from the parent they were
// offered to. A member that has been placed in a graphic group is marked so (kDXFNotFound,
// which no handle equals) and is not placed again.
//
// A hostile file may list groups whose memberships would nest a group inside itself (two groups
// of the same members offered to each other through a third): a group is never placed within
// itself or its descendants, and loading stops descending into nested groups at the depth of the
// block chains, placing deeper members in the group at that depth; nor are groups nested deeper
// than that when they are offered.
#pragma once

#include "formats/dxf/DXFObject.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVGroup;
class DXFEntity;

// The handles an export gave its graphics: a member's (empty for one that wrote no entity,
// which the group then leaves out) and a group's own. Without them a group names its members
// and itself by their tag strings.
struct DXFGroupHandles {
    std::function<QString(const CLVGraphic &)> member;
    std::function<QString(const CLVGraphic &)> group;
};

// How deep nested groups are loaded: members of groups nested deeper join the group at this depth.
inline constexpr std::size_t kDXFMaximumGroupNesting = 64;

// The graphics of a group as loaded from its entities: a graphic, or the items of a nested group.
struct DXFGroupItem {
    std::shared_ptr<CLVGraphic> graphic;
    std::vector<DXFGroupItem> nested;
};

class DXFGroupObject : public DXFObject {
public:
    DXFGroupObject(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export: the handles (or tag strings) of every non-group graphic inside the group at any
    // depth, the group's name or "*_" and its tag string, and the pairs to write under its handle.
    DXFGroupObject(DXFPairArena &arena, CLVGroup &group, const DXFGroupHandles *handles = nullptr);

    [[nodiscard]] std::size_t nGraphicsInDXFGroup() const { return handles_.size(); }
    // Member handles in file order; placed members read kDXFNotFound.
    [[nodiscard]] const std::vector<std::int64_t> &handlesIntDataDXFGroup() const { return handles_; }
    [[nodiscard]] const std::vector<DXFGroupObject *> &nestedDXFGroups() const { return nested_; }
    [[nodiscard]] const QStringList &gTagsForExport() const { return exportTags_; }
    // Group 71 read 0 (a named group); not used for groups read from a file.
    [[nodiscard]] bool namedFlag() const { return namedFlag_; }

    [[nodiscard]] bool containsDXFHandle(std::int64_t handle) const;
    [[nodiscard]] bool hasEntityInEntities(const std::vector<DXFEntity *> &entities) const;
    [[nodiscard]] bool allEntitiesContainedInEntities(const std::vector<DXFEntity *> &entities) const;
    // Whether the other group (not this one) holds one of this group's members.
    [[nodiscard]] bool hasCommonEntity(const DXFGroupObject &other) const;
    // When the parent (not this group, nor one nested in it) holds every member of this one,
    // nests this group in it and answers true.
    bool nestInPotentialParentDXFGroup(DXFGroupObject &parent);
    // Answers false, doing nothing, for this group itself and for a group that already holds
    // this one at any depth; true once the child was offered to the nested list.
    bool addNestedDXFGroup(DXFGroupObject &child);
    // Whether the group is nested in this one at any depth.
    [[nodiscard]] bool nestsDXFGroup(const DXFGroupObject &group) const;
    // Appends the group's graphics, from the entity at startIndex (whose handle is startHandle)
    // on, in entity order, with the items of a nested group in place of its first entity, and
    // answers nLoaded plus the members placed. A start entity that is no member adds nothing.
    // Nested groups at depth kDXFMaximumGroupNesting load as plain members.
    std::size_t loadNestedGraphics(std::vector<DXFGroupItem> &output, const std::vector<DXFEntity *> &entities,
                                   std::size_t startIndex, std::uint32_t startHandle, std::size_t nLoaded,
                                   std::size_t depth = 0);

    // Clears the pairs and appends 0 GROUP, 5 the tag, the reactor group of D, 330 D,
    // 100 AcDbGroup, 300 the name (a space when empty), 70 1, 71 1 and 340 each member tag.
    void loadGroupLinePairsWithGraphicTag(const QString &tagString);

private:
    // Places one entity: a nested group that holds it loads in its place, else the entity's
    // graphic is appended when it is a member not yet placed.
    std::size_t placeEntity(std::vector<DXFGroupItem> &output, const std::vector<DXFEntity *> &entities,
                            std::size_t entityIndex, std::uint32_t handle, std::size_t nLoaded, std::size_t depth,
                            bool *placed);
    void markPlaced(std::int64_t handle);
    // The nesting at a depth below the group first offered: past kDXFMaximumGroupNesting a
    // group is not taken in (its members stay with the group above).
    bool nestInPotentialParentDXFGroup(DXFGroupObject &parent, std::size_t depth);
    bool addNestedDXFGroup(DXFGroupObject &child, std::size_t depth);

    std::vector<std::int64_t> handles_;
    std::vector<DXFGroupObject *> nested_;
    QStringList exportTags_;
    bool namedFlag_ = false;
};

// The export object of the group, then those of its member groups in painting order, depth
// first.
[[nodiscard]] std::vector<std::unique_ptr<DXFGroupObject>>
dxfGroupObjectsForGroup(DXFPairArena &arena, CLVGroup &group, const DXFGroupHandles *handles = nullptr);

} // namespace velloran
