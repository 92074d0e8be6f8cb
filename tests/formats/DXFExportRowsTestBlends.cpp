// Blends to DXF: what the canvas draws, each step an outline of its own between the members.
#include "formats/DXFExportRowsSupport.h"

#include "blends/BlendFixtures.h"
#include "formats/dxf/entities/DXFHatchEntity.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(DXFExportRowsBlends, ABlendWritesEveryStepThenItsLastMember)
{
    // Red to blue in four steps: the first member, three blended steps, then the last member.
    test::ExportBench bench;
    const auto red = test::blendMember("M0,0 h10 v10 h-10 z", test::blendTestStyle(Color::srgb(1, 0, 0), std::nullopt));
    const auto blue = test::blendMember("M100,0 h10 v10 h-10 z", test::blendTestStyle(Color::srgb(0, 0, 1), std::nullopt));
    const std::shared_ptr<CLVBlend> blend = test::blendOf({red, blue}, test::manualBlendSpec(4));
    // In the bench's layer under a tag; a style set on the blend would go to its members.
    blend->setGraphicLayer(bench.layer.get());
    blend->setGraphicTagString(QStringLiteral("4F300000"));
    red->setGraphicLayer(bench.layer.get());
    blue->setGraphicLayer(bench.layer.get());
    dxfWriteGraphicEntities(*blend, bench.target);
    std::vector<double> reds;
    for (const auto &entity : bench.entities) {
        auto *hatch = dynamic_cast<DXFHatchEntity *>(entity.get());
        if (!hatch)
            continue;
        // The fill's true colour, 0xRRGGBB, after the hatch's colour stop.
        hatch->loadEntityLinePairs();
        std::int64_t colour = -1;
        for (const DXFLinePair *pair : hatch->linePairsBase()) {
            if (pair->codeLinePair() == 421)
                colour = pair->stringLinePair().toLongLong();
        }
        reds.push_back(double((colour >> 16) & 0xFF) / 255);
    }
    ASSERT_EQ(reds.size(), 5u) << bench.types().join(QLatin1Char(' ')).toStdString();
    EXPECT_NEAR(reds.front(), 1, 0.02);
    EXPECT_NEAR(reds.back(), 0, 0.02);
    for (std::size_t i = 1; i < reds.size(); ++i)
        EXPECT_LT(reds[i], reds[i - 1]) << "the steps run from red to blue, step " << i;
}

} // namespace
} // namespace velloran
