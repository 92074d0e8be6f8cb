/*
 * Turns keystrokes into typed coordinates while a point is being placed, and makes the moving
 * point obey them. Values come in pairs: length with angle, x with y, over with down. Characters
 * gather in buildingString_ until a type key, Tab, Enter or Return commits them under inputType_;
 * the last three then move inputType_ to the partner. constrain() applies the stored partner of
 * inputType_, so one coordinate is fixed while the other follows the pointer. Typed lengths stay
 * in document units until a point is computed. The display joins the pair's lines with
 * cursorLocation_, rebuilt after each key or constrained move.
 */
#include "model/shapes/NumericInputEntry.h"

#include "foundation/Angles.h"
#include "foundation/CLVAngleFormat.h"
#include "foundation/CLVUnits.h"
#include "foundation/NumberText.h"
#include "foundation/NumericEntry.h"
#include "model/document/DrawingEditContext.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char16_t kNumericInputEnter = 3;
constexpr char16_t kNumericInputBackspace = 8;
constexpr char16_t kNumericInputTab = 9;
constexpr char16_t kNumericInputReturn = 13;
constexpr char16_t kNumericInputDelete = 127;
// Shared by the typed values and the live read-out, so both are rounded alike.
constexpr int kNumericInputDigits = 2;

bool numericInputIsTypeKey(char16_t key)
{
    return CLVNumericInput::inputTypeFromKey(key) != NumericInputType::None;
}

// Upper case marks the type now being typed; its partner is shown in lower case.
QString numericInputLabel(NumericInputType type, bool typing)
{
    switch (type) {
    case NumericInputType::Length:
        return typing ? QStringLiteral("  LENGTH: ") : QStringLiteral("  Length: ");
    case NumericInputType::Angle:
        return typing ? QStringLiteral("  ANGLE: ") : QStringLiteral("  Angle: ");
    case NumericInputType::X:
        return typing ? QStringLiteral("  X: ") : QStringLiteral("  x: ");
    case NumericInputType::Y:
        return typing ? QStringLiteral("  Y: ") : QStringLiteral("  y: ");
    case NumericInputType::Offset:
        return typing ? QStringLiteral("  OVER: ") : QStringLiteral("  over: ");
    case NumericInputType::Delta:
        return typing ? QStringLiteral("  DOWN: ") : QStringLiteral("  down: ");
    case NumericInputType::None:
        break;
    }
    return {};
}

// The pair's first member: length, x or over.
NumericInputType numericInputPairHead(NumericInputType type)
{
    switch (type) {
    case NumericInputType::Angle:
        return NumericInputType::Length;
    case NumericInputType::Y:
        return NumericInputType::X;
    case NumericInputType::Delta:
        return NumericInputType::Offset;
    // Length, X and Offset already lead their pairs, and None has no pair, so these come back
    // unchanged.
    default:
        return type;
    }
}

} // namespace

NumericInputEntry::NumericInputEntry(const CLVDocument *document, Point location)
    : document_(document), location_(location)
{
}

// --- values --------------------------------------------------------------------------------------

int NumericInputEntry::valueSlot(NumericInputType type)
{
    // Slots count from Length, which is slot 0, so the enum has to keep its six value types
    // contiguous. Anything outside them also lands in slot 0, so callers must rule out None before
    // they store or read through it.
    const int slot = static_cast<int>(type) - static_cast<int>(NumericInputType::Length);
    return slot >= 0 && slot < 6 ? slot : 0;
}

// Answers 0 both for a value never entered and for an entered 0; numericInputValidForInputType
// tells the two apart.
double NumericInputEntry::numericInput(NumericInputType type) const
{
    return numericInputValidForInputType(type) ? value(type).value : 0;
}

bool NumericInputEntry::numericInputValidForInputType(NumericInputType type) const
{
    // The range test comes first because valueSlot would otherwise map None onto the slot for
    // Length.
    if (type < NumericInputType::Length || type > NumericInputType::Delta)
        return false;
    return value(type).valid;
}

bool NumericInputEntry::anyValidInput() const
{
    return std::any_of(std::begin(values_), std::end(values_), [](const Value &v) { return v.valid; });
}

