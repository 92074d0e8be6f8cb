// The document dictionary: a drawing written in each native form and read back, layers matched
// by their place rather than their name, the keys written only under their conditions, the
// settings read back, and safe saving.
#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVError.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/DocOperationQueue.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/DocumentDump.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/document/FileTypeWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"
#include "model/properties/CLVProperties.h"
#include "support/FakeDocumentServices.h"
#include "support/PlistTestValues.h"
#include "support/TextEditingDouble.h"
#include "model/roles/HighlightsRole.h"
#include "support/RoleAnswers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace velloran {
namespace {

using test::key;
using test::text;

PlistDictionary dictionaryWith(std::initializer_list<std::pair<const char *, PlistValue>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[name, value] : entries)
        dictionary.insert(key(name), value);
    return dictionary;
}

// The width of 3.25 sets this style apart from the default one, so it takes an entry of its own in
// the archive store and can be recognised after reading.
std::shared_ptr<const CLVGraphicStyle> customStyle()
{
    CLVMutableGraphicStyle style;
    style.setLineWidth(3.25);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<CLVGraphic> graphicAt(double x, const std::shared_ptr<const CLVGraphicStyle> &style = nullptr)
{
    auto graphic = std::make_shared<CLVGraphic>();
    // Each graphic is 20 wide and 30 high with its top at 10, so only x tells them apart. The
    // rectangle search further down counts on these numbers.
    graphic->setHiddenBounds(Rect{{x, 10}, {20, 30}});
    graphic->setHiddenBoundsValid(true);
    // Without a style given, the graphic keeps the default one.
    if (style)
        graphic->setGraphicStyle(style);
    return graphic;
}

std::shared_ptr<CLVLayer> loadedLayer(const char *name, std::vector<std::shared_ptr<CLVGraphic>> graphics)
{
    auto layer = std::make_shared<CLVLayer>();
    // A null name leaves the layer unnamed, which is a case of its own: the name key is then
    // absent from the stored layer.
    if (name)
        layer->setLayerName(QString::fromUtf8(name));
    // Adding each graphic at the end keeps the given order, and the round-trip test looks graphics
    // up by their index. The vector is taken by value, so moving out of it leaves the caller's
    // copy alone.
    for (std::shared_ptr<CLVGraphic> &graphic : graphics)
        layer->insertGraphic(std::move(graphic), kNotFound);
    // Marks the graphics as built. A layer without this mark is written back from its stored
    // dictionary and not from the graphics it holds.
    layer->setLayerLoaded(true);
    return layer;
}

// Four layers: two with one name, one without a name, and two graphics in different layers
// sharing one style.
std::shared_ptr<CLVDocument> sampleDrawing()
{
    auto document = std::make_shared<CLVDocument>();
    const auto style = customStyle();
    // The layer a new document starts with goes last and stays the active one. It is empty, so a
    // test that shows only the active layer sees no graphics.
    CLVDocument::LayerList layers{
        loadedLayer("Plan", {graphicAt(0, style), graphicAt(40)}),
        loadedLayer(nullptr, {graphicAt(80, style)}),
        loadedLayer("Plan", {graphicAt(120)}),
        document->layers().front(),
    };
    document->setLayers(layers);
    // With every layer shown, nothing is hidden and the written dictionary needs no skeleton list.
    document->setLayerSelect(LayerSelectMode::ShowAll);
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    return document;
}

// JSON has its own reader, while one plist reader serves both the XML and the binary form. A JSON
// failure is recorded and an empty dictionary returned, since a function with a result cannot use
// the fatal assertions.
PlistDictionary parsed(const QByteArray &bytes, FileTypeCode type)
{
    if (type == FileTypeCode::NativeJSON) {
        PlistDictionary dictionary;
        EXPECT_TRUE(jsonDictionaryWithData(bytes, dictionary));
        return dictionary;
    }
    return plistFromData(bytes).toDictionary();
}

// Goes through the same call that supplies the contents of a saved file. On failure it reports the
// error text and returns no bytes, so the parse that follows fails too.
QByteArray written(CLVDocument &document, FileTypeCode type)
{
    CLVError error;
    const std::optional<FileWrapper> wrapper = document.fileWrapperOfType(typeNameForFileType(type), &error);
    EXPECT_TRUE(wrapper) << error.description().toStdString();
    return wrapper ? wrapper->contents : QByteArray();
}

// A drawing read the way the windowless load reads one.
std::shared_ptr<CLVDocument> readBack(const PlistDictionary &dictionary)
{
    auto document = std::make_shared<CLVDocument>();
    document->loadPrimaryProperties(dictionary);
    document->loadControllerProperties(dictionary);
    CLVError error;
    // Layers come after both sets of properties. The list is complete when the call returns, which
    // is why the document can be marked loaded right away.
    document->setLayers(document->layersFromDocumentDictionary(dictionary, &error));
    EXPECT_TRUE(error.isNull());
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    return document;
}

// What a drawing holds, as its dictionary says it, without the stamp that changes at each save.
PlistDictionary content(CLVDocument &document)
{
    PlistDictionary dictionary = document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeJSON);
    dictionary.remove(key(kSaveTimeStampKey));
    return dictionary;
}

