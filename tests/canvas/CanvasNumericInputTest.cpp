// Typed values while a path or a rectangle is drawn through the canvas: the entry joins the
// drawing at the loose point, its caret blinks on the loop's periodic events, the typed length
// and angle or offsets place the point, and the entry is gone (and nothing to undo of it) when
// the creation ends.
#include "GestureTestFixture.h"

#include "canvas/creation/CanvasCreationEvents.h"
#include "foundation/CLVUnits.h"
#include "model/layer/CLVLayer.h"
#include "model/path/PeriodicCreationEvents.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/NumericInputFactory.h"
#include "text/kinds/CLVNumericInputArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace velloran::test {
namespace {

// What the canvas asked of the source's periodic events: each start's delay and period, and
// whether they are on.
struct NumericTicksAsked {
    std::vector<std::pair<double, double>> starts;
    bool on = false;
};

// Scripted events, with a look at the drawing's numeric entry before each is given out, and
// periodic events recorded as asked.
class WatchedCreationEvents final : public CreationEventSource, public PeriodicCreationEvents {
public:
    WatchedCreationEvents(std::deque<CreationEvent> events, CLVDocument &document, QStringList &shown,
                          NumericTicksAsked &ticks)
        : shown_(shown), ticks_(ticks), events_(std::move(events)), document_(document)
    {
    }
    PeriodicCreationEvents *periodicEvents() override { return this; }
    void startPeriodicEvents(double delaySeconds, double periodSeconds) override
    {
        ticks_.starts.emplace_back(delaySeconds, periodSeconds);
        ticks_.on = true;
    }
    void stopPeriodicEvents() override { ticks_.on = false; }
    [[nodiscard]] std::optional<CreationEvent> nextEventMatchingMask(std::uint32_t mask) override
    {
        for (const std::shared_ptr<CLVGraphic> &graphic : document_.activeLayer()->graphics()) {
            if (auto *input = dynamic_cast<CLVNumericInputArea *>(graphic.get()))
                shown_.append(input->clvContents());
        }
        return events_.nextEventMatchingMask(mask);
    }

private:
    // What the entry showed before each event, kept by the test (the loop ends the source).
    QStringList &shown_;
    NumericTicksAsked &ticks_;
    ScriptedCreationEventSource events_;
    CLVDocument &document_;
};

// The program's numeric entry, as the composition root installs it.
struct NumericCreation {
    explicit NumericCreation(GestureFixture &fixture) : fixture(fixture), points(*fixture.view)
    {
        setNumericInputFactory(&CLVNumericInputArea::openInDocument);
        // Typed values in points, as the canvas measures.
        fixture.document->activeLayer()->clvScale().setUnits(CLVUnits::points());
    }
    ~NumericCreation() { setNumericInputFactory(nullptr); }
    CreationEvent mouse(CreationEventType type, Point at) const
    {
        CreationEvent event;
        event.type = type;
        event.locationInWindow = points.windowPoint(at);
        return event;
    }
    static CreationEvent key(QChar character)
    {
        CreationEvent event;
        event.type = CreationEventType::KeyDown;
        event.charactersIgnoringModifiers = QString(character);
        return event;
    }
    static void typeText(std::deque<CreationEvent> &events, const QString &text)
    {
        for (QChar c : text)
            events.push_back(key(c));
    }
    // Draws with the class from a press at the point; the graphic made, none when none was.
    std::shared_ptr<CLVGraphic> draw(const CLVGraphicClass &graphicClass, Point press, std::deque<CreationEvent> events)
    {
        fixture.view->setCreationEventSourceFactory(
            [&] { return std::make_unique<WatchedCreationEvents>(events, *fixture.document, shown, ticks); });
        fixture.tools.chosen = &graphicClass;
        fixture.makeHistory();
        const std::size_t before = fixture.document->activeLayer()->graphics().size();
        pressOnCanvas(*fixture.view, press);
        fixture.view->setCreationEventSourceFactory(nullptr);
        fixture.tools.chosen = nullptr;
        const auto &graphics = fixture.document->activeLayer()->graphics();
        return graphics.size() == before + 1 ? graphics.back() : nullptr;
    }
    GestureFixture &fixture;
    GestureScript points;
    QStringList shown;
    NumericTicksAsked ticks;
};

bool anyNumericInputIn(const CLVDocument &document)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : document.activeLayer()->graphics()) {
        if (dynamic_cast<CLVNumericInputArea *>(graphic.get()))
            return true;
    }
    return false;
}

