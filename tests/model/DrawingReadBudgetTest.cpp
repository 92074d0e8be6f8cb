// A small file (or a small paste) that asks for a great deal of geometry or of decoded pattern
// tiles is refused before it is built; drawings whose geometry their size accounts for open as
// before.
#include "attributes/CLVPattern.h"
#include "foundation/DrawingReadBudget.h"
#include "foundation/JsonWriter.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "StreamedSaveSupport.h"
#include "model/document/CLVDocDictOperation.h"
#include "support/DocumentReadRoutes.h"
#include "support/OversizedTiles.h"
#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velloran;
using velloran::test::largeTileHeaderPng;
using velloran::test::patternWithTile;

namespace {

PlistDictionary polygon(int sides)
{
    PlistDictionary graphic;
    graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVEquilateralPolygon")));
    graphic.insert(QStringLiteral("StellateNumberSides"), PlistValue::string(QString::number(sides)));
    graphic.insert(QStringLiteral("StellateCenter"), PlistValue::string(QStringLiteral("{50, 50}")));
    graphic.insert(QStringLiteral("StellateRadius"), PlistValue::string(QStringLiteral("40")));
    return graphic;
}

// One layer of count polygons, the last inside a group so that nested members count too.
PlistDictionary drawingOfPolygons(int count, int sides)
{
    PlistArray graphics;
    for (int i = 0; i + 1 < count; ++i)
        graphics.append(PlistValue(polygon(sides)));
    PlistArray members;
    members.append(PlistValue(polygon(sides)));
    PlistDictionary group;
    group.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVGroup")));
    group.insert(QStringLiteral("GroupGraphics"), PlistValue(members));
    graphics.append(PlistValue(group));
    PlistDictionary layer;
    layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Plan")));
    layer.insert(QStringLiteral("GraphicsList"), PlistValue(graphics));
    PlistArray layers;
    layers.append(PlistValue(layer));
    PlistDictionary drawing;
    drawing.insert(QStringLiteral("CLVLayersList"), PlistValue(layers));
    return drawing;
}

// One layer of graphics, inPlace of them with the pattern in their own dictionaries, and an
// archive store holding stored copies of it.
PlistDictionary drawingOfPatterns(const PlistDictionary &pattern, int inPlace, int stored)
{
    PlistArray graphics;
    for (int i = 0; i < std::max(inPlace, 1); ++i) {
        PlistDictionary graphic = polygon(6);
        if (i < inPlace)
            graphic.insert(QStringLiteral("GraphicPattern"), PlistValue(pattern));
        graphics.append(PlistValue(graphic));
    }
    PlistDictionary layer;
    layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Plan")));
    layer.insert(QStringLiteral("GraphicsList"), PlistValue(graphics));
    PlistArray layers;
    layers.append(PlistValue(layer));
    PlistDictionary drawing;
    drawing.insert(QStringLiteral("CLVLayersList"), PlistValue(layers));
    if (stored > 0)
        drawing.insert(QStringLiteral("ArchiveMatchStore"), PlistValue(test::archiveStoreOfPatterns(pattern, stored)));
    return drawing;
}

TEST(DrawingReadBudget, ScalesWithTheFileWithinTheMemoryLimit)
{
    const std::uint64_t gib = std::uint64_t{1} << 30;
    EXPECT_EQ(DrawingReadBudget::bytesForFile(0, 64 * gib), DrawingReadBudget::kFloorBytes);
    EXPECT_EQ(DrawingReadBudget::bytesForFile(150'000'000, 64 * gib), DrawingReadBudget::kFloorBytes + std::uint64_t{150'000'000} * 64);
    EXPECT_EQ(DrawingReadBudget::bytesForFile(150'000'000, 8 * gib), 4 * gib);
    EXPECT_EQ(DrawingReadBudget::bytesForFile(~std::uint64_t{0}, 8 * gib), 4 * gib);

    DrawingReadBudget budget(100);
    EXPECT_TRUE(budget.take(60));
    EXPECT_FALSE(budget.take(41));
    // Once spent it stays spent, so that no later graphic is built.
    EXPECT_FALSE(budget.take(1));
    EXPECT_TRUE(budget.spent());
    EXPECT_EQ(budget.usedBytes(), 60u);
}

TEST(DrawingReadBudget, ExpandingPolygonsAreRefusedAndHonestOnesRead)
{
    registerGraphicClass(CLVEquilateralPolygon::staticGraphicClass());
    registerGraphicClass(CLVGroup::staticGraphicClass());
    struct Case {
        const char *name;
        int count;
        int sides;
        std::uint64_t fileBytes;
        bool opens;
    };
    const Case cases[] = {
        // 500 polygons of 100,000 sides from 60 kB: 2.4 GB of geometry asked for.
        {"expanding", 500, 100000, 60'000, false},
        {"one large polygon in a small file", 1, 100000, 300, true},
        {"many small polygons", 2000, 12, 600'000, true},
        // A larger file may build in proportion: beyond the floor, within its share.
        {"larger file of large polygons", 40, 100000, 2'000'000, true},
        {"the same from a small file", 40, 100000, 2'000, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const PlistDictionary drawing = drawingOfPolygons(row.count, row.sides);
        CLVDocument document;
        CLVError error;
        const CLVDocument::LayerList layers = document.layersFromDocumentDictionary(drawing, &error, row.fileBytes);
        EXPECT_EQ(!layers.empty(), row.opens) << error.failureReason().toStdString();
        EXPECT_EQ(error.code(), row.opens ? CLVErrorCode::None : CLVErrorCode::DrawingTooLarge);
        // The routes that copy without building judge it the same way.
        const std::shared_ptr<DrawingReadBudget> budget = CLVDocument::readBudgetForFileBytes(row.fileBytes);
        CLVError scanned;
        EXPECT_EQ(CLVGraphic::storedGraphicsFitReadBudget(PlistValue(drawing), *budget, &scanned), row.opens);
        EXPECT_EQ(scanned.code(), error.code());
    }
}

TEST(DrawingReadBudget, BothOpenRoutesRefuseAnExpandingFile)
{
    registerGraphicClass(CLVEquilateralPolygon::staticGraphicClass());
    registerGraphicClass(CLVGroup::staticGraphicClass());
    QByteArray json;
    ASSERT_TRUE(jsonDataWithDictionary(drawingOfPolygons(500, 100000), json, nullptr));
    ASSERT_LT(json.size(), 100000);
    QTemporaryDir folder;
    const test::RouteOutcome window = test::openThroughWindowRoute(json, FileTypeCode::NativeJSON);
    const test::RouteOutcome windowless =
        test::openThroughWindowlessRoute(json, FileTypeCode::NativeJSON, folder.filePath(QStringLiteral("expanding.vlojson")));
    EXPECT_FALSE(window.dump);
    EXPECT_FALSE(windowless.dump);
    EXPECT_EQ(window.error.code(), CLVErrorCode::DrawingTooLarge);
    EXPECT_EQ(windowless.error.code(), CLVErrorCode::DrawingTooLarge);
}

// A pattern tile is charged by its header before it is decoded, in either stored form; a tile the
// budget refuses (or whose header declares more than its bytes hold) is not decoded and keeps its
// bytes.
TEST(DrawingReadBudget, PatternTilesAreChargedBeforeTheyAreDecoded)
{
    const QByteArray small = test::pngTileBytes(1024, 1024, qRgb(10, 200, 30));
    {
        DrawingReadBudget budget(std::uint64_t{8} << 20);
        const CLVPattern pattern(patternWithTile(kPNGImagePatternKey, small), &budget);
        EXPECT_EQ(pattern.imageSizePattern(), (Size{1024, 1024}));
        EXPECT_EQ(budget.usedBytes(), std::uint64_t{4} << 20);
    }
    struct Case {
        const char *name;
        const char *key;
        QByteArray tile;
        // A header whose file cannot hold what it declares is refused as damaged before the
        // budget is asked; a whole tile too large for the budget spends it.
        bool spendsTheBudget;
    };
    const Case cases[] = {
        {"image data", kPNGImagePatternKey, largeTileHeaderPng(4096), false},
        {"older archived image", kImagePatternKey, test::archivedEmbeddedBitmap(largeTileHeaderPng(4096)), false},
        {"decodable image data", kPNGImagePatternKey, small, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        DrawingReadBudget budget(std::uint64_t{2} << 20);
        const CLVPattern pattern(patternWithTile(row.key, row.tile), &budget);
        EXPECT_EQ(budget.spent(), row.spendsTheBudget);
        EXPECT_EQ(budget.usedBytes(), 0u);
        EXPECT_EQ(pattern.imageSizePattern(), (Size{0, 0}));
        // The scan that builds nothing charges the same tile.
        DrawingReadBudget scan(std::uint64_t{2} << 20);
        EXPECT_FALSE(CLVPattern::chargeStoredTiles(patternWithTile(row.key, row.tile), scan));
    }
}

TEST(DrawingReadBudget, DrawingsOfLargeTilesAreRefusedWhereverTheTilesAre)
{
    registerGraphicClass(CLVEquilateralPolygon::staticGraphicClass());
    const PlistDictionary large = patternWithTile(kPNGImagePatternKey, largeTileHeaderPng(4096));
    struct Case {
        const char *name;
        int inPlace;
        int stored;
        std::uint64_t fileBytes;
        bool opens;
    };
    // Each tile is 64 MB decoded, against a budget of 128 MB and 64 bytes per byte of the file.
    const Case cases[] = {
        {"one tile in place", 1, 0, 2'000, true},
        {"one tile in the store", 0, 1, 2'000, true},
        {"three tiles in place", 3, 0, 2'000, false},
        {"three tiles in the store", 0, 3, 2'000, false},
        {"tiles in place and in the store", 2, 2, 2'000, false},
        {"three tiles from a larger file", 3, 0, 2'000'000, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const PlistDictionary drawing = drawingOfPatterns(large, row.inPlace, row.stored);
        CLVDocument document;
        CLVError error;
        const CLVDocument::LayerList layers = document.layersFromDocumentDictionary(drawing, &error, row.fileBytes);
        EXPECT_EQ(!layers.empty(), row.opens) << error.failureReason().toStdString();
        EXPECT_EQ(error.code(), row.opens ? CLVErrorCode::None : CLVErrorCode::DrawingTooLarge);
        const std::optional<PlistArray> layerDictionaries = CLVDocument::layerDictionariesOfDocumentDictionary(drawing, nullptr);
        ASSERT_TRUE(layerDictionaries);
        CLVError scanned;
        EXPECT_EQ(CLVDocument::layersFitReadBudget(drawing, *layerDictionaries, row.fileBytes, &scanned), row.opens);
        EXPECT_EQ(scanned.code(), error.code());
    }
}

// Sets the document memory limit for the scope, so that a budget is small enough for a few
// modest graphics to exceed it; the limit the process had is put back after.
class DocMemoryLimitScope {
public:
    explicit DocMemoryLimitScope(int megabytes)
        : had_(qEnvironmentVariableIsSet(kDocMemoryLimitVariable))
        , before_(qgetenv(kDocMemoryLimitVariable))
    {
        qputenv(kDocMemoryLimitVariable, QByteArray::number(megabytes));
    }
    ~DocMemoryLimitScope()
    {
        if (had_)
            qputenv(kDocMemoryLimitVariable, before_);
        else
            qunsetenv(kDocMemoryLimitVariable);
    }
    DocMemoryLimitScope(const DocMemoryLimitScope &) = delete;
    DocMemoryLimitScope &operator=(const DocMemoryLimitScope &) = delete;

private:
    bool had_;
    QByteArray before_;
};

// A drawing opened from another form and copied out with its layers made a graphic at a time is
// judged as its dictionary built whole is: by the geometry its graphics ask for and by the tiles
// of their patterns, whether written in place (flat) or through the archive store; and what it
// passes is the whole dictionary's bytes.
TEST(DrawingReadBudget, AStreamedCopyIsJudgedAsTheWholeDictionary)
{
    registerGraphicClass(CLVEquilateralPolygon::staticGraphicClass());
    registerGraphicClass(CLVGroup::staticGraphicClass());
    struct Case {
        const char *name;
        int count;
        int sides;
        // A tile of this side in every graphic's pattern (4 bytes a pixel decoded); none at 0.
        int tileSide;
        bool flat;
        bool fits;
    };
    // Under a 4 MB limit the budget is 2 MiB: 43,690 path elements, or a tile of 2 MiB.
    const Case cases[] = {
        {"polygons within the budget", 4, 10000, 0, false, true},
        {"polygons past it", 5, 10000, 0, false, false},
        {"polygons past it, written flat", 5, 10000, 0, true, false},
        {"a small tile through the store", 2, 6, 16, false, true},
        {"a large tile through the store", 2, 6, 1024, false, false},
        {"a large tile in place", 2, 6, 1024, true, false},
    };
    constexpr std::uint64_t kFileBytes = 1000;
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        CLVDocument document;
        CLVError readError;
        document.setLayers(document.layersFromDocumentDictionary(drawingOfPolygons(row.count, row.sides), &readError));
        ASSERT_TRUE(readError.isNull()) << readError.failureReason().toStdString();
        if (row.tileSide > 0) {
            const auto pattern = std::make_shared<const CLVPattern>(
                patternWithTile(kPNGImagePatternKey, largeTileHeaderPng(row.tileSide)));
            for (const std::shared_ptr<CLVGraphic> &graphic : document.graphicsForAllInstanciatedLayersIncludeGuides(false))
                graphic->setGraphicPattern(pattern);
        }
        if (row.flat)
            document.setDocumentSerialization(kDocumentSerializationFlat);
        const DocMemoryLimitScope limit(4);
        PlistDictionary whole = document.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
        const std::optional<PlistArray> layers = CLVDocument::layerDictionariesOfDocumentDictionary(whole, nullptr);
        ASSERT_TRUE(layers);
        CLVError wholeError;
        EXPECT_EQ(CLVDocument::layersFitReadBudget(whole, *layers, kFileBytes, &wholeError), row.fits);
        CLVError streamedError;
        std::optional<PlistStreamedValue> streamed =
            document.streamedDocumentDictionaryWithinReadBudget(FileTypeCode::NativeXML, kFileBytes, &streamedError);
        EXPECT_EQ(streamed.has_value(), row.fits) << streamedError.failureReason().toStdString();
        EXPECT_EQ(streamedError.code(), wholeError.code());
        EXPECT_EQ(streamedError.failureReason(), wholeError.failureReason());
        if (!streamed)
            continue;
        test::fixStreamedSaveStamps(whole);
        PlistDictionary root = streamed->value.toDictionary();
        test::fixStreamedSaveStamps(root);
        streamed->value = PlistValue(root);
        ByteArraySink wholeBytes;
        ByteArraySink streamedBytes;
        ASSERT_TRUE(plistWrite(PlistValue(whole), PlistFormat::Xml, wholeBytes));
        ASSERT_TRUE(plistWriteStreamed(*streamed, PlistFormat::Xml, streamedBytes));
        const QByteArray wholeText = wholeBytes.takeBytes();
        EXPECT_TRUE(wholeText == streamedBytes.takeBytes());
        EXPECT_EQ(wholeText.count("<key>GraphicsList</key>"), 1);
    }
}

// The window's open reads the drawing's archive store too, within the same budget: a graphic
// whose pattern is kept in the store shows it, as in the windowless open, and a store of tiles
// beyond the budget is refused by both.
TEST(DrawingReadBudget, BothOpenRoutesReadTheStoreWithinTheBudget)
{
    registerGraphicClass(CLVEquilateralPolygon::staticGraphicClass());
    PlistDictionary shared = drawingOfPatterns(patternWithTile(kPNGImagePatternKey, test::pngTileBytes(16, 8, qRgb(0, 0, 255))), 0, 1);
    PlistArray layers = shared.value(QStringLiteral("CLVLayersList")).toArray();
    PlistDictionary layer = layers.at(0).toDictionary();
    PlistArray graphics = layer.value(QStringLiteral("GraphicsList")).toArray();
    PlistDictionary graphic = graphics.at(0).toDictionary();
    graphic.insert(QStringLiteral("GraphicPattern"), PlistValue::string(QStringLiteral("1")));
    graphics.replace(0, PlistValue(graphic));
    layer.insert(QStringLiteral("GraphicsList"), PlistValue(graphics));
    layers.replace(0, PlistValue(layer));
    shared.insert(QStringLiteral("CLVLayersList"), PlistValue(layers));

    QTemporaryDir folder;
    for (const auto &[drawing, opens] : {std::pair{shared, true},
                                         std::pair{drawingOfPatterns(patternWithTile(kPNGImagePatternKey, largeTileHeaderPng(4096)), 0, 3), false}}) {
        SCOPED_TRACE(opens ? "a shared pattern" : "a store of large tiles");
        QByteArray json;
        ASSERT_TRUE(jsonDataWithDictionary(drawing, json, nullptr));
        auto document = std::make_shared<CLVDocument>();
        {
            test::FakeLoadTimers timers;
            document->setLoadTimerSource(&timers);
            CLVError error;
            ASSERT_EQ(document->readFromFileWrapper(DocFileWrapper::withContents(json), typeNameForFileType(FileTypeCode::NativeJSON), &error), opens)
                << error.failureReason().toStdString();
            if (!opens) {
                EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
                const test::RouteOutcome windowless = test::openThroughWindowlessRoute(
                    json, FileTypeCode::NativeJSON, folder.filePath(QStringLiteral("tiles.vlojson")));
                EXPECT_FALSE(windowless.dump);
                EXPECT_EQ(windowless.error.code(), CLVErrorCode::DrawingTooLarge);
                continue;
            }
            const std::optional<PlistDictionary> dictionary = document->documentDictionary();
            ASSERT_TRUE(dictionary);
            document->loadPrimaryProperties(*dictionary);
            document->instantiateGraphics();
            document->prepareLayers();
            timers.runAll([&document] { document->docOperationQueue().waitUntilAllOperationsAreFinished(); });
        }
        ASSERT_EQ(document->docLoadPhase(), kDocLoadPhaseLoaded);
        const CLVDocument::GraphicList loaded = document->graphicsForAllInstanciatedLayersIncludeGuides(false);
        ASSERT_EQ(loaded.size(), 1u);
        ASSERT_NE(loaded.front()->graphicPattern(), nullptr);
        EXPECT_EQ(loaded.front()->graphicPattern()->imageSizePattern(), (Size{16, 8}));
        EXPECT_TRUE(loaded.front()->graphicPattern()->patternFill());
    }
}

// Pasted graphics are judged by the size of the data they came in, as a file is: beyond its
// budget nothing is read, nothing of the data enters the drawing, and the error says so.
TEST(DrawingReadBudget, PastesBeyondTheirBudgetChangeNothing)
{
    registerGraphicClass(CLVEquilateralPolygon::staticGraphicClass());
    registerGraphicClass(CLVGroup::staticGraphicClass());
    const auto pasteOf = [](const PlistDictionary &drawing) {
        PlistDictionary paste;
        const PlistDictionary layer = drawing.value(QStringLiteral("CLVLayersList")).toArray().at(0).toDictionary();
        paste.insert(QStringLiteral("GraphicsList"), layer.value(QStringLiteral("GraphicsList")));
        if (drawing.contains(QStringLiteral("ArchiveMatchStore")))
            paste.insert(QStringLiteral("ArchiveMatchStore"), drawing.value(QStringLiteral("ArchiveMatchStore")));
        PlistDictionary shared;
        shared.insert(QStringLiteral("SharedDataTagPeek"), PlistValue::string(QStringLiteral("pdf-1")));
        PlistArray sharedList;
        sharedList.append(PlistValue(shared));
        paste.insert(QStringLiteral("SharedDataArchiveArray"), PlistValue(sharedList));
        return paste;
    };
    const PlistDictionary large = patternWithTile(kPNGImagePatternKey, largeTileHeaderPng(4096));
    struct Case {
        const char *name;
        PlistDictionary paste;
        std::size_t graphics;
    };
    const Case cases[] = {
        {"polygons of many sides", pasteOf(drawingOfPolygons(30, 100000)), 30},
        {"tiles in place", pasteOf(drawingOfPatterns(large, 3, 0)), 3},
        {"tiles in the store", pasteOf(drawingOfPatterns(large, 1, 3)), 1},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        CLVDocument document;
        CLVError error;
        EXPECT_TRUE(document.graphicsFromDocumentDictionary(row.paste, &error, 2'000).empty());
        EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
        EXPECT_EQ(error.description(), QStringLiteral("The graphics could not be pasted."));
        EXPECT_FALSE(document.sharedDataArray() && !document.sharedDataArray()->empty());
        // From data large enough to account for them they are pasted, with their shared data.
        CLVError none;
        EXPECT_EQ(document.graphicsFromDocumentDictionary(row.paste, &none, 40'000'000).size(), row.graphics);
        EXPECT_TRUE(none.isNull());
        ASSERT_TRUE(document.sharedDataArray());
        EXPECT_EQ(document.sharedDataArray()->size(), 1u);
    }
}

} // namespace
