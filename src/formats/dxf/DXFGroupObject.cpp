/*
 * Turns member handles read from a file into a tree of nested graphics, and a group of graphics
 * into the pairs of a GROUP object. On reading, the constructor gathers the handles, groups are
 * offered to one another and nest by shared members, and loading then walks the entities to fill
 * the items. Loading uses up that state, since placed members are overwritten and loaded nested
 * groups leave the list, so nesting and membership questions have to come before it. On writing,
 * tags and a name are collected first and the pairs are built from them.
 */
#include "formats/dxf/DXFGroupObject.h"

#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFLinePairBase.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/DXFReactors.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "model/group/CLVGroup.h"

#include <algorithm>

namespace velloran {

namespace {

// The handle of the groups dictionary in the templates, which owns every exported group.
constexpr char kDXFGroupsDictionaryHandle[] = "D";

// A null entity or one without a handle matches nothing. The comparison is made at 64 bits, so the
// marker of a placed member matches no entity either.
bool entityHasHandle(const DXFEntity *entity, std::int64_t handle)
{
    const std::optional<std::uint32_t> own = entity ? entity->quickHandle() : std::nullopt;
    return own && std::int64_t(*own) == handle;
}

} // namespace

DXFGroupObject::DXFGroupObject(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFObject(pairs, index, arena)
{
    QStringList memberTexts;
    for (const DXFLinePair *pair : linePairsObject()) {
        switch (pair->codeLinePair()) {
        case 340:
            memberTexts.append(pair->stringLinePair());
            break;
        case 71:
            // A 71 that is no integer, or is neither 0 nor 1, leaves the flag as it was; of
            // several valid ones the last decides.
            if (pair->isIntegerPair()) {
                if (pair->integerLinePair() == 0)
                    namedFlag_ = true;
                else if (pair->integerLinePair() == 1)
                    namedFlag_ = false;
            }
            break;
        default:
            break;
        }
    }
    for (const QString &text : memberTexts) {
        std::uint32_t handle = 0;
        if (!dxfHandleFromString(&handle, text)) {
            // One member that names nothing makes the whole list untrustworthy.
            handles_.clear();
            return;
        }
        handles_.push_back(handle);
    }
}

// Fills only the export tags: handles_ stays empty, so the membership tests find nothing in a
// group made this way.
DXFGroupObject::DXFGroupObject(DXFPairArena &arena, CLVGroup &group, const DXFGroupHandles *handles)
    : DXFObject(arena)
{
    CLVGraphic::GraphicList members;
    group.expandedAllGraphics(members);
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        QString handle = handles && handles->member ? handles->member(*member) : member->graphicTagString();
        if (!handle.isEmpty())
            exportTags_.append(std::move(handle));
    }
    const std::optional<QString> &name = group.nameGraphic();
    // The made-up name uses the tag string even when the export supplies another handle: an
    // unnamed group tagged T7 is called *_T7.
    setName(name && !name->isEmpty() ? *name : QStringLiteral("*_") + group.graphicTagString());
    // Comes last because the pairs are written from the name and the tags set above.
    loadGroupLinePairsWithGraphicTag(handles && handles->group ? handles->group(group) : group.graphicTagString());
}

bool DXFGroupObject::containsDXFHandle(std::int64_t handle) const
{
    // Placed members stay in the list as kDXFNotFound, so a search for that value would succeed;
    // it is refused before the search.
    if (handle == kDXFNotFound || handles_.empty())
        return false;
    return std::find(handles_.begin(), handles_.end(), handle) != handles_.end();
}

bool DXFGroupObject::hasEntityInEntities(const std::vector<DXFEntity *> &entities) const
{
    return std::any_of(entities.begin(), entities.end(), [this](const DXFEntity *entity) {
        const std::optional<std::uint32_t> handle = entity ? entity->quickHandle() : std::nullopt;
        return handle && containsDXFHandle(*handle);
    });
}

// A group without members is contained in any list, even an empty one, hence the order of the two
// tests. Once a member has been placed the answer is false, as no entity has the marker's value.
bool DXFGroupObject::allEntitiesContainedInEntities(const std::vector<DXFEntity *> &entities) const
{
    if (handles_.empty())
        return true;
    if (entities.empty())
        return false;
    return std::all_of(handles_.begin(), handles_.end(), [&entities](std::int64_t handle) {
        return std::any_of(entities.begin(), entities.end(),
                           [handle](const DXFEntity *entity) { return entityHasHandle(entity, handle); });
    });
}

bool DXFGroupObject::hasCommonEntity(const DXFGroupObject &other) const
{
    if (&other == this)
        return false;
    return std::any_of(handles_.begin(), handles_.end(),
                       [&other](std::int64_t handle) { return other.containsDXFHandle(handle); });
}

bool DXFGroupObject::nestInPotentialParentDXFGroup(DXFGroupObject &parent)
{
    return nestInPotentialParentDXFGroup(parent, 0);
}

bool DXFGroupObject::nestInPotentialParentDXFGroup(DXFGroupObject &parent, std::size_t depth)
{
    if (&parent == this)
        return false;
    // True for a group without handles, which thus fits any other parent. A placed member fails
    // the test, because the parent never reports holding the marker.
    const bool inside = std::all_of(handles_.begin(), handles_.end(),
                                    [&parent](std::int64_t handle) { return parent.containsDXFHandle(handle); });
    if (!inside)
        return false;
    return parent.addNestedDXFGroup(*this, depth);
}

// The walk starts at the nested groups and not at this one, so a group does not count as nested in
// itself; addNestedDXFGroup tests that case separately.
bool DXFGroupObject::nestsDXFGroup(const DXFGroupObject &group) const
{
    // The nesting is kept free of cycles, so the walk ends; the visited list keeps it linear in
    // the groups however they share.
    std::vector<const DXFGroupObject *> pending(nested_.begin(), nested_.end());
    std::vector<const DXFGroupObject *> visited;
    while (!pending.empty()) {
        const DXFGroupObject *next = pending.back();
        pending.pop_back();
        if (next == &group)
            return true;
        if (std::find(visited.begin(), visited.end(), next) != visited.end())
            continue;
        visited.push_back(next);
        pending.insert(pending.end(), next->nested_.begin(), next->nested_.end());
    }
    return false;
}

bool DXFGroupObject::addNestedDXFGroup(DXFGroupObject &child)
{
    return addNestedDXFGroup(child, 0);
}

bool DXFGroupObject::addNestedDXFGroup(DXFGroupObject &child, std::size_t depth)
{
    // A group inside itself, or inside one of the groups it holds, would make the nesting a
    // loop that loading never leaves; a nesting deeper than loading goes is not built.
    if (&child == this || depth >= kDXFMaximumGroupNesting || child.nestsDXFGroup(*this))
        return false;
    // A repeated offer of the same child succeeds without a second entry.
    if (std::find(nested_.begin(), nested_.end(), &child) != nested_.end())
        return true;
    for (auto it = nested_.begin(); it != nested_.end(); ++it) {
        DXFGroupObject &sibling = **it;
        if (!sibling.hasCommonEntity(child))
            continue;
        // With sibling {1, 2} and child {1, 2, 3} the sibling moves into the child. This direction
        // is tried first, so of two groups with equal members the later one becomes the outer.
        if (sibling.nestInPotentialParentDXFGroup(child, depth + 1)) {
            // The sibling now sits inside the child, which takes its place. (The nesting may
            // have changed the list; find the sibling again.)
            const auto at = std::find(nested_.begin(), nested_.end(), &sibling);
            if (at != nested_.end())
                *at = &child;
            return true;
        }
        // Sibling {1, 2, 3} takes in child {1, 2} and keeps its place. With {1, 2} and {2, 3}
        // neither fits, so the sibling is removed and the child is not added. The return must
        // follow at once, as erasing invalidates the loop's iterator.
        if (!child.nestInPotentialParentDXFGroup(sibling, depth + 1))
            nested_.erase(it);
        return true;
    }
    // The list holds plain pointers and owns nothing, so nested groups must outlive their use
    // here.
    nested_.push_back(&child);
    return true;
}

// Overwrites every duplicate of the handle but keeps the list's length, which loadNestedGraphics
// uses as its limit.
void DXFGroupObject::markPlaced(std::int64_t handle)
{
    std::replace(handles_.begin(), handles_.end(), handle, kDXFNotFound);
}

// Nested groups are asked before the group's own list, because their members are in that list too
// and would otherwise be placed flat. Depth starts at 0, so 63 is the deepest level at which
// members are placed, and nested groups are passed over there.
std::size_t DXFGroupObject::placeEntity(std::vector<DXFGroupItem> &output, const std::vector<DXFEntity *> &entities,
                                        std::size_t entityIndex, std::uint32_t handle, std::size_t nLoaded,
                                        std::size_t depth, bool *placed)
{
    *placed = false;
    // At the deepest level the members of nested groups are placed as this group's own.
    const auto nestedHolder = depth + 1 >= kDXFMaximumGroupNesting
                                  ? nested_.end()
                                  : std::find_if(nested_.begin(), nested_.end(), [handle](const DXFGroupObject *group) {
                                        return group->containsDXFHandle(handle);
                                    });
    if (nestedHolder != nested_.end()) {
        DXFGroupObject *inner = *nestedHolder;
        nested_.erase(nestedHolder);
        // Has to happen before the inner group loads: loading overwrites the inner handles, and
        // the shared members could no longer be recognised and would be placed a second time.
        for (std::int64_t &member : handles_) {
            if (inner->containsDXFHandle(member))
                member = kDXFNotFound;
        }
        DXFGroupItem item;
        // Members the inner group placed are this group's members too.
        nLoaded += inner->loadNestedGraphics(item.nested, entities, entityIndex, handle, 0, depth + 1);
        output.push_back(std::move(item));
        *placed = true;
        return nLoaded;
    }
    if (!containsDXFHandle(handle))
        return nLoaded;
    // The entity must exist: the forward pass skips null ones, and a caller of loadNestedGraphics
    // has to give a start entity that carries startHandle.
    output.push_back(DXFGroupItem{entities[entityIndex]->clvGraphic(), {}});
    markPlaced(handle);
    *placed = true;
    return nLoaded + 1;
}

// For members 10, 11, 12 with 11 and 12 in a nested group, and entities in that order, 10 is
// placed first (count 1), then 11 brings in the nested group with both its members (count 3), and
// the pass stops. The count is measured against this group's own list, so a nested group starts
// again from 0.
std::size_t DXFGroupObject::loadNestedGraphics(std::vector<DXFGroupItem> &output, const std::vector<DXFEntity *> &entities,
                                               std::size_t startIndex, std::uint32_t startHandle, std::size_t nLoaded,
                                               std::size_t depth)
{
    if (startIndex >= entities.size())
        return nLoaded;
    bool placed = false;
    nLoaded = placeEntity(output, entities, startIndex, startHandle, nLoaded, depth, &placed);
    if (!placed)
        return nLoaded;
    // One pass forward over the later entities (a recursion per entity would be as deep as the
    // group is long).
    for (std::size_t i = startIndex + 1; i < entities.size() && nLoaded < handles_.size(); ++i) {
        const std::optional<std::uint32_t> handle = entities[i] ? entities[i]->quickHandle() : std::nullopt;
        // Members that came in with a nested group are already marked, so their later entities are
        // passed over here.
        if (!handle || !containsDXFHandle(*handle))
            continue;
        nLoaded = placeEntity(output, entities, i, *handle, nLoaded, depth, &placed);
    }
    return nLoaded;
}

void DXFGroupObject::loadGroupLinePairsWithGraphicTag(const QString &tagString)
{
    DXFPairArena &store = arena();
    DXFPairList &pairs = mutableLinePairs();
    pairs.clear();
    // Returns the stored pair's pointer by value, so the one given to setHandle stays good when
    // the list grows.
    const auto add = [&](DXFLinePair pair) { return pairs.emplace_back(store.add(std::move(pair))); };
    add(DXFLinePair::codeZero(QStringLiteral("GROUP")));
    setHandle(add(DXFLinePair::handle(5, tagString)));
    // Built on the object's own arena, since its pairs remain in the list after this local is
    // gone.
    const DXFReactors reactors(QStringList{QString::fromLatin1(kDXFGroupsDictionaryHandle)}, store);
    pairs.insert(pairs.end(), reactors.linePairsReactor().begin(), reactors.linePairsReactor().end());
    add(DXFLinePair::string(330, QString::fromLatin1(kDXFGroupsDictionaryHandle)));
    add(DXFLinePair::string(100, QStringLiteral("AcDbGroup")));
    add(DXFLinePair::string(300, nameDXFObject().isEmpty() ? QStringLiteral(" ") : nameDXFObject()));
    add(DXFLinePair::integer(70, 1));
    add(DXFLinePair::integer(71, 1));
    for (const QString &tag : exportTags_)
        add(DXFLinePair::string(340, tag));
}

// A group holding a graphic a and a group of b and c gives two objects, the first listing a, b and
// c, the second b and c. The outer object repeats the inner members because reading recovers the
// nesting from shared members alone.
std::vector<std::unique_ptr<DXFGroupObject>> dxfGroupObjectsForGroup(DXFPairArena &arena, CLVGroup &group,
                                                                     const DXFGroupHandles *handles)
{
    std::vector<std::unique_ptr<DXFGroupObject>> objects;
    objects.push_back(std::make_unique<DXFGroupObject>(arena, group, handles));
    for (const std::shared_ptr<CLVGraphic> &member : group.groupArray()) {
        if (CLVGroup *inner = CLVGroup::asGroup(member.get())) {
            std::vector<std::unique_ptr<DXFGroupObject>> innerObjects = dxfGroupObjectsForGroup(arena, *inner, handles);
            std::move(innerObjects.begin(), innerObjects.end(), std::back_inserter(objects));
        }
    }
    return objects;
}

} // namespace velloran
