// Layer configurations: what a snapshot records, how applying it reorders and sets the layers
// it names and leaves the others, comparison, and the stored form.
#include "LayerTestSupport.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVColorModification.h"
#include "model/document/CLVLayersConfiguration.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::key;

// A document whose layers carry the names given, top first; the first is active.
struct NamedLayers {
    // The layers are handed over in one setLayers call, in the order of the names. No state is set
    // here, so the Active state that the tests find on the first layer comes from the document and
    // not from this helper.
    explicit NamedLayers(std::initializer_list<const char *> names)
    {
        CLVDocument::LayerList layers;
        for (const char *name : names) {
            layers.push_back(std::make_shared<CLVLayer>());
            layers.back()->setLayerName(QString::fromLatin1(name));
        }
        document.setLayers(std::move(layers));
    }
    [[nodiscard]] QStringList order() const
    {
        QStringList names;
        for (const auto &layer : document.layers())
            names.append(layer->layerName());
        return names;
    }
    // Returns the document's own layer, so a setter called on the result changes the document. The
    // search runs from the top and stops at the first match. A name that is not there throws,
    // which fails the test at once instead of handing back a null layer.
    [[nodiscard]] CLVLayer &named(const char *name) const
    {
        for (const auto &layer : document.layers()) {
            if (layer->layerName() == QLatin1String(name))
                return *layer;
        }
        throw std::logic_error("no such layer");
    }

    CLVDocument document;
};

// Each layer is given a different setting, so a record that landed in the wrong place, or took its
// neighbour's values, would show up below.
TEST(LayerConfiguration, aSnapshotRecordsEachLayerAndTheMode)
{
    NamedLayers drawing{"Top", "Middle", "Bottom"};
    drawing.document.setLayerSelect(LayerSelectMode::ShowAbove);
    drawing.named("Middle").setLayerLock(true);
    drawing.named("Bottom").setHideDimensions(true);
    drawing.named("Bottom").layerColorMod()->setOnColorMod(true);

    const CLVLayersConfiguration configuration(QStringLiteral("Plan"), drawing.document);
    EXPECT_EQ(configuration.nameLayersConfiguration(), QStringLiteral("Plan"));
    EXPECT_EQ(configuration.layerSelect(), LayerSelectMode::ShowAbove);
    const auto &records = configuration.layersConfigurations();
    // This has to be an assertion that stops the test, because the lines below index the vector up
    // to 2.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].layerName(), QStringLiteral("Top"));
    // A record holds its state as a number rather than as a LayerState, since it can also be 0 for
    // no state read, as the rows of the stored-form test show. Hence the cast.
    EXPECT_EQ(records[0].layerState(), std::int32_t(LayerState::Active));
    EXPECT_TRUE(records[1].layerLock());
    EXPECT_TRUE(records[2].hideDimensions());
    // Only a modification that is on is recorded.
    EXPECT_FALSE(records[0].layerColorModDict());
    EXPECT_TRUE(records[2].layerColorModDict());
}

