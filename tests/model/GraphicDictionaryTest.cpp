// The graphic dictionary and the class factory: keys and their write conditions, the round
// trip, the older keys that are only read, the placeholder for unknown classes, the archive
// store, and graphics read on loading threads.
#include "FakeArchiveStore.h"
#include "TestGraphicKinds.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVShadow.h"
#include "foundation/CLVError.h"
#include "model/archive/CLVFontConversionRecord.h"
#include "model/graphic/CLVGridRef.h"
#include "model/graphic/CLVTransfer.h"
#include "model/graphic/UnknownGraphicPlaceholder.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/layer/CLVLayer.h"
#include "support/PlistTestValues.h"
#include "support/ShadowValues.h"

#include <gtest/gtest.h>

#include <thread>

namespace velloran {
namespace {

using test::shadowOn;
using test::key;
using test::text;

// Builds the smallest stored graphic the tests use, a class name and the bounds (1, 2, 3, 4), and
// then adds the entries of the test. A test that needs another class inserts kGraphicClassKey
// again afterwards, which replaces the name put in here.
PlistDictionary graphicDictionary(std::initializer_list<std::pair<const char *, PlistValue>> entries)
{
    PlistDictionary dictionary;
    dictionary.insert(key(kGraphicClassKey), text("CLVGraphic"));
    dictionary.insert(key(kGraphicBoundsKey), text("{{1, 2}, {3, 4}}"));
    for (const auto &[name, value] : entries)
        dictionary.insert(key(name), value);
    return dictionary;
}

// Reads through the class factory with no drawing version and no place for an error. With the
// default null store, an attribute stored as an index text has nothing to resolve it.
std::shared_ptr<CLVGraphic> read(const PlistDictionary &dictionary, CLVArchiveStore *store = nullptr)
{
    return CLVGraphic::graphicWithPropertyListRepresentation(dictionary, store, nullptr);
}

// SetUp runs before each test in the same process, so registerTestGraphicKinds has to bear being
// called many times. Tests that read a test kind by its class name depend on it.
class GraphicDictionary : public ::testing::Test {
protected:
    void SetUp() override { test::registerTestGraphicKinds(); }
};

TEST_F(GraphicDictionary, newGraphicWritesOnlyWhatIsSet)
{
    CLVGraphic graphic;
    graphic.setHiddenBounds(Rect(1, 2, 3, 4));
    graphic.setHiddenBoundsValid(true);
    const PlistDictionary written = graphic.propertyListRepresentation();
    // The whole key list is compared, in the order the dictionary yields it, so an extra key fails
    // as well as a missing one. The style is written although nothing set it, while the tag, lock,
    // shadow and transform stay out.
    std::vector<QString> keys;
    for (const auto &[name, value] : written)
        keys.push_back(name);
    EXPECT_EQ(keys, (std::vector<QString>{key(kGraphicBoundsKey), key(kGraphicClassKey), key(kGraphicStyleKey)}));
    EXPECT_EQ(written.value(key(kGraphicBoundsKey)).toString(), QStringLiteral("{{1, 2}, {3, 4}}"));
    EXPECT_EQ(written.value(key(kGraphicClassKey)).toString(), QStringLiteral("CLVGraphic"));
}

TEST_F(GraphicDictionary, everyBaseKeyRoundTrips)
{
    // Each attribute gets a value that differs from what a new graphic has, because values such as
    // an identity transform are left out when written and would prove nothing here.
    CLVGraphic graphic;
    graphic.setHiddenBounds(Rect(10.5, -2, 30, 40.25));
    graphic.setHiddenBoundsValid(true);
    graphic.setGraphicTag(0x2F4);
    // The text holds the tag's hex digits with the lowest first, padded to eight: 0x2F4 gives 4,
    // F, 2 and then five zeros. Tag and text are set separately and must agree for the tag check
    // after loading.
    graphic.setGraphicTagString(QStringLiteral("4F200000"));
    graphic.setGraphicUUID(QStringLiteral("6A1B2C3D-0000-4000-8000-000000000001"));
    graphic.setNameGraphic(QStringLiteral("Pump"));
    graphic.setMarkCenter(true);
    graphic.setCloakVertices(true);
    graphic.setCloakGuidelines(true);
    graphic.setGridRef(std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined, Point{0.25, 0.75}));
    PlistDictionary transferRules;
    transferRules.insert(QStringLiteral("TransferStyle"), text("YES"));
    graphic.setCLVTransfer(std::make_shared<CLVTransfer>(transferRules));
    // A quarter turn with a move by (5, 6), so it is far from the identity and has to be written.
    graphic.setGraphicTransform(CLVAffineTrans(AffineTransform{0, 1, -1, 0, 5, 6}));
    graphic.setHoldGraphicTransform(CLVAffineTrans(AffineTransform::scaling(2, 3)));
    PlistDictionary scale;
    scale.insert(QStringLiteral("ScaleScale"), text("48"));
    graphic.setTravelingScaleDictionary(scale);
    CLVMutableLock lock;
    lock.setMoveLock(true);
    graphic.setCLVLock(std::make_shared<const CLVLock>(lock));
    graphic.setGraphicShadow(shadowOn());
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    graphic.setGradientFill(std::make_shared<const CLVGradientFill>(gradient));
    CLVMutableHatch hatch;
    hatch.setOnHatch(true);
    graphic.setGraphicHatch(std::make_shared<const CLVHatch>(hatch));
    PlistDictionary fonts;
    fonts.insert(QStringLiteral("Helvetica"), text("Liberation Sans"));
    graphic.setFontConversionRecord(std::make_shared<const CLVFontConversionRecord>(fonts));