// Loads the stored matches into a new store and adds up the entries of a class over all its bins.
// A class the store does not know gives a null pointer, which the loop condition checks, so the
// answer is then 0.
Index storedCount(const PlistDictionary &dictionary, const char *className)
{
    CLVArchiveStore store;
    store.loadPropertyListRepresentation(dictionary.value(key(kArchiveMatchStoreKey)).toDictionary());
    const CLVMatchStore *matches = store.matchStorWithClassName(QString::fromLatin1(className));
    Index count = 0;
    for (Index bin = 0; matches && bin < matches->binCount(); ++bin)
        count += Index(matches->bin(bin).size());
    return count;
}

TEST(DocumentDictionary, RoundTripsThroughEveryNativeForm)
{
    const std::shared_ptr<CLVDocument> original = sampleDrawing();
    // Taken before anything is written, so that a change made to the drawing by the writing itself
    // would also show.
    const QString dump = documentDump(*original);
    const PlistArray layersList = content(*original).value(key(kLayersListKey)).toArray();

    std::shared_ptr<CLVDocument> current = original;
    std::optional<PlistDictionary> firstRead;
    // Each pass writes the document that the pass before it read, so a loss in one form carries
    // into the next. JSON comes round again at the end to write what was read from the binary
    // form.
    for (FileTypeCode type : {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary,
                              FileTypeCode::NativeJSON}) {
        SCOPED_TRACE(int(type));
        const PlistDictionary stored = parsed(written(*current, type), type);
        // One entry for the custom style and one for the default, however many graphics and
        // layers use each.
        EXPECT_EQ(storedCount(stored, kCLVGraphicStyleClassName), 2);
        // The document read becomes the source of the next pass; it is not compared and dropped.
        current = readBack(stored);
        EXPECT_EQ(documentDump(*current), dump);
        EXPECT_EQ(content(*current).value(key(kLayersListKey)).toArray(), layersList);
        // Once read, a drawing writes exactly what it read (the print settings of a new drawing
        // settle their paper on the first write, so the first read is the reference).
        if (!firstRead)
            firstRead = content(*current);
        // On the first pass this writes the same document a second time, which checks that writing
        // twice gives the same result. From the second pass on it compares one form with another.
        EXPECT_EQ(content(*current), *firstRead);
    }

    // Graphics that shared the style before share one object again.
    const auto &layers = current->layers();
    ASSERT_EQ(layers.size(), 4u);
    // Compares pointers, not values: two equal copies of the style would fail here.
    EXPECT_EQ(layers[0]->graphics()[0]->graphicStyle(), layers[1]->graphics()[0]->graphicStyle());
    EXPECT_NE(layers[0]->graphics()[0]->graphicStyle(), layers[0]->graphics()[1]->graphicStyle());
    EXPECT_DOUBLE_EQ(layers[0]->graphics()[0]->graphicStyle()->lineWidth(), 3.25);
}

// Load timers that fire only when the test says, earliest first.
struct ManualLoadTimers final : LoadTimerSource {
    // Identifiers count up from 1 and are not reused, so the order of the map is the order of
    // scheduling.
    TimerId scheduleOnce(double seconds, std::function<void()> action) override
    {
        pending.emplace(++lastId, std::pair{seconds, std::move(action)});
        return lastId;
    }
    void cancel(TimerId id) override { pending.erase(id); }
    // The pick goes by the delay each timer was given, with no regard to time passing. Among equal
    // delays the one scheduled first wins, because min_element returns the first of several minima
    // and the map is sorted by identifier.
    void fireEarliest()
    {
        auto next = std::min_element(pending.begin(), pending.end(),
                                     [](const auto &a, const auto &b) { return a.second.first < b.second.first; });
        if (next == pending.end())
            return;
        // The action is moved out and its entry erased before it runs, because it may schedule or
        // cancel timers itself and so change the map this iterator points into.
        std::function<void()> action = std::move(next->second.second);
        pending.erase(next);
        action();
    }
    TimerId lastId = 0;
    std::map<TimerId, std::pair<double, std::function<void()>>> pending;
};

PlistDictionary storedLayer(const char *name, const char *state, int graphics)
{
    PlistDictionary layer;
    if (name)
        layer.insert(key("LayerName"), text(name));
    layer.insert(key("LayerState"), text(state));
    PlistArray list;
    // The index goes into the x of the bounds, so the graphics of one layer differ from each
    // other.
    for (int i = 0; i < graphics; ++i)
        list.append(dictionaryWith({{"Class", text("CLVGraphic")}, {"Bounds", PlistValue::string(QStringLiteral("{{%1, 2}, {3, 4}}").arg(i))}}));
    // A layer without graphics has no list key at all, rather than an empty list.
    if (graphics > 0)
        layer.insert(key("GraphicsList"), list);
    return layer;
}

