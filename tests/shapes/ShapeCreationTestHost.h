// A scripted view for the shapes' creation loops: a 500 x 500 view at the window's origin, its
// scroll area on the screen at (1000, 0, 400, 400), events from a script, and a record of what
// the loops asked of it (periodic ticks, tape read-outs, cursor marks, numeric entries).
#pragma once

#include "model/shapes/CLVPath.h"
#include "model/shapes/PathCreationSteps.h"
#include "model/shapes/ShapeCreationHost.h"
#include "platform/EventTracking.h"

#include <deque>
#include <map>
#include <vector>

namespace velloran::test {

// A caret tick in a script: the steps' owner ticks the caret here, as the session's timer would.
inline constexpr CreationEventType kScriptedCaretTick = static_cast<CreationEventType>(16);

// A numeric entry whose every answer comes from a list, and which puts the loose point where
// the test says.
class ScriptedNumericInput : public CLVNumericInput {
public:
    ScriptedNumericInput(std::deque<NumericInputState> answers, Point typedPoint)
        : answers_(std::move(answers)), typedPoint_(typedPoint)
    {
    }
    NumericInputState processInputString(const QString &characters, Point, Point, const CLVUnits *) override
    {
        typed += characters;
        if (answers_.empty())
            return NumericInputState::Typing;
        const NumericInputState answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void constrainWithPoint(Point *current, Point, CLVBezier &graphic, Index index) override
    {
        *current = typedPoint_;
        graphic.movePointAtIndexToPoint(index, typedPoint_);
        ++constraints;
    }
    void flashCursor() override
    {
        if (flashCount)
            ++*flashCount;
    }

    QString typed;
    int constraints = 0;
    // Counts outside the entry, which the loop releases before it returns.
    int *flashCount = nullptr;

private:
    std::deque<NumericInputState> answers_;
    Point typedPoint_;
};

class ShapeCreationTestHost : public ShapeCreationHost {
public:
    [[nodiscard]] CLVDocument *graphicDocument() const override { return document; }
    [[nodiscard]] Point convertPointFromWindow(Point windowPoint) const override { return windowPoint; }
    Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) override { return event.locationInWindow; }
    Point pointSnap(Point point, CLVGraphic &) override { return point; }
    [[nodiscard]] Rect viewBounds() const override { return {0, 0, 500, 500}; }
    [[nodiscard]] Point convertWindowPointToScreen(Point windowPoint) const override { return windowPoint + Point{1000, 0}; }
    [[nodiscard]] std::optional<Rect> enclosingScrollViewFrameOnScreen() const override { return Rect{1000, 0, 400, 400}; }
    [[nodiscard]] bool showCursorTape() const override { return true; }
    [[nodiscard]] CreationTablet *documentTablet() const override { return tablet; }

    std::unique_ptr<CLVNumericInput> openNumericInput(Point location) override
    {
        openedAt.push_back(location);
        if (!nextInput)
            return nullptr;
        return std::move(nextInput);
    }
    void removeNumericInput(CLVNumericInput &) override { ++inputsRemoved; }
    void startPeriodicEvents(double delay, double period) override
    {
        periodicDelay = delay;
        periodicPeriod = period;
        periodicOn = true;
    }
    void stopPeriodicEvents() override { periodicOn = false; }
    void loadCursorTapeState(std::int64_t state, double first, double second) override
    {
        tapeState = state;
        tapeNumbers = {first, second};
    }
    void checkAndUpdateCursorMark(int mark, Point point) override { marks[mark] = point; }
    void clearCursorMark(int mark) override { marks.erase(mark); }

    // --- the script ---
    void press(Point p, Index clicks = 1, std::uint64_t flags = 0)
    {
        CreationEvent &event = add(CreationEventType::LeftMouseDown, p);
        event.clickCount = clicks;
        event.modifierFlags = flags;
    }
    void release(Point p) { add(CreationEventType::LeftMouseUp, p); }
    void drag(Point p, std::uint64_t flags = 0, double pressure = 0)
    {
        CreationEvent &event = add(CreationEventType::LeftMouseDragged, p);
        event.modifierFlags = flags;
        event.pressure = pressure;
    }
    void moved(Point p) { add(CreationEventType::MouseMoved, p); }
    void tick() { add(kScriptedCaretTick, {}); }
    void key(char16_t character) { add(CreationEventType::KeyDown, {}).charactersIgnoringModifiers = QString(QChar(character)); }
    void click(Point p)
    {
        press(p);
        release(p);
    }

    // The document the graphic takes, which gives it its window (handle widths); none by default.
    CLVDocument *document = nullptr;
    CreationTablet *tablet = nullptr;
    std::deque<CreationEvent> events;
    std::unique_ptr<ScriptedNumericInput> nextInput;
    std::vector<Point> openedAt;
    int inputsRemoved = 0;
    bool periodicOn = false;
    double periodicDelay = 0;
    double periodicPeriod = 0;
    std::int64_t tapeState = 0;
    std::pair<double, double> tapeNumbers;
    std::map<int, Point> marks;

private:
    CreationEvent &add(CreationEventType type, Point p)
    {
        CreationEvent event;
        event.type = type;
        event.locationInWindow = p;
        events.push_back(event);
        return events.back();
    }
};

// Draws the graphic from a press at the point: a path kind takes the script through its creation
// steps, one event at a time, as the canvas's polyline session passes them on; a script that runs
// out first stands for a window that went away.
inline bool createShape(CLVBezier &graphic, ShapeCreationTestHost &host, Point pressAt, std::uint64_t flags = 0)
{
    CreationEvent press;
    press.locationInWindow = pressAt;
    press.modifierFlags = flags;
    auto *path = dynamic_cast<CLVPath *>(&graphic);
    if (!path)
        return false;
    PathCreationSteps steps(*path, host);
    steps.begin(press);
    while (!steps.isEnded()) {
        if (host.events.empty()) {
            steps.abandon();
            return false;
        }
        const CreationEvent event = host.events.front();
        host.events.pop_front();
        if (event.type == kScriptedCaretTick)
            steps.tick();
        else
            steps.step(event);
    }
    return steps.finish();
}

// The on-path points of the path's elements; a close adds nothing, nor the move that follows it.
inline std::vector<Point> shapeVertices(const BezierPath &path)
{
    std::vector<Point> vertices;
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (i > 0 && path.elementAt(i - 1) == PathElement::ClosePath)
            continue;
        if (!path.elementPoints(i).empty())
            vertices.push_back(path.elementPoints(i).back());
    }
    return vertices;
}

// Whether the outline is closed: a close, then at most the move to its start.
inline bool shapeIsClosed(const BezierPath &path)
{
    const Index n = path.elementCount();
    return (n >= 1 && path.elementAt(n - 1) == PathElement::ClosePath)
           || (n >= 2 && path.elementAt(n - 2) == PathElement::ClosePath);
}

} // namespace velloran::test
