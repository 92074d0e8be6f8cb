// The gradient fill's number forms, its intermediate colours as stored arrays and as one undoable
// value, and the diagnostic dump.
#include "attributes/CLVGradientFill.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/ColorText.h"

#include <QtGlobal>

#include <algorithm>

namespace velloran {

using namespace attributevalues;

// The true flag matches the one setGradientConvergenceWithName passes when it reads a name back,
// so the two must change together.
QString CLVGradientFill::gradientConvergenceName() const
{
    return gradientConvergenceNameForCode(convergence_, true);
}

std::optional<PlistArray> CLVGradientFill::intermediateColorsArchiveArray() const
{
    // No colours answers nothing rather than an empty array, so a caller can tell the two apart.
    if (intermediateColors_.empty())
        return std::nullopt;
    PlistArray colors;
    // A colour without a property list form is stored as an empty dictionary instead of being left
    // out, so the colours after it keep their index.
    for (const Color &color : intermediateColors_)
        colors.append(propertyListFromColor(color).value_or(PlistDictionary()));
    return colors;
}

std::optional<PlistArray> CLVGradientFill::intermediateTransitionsArchiveArray(const ArchiveWriting &writing) const
{
    if (intermediateColors_.empty() || intermediateTransitions_.empty())
        return std::nullopt;
    PlistArray transitions;
    // Only indices that both lists hold are written, which keeps the loop inside the shorter one:
    // three colours with five transitions give three entries, three colours with two give two.
    const std::size_t count = std::min(intermediateColors_.size(), intermediateTransitions_.size());
    for (std::size_t i = 0; i < count; ++i)
        transitions.append(numberText(intermediateTransitions_[i], writing.digits));
    return transitions;
}

void CLVGradientFill::dumpIntermediateColors() const
{
    qInfo("self:  %p   iClrs:  %p   nColors: %ld", static_cast<const void *>(this),
          static_cast<const void *>(intermediateColors_.data()), static_cast<long>(intermediateColors_.size()));
    for (std::size_t i = 0; i < intermediateColors_.size(); ++i)
        qInfo("%ld: %s", static_cast<long>(i), qPrintable(colorDescription(intermediateColors_[i])));
}

void CLVMutableGradientFill::setGradientRadiusWithNumber(const PlistValue &number)
{
    // A value finiteDouble refuses leaves the radius as it was; the other number setters below
    // treat refused input the same way.
    if (const auto value = finiteDouble(number))
        setGradientRadius(*value);
}

void CLVMutableGradientFill::setGradientAngleWithNumber(const PlistValue &number)
{
    if (const auto value = finiteDouble(number))
        setGradientAngle(*value);
}

void CLVMutableGradientFill::setSymmetryAngleWithNumber(const PlistValue &number)
{
    if (const auto value = finiteDouble(number))
        setSymmetryAngle(*value);
}

void CLVMutableGradientFill::setOverlapWithNumber(const PlistValue &number)
{
    if (const auto value = finiteDouble(number))
        setOverlap(*value);
}

void CLVMutableGradientFill::setStartGradientWithNumber(const PlistValue &number)
{
    if (const auto value = finiteDouble(number))
        setStartGradient(*value);
}

void CLVMutableGradientFill::setFinishGradientWithNumber(const PlistValue &number)
{
    if (const auto value = finiteDouble(number))
        setFinishGradient(*value);
}

void CLVMutableGradientFill::setLevelsOfGradientWithNumber(const PlistValue &number)
{
    if (const auto value = wholeNumber(number))
        setLevelsOfGradient(*value);
}

void CLVMutableGradientFill::setOnScreenAdjustWithNumber(const PlistValue &number)
{
    // Zero turns the setting off and another whole number turns it on, while a value wholeNumber
    // refuses changes nothing.
    if (const auto value = wholeNumber(number))
        setOnScreenAdjust(*value != 0);
}

void CLVMutableGradientFill::setGradientConvergenceWithName(QStringView name)
{
    // Unlike the number setters, nothing is checked here: whatever gradientConvergenceFromName
    // makes of an unknown name is set.
    setGradientConvergence(gradientConvergenceFromName(name, true));
}

GradientIntermediates CLVMutableGradientFill::intermediateColorsAndTransitions() const
{
    return {intermediateColors_, intermediateTransitions_};
}

void CLVMutableGradientFill::setIntermediateColorsAndTransitions(std::optional<GradientIntermediates> intermediates)
{
    // Colours count only together with their transitions.
    if (!intermediates || intermediates->colors.empty() || intermediates->transitions.empty()) {
        // Both lists go even when only one was empty: two colours with no transitions leave the
        // fill with neither.
        setIntermediateColors({});
        setIntermediateTransitions({});
        return;
    }
    // The parameter is taken by value, so its lists can be moved out. Their lengths are not
    // compared here; transitionValueAtIndex answers 0 for a colour that has no transition.
    setIntermediateColors(std::move(intermediates->colors));
    setIntermediateTransitions(std::move(intermediates->transitions));
}

void CLVMutableGradientFill::loadIntermediateColorsWithArray(const PlistValue &array)
{
    // An empty array leaves the present colours alone, so it cannot be used to clear them;
    // setIntermediateColorsAndTransitions does that.
    if (!array.isArray() || array.toArray().isEmpty())
        return;
    QByteArray scratch;
    scratch.reserve(1024);
    std::vector<Color> colors;
    for (const PlistValue &element : array.toArray()) {
        // The limit counts the colours kept, not the elements read, so an unreadable element does
        // not use up a place.
        if (static_cast<int>(colors.size()) >= kGradientMaximumIntermediateCount)
            break;
        const std::optional<Color> color =
            element.isString() ? colorFromComponentString(element.toString(), scratch) : colorFromPropertyList(element);
        if (color)
            colors.push_back(*color);
    }
    setIntermediateColors(std::move(colors));
}

void CLVMutableGradientFill::loadIntermediateTransitionsWithArray(const PlistValue &array)
{
    if (!array.isArray() || array.toArray().isEmpty())
        return;
    std::vector<double> transitions;
    for (const PlistValue &element : array.toArray()) {
        if (static_cast<int>(transitions.size()) >= kGradientMaximumIntermediateCount)
            break;
        // A refused element becomes 0 instead of being skipped, so the later ones keep their
        // index: 0.25, a refused element and 0.75 load as 0.25, 0 and 0.75.
        transitions.push_back(finiteDouble(element).value_or(0));
    }
    setIntermediateTransitions(std::move(transitions));
}

} // namespace velloran
