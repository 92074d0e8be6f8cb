// Repairing tags and resolving links once a drawing has loaded.
#include "support/RoleAnswers.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "DocumentTagsTestSupport.h"

#include "model/roles/PdfImagesRole.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>

namespace velloran {
namespace {

using test::scriptedTagSource;
using test::TagGroup;
using test::taggedGraphic;

// A drawing of two layers; a group (tag 11) of the given members joins the first when there
// are members.
struct LoadedDrawing {
    // The tags in first go to the layer that the fixture already has, those in second to an Off
    // layer placed at index 1. Searches for duplicates therefore have to cross layers and look
    // into hidden ones.
    LoadedDrawing(const std::vector<std::uint32_t> &first, const std::vector<std::uint32_t> &second,
                  const std::vector<std::uint32_t> &groupMembers)
    {
        auto below = std::make_shared<CLVLayer>();
        below->setLayerState(LayerState::Off);
        shown.document.rawInsertLayer(below, 1);
        for (std::uint32_t tag : first)
            shown.add(taggedGraphic(tag));
        // Inserting at the current size appends, so the graphics keep the order of the list.
        for (std::uint32_t tag : second)
            below->insertGraphic(taggedGraphic(tag), Index(below->graphics().size()));
        // Without members there is no group and so no tag 11. In rows with members the group's own
        // 11 counts as a tag in use, and another 11 in such a row would be a duplicate.
        if (!groupMembers.empty()) {
            auto group = std::make_shared<TagGroup>();
            group->setGraphicTag(11);
            group->setGraphicTagString(graphicTagStringFromTag(11));
            for (std::uint32_t tag : groupMembers)
                group->members.push_back(taggedGraphic(tag));
            shown.add(group);
        }
    }

    // Flattens the layers in list order, with a group's members ahead of the group itself.
    // Renumbering does not move graphics, so two calls on one drawing can be compared position by
    // position.
    std::vector<std::shared_ptr<CLVGraphic>> individuals() const
    {
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        for (const auto &layer : shown.document.layers())
            for (const auto &graphic : layer->graphics())
                graphic->addIndividualGraphicsToMutableArray(graphics);
        return graphics;
    }

