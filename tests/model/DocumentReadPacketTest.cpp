// The data packet: which layer operations it makes at which priority, and how the overlay moves
// built layers into a list in place of their skeletons.
#include "foundation/JsonWriter.h"
#include "model/document/CLVDocDataPacket.h"
#include "model/graphic/CLVGraphic.h"
#include "model/document/CLVInstantiateLayerOperation.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

#include <map>

namespace velloran {
namespace {

// Builds one layer in property-list form. A null name leaves the LayerName key out instead of
// writing an empty string, and a count of zero leaves GraphicsList out, so a test can hand the
// packet a layer that lacks either key.
PlistDictionary layerDictionary(const char *name, int graphics)
{
    PlistDictionary layer;
    if (name)
        layer.insert(QStringLiteral("LayerName"), PlistValue::string(QString::fromUtf8(name)));
    layer.insert(QStringLiteral("LayerState"), PlistValue::string(QStringLiteral("On")));
    PlistArray list;
    for (int i = 0; i < graphics; ++i) {
        PlistDictionary graphic;
        graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVGraphic")));
        // The loop index becomes the x of the bounds: with three graphics they start at x 0, 1 and
        // 2, so no two graphics of a layer are equal.
        graphic.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{%1, 2}, {3, 4}}").arg(i)));
        list.append(graphic);
    }
    if (graphics > 0)
        layer.insert(QStringLiteral("GraphicsList"), list);
    return layer;
}

// The packet's own bytes are an empty dictionary. The layers reach it later through
// instantiateLayers, so each test chooses its layers without writing them into a file first.
std::unique_ptr<CLVDocDataPacket> jsonPacket()
{
    QByteArray bytes;
    EXPECT_TRUE(jsonDataWithDictionary(PlistDictionary(), bytes));
    return CLVDocDataPacket::make(FileTypeCode::NativeJSON, DocFileWrapper::withContents(bytes), {},
                                  QueuePriority::VeryHigh, nullptr, 0, 0);
}

// Makes the skeletons in the order of the dictionaries. The tests rely on that order: skeletons[i]
// belongs to dictionaries.at(i).
CLVDocDataPacket::LayerList skeletonsOf(const PlistArray &dictionaries)
{
    CLVDocDataPacket::LayerList skeletons;
    skeletonLayersFromDictionaries(skeletons, dictionaries);
    return skeletons;
}

TEST(DocumentDataPacket, VisibleLayersGetPrioritiesByPosition)
{
    PlistArray full;
    for (const char *name : {"L0", "L1", "L2", "L3", "L4"})
        full.append(layerDictionary(name, 0));
    std::unique_ptr<CLVDocDataPacket> packet = jsonPacket();
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->docDictOperation()->queuePriority(), QueuePriority::VeryHigh);
    CLVDocDataPacket::LayerList skeletons;
    // Blank layers serve as skeletons. No names are set on them, so the name lookups below are
    // answered from the dictionaries.
    for (int i = 0; i < 5; ++i)
        skeletons.push_back(std::make_shared<CLVLayer>());
    // Index 1 is missing from the visible list, so this call gives it no operation and the loop
    // below has to make one on demand.
    packet->instantiateLayers(full, skeletons, nullptr, nullptr, std::vector<Index>{0, 2, 3, 4});
    // Four visible layers: beyond position 2 is high, the top very high, the rest normal.
    std::map<Index, QueuePriority> made;
    for (Index i = 0; i < 5; ++i) {
        // For a layer that already has an operation, the request returns that one and leaves its
        // priority alone: layer 0 answers VeryHigh although Normal is asked for. Only layer 1
        // takes the priority passed here.
        if (auto op = packet->instantiateLayerForSkeleton(skeletons[std::size_t(i)].get(), nullptr, nullptr, QueuePriority::Normal))
            made[i] = op->queuePriority();
    }
    EXPECT_EQ(made[0], QueuePriority::VeryHigh);
    EXPECT_EQ(made[2], QueuePriority::Normal);
    EXPECT_EQ(made[3], QueuePriority::High);
    EXPECT_EQ(made[4], QueuePriority::High);
    EXPECT_EQ(made[1], QueuePriority::Normal) << "made on demand with the priority asked for";
    EXPECT_TRUE(packet->hasLayerWithName(QStringLiteral("L3")));
    EXPECT_FALSE(packet->hasLayerWithName(std::nullopt));
    EXPECT_FALSE(packet->hasLayerWithName(QStringLiteral("L9")));
}


