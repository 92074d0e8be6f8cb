// Match traits: which attributes decide that a graphic "matches" a reference graphic, and the
// filter that keeps the matching ones.
//
// The traits form a fixed tree of three levels: eight families (roots), each with groups, each
// group with items. Every node has a flag word:
//   bits 0-7    number of children (0 for items)
//   bit 9       expanded in the palette's outline
//   bit 10      included (switched on)
//   bits 32-39  item number, from 1 within its group (0 for roots and groups)
//   bits 40-47  group number, from 1 within its root (0 for roots)
//   bits 48-55  root number, 1-8
// Bits 32-55 are the node's trait tag (Style's Fill Color is 0x010101). Everything outside the
// tree addresses a node by its tag, never by object identity: the outline's rows are views of
// the tree, and a click or an expansion goes back to the tree through the row's tag.
//
// Names are never localised: they are the keys of the stored form, a dictionary with "Roots"
// (one one-entry dictionary per root, name -> {"TraitFlag": upper-case hex, "SubTraits": [...]})
// and "CLVMatchTraitVersion" = "Ten_D". Stored flag words are trusted for their expanded and
// included bits only: the child counts and tags are always the built ones, so a stored word can
// neither give a node children it does not have nor move it to another place in the tree.
//
// Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVGraphicStyle;
class CLVGradientFill;
class CLVPattern;
class CLVHatch;
class CLVDashPattern;
class CLVArrow;
class CLVShadow;
struct AttributedText;

inline constexpr char kMatchTraitVersionKey[] = "CLVMatchTraitVersion";
inline constexpr char kMatchTraitVersion[] = "Ten_D";
inline constexpr char kMatchTraitRootsKey[] = "Roots";
inline constexpr char kMatchTraitFlagKey[] = "TraitFlag";
inline constexpr char kMatchTraitSubTraitsKey[] = "SubTraits";

inline constexpr std::uint64_t kMatchTraitChildCountMask = 0xFF;
inline constexpr std::uint64_t kMatchTraitExpandedBit = 0x200;
inline constexpr std::uint64_t kMatchTraitIncludedBit = 0x400;
inline constexpr int kMatchTraitRootCount = 8;

[[nodiscard]] constexpr int matchTraitRootNumber(std::uint64_t flags) { return int((flags >> 48) & 0xFF); }
[[nodiscard]] constexpr int matchTraitGroupNumber(std::uint64_t flags) { return int((flags >> 40) & 0xFF); }
[[nodiscard]] constexpr int matchTraitItemNumber(std::uint64_t flags) { return int((flags >> 32) & 0xFF); }
[[nodiscard]] constexpr int matchTraitChildCount(std::uint64_t flags) { return int(flags & kMatchTraitChildCountMask); }
// The 24-bit trait tag: root × 65536 + group × 256 + item.
[[nodiscard]] constexpr std::uint32_t matchTraitTag(std::uint64_t flags) { return std::uint32_t((flags >> 32) & 0xFFFFFF); }
[[nodiscard]] constexpr std::uint32_t makeMatchTraitTag(int root, int group, int item)
{
    return std::uint32_t(root) << 16 | std::uint32_t(group) << 8 | std::uint32_t(item);
}
[[nodiscard]] constexpr std::uint64_t makeMatchTraitFlags(std::uint32_t tag, int childCount)
{
    return std::uint64_t(tag) << 32 | (std::uint64_t(childCount) & kMatchTraitChildCountMask);
}

// One node: its name, its flag word and its children in order.
struct MatchTraitSet {
    QString traitName;
    std::uint64_t traitFlags = 0;
    std::vector<MatchTraitSet> traitData;

    [[nodiscard]] bool included() const { return (traitFlags & kMatchTraitIncludedBit) != 0; }
    [[nodiscard]] bool expanded() const { return (traitFlags & kMatchTraitExpandedBit) != 0; }
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Looks for the first element of the array with an entry under this node's name and takes
    // its expanded and included bits, then its children's from its "SubTraits".
    void loadPropertyListRepresentation(const PlistArray &nodes);
};

// What a family compares of a graphic: one of its shared attribute objects, or the text it
// holds (which lives in the graphic, so the pointer is good while the graphic is). Empty when
// the graphic has none.
using MatchTraitObject =
    std::variant<std::monostate, std::shared_ptr<const CLVGraphicStyle>, std::shared_ptr<const CLVGradientFill>,
                 std::shared_ptr<const CLVPattern>, std::shared_ptr<const CLVHatch>, std::shared_ptr<const CLVDashPattern>,
                 std::shared_ptr<const CLVArrow>, std::shared_ptr<const CLVShadow>, const AttributedText *>;
// The address of the object itself; null when empty.
[[nodiscard]] const void *matchTraitObjectAddress(const MatchTraitObject &object);

