// The layer's list of graphics: insertion and removal keep every graphic's layer and index equal
// to its position, a contained text area stays directly above its graphic, the display count
// follows changes, and loading builds with the document's store and leaves out graphics that
// cannot be built.
#include "support/RoleAnswers.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "LayerTestSupport.h"
#include "ModelTestSupport.h"
#include "TestGraphicKinds.h"

#include "foundation/CLVError.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/group/CLVGroup.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::backReferencesMatchPositions;
using test::LayerTextArea;
using test::WeightedGraphic;

// Adds plain graphics at the end and returns them in the same order. For a layer that was empty,
// position i in the result is position i in the layer. The shared pointers keep the graphics alive
// after the layer has let them go.
std::vector<std::shared_ptr<CLVGraphic>> addGraphics(CLVLayer &layer, int count)
{
    std::vector<std::shared_ptr<CLVGraphic>> added;
    for (int i = 0; i < count; ++i) {
        added.push_back(std::make_shared<CLVGraphic>());
        layer.addGraphic(added.back());
    }
    return added;
}

// A graphic whose text area is attached to it, as inserting text into a shape leaves them.
std::pair<std::shared_ptr<CLVGraphic>, std::shared_ptr<CLVGraphic>> graphicWithTextArea()
{
    auto graphic = std::make_shared<CLVGraphic>();
    auto textArea = std::make_shared<LayerTextArea>();
    textArea->setGraphicTagString(QStringLiteral("7E000000"));
    // The connection is the only tie between the two. Neither is in a layer yet, so each test
    // decides whether the text area is listed beforehand or is brought in by its graphic.
    graphic->registerConnectionFromGraphic(textArea);
    return {graphic, textArea};
}