    test::ShownDocument shown;
};

std::vector<std::uint32_t> loadedTagsOf(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    std::vector<std::uint32_t> tags;
    for (const auto &graphic : graphics)
        tags.push_back(graphic->graphicTag());
    return tags;
}

// Each row builds the same drawing twice. Looking for duplicates already replaces the tags 0 and
// 0xFFFFFFFF, so makeIDSUnique needs a drawing that the search has not touched.
TEST(DocumentTagsAfterLoading, DuplicateTagsAreRenumbered)
{
    // The last row has a graphic that already holds this value. The source offers 0x70000000
    // first, so the graphic of tag 0 must refuse it and draw again, which gives 0x70000001.
    constexpr std::uint32_t kFresh = 0x70000000; // the scripted source's first tag
    struct Row {
        const char *name;
        std::vector<std::uint32_t> first, second, groupMembers;
        std::vector<std::uint32_t> duplicates; // their tags, as found
    } const rows[] = {
        {"three 7s and two 9s", {7, 9, 7, 5}, {7, 9}, {}, {7, 7, 7, 9, 9}},
        {"all tags unique", {1, 2}, {3}, {}, {}},
        {"the same tag on two layers", {4}, {4}, {}, {4, 4}},
        {"members of the only top-level group", {}, {}, {6, 6}, {6, 6}},
        {"a member sharing a top-level tag", {8}, {}, {8, 1}, {8, 8}},
        {"tag 0 is given a tag, with no duplicate", {0, 5}, {}, {}, {}},
        {"two graphics of tag 0 get different tags", {0, 0}, {}, {}, {}},
        {"a lone graphic of tag 0 is given a tag", {0}, {}, {}, {}},
        {"tag 0xFFFFFFFF is given a tag", {0xFFFFFFFF, 5}, {}, {}, {}},
        {"a fresh tag is never one in use", {0, kFresh}, {}, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LoadedDrawing found(row.first, row.second, row.groupMembers);
        found.shown.services.tags = scriptedTagSource({});
        const auto duplicates = found.shown.document.graphicsWithDuplicateTags();
        // No result and an empty list are treated alike, so rows without duplicates do not fix
        // which of the two comes back.
        EXPECT_EQ(duplicates ? loadedTagsOf(*duplicates) : std::vector<std::uint32_t>{}, row.duplicates);
        for (const auto &graphic : found.individuals()) {
            EXPECT_NE(graphic->graphicTag(), 0u);
            EXPECT_NE(graphic->graphicTag(), 0xFFFFFFFFu);
            // The number and its text form are stored separately, so a new tag has to reach both.
            EXPECT_EQ(graphic->graphicTagString(), graphicTagStringFromTag(graphic->graphicTag()));
        }

        LoadedDrawing repaired(row.first, row.second, row.groupMembers);
        repaired.shown.services.tags = scriptedTagSource({});
        const auto before = loadedTagsOf(repaired.individuals());
        repaired.shown.document.makeIDSUnique();
        const auto after = loadedTagsOf(repaired.individuals());
        // A set drops repeats, so it is as large as the list only when no tag occurs twice.
        EXPECT_EQ(std::set<std::uint32_t>(after.begin(), after.end()).size(), after.size()) << "all tags distinct";
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Index i means the same graphic in both lists. With a top-level 8 and a group of 8
            // and 1, the tags 1 and 11 must stay, while the 8s only have to end up different. The
            // tags 0 and 0xFFFFFFFF are exempt, since they are replaced even when a single graphic
            // holds them.
            const bool wasUnique = std::count(before.begin(), before.end(), before[i]) == 1;
            if (wasUnique && before[i] != 0 && before[i] != 0xFFFFFFFF) {
                EXPECT_EQ(after[i], before[i]) << "a unique tag is kept";
            }
        }
    }
}

TEST(DocumentTagsAfterLoading, DuplicateTagsAmongManyAreFoundInAscendingOrder)
{
    // More graphics than are sorted directly, their tags spread over all 32 bits, some of them
    // held again further on: each tag held more than once, ascending, once per holder.
    std::mt19937 random(20270102);
    // The range leaves out 0 and 0xFFFFFFFF, which the search would replace instead of reporting.
    // The distribution may give other numbers with another standard library, so the expected list
    // is worked out from the tags and not written down.
    std::uniform_int_distribution<std::uint32_t> anyTag(1, 0xFFFFFFFE);
    std::vector<std::uint32_t> tags(3000);
    for (std::uint32_t &tag : tags)
        tag = anyTag(random);
    // A pick may copy a tag onto itself or overwrite an earlier copy, so these 40 rounds alone do
    // not promise a repeat.
    for (std::size_t i = 0; i < 40; ++i)
        tags[random() % tags.size()] = tags[random() % tags.size()];
    // Guarantees at least one duplicate, held by the first and the last graphic, the furthest
    // apart.
    tags.back() = tags.front();
    // The map walks its keys in ascending order, which is the order expected of the result.
    std::map<std::uint32_t, std::size_t> held;
    for (const std::uint32_t tag : tags)
        ++held[tag];
    std::vector<std::uint32_t> expected;
    for (const auto &[tag, count] : held) {
        if (count > 1)
            expected.insert(expected.end(), count, tag);
    }
    ASSERT_FALSE(expected.empty());

    LoadedDrawing found(tags, {}, {});
    const auto duplicates = found.shown.document.graphicsWithDuplicateTags();
    // Ends the test when there is no list, because the next line reads through the optional.
    ASSERT_TRUE(duplicates.has_value());
    EXPECT_EQ(loadedTagsOf(*duplicates), expected);
}

TEST(DocumentTagsAfterLoading, SortTags)
{
    std::mt19937_64 random(20261216);
    std::vector<std::uint64_t> tags(5000);
    // 5000 values out of 700 repeat each one about seven times, so the partitioning meets many
    // equal elements.
    for (std::uint64_t &tag : tags)
        tag = random() % 700; // many repeats
    std::vector<std::uint64_t> expected = tags;
    // sortTags takes the index of the last element and std::sort the position after it, so 4000
    // here becomes 4001. The ten elements before the range and the 999 after it must stay where
    // they are.
    std::sort(expected.begin() + 10, expected.begin() + 4001);
    CLVDocument::sortTags(tags, 10, 4000);
    EXPECT_EQ(tags, expected) << "only the range, both ends included";

    // Already sorted and reversed input, the shapes a naive quicksort takes quadratic time on.
    std::vector<std::uint64_t> rising(200000);
    std::iota(rising.begin(), rising.end(), 1);
    std::vector<std::uint64_t> falling(rising.rbegin(), rising.rend());
    // Quadratic work on 200,000 elements means some 20 billion comparisons. No time is checked,
    // but such a sort would show as a test that hardly ends.
    CLVDocument::sortTags(falling, 0, Index(falling.size()) - 1);
    EXPECT_EQ(falling, rising);

    const std::vector<std::uint64_t> unsorted = {3, 1, 2};
    // In order: a reversed range, a single element, a start below zero and an end one past the
    // last index, 2. The bad ranges must be ignored as a whole; clamping -1..2 to 0..2 would give
    // 1, 2, 3 and fail.
    for (const auto &[from, to] : std::vector<std::pair<Index, Index>>{{2, 1}, {1, 1}, {-1, 2}, {0, 3}}) {
        std::vector<std::uint64_t> untouched = unsorted;
        CLVDocument::sortTags(untouched, from, to);
        EXPECT_EQ(untouched, unsorted) << from << ".." << to;
    }
}

// Records what the link pass asks of it.
class LinkedGraphic : public CLVGraphic, public PdfImagesRole, public ConnectionUpkeepRole {
public:
    explicit LinkedGraphic(bool connector = false, bool dimension = false)
        : connector(connector), dimension(dimension)
    {
    }
    // The two roles under test are answered by this object, and other roles get the answer of the
    // base class.
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<PdfImagesRole, ConnectionUpkeepRole>(this, role, CLVGraphic::roleFor(role));
    }
    bool hasConnector() const override { return connector; }
    bool isDimension() const override { return dimension; }
    // Does nothing and records nothing, so the expected lists say nothing about snapping.
    void snapConnectorEnds() override {}
    // A null layer is recorded as "none", so finding "connector" in the list also proves that a
    // layer was passed.
    void registerConnectorWithLayer(CLVLayer *layer) override { calls.push_back(layer ? "connector" : "none"); }
    void registerTextAreaWithLayer(CLVLayer *layer) override { calls.push_back(layer ? "text" : "none"); }
    void makeConnectionsConsistent(ConnectionRepairCandidates &) override { calls.push_back("consistent"); }
    // The base class still stores the document, because the test reads it back through
    // graphicDocument.
    void setGraphicDocument(CLVDocument *document) override
    {
        CLVGraphic::setGraphicDocument(document);
        calls.push_back("document");
    }
    // Hands over a shared pointer to itself, so the object must be owned by a shared_ptr, as it is
    // in these tests.
    void loadPDFImages(GraphicList &graphics) override
    {
        if (pdf)
            graphics.push_back(shared_from_this());
    }