    const PlistDictionary written = graphic.propertyListRepresentation();
    for (const char *name : {kGraphicIDKey, kGraphicUUIDKey, kNameGraphicKey, kMarkCenterKey, kCloakVerticesKey,
                             kCloakGuidelinesKey, kGridRefKey, kCLVTransferKey, kGraphicTransformKey,
                             kHoldGraphicTransformKey, kEmbeddedScaleKey, kCLVLockInfoKey, kGraphicShadowKey,
                             kGradinetFillKey, kGraphicHatchKey, kFontConversionInfoKey})
        EXPECT_TRUE(written.contains(key(name))) << name;
    EXPECT_FALSE(written.contains(QStringLiteral("GradientFill"))) << "the gradient key is only ever misspelt";

    // The dictionary is read without a store, so the attributes must have been written in full and
    // not as index texts.
    const std::shared_ptr<CLVGraphic> loaded = read(written);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->graphicTag(), 0x2F4u);
    EXPECT_EQ(loaded->storedHiddenBounds(), Rect(10.5, -2, 30, 40.25));
    EXPECT_TRUE(loaded->hiddenBoundsValid());
    EXPECT_TRUE(loaded->clvLock()->moveLock());
    EXPECT_TRUE(loaded->shadowIsOn());
    EXPECT_TRUE(loaded->gradientFillIsOn());
    EXPECT_EQ(loaded->gridRef()->gridRefPosition(), GridRefPosition::UserDefined);
    // Writing the loaded graphic again covers the attributes that have no check of their own
    // above, such as the name, the centre mark, the cloak flags and the font record.
    EXPECT_EQ(loaded->propertyListRepresentation(), written);
}

