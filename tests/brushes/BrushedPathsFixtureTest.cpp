// The drawing the program's end-to-end brush test opens (tests/brushes/data/brushed-paths.vlojson):
// nine S-curved paths, one for each brush type, laying red outlines painted "From Brush". It is
// made here, with the model, so that it says what the model writes; the test fails when the
// stored file and the model part. Run with VELLORAN_WRITE_GOLDEN_FILES set to write it anew.
//
// Row k (0 to 8, the brush type k + 1) runs from (60, 50 + 60 k) to (460, 50 + 60 k), its
// controls 30 points above and below (tests/app/brushed-paths-check reads the same numbers).
#include "attributes/CLVBrush.h"
#include "attributes/CLVMutableBrush.h"
#include "foundation/JsonWriter.h"
#include "model/path/CLVBezier.h"
#include "model/path/brush/BrushedStroke.h"
#include "support/BrushTestBrushes.h"
#include "support/PathFixtures.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velloran;
using test::brushLaying;
using test::brushPathSet;
using test::polylinePath;

namespace {

std::shared_ptr<const CLVGraphicStyle> redLine(double width)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineColor(Color::srgb(1, 0, 0));
    style.setLineWidth(width);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<const CLVBrush> fixtureBrush(BrushType type)
{
    const auto red = test::brushPathStyle(Color::srgb(1, 0, 0));
    // A band 100 long and 10 thick for the bending types.
    const CLVBrushPathsPtr band = std::make_shared<const CLVBrushPaths>(
        std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(PlistArray(), 10.0, 16, red)}, QString());
    const CLVBrushPathsPtr square = brushPathSet({polylinePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true)}, red);
    const CLVBrushPathsPtr tooth =
        std::make_shared<const CLVBrushPaths>(std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(
                                                  polylinePath({{0, 0}, {5, 6}, {10, 0}}), redLine(2))},
                                              QString());
    switch (type) {
    case BrushType::Artistic:
    case BrushType::Stretch:
    case BrushType::StretchBetween:
    case BrushType::Proportional:
        return brushLaying(type, band);
    case BrushType::Interval:
        return brushLaying(type, square, [](CLVMutableBrush &b) { b.setIntervalSequenceBrush(40); });
    case BrushType::Sequence:
        return brushLaying(type, square, [](CLVMutableBrush &b) { b.setCountSequenceBrush(5); });
    case BrushType::RepeatSequence:
    case BrushType::ReflectSequence:
        return brushLaying(type, square, [](CLVMutableBrush &b) {
            b.setIntervalSequenceBrush(40);
            b.setCountSequenceBrush(3);
            b.setSequenceBrushTransform(AffineTransform::scaling(1.2, 1.2));
        });
    case BrushType::Cycle:
        return brushLaying(type, tooth, [](CLVMutableBrush &b) { b.setEndCycleFraction(1); });
    case BrushType::None:
        break;
    }
    return nullptr;
}

PlistArray fixtureGraphics()
{
    PlistArray graphics;
    for (int k = 0; k < 9; ++k) {
        const double y = 50 + 60 * k;
        auto bezier = std::make_shared<CLVBezier>();
        BezierPath path;
        path.moveTo({60, y});
        path.curveTo({460, y}, {160, y - 30}, {360, y + 30});
        bezier->setBezPath(path);
        bezier->setGraphicStyle(redLine(1));
        bezier->setBrush(fixtureBrush(BrushType(k + 1)));
        graphics.append(PlistValue(bezier->propertyListRepresentation()));
    }
    return graphics;
}

PlistDictionary fixtureDrawing()
{
    PlistDictionary layer;
    layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Brushes")));
    layer.insert(QStringLiteral("LayerState"), PlistValue::string(QStringLiteral("Active")));
    layer.insert(QStringLiteral("GraphicsList"), PlistValue(fixtureGraphics()));
    PlistArray layers;
    layers.append(PlistValue(layer));
    PlistDictionary drawing;
    drawing.insert(QStringLiteral("CLVLayersList"), PlistValue(layers));
    return drawing;
}

} // namespace

TEST(BrushedPathsFixture, theStoredDrawingIsWhatTheModelWrites)
{
    QByteArray written;
    ASSERT_TRUE(jsonDataWithDictionary(fixtureDrawing(), written));
    QFile file(test::testDataPath(QStringLiteral("brushed-paths.vlojson")));
    if (qEnvironmentVariableIsSet("VELLORAN_WRITE_GOLDEN_FILES")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written);
        file.close();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == written) << "the model no longer writes brushed-paths.vlojson as stored";
}

TEST(BrushedPathsFixture, aPathReadWithItsBrushIsBoundedByIt)
{
    for (const PlistValue &stored : fixtureGraphics()) {
        auto read = std::make_shared<CLVBezier>();
        read->loadPropertyListRepresentation(stored.toDictionary());
        ASSERT_TRUE(read->brushIsOn());
        SCOPED_TRACE(int(read->brush()->brushType()));
        const Rect brushed = brushBoundsWithBezier(*read->brush(), read->bezPath());
        EXPECT_TRUE(rectContainsRect(read->hiddenBounds(), brushed));
        EXPECT_TRUE(rectContainsRect(read->visibleBounds(), brushed));
    }
}
