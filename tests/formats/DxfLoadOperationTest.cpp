// The DXF load operation as the document reader finds it: registered for DXF files, it reads a
// file into the drawing's paper layer, or refuses it with the reader's error; the memory its
// pairs may take comes from the document memory limit.
#include "formats/dxf/CLVDocDXFOperation.h"
#include "formats/dxf/entities/DXFTextCapitals.h"
#include "formats/DXFBuildSupport.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVBoundsAnalysis.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/ErrorCatalogue.h"
#include "model/document/DocReaderRegistry.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace velloran {
namespace {

struct LoadResult {
    std::optional<PlistDictionary> dictionary;
    CLVError error;
    bool analysis = false;
};

LoadResult load(const QByteArray &bytes)
{
    auto op = makeDocReaderOperation({FileTypeCode::DXF, DocFileWrapper::withContents(bytes), QString(), 0, 0});
    EXPECT_TRUE(op);
    if (!op)
        return {};
    op->waitUntilFinished();
    return {op->docDict(), op->docDictionaryError(), op->dxfBoundsAnalysis() != nullptr};
}

class DxfLoadOperation : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerDxfDocReader();
    }
    void TearDown() override { registerDocReaderFactory(FileTypeCode::DXF, {}); }
};

} // namespace

TEST_F(DxfLoadOperation, AFileOpensAsItsPaperLayer)
{
    QFile file(test::testDataPath(QStringLiteral("dxf/empty-r2000.dxf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const LoadResult result = load(file.readAll());
    ASSERT_TRUE(result.dictionary) << result.error.description().toStdString();
    EXPECT_TRUE(result.error.isNull());
    EXPECT_TRUE(result.analysis) << "every read drawing comes with its import analysis";
    const PlistArray layers = result.dictionary->value(QString::fromLatin1(kLayersListKey)).toArray();
    ASSERT_EQ(layers.count(), 1);
    // The drawing's one layer keeps the name the file gives it.
    EXPECT_EQ(layers.at(0).toDictionary().value(QStringLiteral("LayerName")).toString(), QStringLiteral("0"));
}

// The number of graphics on the layers of a loaded drawing.
std::size_t loadedGraphics(const PlistDictionary &dictionary)
{
    std::size_t count = 0;
    for (const PlistValue &layer : dictionary.value(QString::fromLatin1(kLayersListKey)).toArray())
        count += std::size_t(layer.toDictionary().value(QStringLiteral("GraphicsList")).toArray().count());
    return count;
}

QByteArray dxfRows(const std::vector<std::pair<int, const char *>> &rows)
{
    QByteArray out;
    for (const auto &[code, value] : rows)
        out += QByteArray::number(code) + '\n' + value + '\n';
    return out;
}

QByteArray dxfLines(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += dxfRows({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "10"}});
    return out;
}

TEST_F(DxfLoadOperation, TextsKeepTheirHeightWhenTheirStylesFontIsNotInstalled)
{
    // A CAD program's "Standard" style names its shape font "txt"; 10 mm high texts have capitals
    // 28.35 points tall in the font standing in for it, not the base text font's 12-point size.
    const QByteArray text = dxfRows({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, "4"}, {0, "ENDSEC"},
                                     {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}, {70, "1"},
                                     {0, "STYLE"}, {2, "Standard"}, {70, "0"}, {40, "0"}, {41, "1"}, {3, "txt"},
                                     {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                                     {0, "TEXT"}, {8, "0"}, {10, "10"}, {20, "20"}, {40, "10"}, {7, "Standard"}, {1, "TEN"},
                                     {0, "MTEXT"}, {8, "0"}, {10, "10"}, {20, "60"}, {40, "10"}, {7, "Standard"},
                                     {71, "1"}, {72, "5"}, {11, "1"}, {21, "0"}, {1, "MTEN"},
                                     {0, "ENDSEC"}, {0, "EOF"}});
    const LoadResult result = load(text);
    ASSERT_TRUE(result.dictionary) << result.error.failureReason().toStdString();
    int texts = 0;
    for (const PlistValue &layer : result.dictionary->value(QString::fromLatin1(kLayersListKey)).toArray()) {
        for (const PlistValue &graphic : layer.toDictionary().value(QStringLiteral("GraphicsList")).toArray()) {
            const PlistDictionary font = graphic.toDictionary()
                                             .value(QStringLiteral("AttributedText")).toDictionary()
                                             .value(QStringLiteral("TextAttribute")).toDictionary()
                                             .value(QStringLiteral("Font")).toDictionary();
            if (font.isEmpty())
                continue;
            ++texts;
            QString family = font.value(QStringLiteral("Family")).toString();
            if (family.isEmpty())
                family = font.value(QStringLiteral("Name")).toString();
            ASSERT_FALSE(family.isEmpty());
            EXPECT_NEAR(font.value(QStringLiteral("Size")).toString().toDouble() * dxfCapitalShare(QFont(family)),
                        10 / 25.4 * 72, 0.05);
            // Neither text turns: the MTEXT's direction vector is along x.
            EXPECT_FALSE(graphic.toDictionary().contains(QStringLiteral("RotationRadians")));
        }
    }
    EXPECT_EQ(texts, 2);
    QCoreApplication::processEvents();
}

TEST_F(DxfLoadOperation, EveryEntityReadIsKeptAndAFileThatYieldsNothingIsRefusedWithItsReason)
{
    const QByteArray entities = dxfRows({{0, "SECTION"}, {2, "ENTITIES"}});
    const QByteArray end = dxfRows({{0, "ENDSEC"}, {0, "EOF"}});
    const QByteArray twoLines = entities + dxfLines(2) + dxfRows({{0, "ENDSEC"}});
    const struct {
        const char *what;
        QByteArray bytes;
        int graphics;       // -1: refused
        const char *reason; // a part of the refusal's reason
    } rows[] = {
        {"two ENTITIES sections", entities + dxfLines(2) + dxfRows({{0, "ENDSEC"}}) + entities + dxfLines(1) + end, 3, ""},
        {"cut short inside the last ENDSEC", twoLines.left(twoLines.size() - 3), 2, ""},
        {"a section without its end", entities + dxfLines(2), 2, ""},
        {"63 texts and no EOF", [&] {
             QByteArray texts = entities;
             for (int i = 0; i < 63; ++i)
                 texts += dxfRows({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "5"}, {1, "T"}});
             return texts;
         }(), 63, ""},
        {"an empty file", QByteArray(), -1, "empty (0 bytes)"},
        {"a section cut short before any entity", entities, -1, "without its \"EOF\""},
        {"binary DXF and garbage", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + QByteArray(300, '\x7f'), -1,
         "binary DXF"},
        {"entities none of which draws", entities + dxfRows({{0, "IMAGE"}, {8, "0"}, {10, "0"}, {20, "0"}}) + end, -1,
         "IMAGE"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const LoadResult result = load(row.bytes);
        if (row.graphics < 0) {
            EXPECT_FALSE(result.dictionary);
            EXPECT_EQ(result.error.code(), CLVErrorCode::DXFParse);
            EXPECT_TRUE(result.error.failureReason().contains(QLatin1String(row.reason)))
                << result.error.failureReason().toStdString();
            continue;
        }
        ASSERT_TRUE(result.dictionary) << result.error.failureReason().toStdString();
        EXPECT_EQ(loadedGraphics(*result.dictionary), std::size_t(row.graphics));
        // A file cut short opens with what was read, and its notice says where it ends.
        if (row.bytes.endsWith("EOF\n")) {
            EXPECT_TRUE(result.error.isNull()) << result.error.description().toStdString();
        } else {
            EXPECT_EQ(result.error.code(), CLVErrorCode::DXFCutShortNotice);
            EXPECT_TRUE(isDrawingLoadNotice(result.error));
            EXPECT_TRUE(result.error.description().contains(
                QStringLiteral("ends at line %1,").arg(row.bytes.count('\n') + (row.bytes.endsWith('\n') ? 0 : 1))))
                << result.error.description().toStdString();
        }
    }
    // A complete file without entities is an empty drawing, not a fault.
    EXPECT_TRUE(load(entities + end).dictionary);
    // The reads hand their tags back to the application's counter once events run.
    QCoreApplication::processEvents();
}

TEST_F(DxfLoadOperation, UnreadableFilesAreRefusedWithTheReadersError)
{
    const LoadResult tooLong = load(QByteArray("0\nSECTION\n2\nHEADER\n9\n") + QByteArray(4094, 'x') + "\n0\nEOF\n");
    EXPECT_FALSE(tooLong.dictionary);
    EXPECT_EQ(tooLong.error.code(), CLVErrorCode::DXFParse);
    EXPECT_TRUE(tooLong.error.recoverySuggestion().contains(QStringLiteral("line number 6 too long")));

    // Millions of tiny pairs under a small memory limit stop with the too-large refusal.
    setenv(kDocMemoryLimitVariable, "48", 1);
    QByteArray tiny;
    tiny.reserve(12'000'000);
    while (tiny.size() < 12'000'000)
        tiny += "0\nA\n";
    const LoadResult tooLarge = load(tiny);
    unsetenv(kDocMemoryLimitVariable);
    EXPECT_FALSE(tooLarge.dictionary);
    EXPECT_EQ(tooLarge.error.code(), CLVErrorCode::DrawingTooLarge);
}

TEST_F(DxfLoadOperation, GraphicsOpenOnTheirLayersLoadedInTheDrawingsUnitsTaggedFromTheReadsTag)
{
    // Entities that name no layer lie on layer "0"; millimetre units.
    const QByteArray text = test::dxfFile(test::dxfText("0 LINE;10 0;20 0;11 1;21 1;0 3DFACE;10 0;20 0;0 CIRCLE;10 0;20 0;40 1"),
                                          {}, test::dxfText("9 $INSUNITS;70 4"));
    auto op = makeDocReaderOperation({FileTypeCode::DXF, DocFileWrapper::withContents(text), QString(), 0x1000, 0});
    ASSERT_TRUE(op);
    op->waitUntilFinished();
    std::optional<CLVDocDictOperation::BuiltDrawing> built = op->takeBuiltDrawing();
    ASSERT_TRUE(built) << op->docDictionaryError().description().toStdString();
    ASSERT_EQ(built->layers.size(), 2u);
    EXPECT_EQ(built->layers[0]->layerName(), QStringLiteral("0"));
    EXPECT_EQ(built->layers[1]->layerName(), QStringLiteral("Paper"));
    for (const auto &layer : built->layers) {
        EXPECT_TRUE(layer->layerLoaded());
        EXPECT_EQ(layer->clvScale().units().units(), int(kUnitsMillimeters));
    }
    const auto &graphics = built->layers[0]->graphics();
    ASSERT_EQ(graphics.size(), 2u) << "the face, a kind read but not drawn, builds nothing";
    EXPECT_EQ(graphics[0]->graphicTag(), 0x1001u);
    EXPECT_EQ(graphics[1]->graphicTag(), 0x1002u);
    EXPECT_EQ(graphics[0]->graphicLayer(), built->layers[0].get());
    // The import analysis counts those graphics, over their joined bounds.
    const std::shared_ptr<CLVBoundsAnalysis> analysis = op->dxfBoundsAnalysis();
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->expandedGraphicCount(), graphics.size());
    EXPECT_EQ(analysis->fullEnclosingBounds(), unionRectWithLines(graphics[0]->hiddenBounds(), graphics[1]->hiddenBounds()));
    EXPECT_EQ(analysis->binsAcross(), kBoundsAnalysisShortSideBins);
    EXPECT_EQ(analysis->maxCount(), 2u) << "the circle and the line meet in the bin of their corner";
    // Several layers open all shown, the layers drawer open.
    const PlistDictionary windowState = built->settings.value(QStringLiteral("CLVWindowState")).toDictionary();
    EXPECT_EQ(windowState.value(QStringLiteral("LayerSelect")).toString(), QStringLiteral("Show Others"));
    EXPECT_EQ(std::static_pointer_cast<CLVDocDXFOperation>(op)->nextGraphicTag(), 0x1002u);
    // The application's counter moves on past the two tags once the main thread runs.
    const std::uint32_t counter = graphicTagCounter();
    QCoreApplication::processEvents();
    EXPECT_EQ(graphicTagCounter(), counter + 2);
}

TEST_F(DxfLoadOperation, GraphicsBeyondTheMemoryBoundRefuseTheFile)
{
    // Ten levels of ten inserts: far more graphics than a third of 48 MB holds.
    QByteArray blocks = test::dxfText("0 BLOCK;2 L0;10 0;20 0;0 LINE;10 0;20 0;11 1;21 0;0 ENDBLK");
    for (int level = 1; level <= 10; ++level) {
        blocks += "0\nBLOCK\n2\nL" + QByteArray::number(level) + "\n10\n0\n20\n0\n";
        for (int i = 0; i < 10; ++i)
            blocks += "0\nINSERT\n2\nL" + QByteArray::number(level - 1) + "\n10\n" + QByteArray::number(i) + "\n20\n0\n";
        blocks += test::dxfText("0 ENDBLK");
    }
    setenv(kDocMemoryLimitVariable, "48", 1);
    const LoadResult result = load(test::dxfFile(test::dxfText("0 INSERT;2 L10;10 0;20 0"), blocks));
    unsetenv(kDocMemoryLimitVariable);
    EXPECT_FALSE(result.dictionary);
    EXPECT_EQ(result.error.code(), CLVErrorCode::DrawingTooLarge);
    // The refusal names the blocks inserted within one another, not the computer's memory.
    EXPECT_TRUE(result.error.failureReason().contains(QLatin1String("blocks inserted within one another")))
        << result.error.failureReason().toStdString();
    // It names how many graphics the memory holds (a third of 48 MB at 2 kB a graphic), not how
    // many were counted before the refusal, none when the count alone refuses.
    EXPECT_TRUE(result.error.failureReason().contains(QLatin1String("more than the 8192 graphics")))
        << result.error.failureReason().toStdString();
}

} // namespace velloran
