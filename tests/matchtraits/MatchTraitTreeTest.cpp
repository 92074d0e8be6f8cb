// The trait tree: its flag words, the switch and expansion rules, and its stored form.
#include "application/matchtraits/CLVMatchTrait.h"

#include "foundation/NumberText.h"

#include "MatchTraitTestTags.h"

#include <gtest/gtest.h>

namespace velloran {

namespace {

using namespace matchtraittest;


std::uint64_t flagsOf(const CLVMatchTrait &tree, std::uint32_t tag)
{
    const MatchTraitSet *node = tree.traitSetWithTag(tag);
    EXPECT_NE(node, nullptr) << std::hex << tag;
    return node ? node->traitFlags : 0;
}

bool included(const CLVMatchTrait &tree, std::uint32_t tag) { return flagsOf(tree, tag) & kMatchTraitIncludedBit; }

// The stored form of one node: {name: {"TraitFlag": hex, "SubTraits": children}}.
PlistDictionary storedNode(const QString &name, std::uint64_t flags, const PlistArray &children = {})
{
    PlistDictionary value;
    value.insert(QStringLiteral("TraitFlag"), PlistValue::string(hexStringFromInteger(flags)));
    if (!children.isEmpty())
        value.insert(QStringLiteral("SubTraits"), children);
    PlistDictionary node;
    node.insert(name, value);
    return node;
}

PlistDictionary storedTree(const PlistArray &roots, const char *version = "Ten_D")
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("Roots"), roots);
    stored.insert(QStringLiteral("CLVMatchTraitVersion"), PlistValue::string(QString::fromLatin1(version)));
    return stored;
}

} // namespace

TEST(MatchTraitTree, buildsTheFixedTreeWithCountsAndTagsInTheFlagWords)
{
    const CLVMatchTrait tree;
    ASSERT_EQ(tree.matchTraits().size(), 8u);
    const QStringList names{"Color and Style", "Gradient", "Pattern", "Hatch", "Dash", "Arrow", "Shadow", "Text"};
    const int groups[] = {3, 5, 2, 3, 2, 4, 2, 4};
    for (int root = 0; root < 8; ++root) {
        SCOPED_TRACE(root);
        EXPECT_EQ(tree.matchTraits()[std::size_t(root)]->traitName(), names[root]);
        EXPECT_EQ(tree.matchTraits()[std::size_t(root)]->matchFlags(), std::uint64_t(root + 1) << 48 | std::uint64_t(groups[root]));
    }
    EXPECT_EQ(flagsOf(tree, kStyleLineWidth), std::uint64_t(kStyleLineWidth) << 32);
    EXPECT_EQ(tree.traitSetWithTag(kStyleLineWidth)->traitName, QStringLiteral("Line Width"));
    EXPECT_EQ(flagsOf(tree, kTextParagraph), std::uint64_t(kTextParagraph) << 32 | 7);
    EXPECT_EQ(tree.traitSetWithTag(0x080407)->traitName, QStringLiteral("Below"));
    // Past the table there is no node.
    for (std::uint32_t tag : {0x090000u, 0x010400u, 0x010104u, 0x000000u})
        EXPECT_EQ(tree.traitSetWithTag(tag), nullptr) << std::hex << tag;
}

TEST(MatchTraitTree, switchingOnReachesTheAncestorsAndSwitchingOffOnlyTheNode)
{
    CLVMatchTrait tree;
    tree.clickMatchTrait(flagsOf(tree, kStyleLineWidth));
    EXPECT_TRUE(included(tree, kStyleLineWidth));
    EXPECT_TRUE(included(tree, kStyleOutline));
    EXPECT_TRUE(included(tree, kStyleRoot));
    // The root included and collapsed with its three groups, as the word is written.
    EXPECT_EQ(flagsOf(tree, kStyleRoot), 0x0001000000000403u);
    EXPECT_FALSE(included(tree, 0x010100)) << "a sibling group stays off";

    // The group off suspends the item without clearing it.
    tree.clickMatchTrait(flagsOf(tree, kStyleOutline));
    EXPECT_FALSE(included(tree, kStyleOutline));
    EXPECT_TRUE(included(tree, kStyleLineWidth));
    EXPECT_TRUE(included(tree, kStyleRoot));

    tree.clickMatchTrait(flagsOf(tree, kStyleLineWidth));
    EXPECT_FALSE(included(tree, kStyleLineWidth));
    tree.clickMatchTrait(flagsOf(tree, kStyleRoot));
    EXPECT_FALSE(included(tree, kStyleRoot));

    // A flag word of no root changes nothing.
    const PlistDictionary before = tree.propertyListRepresentation();
    tree.clickMatchTrait(0);
    tree.clickMatchTrait(std::uint64_t(0x090101) << 32);
    tree.expandMatchTrait(std::uint64_t(0x090000) << 32);
    EXPECT_EQ(tree.propertyListRepresentation(), before);
}

TEST(MatchTraitTree, expandingTogglesRootsAndGroupsButNeverItems)
{
    CLVMatchTrait tree;
    tree.expandMatchTrait(flagsOf(tree, kStyleRoot));
    tree.expandMatchTrait(flagsOf(tree, kStyleOutline));
    tree.expandMatchTrait(flagsOf(tree, kStyleLineWidth));
    EXPECT_TRUE(flagsOf(tree, kStyleRoot) & kMatchTraitExpandedBit);
    EXPECT_TRUE(flagsOf(tree, kStyleOutline) & kMatchTraitExpandedBit);
    EXPECT_FALSE(flagsOf(tree, kStyleLineWidth) & kMatchTraitExpandedBit);
    // An expanded group under a collapsed root is not reopened; the rows come depth first.
    tree.expandMatchTrait(flagsOf(tree, 0x080400));
    EXPECT_EQ(tree.restoreExpands(), (std::vector<std::uint32_t>{kStyleRoot, kStyleOutline}));
    tree.expandMatchTrait(flagsOf(tree, kStyleRoot));
    EXPECT_FALSE(flagsOf(tree, kStyleRoot) & kMatchTraitExpandedBit);
}

