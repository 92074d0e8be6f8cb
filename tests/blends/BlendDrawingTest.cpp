// The drawing pass: computed steps cached and replayed by dirty rectangle, the last member drawn
// once, blends that draw nothing, damaged files drawn within the caps, and the SVG of a blend.
#include "BlendFixtures.h"

#include "formats/svg/BlendSvg.h"
#include "formats/svg/SvgExportContext.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::blendMember;
using test::blendOf;
using test::drawBlend;
using test::manualBlendSpec;

// Draws small blends into transparent images and reads the result from single pixels and from the
// path cache in the blend's records. The first drawing computes the steps and stores them; a later
// one replays them, so the number and order of drawBlend calls in a test matter. Calls whose image
// is discarded are there to fill that cache. The SVG test needs no drawing beforehand.
std::shared_ptr<CLVBlend> redToBlue(std::int64_t steps, double alpha = 1)
{
    return blendOf({blendMember("M0,0 h10 v10 h-10 z", test::blendTestStyle(Color::srgb(1, 0, 0, alpha), std::nullopt)),
                    blendMember("M100,0 h10 v10 h-10 z", test::blendTestStyle(Color::srgb(0, 0, 1, alpha), std::nullopt))},
                   manualBlendSpec(steps));
}

TEST(BlendDrawing, StepsRunFromTheFirstMembersColourToTheLastsAndReplayAlike)
{
    const std::shared_ptr<CLVBlend> blend = redToBlue(4);
    const QImage computed = drawBlend(*blend, QSize(120, 12));
    ASSERT_TRUE(blend->blendSpec().blendSpecRecs()[0].blendPathCache().has_value());
    // Member, three steps, member: red falls and blue rises from left to right.
    int lastBlue = -1;
    // Four steps over a distance of 100 put the left edges at 0, 25, 50, 75 and 100; the samples
    // are the middles of those squares, 5 further right.
    for (const int x : {5, 30, 55, 80, 105}) {
        SCOPED_TRACE(x);
        const QRgb pixel = computed.pixel(x, 5);
        EXPECT_EQ(qAlpha(pixel), 255);
        EXPECT_GT(qBlue(pixel), lastBlue);
        lastBlue = qBlue(pixel);
    }
    EXPECT_EQ(qRed(computed.pixel(5, 5)), 255);
    EXPECT_EQ(qBlue(computed.pixel(105, 5)), 255);
    // The first square ends at 10 and the next begins at 25, so 17 lies in the gap.
    EXPECT_EQ(qAlpha(computed.pixel(17, 5)), 0);
    EXPECT_EQ(drawBlend(*blend, QSize(120, 12)), computed);
}

TEST(BlendDrawing, AReplayDrawsOnlyTheStepsInTheDirtyRectangleAndTheLastMemberOnce)
{
    const std::shared_ptr<CLVBlend> blend = redToBlue(4, 0.5);
    // Covers x from 95 to 115: the last member, at 100 to 110, falls inside, while the step before
    // it ends at 85.
    const Rect right{95, 0, 20, 12};
    // A computing pass draws every step whatever the rectangle.
    const QImage computed = drawBlend(*blend, QSize(120, 12), right);
    EXPECT_GT(qAlpha(computed.pixel(5, 5)), 0);
    // The same call again, now answered from the cache, so the first square at x 5 is left out.
    const QImage replayed = drawBlend(*blend, QSize(120, 12), right);
    EXPECT_EQ(qAlpha(replayed.pixel(5, 5)), 0);
    // Translucent: drawn twice, the last member would come out more opaque.
    EXPECT_EQ(qAlpha(replayed.pixel(105, 5)), qAlpha(computed.pixel(105, 5)));
}

TEST(BlendDrawing, AMemberChangedOnItsOwnIsDrawnAfreshNotFromTheCache)
{
    const std::shared_ptr<CLVBlend> blend = redToBlue(4);
    (void)drawBlend(*blend, QSize(120, 12));
    // Restyled (as the style palette or an undo does) without a word to the blend.
    blend->groupArray()[1]->setGraphicStyle(test::blendTestStyle(Color::srgb(0, 1, 0), std::nullopt));
    const QImage redrawn = drawBlend(*blend, QSize(120, 12));
    EXPECT_EQ(qGreen(redrawn.pixel(105, 5)), 255);
    // At 80 lies the step three quarters of the way to green, about 191 if mixed evenly. A cached
    // step between red and blue would have no green.
    EXPECT_GT(qGreen(redrawn.pixel(80, 5)), 100);
    // The current member is member 1, as blendOf sets it, and it alone stands for the blend's
    // style.
    EXPECT_EQ(blend->expandedGraphicStyleGraphics(), CLVGraphic::GraphicList{blend->groupArray()[1]});
}

