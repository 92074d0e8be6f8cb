#include "text/tabs/CLVTabLeader.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/ColorPropertyList.h"
#include "text/tabs/CLVTabs.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace velloran {
namespace {

// A 24-point line from (10, 10), 200 wide, its baseline 5 above the bottom: with the default
// weight the line is 2 wide, the room above the baseline 18, and the baseline at y = 29.
constexpr Rect kLeaderTabRect{10, 10, 200, 24};
constexpr double kLeaderDescent = 5;

QImage drawnLeader(CLVTabLeader &leader, bool lineAlternate = true, Rect rect = kLeaderTabRect)
{
    QImage image(240, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    leader.drawLeaderLineInRect(context, rect, Color::srgb(1, 0, 0), kLeaderDescent, lineAlternate, nullptr);
    return image;
}

CLVTabLeader leaderOfType(std::int32_t type)
{
    CLVTabLeader leader;
    leader.setOnLeader(true);
    leader.setTypeLeader(type);
    return leader;
}

// The row of column x that is most covered, or -1 for a clear column.
int coveredRow(const QImage &image, int x)
{
    int best = -1, bestAlpha = 0;
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(x, y)) > bestAlpha) {
            bestAlpha = qAlpha(image.pixel(x, y));
            best = y;
        }
    }
    return best;
}

TEST(CLVTabLeaderDrawing, solidLineRunsBetweenTheInsetsOnTheBaselineInTheTextColour)
{
    CLVTabLeader leader = leaderOfType(kTabLeaderSolid);
    const QImage image = drawnLeader(leader);
    // From 10 + 0.15 × 24 + 2 = 15.6 to 210 − (0.2 × 24 + 2) = 203.2, round caps 1 beyond.
    EXPECT_EQ(qAlpha(image.pixel(13, 28)), 0);
    EXPECT_GT(qAlpha(image.pixel(17, 28)), 200);
    EXPECT_GT(qAlpha(image.pixel(202, 28)), 200);
    EXPECT_EQ(qAlpha(image.pixel(206, 28)), 0);
    const QRgb middle = image.pixel(100, 28);
    EXPECT_GT(qRed(middle), 200);
    EXPECT_EQ(qGreen(middle), 0);
    // Two pixels thick, centred on y = 29.
    EXPECT_GT(qAlpha(image.pixel(100, 29)), 200);
    EXPECT_EQ(qAlpha(image.pixel(100, 26)), 0);
    EXPECT_EQ(qAlpha(image.pixel(100, 31)), 0);
}

TEST(CLVTabLeaderDrawing, shiftLiftsTheLineWithinTheRectangle)
{
    struct ShiftRow {
        const char *name;
        double shift;
        int row; // the upper of the two rows the 2-point line covers
    };
    const ShiftRow rows[] = {
        {"on the baseline", 0, 28},
        {"half the room up", 0.5, 19},
        {"the whole room up", 1, 10},
        {"past the top stays at the top", 5, 10},
        {"below the bottom stays at the bottom", -5, 32},
    };
    for (const ShiftRow &row : rows) {
        SCOPED_TRACE(row.name);
        CLVTabLeader leader = leaderOfType(kTabLeaderSolid);
        leader.setShiftLeader(row.shift);
        EXPECT_EQ(coveredRow(drawnLeader(leader), 100), row.row);
    }
}

TEST(CLVTabLeaderDrawing, dotsAreOneLineWidthAcrossAndTwoApart)
{
    CLVTabLeader leader = leaderOfType(kTabLeaderDots);
    const QImage image = drawnLeader(leader);
    // Dots of diameter 2 from x = 15.6 every 4 while x < 203.2: 47 of them, above the baseline.
    int dots = 0;
    bool inDot = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool covered = qAlpha(image.pixel(x, 28)) > 60;
        dots += covered && !inDot;
        inDot = covered;
    }
    EXPECT_EQ(dots, 47);
    EXPECT_EQ(qAlpha(image.pixel(100, 31)), 0);
}

