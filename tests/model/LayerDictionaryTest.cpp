// The layer dictionary: what a new layer writes, the round trip, skeleton layers with their
// stored counts, values of the wrong kind or size, the layer-select picking of dictionaries, the
// imported page layer and the layers clipboard data.
#include "LayerTestSupport.h"

#include "foundation/PasteboardLayers.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVColorModification.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::key;
using test::text;

// A layer writes these as YES or NO in either case, unlike the records of a layer configuration,
// which leave out a flag that is not set.
const char *const kFlagKeys[] = {kOutlineLayerKey, kHideDimensionsKey, kCloakLayerVerticesKey,
                                 kCloakLayerGuidelinesKey, kLayerLockKey};

TEST(LayerDictionary, aNewLayerWritesItsDefaultsAndNothingItLacks)
{
    const CLVLayer layer;
    const PlistDictionary dictionary = layer.skeletonPropertyListRepresentation();
    EXPECT_EQ(dictionary.value(key(kLayerStateKey)), text("On"));
    for (const char *flag : kFlagKeys)
        EXPECT_EQ(dictionary.value(key(flag)), text("NO")) << flag;
    // What the layer does not have is left out altogether, not written as an empty value. This
    // covers the graphics count too, as nothing has asked for one yet.
    for (const char *absent : {kLayerNameKey, kLayerTagKey, kLayerUUIDKey, kLayerGraphicsCountKey,
                               kDefaultTextStyleKey, kGraphicsListKey})
        EXPECT_FALSE(dictionary.contains(key(absent))) << absent;
    // The modification and the scale are written even at their defaults. A configuration record,
    // in contrast, holds a modification only while it is on.
    EXPECT_TRUE(dictionary.value(key(kLayerColorModKey)).isDictionary());
    EXPECT_TRUE(dictionary.value(key(kLayerScaleKey)).isDictionary());
    // With no graphics the full form has no graphics list, so it equals the skeleton.
    EXPECT_EQ(layer.propertyListRepresentation(), dictionary);
}

// Builds a layer whose values differ from those of a new one: Off instead of On, each flag YES
// instead of NO, a name, a tag, a text style and two graphics. A field lost on writing or reading
// would fall back to its default and be noticed.
std::shared_ptr<CLVLayer> fullySetLayer()
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QStringLiteral("Walls"));
    layer->setLayerTagString(QStringLiteral("1F2E3D4C"));
    layer->setLayerState(LayerState::Off);
    layer->setOutlineLayer(true);
    layer->setHideDimensions(true);
    layer->setVerticesLayerCloak(true);
    layer->setGuidelinesLayerCloak(true);
    layer->setLayerLock(true);
    layer->layerColorMod()->setOnColorMod(true);
    layer->layerColorMod()->setOpacityColorMod(0.25);
    layer->clvScale().setOrigin({72, 144});
    layer->clvScale().setScaleScale(50);
    PlistDictionary style;
    style.insert(QStringLiteral("FontSize"), text("14"));
    layer->setDefaultTextStyle(style);
    layer->addGraphic(std::make_shared<CLVGraphic>());
    layer->addGraphic(std::make_shared<CLVGraphic>());
    return layer;
}

TEST(LayerDictionary, writingThenReadingReproducesTheLayer)
{
    const auto original = fullySetLayer();
    const PlistDictionary written = original->propertyListRepresentation();
    // The graphics are what the full form adds to the skeleton, so their presence is checked
    // before the reading starts.
    ASSERT_EQ(written.value(key(kGraphicsListKey)).toArray().count(), 2);

    CLVLayer read;
    // This call reads the layer's own keys and the graphics in one step. It accepts a null
    // document.
    EXPECT_TRUE(read.loadLayerPropertyListRepresentation(written, nullptr));
    EXPECT_EQ(read.layerName(), QStringLiteral("Walls"));
    EXPECT_EQ(read.layerTagString(), QStringLiteral("1F2E3D4C"));
    EXPECT_EQ(read.layerState(), LayerState::Off);
    EXPECT_TRUE(read.outlineLayer() && read.hideDimensions() && read.verticesLayerCloak()
                && read.guidelinesLayerCloak() && read.layerLock());
    EXPECT_TRUE(read.layerColorMod()->onColorMod());
    EXPECT_DOUBLE_EQ(read.layerColorMod()->opacityColorMod(), 0.25);
    EXPECT_EQ(read.clvScale().origin(), Point(72, 144));
    EXPECT_DOUBLE_EQ(read.clvScale().scaleScale(), 50);
    EXPECT_EQ(read.defaultTextStyle(), original->defaultTextStyle());
    EXPECT_EQ(read.graphics().size(), 2u);
    // Reading has to place the graphics as an ordinary insertion would, each knowing its layer and
    // its index.
    EXPECT_TRUE(test::backReferencesMatchPositions(read));
    // Everything the first layer wrote, the second writes alike.
    EXPECT_EQ(read.propertyListRepresentation(), written);
}