TEST(MatchTraitTree, theStoredFormReadsBackTheSameAndWritesUpperCaseHex)
{
    CLVMatchTrait tree;
    tree.clickMatchTrait(flagsOf(tree, 0x080202));
    tree.expandMatchTrait(flagsOf(tree, 0x080000));
    const PlistDictionary stored = tree.propertyListRepresentation();
    EXPECT_EQ(stored.value(u"CLVMatchTraitVersion").toString(), QStringLiteral("Ten_D"));
    const PlistArray &roots = stored.value(u"Roots").toArray();
    ASSERT_EQ(roots.count(), 8);
    const PlistDictionary text = roots.at(7).toDictionary().value(u"Text").toDictionary();
    EXPECT_EQ(text.value(u"TraitFlag").toString(), QStringLiteral("8000000000604"));
    const PlistDictionary item = roots.at(0).toDictionary().value(u"Color and Style").toDictionary()
                                     .value(u"SubTraits").toArray().at(0).toDictionary().value(u"Fill").toDictionary()
                                     .value(u"SubTraits").toArray().at(0).toDictionary().value(u"Color").toDictionary();
    EXPECT_EQ(item.value(u"TraitFlag").toString(), QStringLiteral("1010100000000"));
    EXPECT_FALSE(item.contains(u"SubTraits"));

    CLVMatchTrait readBack;
    readBack.loadPropertyListRepresentation(plistFromData(plistToData(stored, PlistFormat::Xml)).toDictionary());
    EXPECT_EQ(readBack.propertyListRepresentation(), stored);
}

TEST(MatchTraitTree, storedSettingsOfAnotherVersionOrWithoutRootsAreIgnored)
{
    CLVMatchTrait source;
    source.clickMatchTrait(flagsOf(source, kStyleLineWidth));
    const PlistArray roots = source.propertyListRepresentation().value(u"Roots").toArray();
    const PlistDictionary built = CLVMatchTrait().propertyListRepresentation();
    PlistDictionary noVersion;
    noVersion.insert(QStringLiteral("Roots"), roots);
    const PlistDictionary cases[] = {storedTree(roots, "Nine_C"), storedTree(PlistArray()), noVersion, {}};
    for (const PlistDictionary &stored : cases) {
        CLVMatchTrait tree;
        tree.loadPropertyListRepresentation(stored);
        EXPECT_EQ(tree.propertyListRepresentation(), built);
    }
}

// A stored word may claim other child counts or another place in the tree; only its switches
// are taken, so no node reports children it was not built with and tags stay where they are.
TEST(MatchTraitTree, storedFlagWordsGiveOnlyTheirSwitches)
{
    const std::uint64_t forgedRoot = std::uint64_t(0x05'0307) << 32 | 0xFF | kMatchTraitIncludedBit | kMatchTraitExpandedBit | 0x800;
    PlistArray fills;
    fills.append(storedNode(QStringLiteral("Winding Rule"), std::uint64_t(0x020101) << 32 | 9 | kMatchTraitIncludedBit));
    PlistArray groups;
    groups.append(storedNode(QStringLiteral("Fill"), 0xFFFF'FFFF'FFFF'FFFFull, fills));
    // A second "Fill" is never read: the first element with the name decides.
    groups.append(storedNode(QStringLiteral("Fill"), 0));
    PlistArray roots;
    roots.append(PlistValue::string(QStringLiteral("not a node")));
    roots.append(storedNode(QStringLiteral("Color and Style"), forgedRoot, groups));
    CLVMatchTrait tree;
    tree.loadPropertyListRepresentation(storedTree(roots));

    EXPECT_EQ(flagsOf(tree, kStyleRoot), std::uint64_t(kStyleRoot) << 32 | 3 | kMatchTraitIncludedBit | kMatchTraitExpandedBit);
    EXPECT_EQ(flagsOf(tree, 0x010100), std::uint64_t(0x010100) << 32 | 2 | kMatchTraitIncludedBit | kMatchTraitExpandedBit);
    EXPECT_EQ(flagsOf(tree, 0x010102), std::uint64_t(0x010102) << 32 | kMatchTraitIncludedBit);
    EXPECT_EQ(tree.matchTraits()[0]->numberChildrenTraitSets(), 3);
    EXPECT_FALSE(included(tree, 0x050000)) << "the forged tag reaches no other root";
    // The written words are the built ones again with the switches.
    CLVMatchTrait readBack;
    readBack.loadPropertyListRepresentation(tree.propertyListRepresentation());
    EXPECT_EQ(readBack.propertyListRepresentation(), tree.propertyListRepresentation());
}

TEST(MatchTraitTree, theNameColumnFitsTheWidestNameWithItsIndentation)
{
    const CLVMatchTrait tree;
    // Ten points a letter, twenty a level: "Pixels Across" (13) two levels down is the widest of
    // Pattern, "Exterior Color" (14) the widest of the whole tree.
    auto measure = [](const QString &name) { return std::array<double, 2>{10.0 * name.size(), 15}; };
    EXPECT_EQ(tree.matchTraits()[2]->matchTraitNameColumSizeWithAttributes(measure, 20), (std::array<double, 2>{170, 15}));
    EXPECT_EQ(tree.matchTraitNameColumSizeWithAttributes(measure, 20), (std::array<double, 2>{180, 15}));
}

} // namespace velloran