TEST_F(GraphicDictionary, transformRule)
{
    // Missing: an identity transform, which is not written again.
    const auto plain = read(graphicDictionary({}));
    ASSERT_TRUE(plain->graphicTransform());
    EXPECT_TRUE(plain->graphicTransform()->isIdentity());
    // The hold transform has no identity default: when its key is missing it stays null, so the
    // two transforms must be tested differently by callers.
    EXPECT_FALSE(plain->holdGraphicTransform());
    EXPECT_FALSE(plain->propertyListRepresentation().contains(key(kGraphicTransformKey)));

    // The matrix text form.
    const auto fromText = read(graphicDictionary({{kGraphicTransformKey, text("matrix 1 0 0 1 10 20")}}));
    ASSERT_TRUE(fromText->graphicTransform());
    // The last two numbers of the text are the translation. The cast to the base class makes this
    // a comparison of plain matrices.
    EXPECT_EQ(static_cast<const AffineTransform &>(*fromText->graphicTransform()), AffineTransform::translation(10, 20));

    // Any other kind of value: no transform at all.
    const auto wrongKind = read(graphicDictionary({{kGraphicTransformKey, PlistValue::integer(3)}}));
    // A value of the wrong kind is not treated like a missing one: the result is null and not the
    // identity, so code that uses graphicTransform has to check it first.
    EXPECT_FALSE(wrongKind->graphicTransform());
}

TEST_F(GraphicDictionary, olderKeysAreReadAndNeverWritten)
{
    // One stored form of the older lock key and the two lock parts expected from it.
    struct Row {
        const char *name;
        PlistDictionary dictionary;
        bool moveLock;
        bool deleteLock;
    };
    // The single older flag stands for both the move lock and the delete lock. Only the exact text
    // YES turns it on; the lower-case yes reads the same as NO.
    const Row locks[] = {
        {"Locked YES", graphicDictionary({{kLockedKey, text("YES")}}), true, true},
        {"Locked NO", graphicDictionary({{kLockedKey, text("NO")}}), false, false},
        {"Locked yes", graphicDictionary({{kLockedKey, text("yes")}}), false, false},
        {"neither key", graphicDictionary({}), false, false},
    };
    for (const Row &row : locks) {
        SCOPED_TRACE(row.name);
        const auto graphic = read(row.dictionary);
        EXPECT_EQ(graphic->clvLock()->moveLock(), row.moveLock);
        EXPECT_EQ(graphic->clvLock()->deleteLock(), row.deleteLock);
        // An unlocked graphic holds the one shared default lock, not a lock of its own.
        EXPECT_EQ(graphic->clvLock() == CLVLock::sharedDefaultDefault(), !row.moveLock);
        // The older key disappears on the next write, also for the graphic that was locked through
        // it.
        EXPECT_FALSE(graphic->propertyListRepresentation().contains(key(kLockedKey)));
    }
    // A graphic made directly, without reading, holds the same shared object as one read without a
    // lock.
    EXPECT_EQ(CLVGraphic().clvLock(), CLVLock::sharedDefaultDefault());

    // The two scale dictionaries differ in one value, 1 against 2, which shows which key was read
    // when both are present. The newer key wins, and the older one counts only when it stands
    // alone.
    PlistDictionary older;
    older.insert(QStringLiteral("ScaleScale"), text("1"));
    PlistDictionary newer;
    newer.insert(QStringLiteral("ScaleScale"), text("2"));
    const auto both = read(graphicDictionary({{kImbededScaleKey, older}, {kEmbeddedScaleKey, newer}}));
    EXPECT_EQ(both->travelingScaleDictionary(), newer);
    const auto onlyOlder = read(graphicDictionary({{kImbededScaleKey, older}}));
    EXPECT_EQ(onlyOlder->travelingScaleDictionary(), older);
    // A document with the older key is carried over by writing: the same dictionary comes out
    // under the newer key.
    const PlistDictionary rewritten = onlyOlder->propertyListRepresentation();
    EXPECT_FALSE(rewritten.contains(key(kImbededScaleKey)));
    EXPECT_EQ(rewritten.value(key(kEmbeddedScaleKey)), PlistValue(older));
}