// The mapping is symmetric: applying it twice gives back the same type. Tab relies on this to
// alternate between the two members of a pair.
NumericInputType NumericInputEntry::partnerInputType(NumericInputType type)
{
    switch (type) {
    case NumericInputType::Length:
        return NumericInputType::Angle;
    case NumericInputType::Angle:
        return NumericInputType::Length;
    case NumericInputType::X:
        return NumericInputType::Y;
    case NumericInputType::Y:
        return NumericInputType::X;
    case NumericInputType::Offset:
        return NumericInputType::Delta;
    case NumericInputType::Delta:
        return NumericInputType::Offset;
    case NumericInputType::None:
        break;
    }
    return NumericInputType::None;
}

NumericInputState NumericInputEntry::checkForCompleteWithInputState(NumericInputState state) const
{
    // Looks at all three pairs, not just the one being typed, so a pair completed earlier still
    // yields PointComplete. With only half pairs, such as a length and an x, the caller's state is
    // passed through.
    for (const NumericInputType head : {NumericInputType::Length, NumericInputType::X, NumericInputType::Offset}) {
        if (numericInputValidForInputType(head) && numericInputValidForInputType(partnerInputType(head)))
            return NumericInputState::PointComplete;
    }
    return state;
}

// --- keys ----------------------------------------------------------------------------------------

void NumericInputEntry::commitBuildingString(const CLVUnits *units, NumericInputType *committed)
{
    *committed = NumericInputType::None;
    // Without typed text or a current type nothing is stored and the partner stays None. The
    // buffer is emptied in either case.
    if (!buildingString_.isEmpty() && inputType_ != NumericInputType::None) {
        double entered = evaluateNumericInput(NumericEntry(buildingString_), units);
        // An entry that evaluates to infinity or NaN is stored as a valid 0, which keeps
        // non-finite numbers out of the later geometry.
        if (!std::isfinite(entered))
            entered = 0;
        // A length carries no direction, so an entry evaluating to -5 is stored as 5. The other
        // types keep their sign.
        if (inputType_ == NumericInputType::Length)
            entered = std::abs(entered);
        values_[valueSlot(inputType_)] = {entered, true};
        *committed = partnerInputType(inputType_);
    }
    buildingString_.clear();
}

NumericInputState NumericInputEntry::processInputString(const QString &characters, Point referencePoint,
                                                          Point currentPoint, const CLVUnits *units)
{
    // Typed numbers are in the active layer's units, whoever asks.
    if (!units) {
        if (const CLVLayer *layer = activeLayer())
            units = &layer->clvScale().units();
    }
    NumericInputState state = NumericInputState::Typing;
    // Only the first character selects the branch; 0 stands for an empty string, which leaves the
    // entry's values and type alone.
    const char16_t key = characters.isEmpty() ? 0 : characters.at(0).unicode();
    if (characters.isEmpty()) {
        // Only the display is refreshed.
    } else if (key == kNumericInputDelete || key == kNumericInputBackspace) {
        // Both keys remove the last typed character. Values already committed are not touched.
        if (!buildingString_.isEmpty())
            buildingString_.chop(1);
    } else if (numericInputIsTypeKey(key) || key == kNumericInputEnter || key == kNumericInputTab
               || key == kNumericInputReturn) {
        NumericInputType partner = NumericInputType::None;
        // The commit has to precede the change of inputType_, since it files the number under the
        // old type. With x current and 12 typed, Tab stores x = 12 and moves on to y; a type key
        // stores it too but selects its own type.
        commitBuildingString(units, &partner);
        inputType_ = numericInputIsTypeKey(key) ? inputTypeFromKey(key) : partner;
        // Return is reported as such even when a pair is complete, so the caller can tell it from
        // Tab and Enter.
        if (key == kNumericInputReturn)
            state = NumericInputState::Return;
        else
            state = checkForCompleteWithInputState(NumericInputState::ValueTaken);
    } else if (!stripNonNumericInputCharacters(characters).isEmpty()) {
        // The stripped text only decides whether to accept the input; the characters are appended
        // as they arrived.
        buildingString_ += characters;
    }
    // Runs last because the read-out's format depends on inputType_, which the key may just have
    // changed.
    constructCursorLocation(referencePoint, currentPoint);
    return state;
}

