// Tags, UUIDs, names and shared data on the document.
#include "DocumentTagsTestSupport.h"

#include "model/document/CLVSharedData.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::scriptedTagSource;
using test::TagGroup;
using test::taggedGraphic;

// The entering graphic is never added to the drawing, so a clash can only come from the holder's 7
// or the group member's 9.
TEST(DocumentTags, TaggingAGraphicThatEntersTheDocument)
{
    struct Row {
        const char *name;
        std::uint32_t tag;
        // The text form is the eight hex digits in reverse order: 0x2F4 is 000002F4 and becomes
        // 4F200000.
        const char *tagString;
        // In the row with five values, 0 and 0xFFFFFFFF are invalid, 9 belongs to the group member
        // and 7 to the holder, so 600 is the first that can be used.
        std::vector<std::uint32_t> drawn; // what the tag source gives, in order
        std::uint32_t expected;
    } const rows[] = {
        {"a unique tag is kept", 0x2F4, "4F200000", {500}, 0x2F4},
        {"an empty tag string draws a fresh tag", 0x2F4, "", {500}, 500},
        {"a tag another graphic has is replaced", 7, "70000000", {500}, 500},
        {"a tag a group member has is replaced", 9, "90000000", {500}, 500},
        {"fresh tags that clash or are invalid are drawn again", 7, "70000000", {0, 0xFFFFFFFF, 9, 7, 600}, 600},
        {"tag 0 is never kept", 0, "00000000", {500}, 500},
        {"tag 0xFFFFFFFF is never kept", 0xFFFFFFFF, "FFFFFFFF", {500}, 500},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        test::ShownDocument shown;
        auto holder = shown.add(taggedGraphic(7));
        auto group = shown.add(std::make_shared<TagGroup>());
        group->members.push_back(taggedGraphic(9));
        shown.services.tags = scriptedTagSource(row.drawn);
        // The counter runs on from row to row, so it is read once the other graphics exist and
        // only the difference is checked.
        const std::int64_t created = nGraphicsCreated();

        CLVGraphic entering;
        entering.setGraphicTag(row.tag);
        entering.setGraphicTagString(QString::fromLatin1(row.tagString));
        shown.document.createTagForGraphic(entering);

        EXPECT_EQ(entering.graphicTag(), row.expected);
        // The text must match the number in rows where the tag is kept as well as where it is
        // replaced.
        EXPECT_EQ(entering.graphicTagString(), graphicTagStringFromTag(row.expected));
        // The newcomer gives way in a clash; the graphic already in the drawing keeps its tag.
        EXPECT_EQ(holder->graphicTag(), 7u);
        EXPECT_EQ(nGraphicsCreated(), created + 1);
    }
}

TEST(DocumentTags, UniqueTags)
{
    CLVDocument empty;
    EXPECT_TRUE(empty.isUniqueTag(7, nullptr));
    // The two invalid values are refused even in a drawing where nothing holds them.
    EXPECT_FALSE(empty.isUniqueTag(0, nullptr));
    EXPECT_FALSE(empty.isUniqueTag(0xFFFFFFFF, nullptr));

    test::ShownDocument shown;
    auto graphic = shown.add(taggedGraphic(7));
    EXPECT_FALSE(shown.document.isUniqueTag(7, nullptr));
    // The second argument names a graphic whose own tag is ignored, so a graphic can ask about the
    // tag it already holds.
    EXPECT_TRUE(shown.document.isUniqueTag(7, graphic.get()));
    EXPECT_TRUE(shown.document.isUniqueTag(8, nullptr));
}

// The answers come from an index made at the first question: it must follow the graphics that
// come, go and change tags afterwards, and never keep a tag for a graphic that left.
TEST(DocumentTags, UniqueTagsFollowTheDrawing)
{
    test::ShownDocument shown;
    auto first = shown.add(taggedGraphic(7));
    // This question must come before the second graphic is added, since it makes the index that
    // the following steps have to keep up to date.
    EXPECT_TRUE(shown.document.isUniqueTag(9, nullptr));

    auto second = shown.add(taggedGraphic(9));
    EXPECT_FALSE(shown.document.isUniqueTag(9, nullptr)) << "a graphic added after the first question";
    EXPECT_TRUE(shown.document.isUniqueTag(9, second.get()));

    // The change goes through the document, giving number and text together; 11 must become taken
    // and 9 free again.
    shown.document.setTagStringForGraphic(*second, 11, graphicTagStringFromTag(11));
    EXPECT_FALSE(shown.document.isUniqueTag(11, first.get())) << "a tag given in the drawing";
    EXPECT_TRUE(shown.document.isUniqueTag(9, nullptr)) << "the tag it gave up";

    // The removal is wrapped in one undo group, so the single undo below brings the graphic back.
    shown.document.undoManager().beginUndoGrouping();
    shown.document.removeGraphic(second);
    shown.document.undoManager().endUndoGrouping();
    EXPECT_TRUE(shown.document.isUniqueTag(11, nullptr)) << "a removed graphic holds no tag";
    shown.document.undoManager().undo();
    EXPECT_EQ(second->graphicTag(), 11u) << "restored with its own tag";
    EXPECT_FALSE(shown.document.isUniqueTag(11, nullptr));

    auto group = std::make_shared<CLVGroup>();
    // Tag 13 joins while the group is still outside the drawing and 15 once it is inside, two
    // different ways into the index.
    group->groupAddGraphic(taggedGraphic(13), nullptr);
    shown.document.addGraphic(group);
    group->groupAddGraphic(taggedGraphic(15), nullptr);
    EXPECT_FALSE(shown.document.isUniqueTag(13, nullptr)) << "a member of an added group";
    EXPECT_FALSE(shown.document.isUniqueTag(15, nullptr)) << "a member added to a group in the drawing";
    // Replaces the whole membership, so 13 and 15 leave together and 17 is the only member's tag
    // left.
    group->setGroupArray({taggedGraphic(17)});
    EXPECT_FALSE(shown.document.isUniqueTag(17, nullptr)) << "members set wholesale";
    EXPECT_TRUE(shown.document.isUniqueTag(15, nullptr));
}