TEST(DocumentDictionary, LayersAreMatchedByTheirPlaceNotTheirName)
{
    // Two layers share a name and one has none; saved while only the visible layer is built,
    // each of the others is written back from its own stored dictionary.
    PlistArray stored;
    // The four layers hold 2, 1, 3 and 0 graphics. The two called "Plan" differ in that count, so
    // a mix-up by name cannot go unseen.
    stored.append(storedLayer("Plan", "Active", 2));
    stored.append(storedLayer(nullptr, "Off", 1));
    stored.append(storedLayer("Plan", "Off", 3));
    stored.append(storedLayer("Paper", "On", 0));
    // As the writer stores a drawing with hidden layers: their skeletons too.
    PlistArray skeletons;
    for (const PlistValue &layer : stored) {
        // A copy is changed here; the stored layer keeps its graphics, and the comparisons below
        // rely on that.
        PlistDictionary skeleton = layer.toDictionary();
        skeleton.remove(u"GraphicsList");
        skeletons.append(skeleton);
    }
    QByteArray bytes;
    ASSERT_TRUE(jsonDataWithDictionary(dictionaryWith({{"CLVLayersList", stored}, {"CLVSkeletonLayersList", skeletons}}), bytes));

    // Declared before the document, which is given its address, so that it is destroyed after it.
    ManualLoadTimers timers;
    CLVDocument document;
    document.setLoadTimerSource(&timers);
    CLVError error;
    ASSERT_TRUE(document.readFromFileWrapper(DocFileWrapper::withContents(bytes), typeNameForFileType(FileTypeCode::NativeJSON), &error));
    // The order matters: the graphics are started, the layers prepared and the background
    // operations waited for before the timer fires. Only then is the visible layer built.
    document.instantiateGraphics();
    document.prepareLayers();
    document.docOperationQueue().waitUntilAllOperationsAreFinished();
    // Fires a single timer. Whatever else is pending stays pending, which keeps the "Off" layers
    // unbuilt for the checks that follow.
    timers.fireEarliest();
    ASSERT_EQ(document.layers().size(), 4u);
    EXPECT_TRUE(document.layers()[0]->layerLoaded());
    // Confirms the situation the test is about. Had these two layers been built, writing them back
    // would prove nothing about their stored dictionaries.
    EXPECT_FALSE(document.layers()[1]->layerLoaded());
    EXPECT_FALSE(document.layers()[2]->layerLoaded());

    const PlistArray written = document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML)
                                   .value(key(kLayersListKey))
                                   .toArray();
    ASSERT_EQ(written.count(), 4);
    for (Index i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // A missing list counts as an empty one, so the "Paper" layer compares as 0 and 0.
        EXPECT_EQ(written.at(i).toDictionary().value(u"GraphicsList").toArray().count(),
                  stored.at(i).toDictionary().value(u"GraphicsList").toArray().count());
        // Compared as plist values, so the unnamed layer must have no name on both sides; the
        // comparison does not go through text.
        EXPECT_EQ(written.at(i).toDictionary().value(u"LayerName"), stored.at(i).toDictionary().value(u"LayerName"));
    }

    // Read back, every layer comes back whole and in its place.
    const std::shared_ptr<CLVDocument> read = readBack(parsed(plistToData(PlistDictionary(dictionaryWith({{"CLVLayersList", written}})), PlistFormat::Binary), FileTypeCode::NativeBinary));
    ASSERT_EQ(read->layers().size(), 4u);
    // The unnamed layer is expected as a null string, which Qt compares equal to an empty one.
    const std::vector<std::pair<QString, std::size_t>> expected{
        {QStringLiteral("Plan"), 2}, {QString(), 1}, {QStringLiteral("Plan"), 3}, {QStringLiteral("Paper"), 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->layers()[i]->layerName(), expected[i].first);
        EXPECT_EQ(read->layers()[i]->graphics().size(), expected[i].second);
        EXPECT_TRUE(read->layers()[i]->layerLoaded());
    }
}

// Layers are read on worker threads and may finish in any order: whichever layer cannot be read
// (a group nested past the reader's cap), the read fails with its error and answers no layers,
// and otherwise every layer comes back in its place.
TEST(DocumentDictionary, AnUnreadableLayerFailsTheWindowlessReadWherePlacedItIs)
{
    auto deepest = std::make_shared<CLVGroup>();
    deepest->groupAddGraphic(std::make_shared<CLVGraphic>());
    // Wraps the group a hundred times, which makes 101 groups around one graphic and takes the
    // nesting past the cap.
    for (int level = 0; level < 100; ++level) {
        auto outer = std::make_shared<CLVGroup>();
        outer->groupAddGraphic(deepest);
        deepest = outer;
    }
    PlistArray tooDeep;
    tooDeep.append(deepest->propertyListRepresentation());
    // The value is the place of the broken layer: first, in the middle or last of six. With -1 no
    // index matches, so that round is the control in which all layers can be read.
    for (int broken : {-1, 0, 2, 5}) {
        SCOPED_TRACE(broken);
        PlistArray layers;
        for (int i = 0; i < 6; ++i) {
            // Layer i holds i + 1 graphics. All six share a name, so this count is what shows
            // whether a layer came back in its place.
            PlistDictionary layer = storedLayer("Plan", i == 0 ? "Active" : "On", i + 1);
            if (i == broken)
                layer.insert(key("GraphicsList"), tooDeep);
            layers.append(layer);
        }
        CLVDocument document;
        CLVError error;
        const CLVDocument::LayerList read = document.layersFromDocumentDictionary(dictionaryWith({{"CLVLayersList", layers}}), &error);
        if (broken >= 0) {
            // One bad layer empties the whole answer: the five that could be read are not handed
            // back.
            EXPECT_TRUE(read.empty());
            EXPECT_EQ(error.code(), CLVErrorCode::FileRead);
            continue;
        }
        EXPECT_TRUE(error.isNull());
        ASSERT_EQ(read.size(), 6u);
        // Layers finished out of order would show here, since the first must have one graphic and
        // the last six.
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i]->graphics().size(), i + 1);
            EXPECT_TRUE(read[i]->layerLoaded());
        }
    }
}

