/*
 * Pairs a getter and a setter for each style property the palette changes, so one apply routine
 * can serve them all. The setter writes a parameter into a mutable copy of a style, and the getter
 * reads the old value that undo later sends back through the same setter. Each pair must therefore
 * agree on the kind of value held in the parameter.
 */
#include "ui/palettes/style/CLVStylePanel.h"

namespace velloran::style_access {

namespace {

// A parameter of the wrong kind leaves the style as it is.
template <typename Value>
const Value *styleParameterAs(const StyleParameter &value)
{
    // Gives null unless the parameter holds exactly this kind; nothing is converted, so a bool is
    // not read as a number.
    return std::get_if<Value>(&value);
}

void setStyleDrawsFill(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    // The test is on the pointer, not on the flag, so false is set like true.
    if (const bool *flag = styleParameterAs<bool>(value))
        style.setDrawsFill(*flag);
}

void setStyleDrawsLine(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const bool *flag = styleParameterAs<bool>(value))
        style.setDrawsLine(*flag);
}

// Through the number form, which refuses widths and limits that are negative or not finite.
void setStyleLineWidth(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const double *width = styleParameterAs<double>(value))
        style.setLineWidthWithNumber(PlistValue::real(*width));
}

// When the number form refuses a limit, the copy keeps the limit it had.
void setStyleMiterLimit(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const double *limit = styleParameterAs<double>(value))
        style.setMiterLimitWithNumber(PlistValue::real(*limit));
}

void setStyleFillColor(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    // An empty colour is a value of the right kind and is passed on, unlike a parameter of another
    // kind, which changes nothing.
    if (const auto *color = styleParameterAs<std::optional<Color>>(value))
        style.setFillColor(*color);
}

void setStyleLineColor(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const auto *color = styleParameterAs<std::optional<Color>>(value))
        style.setLineColor(*color);
}

// Takes the record of changed components that the colour well action measures against a reference
// colour, so the style's own other components can stay.
void setStyleFillColorRecord(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const auto *record = styleParameterAs<PlistDictionary>(value))
        style.setFillColorComponentCheck(*record);
}

void setStyleLineColorRecord(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const auto *record = styleParameterAs<PlistDictionary>(value))
        style.setLineColorComponentCheck(*record);
}

// Names arrive from the pop-up's text and, on undo, from windingRuleName, so both have to be
// understood.
void setStyleWindingRuleName(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const auto *name = styleParameterAs<QString>(value))
        style.setWindingRuleWithName(*name);
}

void setStyleStrokePositionName(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const auto *name = styleParameterAs<QString>(value))
        style.setStrokePositionWithName(*name);
}

// Join names have three sources: the pop-up, the touch bar and, on undo, the getter. The cap names
// below have the same three.
void setStyleJoinName(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const auto *name = styleParameterAs<QString>(value))
        style.setLineJoinStyleWithName(*name);
}

void setStyleCapName(CLVMutableGraphicStyle &style, const StyleParameter &value)
{
    if (const auto *name = styleParameterAs<QString>(value))
        style.setLineCapStyleWithName(*name);
}

// The record's getter answers the colour itself: undoing a record with nothing selected gives
// the default its whole old colour back.
StyleParameter styleFillColor(const CLVGraphicStyle &style) { return style.fillColor(); }
StyleParameter styleLineColor(const CLVGraphicStyle &style) { return style.lineColor(); }

} // namespace

// The return type is spelled out so that the plain value is wrapped in a parameter.
const StyleAccess drawsFill{[](const CLVGraphicStyle &s) -> StyleParameter { return s.drawsFill(); }, setStyleDrawsFill};
const StyleAccess drawsLine{[](const CLVGraphicStyle &s) -> StyleParameter { return s.drawsLine(); }, setStyleDrawsLine};
const StyleAccess lineWidth{[](const CLVGraphicStyle &s) -> StyleParameter { return s.lineWidth(); }, setStyleLineWidth};
const StyleAccess miterLimit{[](const CLVGraphicStyle &s) -> StyleParameter { return s.miterLimit(); }, setStyleMiterLimit};
const StyleAccess fillColor{styleFillColor, setStyleFillColor};
const StyleAccess lineColor{styleLineColor, setStyleLineColor};
// Needs both branches because what goes in is a record and what comes out is a colour. If the
// default is red at opacity 1 and a record makes it 0.5, undo holds red at 1 and sends it through
// the second branch. Redo then holds red at 0.5, again as a whole colour.
const StyleAccess fillColorComponentCheck{styleFillColor, [](CLVMutableGraphicStyle &style, const StyleParameter &value) {
    if (std::holds_alternative<PlistDictionary>(value))
        setStyleFillColorRecord(style, value);
    else
        setStyleFillColor(style, value);
}};
// Same two branches for the line. A parameter that is neither record nor colour reaches
// setStyleLineColor and is ignored there.
const StyleAccess lineColorComponentCheck{styleLineColor, [](CLVMutableGraphicStyle &style, const StyleParameter &value) {
    if (std::holds_alternative<PlistDictionary>(value))
        setStyleLineColorRecord(style, value);
    else
        setStyleLineColor(style, value);
}};
// For this and the other named properties the getter also answers a name, which is the kind their
// setters take.
const StyleAccess windingRuleName{[](const CLVGraphicStyle &s) -> StyleParameter { return s.windingRuleName(); },
                                  setStyleWindingRuleName};
const StyleAccess strokePositionName{[](const CLVGraphicStyle &s) -> StyleParameter { return s.strokePositionName(); },
                                     setStyleStrokePositionName};
const StyleAccess lineJoinStyleName{[](const CLVGraphicStyle &s) -> StyleParameter { return s.lineJoinStyleName(); },
                                    setStyleJoinName};
const StyleAccess lineCapStyleName{[](const CLVGraphicStyle &s) -> StyleParameter { return s.lineCapStyleName(); },
                                   setStyleCapName};

} // namespace velloran::style_access