// The graphics counts 1, 2 and 3 act as fingerprints of the dictionaries. A match by name could
// not tell the twins apart and would have nothing to go by for the third layer.
TEST(DocumentDataPacket, OverlayReplacesEachSkeletonByIdentity)
{
    // Two layers of one name and one without a name: each gets its own graphics.
    PlistArray full;
    full.append(layerDictionary("Twin", 1));
    full.append(layerDictionary("Twin", 2));
    full.append(layerDictionary(nullptr, 3));
    std::unique_ptr<CLVDocDataPacket> packet = jsonPacket();
    CLVDocDataPacket::LayerList skeletons = skeletonsOf(full);
    packet->instantiateLayers(full, skeletons, nullptr, nullptr, std::nullopt);

    // This copies the pointers, not the layers. The overlay replaces entries in the copy, while
    // skeletons keeps the original objects, which are the keys for finding the operations.
    CLVDocDataPacket::LayerList list = skeletons;
    // The user renames and locks a skeleton while it loads, and reorders the list.
    skeletons[1]->setLayerName(QStringLiteral("Renamed"));
    skeletons[1]->setLayerLock(true);
    // After the swap, list positions no longer agree with dictionary positions. A match by
    // position would give the counts 1, 2, 3; a match by identity gives 3, 2, 1.
    std::swap(list[0], list[2]);

    bool allDone = false;
    bool anyLoaded = false;
    packet->overlayLayers(list, &allDone, &anyLoaded);
    EXPECT_FALSE(allDone) << "no operation has run yet";
    EXPECT_FALSE(anyLoaded);

    // The wait asks through the original skeletons, so the order of the user's list does not
    // matter. The overlay afterwards finds a result for each entry.
    for (const auto &skeleton : skeletons)
        packet->instantiateLayerForSkeleton(skeleton.get(), nullptr, nullptr, QueuePriority::Normal)->waitUntilFinished();
    packet->overlayLayers(list, &allDone, &anyLoaded);
    EXPECT_TRUE(allDone);
    EXPECT_TRUE(anyLoaded);
    std::vector<std::size_t> counts;
    for (const auto &layer : list) {
        EXPECT_TRUE(layer->layerLoaded());
        counts.push_back(layer->graphics().size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 2, 1}));
    // The dictionary still says "Twin" and was handed over before the rename, so the new name and
    // the lock can only come from the skeleton. The overlay has to carry such edits over to the
    // built layer it puts in place.
    EXPECT_EQ(list[1]->layerName(), QStringLiteral("Renamed"));
    EXPECT_TRUE(list[1]->layerLock());

    // A second overlay leaves loaded layers alone.
    const CLVDocDataPacket::LayerList before = list;
    // The flag is still true from the overlay before, so it is cleared to show that this call
    // loads nothing.
    anyLoaded = false;
    packet->overlayLayers(list, &allDone, &anyLoaded);
    EXPECT_FALSE(anyLoaded);
    // Comparing the lists compares pointers: the same layer objects must still be there, not
    // merely equal ones.
    EXPECT_EQ(list, before);
}

TEST(DocumentDataPacket, RemainingLayersAndLookups)
{
    PlistArray full;
    for (const char *name : {"A", "B", "C"})
        full.append(layerDictionary(name, 1));
    std::unique_ptr<CLVDocDataPacket> packet = jsonPacket();
    // No dictionaries or skeletons have been handed over yet, so there is nothing to make
    // operations from and the call has no effect.
    packet->instantiateRemainingLayers(nullptr, nullptr, QueuePriority::Normal);
    EXPECT_FALSE(packet->hasLayerOperations()) << "nothing before the first operations";

    CLVDocDataPacket::LayerList skeletons = skeletonsOf(full);
    // Only layer 1 is visible, yet the lookups below find layers 0 and 2. The packet keeps the
    // dictionary and skeleton of a layer even while it has no operation.
    packet->instantiateLayers(full, skeletons, nullptr, nullptr, std::vector<Index>{1});
    EXPECT_TRUE(packet->holdsLayer(skeletons[2].get()));
    EXPECT_FALSE(packet->holdsLayer(nullptr));
    ASSERT_TRUE(packet->layerDictionaryLayerWithName(QStringLiteral("C")));
    EXPECT_EQ(*packet->layerDictionaryLayerWithName(QStringLiteral("C")), full.at(2).toDictionary());
    EXPECT_EQ(*packet->layerDictionaryForLayer(skeletons[0].get()), full.at(0).toDictionary());
    EXPECT_FALSE(packet->layerDictionaryLayerWithName(QStringLiteral("D")));

    // Layers 0 and 2 were left out of the visible list; this call is the one that covers them.
    packet->instantiateRemainingLayers(nullptr, nullptr, QueuePriority::Normal);
    CLVDocDataPacket::LayerList list = skeletons;
    for (const auto &skeleton : skeletons)
        packet->instantiateLayerForSkeleton(skeleton.get(), nullptr, nullptr, QueuePriority::High)->waitUntilFinished();
    bool allDone = false;
    // The last argument may be null when the caller does not need to know whether a layer was
    // loaded.
    packet->overlayLayers(list, &allDone, nullptr);
    EXPECT_TRUE(allDone);
    for (const auto &layer : list)
        EXPECT_TRUE(layer->layerLoaded());

    // Cancelled before it ran, an operation makes no layer and its skeleton stays.
    std::unique_ptr<CLVDocDataPacket> cancelled = jsonPacket();
    CLVDocDataPacket::LayerList others = skeletonsOf(full);
    cancelled->instantiateLayers(full, others, nullptr, nullptr, std::nullopt);
    // The cancel comes after the operations are made and before the test waits for them.
    cancelled->cancelDataOperations();
    CLVDocDataPacket::LayerList kept = others;
    bool anyLoaded = false;
    for (const auto &skeleton : others)
        cancelled->instantiateLayerForSkeleton(skeleton.get(), nullptr, nullptr, QueuePriority::Normal)->waitUntilFinished();
    // A cancelled operation still counts as finished, so the waits return and allDone becomes
    // true. Only anyLoaded tells that no layer came of it.
    cancelled->overlayLayers(kept, &allDone, &anyLoaded);
    EXPECT_TRUE(allDone);
    EXPECT_FALSE(anyLoaded);
    EXPECT_EQ(kept, others);
}

} // namespace
} // namespace velloran