TEST(BlendDrawing, BlendsWithoutTwoDrawablePairsDrawNothing)
{
    const std::shared_ptr<CLVBlend> single = blendOf({blendMember("M0,0 h10 v10 h-10 z")}, manualBlendSpec(4));
    // The pixel is in the middle of the one square: without a pair not even the member itself is
    // drawn.
    const QImage image = drawBlend(*single, QSize(20, 20));
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    const std::shared_ptr<CLVBlend> none = blendOf({}, manualBlendSpec(4));
    (void)drawBlend(*none, QSize(20, 20));
    EXPECT_TRUE(none->sortedBlendArray().empty());
}

TEST(BlendDrawing, DamagedBlendSettingsDrawWithinTheCaps)
{
    struct Row {
        const char *name;
        std::int64_t start;
        std::int64_t steps;
        std::int32_t spacing;
        double fraction;
    };
    const Row rows[] = {
        {"a negative start", -5, 3, kBlendSpacingManual, 1},
        {"a start past the segments", 40, 3, kBlendSpacingManual, 1},
        {"a huge count", 0, std::int64_t(1) << 40, kBlendSpacingManual, 1},
        {"a huge fraction", 0, 3, kBlendSpacingSpace, 1e12},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVBlendSpec spec = manualBlendSpec(row.steps);
        // Individual scope makes the pair follow its own record; otherwise the master's values
        // would be used and the damage never reached.
        spec.setBlendScope(kBlendScopeIndividual);
        CLVBlendSpecRec record;
        record.setBlendStart(row.start);
        record.setBlendSteps(row.steps);
        record.setBlendSpacing(row.spacing);
        record.setBlendFillFraction(row.fraction);
        spec.setBlendSpecRecs({record, record});
        const std::shared_ptr<CLVBlend> blend =
            blendOf({blendMember("M0,0 h10 v10 h-10 z"), blendMember("M3000,0 h10 v10 h-10 z")}, spec);
        (void)drawBlend(*blend, QSize(40, 12));
        const std::optional<CLVBlendPathCache> &cache = blend->blendSpec().blendSpecRecs()[0].blendPathCache();
        ASSERT_TRUE(cache.has_value());
        // Each row must end up between 2 and kBlendMaxSteps + 1 cached steps: damage may not blow
        // up the pass, nor leave the pair without steps.
        EXPECT_LE(cache->size(), std::size_t(kBlendMaxSteps + 1));
        EXPECT_GE(cache->size(), 2u);
    }
}

TEST(BlendDrawing, AFileOfManyMembersMakesABoundedNumberOfSteps)
{
    // 110 pairs of 2,000 steps each would be 220,000 steps in one pass.
    auto blend = std::make_shared<CLVBlend>();
    blend->setBlendSpec(manualBlendSpec(kBlendMaxSteps));
    // Runs to 110 inclusive, so 111 members make the 110 pairs.
    for (int i = 0; i <= 110; ++i) {
        const QByteArray line = QStringLiteral("M%1,0 L%1,10").arg(i).toLatin1();
        blend->groupAddGraphic(blendMember(line.constData(), test::blendTestStyle(std::nullopt, Color::srgb(0, 0, 0))), nullptr);
    }
    // Drawn without setting up a graphics context, as the test counts cached steps and looks at no
    // pixels.
    blend->drawWithRect({0, 0, 200, 20}, nullptr, 0);
    std::size_t steps = 0;
    for (const CLVBlendSpecRec &record : blend->blendSpec().blendSpecRecs())
        steps += record.blendPathCache() ? record.blendPathCache()->size() : 0;
    // The limit for a pass is 200,000 steps, reached after 100 full pairs. The slack lets a pair
    // already begun run to its end, and the lower bound shows that the pass is not cut short
    // earlier.
    EXPECT_LE(steps, std::size_t(200000 + kBlendMaxSteps + 1));
    EXPECT_GE(steps, std::size_t(200000));
}

TEST(BlendSvg, TheSvgOfABlendHoldsEveryStepThenTheLastMember)
{
    const std::shared_ptr<CLVBlend> blend = redToBlue(4);
    SvgExportContext context;
    const std::shared_ptr<CLVXMLElement> group = svgBlendRepresentation(*blend, *blend, context);
    const QString tag = blend->graphicTagString_Required();
    // Four steps, the first of them in the first member's place, and then the last member as child
    // 4.
    ASSERT_EQ(group->children().size(), 5u);
    EXPECT_EQ(group->children()[1]->elementID(), QStringLiteral("blend_%1_1_1").arg(tag));
    EXPECT_EQ(group->children()[4]->elementID(), QStringLiteral("blend_%1_end").arg(tag));
    // The second step lies a quarter of the way across, in a colour between red and blue.
    EXPECT_TRUE(group->children()[1]->valueForName(u"d").value_or(QString()).startsWith(QStringLiteral("M25,0")));
    // Halfway between red and blue each of the two channels is 127.5, rounded to 128, or 80 in
    // hexadecimal.
    EXPECT_TRUE(group->children()[2]->valueForName(u"style").value_or(QString()).contains(QStringLiteral("fill:#800080")));
}

} // namespace
} // namespace velloran
