/*
 * Filters a list of graphics down to those that agree with a reference graphic in the traits that
 * are switched on. The traits form a tree of roots, groups and items; a node packs its tag, its
 * child count and two switches, expanded and included, into one flags number, and the tag leads
 * back to the node. Clicks change the switches, matchTraits reads them, and the property list
 * methods store and restore them by node name. CLVMatchTrait owns one family object per root and
 * passes calls on to the one addressed or to all in turn.
 */
#include "application/matchtraits/CLVMatchTrait.h"

#include "application/matchtraits/MatchTraitFamilies.h"
#include "foundation/NumberText.h"

#include <algorithm>
#include <initializer_list>

namespace velloran {

namespace {

// An initializer_list does not own its elements, so these rows are read by reference from the
// static table and not kept elsewhere.
struct MatchTraitGroupName {
    const char *name;
    std::initializer_list<const char *> items;
};

struct MatchTraitRootName {
    const char *name;
    std::initializer_list<MatchTraitGroupName> groups;
};

// The fixed tree; group and item numbers are the positions here, from 1.
const std::array<MatchTraitRootName, kMatchTraitRootCount> &matchTraitNameTable()
{
    // Moving an entry changes its tag, and the roots must stay in the order in which CLVMatchTrait
    // creates its families. The names matter too: stored switches are found by them, so a renamed
    // node no longer picks up its old ones. As an example, "Miter Limit" under "Color and Style"
    // is root 1, group 3, item 3.
    static const std::array<MatchTraitRootName, kMatchTraitRootCount> table{{
        {"Color and Style",
         {{"Fill", {"Color", "Winding Rule"}},
          {"Outline", {"Color", "Line Width", "Position"}},
          {"Nexus", {"Cap", "Join", "Miter Limit"}}}},
        {"Gradient",
         {{"Colors", {"Type", "Exterior Color", "Interior Color", "Intermediate", "Color Space"}},
          {"Coverage", {"Steps", "Overlap"}},
          {"Geometry", {"Direction", "Radius", "Symmetry"}},
          {"Transition", {"Convergence", "Start", "Finish"}},
          {"Burst", {"X Position", "Y Position", "Width", "Height"}}}},
        {"Pattern", {{"Apply", {"Fill", "Overlay", "Transparency"}}, {"Image", {"Match", "Pixels Across", "Pixels Down"}}}},
        {"Hatch",
         {{"Usage", {"Double", "Seed", "Reference"}},
          {"Appearance", {"Scale", "Angle"}},
          {"Paths", {"Number", "Geometry", "Dash", "Style"}}}},
        {"Dash", {{"Geometry", {"Start", "Count", "Length", "Space"}}, {"Appearance", {"Color Space", "Color"}}}},
        {"Arrow",
         {{"Usage", {"Start", "End", "Along", "Form"}},
          {"Geometry", {"Size", "Angle", "Location", "Tip", "Each Segment"}},
          {"Appearance", {"From Curve", "Line Width"}},
          {"Nexus", {"Cap", "Join", "Miter Limit"}}}},
        {"Shadow", {{"Appearance", {"Color", "Blur", "Method"}}, {"Geometry", {"Drop", "Direction"}}}},
        {"Text",
         {{"Content", {"Case Sensitive", "Contains", "Start", "End"}},
          {"Font", {"Family", "Typeface", "Size", "Larger", "Smaller"}},
          {"Style", {"Color", "Background", "Bold", "Italic", "Underline", "Strike"}},
          {"Paragraph", {"Align", "Line Space", "Indent", "Body", "Right", "Above", "Below"}}}},
    }};
    return table;
}

// Expects a root number from 1 to kMatchTraitRootCount; at() throws for others, 0 included, as 0 -
// 1 wraps to a huge index.
MatchTraitSet builtRoot(int rootTag)
{
    const MatchTraitRootName &root = matchTraitNameTable().at(std::size_t(rootTag - 1));
    MatchTraitSet set{QString::fromLatin1(root.name), makeMatchTraitFlags(makeMatchTraitTag(rootTag, 0, 0), int(root.groups.size())), {}};
    int group = 0;
    for (const MatchTraitGroupName &groupName : root.groups) {
        ++group;
        MatchTraitSet groupSet{QString::fromLatin1(groupName.name),
                               makeMatchTraitFlags(makeMatchTraitTag(rootTag, group, 0), int(groupName.items.size())), {}};
        int item = 0;
        for (const char *itemName : groupName.items) {
            ++item;
            groupSet.traitData.push_back({QString::fromLatin1(itemName), makeMatchTraitFlags(makeMatchTraitTag(rootTag, group, item), 0), {}});
        }
        set.traitData.push_back(std::move(groupSet));
    }
    return set;
}

// Raises width to the widest name plus its indent: an item at level 2, 50 wide with an indent of
// 10, needs 70. Collapsed nodes are measured as well, so the width does not depend on what is
// expanded.
void measureNames(const MatchTraitSet &set, const std::function<std::array<double, 2>(const QString &)> &measure,
                  double indent, int level, double &width)
{
    if (!set.traitName.isEmpty())
        width = std::max(width, measure(set.traitName)[0] + indent * level);
    for (const MatchTraitSet &child : set.traitData)
        measureNames(child, measure, indent, level + 1, width);
}

// Adds the set's own tag unasked, so the caller has to know that it is expanded. A parent comes
// before its children, and nothing below a collapsed node is listed.
void collectExpands(const MatchTraitSet &set, std::vector<std::uint32_t> &tags)
{
    tags.push_back(matchTraitTag(set.traitFlags));
    for (const MatchTraitSet &child : set.traitData) {
        if (child.expanded() && !child.traitData.empty())
            collectExpands(child, tags);
    }
}

} // namespace

// --- one node ---------------------------------------------------------------------------------

PlistDictionary MatchTraitSet::propertyListRepresentation() const
{
    // The result has a single key, the node's name, whose value holds the flags as hexadecimal
    // text and, for a node with children, an array of the same shape.
    PlistDictionary value;
    value.insert(QString::fromLatin1(kMatchTraitFlagKey), PlistValue::string(hexStringFromInteger(traitFlags)));
    if (!traitData.empty()) {
        PlistArray children;
        children.reserve(Index(traitData.size()));
        for (const MatchTraitSet &child : traitData)
            children.append(child.propertyListRepresentation());
        value.insert(QString::fromLatin1(kMatchTraitSubTraitsKey), std::move(children));
    }
    PlistDictionary node;
    node.insert(traitName, std::move(value));
    return node;
}

// Takes the list of the node's siblings as stored and looks for its own name in it, so the stored
// order does not matter. A node that is not found keeps its present switches, and so do its
// children.
void MatchTraitSet::loadPropertyListRepresentation(const PlistArray &nodes)
{
    for (const PlistValue &element : nodes) {
        if (!element.isDictionary() || !element.toDictionary().contains(traitName))
            continue;
        // The first element with the name decides, whatever it holds.
        const PlistValue &entry = element.toDictionary().value(traitName);
        if (!entry.isDictionary())
            return;
        const PlistDictionary &stored = entry.toDictionary();
        const PlistValue &flag = stored.value(QString::fromLatin1(kMatchTraitFlagKey));
        if (flag.isString()) {
            // Only the user's switches: the child count and the tag stay the built ones.
            const std::uint64_t switches = kMatchTraitExpandedBit | kMatchTraitIncludedBit;
            // Both switches are replaced together: if the stored number has only the expanded bit,
            // an included bit set before is cleared.
            traitFlags = (traitFlags & ~switches) | (integerFromHexString(flag.toString()) & switches);
        }
        const PlistValue &children = stored.value(QString::fromLatin1(kMatchTraitSubTraitsKey));
        if (!traitData.empty() && children.isArray()) {
            for (MatchTraitSet &child : traitData)
                child.loadPropertyListRepresentation(children.toArray());
        }
        return;
    }
}

// Gives the identity of the trait object, whichever alternative holds it; null stands for no
// object, be it the empty alternative or a null pointer.
const void *matchTraitObjectAddress(const MatchTraitObject &object)
{
    return std::visit(
        [](const auto &value) -> const void * {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::monostate>)
                return nullptr;
            else if constexpr (std::is_pointer_v<Value>)
                return value;
            else
                return value.get();
        },
        object);
}

