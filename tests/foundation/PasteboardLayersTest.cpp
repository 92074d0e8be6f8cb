/*
 * Builds layers from pasteboard dictionaries with fake layer and store types, and compares the
 * exact sequence of calls made on them. Both fakes report through one global event list, which the
 * fixture points at its own vector for the length of a test. One loading function leaves the
 * document as it was handed over and lends layers an optional shared store. The other takes the
 * layers out of the document and passes their graphics on in slices.
 */
#include "foundation/PasteboardLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velloran;

namespace {

// The code under test creates the fakes itself and cannot hand them a log, so they reach the
// running test's list through this pointer. It is null outside a test, and note() does not check
// it.
std::vector<std::string> *eventLog = nullptr;

void note(std::string event)
{
    eventLog->push_back(std::move(event));
}

struct FakeStore {
    void loadPropertyListRepresentation(const PlistDictionary &d)
    {
        note("store loads " + d.value(u"Name").toString().toStdString());
    }
};

struct FakeLayer {
    QString name;
    FakeStore *store = nullptr;
    // Stays -1 until graphics are loaded, which tells a layer without a graphics list from one
    // whose list is empty. Each load overwrites it, so after a sliced load it holds the last
    // slice's count, not the total.
    Index graphicCount = -1;
    bool loaded = false;

    void setArchiveStore(FakeStore *s)
    {
        store = s;
        note(s ? "store set" : "store cleared");
    }
    void loadSkeletonPropertyListRepresentation(const PlistDictionary &d)
    {
        name = d.value(u"LayerName").toString();
        note("skeleton " + name.toStdString());
    }
    void loadLayerGraphicsFromDictionaries(const PlistArray &graphics, FakeStore *s)
    {
        graphicCount = graphics.count();
        note(std::string("graphics ") + std::to_string(graphics.count()) + (s ? " with store" : " without store"));
    }
    void setLayerLoaded(bool flag)
    {
        loaded = flag;
        note("loaded");
    }
};

// A negative count leaves the graphics key out altogether, while 0 stores an empty list; the
// loaders treat the two differently.
PlistDictionary layerDictionary(const char *name, int graphics)
{
    PlistDictionary layer;
    layer.insert(QStringLiteral("LayerName"), PlistValue::string(QString::fromLatin1(name)));
    if (graphics >= 0) {
        PlistArray list;
        for (int i = 0; i < graphics; ++i)
            list.append(PlistDictionary());
        layer.insert(QString::fromLatin1(kGraphicsListKey), list);
    }
    return layer;
}

class PasteboardLayers : public testing::Test {
protected:
    void SetUp() override { eventLog = &events; }
    void TearDown() override { eventLog = nullptr; }
    std::vector<std::string> events;
};

} // namespace

TEST_F(PasteboardLayers, LayersLoadInOrderWithTheStoreLentForTheirGraphics)
{
    PlistArray layers;
    layers.append(layerDictionary("Walls", 2));
    layers.append(PlistValue::string(QStringLiteral("not a layer")));
    layers.append(layerDictionary("Notes", -1));
    PlistDictionary store;
    store.insert(QStringLiteral("Name"), PlistValue::string(QStringLiteral("shared")));
    PlistDictionary document;
    document.insert(QString::fromLatin1(kLayersListKey), layers);
    document.insert(QString::fromLatin1(kArchiveMatchStoreKey), store);

    // Starts with one layer in place, to show that loading appends and leaves earlier elements
    // alone.
    std::vector<std::shared_ptr<FakeLayer>> built{std::make_shared<FakeLayer>()};
    layersFromPasteboardDictionary<FakeLayer, FakeStore>(document, built);
    // One layer from before plus Walls and Notes; the string between them is skipped without
    // leaving a null entry.
    ASSERT_EQ(built.size(), 3u) << "appended after what the array held";
    EXPECT_EQ(built[1]->name, QStringLiteral("Walls"));
    EXPECT_EQ(built[1]->graphicCount, 2);
    EXPECT_EQ(built[2]->name, QStringLiteral("Notes"));
    EXPECT_EQ(built[2]->graphicCount, -1);
    for (std::size_t i = 1; i < built.size(); ++i) {
        EXPECT_TRUE(built[i]->loaded);
        EXPECT_EQ(built[i]->store, nullptr) << "no layer keeps the store";
    }
    // The store is loaded once, ahead of every layer. Each layer then holds it from before its
    // skeleton until after it is marked loaded, and Notes, having no graphics list, gets no
    // graphics call.
    EXPECT_EQ(events, (std::vector<std::string>{"store loads shared", "store set", "skeleton Walls",
                                                "graphics 2 with store", "loaded", "store cleared", "store set",
                                                "skeleton Notes", "loaded", "store cleared"}));
}

TEST_F(PasteboardLayers, WithoutAStoreLayersStillLoad)
{
    PlistArray layers;
    layers.append(layerDictionary("Only", 1));
    PlistDictionary document;
    document.insert(QString::fromLatin1(kLayersListKey), layers);
    std::vector<std::shared_ptr<FakeLayer>> built;
    layersFromPasteboardDictionary<FakeLayer, FakeStore>(document, built);
    ASSERT_EQ(built.size(), 1u);
    // With no store in the document the layer's setter is not called at all, not even with null.
    EXPECT_EQ(events, (std::vector<std::string>{"skeleton Only", "graphics 1 without store", "loaded"}));

    built.clear();
    layersFromPasteboardDictionary<FakeLayer, FakeStore>(PlistDictionary(), built);
    EXPECT_TRUE(built.empty());
}

TEST_F(PasteboardLayers, TakenLayersGetTheirGraphicsInSlicesAndTheDocumentKeepsTheRest)
{
    // Two full slices and a remainder of 3, so both the repeated step and the short last one are
    // exercised.
    const Index many = 2 * kPasteboardGraphicsSlice + 3;
    PlistArray layers;
    layers.append(layerDictionary("Walls", int(many)));
    layers.append(layerDictionary("Empty", 0));
    layers.append(layerDictionary("Notes", -1));
    PlistDictionary document;
    document.insert(QString::fromLatin1(kLayersListKey), layers);
    document.insert(QStringLiteral("PrintInfo"), PlistValue::string(QStringLiteral("kept")));
    // Empties the test's own array, so that from here on the layers are reached through the
    // document alone.
    layers = PlistArray();
    std::vector<std::shared_ptr<FakeLayer>> built;
    takeLayersFromPasteboardDictionary<FakeLayer, FakeStore>(document, built);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[0]->name, QStringLiteral("Walls"));
    const std::string slice = "graphics " + std::to_string(kPasteboardGraphicsSlice) + " without store";
    // Walls is marked loaded once, after its last slice. An empty list still makes one call with 0
    // graphics, and a missing list makes none.
    EXPECT_EQ(events, (std::vector<std::string>{"skeleton Walls", slice, slice, "graphics 3 without store", "loaded",
                                                "skeleton Empty", "graphics 0 without store", "loaded",
                                                "skeleton Notes", "loaded"}));
    // Only the layers entry is taken out; other keys such as PrintInfo must survive the call.
    EXPECT_FALSE(document.contains(QString::fromLatin1(kLayersListKey)));
    EXPECT_EQ(document.value(u"PrintInfo").toString(), QStringLiteral("kept"));
}