// --- the point -----------------------------------------------------------------------------------

const CLVLayer *NumericInputEntry::activeLayer() const
{
    return document_ ? editContextOf(document_)->activeLayer() : nullptr;
}

void NumericInputEntry::constrain(Point *currentPoint, Point referencePoint)
{
    // Without a layer, lengths and positions are used as they are, with no unit or axis
    // conversion.
    const CLVLayer *layer = activeLayer();
    const auto nativeLength = [layer](double length) { return layer ? layer->nativeLengthFromDocLength(length) : length; };
    Point p = *currentPoint;
    const Point r = referencePoint;
    switch (inputType_) {
    case NumericInputType::Length:
        if (numericInputValidForInputType(NumericInputType::Angle)) {
            const bool plusDown = layer && layer->clvScale().plusDown();
            // The native direction whose read-out is the angle typed.
            const double angle = CLVAngleFormat().angleWithValue(value(NumericInputType::Angle).value, plusDown);
            // The pointer still sets the distance; only its direction from the reference point is
            // replaced.
            const double distance = pointDistance(r, p);
            p = {r.x + distance * std::cos(angle), r.y + distance * std::sin(angle)};
        }
        break;
    case NumericInputType::Angle:
        if (numericInputValidForInputType(NumericInputType::Length)) {
            const double length = nativeLength(value(NumericInputType::Length).value);
            // The pointer sets the direction and the stored length sets the distance. Without a
            // layer, a length of 10 from (0, 0) with the pointer at (3, 4) gives (6, 8).
            const double angle = angleBetweenPoints(r, p);
            p = {r.x + length * std::cos(angle), r.y + length * std::sin(angle)};
        }
        break;
    case NumericInputType::X:
        if (numericInputValidForInputType(NumericInputType::Y)) {
            const double y = value(NumericInputType::Y).value;
            // A typed y is an absolute position: document length to native length, then native
            // position to screen position.
            p.y = layer ? layer->yScreenPositionFromYNativePosition(layer->yNativeLengthFromDocLength(y)) : y;
        }
        break;
    case NumericInputType::Y:
        if (numericInputValidForInputType(NumericInputType::X)) {
            const double x = value(NumericInputType::X).value;
            p.x = layer ? layer->xScreenPositionFromXNativePosition(layer->xNativeLengthFromDocLength(x)) : x;
        }
        break;
    case NumericInputType::Offset:
        if (numericInputValidForInputType(NumericInputType::Delta)) {
            const double down = value(NumericInputType::Delta).value;
            // Over and down are relative to the reference point, so the converted length is simply
            // added to it. Without a layer, a reference y of 100 and a down of 25 give 125.
            p.y = r.y + (layer ? layer->yNativeLengthFromDocLength(down) : down);
        }
        break;
    case NumericInputType::Delta:
        if (numericInputValidForInputType(NumericInputType::Offset)) {
            const double over = value(NumericInputType::Offset).value;
            p.x = r.x + (layer ? layer->xNativeLengthFromDocLength(over) : over);
        }
        break;
    case NumericInputType::None:
        break;
    }
    // A non-finite result is dropped and the caller's point stays as it was.
    if (std::isfinite(p.x) && std::isfinite(p.y))
        *currentPoint = p;
}

void NumericInputEntry::constrainWithPoint(Point *currentPoint, Point referencePoint)
{
    // The point is constrained first so that both the read-out and location_ describe the adjusted
    // position, not the raw pointer.
    constrain(currentPoint, referencePoint);
    constructCursorLocation(referencePoint, *currentPoint);
    location_ = *currentPoint;
}

void NumericInputEntry::constrainWithPoint(Point *currentPoint, Point referencePoint, CLVBezier &graphic, Index index)
{
    constrain(currentPoint, referencePoint);
    constructCursorLocation(referencePoint, *currentPoint);
    // An index outside the path leaves the graphic alone, yet the caller's point and location_ are
    // still updated.
    if (index >= 0 && index < graphic.path().elementCount()) {
        // A polygon (the rectangle among them) keeps its shape while its loose corner moves.
        graphic.willChange();
        graphic.movePointAtIndexForCreate(index, *currentPoint);
        graphic.didChange();
    }
    location_ = *currentPoint;
}