TEST(DocumentDictionary, SkeletonListOnlyWhenLayersAreHidden)
{
    const struct {
        const char *name;
        // Counted on top of the layer a new document already has, so a drawing has extraLayers + 1
        // layers.
        int extraLayers;
        LayerSelectMode mode;
        bool skeleton;
    } rows[] = {
        {"one layer", 0, LayerSelectMode::ActiveOnly, false},
        {"two layers both shown", 1, LayerSelectMode::ShowAll, false},
        {"two layers, one hidden", 1, LayerSelectMode::ActiveOnly, true},
        {"three layers, one hidden below", 2, LayerSelectMode::ShowAllAbove, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVDocument document;
        CLVDocument::LayerList layers = document.layers();
        for (int i = 0; i < row.extraLayers; ++i)
            layers.push_back(loadedLayer("Extra", {graphicAt(i)}));
        document.setLayers(layers);
        document.setLayerSelect(row.mode);
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        const PlistDictionary dictionary = document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeJSON);
        EXPECT_EQ(dictionary.contains(key(kSkeletonLayersListKey)), row.skeleton);
        if (row.skeleton) {
            const PlistArray skeleton = dictionary.value(key(kSkeletonLayersListKey)).toArray();
            // The skeleton list holds all the layers and not just the hidden ones, so an entry's
            // place in it matches its layer's place in the drawing.
            ASSERT_EQ(skeleton.count(), row.extraLayers + 1);
            // Layer 1 is one of the extra layers and does have a graphic, so the missing key shows
            // that the list was left out and not that it was empty.
            EXPECT_FALSE(skeleton.at(1).toDictionary().contains(u"GraphicsList"));
        }
        // Without layers the list holds the skeletons, and no store or skeleton key is written.
        const PlistDictionary bare = document.documentDictionaryForDocumentIncludeLayers(false, FileTypeCode::NativeXML);
        EXPECT_EQ(bare.value(key(kLayersListKey)).toArray().count(), row.extraLayers + 1);
        EXPECT_FALSE(bare.contains(key(kSkeletonLayersListKey)));
        EXPECT_FALSE(bare.contains(key(kArchiveMatchStoreKey)));
    }
}