TEST(LayerGraphics, insertionsAtAnyIndexKeepPositionsAndBackReferences)
{
    struct Row {
        const char *name;
        Index index;
        Index expectedPosition;
    };
    // Four graphics are there already, so 0 to 4 are real places. Anything else goes to the end at
    // 4, including -1, which would be a huge number if read as unsigned.
    const Row rows[] = {
        {"front", 0, 0},
        {"middle", 2, 2},
        {"end", 4, 4},
        {"past the end appends", 9, 4},
        {"not found appends", kNotFound, 4},
        {"negative appends, as an unsigned index would", -1, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVLayer layer;
        addGraphics(layer, 4);
        auto inserted = std::make_shared<CLVGraphic>();
        layer.insertGraphic(inserted, row.index);
        ASSERT_EQ(layer.graphics().size(), 5u);
        EXPECT_EQ(layer.graphics()[std::size_t(row.expectedPosition)], inserted);
        // The graphics behind the new one have moved up by one, so their stored indexes must have
        // been renewed as well.
        EXPECT_TRUE(backReferencesMatchPositions(layer));
    }
}

TEST(LayerGraphics, aGraphicWithATextAreaTakesItAlongDirectlyAbove)
{
    CLVLayer layer;
    const auto old = addGraphics(layer, 5);
    auto [graphic, textArea] = graphicWithTextArea();
    // One insertion brings in two graphics. The graphic takes 2 and its text area 3, and the old
    // ones from 2 to 4 move to 4 to 6, which gives seven in all.
    layer.insertGraphic(graphic, 2);

    ASSERT_EQ(layer.graphics().size(), 7u);
    EXPECT_EQ(layer.graphics()[2], graphic);
    EXPECT_EQ(layer.graphics()[3], textArea);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(layer.graphics()[std::size_t(i + 2)], old[std::size_t(i)]);
    EXPECT_TRUE(backReferencesMatchPositions(layer));

    // Removing the graphic takes its text area with it.
    EXPECT_EQ(layer.removeGraphicAtIndex(2), graphic);
    EXPECT_EQ(layer.graphics().size(), 5u);
    // The text area that left with its graphic is placed nowhere, just as if it had been removed
    // by itself.
    EXPECT_EQ(textArea->graphicLayer(), nullptr);
    EXPECT_EQ(textArea->graphicLayerIndex(), kNotFound);
    EXPECT_TRUE(backReferencesMatchPositions(layer));
}

TEST(LayerGraphics, aTextAreaElsewhereStaysWhenItsGraphicIsRemoved)
{
    CLVLayer layer;
    addGraphics(layer, 2);
    auto [graphic, textArea] = graphicWithTextArea();
    // Calling the new graphics a and b and the text area T, the list is now a, b, T. The next line
    // puts another graphic n in front: n, a, b, T.
    layer.addGraphic(textArea);
    layer.insertGraphic(std::make_shared<CLVGraphic>(), 0);
    // The text area was listed already: it moves up to its graphic rather than being listed twice.
    layer.insertGraphic(graphic, 1);
    // With the graphic as G, the list is n, G, T, a, b. Five entries and not six show that T was
    // moved from the end and not added again.
    ASSERT_EQ(layer.graphics().size(), 5u);
    EXPECT_EQ(layer.graphics()[1], graphic);
    EXPECT_EQ(layer.graphics()[2], textArea);
    EXPECT_TRUE(backReferencesMatchPositions(layer));

    // Now separate them: the text area goes to the top of the layer, away from its graphic.
    layer.removeGraphicAtIndex(2);
    // Taking out T alone left n, G, a, b, so 4 is the end and the list becomes n, G, a, b, T.
    layer.insertGraphic(textArea, 4);
    const Index graphicIndex = graphic->graphicLayerIndex();
    // G is removed from 1. The entry directly above it is a and not its text area, so nothing else
    // goes with it and n, a, b, T remain.
    layer.removeGraphicAtIndex(graphicIndex);
    EXPECT_EQ(textArea->graphicLayer(), &layer);
    EXPECT_EQ(layer.graphics().size(), 4u);
    EXPECT_TRUE(backReferencesMatchPositions(layer));
}

TEST(LayerGraphics, removingTwiceOrWhatIsNotThereChangesNothing)
{
    CLVLayer layer;
    const auto graphics = addGraphics(layer, 3);
    layer.removeGraphic(*graphics[1]);
    EXPECT_EQ(graphics[1]->graphicLayer(), nullptr);
    EXPECT_EQ(graphics[1]->graphicLayerIndex(), kNotFound);
    // The graphic no longer names this layer or a place in it, so the second removal finds nothing
    // to do.
    layer.removeGraphic(*graphics[1]);
    EXPECT_EQ(layer.graphics().size(), 2u);

    // A graphic of another layer, whose index points at one of ours, is not ours to remove.
    CLVLayer other;
    // The first stranger has index 0 in its own layer, which is also a filled place in this one.
    // Trusting the index alone would remove the wrong graphic, so the removal has to make sure
    // that the graphic is really the one listed.
    const auto strangers = addGraphics(other, 2);
    layer.removeGraphic(*strangers[0]);
    EXPECT_EQ(layer.graphics().size(), 2u);

    // Two graphics are left, so 2 is the first index past the end. Both ways of removing answer
    // null for each of these and leave the list alone.
    for (Index bad : {Index(-1), Index(2), kNotFound}) {
        EXPECT_EQ(layer.removeGraphicAtIndex(bad), nullptr);
        EXPECT_EQ(layer.preparedRemoveGraphicAtIndex(bad), nullptr);
    }
    EXPECT_EQ(layer.graphics().size(), 2u);
    EXPECT_TRUE(backReferencesMatchPositions(layer));
}

TEST(LayerGraphics, removeAllGraphicsLeavesEveryGraphicPlacedNowhere)
{
    test::ShownDocument shown;
    // The test holds its own pointers, so the graphics outlive their removal and can be asked
    // where they think they are.
    const auto graphics = addGraphics(*shown.layer, 3);
    shown.layer->removeAllGraphics();
    EXPECT_FALSE(shown.layer->anyGraphics());
    for (const auto &graphic : graphics) {
        EXPECT_EQ(graphic->graphicLayerIndex(), kNotFound);
        EXPECT_EQ(graphic->graphicDocument(), nullptr);
        EXPECT_EQ(graphic->graphicLayer(), nullptr);
    }
}

// The count is read after every step. A layer that kept an old count instead of renewing it would
// therefore fail at the very next change.
TEST(LayerGraphics, displayCountFollowsEveryChangeOfTheList)
{
    CLVLayer layer;
    EXPECT_EQ(layer.displayGraphicsCount(), 0);
    layer.addGraphic(std::make_shared<WeightedGraphic>(3));
    EXPECT_EQ(layer.displayGraphicsCount(), 3);
    layer.insertGraphic(std::make_shared<WeightedGraphic>(2), 0);
    EXPECT_EQ(layer.displayGraphicsCount(), 5);
    // The prepared insertion skips none of the counting: 5 + 4 = 9. The weights now stand in the
    // order 2, 4, 3.
    layer.preparedInsertGraphic(std::make_shared<WeightedGraphic>(4), 1);
    EXPECT_EQ(layer.displayGraphicsCount(), 9);
    // The entry at 0 is the one of weight 2, so 9 - 2 = 7.
    layer.removeGraphicAtIndex(0);
    EXPECT_EQ(layer.displayGraphicsCount(), 7);
    // The list is replaced as a whole, so the count becomes 1 and nothing of the former 7 remains.
    layer.setLayerGraphics({std::make_shared<WeightedGraphic>(1)});
    EXPECT_EQ(layer.displayGraphicsCount(), 1);
    layer.removeAllGraphics();
    EXPECT_EQ(layer.displayGraphicsCount(), 0);
}

TEST(LayerGraphics, hiddenDimensionsAreLeftOutOfWhatIsDrawn)
{
    CLVLayer layer;
    // The first argument is the number the graphic counts for and the second tells whether it is a
    // dimension.
    auto shape = std::make_shared<WeightedGraphic>(1, false);
    auto dimension = std::make_shared<WeightedGraphic>(1, true);
    layer.addGraphic(shape);
    layer.addGraphic(dimension);
    EXPECT_EQ(layer.layerGraphicsRespectingHideDimensions().size(), 2u);
    layer.setHideDimensions(true);
    EXPECT_EQ(layer.layerGraphicsRespectingHideDimensions(), CLVLayer::GraphicList{shape});
}

TEST(LayerGraphics, lookupsByTagTextAndByVisibleBounds)
{
    CLVLayer layer;
    auto near = test::graphicWithBounds(Rect(0, 0, 10, 10));
    auto far = test::graphicWithBounds(Rect(100, 100, 10, 10));
    near->setGraphicTagString(QStringLiteral("0A000000"));
    far->setGraphicTagString(QStringLiteral("0B000000"));
    layer.addGraphic(near);
    layer.addGraphic(far);
    EXPECT_EQ(layer.layerGraphicWithTagString(u"0B000000"), far.get());
    EXPECT_EQ(layer.layerGraphicWithTagString(u"0C000000"), nullptr);

    CLVLayer::GraphicList visible;
    // The area reaches from 5 to 25 both ways. It overlaps the first graphic, which ends at 10,
    // and stays clear of the second, which begins at 100. Partial overlap is enough to be visible.
    layer.loadVisibleGraphics(visible, Rect(5, 5, 20, 20));
    EXPECT_EQ(visible, CLVLayer::GraphicList{near});
}

TEST(LayerGraphics, loadingSkipsWhatCannotBeBuiltAndNumbersTheRest)
{
    // Registering the class makes its name known. The graphic that is left out is therefore one
    // whose class is found, not one with an unknown name.
    registerGraphicClass(test::UnverifiedGraphic::staticGraphicClass());
    const auto stored = [](const char *className) {
        PlistDictionary dictionary;
        dictionary.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QString::fromLatin1(className)));
        return dictionary;
    };
    PlistArray dictionaries;
    dictionaries.append(stored("CLVGraphic"));
    // It stands between two good ones, so a gap in the numbering would show in the last graphic's
    // index.
    dictionaries.append(stored(test::kLayerTestUnverifiedClassName));
    dictionaries.append(stored("CLVGraphic"));

    CLVLayer layer;
    CLVError error;
    // Leaving out a graphic is not a failure: the result is true and the error stays null.
    EXPECT_TRUE(layer.loadLayerGraphicsFromDictionaries(dictionaries, nullptr, nullptr, &error));
    EXPECT_TRUE(error.isNull());
    EXPECT_EQ(layer.graphics().size(), 2u);
    EXPECT_TRUE(backReferencesMatchPositions(layer));
    EXPECT_EQ(layer.displayGraphicsCount(), 2);
}

