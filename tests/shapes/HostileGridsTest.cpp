// Stored grids whose numbers ask for endless or enormous lattices: bounds near the largest
// double, an extension far past the triangles, a grid far from the origin whose step no longer
// moves a line. Each reads within a moment of processor time and either builds a lattice within
// the caps or is refused as too large; what the read's budget is charged covers what is built.
#include "foundation/DrawingReadBudget.h"
#include "foundation/JsonReader.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/gridshapes/CLVGridRect.h"
#include "model/gridshapes/CLVHexGrid.h"
#include "model/layer/CLVLayer.h"
#include "support/ProcessorTime.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

PlistDictionary storedDrawing(const char *name, qint64 &bytes)
{
    QFile file(test::testDataPath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray data = file.readAll();
    bytes = data.size();
    PlistDictionary drawing;
    EXPECT_TRUE(jsonDictionaryWithData(data, drawing)) << name;
    return drawing;
}

Index latticeElements(CLVGraphic &graphic)
{
    Index elements = 0;
    if (auto *hex = graphicOfKind<CLVHexGrid>(&graphic))
        elements += hex->hexGridPathForDrawing().elementCount();
    if (auto *grid = graphicOfKind<CLVGridRect>(&graphic))
        elements += grid->vGridPathForDrawing().elementCount() + grid->hGridPathForDrawing().elementCount();
    return elements;
}

TEST(HostileGrids, storedNumbersNeverMakeAnEndlessOrUnchargedLattice)
{
    registerGraphicClass(CLVHexGrid::staticGraphicClass());
    registerGraphicClass(CLVGridRect::staticGraphicClass());
    const char *files[] = {"hex-grid-far-bounds.vlojson", "hex-grid-extend.vlojson", "grid-rect-far-out.vlojson"};
    for (const char *name : files) {
        SCOPED_TRACE(name);
        qint64 bytes = 0;
        const PlistDictionary drawing = storedDrawing(name, bytes);
        const std::int64_t start = test::processCpuMilliseconds();
        CLVDocument document;
        CLVError error;
        const CLVDocument::LayerList layers = document.layersFromDocumentDictionary(drawing, &error, bytes);
        EXPECT_LT(test::processCpuMilliseconds() - start, 5000);
        if (layers.empty()) {
            EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
            continue;
        }
        // What the read was charged for covers every element built.
        const std::shared_ptr<DrawingReadBudget> budget = CLVDocument::readBudgetForFileBytes(std::uint64_t(bytes));
        CLVError scanned;
        ASSERT_TRUE(CLVGraphic::storedGraphicsFitReadBudget(PlistValue(drawing), *budget, &scanned));
        Index built = 0;
        for (const auto &layer : layers) {
            for (const auto &graphic : layer->graphics())
                built += latticeElements(*graphic);
        }
        EXPECT_LE(std::uint64_t(built) * DrawingReadBudget::kBytesPerPathElement, budget->usedBytes());
        EXPECT_LE(built, Index(4 * kHexGridMaxPieces));
    }
}

TEST(HostileGrids, aHugeHonestLatticeIsDrawnCoarserWithinThePieceCap)
{
    auto grid = std::make_shared<CLVHexGrid>();
    const Rect bounds{{0, 0}, {100000, 100000}};
    grid->bezCreateWithRect(bounds);
    grid->setHiddenBounds(bounds);
    grid->setHiddenBoundsValid(true);
    grid->didChange();
    EXPECT_TRUE(grid->drawnCoarser());
    EXPECT_GT(grid->hexGridPathForDrawing().elementCount(), 100000);
    EXPECT_LE(grid->hexGridPathForDrawing().elementCount(), Index(2 * kHexGridMaxPieces));
}

} // namespace
} // namespace velloran