// --- one family ---------------------------------------------------------------------------------

CLVMatchTrait_Root::CLVMatchTrait_Root(int rootTag)
    : traitSet_(builtRoot(rootTag))
{
}

// Group 0 with item 0 is the root, item 0 alone is the group itself, and other numbers count from
// 1. Numbers outside the tree give null. The pointer leads into this object's own tree.
const MatchTraitSet *CLVMatchTrait_Root::traitSetAt(int group, int item) const
{
    if (group == 0)
        return item == 0 ? &traitSet_ : nullptr;
    if (group < 0 || group > numberChildrenTraitSets())
        return nullptr;
    const MatchTraitSet &groupSet = traitSet_.traitData[std::size_t(group - 1)];
    if (item == 0)
        return &groupSet;
    if (item < 0 || item > int(groupSet.traitData.size()))
        return nullptr;
    return &groupSet.traitData[std::size_t(item - 1)];
}

// Items have no children to show, so only the root and its groups can be toggled.
void CLVMatchTrait_Root::expandMatchTraitGroup(int group, int item)
{
    if (item != 0)
        return;
    if (group == 0)
        traitSet_.traitFlags ^= kMatchTraitExpandedBit;
    else if (group > 0 && group <= numberChildrenTraitSets())
        traitSet_.traitData[std::size_t(group - 1)].traitFlags ^= kMatchTraitExpandedBit;
}