TEST(LayerConfiguration, applyingReordersAndSetsTheNamedLayers)
{
    NamedLayers drawing{"A", "B", "C"};
    // C is switched off before the snapshot so that the record differs from the On that C is given
    // later.
    drawing.named("C").setLayerState(LayerState::Off);
    drawing.document.setLayerSelect(LayerSelectMode::SelectAll);
    const CLVLayersConfiguration recorded(QStringLiteral("abc"), drawing.document);

    // Every name matches: the recorded order and states come back.
    drawing.document.setLayers({drawing.document.layers()[2], drawing.document.layers()[0], drawing.document.layers()[1]});
    // By now the order is C, A, B. With C on, B locked and another mode, the order, a state, a
    // flag and the mode all differ from the snapshot, so each check below needs applyToDocument to
    // have done its part.
    drawing.named("C").setLayerState(LayerState::On);
    drawing.named("B").setLayerLock(true);
    drawing.document.setLayerSelect(LayerSelectMode::ActiveOnly);
    recorded.applyToDocument(drawing.document);
    EXPECT_EQ(drawing.order(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(drawing.named("C").layerState(), LayerState::Off);
    // A recorded flag that is not set is applied as well: it clears the lock put on B after the
    // snapshot, rather than only adding locks.
    EXPECT_FALSE(drawing.named("B").layerLock());
    // The comparison is by address, so the active layer must be the very A that the document held
    // before, moved back to the top.
    EXPECT_EQ(drawing.document.activeLayer(), &drawing.named("A"));
    EXPECT_EQ(drawing.document.layerSelect(), LayerSelectMode::SelectAll);
}

TEST(LayerConfiguration, aRenamedLayerKeepsItsPlaceAndSettings)
{
    NamedLayers drawing{"A", "B", "C"};
    const CLVLayersConfiguration recorded(QStringLiteral("abc"), drawing.document);
    // Now C, X (was B), A; B is locked under its new name.
    drawing.document.setLayers({drawing.document.layers()[2], drawing.document.layers()[1], drawing.document.layers()[0]});
    // The lookup goes by the current name, so the layer is found as B for the last time here and
    // as X from the next line on.
    drawing.named("B").setLayerName(QStringLiteral("X"));
    drawing.named("X").setLayerLock(true);
    drawing.named("C").setLayerLock(true);

    // The records name A, B and C, while the document holds C, X, A. A and C match and hold places
    // 0 and 2, which are filled in recorded order: A goes to 0 and C to 2. The record for B finds
    // no layer and has no effect.
    recorded.applyToDocument(drawing.document);
    // A and C swap within the places they hold; X stays in the middle, untouched.
    EXPECT_EQ(drawing.order(), (QStringList{"A", "X", "C"}));
    // Both layers were locked after the snapshot. X keeps its lock because no record names it, and
    // C loses its lock because its record says unlocked.
    EXPECT_TRUE(drawing.named("X").layerLock());
    EXPECT_FALSE(drawing.named("C").layerLock());
}

TEST(LayerConfiguration, aModificationThatWasOffIsTurnedOffAgain)
{
    NamedLayers drawing{"A"};
    // The reference is used across both calls of applyToDocument, so the test relies on settings
    // being changed in the existing layer and not in a replacement.
    CLVLayer &layer = drawing.named("A");
    layer.layerColorMod()->setOpacityColorMod(0.3);
    layer.layerColorMod()->setOnColorMod(true);
    const CLVLayersConfiguration tinted(QStringLiteral("tinted"), drawing.document);
    layer.layerColorMod()->setOnColorMod(false);
    // With the modification off, this snapshot holds no modification for A at all. Applying it
    // must therefore read the missing entry as off, not as nothing to do.
    const CLVLayersConfiguration plain(QStringLiteral("plain"), drawing.document);

    // Moving the opacity away from 0.3 proves two things: the value checked below was brought back
    // by the snapshot, and the snapshot kept its own copy when the layer changed.
    layer.layerColorMod()->setOpacityColorMod(0.9);
    tinted.applyToDocument(drawing.document);
    EXPECT_TRUE(layer.layerColorMod()->onColorMod());
    EXPECT_DOUBLE_EQ(layer.layerColorMod()->opacityColorMod(), 0.3);
    plain.applyToDocument(drawing.document);
    EXPECT_FALSE(layer.layerColorMod()->onColorMod());
}

TEST(LayerConfiguration, configurationsMatchBySetUpNotByName)
{
    NamedLayers drawing{"A", "B"};
    const CLVLayersConfiguration first(QStringLiteral("one"), drawing.document);
    const CLVLayersConfiguration second(QStringLiteral("two"), drawing.document);
    // The two differ in name alone, so they match.
    EXPECT_TRUE(first.targetMatches(second));
    EXPECT_TRUE(first.targetMatches(first));

    // The reverse case: the name is the same as that of the first, but B now has a modification
    // that is on.
    drawing.named("B").layerColorMod()->setOnColorMod(true);
    const CLVLayersConfiguration tinted(QStringLiteral("one"), drawing.document);
    EXPECT_FALSE(first.targetMatches(tinted));
    drawing.document.setLayerSelect(LayerSelectMode::ShowAll);
    // Turning the tint off again leaves the mode as the one difference from the first snapshot, so
    // the mismatch below can only come from the mode.
    drawing.named("B").layerColorMod()->setOnColorMod(false);
    EXPECT_FALSE(first.targetMatches(CLVLayersConfiguration(QStringLiteral("one"), drawing.document)));
    // A default configuration has no records, so it cannot match one with two layers.
    EXPECT_FALSE(first.targetMatches(CLVLayersConfiguration()));
}

TEST(LayerConfiguration, storedFormRoundTripsAndReadsLeniently)
{
    NamedLayers drawing{"A", "B"};
    drawing.named("B").setHideDimensions(true);
    drawing.named("B").layerColorMod()->setOnColorMod(true);
    drawing.document.setLayerSelect(LayerSelectMode::ShowAbove);
    const CLVLayersConfiguration recorded(QStringLiteral("Plan"), drawing.document);
    const PlistDictionary stored = recorded.propertyListRepresentation();
    // The mode is stored as its readable name, with a space, and not as a number. The layer state
    // below is likewise stored by name.
    EXPECT_EQ(stored.value(key(kLayerSelectKey)).toString(), QStringLiteral("Show Above"));
    const PlistDictionary firstRecord = stored.value(key(kLayerConfigurationsKey)).toArray().at(0).toDictionary();
    EXPECT_EQ(firstRecord.value(key(kLayerStateKey)).toString(), QStringLiteral("Active"));
    // Flags are written only when set.
    EXPECT_FALSE(firstRecord.contains(key(kHideDimensionsKey)));
    EXPECT_FALSE(firstRecord.contains(key(kLayerColorModKey)));

    CLVLayersConfiguration read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_EQ(read.nameLayersConfiguration(), QStringLiteral("Plan"));
    EXPECT_EQ(read.layerSelect(), LayerSelectMode::ShowAbove);
    // targetMatches ignores the name, which is why the name has its own check above.
    EXPECT_TRUE(read.targetMatches(recorded));
    EXPECT_EQ(read.propertyListRepresentation(), stored);

    // Each row stores a single key in an otherwise empty dictionary. State 0 means that none was
    // read and 1 is On, so the row with the integer 2 shows that a number is not taken as a state:
    // it leaves 0, not 2.
    struct Row {
        const char *name;
        const char *key;
        PlistValue value;
        std::int32_t state;
        bool hideDimensions;
    };
    const Row rows[] = {
        {"no flag is NO", kLayerNameKey, PlistValue::string(QStringLiteral("A")), 0, false},
        {"an unknown state is On", kLayerStateKey, PlistValue::string(QStringLiteral("Locked")), 1, false},
        {"a state of another kind is not read", kLayerStateKey, PlistValue::integer(2), 0, false},
        {"a flag in lower case is NO", kHideDimensionsKey, PlistValue::string(QStringLiteral("yes")), 0, false},
        {"YES is YES", kHideDimensionsKey, PlistValue::string(QStringLiteral("YES")), 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary dictionary;
        dictionary.insert(key(row.key), row.value);
        // A new record for each row keeps one row's result from carrying over to the next.
        CLVLayerConfiguration configuration;
        configuration.loadPropertyListRepresentation(dictionary);
        EXPECT_EQ(configuration.layerState(), row.state);
        EXPECT_EQ(configuration.hideDimensions(), row.hideDimensions);
    }

    PlistDictionary unknownMode;
    unknownMode.insert(key(kLayerSelectKey), PlistValue::string(QStringLiteral("Show Sideways")));
    CLVLayersConfiguration unknown;
    unknown.loadPropertyListRepresentation(unknownMode);
    // The unknown text is not kept. It becomes a mode of its own, and writing that mode leaves the
    // key out, so a later reader finds no mode rather than a wrong one. The list of records is
    // written even when it is empty.
    EXPECT_EQ(unknown.layerSelect(), LayerSelectMode::Unrecognised);
    EXPECT_FALSE(unknown.propertyListRepresentation().contains(key(kLayerSelectKey)));
    EXPECT_TRUE(unknown.propertyListRepresentation().value(key(kLayerConfigurationsKey)).isArray());
}

TEST(LayerConfiguration, aRecordWithoutAStateLeavesTheLayersState)
{
    NamedLayers drawing{"A", "B"};
    // Off differs from the On of a new layer, so a record that wrongly wrote a default state would
    // be noticed.
    drawing.named("B").setLayerState(LayerState::Off);
    PlistDictionary record;
    record.insert(key(kLayerNameKey), PlistValue::string(QStringLiteral("B")));
    record.insert(key(kLayerLockKey), PlistValue::string(QStringLiteral("YES")));
    CLVLayerConfiguration configuration;
    configuration.loadPropertyListRepresentation(record);
    // The record is applied straight to the layer, without the matching by name that
    // applyToDocument does. Its state is 0, which is skipped, while the lock it does hold is set.
    configuration.applyToLayer(drawing.named("B"));
    EXPECT_EQ(drawing.named("B").layerState(), LayerState::Off);
    EXPECT_TRUE(drawing.named("B").layerLock());
}

} // namespace
} // namespace velloran
