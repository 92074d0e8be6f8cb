/*
 * Drives the functions behind the dash palette's controls against a host that keeps its target
 * pattern and an undo manager in memory. An edit hands a new pattern to applyDashPattern, so the
 * checks look at host.target, the undo action name and the applied count. The inspected pair is
 * kept apart in InspectedDashIndexes, and choosing another one shows up in syncs instead. The last
 * test calls the rotation of a pattern directly, without a host.
 */
#include "ui/palettes/dashes/DashEditing.h"

#include "platform/UndoManager.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;

namespace {

// A host whose target is one pattern, swapped undoably; its display unit is half a point.
class RecordingDashHost : public DashEditingHost {
public:
    // The count is taken before the vector is moved from. The pattern starts with a name so that a
    // test can see an edit clear it.
    explicit RecordingDashHost(std::vector<double> lengths, bool on = true)
    {
        CLVMutableDashPattern pattern;
        pattern.setDash(on);
        pattern.setCountDash(Index(lengths.size()));
        pattern.setPatternDash(std::move(lengths));
        pattern.setNameDash("Named");
        target = std::make_shared<const CLVDashPattern>(pattern);
    }
    [[nodiscard]] bool holdoffSync() const override { return holdoff; }
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPanelTarget() const override { return target; }
    void applyDashPattern(const std::shared_ptr<const CLVDashPattern> &pattern) override
    {
        undo.beginUndoGrouping();
        const auto old = target;
        // The lambda holds the old pattern by shared pointer, which keeps it alive as long as the
        // undo step. Undoing leaves applied alone, so that counter shows forward edits.
        undo.registerUndo(this, [this, old] { target = old; });
        target = pattern;
        undo.endUndoGrouping();
        ++applied;
    }
    [[nodiscard]] UndoManager *undoManager() const override { return &undo; }
    void syncPanel() override { ++syncs; }
    [[nodiscard]] double scaleFromTargetUnits(double value) const override { return value * 0.5; }
    [[nodiscard]] InspectedDashIndexes &inspectedDashes() const override { return inspected; }

    std::shared_ptr<const CLVDashPattern> target;
    mutable InspectedDashIndexes inspected;
    mutable UndoManager undo;
    bool holdoff = false;
    int applied = 0;
    int syncs = 0;
};

class DashEditing : public ::testing::Test {};

TEST_F(DashEditing, PairCountUpAndDown)
{
    // count is checked apart from expected because more lengths may be stored than counted: the
    // zero-pairs row keeps four and counts two.
    struct Row {
        const char *name;
        std::vector<double> lengths;
        int pairs;
        std::vector<double> expected;
        Index count;
    };
    const Row rows[] = {
        {"one pair of three values raised to two is fresh", {3, 2}, 2, {10, 10, 10, 10}, 4},
        {"two pairs raised to three repeat the last", {3, 2, 5, 1}, 3, {3, 2, 5, 1, 5, 1}, 6},
        {"zero pairs means one", {3, 2, 5, 1}, 0, {3, 2, 5, 1}, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingDashHost host(row.lengths);
        applyDashCountFromControl(host, row.pairs);
        EXPECT_EQ(host.target->patternDash(), row.expected);
        EXPECT_EQ(host.target->countDash(), row.count);
        EXPECT_TRUE(host.target->nameDash().isEmpty());
        EXPECT_EQ(host.undo.undoActionName(), "Change Number Dashes");
    }

    // Lowering keeps the stored pairs, so raising again brings them back as they were.
    RecordingDashHost host({1, 2, 3, 4, 5, 6});
    applyDashCountFromControl(host, 1);
    EXPECT_EQ(host.target->countDash(), 2);
    applyDashCountFromControl(host, 3);
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(host.target->countDash(), 6);
    // The same count changes nothing and records nothing.
    applyDashCountFromControl(host, 3);
    EXPECT_EQ(host.applied, 2);
}

TEST_F(DashEditing, TypedLengthsConvertUnitsAndZeroGivesOne)
{
    RecordingDashHost host({4, 2, 6, 8});
    // Pair 1 counts from zero, so its length is element 2 and its space element 3. The index is
    // looked up by pattern and each edit makes a new pattern; the space edit below still reaches
    // element 3 because the length edit carried the index over.
    host.inspected.remember(1, host.target);
    applyDashLengthFromControl(host, 20);
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{4, 2, 10, 8}));
    EXPECT_EQ(host.undo.undoActionName(), "Change Dash Length");
    // A zero is stored as 1 itself, not as 1 run through the unit scale of 0.5.
    applyDashSpaceFromControl(host, 0);
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{4, 2, 10, 1}));
    applyDashSpaceFromControl(host, std::nan(""));
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{4, 2, 10, 1}));
    EXPECT_EQ(host.undo.undoActionName(), "Change Dash Space");
    // NaN also ends as 1 and is recorded as an edit of its own. The first undo takes back the NaN
    // entry and the second the zero, which brings back the space of 8.
    ASSERT_TRUE(host.undo.undo());
    ASSERT_TRUE(host.undo.undo());
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{4, 2, 10, 8}));
}

