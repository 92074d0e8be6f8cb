/*
 * Presses and drags on the dash view are played from scripts and judged by the pattern the host
 * ends up with. mouseDownAt asks the sources factory for an event source and runs the whole
 * gesture before it returns, so a script has to be ready before the press. Tests also count undo
 * steps, since a gesture that changes the pattern several times must still be undone at once.
 * Other tests check the drawing by pixels and the data accepted in a drop.
 */
#include "ui/palettes/dashes/CLVDashView.h"

#include "attributes/CLVDashPattern.h"
#include "platform/EventTracking.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// The count is read before the lengths are moved away.
std::shared_ptr<const CLVDashPattern> dashViewPattern(std::vector<double> lengths, bool on = true)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(on);
    pattern.setCountDash(Index(lengths.size()));
    pattern.setPatternDash(std::move(lengths));
    return std::make_shared<const CLVDashPattern>(pattern);
}

class RecordingDashViewHost : public DashViewHost {
public:
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPanelTarget() const override { return target; }
    void applyDashPattern(const std::shared_ptr<const CLVDashPattern> &pattern) override
    {
        undo.beginUndoGrouping();
        const auto old = target;
        undo.registerUndo(this, [this, old] { target = old; });
        target = pattern;
        undo.endUndoGrouping();
    }
    void pasteDashesDict(const PlistDictionary &dictionary) override { pasted.push_back(dictionary); }
    [[nodiscard]] UndoManager *undoManager() const override { return &undo; }
    [[nodiscard]] QString formattedTargetLength(double points) const override { return QString::number(points); }
    [[nodiscard]] InspectedDashIndexes &inspectedDashes() const override { return inspected; }

    std::shared_ptr<const CLVDashPattern> target;
    mutable InspectedDashIndexes inspected;
    mutable UndoManager undo;
    std::vector<PlistDictionary> pasted;
};

// The dash line of the view runs from x 24 to 216 at y 26.5; a pattern of total 60 draws 3.2
// view points per unit.
class DashView : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.target = dashViewPattern({20, 10, 20, 10});
        view.setDashesPanel(&host);
    }
    // The script is stored first because the view creates its source during the press. When this
    // returns, the gesture is over and host.target can be checked.
    void pressWithScript(Point at, std::deque<TrackedMouseEvent> events, int clicks = 1, std::uint64_t flags = 0)
    {
        script = std::move(events);
        view.mouseDownAt(at, clicks, flags);
    }
    static TrackedMouseEvent dashViewEvent(TrackedMouseEventType type, double x, std::uint64_t time = 0)
    {
        TrackedMouseEvent event;
        event.type = type;
        // The height is the same for each event, even when the press was on a space handle at y
        // 40: the drag follows x alone.
        event.locationInWindow = {x, 15};
        event.timestamp = time;
        return event;
    }
    // Counting empties the undo stack and so takes the target back to its first state. Check the
    // edited pattern before calling this.
    int countUndoSteps()
    {
        int steps = 0;
        while (host.undo.undo())
            ++steps;
        return steps;
    }

    RecordingDashViewHost host;
    std::deque<TrackedMouseEvent> script;
    // Each gesture reads the script, unless a test makes its own source.
    CLVDashView::TrackingSourceFactory sources = [this] { return std::make_unique<ScriptedMouseTrackingSource>(script); };
    // The view is given a lambda that looks up sources at each gesture, so a test can assign
    // another factory after the view is built. The host, script and sources are declared earlier
    // and so outlive the view.
    CLVDashView view{nullptr, [this] { return sources(); }};
};