TEST(DocumentTags, UUIDMode)
{
    test::ShownDocument shown;
    auto bare = shown.add(taggedGraphic(1));
    auto withUUID = shown.add(taggedGraphic(2));
    // Set by hand to a text that no generated UUID can equal, so keeping and replacing are easy to
    // tell apart.
    withUUID->setGraphicUUID(QStringLiteral("KEPT"));

    shown.document.recurseUUID(true);
    // Checked with ASSERT because the next line reads through the optional.
    ASSERT_TRUE(shown.document.documentUUID());
    const QString documentUUID = *shown.document.documentUUID();
    EXPECT_EQ(documentUUID, documentUUID.toUpper());
    // 36 characters are 32 hex digits and four hyphens, which means the text carries no braces.
    EXPECT_EQ(documentUUID.size(), 36);
    ASSERT_TRUE(bare->graphicUUID());
    EXPECT_TRUE(shown.layer->layerUUID());
    EXPECT_EQ(withUUID->graphicUUID(), QStringLiteral("KEPT"));
    shown.document.recurseUUID(true);
    EXPECT_EQ(shown.document.documentUUID(), documentUUID) << "an existing UUID is kept";

    // Unlike recurseUUID(true), which only fills in what is missing, this also replaces UUIDs that
    // are already there.
    shown.document.recurseNewUUIDs();
    EXPECT_NE(shown.document.documentUUID(), documentUUID);
    EXPECT_NE(withUUID->graphicUUID(), QStringLiteral("KEPT"));

    // Switching the mode off clears the UUIDs of the document, the layer and the graphics,
    // including the one that began as a hand-set value.
    shown.document.recurseUUID(false);
    EXPECT_FALSE(shown.document.documentUUID());
    EXPECT_FALSE(shown.layer->layerUUID());
    EXPECT_FALSE(bare->graphicUUID());
    EXPECT_FALSE(withUUID->graphicUUID());
}

TEST(DocumentTags, NamesAndUUIDsOfNewTopLevelGraphics)
{
    test::ShownDocument shown;
    // The graphic is added before the names and UUIDs are enforced, as the check for clashes then
    // has to leave out the newcomer itself.
    const auto enter = [&shown](std::shared_ptr<CLVGraphic> graphic) {
        shown.add(graphic);
        shown.document.clvEnforceNamingAndUUIDForNewGraphic(graphic.get());
        return graphic;
    };

    // Without a UUID the drawing leaves new graphics as they come.
    auto plain = enter(taggedGraphic(1));
    EXPECT_FALSE(plain->nameGraphic());
    EXPECT_FALSE(plain->graphicUUID());

    // From here on the drawing has a UUID, and that alone makes the same steps give new graphics a
    // name and a UUID.
    shown.document.setDocumentUUID(QStringLiteral("DOC"));
    const QString typeName = CLVGraphic::staticGraphicClass().typeNameForMenu();
    auto first = enter(taggedGraphic(2));
    auto second = enter(taggedGraphic(3));
    // The first graphic gets the plain type name. The earlier unnamed graphic takes none, so
    // numbering starts at _01 with the second.
    EXPECT_EQ(first->nameGraphic(), typeName);
    EXPECT_EQ(second->nameGraphic(), typeName + QStringLiteral("_01"));
    ASSERT_TRUE(first->graphicUUID());
    ASSERT_TRUE(second->graphicUUID());
    EXPECT_NE(first->graphicUUID(), second->graphicUUID());

    auto copy = taggedGraphic(4);
    // Stands for a pasted copy: it carries the UUID of first but a name of its own, so only the
    // UUID has to change.
    copy->setGraphicUUID(first->graphicUUID());
    copy->setNameGraphic(QStringLiteral("Door"));
    enter(copy);
    EXPECT_NE(copy->graphicUUID(), first->graphicUUID()) << "a UUID another graphic has is replaced";
    EXPECT_EQ(copy->nameGraphic(), QStringLiteral("Door"));
    auto own = taggedGraphic(5);
    own->setGraphicUUID(QStringLiteral("OWN"));
    enter(own);
    EXPECT_EQ(own->graphicUUID(), QStringLiteral("OWN"));

    // The list follows the order in which the graphics were added. The unnamed first arrival is
    // absent, and the graphic with the UUID OWN was given _02, because Door uses up no number.
    EXPECT_EQ(shown.document.clvAllTopLevelGraphicNamesExcluding(first.get()),
              QStringList({typeName + QStringLiteral("_01"), QStringLiteral("Door"), typeName + QStringLiteral("_02")}));

    // While the drawing loads nothing is enforced.
    shown.document.setDocLoadPhase(3);
    // The document still has its UUID here, so it is the load phase that holds the naming back.
    auto loading = enter(taggedGraphic(6));
    EXPECT_FALSE(loading->nameGraphic());
    EXPECT_FALSE(loading->graphicUUID());
}

