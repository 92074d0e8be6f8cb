// The document as the root of the graphic inspector: its record, the layer-name rules, the tag
// trees and the drops that move layers, graphics and group members.
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/document/inspector/LayerNameRules.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include "DocumentTestSupport.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

// Keeps the text of refused layer names in a list in place of an alert, so a test can count the
// refusals and compare their wording. The inherited constructors take the document and the view.
class AlertingController : public CountingDocumentController {
public:
    using CountingDocumentController::CountingDocumentController;
    void informInvalidLayerName(const QString &informativeText) override { alerts.append(informativeText); }
    QStringList alerts;
};

// The tag is set by hand so that a test can tell graphics apart and compare a whole stacking order
// as a list of strings.
std::shared_ptr<CLVGraphic> taggedGraphic(const char *tag)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setGraphicTagString(QString::fromLatin1(tag));
    return graphic;
}

// Members go in as listed and keep that order: an outer group built from inner and y reads back as
// inner, y.
std::shared_ptr<CLVGroup> taggedGroup(const char *tag, const CLVDocument::GraphicList &members)
{
    auto group = std::make_shared<CLVGroup>();
    group->setGraphicTagString(QString::fromLatin1(tag));
    group->groupAddGraphics(members);
    return group;
}

QStringList memberTags(const CLVGroup &group) { return tagStrings(group.groupArray()); }

// A target tree: the document, the layer (and groups), and the position.
std::vector<QString> dropTarget(CLVDocument &document, CLVLayer &layer, std::vector<QString> groups, int position)
{
    // With groups outer and inner and position 0 the tree has five entries: document tag, layer
    // tag, "outer", "inner", "0". Without groups it has three. The position is always the last
    // entry, written as a decimal string.
    std::vector<QString> tree{document.getDocumentTagString(), layer.getLayerTagString()};
    tree.insert(tree.end(), groups.begin(), groups.end());
    tree.push_back(QString::number(position));
    return tree;
}

// The path from the document down to the item with this tag, as a drag would carry it. It
// describes where the item is now, so it has to be built before the drop that moves the item.
std::vector<QString> itemTree(CLVDocument &document, const QString &tag)
{
    std::vector<QString> tree;
    EXPECT_TRUE(document.buildItemTagTree(tree, tag));
    return tree;
}

TEST(DocumentInspectorRoot, untitledDrawingWithoutUUID)
{
    CLVDocument document;
    document.setDisplayName(QStringLiteral("Untitled 3"));
    const PlistDictionary properties = document.gProperties();
    EXPECT_EQ(properties.value(key("CLV_GName")).toString(), "Untitled 3");
    EXPECT_EQ(properties.value(key("CLV_GTag")).toString(), localizedNAString());
    EXPECT_EQ(properties.value(key("CLV_GType")).toString(), "Drawing");
    EXPECT_EQ(document.gPropertyForKey(QStringLiteral("GProperty_1")), QStringLiteral("Layers: 1"));
    // A new document has a single layer, so there is no second property line, and child index 1 is
    // already past the end.
    EXPECT_FALSE(document.gPropertyForKey(QStringLiteral("GProperty_2")));
    EXPECT_EQ(document.gPropertyChildAtIndex(1), nullptr);

    // Once the document has a file, the name comes from the file without its extension and no
    // longer from the display name. The UUID likewise takes the place of the "not available" tag.
    document.setFileURL(QStringLiteral("/tmp/site plan.vlr"));
    document.setDocumentUUID(QStringLiteral("ABC"));
    EXPECT_EQ(document.gPropertyForKey(QStringLiteral("CLV_GName")), QStringLiteral("site plan"));
    EXPECT_EQ(document.gPropertyForKey(QStringLiteral("CLV_GTag")), QStringLiteral("ABC"));
}