TEST_F(DashEditing, InspectedPairFieldAndItsBounds)
{
    RecordingDashHost host({1, 1, 2, 2, 3, 3});
    applyDashStartFromControl(host, 10);
    selectInspectedDashFromControl(host, 0); // 0 selects the last pair
    // The field counts from one and the index from zero, so the last of three pairs is 2.
    EXPECT_EQ(host.inspected.indexOf(host.target.get()), 2);
    EXPECT_EQ(host.syncs, 1);
    // Nothing is registered for it, so the previous step keeps its name.
    EXPECT_EQ(host.undo.undoActionName(), "Change Dash Start");
    selectInspectedDashFromControl(host, 9);          // past the end: the first pair
    EXPECT_EQ(host.inspected.indexOf(host.target.get()), 0);
    selectInspectedDashFromControl(host, 1); // already inspected: nothing
    EXPECT_EQ(host.syncs, 2);
    EXPECT_EQ(host.applied, 1);
}

TEST_F(DashEditing, StartCheckboxAndHoldoff)
{
    RecordingDashHost host({}, false);
    // With no stored lengths there is nothing to dash with, so switching on supplies one pair of
    // 10 and 10. Switching off later leaves those lengths stored.
    applyDashOnFromCheckbox(host, true);
    EXPECT_TRUE(host.target->dash());
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{10, 10}));
    EXPECT_EQ(host.target->countDash(), 2);
    // The phase is kept between 0 and 1: 150 is cut to 1 and -5 raised to 0.
    applyDashStartFromControl(host, 150);
    EXPECT_EQ(host.target->phaseDash(), 1);
    applyDashStartFromControl(host, -5);
    EXPECT_EQ(host.target->phaseDash(), 0);
    applyDashOnFromCheckbox(host, false);
    EXPECT_FALSE(host.target->dash());
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{10, 10}));

    host.holdoff = true;
    // Holdoff has to stop all four calls below. The first three would raise applied, while the
    // pair selection would show in syncs.
    const int applied = host.applied;
    applyDashOnFromCheckbox(host, true);
    applyDashCountFromControl(host, 4);
    applyDashLengthFromControl(host, 3);
    selectInspectedDashFromControl(host, 0);
    EXPECT_EQ(host.applied, applied);
    EXPECT_EQ(host.syncs, 0);
}

TEST_F(DashEditing, DashesToSpacesMovesTheFirstLengthAndKeepsThePlace)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    pattern.setPatternDash({6, 2});
    pattern.setCountDash(2);
    const auto swapped = dashPatternWithDashesAsSpaces(pattern);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->patternDash(), (std::vector<double>{2, 6}));
    // The phase is a fraction of the total length. Moving the leading 6 to the end of a total of 8
    // shifts the start by 6/8, and 0 - 0.75 wraps to 0.25.
    EXPECT_DOUBLE_EQ(swapped->phaseDash(), 0.25);

    // Only the counted lengths rotate; a phase past the end wraps.
    pattern.setPatternDash({1, 2, 3, 9});
    pattern.setCountDash(3);
    pattern.setPhaseDash(0.5);
    const auto partial = dashPatternWithDashesAsSpaces(pattern);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->patternDash(), (std::vector<double>{2, 3, 1, 9}));
    // The 9 lies beyond the count, so the total is 6 and the phase becomes 0.5 - 1/6, or one
    // third.
    EXPECT_NEAR(partial->phaseDash(), 1 - 1.0 / 6 + 0.5 - 1, 1e-12);

    // A pattern whose lengths sum to nothing would store a NaN phase: it is left alone.
    pattern.setPatternDash({0, 0});
    pattern.setCountDash(2);
    EXPECT_FALSE(dashPatternWithDashesAsSpaces(pattern));
    EXPECT_FALSE(dashPatternWithDashesAsSpaces(CLVDashPattern()));
}

} // namespace