TEST(DocumentTags, LookupsByIdentity)
{
    test::ShownDocument shown;
    auto offLayer = std::make_shared<CLVLayer>();
    // An Off layer must not hide its graphics from lookups by tag.
    offLayer->setLayerState(LayerState::Off);
    shown.document.rawInsertLayer(offLayer, 1);
    auto onActive = shown.add(taggedGraphic(1));
    auto hidden = taggedGraphic(2);
    offLayer->insertGraphic(hidden, 0);
    auto group = shown.add(std::make_shared<TagGroup>());
    auto member = taggedGraphic(3);
    // Placed straight into the member list, so the document can reach it only by asking the group.
    group->members.push_back(member);

    EXPECT_EQ(shown.document.graphicWithTag(1), onActive.get());
    EXPECT_EQ(shown.document.graphicWithTag(2), hidden.get()) << "an Off layer is searched last";
    EXPECT_EQ(shown.document.graphicWithTag(3), member.get()) << "a member is found through its group";
    EXPECT_EQ(shown.document.graphicWithTag(4), nullptr);
    EXPECT_EQ(shown.document.graphicWithTagString(graphicTagStringFromTag(2)), hidden.get());
    EXPECT_EQ(shown.document.graphicWithTagString(u""), nullptr);

    // Neither 0 nor 0xFFFFFFFF finds anything, even a graphic that carries it.
    onActive->setGraphicTag(0);
    // Both graphics really carry the invalid values now, so a plain comparison of tags would find
    // them.
    hidden->setGraphicTag(0xFFFFFFFF);
    EXPECT_EQ(shown.document.graphicWithTag(0), nullptr);
    EXPECT_EQ(shown.document.graphicWithTag(0xFFFFFFFF), nullptr);
}

TEST(DocumentTags, DocumentTagStringIsMadeOnce)
{
    test::FakeDocumentServices services;
    CLVDocument document(services);
    // Reading the stored tag string does not create one; only getDocumentTagString does.
    EXPECT_FALSE(document.documentTagString());
    // Two tags are on offer, so a second draw would show: 0x2F5 would give 5F200000 instead of the
    // same text again.
    services.tags = scriptedTagSource({0x2F4, 0x2F5});
    EXPECT_EQ(document.getDocumentTagString(), QStringLiteral("4F200000"));
    EXPECT_EQ(document.getDocumentTagString(), QStringLiteral("4F200000"));
}

TEST(DocumentTags, CountsAndSharedData)
{
    test::ShownDocument shown;
    // A document without layers and one with an empty layer must both answer no.
    EXPECT_FALSE(CLVDocument().anyGraphics());
    EXPECT_FALSE(shown.document.anyGraphics());
    shown.add(taggedGraphic(1));
    shown.add(taggedGraphic(2));
    EXPECT_TRUE(shown.document.anyGraphics());
    EXPECT_EQ(shown.document.graphicCount(), 2);

    CLVDocument &document = shown.document;
    // The array has no value, as opposed to an empty one, until something is added.
    EXPECT_FALSE(document.sharedDataArray());
    EXPECT_FALSE(document.sharedDataDataWithTag(u"PDF1"));
    document.addSharedData(std::make_shared<CLVSharedData>(QStringLiteral("PDF1"), QByteArray("first")));
    // A second entry under the same tag is accepted without replacing the first, and the lookup
    // goes on returning the bytes "first".
    document.addSharedData(std::make_shared<CLVSharedData>(QStringLiteral("PDF1"), QByteArray("second")));
    EXPECT_EQ(document.sharedDataDataWithTag(u"PDF1"), QByteArray("first"));
    EXPECT_FALSE(document.sharedDataDataWithTag(u"PDF2"));
    // An empty tag finds nothing even though the document now holds shared data.
    EXPECT_FALSE(document.sharedDataDataWithTag(u""));
}

} // namespace
} // namespace velloran
