// The brushes palette's edits as values: which brush types each acts on, its clamps and the
// re-entered values that change nothing.
#include "ui/palettes/brushes/BrushEdits.h"

#include "support/BrushTestBrushes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace velloran::test {
namespace {

// Makes the brush each case starts from: one brush path of the given type, with the configure
// function setting the fields the case depends on. Cases that need no special fields pass an empty
// function.
std::shared_ptr<const CLVBrush> brushOfType(BrushType type, const std::function<void(CLVMutableBrush &)> &configure = {})
{
    // The outline is 100 by 10 and centred on the x axis. Its larger side, 100, is what the type
    // change test at the end multiplies by three.
    BezierPath outline = BezierPath::withRect(Rect(0, -5, 100, 10));
    return brushLaying(type, brushPathSet({outline}, brushPathStyle(Color::srgb(1, 0, 0))), configure);
}

// One row of the table: a brush is built from type and configure, edit is applied to it, and the
// result is either null or a new brush whose field is read back and compared with expected.
struct EditCase {
    const char *name;
    BrushType type;
    std::function<void(CLVMutableBrush &)> configure;
    std::function<BrushPtr(const CLVBrush &)> edit;
    // None: the edit changes nothing; else the field it changed, read back.
    std::function<double(const CLVBrush &)> read;
    // Empty when the edit must return null. Such rows leave read null as well, so expected has to
    // be looked at before read is called.
    std::optional<double> expected;
};

TEST(BrushEdits, GatesClampsAndUnchangedValues)
{
    // Returns a configure function that sets both guides. The fractions are captured by value
    // because the function runs later, in the loop, when these parameters are gone.
    const auto between = [](double start, double end) {
        return [start, end](CLVMutableBrush &b) {
            b.setStartGuideFraction(start);
            b.setEndGuideFraction(end);
        };
    };
    // The same for the two cycle fractions. Both ends are set because the limit of one depends on
    // where the other stands.
    const auto cycle = [](double start, double end) {
        return [start, end](CLVMutableBrush &b) {
            b.setStartCycleFraction(start);
            b.setEndCycleFraction(end);
        };
    };
    const auto startGuide = [](const CLVBrush &b) { return b.startGuideFraction(); };
    const auto endGuide = [](const CLVBrush &b) { return b.endGuideFraction(); };
    // Percents are stored as hundredths. Guides stay within 0.05..0.95 and 0.05 apart: a start of
    // 95 % against an end of 0.6 gives 0.55, and an end of 10 % against a start of 0.4 gives 0.45.
    // Cycle fractions keep the same gap but may reach 0, so -0.2 becomes 0. Scales stay within
    // 0.2..5 and the phase stops at 0.99. On a Cycle brush the interval edit reads its first
    // number as a percent, 150 giving 1.5, and the 999 has no effect. An edit the brush type does
    // not take returns null.
    const std::vector<EditCase> cases = {
        {"start 3 % clamps to 0.05", BrushType::StretchBetween, between(0.2, 0.8),
         [](const CLVBrush &b) { return brushWithStartBetweenPercent(b, 3); }, startGuide, 0.05},
        {"start 95 % stays below the end 0.6", BrushType::StretchBetween, between(0.2, 0.6),
         [](const CLVBrush &b) { return brushWithStartBetweenPercent(b, 95); }, startGuide, 0.55},
        {"end 99 % clamps to 0.95", BrushType::StretchBetween, between(0.2, 0.8),
         [](const CLVBrush &b) { return brushWithEndBetweenPercent(b, 99); }, endGuide, 0.95},
        {"end 10 % stays above the start 0.4", BrushType::StretchBetween, between(0.4, 0.8),
         [](const CLVBrush &b) { return brushWithEndBetweenPercent(b, 10); }, endGuide, 0.45},
        {"start re-entered within 0.01 %", BrushType::StretchBetween, between(0.2, 0.8),
         [](const CLVBrush &b) { return brushWithStartBetweenPercent(b, 20.005); }, nullptr, std::nullopt},
        {"start on an Artistic brush", BrushType::Artistic, between(0.2, 0.8),
         [](const CLVBrush &b) { return brushWithStartBetweenPercent(b, 30); }, nullptr, std::nullopt},
        {"x scale 10 % clamps to 0.2", BrushType::Cycle, {},
         [](const CLVBrush &b) { return brushWithXScalePercent(b, 10); }, [](const CLVBrush &b) { return b.xScaleCycle(); }, 0.2},
        {"x scale 900 % clamps to 5", BrushType::Cycle, {},
         [](const CLVBrush &b) { return brushWithXScalePercent(b, 900); }, [](const CLVBrush &b) { return b.xScaleCycle(); }, 5},
        {"x scale re-entered", BrushType::Cycle, {},
         [](const CLVBrush &b) { return brushWithXScalePercent(b, 100); }, nullptr, std::nullopt},
        {"x scale on an Interval brush", BrushType::Interval, {},
         [](const CLVBrush &b) { return brushWithXScalePercent(b, 150); }, nullptr, std::nullopt},
        {"Cycle's interval field sets the y scale", BrushType::Cycle, {},
         [](const CLVBrush &b) { return brushWithIntervalValue(b, 150, 999); }, [](const CLVBrush &b) { return b.yScaleCycle(); }, 1.5},
        {"Interval's interval field sets the interval", BrushType::Interval, {},
         [](const CLVBrush &b) { return brushWithIntervalValue(b, 40, 40); },
         [](const CLVBrush &b) { return b.intervalSequenceBrush(); }, 40},
        {"an interval of 0.1 is refused", BrushType::Interval, {},
         [](const CLVBrush &b) { return brushWithIntervalValue(b, 0.1, 0.1); }, nullptr, std::nullopt},
        {"end cycle dragged to 0.02 with the start at 0.3", BrushType::Cycle, cycle(0.3, 0.9),
         [](const CLVBrush &b) { return brushWithEndCycleFraction(b, 0.02); },
         [](const CLVBrush &b) { return b.endCycleFraction(); }, 0.35},
        {"start cycle dragged to -0.2", BrushType::Cycle, cycle(0.3, 0.9),
         [](const CLVBrush &b) { return brushWithStartCycleFraction(b, -0.2); },
         [](const CLVBrush &b) { return b.startCycleFraction(); }, 0},
        {"start cycle past the end", BrushType::Cycle, cycle(0.3, 0.5),
         [](const CLVBrush &b) { return brushWithStartCycleFraction(b, 0.7); },
         [](const CLVBrush &b) { return b.startCycleFraction(); }, 0.45},
        {"phase 150 % clamps to 0.99", BrushType::Sequence, {},
         [](const CLVBrush &b) { return brushWithPhasePercent(b, 150); },
         [](const CLVBrush &b) { return b.phaseFractionBrush(); }, 0.99},
        {"phase on a Stretch brush", BrushType::Stretch, {},
         [](const CLVBrush &b) { return brushWithPhaseFraction(b, 0.5); }, nullptr, std::nullopt},
        {"count on an Interval brush", BrushType::Interval, {},
         [](const CLVBrush &b) { return brushWithCount(b, 4); }, nullptr, std::nullopt},
        {"count on a Repeat Sequence brush", BrushType::RepeatSequence, {},
         [](const CLVBrush &b) { return brushWithCount(b, 4); }, [](const CLVBrush &b) { return double(b.countSequenceBrush()); }, 4},
        {"curve-linear on a Cycle brush", BrushType::Cycle, {},
         [](const CLVBrush &b) { return brushWithCurveLinear(b, true); }, nullptr, std::nullopt},
        {"sync on a Sequence brush", BrushType::Sequence, {},
         [](const CLVBrush &b) { return brushWithSyncCycle(b, true); }, nullptr, std::nullopt},
        {"the style it already has", BrushType::Artistic, {},
         [](const CLVBrush &b) { return brushWithStyle(b, BrushStyle::FromBrush); }, nullptr, std::nullopt},
        {"y scale dragged to 9", BrushType::Cycle, {},
         [](const CLVBrush &b) { return brushWithYScaleCycleFraction(b, 9); }, [](const CLVBrush &b) { return b.yScaleCycle(); }, 5},
    };
    for (const EditCase &c : cases) {
        // Names the row in failure messages, since all rows share the checks below.
        SCOPED_TRACE(c.name);
        // Each row gets a brush of its own, so no edit can affect a later row. The edit sees it as
        // const and has to hand back its result as another brush.
        const std::shared_ptr<const CLVBrush> before = brushOfType(c.type, c.configure);
        const BrushPtr after = c.edit(*before);
        // A null result means nothing changed, so a caller can tell a refused or re-entered value
        // from a real edit without comparing brushes.
        if (!c.expected) {
            EXPECT_EQ(after, nullptr);
            // Goes on before the lines below, which would call a null read function and
            // dereference a null brush.
            continue;
        }
        // Fatal, because the next lines dereference the result. It leaves the whole test, so the
        // rows after a failing one are not run.
        ASSERT_NE(after, nullptr);
        // The tolerance takes up rounding in results such as 0.6 - 0.05 or 150 / 100.
        EXPECT_NEAR(c.read(*after), *c.expected, 1e-9);
        // No edit in the table may change the brush type as a side effect, not even one whose
        // field means something else on another type.
        EXPECT_EQ(after->brushType(), c.type);
    }
}

// These edits return a brush in every call made here, so the results are dereferenced without a
// null check.
TEST(BrushEdits, ANameIsSetOrClearedAndTheTypeChangeKeepsThePaths)
{
    const std::shared_ptr<const CLVBrush> brush = brushOfType(BrushType::Artistic);
    EXPECT_EQ(brushWithName(*brush, QStringLiteral("Ribbon"))->nameBrush(), QStringLiteral("Ribbon"));
    // The name is set first so that there is one to clear; clearing an unnamed brush would prove
    // nothing. The inner result is a temporary that lives until the end of the statement, long
    // enough for the outer edit to read it.
    EXPECT_TRUE(brushWithName(*brushWithName(*brush, QStringLiteral("Ribbon")), QString())->nameBrush().isEmpty());
    // The starting brush is Artistic and was given no interval, so the new type has to find one
    // from the size of its paths: 3 × 100 = 300.
    const BrushPtr interval = brushWithType(*brush, BrushType::Interval);
    EXPECT_EQ(interval->brushType(), BrushType::Interval);
    // The one brush path must come through the type change, neither dropped nor doubled.
    EXPECT_EQ(interval->nBrushPaths(), 1);
    // An interval copy gets three times the paths' larger side when it has none.
    EXPECT_NEAR(interval->intervalSequenceBrush(), 300, 1e-6);
}

} // namespace
} // namespace velloran::test