TEST_F(GraphicDictionary, flagsAndTagsReadExactly)
{
    // Flags are compared exactly, so a lower-case yes is false and no error is raised.
    const auto lowerCase = read(graphicDictionary({{kMarkCenterKey, text("yes")}, {kCloakVerticesKey, text("YES")}}));
    EXPECT_FALSE(lowerCase->markCenter());
    EXPECT_TRUE(lowerCase->cloakVertices());

    // Six digits are not a full tag, so the number falls back to 0, but the text is kept as it was
    // stored.
    const auto badTag = read(graphicDictionary({{kGraphicIDKey, text("4F2000")}}));
    EXPECT_EQ(badTag->graphicTag(), 0u);
    EXPECT_EQ(badTag->graphicTagString(), QStringLiteral("4F2000"));
    // Hex digits may be lower case, unlike the flags: 4f200000 and 4F200000 both give 0x2F4.
    const auto lowerTag = read(graphicDictionary({{kGraphicIDKey, text("4f200000")}}));
    EXPECT_EQ(lowerTag->graphicTag(), 0x2F4u);

    // Damaged bounds are read as far as they go. The three numbers found are used, the missing
    // height becomes 0, and the bounds still count as valid.
    const auto truncatedBounds = read(graphicDictionary({{kGraphicBoundsKey, text("{{1, 2}, {3")}}));
    EXPECT_EQ(truncatedBounds->storedHiddenBounds(), Rect(1, 2, 3, 0));
    EXPECT_TRUE(truncatedBounds->hiddenBoundsValid());

    // The tag text can be taken straight from a dictionary, without making a graphic from it.
    EXPECT_EQ(CLVGraphic::graphicTagStringFromPropertyListRepresentation(graphicDictionary({{kGraphicIDKey, text("ABCDEF01")}})),
              QStringLiteral("ABCDEF01"));
}

TEST_F(GraphicDictionary, tagTextsStayAsStoredWhetherOrNotTheyAreTheTagsOwn)
{
    // The tag's own text is made when asked for; any other is kept as it came. Either way the
    // text reads, writes and copies back as stored.
    for (const char *stored : {"4F200000", "4f200000", "4F2000", "00000000"}) {
        // The texts cover the upper-case form, its lower-case twin with the same number, a text
        // too short to be a tag, and zero. The last two both give tag 0, so the number alone could
        // not bring the short one back.
        SCOPED_TRACE(stored);
        const auto graphic = read(graphicDictionary({{kGraphicIDKey, text(stored)}}));
        EXPECT_EQ(graphic->graphicTagString(), QString::fromLatin1(stored));
        EXPECT_EQ(graphic->propertyListRepresentation().value(key(kGraphicIDKey)), text(stored));
        EXPECT_EQ(graphic->copyWithZone()->graphicTagString(), QString::fromLatin1(stored));
    }
    // A tag set apart from its text leaves the text as it was; set with its text, they go together.
    const auto graphic = read(graphicDictionary({{kGraphicIDKey, text("4F200000")}}));
    // From here the number and the text differ. The checks below show that graphicWithTagString
    // searches by the text, not by the number.
    graphic->setGraphicTag(0x1234);
    EXPECT_EQ(graphic->graphicTag(), 0x1234u);
    EXPECT_EQ(graphic->graphicTagString(), QStringLiteral("4F200000"));
    EXPECT_EQ(graphic->graphicWithTagString(QStringLiteral("4F200000")), graphic.get());
    // Sets the number and its text in one step. The digits of 0xABCDEF01 read from the lowest up
    // give 10FEDCBA, and the earlier text no longer finds the graphic.
    graphic->setGraphicTagWithItsText(0xABCDEF01);
    EXPECT_EQ(graphic->graphicTagString(), QStringLiteral("10FEDCBA"));
    EXPECT_EQ(graphic->graphicWithTagString(QStringLiteral("10FEDCBA")), graphic.get());
    EXPECT_EQ(graphic->graphicWithTagString(QStringLiteral("4F200000")), nullptr);
    // The text was the tag's own until now, and such a text is made from the number on request.
    // The setter must therefore hold on to it before changing the number, or the text would turn
    // into 70000000.
    graphic->setGraphicTag(7);
    EXPECT_EQ(graphic->graphicTagString(), QStringLiteral("10FEDCBA"));
    // Clearing the text leaves it empty; it does not fall back to a text made from the tag 7.
    graphic->setGraphicTagString(QString());
    EXPECT_TRUE(graphic->graphicTagString().isEmpty());
}