TEST(LayerDictionary, aSkeletonShowsTheCountOfTheGraphicsItWillHave)
{
    auto layer = fullySetLayer();
    // This graphic counts as three, so the display count is 1 + 1 + 3 = 5 although the list has
    // three entries.
    layer->addGraphic(std::make_shared<test::WeightedGraphic>(3));
    // The order of these lines matters. Nobody has asked for the count yet, so the skeleton has
    // none to write. The call of displayGraphicsCount below works it out and the layer keeps it,
    // and only then does the next skeleton carry it. Without that call the check for the text 5
    // would fail.
    EXPECT_FALSE(layer->skeletonPropertyListRepresentation().contains(key(kLayerGraphicsCountKey)));
    EXPECT_EQ(layer->displayGraphicsCount(), 5);
    const PlistDictionary skeleton = layer->skeletonPropertyListRepresentation();
    EXPECT_EQ(skeleton.value(key(kLayerGraphicsCountKey)), text("5"));
    EXPECT_FALSE(skeleton.contains(key(kGraphicsListKey)));

    std::vector<std::shared_ptr<CLVLayer>> skeletons;
    // The span covers the one shared pointer in place, so no vector is needed for a single layer.
    PlistArray dictionaries = skeletonDictionariesOfLayers(std::span(&layer, 1));
    // An entry that is not a dictionary is passed over: two entries go in and one layer comes out.
    dictionaries.append(text("not a layer"));
    skeletonLayersFromDictionaries(skeletons, dictionaries);
    ASSERT_EQ(skeletons.size(), 1u);
    // The skeleton has the name and the stored count but no graphics. Until they are loaded, the 5
    // is taken from the dictionary and not from the empty list.
    EXPECT_FALSE(skeletons[0]->layerLoaded());
    EXPECT_FALSE(skeletons[0]->anyGraphics());
    EXPECT_EQ(skeletons[0]->displayGraphicsCount(), 5);
    EXPECT_EQ(skeletons[0]->layerName(), QStringLiteral("Walls"));

    // Once the graphics arrive the count is theirs again.
    skeletons[0]->addGraphic(std::make_shared<CLVGraphic>());
    // The stored 5 is replaced, not added to: one plain graphic gives 1, not 6.
    EXPECT_EQ(skeletons[0]->displayGraphicsCount(), 1);
}