void CLVMatchTrait_Root::clickMatchTraitGroup(int group, int item)
{
    // The cast only removes the const that traitSetAt adds; the node belongs to this object, which
    // is not const here.
    auto *node = const_cast<MatchTraitSet *>(traitSetAt(group, item));
    if (!node)
        return;
    node->traitFlags ^= kMatchTraitIncludedBit;
    if (!node->included())
        return;
    // Switching a node on also switches on its group and root, since matching skips everything
    // below a node that is off. Switching off changes that node alone: clicking an item twice in
    // an unused root leaves its group and root included.
    traitSet_.traitFlags |= kMatchTraitIncludedBit;
    if (group > 0)
        traitSet_.traitData[std::size_t(group - 1)].traitFlags |= kMatchTraitIncludedBit;
}

// Every included item of every included group has to agree. With no such item the answer is true.
bool CLVMatchTrait_Root::traitsMatch(const MatchTraitObject &reference, const MatchTraitObject &candidate) const
{
    for (const MatchTraitSet &group : traitSet_.traitData) {
        if (!group.included())
            continue;
        const std::uint32_t groupTag = matchTraitTag(group.traitFlags);
        for (const MatchTraitSet &item : group.traitData) {
            if (item.included() && !traitsMatch(reference, candidate, groupTag, matchTraitTag(item.traitFlags)))
                return false;
        }
    }
    return true;
}

void CLVMatchTrait_Root::matchTraits(const CLVGraphic &reference, GraphicList &candidates) const
{
    if (!traitInclude() || candidates.empty())
        return;
    // Held for the whole pass, so that an object owned through it stays alive while its address is
    // compared with those of the candidates.
    const MatchTraitObject referenceObject = traits(reference);
    const void *referenceAddress = matchTraitObjectAddress(referenceObject);
    // A reference without this kind of object can match nothing, so the list ends up empty rather
    // than unfiltered.
    if (!referenceAddress) {
        candidates.clear();
        return;
    }
    // The tests are pure, so the order of the visits does not show: one stable pass.
    std::erase_if(candidates, [&](const std::shared_ptr<CLVGraphic> &graphic) {
        if (!graphic)
            return true;
        const MatchTraitObject object = traits(*graphic);
        const void *address = matchTraitObjectAddress(object);
        // A shared object agrees with itself in everything; this also keeps the reference graphic
        // when it is among the candidates.
        if (address == referenceAddress)
            return false;
        // Tags 0 and 0 ask about the objects as a whole, before any item and even when no item is
        // included.
        if (!address || !traitsMatch(referenceObject, object, 0, 0))
            return true;
        return !traitsMatch(referenceObject, object);
    });
}

std::array<double, 2> CLVMatchTrait_Root::matchTraitNameColumSizeWithAttributes(
    const std::function<std::array<double, 2>(const QString &)> &measure, double indent) const
{
    if (traitName().isEmpty())
        return {0, 0};
    // The width covers the whole tree of names, while the height is that of the root's name alone.
    double width = 0;
    measureNames(traitSet_, measure, indent, 0, width);
    return {width, measure(traitName())[1]};
}

void CLVMatchTrait_Root::restoreExpands(std::vector<std::uint32_t> &tags) const
{
    collectExpands(traitSet_, tags);
}

// --- the tree -----------------------------------------------------------------------------------

