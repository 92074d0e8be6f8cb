// What the style palette's controls read and set: the pop-ups' name lists and the number forms.
#include "attributes/AttributeValues_p.h"
#include "attributes/CLVGraphicStyle.h"

namespace velloran {

using namespace attributevalues;

const QStringList &CLVGraphicStyle::lineJoinNameStrings()
{
    // A function-local static is built once, on the first call, so the names stay in the language
    // in force then. A later change of localisation does not reach this list.
    static const QStringList names = {lineJoinName(LineJoin::Miter, true), lineJoinName(LineJoin::Round, true),
                                      lineJoinName(LineJoin::Bevel, true)};
    return names;
}

const QStringList &CLVGraphicStyle::lineCapNameStrings()
{
    // The pop-up lists the square cap before the round one.
    static const QStringList names = {lineCapName(LineCap::Butt, true), lineCapName(LineCap::Square, true),
                                      lineCapName(LineCap::Round, true)};
    return names;
}

const QStringList &CLVGraphicStyle::windingRuleNameStrings()
{
    // The velloran:: prefix is needed: inside the class the member windingRuleName() hides the
    // free function of the same name. The same holds for strokePositionName below.
    static const QStringList names = {velloran::windingRuleName(WindingRule::NonZero, true),
                                      velloran::windingRuleName(WindingRule::EvenOdd, true)};
    return names;
}

const QStringList &CLVGraphicStyle::strokePositionNameStrings()
{
    static const QStringList names = {velloran::strokePositionName(StrokePosition::Front, true),
                                      velloran::strokePositionName(StrokePosition::Back, true)};
    return names;
}

void CLVMutableGraphicStyle::setDrawsFillWithNumber(const PlistValue &number)
{
    // A value that yields no whole number counts as 0 and switches the fill off; it does not leave
    // the flag as it was, unlike the width and miter limit setters.
    drawsFill_ = wholeNumber(number).value_or(0) != 0;
}

void CLVMutableGraphicStyle::setDrawsLineWithNumber(const PlistValue &number)
{
    drawsLine_ = wholeNumber(number).value_or(0) != 0;
}

void CLVMutableGraphicStyle::setLineWidthWithNumber(const PlistValue &number)
{
    // The test is for the presence of a value, not its size, so a width of 0 is stored.
    if (const auto width = nonNegativeDouble(number))
        lineWidth_ = *width;
}

void CLVMutableGraphicStyle::setMiterLimitWithNumber(const PlistValue &number)
{
    if (const auto limit = nonNegativeDouble(number))
        miterLimit_ = *limit;
}

} // namespace velloran