TEST(LayerDictionary, badValuesLeaveTheFieldsAsTheyWere)
{
    // Each row puts one unusable value under one key. The whole skeleton is then compared with
    // that of an untouched layer, so damage to some other field would show as well as damage to
    // the field named.
    struct Row {
        const char *name;
        const char *key;
        PlistValue value;
    };
    PlistArray anArray;
    anArray.append(text("On"));
    PlistDictionary aDictionary;
    aDictionary.insert(key("LayerName"), text("x"));
    const Row rows[] = {
        {"name of another kind", kLayerNameKey, PlistValue(anArray)},
        {"tag of another kind", kLayerTagKey, PlistValue::integer(7)},
        {"state of another kind", kLayerStateKey, PlistValue::integer(2)},
        {"state that names nothing", kLayerStateKey, text("Hidden")},
        {"flag in lower case", kLayerLockKey, text("yes")},
        {"flag of another kind", kOutlineLayerKey, PlistValue::boolean(true)},
        {"count of another kind", kLayerGraphicsCountKey, PlistValue(aDictionary)},
        {"negative count", kLayerGraphicsCountKey, text("-3")},
        {"count beyond 64 bits", kLayerGraphicsCountKey, text("99999999999999999999999")},
        {"colour modification of another kind", kLayerColorModKey, text("YES")},
        {"scale of another kind", kLayerScaleKey, PlistValue(anArray)},
        {"text style of another kind", kDefaultTextStyleKey, text("Helvetica")},
        {"graphics of another kind", kGraphicsListKey, text("none")},
    };
    const CLVLayer fresh;
    const PlistDictionary freshSkeleton = fresh.skeletonPropertyListRepresentation();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary dictionary;
        dictionary.insert(key(row.key), row.value);
        CLVLayer layer;
        // A value that cannot be used does not make the load fail; the result is still true.
        EXPECT_TRUE(layer.loadLayerPropertyListRepresentation(dictionary, nullptr));
        // The skeleton is compared before the count is asked for, because asking can make the
        // layer keep a count that later skeletons write.
        EXPECT_EQ(layer.skeletonPropertyListRepresentation(), freshSkeleton);
        EXPECT_EQ(layer.displayGraphicsCount(), 0);
        EXPECT_FALSE(layer.anyGraphics());
    }

    // A stored factor far outside what a drawing can use is not taken either.
    PlistDictionary hugeScale = fresh.clvScale().propertyListRepresentation();
    // The keys are taken from what a scale writes, so the test need not know them. Each text value
    // becomes 1e308, which still fits a double, whose limit is about 1.8e308. The value is
    // therefore turned down for its size and not because it cannot be parsed.
    for (const auto &[scaleKey, value] : fresh.clvScale().propertyListRepresentation())
        hugeScale.insert(scaleKey, value.isString() ? text("1e308") : value);
    PlistDictionary dictionary;
    dictionary.insert(key(kLayerScaleKey), hugeScale);
    CLVLayer layer;
    layer.loadSkeletonPropertyListRepresentation(dictionary);
    EXPECT_DOUBLE_EQ(layer.clvScale().scaleScale(), fresh.clvScale().scaleScale());

    // An unknown state read into a layer that was Off makes it On.
    layer.setLayerState(LayerState::Off);
    // The row with the same text above cannot tell a state that was ignored from one read as On,
    // since a new layer is On already. Starting from Off separates the two: the text is read, and
    // it means On.
    PlistDictionary hidden;
    hidden.insert(key(kLayerStateKey), text("Hidden"));
    layer.loadSkeletonPropertyListRepresentation(hidden);
    EXPECT_EQ(layer.layerState(), LayerState::On);
}