// One family: the root node with its groups and items, the family's trait object of a graphic
// and its comparisons.
class CLVMatchTrait_Root {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // Root `rootTag` (1-8) with the names of the built-in tables.
    explicit CLVMatchTrait_Root(int rootTag);
    virtual ~CLVMatchTrait_Root() = default;
    CLVMatchTrait_Root(const CLVMatchTrait_Root &) = delete;
    CLVMatchTrait_Root &operator=(const CLVMatchTrait_Root &) = delete;

    [[nodiscard]] const MatchTraitSet &traitSet() const { return traitSet_; }
    [[nodiscard]] const QString &traitName() const { return traitSet_.traitName; }
    [[nodiscard]] std::uint64_t matchFlags() const { return traitSet_.traitFlags; }
    [[nodiscard]] bool traitInclude() const { return traitSet_.included(); }
    [[nodiscard]] int numberChildrenTraitSets() const { return int(traitSet_.traitData.size()); }
    // The node of group `group` (item 0) or of its item `item`; null when out of range.
    [[nodiscard]] const MatchTraitSet *traitSetAt(int group, int item) const;

    // With group 0 toggles the root's expanded bit; with a group in range and item 0 that
    // group's; anything else changes nothing.
    void expandMatchTraitGroup(int group, int item);
    // Toggles the included bit of the root (group 0), a group (item 0) or an item. Switching a
    // group or item on switches its ancestors on; switching off touches only the node.
    void clickMatchTraitGroup(int group, int item);

    // The family's trait object of the graphic; empty when it has none.
    [[nodiscard]] virtual MatchTraitObject traits(const CLVGraphic &graphic) const = 0;
    // The comparison of one group's item (tags of the group and the item); both tags 0 is the
    // family's gate. The reference's object first. Both objects are of this family.
    [[nodiscard]] virtual bool traitsMatch(const MatchTraitObject &reference, const MatchTraitObject &candidate,
                                           std::uint32_t groupTag, std::uint32_t traitTag) const = 0;
    // Every included item of every included group compares equal; the gate is not applied.
    [[nodiscard]] bool traitsMatch(const MatchTraitObject &reference, const MatchTraitObject &candidate) const;
    // Removes the candidates that do not match the reference in this family, keeping the order
    // of the rest; one pass. Nothing when the root is not included.
    void matchTraits(const CLVGraphic &reference, GraphicList &candidates) const;

    // The widest name over this node and its descendants, each with `indent` per level below
    // this node; the height of this node's own name. A nameless node measures zero.
    [[nodiscard]] std::array<double, 2>
    matchTraitNameColumSizeWithAttributes(const std::function<std::array<double, 2>(const QString &)> &measure,
                                          double indent) const;
    // The tags of this node and, depth first, of its expanded descendants that have children:
    // the rows the outline expands when it restores the stored state.
    void restoreExpands(std::vector<std::uint32_t> &tags) const;

    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return traitSet_.propertyListRepresentation(); }
    void loadPropertyListRepresentation(const PlistArray &nodes) { traitSet_.loadPropertyListRepresentation(nodes); }

private:
    MatchTraitSet traitSet_;
};

// The whole tree: the eight families in root order.
class CLVMatchTrait {
public:
    using GraphicList = CLVMatchTrait_Root::GraphicList;

    CLVMatchTrait();

    [[nodiscard]] const std::vector<std::unique_ptr<CLVMatchTrait_Root>> &matchTraits() const { return roots_; }
    // The node of a trait tag; null for a tag outside the tree.
    [[nodiscard]] const MatchTraitSet *traitSetWithTag(std::uint32_t tag) const;

    // By the flag word's root, group and item numbers; a root number of 0 or past the roots
    // changes nothing.
    void expandMatchTrait(std::uint64_t flags);
    void clickMatchTrait(std::uint64_t flags);

    // Each family in root order filters the candidates while some remain.
    void matchTraits(const CLVGraphic &reference, GraphicList &candidates) const;
    // The tags of the rows to expand, depth first, of every expanded root.
    [[nodiscard]] std::vector<std::uint32_t> restoreExpands() const;
    [[nodiscard]] std::array<double, 2>
    matchTraitNameColumSizeWithAttributes(const std::function<std::array<double, 2>(const QString &)> &measure,
                                          double indent) const;

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Only a dictionary of version "Ten_D" with a non-empty "Roots" array is read; anything
    // else leaves the tree as it is.
    void loadPropertyListRepresentation(const PlistDictionary &stored);

private:
    std::vector<std::unique_ptr<CLVMatchTrait_Root>> roots_;
};

// The graphics that Apply selects in a drawing: the individual graphics of the visible layers
// (members of groups instead of the groups), the lead taken out once by tag, filtered by the
// tree against the lead; the lead heads the list. Empty when nothing is to be selected: no
// visible layer, fewer than two candidates, or no candidate left.
class CLVDocument;
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> matchingGraphicsOfDocument(const CLVMatchTrait &tree,
                                                                                  const CLVDocument &document,
                                                                                  const std::shared_ptr<CLVGraphic> &lead);

} // namespace velloran
