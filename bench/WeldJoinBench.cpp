// Welds and joins of many paths. Goals: the welded outline of 1,000 pieces and the chain
// ordering of 1,000 paths with the loose-end option each well under a second (both are
// quadratic in the piece count by design); reading a weld of 500 pieces, which reorders the
// chain after every member added, under a second; drawing a join of 10,000 path members into a
// small dirty rectangle in the time of one full repaint of the canvas (about 30 ms).
#include "attributes/CLVGraphicStyle.h"
#include "model/group/CLVJoin.h"
#include "model/group/CLVWeld.h"
#include "model/group/GraphicChain.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <algorithm>
#include <random>

namespace {

using namespace velloran;

// Pieces of a zigzag, each continuing the one before it, given in a shuffled order.
CLVGraphic::GraphicList shuffledChainPieces(int count)
{
    CLVGraphic::GraphicList pieces;
    pieces.reserve(std::size_t(count));
    for (int k = 0; k < count; ++k) {
        auto piece = std::make_shared<CLVBezier>();
        BezierPath path;
        path.moveTo({k * 10.0, (k % 2) * 10.0});
        path.lineTo({(k + 1) * 10.0, ((k + 1) % 2) * 10.0});
        piece->setBezPath(path);
        pieces.push_back(piece);
    }
    std::mt19937 random(42);
    std::shuffle(pieces.begin() + 1, pieces.end(), random);
    return pieces;
}

void BM_WeldOutline1000(benchmark::State &state)
{
    CLVWeld weld;
    CLVGraphic::GraphicList pieces = shuffledChainPieces(1000);
    orderGraphicsIntoChain(pieces, false);
    weld.setGroupArray(pieces);
    for (auto _ : state)
        benchmark::DoNotOptimize(weld.bezPathForDrawing());
}
BENCHMARK(BM_WeldOutline1000)->Unit(benchmark::kMillisecond);

void BM_ChainOrderingLooseEnd1000(benchmark::State &state)
{
    const CLVGraphic::GraphicList pieces = shuffledChainPieces(1000);
    for (auto _ : state) {
        CLVGraphic::GraphicList ordered = pieces;
        orderGraphicsIntoChain(ordered, true);
        benchmark::DoNotOptimize(ordered.data());
    }
}
BENCHMARK(BM_ChainOrderingLooseEnd1000)->Unit(benchmark::kMillisecond);

void BM_ReadWeld500(benchmark::State &state)
{
    CLVGroup stored;
    stored.setGroupArray(shuffledChainPieces(500));
    PlistDictionary dictionary = stored.propertyListRepresentation();
    dictionary.insert(QStringLiteral("Class"), PlistValue::string(QString::fromLatin1(kCLVWeldClassName)));
    const PlistValue value(dictionary);
    for (auto _ : state)
        benchmark::DoNotOptimize(CLVGraphic::graphicWithPropertyListRepresentation(value, nullptr, nullptr));
}
BENCHMARK(BM_ReadWeld500)->Unit(benchmark::kMillisecond);

void BM_DrawJoin10000SmallDirtyRect(benchmark::State &state)
{
    CLVMutableGraphicStyle filled;
    filled.setDrawsFill(true);
    filled.setFillColor(Color::srgb(0, 0, 1));
    filled.setDrawsLine(true);
    const auto style = std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(filled));
    CLVJoin join;
    CLVGraphic::GraphicList members;
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 100; ++column) {
            auto square = std::make_shared<CLVBezier>();
            square->setBezPath(BezierPath::withRect({column * 10.0, row * 10.0, 6, 6}));
            square->setGraphicStyle(style);
            members.push_back(square);
        }
    }
    join.setGroupArray(members);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    GraphicsContext context(image, 1);
    context.concatTransform(AffineTransform::translation(-200, -200));
    GraphicsContextScope scope(context);
    for (auto _ : state)
        join.drawWithRect({200, 200, 64, 64}, nullptr, 1);
}
BENCHMARK(BM_DrawJoin10000SmallDirtyRect)->Unit(benchmark::kMillisecond);

} // namespace