// Flips the cursor flag only; valueLine reads it the next time the text is built.
void NumericInputEntry::flashCursor()
{
    inputCursorOn_ = !inputCursorOn_;
}

// --- the display ---------------------------------------------------------------------------------

void NumericInputEntry::constructCursorLocation(Point referencePoint, Point currentPoint)
{
    const CLVLayer *layer = activeLayer();
    // Converts a native length to document units for display, the reverse of what constrain does
    // with typed lengths.
    const auto length = [layer](double points) {
        const double shown = layer ? layer->docLengthFromNativeLength(points) : points;
        QString text = compactNumberString(kNumericInputDigits, shown);
        if (layer) {
            const QString abbreviation = layer->clvScale().units().abbreviation();
            if (!abbreviation.isEmpty())
                text += QLatin1Char(' ') + abbreviation;
        }
        return text;
    };
    switch (inputType_) {
    case NumericInputType::Length:
    case NumericInputType::Angle: {
        const bool plusDown = layer && layer->clvScale().plusDown();
        const double angle
            = CLVAngleFormat().valueWithAngle(angleBetweenPoints(referencePoint, currentPoint), plusDown);
        // The two-argument arg() fills both markers in one pass, so a percent marker inside the
        // first text would not be substituted again.
        cursorLocation_ = QStringLiteral("@ L: (%1) A: (%2)")
                              .arg(length(pointDistance(referencePoint, currentPoint)),
                                   compactNumberString(kNumericInputDigits, angle) + QChar(0x00B0));
        break;
    }
    case NumericInputType::Offset:
    case NumericInputType::Delta:
        cursorLocation_ = QStringLiteral("@ O: (%1) D: (%2)")
                              .arg(length(currentPoint.x - referencePoint.x), length(currentPoint.y - referencePoint.y));
        break;
    default: {
        // X, Y and None show an absolute position, so the screen point goes through the layer's
        // native coordinates before it is converted to units.
        const Point native = layer ? layer->nativePositionFromScreenPosition(currentPoint) : currentPoint;
        cursorLocation_ = QStringLiteral("@ x: (%1) y: (%2)").arg(length(native.x), length(native.y));
        break;
    }
    }
}

// The stored value is already in document units, so it is only formatted here, whereas the live
// read-out converts first. Angles get a degree sign instead of the unit abbreviation.
QString NumericInputEntry::formattedValue(NumericInputType type) const
{
    const double v = value(type).value;
    if (type == NumericInputType::Angle)
        return compactNumberString(kNumericInputDigits, v) + QChar(0x00B0);
    QString text = compactNumberString(kNumericInputDigits, v);
    if (const CLVLayer *layer = activeLayer()) {
        const QString abbreviation = layer->clvScale().units().abbreviation();
        if (!abbreviation.isEmpty())
            text += QLatin1Char(' ') + abbreviation;
    }
    return text;
}

QString NumericInputEntry::valueLine(NumericInputType type) const
{
    const bool typing = type == inputType_;
    const QString label = numericInputLabel(type, typing);
    // The off phase is a space rather than nothing, so the line keeps the same number of
    // characters while the cursor blinks.
    const QString cursor = inputCursorOn_ ? QStringLiteral("_") : QStringLiteral(" ");
    // Typed text takes precedence over a stored value, so retyping a coordinate shows the new
    // digits before they are committed.
    if (typing && !buildingString_.isEmpty())
        return label + buildingString_ + cursor + QLatin1Char('\n');
    if (numericInputValidForInputType(type))
        return label + formattedValue(type) + QLatin1Char('\n');
    if (typing)
        return label + cursor + QLatin1Char('\n');
    return label + QLatin1Char('\n');
}

QString NumericInputEntry::numericInputString() const
{
    QString text;
    if (inputType_ != NumericInputType::None) {
        // Starting from the head keeps the line order fixed whichever member is being typed: with
        // Angle current, the length line still comes first.
        const NumericInputType head = numericInputPairHead(inputType_);
        text += valueLine(head);
        text += valueLine(partnerInputType(head));
    }
    // The read-out is the one last built, so the text can be fetched again after a cursor flash
    // without the points. With no current type it stands alone.
    return text + cursorLocation_;
}

} // namespace velloran