// The store is written for the optimized form and left out of the flat one. The stamp depends on
// the file type as well: JSON names its serialization, while XML carries the same text in both
// rows.
TEST(DocumentDictionary, SerializationDecidesTheStoreAndTheStamp)
{
    const struct {
        const char *name;
        FileTypeCode type;
        int serialization;
        const char *stamp;
        bool store;
    } rows[] = {
        {"flat json", FileTypeCode::NativeJSON, kDocumentSerializationFlat, "11.1.0 : Flat", false},
        {"flat xml", FileTypeCode::NativeXML, kDocumentSerializationFlat, "9.0.0 : Mobile Friendly", false},
        {"flat binary", FileTypeCode::NativeBinary, kDocumentSerializationFlat, "9.0.0 : Mobile Friendly", false},
        {"optimized json", FileTypeCode::NativeJSON, kDocumentSerializationOptimized, "11.1.0 : Optimized", true},
        {"optimized xml", FileTypeCode::NativeXML, kDocumentSerializationOptimized, "9.0.0 : Mobile Friendly", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new drawing for each row, so the setting of one row cannot carry over to the next.
        const std::shared_ptr<CLVDocument> document = sampleDrawing();
        document->setDocumentSerialization(row.serialization);
        EXPECT_EQ(document->documentSerialization(), row.serialization);
        const PlistDictionary dictionary = document->documentDictionaryForDocumentIncludeLayers(true, row.type);
        EXPECT_EQ(dictionary.value(key(kDocumentVersionKey)), text(row.stamp));
        EXPECT_EQ(dictionary.contains(key(kArchiveMatchStoreKey)), row.store);
        // Flat layers carry their style dictionaries in place.
        const PlistDictionary graphic =
            dictionary.value(key(kLayersListKey)).toArray().at(0).toDictionary().value(u"GraphicsList").toArray().at(0).toDictionary();
        // With a store, the graphic holds something other than the full style dictionary in this
        // place, as the settings themselves sit in the store.
        EXPECT_EQ(graphic.value(u"GraphicStyle").isDictionary(), !row.store);
    }
}

TEST(DocumentDictionary, AnotherOpenDrawingWithTheUUIDGetsANewOne)
{
    CLVDocument first;
    // Lower case here and upper case in the stored dictionary: the clash has to be found without
    // regard to case.
    first.setDocumentUUID(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001"));
    const PlistDictionary stored = dictionaryWith({{"uuid", text("0A1B2C3D-0000-4000-8000-000000000001")}});

    // This document is not given the services that list the open drawings, so it finds no clash
    // and keeps the stored text, upper case included.
    CLVDocument alone;
    alone.loadPrimaryProperties(stored);
    EXPECT_EQ(alone.documentUUID(), stored.value(u"uuid").toString());
    EXPECT_FALSE(alone.documentUUIDReassigned());

    test::FakeDocumentServices program;
    CLVDocument second(program);
    // Set after the second document is made, since the list needs its address. The document being
    // loaded is in the list as well, as an open drawing would be.
    program.openDocuments = [&] { return std::vector<const CLVDocument *>{&first, &second}; };
    second.loadPrimaryProperties(stored);
    ASSERT_TRUE(second.documentUUID());
    // Must differ from the first one even with case ignored; the same identifier in other letters
    // would still be a clash.
    EXPECT_NE(second.documentUUID()->compare(*first.documentUUID(), Qt::CaseInsensitive), 0);
    // The usual text form has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(second.documentUUID()->size(), 36);
    EXPECT_TRUE(second.documentUUIDReassigned());

    // No key: no UUID.
    second.loadPrimaryProperties(PlistDictionary());
    EXPECT_FALSE(second.documentUUID());
}

TEST(DocumentDictionary, SettingsAreWrittenUnderTheirConditionsAndReadBack)
{
    CLVDocument document;
    // A new document with nothing set, so a key found here is written unconditionally.
    const PlistDictionary bare = document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
    for (const char *absent : {kIndependentLayersKey, kDocFontScopeKey, kDocTextStyleKey, kPinPositionKey,
                               kDocumentUUIDKey, kPropertiesKey, kNumerateKey, kSharedDataKey, kArrayVersionStringsKey,
                               kLayerConfigurationsKey, kDocMasterLayerNameKey, kIgnoredSpellingWordsKey}) {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(bare.contains(key(absent)));
    }
    EXPECT_EQ(bare.value(key(kHideExtensionKey)), text("YES"));
    EXPECT_EQ(bare.value(key(kNumberColorsKey)), text("12"));
    EXPECT_EQ(bare.value(key(kNumberPairColorsKey)), text("6"));
    EXPECT_TRUE(bare.value(key(kSaveTimeStampKey)).isString());
    EXPECT_TRUE(bare.value(key(kWindowStateKey)).isDictionary());
    EXPECT_TRUE(document.saveTimeStamp().isValid());

    const PlistDictionary grids = dictionaryWith({{"GridSpacing", text("12")}});
    const PlistDictionary stored = dictionaryWith({
        {"IndependentLayers", text("YES")},
        {"DocFontScope", text("Drawing")},
        {"DocTextStyle", dictionaryWith({{"Font", text("Helvetica")}})},
        {"PinPosition", text("Center")},
        {"CLVGrids", grids},
        {"CLVExportDoc", dictionaryWith({{"Resolution", text("144")}})},
        {"CLVIgnoredSpellingWords", [] {
             // The array is filled by a lambda called on the spot, because a plist array is built
             // by appending.
             PlistArray words;
             words.append(text("calvorn"));
             return PlistValue(words);
         }()},
        {"CLVToolbarSelectedButtonPairs", [] {
             PlistArray pairs;
             pairs.append(text("1:2"));
             return PlistValue(pairs);
         }()},
        {"CLVHideExtension", text("yes")},
        {"NumberColorsToListInContextMenu", text("20")},
        {"NumberPairColorsToListInContextMenu", text("-3")},
        {"CLVDocMasterLayerName", text("Master")},
        {"CLVCreateTimeStamp", text("2021-03-04 05:06:07 +0600")},
        {"CLVChangeTimeStamp", PlistValue(PlistArray())},
        {"LayerConfigurations", PlistValue(PlistArray())},
        {"CLVWindowState", dictionaryWith({{"LayerSelect", text("Show Below")}, {"LayerActiveAbove", text("YES")},
                                            {"ZoomPercent", text("150.000000")}})},
        {"SharedData", [] {
             PlistArray shared;
             shared.append(dictionaryWith({{"SharedData", PlistValue::data("%PDF")}, {"SharedDataTag", text("T1")}}));
             return PlistValue(shared);
         }()},
    });
    // Kept because the stored change date below is an array and no date; the load has to leave the
    // present value as it was.
    const QDateTime changeBefore = document.changeTimeStamp();
    document.loadPrimaryProperties(stored);
    document.loadControllerProperties(stored);
    EXPECT_TRUE(document.independentLayerScales());
    EXPECT_EQ(document.fontScope(), 1);
    EXPECT_EQ(document.pinGridRefPosition(), 4);
    EXPECT_FALSE(document.hideExtension()) << "only the exact text YES reads as yes";
    EXPECT_EQ(document.nColorsToListInContextMenu(), 20u);
    EXPECT_EQ(document.nPairColorsToListInContextMenu(), 6u) << "a negative count is not taken";
    EXPECT_EQ(document.masterLayerName(), QStringLiteral("Master"));
    // 05:06:07 at six hours ahead of UTC is 23:06:07 on the day before, so the date moves from the
    // 4th to the 3rd.
    EXPECT_EQ(document.createTimeStamp(), QDateTime(QDate(2021, 3, 3), QTime(23, 6, 7), Qt::UTC));
    EXPECT_EQ(document.changeTimeStamp(), changeBefore) << "a value that is no date is skipped";
    EXPECT_EQ(document.layerSelect(), LayerSelectMode::ShowBelow);
    EXPECT_TRUE(document.layerShowActiveAbove());
    // Fatal on failure, so the lookup by tag is not reached without an array to search.
    ASSERT_TRUE(document.sharedDataArray());
    EXPECT_EQ(document.sharedDataDataWithTag(u"T1"), QByteArray("%PDF"));

    // Written back: what was read, and the settings this program does not hold yet unchanged.
    const PlistDictionary again = document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
    // Keys whose stored value was not accepted are left out of this list: "yes" was read as no, -3
    // was refused and the change date was skipped. The creation date is in it, so its text has to
    // come back with the +0600 offset and not as UTC.
    for (const char *same : {"IndependentLayers", "DocFontScope", "DocTextStyle", "PinPosition", "CLVGrids",
                             "CLVExportDoc", "CLVIgnoredSpellingWords", "CLVToolbarSelectedButtonPairs",
                             "CLVDocMasterLayerName", "CLVCreateTimeStamp", "SharedData"}) {
        SCOPED_TRACE(same);
        EXPECT_EQ(again.value(key(same)), stored.value(key(same)));
    }
    // The whole dictionary is compared, so the zoom must return as "150.000000" with all its
    // decimals and no further key may appear beside the three stored.
    EXPECT_EQ(again.value(key(kWindowStateKey)), stored.value(key(kWindowStateKey)));

    // Absent keys: the font scope returns to App and the text style goes; the flags stay.
    document.loadPrimaryProperties(PlistDictionary());
    document.loadControllerProperties(PlistDictionary());
    EXPECT_EQ(document.fontScope(), 0);
    EXPECT_TRUE(document.independentLayerScales());
    const PlistDictionary last = document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
    EXPECT_FALSE(last.contains(key(kDocTextStyleKey)));
    EXPECT_FALSE(last.contains(key(kDocFontScopeKey)));
    EXPECT_EQ(last.value(key(kIndependentLayersKey)), text("YES"));
    document.setIndependentLayerScales(false);
    EXPECT_FALSE(document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML)
                     .contains(key(kIndependentLayersKey)))
        << "never written as NO";
}

// A window controller that answers fixed values and records what it was given.
struct FakeDictionaryHost : DocumentDictionaryHost {
    std::optional<PlistDictionary> exportSettingsPropertyList() const override { return exportSettings; }
    // Keeps what it was handed, so a test can tell that the load reached the window and with which
    // settings.
    void loadExportSettings(const PlistDictionary &settings) override { loadedExport = settings; }
    std::optional<PlistDictionary> rulerStylePropertyList() const override { return std::nullopt; }
    void loadRulerStyle(const PlistDictionary &) override {}
    std::optional<PlistDictionary> duplicateArrayValuesToSave() const override { return std::nullopt; }
    void loadDuplicateArrayValues(const PlistDictionary &) override {}
    PlistArray selectedToolbarButtonPairs() const override { return pairs; }
    // Keeps the first pair only, so a validated list differs from the stored one in its count. It
    // needs at least one pair, as it takes the entry at index 0 without a check.
    PlistArray validatedSelectedButtonPairs(const PlistArray &stored) const override
    {
        PlistArray kept;
        kept.append(stored.at(0));
        return kept;
    }
    QStringList ignoredSpellingWords() const override { return {QStringLiteral("velloran")}; }

    std::optional<PlistDictionary> exportSettings;
    // Empty until settings are loaded, which tells a load that did not happen apart from one with
    // an empty dictionary.
    std::optional<PlistDictionary> loadedExport;
    PlistArray pairs;
};

TEST(DocumentDictionary, WindowSettingsAndTheQuickLookPicture)
{
    FakeDictionaryHost host;
    host.exportSettings = dictionaryWith({{"Resolution", text("300")}});
    host.pairs.append(text("a"));
    host.pairs.append(text("b"));
    // The host and the services come before the document that uses them, so both outlive it.
    test::FakeDocumentServices services;
    CLVDocument document(services);
    document.setDocumentDictionaryHost(&host);

    // A document with a window stores its picture (by default a PDF of the first page) with
    // its layers only; "None" stores none.
    EXPECT_TRUE(document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML)
                    .contains(u"AAA_CLVQuicklookData"));
    EXPECT_FALSE(document.documentDictionaryForDocumentIncludeLayers(false, FileTypeCode::NativeXML)
                     .contains(u"AAA_CLVQuicklookData"));
    // From here the document has its layers written and a window present, so this setting alone
    // accounts for the missing picture.
    document.docProperties().setQuickLookContent(kQuickLookContentNone);
    EXPECT_FALSE(document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML)
                     .contains(u"AAA_CLVQuicklookData"));
    // Assigning fresh properties undoes the "None" above and brings back the default content.
    document.docProperties() = CLVProperties();
    const PlistDictionary dictionary = document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
    EXPECT_EQ(dictionary.value(key(kExportDocKey)), PlistValue(*host.exportSettings));
    // Both pairs are written as the window gives them. They are validated on loading, not on
    // saving.
    EXPECT_EQ(dictionary.value(key(kToolbarSelectedButtonPairsKey)), PlistValue(host.pairs));
    EXPECT_EQ(CLVDocument::ignoredSpellingWordsWithDocumentDictionary(dictionary), QStringList{QStringLiteral("velloran")});

    // A drawing of the command-line converter asks its window nothing.
    services.commandLine = true;
    EXPECT_FALSE(document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML)
                     .contains(key(kToolbarSelectedButtonPairsKey)));
    services.commandLine = false;

    document.loadPrimaryProperties(dictionary);
    document.loadControllerProperties(dictionary);
    // Two pairs were stored and the fake host's check keeps one, so a count of 1 shows that the
    // check was used.
    EXPECT_EQ(document.holdToolbarSelectedButtonPairs().count(), 1) << "validated by the toolbar";
    // The host's loaded settings start out empty, so this also fails if the load did not pass them
    // on.
    EXPECT_EQ(host.loadedExport, host.exportSettings);
}