CLVMatchTrait::CLVMatchTrait()
{
    // The position in this list is the root number less 1, and the lookups by tag index it that
    // way, so the order has to follow the name table.
    roots_.reserve(kMatchTraitRootCount);
    roots_.push_back(std::make_unique<CLVMatchTrait_Style>());
    roots_.push_back(std::make_unique<CLVMatchTrait_Gradient>());
    roots_.push_back(std::make_unique<CLVMatchTrait_Pattern>());
    roots_.push_back(std::make_unique<CLVMatchTrait_Hatch>());
    roots_.push_back(std::make_unique<CLVMatchTrait_Dash>());
    roots_.push_back(std::make_unique<CLVMatchTrait_Arrow>());
    roots_.push_back(std::make_unique<CLVMatchTrait_Shadow>());
    roots_.push_back(std::make_unique<CLVMatchTrait_Text>());
}

const MatchTraitSet *CLVMatchTrait::traitSetWithTag(std::uint32_t tag) const
{
    // A tag is the upper half of a flags number; it is shifted back into place so that the same
    // readers of root, group and item serve both.
    const std::uint64_t flags = std::uint64_t(tag) << 32;
    const int root = matchTraitRootNumber(flags);
    if (root < 1 || root > int(roots_.size()))
        return nullptr;
    return roots_[std::size_t(root - 1)]->traitSetAt(matchTraitGroupNumber(flags), matchTraitItemNumber(flags));
}

// Takes a node's full flags number, not the bare 32-bit tag that traitSetWithTag expects. A root
// number outside the list is ignored.
void CLVMatchTrait::expandMatchTrait(std::uint64_t flags)
{
    const int root = matchTraitRootNumber(flags);
    if (root >= 1 && root <= int(roots_.size()))
        roots_[std::size_t(root - 1)]->expandMatchTraitGroup(matchTraitGroupNumber(flags), matchTraitItemNumber(flags));
}

void CLVMatchTrait::clickMatchTrait(std::uint64_t flags)
{
    const int root = matchTraitRootNumber(flags);
    if (root >= 1 && root <= int(roots_.size()))
        roots_[std::size_t(root - 1)]->clickMatchTraitGroup(matchTraitGroupNumber(flags), matchTraitItemNumber(flags));
}

// Each family removes from what the one before left, so a graphic stays only if all included roots
// accept it. With no root included the list is unchanged; the order of those kept is preserved.
void CLVMatchTrait::matchTraits(const CLVGraphic &reference, GraphicList &candidates) const
{
    for (const auto &root : roots_) {
        if (candidates.empty())
            return;
        root->matchTraits(reference, candidates);
    }
}

std::vector<std::uint32_t> CLVMatchTrait::restoreExpands() const
{
    std::vector<std::uint32_t> tags;
    for (const auto &root : roots_) {
        // This test supplies what collectExpands takes for granted; a group left open under a
        // collapsed root is not reported.
        if (root->traitSet().expanded())
            root->restoreExpands(tags);
    }
    return tags;
}

std::array<double, 2> CLVMatchTrait::matchTraitNameColumSizeWithAttributes(
    const std::function<std::array<double, 2>(const QString &)> &measure, double indent) const
{
    std::array<double, 2> size{0, 0};
    for (const auto &root : roots_) {
        const std::array<double, 2> rootSize = root->matchTraitNameColumSizeWithAttributes(measure, indent);
        // Width and height are taken separately and may come from different roots.
        size = {std::max(size[0], rootSize[0]), std::max(size[1], rootSize[1])};
    }
    return size;
}

PlistDictionary CLVMatchTrait::propertyListRepresentation() const
{
    PlistArray roots;
    roots.reserve(Index(roots_.size()));
    for (const auto &root : roots_)
        roots.append(root->propertyListRepresentation());
    PlistDictionary stored;
    stored.insert(QString::fromLatin1(kMatchTraitRootsKey), std::move(roots));
    stored.insert(QString::fromLatin1(kMatchTraitVersionKey), PlistValue::string(QString::fromLatin1(kMatchTraitVersion)));
    return stored;
}

void CLVMatchTrait::loadPropertyListRepresentation(const PlistDictionary &stored)
{
    const PlistValue &version = stored.value(QString::fromLatin1(kMatchTraitVersionKey));
    const PlistValue &roots = stored.value(QString::fromLatin1(kMatchTraitRootsKey));
    // Another version, or a missing or empty list of roots, leaves the tree untouched.
    if (!version.isString() || version.toString() != QLatin1String(kMatchTraitVersion) || !roots.isArray() ||
        roots.toArray().isEmpty())
        return;
    // Each root gets the whole list and picks its element by name, so a stored list lacking some
    // roots still restores the others.
    for (const auto &root : roots_)
        root->loadPropertyListRepresentation(roots.toArray());
}

} // namespace velloran