TEST(LayerGraphics, documentFanOutGivesEveryGraphicItsPlaceAndTakesItBack)
{
    test::ShownDocument shown;
    CLVLayer &layer = *shown.layer;
    const auto graphics = addGraphics(layer, 3);
    // The graphics may already know their surroundings from being added to a shown layer. Clearing
    // that first makes the checks depend on setDocumentForAllGraphic alone.
    for (const auto &graphic : graphics)
        graphic->cleanControllerTriad();
    layer.setDocumentForAllGraphic(&shown.document);
    EXPECT_TRUE(backReferencesMatchPositions(layer));
    for (const auto &graphic : graphics)
        EXPECT_EQ(graphic->graphicView(), &shown.view);

    // Called on the layer, this clears its own document and then reaches each graphic too.
    layer.cleanControllerTriad();
    EXPECT_EQ(layer.layerDocument(), nullptr);
    for (const auto &graphic : graphics) {
        EXPECT_EQ(graphic->graphicDocument(), nullptr);
        EXPECT_EQ(graphic->graphicView(), nullptr);
    }
}

TEST(LayerGraphics, afterLoadingConnectorsLinkGroupsRelinkTextAndDimensionsFollowTheDocument)
{
    using Group = CLVGroup;
    class Connector : public CLVGraphic, public ConnectionUpkeepRole {
    public:
        GraphicRole *roleFor(RoleId role) override
        {
            // The base class's answer is passed along, so the graphic keeps the roles it has
            // anyway and adds the connection one.
            return test::answerRoles<ConnectionUpkeepRole>(this, role, CLVGraphic::roleFor(role));
        }
        bool hasConnector() const override { return true; }
        void snapConnectorEnds() override {}
        void registerConnectorWithLayer(CLVLayer *layer) override { registeredWith = layer; }
        void makeConnectionsConsistent(ConnectionRepairCandidates &) override {}
        CLVLayer *registeredWith = nullptr;
    };
    test::ShownDocument shown;
    CLVLayer &layer = *shown.layer;
    auto group = std::make_shared<Group>();
    auto dimension = std::make_shared<WeightedGraphic>(1, true);
    layer.addGraphic(group);
    layer.addGraphic(dimension);
    // The result tells whether a connector was found. A group and a dimension are not connectors,
    // so it is false until one is added.
    EXPECT_FALSE(layer.linkConnectors());
    auto connector = std::make_shared<Connector>();
    layer.addGraphic(connector);
    EXPECT_TRUE(layer.linkConnectors());
    EXPECT_EQ(connector->registeredWith, &layer);

    std::vector<const CLVGraphic *> relinked;
    // The callback is handed the group only, though the layer now holds three graphics. It notes
    // addresses, so the comparison below checks the objects themselves.
    layer.updateTextLinks([&relinked](CLVGraphic &graphic) { relinked.push_back(&graphic); });
    EXPECT_EQ(relinked, std::vector<const CLVGraphic *>{group.get()});

    // Clearing each graphic first shows which of them updateDimensionsWithDoc sets: the dimension
    // gets the document and the group is left without.
    for (const auto &graphic : layer.graphics())
        graphic->cleanControllerTriad();
    layer.updateDimensionsWithDoc(&shown.document);
    EXPECT_EQ(dimension->graphicDocument(), &shown.document);
    EXPECT_EQ(group->graphicDocument(), nullptr);
}