// A version-string graphic as the dictionary sees it.
struct VersionStringGraphic : CLVGraphic, DocumentVersionStringGraphic {
    // Adds the version role to those of a plain graphic. The role is how the document picks these
    // graphics out among the others.
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<DocumentVersionStringGraphic>(this, role, CLVGraphic::roleFor(role));
    }
    QString versionStr() const override { return version; }
    void setVersionStr(const QString &text) override { version = text; }
    QString version;
};

TEST(DocumentDictionary, VersionTextsGoBackToTheirGraphics)
{
    CLVDocument document;
    auto first = std::make_shared<VersionStringGraphic>();
    auto second = std::make_shared<VersionStringGraphic>();
    first->version = QStringLiteral("v1");
    second->version = QStringLiteral("v2");
    CLVLayer &layer = *document.layers().front();
    layer.insertGraphic(first, kNotFound);
    // A plain graphic between the two shows that only graphics with the role contribute: there are
    // four entries, not six.
    layer.insertGraphic(graphicAt(0), kNotFound);
    layer.insertGraphic(second, kNotFound);
    first->setGraphicTagString(QStringLiteral("AAAAAAAA"));
    second->setGraphicTagString(QStringLiteral("BBBBBBBB"));

    const std::optional<PlistArray> pairs = document.documentIDVersionStringPairs();
    ASSERT_TRUE(pairs);
    // The list is flat, with each version text followed by the tag of its graphic, so two graphics
    // make four entries.
    ASSERT_EQ(pairs->count(), 4);
    EXPECT_EQ(pairs->at(0), text("v1"));
    EXPECT_EQ(pairs->at(1), text("AAAAAAAA"));

    PlistArray changed;
    // Only the first pair names a graphic in the drawing. The tag of the second matches nothing,
    // and the fifth entry has no tag after it; both have to be passed over without touching a
    // graphic.
    for (const char *entry : {"new2", "BBBBBBBB", "orphan", "CCCCCCCC", "dangling"})
        changed.append(text(entry));
    document.readVersionKeysWithArray(changed);
    // Its tag is not in the list, so the text stays as it was.
    EXPECT_EQ(first->version, QStringLiteral("v1"));
    EXPECT_EQ(second->version, QStringLiteral("new2"));

    CLVDocument empty;
    // A drawing without such graphics answers no value rather than an empty list.
    EXPECT_FALSE(empty.documentIDVersionStringPairs());
}