TEST_F(GraphicDictionary, missingStyleKeepsTheUserDefaultMissingShadowTakesTheFactoryOne)
{
    // Both user defaults are made to differ from the factory ones, a line width of 9 and a shadow
    // that is on, so the checks can tell which default a missing key takes.
    CLVMutableGraphicStyle wide;
    wide.setLineWidth(9);
    setUserDefault<CLVGraphicStyle>(std::make_shared<const CLVGraphicStyle>(wide));
    setUserDefault<CLVShadow>(shadowOn());

    const auto graphic = read(graphicDictionary({}));
    // The two attributes follow opposite rules. A missing style leaves the user's default that a
    // new graphic starts with, while a missing shadow replaces it with the factory shadow.
    EXPECT_EQ(graphic->graphicStyle()->lineWidth(), 9);
    EXPECT_EQ(graphic->graphicShadow(), CLVShadow::sharedDefaultDefault());

    // An index text with no store to resolve it leaves what a new graphic has.
    const auto indexed = read(graphicDictionary({{kGraphicShadowKey, text("3")}}));
    // The shadow is on because the user's default is still in place. An unresolved text is thus
    // not handled like a missing key, which would give the factory shadow.
    EXPECT_TRUE(indexed->graphicShadow()->shadowOn());

    // The user defaults are shared by the whole process, so later tests would start with them if
    // they were not cleared. The checks above are all EXPECT, so a failed one still lets this run.
    setUserDefault<CLVGraphicStyle>(nullptr);
    setUserDefault<CLVShadow>(nullptr);
}

TEST_F(GraphicDictionary, unknownClassWritesTheSameDictionaryBack)
{
    // The empty name takes the same path as a name that is not registered.
    for (const char *className : {"CLVFutureKind", ""}) {
        SCOPED_TRACE(className);
        // The lowest digit comes first, so this text is tag 1.
        PlistDictionary stored = graphicDictionary({{kGraphicIDKey, text("10000000")}});
        // A key the program has no meaning for. The placeholder must keep it, or saving a drawing
        // would lose the data.
        stored.insert(QStringLiteral("FutureGeometry"), PlistArray());
        stored.insert(key(kGraphicClassKey), text(className));
        const auto graphic = read(stored);
        ASSERT_TRUE(graphic);
        EXPECT_TRUE(dynamic_cast<UnknownGraphicPlaceholder *>(graphic.get()));
        EXPECT_EQ(graphic->graphicTag(), 1u) << "it keeps its identity in the drawing";
        EXPECT_EQ(graphic->propertyListRepresentation(), stored);
        // The copy has to carry the stored dictionary too, otherwise copying an unknown graphic
        // would empty it.
        EXPECT_EQ(graphic->copyWithZone()->propertyListRepresentation(), stored);
    }
    EXPECT_FALSE(read(PlistDictionary()) == nullptr) << "no class at all is a placeholder too";
    // A placeholder needs a dictionary to hold. Any other value, here a text, gives null, so
    // callers must check the result.
    EXPECT_FALSE(CLVGraphic::graphicWithPropertyListRepresentation(text("CLVGraphic"), nullptr, nullptr));
}