TEST_F(DashView, DrawsDashesSpacesAndHandlesAtTheirPlaces)
{
    ASSERT_EQ(view.dashLineRect(), QRectF(24, 22.5, 192, 8));
    // The lengths add up from x 24 at 192 / 60 = 3.2 points per unit: 24 + 64 = 88, then + 32, +
    // 64 and + 32.
    EXPECT_EQ(view.valueEndPositions(), (std::vector<double>{88, 120, 184, 216}));
    const QImage image = view.grab().toImage();
    // x 56 is the middle of the first dash, from 24 to 88, and x 104 the middle of the space up to
    // 120. Image pixels match view points at a device pixel ratio of one.
    const QColor dash = image.pixelColor(56, 26);
    const QColor space = image.pixelColor(104, 26);
    EXPECT_LT(dash.lightness(), 60);
    EXPECT_GT(space.lightness(), 180);
    // The handle at the end of the first dash, above the line, in the handle colour.
    EXPECT_EQ(image.pixelColor(88, 14).rgb(), view.palette().color(QPalette::Highlight).rgb());
    // The space handle of the first pair below the line.
    EXPECT_EQ(image.pixelColor(120, 40).rgb(), view.palette().color(QPalette::Highlight).rgb());
}

TEST_F(DashView, DraggingTheFirstDashPastItsSpaceMergesAndEndsTheDrag)
{
    pressWithScript({88, 15}, {dashViewEvent(TrackedMouseEventType::LeftMouseDragged, 130),
                               dashViewEvent(TrackedMouseEventType::LeftMouseDragged, 200),
                               dashViewEvent(TrackedMouseEventType::LeftMouseUp, 200)});
    // Passing x 120 uses up the space of 10, and the two dashes join as 20 + 10 + 20 = 50.
    // Following the second event to x 200 would have given 176 / 3.2 = 55, so the drag had ended
    // by then.
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{50, 10}));
    EXPECT_EQ(host.target->countDash(), 2);
    EXPECT_EQ(host.undo.undoActionName(), "Change Dash Pattern");
    EXPECT_EQ(countUndoSteps(), 1);
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{20, 10, 20, 10}));
}

TEST_F(DashView, DraggingTheFirstDashFarLeftStopsAtEightViewPoints)
{
    pressWithScript({88, 15}, {dashViewEvent(TrackedMouseEventType::LeftMouseDragged, 60),
                               dashViewEvent(TrackedMouseEventType::LeftMouseDragged, 0),
                               dashViewEvent(TrackedMouseEventType::LeftMouseUp, 0)});
    ASSERT_EQ(host.target->patternDash().size(), 4u);
    EXPECT_DOUBLE_EQ(host.target->patternDash()[0], 2.5); // 8 view points at 3.2 points a unit
    // The space takes what the dash gives up, which keeps the pair at 30: 30 - 2.5 = 27.5.
    EXPECT_DOUBLE_EQ(host.target->patternDash()[1], 27.5);
    EXPECT_EQ(countUndoSteps(), 1);

    // A press and release without a move names nothing and changes nothing.
    host.target = dashViewPattern({20, 10, 20, 10});
    // The release lies half a point from the press and is still not taken as a move.
    pressWithScript({88, 15}, {dashViewEvent(TrackedMouseEventType::LeftMouseUp, 88.5)});
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{20, 10, 20, 10}));
    EXPECT_EQ(countUndoSteps(), 0);
}

TEST_F(DashView, DoubleClicksDuplicateOrWithShiftRemoveAPair)
{
    // The script is empty: a double-click does its work without any later event.
    pressWithScript({88, 15}, {}, 2);
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{20, 10, 20, 10, 20, 10}));
    EXPECT_EQ(host.undo.undoActionName(), "Insert Dash Sequence");
    host.target = dashViewPattern({20, 10, 20, 10});
    pressWithScript({88, 15}, {}, 2, kShiftKeyModifierFlag);
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{20, 10}));
    // One pair: Shift-double-click leaves it. Its dash end is now at x 152.
    const auto onePair = host.target;
    pressWithScript({152, 15}, {}, 2, kShiftKeyModifierFlag);
    // The pointers are compared, not the contents, so even an equal copy put in place by the view
    // would fail.
    EXPECT_EQ(host.target, onePair);
    // A press between handles does nothing.
    pressWithScript({60, 15}, {dashViewEvent(TrackedMouseEventType::LeftMouseUp, 60)}, 2);
    EXPECT_EQ(host.target, onePair);
}