TEST(DocumentInspectorNames, refusedNamesGiveTheirReasons)
{
    CLVDocument document;
    document.setLayers({namedLayer(QStringLiteral("Paper"), LayerState::Active), namedLayer(QStringLiteral("Plan"))});
    struct Row {
        const char *name;
        QString candidate;
        const char *reason;
    };
    // Each candidate is meant to meet one rule. "Paper--2" and "Guides" match no layer of this
    // document, so they are refused for their form and for being reserved, not as duplicates.
    // U+200B is an invisible format character and gets the same reason as the tab.
    const Row rows[] = {
        {"empty", QString(), "no name was entered."},
        {"leading blank", QStringLiteral(" Plan 2"), " names cannot begin with white space."},
        {"unassigned", QString(QChar(0x0378)), "an illegal character was used in the name."},
        {"lone surrogate", QString(QChar(0xD800)) + QStringLiteral("x"), "an illegal character was used in the name."},
        {"numbered copy", QStringLiteral("Paper--2"),
         "-- is a unique identifier used when the application when duplicating layers."},
        {"control", QStringLiteral("Tab\tName"), "a control character was used in the name."},
        {"format", QStringLiteral("Zero") + QChar(0x200B), "a control character was used in the name."},
        {"existing", QStringLiteral("Plan"), "that name is already used."},
        {"reserved", QStringLiteral("Guides"), "it is a reserved layer name."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new controller for each row starts with an empty alert list, so exactly one alert must
        // come from this candidate.
        FakeViewHost view;
        AlertingController controller(&document, &view);
        document.setGraphicController(&controller);
        EXPECT_FALSE(document.isAcceptableLayerName(row.candidate, true));
        ASSERT_EQ(controller.alerts.size(), 1);
        EXPECT_EQ(controller.alerts.front(), QStringLiteral("The file name ---%1--- is invalid because %2 ")
                                                 .arg(row.candidate, QString::fromUtf8(row.reason)));
        // The document outlives the controller, which ends with this pass of the loop, so it is
        // detached first.
        document.setGraphicController(nullptr);
    }
    // With the second argument false the answer comes back without a controller being set. A
    // missing name is refused like an empty one, while a percent sign in a name is allowed.
    EXPECT_FALSE(document.isAcceptableLayerName(std::nullopt, false));
    EXPECT_TRUE(document.isAcceptableLayerName(QStringLiteral("Walls %1"), false));
    // The name itself looks like a placeholder. It must appear unchanged: filling in the name
    // first and the reason afterwards would put "why" in its place.
    EXPECT_EQ(invalidLayerNameText(QStringLiteral("%2"), QStringLiteral("why")),
              QStringLiteral("The file name ---%2--- is invalid because why "));

    // This layer is not in the document, but its name is taken there, so it gets the first free
    // number. The "--" suffix made here is the form that users may not type themselves.
    auto copy = namedLayer(QStringLiteral("Plan"));
    document.insureDistinctNameForLayer(*copy);
    EXPECT_EQ(copy->layerName(), "Plan--1");
}

TEST(DocumentInspectorDrops, layersMoveByPosition)
{
    struct Row {
        const char *name;
        int position;
        QStringList order;
    };
    // A position counts gaps in the order before the move. Dropping A at 2 means the gap before C:
    // with A taken out, B and C remain and A lands at index 1, giving B, A, C. A negative position
    // leaves A in front.
    const Row rows[] = {
        {"to 2", 2, {"B", "A", "C"}},
        {"to 3", 3, {"B", "C", "A"}},
        {"to -1", -1, {"A", "B", "C"}},
        {"beyond the count goes last", 9, {"B", "C", "A"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVDocument document;
        document.setLayers({namedLayer(QStringLiteral("A")), namedLayer(QStringLiteral("B"), LayerState::Active),
                            namedLayer(QStringLiteral("C"))});
        CLVLayer &a = *document.layers().front();
        const std::vector<QString> dragged{document.getDocumentTagString(), a.getLayerTagString()};
        // A layer's target has just two entries, the document tag and the position, so dropTarget,
        // which adds a layer tag, does not fit here.
        std::vector<QString> target{document.getDocumentTagString(), QString::number(row.position)};
        EXPECT_TRUE(document.performDropTagTree(dragged, target));
        EXPECT_EQ(layerNames(document.layers()), row.order);
    }
}

TEST(DocumentInspectorDrops, graphicsOfALayerBySendIndex)
{
    struct Row {
        const char *name;
        int position;
        QStringList order;
    };
    // Positions count from the top, while the list starts at the bottom. For five graphics the new
    // index is 4 minus the position: 0 gives index 4, 4 gives index 0 and 2 stays 2.
    const Row rows[] = {
        {"position 0 is the top", 0, {"g1", "g2", "g3", "g4", "g0"}},
        {"position 4 keeps index 0", 4, {"g0", "g1", "g2", "g3", "g4"}},
        {"position 2", 2, {"g1", "g2", "g0", "g3", "g4"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (bool active : {true, false}) {
            SCOPED_TRACE(active ? "active layer" : "other layer");
            CLVDocument document;
            document.setLayers({namedLayer(QStringLiteral("Other"), LayerState::Active), namedLayer(QStringLiteral("Five"))});
            CLVLayer &five = *document.layers()[1];
            if (active)
                document.setActiveLayer(&five);
            for (const char *tag : {"g0", "g1", "g2", "g3", "g4"})
                five.insertGraphic(taggedGraphic(tag), Index(five.graphics().size()));
            // Remembered so that the last check can show that a drop into a layer that is not
            // active leaves the active layer as it was.
            const CLVLayer *activeBefore = document.activeLayer();
            EXPECT_TRUE(document.performDropTagTree(itemTree(document, QStringLiteral("g0")),
                                                    dropTarget(document, five, {}, row.position)));
            EXPECT_EQ(tagStrings(five.graphics()), row.order);
            EXPECT_EQ(document.activeLayer(), activeBefore);
        }
    }
}

TEST(DocumentInspectorDrops, theLastMemberTakenOutRemovesTheGroup)
{
    CLVDocument document;
    CLVLayer &layer = *document.layers().front();
    auto member = taggedGraphic("m");
    auto group = taggedGroup("grp", {member});
    layer.insertGraphic(group, 0);
    const std::vector<QString> dragged = itemTree(document, QStringLiteral("m"));
    // The four entries are document, layer, group and member, which puts the group's tag at index
    // 2.
    ASSERT_EQ(dragged.size(), 4u);
    EXPECT_EQ(dragged[2], "grp");
    EXPECT_TRUE(document.performDropTagTree(dragged, dropTarget(document, layer, {}, 0)));
    // Only m is left in the layer: the group lost its last member and went with it.
    EXPECT_EQ(tagStrings(layer.graphics()), QStringList{"m"});
}

TEST(DocumentInspectorDrops, aGroupNeverGoesIntoItself)
{
    CLVDocument document;
    CLVLayer &layer = *document.layers().front();
    auto inner = taggedGroup("inner", {taggedGraphic("x")});
    auto outer = taggedGroup("outer", {inner, taggedGraphic("y")});
    layer.insertGraphic(outer, 0);
    layer.insertGraphic(taggedGraphic("loose"), 1);
    const std::vector<QString> draggedOuter = itemTree(document, QStringLiteral("outer"));
    // The first target lies in a group nested in the dragged one, the second in the dragged group
    // itself. Both are refused, and the lists below must be unchanged afterwards.
    EXPECT_FALSE(document.performDropTagTree(draggedOuter, dropTarget(document, layer, {"outer", "inner"}, 0)));
    EXPECT_FALSE(document.performDropTagTree(draggedOuter, dropTarget(document, layer, {"outer"}, 0)));
    EXPECT_EQ(tagStrings(layer.graphics()), (QStringList{"outer", "loose"}));
    EXPECT_EQ(memberTags(*outer), (QStringList{"inner", "y"}));

    // A member moved between groups, and a loose graphic put into a group.
    EXPECT_TRUE(document.performDropTagTree(itemTree(document, QStringLiteral("y")),
                                            dropTarget(document, layer, {"outer", "inner"}, 0)));
    // Position 0 is the top in a group too, so y lands behind x at the end of the list.
    EXPECT_EQ(memberTags(*inner), (QStringList{"x", "y"}));
    // By now outer holds only inner. Position 1 is below it, so loose comes first in the list.
    EXPECT_TRUE(document.performDropTagTree(itemTree(document, QStringLiteral("loose")),
                                            dropTarget(document, layer, {"outer"}, 1)));
    EXPECT_EQ(tagStrings(layer.graphics()), QStringList{"outer"});
    EXPECT_EQ(memberTags(*outer), (QStringList{"loose", "inner"}));
}

TEST(DocumentInspectorDrops, foreignTreesAndGraphicsFromOutside)
{
    CLVDocument document;
    CLVLayer &layer = *document.layers().front();
    // The layer tag is a real one, but the tree begins with a tag other than this document's, and
    // that is enough to refuse the drop.
    const std::vector<QString> stranger{QStringLiteral("elsewhere"), layer.getLayerTagString()};
    EXPECT_FALSE(document.performDropTagTree(stranger, dropTarget(document, layer, {}, 0)));
    // A target that names only the document gives neither a layer nor a position for the graphic.
    EXPECT_FALSE(document.performDropGraphic(taggedGraphic("n"), {document.getDocumentTagString()}));
    const auto outside = taggedGraphic("n");
    EXPECT_TRUE(document.performDropGraphic(outside, dropTarget(document, layer, {}, 0)));
    ASSERT_EQ(layer.graphics().size(), 1u);
    // The pointers are compared: the layer must hold the very graphic that was dropped, not a
    // copy.
    EXPECT_EQ(layer.graphics().front(), outside);
}

} // namespace
} // namespace velloran
