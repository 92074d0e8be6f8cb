/*
 * Applies an optional colour modification to the pattern, then fills the path with the result.
 */
#include "model/graphic/PatternFillToGraphic.h"

#include "attributes/CLVPattern.h"
#include "model/graphic/CLVColorModification.h"

namespace velloran {

void fillPatternWithPath(const std::shared_ptr<const CLVPattern> &pattern, const BezierPath &path,
                         const CLVColorModification *colorModification, GraphicsContext &context)
{
    std::shared_ptr<const CLVPattern> drawn = pattern;
    if (drawn && colorModification)
        drawn = colorModification->modifyPattern(drawn, 1);
    // Tested after the modification, because its result may be null or switched off.
    if (drawn && drawn->patternIsOn())
        drawn->fillPatternWithPath(context, path);
}

} // namespace velloran