TEST(LayerDictionary, layerSelectPicksTheDictionariesToBuildFirst)
{
    // A null pointer in the list gives a dictionary without a state key, which is different from
    // one whose state is Off.
    const auto dictionaries = [](std::initializer_list<const char *> states) {
        PlistArray list;
        for (const char *state : states) {
            PlistDictionary dictionary;
            if (state)
                dictionary.insert(key(kLayerStateKey), text(state));
            list.append(dictionary);
        }
        return list;
    };
    // The last member lists positions in the row's own layers, so 1, 2 stands for the second and
    // third dictionaries from the top.
    struct Row {
        const char *name;
        LayerSelectMode mode;
        PlistArray layers;
        std::vector<Index> picked;
    };
    // The active layer is at 1 and the one that is Off at 3. Show below gives 1 and 2, and show
    // all below adds 3, so the word all means that Off layers are taken too.
    const PlistArray mixed = dictionaries({"On", "Active", "On", "Off"});
    // The results without an active layer follow from walking down the list. Above collects until
    // it has met the active layer, so with none it runs to the end. Below begins at the active
    // layer, so with none it never begins. The Off layer at 1 separates 0, 2 from 0, 1, 2.
    const PlistArray noActive = dictionaries({"On", "Off", "On"});
    const Row rows[] = {
        {"active only stops at the first active", LayerSelectMode::ActiveOnly, dictionaries({"On", "Active", "Active"}), {1}},
        {"code 0 as active only", LayerSelectMode::Unrecognised, mixed, {1}},
        {"show below", LayerSelectMode::ShowBelow, mixed, {1, 2}},
        {"show all below", LayerSelectMode::ShowAllBelow, mixed, {1, 2, 3}},
        {"select above", LayerSelectMode::SelectAbove, mixed, {0, 1}},
        {"show all above", LayerSelectMode::ShowAllAbove, mixed, {0, 1}},
        {"select others", LayerSelectMode::SelectOthers, mixed, {0, 1, 2}},
        {"select all", LayerSelectMode::SelectAll, mixed, {0, 1, 2, 3}},
        {"a layer without a state is never picked", LayerSelectMode::SelectAll, dictionaries({"On", nullptr}), {0}},
        {"above without an active layer: every On layer", LayerSelectMode::ShowAbove, noActive, {0, 2}},
        {"all above without an active layer: every layer", LayerSelectMode::SelectAllAbove, noActive, {0, 1, 2}},
        {"below without an active layer: nothing", LayerSelectMode::ShowBelow, noActive, {}},
        {"all below without an active layer: nothing", LayerSelectMode::SelectAllBelow, noActive, {}},
        {"an unknown mode picks nothing", LayerSelectMode(40), mixed, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistArray picked;
        layerDictionariesForLayerSelect(row.layers, picked, row.mode);
        // The expected list is built from the same dictionaries in list order, so the picked ones
        // must also come out from top to bottom.
        PlistArray expected;
        for (Index i : row.picked)
            expected.append(row.layers.at(i));
        EXPECT_EQ(picked, expected);
    }
}

TEST(LayerDictionary, anImportedPageArrivesOnAnActivePaperLayer)
{
    PlistArray graphics;
    PlistDictionary graphic;
    graphic.insert(key("Class"), text("CLVGraphic"));
    graphics.append(graphic);
    const PlistDictionary dictionary = paperLayerDictionaryWithGraphics(graphics);
    for (const char *flag : kFlagKeys)
        EXPECT_EQ(dictionary.value(key(flag)), text("NO")) << flag;
    // The layer starts as an ordinary new one, so its name, its fixed naming and its active state
    // below all come from the dictionary.
    CLVLayer layer;
    EXPECT_TRUE(layer.loadLayerPropertyListRepresentation(dictionary, nullptr));
    EXPECT_EQ(layer.layerName(), QString::fromLatin1(kPaperLayerName));
    EXPECT_FALSE(layer.nameChangeAllowed());
    EXPECT_EQ(layer.layerState(), LayerState::Active);
    EXPECT_EQ(layer.graphics().size(), 1u);
}

TEST(LayerDictionary, clipboardDataHoldsTheLayersInOrder)
{
    // No layers give no data at all, rather than a property list with an empty list inside.
    EXPECT_TRUE(layersPasteboardData({}).isEmpty());
    const std::vector<std::shared_ptr<CLVLayer>> layers{fullySetLayer(), CLVLayer::nuGuidesLayer()};
    const QByteArray data = layersPasteboardData(layers);
    // The variable starts as Xml so that finding Binary afterwards shows that the reader set it.
    PlistFormat format = PlistFormat::Xml;
    const PlistValue read = plistFromData(data, &format);
    EXPECT_EQ(format, PlistFormat::Binary);
    const PlistArray list = read.toDictionary().value(key(kLayersListKey)).toArray();
    // The list must have two entries before they are picked out by index below.
    ASSERT_EQ(list.count(), 2);
    // The graphics' attributes went into the shared store; the layer's own keys are unchanged.
    PlistDictionary first = list.at(0).toDictionary();
    EXPECT_EQ(first.value(key(kGraphicsListKey)).toArray().count(), 2);
    // The graphics list has to go before the comparison, since a skeleton has no such key. What
    // remains must equal the layer's own skeleton exactly.
    first.remove(key(kGraphicsListKey));
    EXPECT_EQ(first, layers[0]->skeletonPropertyListRepresentation());
    EXPECT_TRUE(read.toDictionary().value(key(kArchiveMatchStoreKey)).isDictionary());
    EXPECT_EQ(list.at(1).toDictionary().value(key(kLayerNameKey)), text("Guides"));
    // The graphics did not keep the store that was lent to them.
    for (const auto &graphic : layers[0]->graphics())
        EXPECT_EQ(graphic->archiveStoreRef(), nullptr);
}

} // namespace
} // namespace velloran