TEST_F(DashView, APressOnTheLastHandleAddsAPairInOneStep)
{
    // The press is two points left of the last handle at x 216 and still takes hold of it.
    pressWithScript({214, 40}, {dashViewEvent(TrackedMouseEventType::LeftMouseDragged, 220),
                                dashViewEvent(TrackedMouseEventType::LeftMouseUp, 220)});
    ASSERT_EQ(host.target->countDash(), 6);
    // 5.5 view points at 3.2 per unit give a new dash of 1.71875.
    EXPECT_DOUBLE_EQ(host.target->patternDash()[4], 5.5 * 60 / 192);
    // The added pair, third and so index 2, becomes the inspected one.
    EXPECT_EQ(host.inspected.indexOf(host.target.get()), 2);
    EXPECT_FALSE(view.isAddingDash());
    EXPECT_EQ(view.dashLineRect().width(), 192);
    EXPECT_EQ(host.undo.undoActionName(), "Add Dash Sequence");
    EXPECT_EQ(countUndoSteps(), 1);
}

TEST_F(DashView, HoldingTheGrowTriangleStepsAtOnceAfterPointNineAndEveryPointTwelve)
{
    sources = [] {
        auto source = std::make_unique<ScriptedMouseTrackingSource>();
        // Only the release is scripted, with its time in milliseconds. At 1150 it comes before the
        // next step, due at 1260.
        source->mouseUp({223, 26}, 0, 1150);
        return source;
    };
    view.mouseDownAt({223, 26}, 1, 0);
    // Steps at 0, 900, 1020 and 1140 ms.
    const double factor = 1.1 * 1.1 * 1.1 * 1.1;
    // Four steps of 1.1 multiply to 1.4641, so the dash of 20 grows to about 29.28. They compound
    // on the current length, not on the one at the press.
    EXPECT_NEAR(host.target->patternDash()[0], 20 * factor, 1e-9);
    EXPECT_EQ(host.undo.undoActionName(), "Change Dash Period");
    EXPECT_EQ(countUndoSteps(), 1);
    EXPECT_EQ(host.target->patternDash()[0], 20);

    // Released before the first periodic event: the one step made at once.
    sources = [] {
        auto source = std::make_unique<ScriptedMouseTrackingSource>();
        source->mouseUp({16, 26}, 0, 500);
        return source;
    };
    view.mouseDownAt({16, 26}, 1, 0);
    // The left triangle shrinks by a factor of 0.9, giving 18; dividing by 1.1 would give about
    // 18.18.
    EXPECT_NEAR(host.target->patternDash()[0], 18, 1e-9);
}

TEST_F(DashView, DropsNeedDashingOnAndTwoValues)
{
    const auto data = [](const std::shared_ptr<const CLVDashPattern> &pattern) {
        return plistToData(PlistValue(pattern->propertyListRepresentation()), PlistFormat::Binary);
    };
    EXPECT_FALSE(view.acceptsDashesData(data(dashViewPattern({4, 4}, false))));
    EXPECT_FALSE(view.acceptsDashesData(data(dashViewPattern({4}))));
    EXPECT_FALSE(view.acceptsDashesData("junk"));
    ASSERT_TRUE(view.acceptsDashesData(data(dashViewPattern({4, 4}))));
    // The view hands the decoded dictionary to pasteDashesDict, and here the host just records it.
    view.concludeDashesDrop(data(dashViewPattern({4, 4})));
    EXPECT_EQ(host.pasted.size(), 1u);
}

TEST_F(DashView, APatternOfZeroTotalDrawsNoDashesAndIgnoresPresses)
{
    host.target = dashViewPattern({0, 0});
    // A total of zero gives no scale to place handles by, so there are no positions to draw or to
    // hit. The presses below land where handles might otherwise be, at the start and near the end
    // of the line.
    EXPECT_TRUE(view.valueEndPositions().empty());
    const QImage image = view.grab().toImage();
    EXPECT_GT(image.pixelColor(56, 26).lightness(), 180);
    pressWithScript({24, 15}, {dashViewEvent(TrackedMouseEventType::LeftMouseUp, 24)}, 2);
    pressWithScript({214, 40}, {dashViewEvent(TrackedMouseEventType::LeftMouseUp, 214)});
    EXPECT_EQ(host.target->patternDash(), (std::vector<double>{0, 0}));
    EXPECT_FALSE(host.undo.canUndo());
}

} // namespace
