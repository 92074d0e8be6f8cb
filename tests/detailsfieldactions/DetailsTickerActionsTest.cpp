// A pattern ticker's numbers and pattern typed and chosen on its page: the offset shown negated
// and never stored positive, the 0.001 limit, and each change one step undo takes back.
#include "detailsfieldactions/DetailsLineFixture.h"

#include "model/ruler/CLVTickPattern.h"
#include "model/guides/CLVPatternTicker.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/paths/DetailsTickerActions.h"

namespace velloran::test {
namespace {

// Enters values on the page of a selected pattern ticker through its fields and pop-up, then
// compares the model, the shown text and the undo manager. The style and the offset are set on the
// model before select(), so they are the starting values that the entries change and that undo
// must bring back.
struct TickerPage : DetailsLineFixture {
    std::shared_ptr<CLVPatternTicker> addTicker(double offset)
    {
        auto ticker = addPath<CLVPatternTicker>({{50, 50}, {250, 50}}, false);
        ticker->setTickPatternStyle(3);
        ticker->setTickOffset(offset);
        select({ticker});
        return ticker;
    }
};

TEST(DetailsTickerActions, theOffsetIsShownNegatedAndNeverStoredPositive)
{
    TickerPage f;
    auto ticker = f.addTicker(-2);
    ASSERT_EQ(f.shownPage(), "GridTicker");
    EXPECT_EQ(f.text("gridTickerOffsetextField"), f.shownLength(2));
    f.type("gridTickerOffsetextField", QStringLiteral("5"));
    EXPECT_EQ(ticker->tickOffset(), -5);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Tick Offset");
    f.undo();
    EXPECT_EQ(ticker->tickOffset(), -2);
    EXPECT_EQ(f.text("gridTickerOffsetextField"), f.shownLength(2));
    // Negating -3 would give +3, on the forbidden side of zero, so the stored offset stops at 0.
    f.type("gridTickerOffsetextField", QStringLiteral("-3"));
    EXPECT_EQ(ticker->tickOffset(), 0);
}

TEST(DetailsTickerActions, numbersWithinTheLimitMakeNoStepAndThePatternInUseChangesNothing)
{
    TickerPage f;
    auto ticker = f.addTicker(0);
    const double interval = ticker->intervalTicker();
    // Half the 0.001 limit is added. Six fixed decimals keep the 0.0005 in the text, where the
    // default six significant digits could round it off a longer number.
    f.type("gridTickerIntervalTextField", QString::number(interval + 0.0005, 'f', 6));
    EXPECT_EQ(ticker->intervalTicker(), interval);
    EXPECT_FALSE(f.stepMade());
    f.type("gridTickerHeightTextField", QStringLiteral("0"));
    EXPECT_EQ(ticker->tickHeight(), 0); // stored as entered
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Tick Height");
    f.undo();

    auto *popup = f.drawer().detailsTabView()->findChild<QComboBox *>(QStringLiteral("gridTickerPatternPopUpButton"));
    ASSERT_NE(popup, nullptr);
    // Style 3 is the one addTicker() set. The signal is emitted directly because the handler gets
    // its choice from the text, and stepMade() closes the event group before it looks for a step.
    Q_EMIT popup->textActivated(*CLVTickPattern::tickPatternName(3, true));
    EXPECT_FALSE(f.stepMade());
    Q_EMIT popup->textActivated(*CLVTickPattern::tickPatternName(7, true));
    EXPECT_EQ(ticker->tickPatternStyle(), 7);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Tick Pattern");
    f.undo();
    EXPECT_EQ(ticker->tickPatternStyle(), 3);
}

} // namespace
} // namespace velloran::test
