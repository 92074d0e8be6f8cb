// The numeric entry of the click-by-click creation: while a path, a polygon, a box or a line is
// drawn, the user types exact values instead of placing the next point by eye (a length and an
// angle from the previous point, an absolute x and y, or an offset over and down). The entry
// keeps the values typed so far, the caret's blink and a read-out of the pointer's position, and
// holds the loose point to the committed values. It is no graphic: the creation session that
// opens it draws it over the canvas, and nothing of it enters the drawing.
//
// Values are committed in the units of the active layer's scale, as typed (a length as its
// absolute value, an angle in the angle format's reading); the constraint converts them to the
// canvas's points. Keys: a type letter commits what was typed and starts that value; Tab and the
// keypad Enter commit and go on to the partner value; Return commits and ends the step; Delete
// and Backspace take back the last character typed.
#pragma once

#include "model/shapes/ShapeCreationHost.h"

#include <QString>

namespace velloran {

class CLVDocument;
class CLVLayer;

class NumericInputEntry final : public CLVNumericInput {
public:
    // An entry at the location, reading the units and scale of the drawing's active layer; plain
    // points without a drawing.
    NumericInputEntry(const CLVDocument *document, Point location);

    [[nodiscard]] NumericInputState processInputString(const QString &characters, Point referencePoint,
                                                       Point currentPoint, const CLVUnits *units) override;
    // The point as the values ask. A typed angle is read as the read-out shows directions (the
    // angle format's reading under the layer's scale). The entry follows the point.
    void constrainWithPoint(Point *currentPoint, Point referencePoint);
    // The same, and the graphic's point at the index moved to the result (a polygon's loose
    // corner, so that a rectangle stays one).
    void constrainWithPoint(Point *currentPoint, Point referencePoint, CLVBezier &graphic, Index index) override;
    void flashCursor() override;

    // --- what it shows ---------------------------------------------------------------------------
    // The value lines of the pair being typed, then the read-out.
    [[nodiscard]] QString numericInputString() const;
    // Where the entry is drawn: the point it opened at, then the point it holds.
    [[nodiscard]] Point location() const { return location_; }
    [[nodiscard]] bool inputCursorOn() const { return inputCursorOn_; }
    [[nodiscard]] const QString &cursorLocationString() const { return cursorLocation_; }

    // --- values ----------------------------------------------------------------------------------
    [[nodiscard]] NumericInputType inputType() const { return inputType_; }
    void setInputType(NumericInputType type) { inputType_ = type; }
    [[nodiscard]] const QString &buildingString() const { return buildingString_; }
    [[nodiscard]] double numericInput(NumericInputType type) const;
    [[nodiscard]] bool numericInputValidForInputType(NumericInputType type) const;
    [[nodiscard]] bool anyValidInput() const;
    // PointComplete when the value just committed completes its pair, else the state given.
    [[nodiscard]] NumericInputState checkForCompleteWithInputState(NumericInputState state) const;
    [[nodiscard]] static NumericInputType partnerInputType(NumericInputType type);

private:
    struct Value {
        double value = 0;
        bool valid = false;
    };
    [[nodiscard]] static int valueSlot(NumericInputType type);
    [[nodiscard]] const Value &value(NumericInputType type) const { return values_[valueSlot(type)]; }
    void commitBuildingString(const CLVUnits *units, NumericInputType *committed);
    void constructCursorLocation(Point referencePoint, Point currentPoint);
    void constrain(Point *currentPoint, Point referencePoint);
    [[nodiscard]] QString valueLine(NumericInputType type) const;
    [[nodiscard]] QString formattedValue(NumericInputType type) const;
    [[nodiscard]] const CLVLayer *activeLayer() const;

    const CLVDocument *document_;
    Point location_;
    bool inputCursorOn_ = true;
    QString buildingString_;
    NumericInputType inputType_ = NumericInputType::None;
    QString cursorLocation_;
    // Length, angle, x, y, over, down.
    Value values_[6];
};

} // namespace velloran
