// What the creation of the basic shapes asks of the canvas beyond a path's own creation host:
// the numeric entry and its caret's ticks (the owner of the creation steps gives them: the
// canvas's click creation session), the snapping guideline settings of the document's grids, the
// cursor tape's read-outs and the cursor marks. Every answer has a default that does nothing, so
// a host that only hosts path creation still draws the shapes (without numeric entry, tape or
// marks).
#pragma once

#include "model/path/BezierCreationHost.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace velloran {

class CLVBezier;
class CLVUnits;

// The centre-out loop's events: release, drag and modifier changes (0x1044).
inline constexpr std::uint32_t kCenterOutCreationEventMask = creationEventMask(CreationEventType::LeftMouseUp)
                                                             | creationEventMask(CreationEventType::LeftMouseDragged)
                                                             | creationEventMask(CreationEventType::FlagsChanged);
// The caret of the numeric entry blinks at this delay and period, in seconds.
inline constexpr double kNumericInputCaretDelay = 0.5;
inline constexpr double kNumericInputCaretPeriod = 0.5;

// Input types of typed keys, and the answers of a numeric entry to typed characters.
enum class NumericInputType : std::int32_t {
    Length = 333,
    Angle = 334,
    X = 335,
    Y = 336,
    Offset = 337,
    Delta = 338,
    None = 339,
};
enum class NumericInputState : std::int32_t {
    Typing = 555,
    ValueTaken = 556,
    PointComplete = 557,
    Return = 558,
};

// The numeric entry that typing a letter opens while a path is drawn, near the loose point: it
// takes lengths, angles and coordinates (NumericInputEntry.h).
class CLVNumericInput {
public:
    virtual ~CLVNumericInput() = default;

    // L length, A angle, X, Y, O offset and D delta, in either case; None for any other key.
    [[nodiscard]] static NumericInputType inputTypeFromKey(char16_t key);

    // Takes typed characters; the reference point is the start of the segment, the current point
    // the loose point.
    [[nodiscard]] virtual NumericInputState processInputString(const QString &characters, Point referencePoint,
                                                               Point currentPoint, const CLVUnits *units) = 0;
    // Moves element index of the graphic to the point the typed values give, and writes it back.
    virtual void constrainWithPoint(Point *currentPoint, Point referencePoint, CLVBezier &graphic, Index index) = 0;
    virtual void flashCursor() = 0;
};

class ShapeCreationHost : public BezierCreationHost {
public:
    [[nodiscard]] ShapeCreationHost *asShapeCreationHost() final { return this; }
    // Opens a numeric entry at the point in the view; none when the view offers none.
    [[nodiscard]] virtual std::unique_ptr<CLVNumericInput> openNumericInput(Point location)
    {
        (void)location;
        return nullptr;
    }
    // The entry closes; it is released right after.
    virtual void removeNumericInput(CLVNumericInput &input) { (void)input; }
    // The caret's ticks (PathCreationSteps::tick): on after the delay, then every period; and off.
    virtual void startPeriodicEvents(double delay, double period)
    {
        (void)delay;
        (void)period;
    }
    virtual void stopPeriodicEvents() {}
    // The units of the scale of the document's active layer; none for plain points.
    [[nodiscard]] virtual const CLVUnits *activeLayerUnits() const { return nullptr; }

    // The document's grids show snapping guidelines, within this radius; the view's snap marks.
    [[nodiscard]] virtual bool snappingGuidelines() const { return false; }
    [[nodiscard]] virtual double snapRadius() const { return 0; }
    virtual void clearSnaps() {}

    // The cursor tape's two numbers in the given state (99328 length and angle, 99325 width and
    // height).
    virtual void loadCursorTapeState(std::int64_t state, double first, double second)
    {
        (void)state;
        (void)first;
        (void)second;
    }
    // Cursor marks: mark n at a point, the marks of both corners of a rectangle, and clearing.
    virtual void checkAndUpdateCursorMark(int mark, Point point)
    {
        (void)mark;
        (void)point;
    }
    virtual void checkAndUpdateCursors(Point point, const Rect &bounds)
    {
        (void)point;
        (void)bounds;
    }
    virtual void clearCursorMark(int mark) { (void)mark; }
    // Where the mouse is now, in the view.
    [[nodiscard]] virtual Point currentMouseLocation() const { return {}; }
    // The view's zoom in percent.
    [[nodiscard]] virtual double zoomPercent() const { return 100; }
};

} // namespace velloran
