// A small file that asks for a great deal of geometry is refused before it is built; drawings
// whose geometry their size accounts for open as before.
#include "foundation/JsonWriter.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/DrawingReadBudget.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/arcs/CLVEquilateralPolygon.h"
#include "support/DocumentReadRoutes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velloran;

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

} // namespace
