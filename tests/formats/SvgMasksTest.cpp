// Masks of plain-coloured shapes become crop groups of the masked graphic at the shapes'
// luminance, masked shapes of a mask crops through both masks, gradients of a mask their shape
// tinted in a plain graphic's colour; masks the drawing has no form for leave the graphic whole
// and are noted.
#include "attributes/CLVGradientFill.h"
#include "formats/svg/in/SvgImport.h"
#include "formats/svg/in/SvgMasks.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "SvgTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace velloran {
namespace {

SvgImportOutcome svgMaskImport(const QByteArray &body)
{
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const QByteArray data = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
                            "<rect width='200' height='200' fill='#ddd'/>" + body + "</svg>";
    return importSvgDrawing(data, settings);
}

// The crop groups under the graphic, with the opacities they are faded to.
void svgCollectCrops(const CLVGraphic &graphic, double opacity, std::vector<std::pair<Rect, double>> &crops)
{
    const CLVGroup *group = CLVGroup::asGroup(&graphic);
    if (!group)
        return;
    const double faded = opacity * group->groupOpacity();
    if (const auto *crop = dynamic_cast<const CLVCrop *>(&graphic)) {
        const std::shared_ptr<CLVGraphic> &clip = crop->groupArray().back();
        if (const std::optional<BezierPath> outline = clip->bezPath())
            crops.emplace_back(outline->bounds(), faded);
    }
    for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
        svgCollectCrops(*member, faded, crops);
}

TEST(SvgMasks, plainShapesCutTheGraphicAtTheirLuminance)
{
    struct Row {
        const char *what;
        QByteArray mask;
        std::vector<std::pair<Rect, double>> crops;  // outermost first
    };
    const Rect region({20, 20}, {120, 120});  // the default region of the 100-unit square at 30, 30
    const Row rows[] = {
        {"a white half", "<mask id='m'><rect width='200' height='80' fill='#fff'/></mask>",
         {{region, 1}, {Rect({0, 0}, {200, 80}), 1}}},
        {"a grey strip beside a white square", "<mask id='m'><rect width='60' height='200' fill='#808080'/>"
                                               "<rect x='80' y='50' width='20' height='20' fill='white'/></mask>",
         {{region, 1}, {Rect({0, 0}, {60, 200}), 0.5}, {Rect({80, 50}, {20, 20}), 1}}},
        {"mask-type alpha", "<mask id='m' style='mask-type:alpha'><rect width='60' height='200' fill-opacity='0.5'/></mask>",
         {{region, 1}, {Rect({0, 0}, {60, 200}), 0.5}}},
        {"units of the box", "<mask id='m' x='0' y='0' width='0.5' height='1' maskContentUnits='objectBoundingBox'>"
                             "<rect width='1' height='0.25' fill='white'/></mask>",
         {{Rect({30, 30}, {50, 100}), 1}, {Rect({30, 30}, {100, 25}), 1}}},
    };
    for (const Row &row : rows) {
        const SvgImportOutcome outcome = svgMaskImport("<defs>" + row.mask + "</defs>"
                                                       "<rect x='30' y='30' width='100' height='100' fill='blue' mask='url(#m)'/>");
        ASSERT_TRUE(outcome.ok) << row.what << " " << test::svgErrorCode(outcome.error);
        EXPECT_TRUE(outcome.droppedFeatures.empty()) << row.what;
        const auto &graphics = outcome.layers.front()->graphics();
        ASSERT_EQ(graphics.size(), 2u) << row.what;
        std::vector<std::pair<Rect, double>> crops;
        svgCollectCrops(*graphics.back(), 1, crops);
        ASSERT_EQ(crops.size(), row.crops.size()) << row.what;
        for (std::size_t i = 0; i < crops.size(); ++i) {
            EXPECT_NEAR(crops[i].first.minX(), row.crops[i].first.minX(), 1e-6) << row.what << " " << i;
            EXPECT_NEAR(crops[i].first.minY(), row.crops[i].first.minY(), 1e-6) << row.what << " " << i;
            EXPECT_NEAR(crops[i].first.width(), row.crops[i].first.width(), 1e-6) << row.what << " " << i;
            EXPECT_NEAR(crops[i].first.height(), row.crops[i].first.height(), 1e-6) << row.what << " " << i;
            EXPECT_NEAR(crops[i].second, row.crops[i].second, 0.01) << row.what << " " << i;
        }
    }
}

TEST(SvgMasks, aGradientOfTheMaskTintsItsShapeInTheGraphicsColour)
{
    // White to black across the square: the square's blue from whole to clear, on the mask's
    // shape in the drawing.
    const SvgImportOutcome outcome = svgMaskImport(
        "<defs><linearGradient id='g'><stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#000'/></linearGradient>"
        "<mask id='m' maskContentUnits='objectBoundingBox'><rect width='1' height='1' fill='url(#g)'/></mask></defs>"
        "<rect x='30' y='30' width='100' height='100' fill='#0000ff' fill-opacity='0.5' mask='url(#m)'/>");
    ASSERT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.droppedFeatures.empty());
    const auto &graphics = outcome.layers.front()->graphics();
    ASSERT_EQ(graphics.size(), 2u);
    const std::shared_ptr<const CLVGradientFill> fill = graphics.back()->gradientFill();
    ASSERT_TRUE(fill && fill->gradientFillIsOn() && fill->startGradientColor() && fill->endGradientColor());
    EXPECT_EQ(graphics.back()->bezPath()->bounds(), Rect({30, 30}, {100, 100}));
    const std::array<Color, 2> ends{*fill->startGradientColor(), *fill->endGradientColor()};
    for (const Color &end : ends)
        EXPECT_NEAR(end.components[2], 1, 1e-9);
    EXPECT_NEAR(std::max(ends[0].alpha, ends[1].alpha), 0.5, 1e-6);
    EXPECT_NEAR(std::min(ends[0].alpha, ends[1].alpha), 0, 1e-6);
}

