// The numeric entry of the creation loops: while a path, a square or a label line is drawn, the
// user types exact values instead of placing the next point by eye (a length and an angle from
// the previous point, an absolute x and y, or an offset over and down). It is a small text area
// that lives in the document only while the loop runs: it shows the values typed so far with a
// blinking cursor and a read-out of the pointer's position, and holds the loose point to the
// committed values. The program installs it as the creation loops' entry (NumericInputFactory);
// the loop releases it at the end, which takes it out of the drawing.
//
// Values are committed in the units of the active layer's scale, as typed (a length as its
// absolute value, an angle in the angle format's reading); the constraint converts them to the
// canvas's points. Keys: a type letter commits what was typed and starts that value; Tab and the
// keypad Enter commit and go on to the partner value; Return commits and ends the step.
#pragma once

#include "model/roles/GuidelinePointsRole.h"
#include "model/shapes/ShapeCreationHost.h"
#include "text/area/CLVTextArea.h"

#include <QString>

#include <memory>

namespace velloran {

class CLVLayer;

class CLVNumericInputArea : public CLVTextArea, public CLVNumericInput, public GuidelinePointsRole {
public:
    // The text area's roles; no guideline points.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::GuidelinePoints ? roleAs<GuidelinePointsRole>(this) : CLVTextArea::roleFor(id);
    }
    // The box's size at its creation, and the margins around its text.
    static constexpr double kNumericInputWidth = 100;
    static constexpr double kNumericInputHeight = 120;
    static constexpr double kNumericInputMarginWidth = 6;
    static constexpr double kNumericInputMarginHeight = 10;
    static constexpr double kNumericInputFontSize = 9;

    CLVNumericInputArea();

    // A new entry at the location, added to the document (tagged, in the active layer) without
    // undo; none without a document or an active layer.
    [[nodiscard]] static std::shared_ptr<CLVNumericInputArea> makeInDocument(Point location, CLVDocument &document);
    // What the creation loops hold (the program's NumericInputFactory): an entry made in the
    // document, which takes it out of the document again, without undo, when released.
    [[nodiscard]] static std::unique_ptr<CLVNumericInput> openInDocument(CLVDocument &document, Point location);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // --- keys and points ------------------------------------------------------------------------
    void setInputTypeWithKey(char16_t key) { inputType_ = inputTypeFromKey(key); }
    [[nodiscard]] NumericInputState processInputString(const QString &characters, Point referencePoint,
                                                       Point currentPoint, const CLVUnits *units) override;
    // Label lines: the point as the values ask. A typed angle is read as the read-out shows
    // directions (the angle format's reading under the layer's scale).
    void constrainWithPoint(Point *currentPoint, Point referencePoint);
    // Paths and squares: the same, and the path's point at the index moved to the result (a
    // polygon's loose corner, so that a rectangle stays one).
    void constrainWithPoint(Point *currentPoint, Point referencePoint, CLVBezier &graphic, Index index) override;
    void flashCursor() override;
    // The text from the values, and the box sized to it.
    void buildDisplayString();
    [[nodiscard]] QString numericInputString() const;

    // --- values ----------------------------------------------------------------------------------
    [[nodiscard]] NumericInputType inputType() const { return inputType_; }
    void setInputType(NumericInputType type) { inputType_ = type; }
    [[nodiscard]] const QString &buildingString() const { return buildingString_; }
    [[nodiscard]] Point inputPoint() const { return inputPoint_; }
    [[nodiscard]] bool inputCursorOn() const { return inputCursorOn_; }
    [[nodiscard]] const QString &cursorLocationString() const { return cursorLocation_; }
    [[nodiscard]] double numericInput(NumericInputType type) const;
    [[nodiscard]] bool numericInputValidForInputType(NumericInputType type) const;
    [[nodiscard]] bool anyValidInput() const;
    // PointComplete when the value just committed completes its pair, else the state given.
    [[nodiscard]] NumericInputState checkForCompleteWithInputState(NumericInputState state) const;
    [[nodiscard]] static NumericInputType partnerInputType(NumericInputType type);

    // --- fixed answers: never a hatch, a flow, a link or a paragraph; out of snapping -------------
    [[nodiscard]] bool acceptsHatch() const override { return false; }
    [[nodiscard]] bool acceptsFlowAround() const override { return false; }
    [[nodiscard]] bool acceptsTextLink() const override { return false; }
    [[nodiscard]] bool acceptsParagraph() const override { return false; }
    void fitTextBox() override {}
    [[nodiscard]] Index guidelinePoints() const override { return 0; }
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *) override
    {
        return boundsGuidelinePoint(hiddenBounds(), index);
    }
    [[nodiscard]] Index snapFoundWithIndex(Index) override { return kBoundsGuidelineSnapKind; }
    [[nodiscard]] Index orientSegments() const override { return 0; }
    [[nodiscard]] Index nSnappingLines() const override { return 0; }
    [[nodiscard]] Index nSnappingPoints() const override { return 0; }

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
    // The box's origin moves to the point.
    void followPoint(Point point);
    [[nodiscard]] QString valueLine(NumericInputType type) const;
    [[nodiscard]] QString formattedValue(NumericInputType type) const;
    [[nodiscard]] const CLVLayer *activeLayer() const;

    bool inputCursorOn_ = true;
    QString buildingString_;
    Point inputPoint_;
    NumericInputType inputType_ = NumericInputType::None;
    QString cursorLocation_;
    // Length, angle, x, y, over, down.
    Value values_[6];
};

} // namespace velloran