TEST(CLVTabLeaderDrawing, aDashedLeaderStartsItsDashAtTheStop)
{
    // Dashes of 6 on, 6 off laid from the stop end (203.2) back towards the text, with round
    // caps one point long: on about 203 to 197, off to 191, on to 185.
    CLVTabLeader leader = leaderOfType(kTabLeaderSolid);
    auto dash = std::make_shared<CLVMutableDashPattern>();
    dash->setDash(true);
    dash->setCountDash(2);
    dash->setPatternDash({6, 6});
    leader.setDashPatternLeader(dash);
    const QImage image = drawnLeader(leader);
    const int row = coveredRow(image, 200);
    ASSERT_GE(row, 0);
    EXPECT_GT(qAlpha(image.pixel(200, row)), 200);
    EXPECT_EQ(qAlpha(image.pixel(194, row)), 0);
    EXPECT_GT(qAlpha(image.pixel(188, row)), 200);
    EXPECT_EQ(qAlpha(image.pixel(182, row)), 0);
    // A leader of dots given a dash pattern is a dashed line too.
    leader.setTypeLeader(kTabLeaderDots);
    EXPECT_EQ(drawnLeader(leader), image);
}

TEST(CLVTabLeaderDrawing, missingOwnColoursBecomeBlackAndLightGrayAndStay)
{
    CLVTabLeader leader = leaderOfType(kTabLeaderSolid);
    leader.setColorFromTextLeader(false);
    leader.setUseAlternateColorLeader(true);
    leader.setColorLeader(std::nullopt);
    leader.setAlternateColorLeader(std::nullopt);
    // The first line of a paragraph (alternate flag on) takes the own colour.
    QImage image = drawnLeader(leader, true);
    ASSERT_TRUE(leader.colorLeader().has_value());
    EXPECT_EQ(*leader.colorLeader(), Color::gray(0));
    EXPECT_FALSE(leader.alternateColorLeader().has_value());
    EXPECT_EQ(qRed(image.pixel(100, 28)), 0);
    image = drawnLeader(leader, false);
    ASSERT_TRUE(leader.alternateColorLeader().has_value());
    EXPECT_NEAR(leader.alternateColorLeader()->components[0], 2.0 / 3.0, 1e-9);
    EXPECT_NEAR(qGray(image.pixel(100, 28)), 170, 3);
}

TEST(CLVTabLeaderDrawing, thinWeightIsRaisedAndBadRectanglesDrawNothing)
{
    CLVTabLeader leader = leaderOfType(kTabLeaderSolid);
    leader.setWeightLeader(0.001);
    (void)drawnLeader(leader);
    EXPECT_DOUBLE_EQ(leader.weightLeader(), kMinimumLeaderWeight);

    const double nan = std::nan("");
    for (const Rect rect : {Rect(nan, 10, 200, 24), Rect(10, 10, 0, 24), Rect(10, 10, 200, -3),
                            Rect(10, 10, INFINITY, 24)}) {
        CLVTabLeader other = leaderOfType(kTabLeaderDots);
        const QImage image = drawnLeader(other, true, rect);
        EXPECT_EQ(image, [] {
            QImage clear(240, 50, QImage::Format_ARGB32_Premultiplied);
            clear.fill(Qt::transparent);
            return clear;
        }());
    }
}

TEST(CLVTabLeaderDrawing, anArrowDrawsItsHeadsSizedToTheRoomAboveTheBaseline)
{
    CLVTabLeader leader = leaderOfType(kTabLeaderSolid);
    leader.setColorFromTextLeader(true);
    const QImage plain = drawnLeader(leader);
    PlistDictionary back;
    back.insert(QStringLiteral("ArrowBackEnd"), PlistValue::string(QStringLiteral("YES")));
    back.insert(QStringLiteral("ArrowArchiveVersion"), PlistValue::string(QStringLiteral("9")));
    const auto arrow = std::make_shared<const CLVArrow>(back);
    leader.setArrowLeader(arrow);
    const QImage headed = drawnLeader(leader);
    // The head, 18 x 0.5 x 0.75 / tan 20 degrees = 18.5 long, ends at the line's end (203.2):
    // 11 points back it reaches 4 off the line each way, filled in the text colour.
    for (const int y : {26, 31}) {
        EXPECT_EQ(qAlpha(plain.pixel(192, y)), 0) << y;
        EXPECT_GT(qAlpha(headed.pixel(192, y)), 200) << y;
        EXPECT_GT(qRed(headed.pixel(192, y)), 200) << y;
    }
    // Before the head, the line alone; the leader's own arrow is left as it was.
    EXPECT_EQ(qAlpha(headed.pixel(150, 25)), 0);
    EXPECT_EQ(leader.arrowLeader(), arrow);
    EXPECT_DOUBLE_EQ(arrow->arrowSize(), 8);
}