TEST(SvgMasks, aMaskedShapeOfAMaskShowsThroughBothMasks)
{
    // The mask's white square, masked by a grey left half, and a white strip of its own: the
    // graphic in the left half at the grey's luminance and in the strip whole.
    const SvgImportOutcome outcome = svgMaskImport(
        "<defs><mask id='inner'><rect width='80' height='200' fill='#808080'/></mask>"
        "<mask id='outer'><rect width='200' height='200' fill='#fff' mask='url(#inner)'/>"
        "<rect x='100' y='120' width='100' height='20' fill='#fff'/></mask></defs>"
        "<rect x='30' y='30' width='100' height='100' fill='blue' mask='url(#outer)'/>");
    ASSERT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.droppedFeatures.empty());
    std::vector<std::pair<Rect, double>> crops;
    svgCollectCrops(*outcome.layers.front()->graphics().back(), 1, crops);
    const double grey = 0.2125 * 128 / 255 + 0.7154 * 128 / 255 + 0.0721 * 128 / 255;
    bool half = false, strip = false;
    for (const auto &[outline, opacity] : crops) {
        half = half || (outline == Rect({0, 0}, {80, 200}) && std::abs(opacity - grey) < 0.01);
        strip = strip || (outline == Rect({100, 120}, {100, 20}) && std::abs(opacity - 1) < 0.01);
    }
    EXPECT_TRUE(half);
    EXPECT_TRUE(strip);
}