struct SvgOnlyWriter : DocumentExportWriter {
    // The fixed bytes let a test recognise whether they were passed on unchanged.
    std::optional<QByteArray> svgDataForDocument(CLVDocument &, const QString &) override { return QByteArray("<svg/>"); }
    std::optional<QByteArray> exportDataWithType(CLVDocument &, FileTypeCode, CLVError *) override { return std::nullopt; }
    std::optional<FileWrapper> keynoteFileWrapper(CLVDocument &) override { return std::nullopt; }
};

TEST(DocumentDictionary, TheFileLocationDecidesBetweenTheSvgForms)
{
    SvgOnlyWriter writer;
    CLVDocument document;
    document.setDocumentExportWriter(&writer);
    const QString svg = typeNameForFileType(FileTypeCode::SVG);
    const struct {
        const char *location;
        // In the last row the name consists of ".svgz" alone, so that is the file's name and not
        // an extension, and the plain form is written. The empty location of an unsaved drawing
        // gives the plain form too.
        bool compressed;
    } rows[] = {{"", false}, {"/drawings/plan.svg", false}, {"/drawings/plan.svgz", true}, {"/drawings/.svgz", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.location);
        document.setFileURL(QString::fromUtf8(row.location));
        const std::optional<FileWrapper> wrapper = document.fileWrapperOfType(svg, nullptr);
        ASSERT_TRUE(wrapper);
        // Compression is told from the contents differing from the writer's bytes; they are not
        // unpacked.
        EXPECT_EQ(wrapper->contents == QByteArray("<svg/>"), !row.compressed);
    }
}