TEST(CLVTabLeader, arrowIsReadAsAnArrowAndTakesPartInEquality)
{
    PlistDictionary arrow;
    arrow.insert(QStringLiteral("ArrowFrontEnd"), PlistValue::string(QStringLiteral("YES")));
    CLVTabLeader leader = leaderOfType(kTabLeaderSolid);
    leader.setArrowLeader(std::make_shared<const CLVArrow>(arrow));
    const PlistDictionary stored = leader.propertyListRepresentationWithArichiveStore(nullptr);
    ASSERT_TRUE(stored.value(QStringLiteral("ArrowLeader")).isDictionary());

    CLVTabLeader read;
    read.loadPropertyListRepresentation(stored, nullptr);
    ASSERT_TRUE(read.arrowLeader());
    EXPECT_TRUE(read.arrowLeader()->arrowAtFrontEnd());
    EXPECT_TRUE(read.isEqualToTabLeader(leader));
    // A stored value of the wrong kind leaves the arrow as it was.
    PlistDictionary wrong = stored;
    wrong.insert(QStringLiteral("ArrowLeader"), PlistValue::integer(3));
    read.loadPropertyListRepresentation(wrong, nullptr);
    EXPECT_TRUE(read.arrowLeader());
    read.setArrowLeader(std::make_shared<const CLVArrow>());
    EXPECT_FALSE(read.isEqualToTabLeader(leader));
}

TEST(CLVTabLeader, readingKeepsOrClearsAsStoredAndIgnoresNumbersNotFinite)
{
    CLVTabLeader leader;
    leader.setColorFromTextLeader(false);
    leader.setWeightLeader(0.2);
    PlistDictionary stored;
    stored.insert(QStringLiteral("TypeLeader"), PlistValue::string(QStringLiteral("Dashes")));
    stored.insert(QStringLiteral("WeightLeader"), PlistValue::string(QStringLiteral("inf")));
    stored.insert(QStringLiteral("ShiftLeader"), PlistValue::real(std::nan("")));
    stored.insert(QStringLiteral("ArrowHeightFraction"), PlistValue::string(QStringLiteral("0.5")));
    leader.loadPropertyListRepresentation(stored, nullptr);
    EXPECT_EQ(leader.typeLeader(), kTabLeaderSolid);
    EXPECT_DOUBLE_EQ(leader.weightLeader(), 0.2);
    EXPECT_DOUBLE_EQ(leader.shiftLeader(), 0);
    EXPECT_DOUBLE_EQ(leader.arrowHeightFractLeader(), 0.5);
    // No "ColorLeader": no colour of its own, until a drawing needs one.
    EXPECT_FALSE(leader.colorLeader());
    EXPECT_EQ(CLVTabLeader::allNamesTypeLeader().size(), 2);
    EXPECT_EQ(CLVTabLeader::typeLeaderFromName(CLVTabLeader::nameFromTypeLeader(kTabLeaderDots, true), true), kTabLeaderDots);
}

TEST(CLVTabLeader, colourSpaceConversionReachesOwnColoursOnly)
{
    CLVTabLeader leader;
    leader.setOnLeader(true);
    EXPECT_EQ(leader.clvSupportedColorSpace(), CLVSupportedColorSpace::None);
    leader.setColorFromTextLeader(false);
    leader.setColorLeader(Color::srgb(1, 0, 0));
    leader.setAlternateColorLeader(std::nullopt);
    EXPECT_EQ(leader.clvSupportedColorSpace(), CLVSupportedColorSpace::SRGB);
    const PlistArray mapped = leader.mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace::Gray);
    ASSERT_EQ(mapped.count(), 2);
    const PlistArray unmapped = leader.unmappedColorDictionaries();

    // One dictionary changes nothing; two replace only the colours the leader has.
    PlistArray one;
    one.append(mapped.at(0));
    leader.mapWithColorDictionaries(one);
    EXPECT_EQ(leader.colorLeader(), Color::srgb(1, 0, 0));
    leader.mapWithColorDictionaries(mapped);
    EXPECT_EQ(leader.clvSupportedColorSpace(), CLVSupportedColorSpace::Gray);
    EXPECT_FALSE(leader.alternateColorLeader());
    leader.mapWithColorDictionaries(unmapped);
    EXPECT_EQ(leader.colorLeader(), Color::srgb(1, 0, 0));

    // The set hands out the leaders that are on and have colours of their own.
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    tabs.stopsTab()->front().setLeaderTabStop(leader);
    CLVTabStop textColoured;
    CLVTabLeader fromText;
    fromText.setOnLeader(true);
    textColoured.setLeaderTabStop(fromText);
    tabs.stopsTab()->push_back(textColoured);
    std::vector<CLVTabLeader *> targets;
    tabs.loadAllColorSpaceTargets(targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.front(), &*tabs.stopsTab()->front().leaderTabStop());
}

} // namespace
} // namespace velloran