TEST(SvgMasks, masksMaskingMasksStopGrowingTheDrawing)
{
    // Each mask's four strips masked by the mask before: 4^8 layers; and a chain of twenty masks
    // of one shape, each cut deeper. A mask past the limits has no form (noted), and the shapes
    // it masks count as plain in the masks above it: the crops stay within the limits.
    const auto chain = [](int masks, int strips) {
        std::string defs = "<mask id='m0'><rect width='200' height='200' fill='#fff'/></mask>";
        for (int i = 1; i <= masks; ++i) {
            defs += "<mask id='m" + std::to_string(i) + "'>";
            for (int j = 0; j < strips; ++j)
                defs += "<rect x='" + std::to_string(j * 40) + "' width='30' height='200' fill='#fff' mask='url(#m"
                        + std::to_string(i - 1) + ")'/>";
            defs += "</mask>";
        }
        return QByteArray::fromStdString("<defs>" + defs + "</defs><rect x='30' y='30' width='100' height='100' fill='blue' mask='url(#m"
                                         + std::to_string(masks) + ")'/>");
    };
    for (const auto &[masks, strips] : {std::pair{8, 4}, std::pair{20, 1}}) {
        const SvgImportOutcome outcome = svgMaskImport(chain(masks, strips));
        ASSERT_TRUE(outcome.ok) << masks;
        EXPECT_NE(std::find(outcome.droppedFeatures.begin(), outcome.droppedFeatures.end(), "mask"), outcome.droppedFeatures.end())
            << masks;
        std::vector<std::pair<Rect, double>> crops;
        svgCollectCrops(*outcome.layers.front()->graphics().back(), 1, crops);
        const std::size_t layers = strips == 1 ? 1 : kSvgMaskLayerLimit;
        EXPECT_LE(crops.size(), layers * (kSvgMaskCutLimit + 2)) << masks;
    }
    // Two masks deep still has its form.
    const SvgImportOutcome shallow = svgMaskImport(chain(2, 4));
    EXPECT_TRUE(shallow.droppedFeatures.empty());
    EXPECT_TRUE(CLVGroup::asGroup(shallow.layers.front()->graphics().back().get()));
}

TEST(SvgMasks, masksWithoutAFormLeaveTheGraphicWholeAndBlackHidesIt)
{
    // A gradient over a graphic of more than one colour, a stroke, a later dark shape over a
    // lighter one: no form; the graphic is drawn as it is, the mask noted.
    const QByteArray plain("fill='blue'");
    const std::pair<QByteArray, QByteArray> rows[] = {
        {"<linearGradient id='g'><stop offset='0' stop-color='white'/></linearGradient>"
         "<mask id='m'><rect width='200' height='200' fill='url(#g)'/></mask>",
         "fill='blue' stroke='red'"},
        {"<mask id='m'><rect width='200' height='200' fill='white' stroke='red'/></mask>", plain},
        {"<mask id='m'><rect width='200' height='200' fill='white'/><rect width='50' height='50' fill='#444'/></mask>", plain},
    };
    for (const auto &[mask, paint] : rows) {
        const SvgImportOutcome outcome = svgMaskImport("<defs>" + mask + "</defs><rect x='30' y='30' width='100' height='100' "
                                                       + paint + " mask='url(#m)'/>");
        ASSERT_TRUE(outcome.ok) << mask.constData();
        EXPECT_NE(std::find(outcome.droppedFeatures.begin(), outcome.droppedFeatures.end(), "mask"),
                  outcome.droppedFeatures.end())
            << mask.constData();
        ASSERT_EQ(outcome.layers.front()->graphics().size(), 2u);
        EXPECT_FALSE(CLVGroup::asGroup(outcome.layers.front()->graphics().back().get())) << mask.constData();
        EXPECT_TRUE(outcome.layers.front()->graphics().back()->graphicStyle()->drawsFill()) << mask.constData();
    }
    // A black mask hides the graphic: nothing of it is drawn.
    const SvgImportOutcome hidden = svgMaskImport("<defs><mask id='m'><rect width='200' height='200' fill='black'/></mask></defs>"
                                                  "<rect x='30' y='30' width='100' height='100' fill='blue' mask='url(#m)'/>");
    ASSERT_TRUE(hidden.ok);
    EXPECT_EQ(hidden.layers.front()->graphics().size(), 1u);
}

} // namespace
} // namespace velloran