TEST_F(GraphicDictionary, attributesGoThroughTheArchiveStore)
{
    test::FakeArchiveStore store;
    CLVGraphic graphic;
    graphic.setGraphicShadow(shadowOn());
    // While a store is set, the style and shadow are handed to it and only texts go into the
    // dictionary. It is taken away again after writing, because the graphic keeps no ownership of
    // it.
    graphic.setArchiveStoreRef(&store);
    const PlistDictionary written = graphic.propertyListRepresentation();
    graphic.setArchiveStoreRef(nullptr);
    EXPECT_TRUE(written.value(key(kGraphicStyleKey)).isString());
    EXPECT_TRUE(written.value(key(kGraphicShadowKey)).isString());

    // The objects are entered under their class name and the very text that writing produced, so
    // reading with the same store can find them again.
    store.objects[{key(kCLVShadowClassName), written.value(key(kGraphicShadowKey)).toString()}] = graphic.graphicShadow();
    store.objects[{key(kCLVGraphicStyleClassName), written.value(key(kGraphicStyleKey)).toString()}] = graphic.graphicStyle();
    const auto loaded = read(written, &store);
    EXPECT_EQ(loaded->graphicShadow(), graphic.graphicShadow()) << "the very object the store made";
    EXPECT_EQ(loaded->graphicStyle(), graphic.graphicStyle());
    EXPECT_EQ(loaded->archiveStoreRef(), nullptr) << "the store is only borrowed";
}

TEST_F(GraphicDictionary, gradientRule)
{
    test::FakeArchiveStore store;
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Horizontal);
    const auto stored = std::make_shared<const CLVGradientFill>(gradient);
    // Gradients in the version five form are looked up by class name and index together, which is
    // why the dictionary below carries both.
    store.versionFiveObjects[{QStringLiteral("CLVLinearGradient"), QStringLiteral("2")}] = stored;

    PlistDictionary versionFive;
    versionFive.insert(key(kGradientStoreIndexKey), text("2"));
    versionFive.insert(key(kGraphicClassKey), text("CLVLinearGradient"));
    // The comparison is between pointers: the graphic must hold the object from the store, not an
    // equal copy.
    EXPECT_EQ(read(graphicDictionary({{kGradinetFillKey, versionFive}}), &store)->gradientFill(), stored);

    EXPECT_EQ(read(graphicDictionary({}))->gradientFill(), CLVGradientFill::sharedDefaultDefault());
    // The store has nothing under this text, and the gradient becomes null. This differs from a
    // missing key, which gives the shared default, so gradientFillIsOn and the writer both have to
    // cope with a null gradient.
    const auto unresolved = read(graphicDictionary({{kGradinetFillKey, text("7")}}), &store);
    EXPECT_FALSE(unresolved->gradientFill());
    EXPECT_FALSE(unresolved->gradientFillIsOn());
    EXPECT_FALSE(unresolved->propertyListRepresentation().contains(key(kGradinetFillKey)));
}

TEST_F(GraphicDictionary, factoryLendsStoreAndVersionForOneLoad)
{
    test::FakeArchiveStore store;
    // Only the address matters, as the test just compares pointers. There is no drawing version
    // behind it, so nothing may read through this pointer.
    const int versionStandIn = 0;
    const auto *version = reinterpret_cast<const CLVDrawingVersion *>(&versionStandIn);
    PlistDictionary stored = graphicDictionary({});
    stored.insert(key(kGraphicClassKey), text(test::kTestShapeClassName));
    const auto graphic = CLVGraphic::graphicWithPropertyListRepresentation(stored, &store, version);
    // The test shape records the store and version it sees while loading, since both are gone from
    // the graphic by the time the factory returns.
    auto *shape = dynamic_cast<test::TestShape *>(graphic.get());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->storeDuringLoad, &store);
    EXPECT_EQ(shape->versionDuringLoad, version);
    // The outline is built within the same loan, after the dictionary is read or not, but in any
    // case while the version can still be asked for.
    EXPECT_TRUE(shape->outlineBuilt);
    EXPECT_EQ(shape->versionAtOutline, version);
    // Both borrowed pointers are cleared before the graphic is handed out, so it can outlive the
    // store and the version.
    EXPECT_EQ(shape->archiveStoreRef(), nullptr);
    EXPECT_EQ(shape->drawingVersionWeak(), nullptr);
}