TEST(CanvasNumericInput, aTypedLengthAndAngleEndThePath)
{
    GestureFixture fixture;
    NumericCreation creation(fixture);
    std::deque<CreationEvent> events{creation.mouse(CreationEventType::LeftMouseDragged, {150, 130}),
                                     creation.mouse(CreationEventType::LeftMouseUp, {150, 130}),
                                     creation.mouse(CreationEventType::MouseMoved, {220, 130})};
    NumericCreation::typeText(events, QStringLiteral("L25\t"));
    CreationEvent tick;
    tick.type = kCreationEventPeriodic;
    events.push_back(tick);
    // The pointer moves on: the point stays 25 from the segment's start, in the pointer's way.
    events.push_back(creation.mouse(CreationEventType::MouseMoved, {150, 200}));
    NumericCreation::typeText(events, QStringLiteral("90\r"));

    const auto path = std::dynamic_pointer_cast<CLVPath>(creation.draw(CLVPath::staticGraphicClass(), {100, 100}, events));
    ASSERT_TRUE(path);
    EXPECT_FALSE(anyNumericInputIn(*fixture.document));
    // The caret ticked on the loop's own events from the first letter, and stopped with the entry.
    ASSERT_EQ(creation.ticks.starts.size(), 1u);
    EXPECT_EQ(creation.ticks.starts.front(), std::make_pair(kNumericInputCaretDelay, kNumericInputCaretPeriod));
    EXPECT_FALSE(creation.ticks.on);
    const BezierPath &made = path->path();
    ASSERT_GE(made.elementCount(), 3);
    const Point end = path->pointForPathIndex(made.elementCount() - 1);
    EXPECT_NEAR(end.x, 150, 1e-6);
    EXPECT_NEAR(std::abs(end.y - 130), 25, 1e-6);

    // The entry was shown while typing: the length committed, the angle typed, the caret
    // blinking off after the tick.
    ASSERT_FALSE(creation.shown.isEmpty());
    EXPECT_TRUE(std::any_of(creation.shown.begin(), creation.shown.end(),
                            [](const QString &s) { return s.startsWith(QStringLiteral("  LENGTH: 2_\n  Angle: \n")); }));
    EXPECT_TRUE(std::any_of(creation.shown.begin(), creation.shown.end(), [](const QString &s) {
        return s.startsWith(QStringLiteral("  Length: 25")) && s.contains(QStringLiteral("\n  ANGLE:  \n"));
    })) << creation.shown.join(QStringLiteral(" | ")).toStdString();

    // One step to undo: the path, nothing of the entry.
    const std::size_t withPath = fixture.document->activeLayer()->graphics().size();
    fixture.document->undoManager().undo();
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), withPath - 1);
    EXPECT_FALSE(anyNumericInputIn(*fixture.document));
}

TEST(CanvasNumericInput, typedOffsetsSpanARectangle)
{
    GestureFixture fixture;
    CLVRectangle::resetCreationPivotForTesting();
    NumericCreation creation(fixture);
    std::deque<CreationEvent> events{creation.mouse(CreationEventType::LeftMouseDragged, {130, 120})};
    NumericCreation::typeText(events, QStringLiteral("o80\t40\t"));
    events.push_back(creation.mouse(CreationEventType::LeftMouseUp, {130, 120}));

    const std::shared_ptr<CLVGraphic> rectangle =
        creation.draw(CLVRectangle::staticGraphicClass(), {100, 100}, events);
    ASSERT_TRUE(rectangle);
    EXPECT_FALSE(anyNumericInputIn(*fixture.document));
    EXPECT_FALSE(creation.ticks.starts.empty());
    EXPECT_FALSE(creation.ticks.on);
    const Rect bounds = rectangle->hiddenBounds();
    EXPECT_NEAR(bounds.minX(), 100, 1e-6);
    EXPECT_NEAR(bounds.width(), 80, 1e-6);
    EXPECT_NEAR(std::abs(bounds.height()), 40, 1e-6);
}

TEST(CanvasNumericInput, theWindowSourceTicksUntilStopped)
{
    GestureFixture fixture;
    WindowCreationEventSource source(fixture.view->viewport(), fixture.view,
                                     [](QPointF at) { return Point{at.x(), at.y()}; });
    source.startPeriodicEvents(0.01, 0.01);
    const std::optional<CreationEvent> tick = source.nextEventMatchingMask(kShapeCreationEventMask);
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->type, kCreationEventPeriodic);
    source.stopPeriodicEvents();
}

} // namespace
} // namespace velloran::test