TEST(LayerGraphics, theOneStepLoadReadsWithTheDocumentsStoreAndVersion)
{
    test::registerTestGraphicKinds();
    CLVDocument document;
    auto store = std::make_shared<CLVArchiveStore>();
    auto version = std::make_shared<const CLVDrawingVersion>(QStringLiteral("5.0"), QStringLiteral("5.0"), std::nullopt);
    // The store and the version must be on the document before the layer is read, because the
    // graphics are given them while they are being built.
    document.setDocLoadingArchiveStore(store);
    document.setDrawingVersion(version);
    PlistDictionary shape;
    shape.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QString::fromLatin1(test::kTestShapeClassName)));
    PlistArray graphics;
    graphics.append(shape);
    const PlistDictionary dictionary = paperLayerDictionaryWithGraphics(graphics);

    CLVLayer layer;
    ASSERT_TRUE(layer.loadLayerPropertyListRepresentation(dictionary, &document));
    EXPECT_EQ(layer.layerDocument(), &document);
    ASSERT_EQ(layer.graphics().size(), 1u);
    // The cast is unchecked. It relies on the registered class name in the dictionary having built
    // a TestShape.
    const auto &loaded = static_cast<const test::TestShape &>(*layer.graphics()[0]);
    // The shape noted both pointers during its own load, so this checks what was at hand at that
    // moment and not what the document holds afterwards.
    EXPECT_EQ(loaded.storeDuringLoad, store.get());
    EXPECT_EQ(loaded.versionDuringLoad, version.get());
    EXPECT_EQ(loaded.graphicDocument(), &document);
}

} // namespace
} // namespace velloran