    bool connector;
    bool dimension;
    bool pdf = false;
    std::vector<std::string> calls;
};

// The only connector sits on the second layer, yet it decides whether graphics on both layers are
// asked to make their connections consistent.
TEST(DocumentTagsAfterLoading, EstablishLinks)
{
    for (const bool withConnector : {false, true}) {
        SCOPED_TRACE(withConnector ? "a connector" : "no connector");
        test::ShownDocument shown;
        auto below = std::make_shared<CLVLayer>();
        shown.document.rawInsertLayer(below, 1);
        auto plain = shown.add(std::make_shared<LinkedGraphic>());
        auto dimension = shown.add(std::make_shared<LinkedGraphic>(false, true));
        auto connector = std::make_shared<LinkedGraphic>(withConnector);
        below->insertGraphic(connector, 0);
        // Entering the drawing can itself record calls, such as "document", so the lists are
        // emptied to hold only what the link pass does.
        plain->calls.clear();
        dimension->calls.clear();
        connector->calls.clear();
        // Adding graphics may have marked areas dirty as well, and exactly one dirty rectangle is
        // expected from the pass.
        shown.view.clearRecords();

        shown.document.establishLinks();

        using Calls = std::vector<std::string>;
        const Calls consistent = withConnector ? Calls{"consistent"} : Calls{};
        // Takes its list by value and appends "consistent" when there is a connector, which fixes
        // that call as the last one: connector, text, then consistent.
        const auto expect = [&consistent](Calls calls) {
            calls.insert(calls.end(), consistent.begin(), consistent.end());
            return calls;
        };
        EXPECT_EQ(plain->calls, expect({"connector", "text"}));
        // A dimension is also given its document again, after it is registered and before
        // connections are made consistent.
        EXPECT_EQ(dimension->calls, expect({"connector", "text", "document"}));
        EXPECT_EQ(connector->calls, expect({"connector", "text"}));
        EXPECT_EQ(dimension->graphicDocument(), &shown.document);
        EXPECT_EQ(shown.view.dirtyRects.size(), 1u) << "the canvas is redrawn";
    }
}

TEST(DocumentTagsAfterLoading, SharedPDFImagesAreRebuilt)
{
    test::ShownDocument shown;
    auto below = std::make_shared<CLVLayer>();
    shown.document.rawInsertLayer(below, 1);
    auto first = shown.add(std::make_shared<LinkedGraphic>());
    auto second = std::make_shared<LinkedGraphic>();
    below->insertGraphic(second, 0);
    // Stays without the pdf flag, so it must be missing from the result although it lies on the
    // same layer as first.
    auto other = shown.add(std::make_shared<LinkedGraphic>());
    first->pdf = true;
    second->pdf = true;

    std::vector<const CLVGraphic *> rebuilt;
    // The builder belongs to the class and not to one document, and this one holds a reference to
    // a local list. It is therefore reset right after the call, or later tests would call into a
    // list that is gone.
    CLVDocument::setSharedPDFImageBuilder([&rebuilt](CLVGraphic &image) { rebuilt.push_back(&image); });
    shown.document.buildPDFSharedDataImages();
    CLVDocument::setSharedPDFImageBuilder({});
    // Layers in list order, graphics in painting order.
    EXPECT_EQ(rebuilt, (std::vector<const CLVGraphic *>{first.get(), second.get()}));
}

} // namespace
} // namespace velloran