TEST_F(GraphicDictionary, resetsAndIdentifiers)
{
    CLVGraphic graphic;
    graphic.setGraphicShadow(shadowOn());
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    graphic.setGradientFill(std::make_shared<const CLVGradientFill>(gradient));
    // Puts the graphic back on the shared default objects, which the pointer comparisons below
    // show, and switches the gradient off.
    graphic.loadNullProperties();
    EXPECT_EQ(graphic.graphicShadow(), CLVShadow::sharedDefaultDefault());
    EXPECT_EQ(graphic.graphicStyle(), CLVGraphicStyle::sharedDefaultDefault());
    EXPECT_FALSE(graphic.gradientFillIsOn());

    // With true, an identifier is made only if there is none. recurseNewUUIDs replaces one that
    // exists, and false removes it.
    graphic.recurseUUID(true);
    ASSERT_TRUE(graphic.graphicUUID());
    const QString first = *graphic.graphicUUID();
    // 32 hex digits and four hyphens, so the text has no braces around it.
    EXPECT_EQ(first.size(), 36);
    graphic.recurseUUID(true);
    EXPECT_EQ(graphic.graphicUUID(), first) << "kept when present";
    graphic.recurseNewUUIDs();
    EXPECT_NE(graphic.graphicUUID(), first);
    graphic.recurseUUID(false);
    EXPECT_FALSE(graphic.graphicUUID());

    // The data holds the attribute's own dictionary and nothing around it, so parsing it gives
    // that dictionary back.
    const QByteArray data = CLVGraphic::dataFromPesistentAttribute(*shadowOn());
    EXPECT_EQ(plistFromData(data), PlistValue(shadowOn()->propertyListRepresentation()));
}

TEST_F(GraphicDictionary, layersLoadedOnWorkerThreadsMatchSequentialLoading)
{
    // Many graphics per layer, several layers at once, as a document loads.
    PlistArray dictionaries;
    for (int i = 0; i < 200; ++i) {
        // The counter is padded to eight decimal digits, which gives each graphic its own valid
        // tag text: 7 becomes 00000007.
        PlistDictionary stored = graphicDictionary({{kGraphicIDKey, PlistValue::string(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')))},
                                                    {kGraphicTransformKey, text("matrix 1 0 0 1 3 4")}});
        // Even entries are test shapes and odd ones plain graphics, so the threads look up two
        // classes at the same time.
        stored.insert(key(kGraphicClassKey), text(i % 2 ? "CLVGraphic" : test::kTestShapeClassName));
        dictionaries.append(stored);
    }
    // Each call makes its own layer and error, and the threads share only the dictionaries, which
    // nobody changes once they are built.
    const auto loadLayer = [&dictionaries] {
        auto layer = std::make_shared<CLVLayer>();
        CLVError error;
        // EXPECT is needed here: ASSERT returns without a value and does not compile in a lambda
        // that returns the layer.
        EXPECT_TRUE(layer->loadLayerGraphicsFromDictionaries(dictionaries, nullptr, nullptr, &error));
        return layer;
    };
    // Writing is main-thread work.
    const auto written = [](const CLVLayer &layer) {
        PlistArray result;
        for (const auto &graphic : layer.graphics())
            result.append(graphic->propertyListRepresentation());
        return result;
    };
    // The reference result is loaded and written on this thread before any other starts.
    const PlistArray sequential = written(*loadLayer());
    // The vector has its full size before the threads start, so the references they hold stay
    // valid, and each thread writes to its own slot.
    std::vector<std::shared_ptr<CLVLayer>> layers(4);
    std::vector<std::thread> loads;
    for (std::shared_ptr<CLVLayer> &layer : layers)
        loads.emplace_back([&layer, &loadLayer] { layer = loadLayer(); });
    // The layers may be read only after every join. A thread that is still joinable when the
    // vector is destroyed would also end the program.
    for (std::thread &load : loads)
        load.join();
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        EXPECT_EQ(written(*layer), sequential);
    // Rules out that the results matched merely because graphics were left out everywhere.
    EXPECT_EQ(sequential.count(), 200);
}

} // namespace
} // namespace velloran