// A graphic whose text shows highlights of a spelling check or of an inspection only.
struct HighlightedGraphic : CLVGraphic, test::TextEditingDouble, HighlightsRole {
    explicit HighlightedGraphic(bool spelling) : spelling_(spelling) {}
    GraphicRole *roleFor(RoleId role) override
    {
        // Highlights are answered here first. Other roles go to the text double and then to the
        // plain graphic's own answer.
        if (role == RoleId::Highlights)
            return roleAs<HighlightsRole>(this);
        return answerTextEditing(this, role, CLVGraphic::roleFor(role));
    }
    bool anyHighlights() const override { return true; }
    // Lets one class stand for both kinds: with false it still has highlights, just none from the
    // spelling check.
    bool anySpellingHighlights() const override { return spelling_; }
    bool spelling_;
};

TEST(DocumentDictionary, OnlyHighlightsOnVisibleLayersCount)
{
    const std::shared_ptr<CLVDocument> document = sampleDrawing();
    document->setLayerSelect(LayerSelectMode::ActiveOnly);
    // The sample's active layer is its last one, so the first is hidden while only the active
    // layer is shown.
    CLVLayer &hidden = *document->layers()[0];
    CLVLayer &active = *document->activeLayer();
    EXPECT_FALSE(document->anyHighlights());

    hidden.insertGraphic(std::make_shared<HighlightedGraphic>(true), kNotFound);
    EXPECT_FALSE(document->anyHighlights());
    EXPECT_FALSE(document->anySpellingHighlights());

    // An inspection highlight on the visible layer turns the general answer to true but not the
    // spelling one, so the two questions have to be answered separately.
    active.insertGraphic(std::make_shared<HighlightedGraphic>(false), kNotFound);
    EXPECT_TRUE(document->anyHighlights());
    EXPECT_FALSE(document->anySpellingHighlights());

    // The spelling highlight has been on the first layer since the start; showing that layer is
    // all it takes for it to count.
    document->setLayerSelect(LayerSelectMode::ShowAll);
    EXPECT_TRUE(document->anySpellingHighlights());
}

// A group shows highlights where a member holding text does, however deep in groups in groups.
TEST(DocumentDictionary, AGroupHasTheHighlightsOfItsMembersAtAnyDepth)
{
    // Differs from its base only in saying that it holds text, which is the condition the group
    // checks before it counts a member's highlights.
    struct HighlightedText : HighlightedGraphic {
        HighlightedText() : HighlightedGraphic(true) {}
        bool hasTextTarget() const override { return true; }
    };
    // Puts the leaf two groups deep, second in the inner group and with the inner group second in
    // the outer one, so the search must go past a plain member at each level.
    const auto nested = [](std::shared_ptr<CLVGraphic> leaf) {
        auto inner = std::make_shared<CLVGroup>();
        inner->setGroupArray({std::make_shared<CLVGraphic>(), std::move(leaf)});
        auto outer = std::make_shared<CLVGroup>();
        outer->setGroupArray({std::make_shared<CLVGraphic>(), inner});
        return outer;
    };
    EXPECT_TRUE(nested(std::make_shared<HighlightedText>())->anyHighlights());
    EXPECT_FALSE(nested(std::make_shared<HighlightedGraphic>(true))->anyHighlights()) << "highlights without text";
    EXPECT_FALSE(nested(std::make_shared<CLVGraphic>())->anyHighlights());
}

TEST(DocumentDictionary, VisibleGraphicsInARectangleSkipTheExcludedLayer)
{
    const std::shared_ptr<CLVDocument> document = sampleDrawing();
    // Reaches from x 70 to 170. The sample's graphics start at 0, 40, 80 and 120 and are 20 wide,
    // so the second ends at 60 and only the last two lie inside.
    const Rect right{{70, 0}, {100, 50}};
    const struct {
        const char *name;
        LayerSelectMode mode;
        Index excluded;
        std::size_t found;
    } rows[] = {
        {"all shown", LayerSelectMode::ShowAll, kNotFound, 2},
        {"all shown, one layer skipped", LayerSelectMode::ShowAll, 1, 1},
        {"only the empty paper layer shown", LayerSelectMode::ActiveOnly, kNotFound, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        document->setLayerSelect(row.mode);
        // New for each row, so that graphics found by an earlier row cannot add to the count.
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        // A null pointer stands for no excluded layer; kNotFound must not be used as an index into
        // the list.
        const CLVLayer *excluded = row.excluded == kNotFound ? nullptr : document->layers()[std::size_t(row.excluded)].get();
        document->loadVisibleGraphics(graphics, right, excluded);
        EXPECT_EQ(graphics.size(), row.found);
    }
}

TEST(DocumentDictionary, AFailedSaveKeepsTheOldFile)
{
    // Removes the folder and the drawing in it when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.vlodoc"));
    const std::shared_ptr<CLVDocument> document = sampleDrawing();
    CLVError error;
    ASSERT_TRUE(document->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeJSON), &error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes on disk serve as the reference, so the last check covers the entire file and not
    // only whether it can still be read.
    const QByteArray saved = file.readAll();
    // Closed so that the same object can open the path again after the failed save and read
    // whatever file is there by then, from its start.
    file.close();
    EXPECT_EQ(readBack(parsed(saved, FileTypeCode::NativeJSON))->layers().size(), 4u);

    // No SVG writer: the save fails and the drawing on disk is untouched.
    EXPECT_FALSE(document->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::SVG), &error));
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingArchivePreparation);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

} // namespace
} // namespace velloran
