// The group kinds' SVG forms: each hands itself to the writer's function for its kind.
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVJoin.h"
#include "model/group/CLVPivotInteractive.h"

namespace velloran {

// Inside each class's own definition *this already has that class's type, so the writer gets the
// right kind without a type test or cast. The element is returned just as the writer gives it.
std::shared_ptr<CLVXMLElement> CLVGroup::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writeGroup(*this);
}

std::shared_ptr<CLVXMLElement> CLVCrop::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writeCrop(*this);
}

std::shared_ptr<CLVXMLElement> CLVFrame::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writeFrame(*this);
}

std::shared_ptr<CLVXMLElement> CLVJoin::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writeJoin(*this);
}

std::shared_ptr<CLVXMLElement> CLVInteractive::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writeInteractive(*this);
}

// Shares the writer's function with CLVPivotInteractive; the flag alone tells the writer which of
// the two kinds it was given.
std::shared_ptr<CLVXMLElement> CLVFreeTransformInteractive::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writeFreeTransform(*this, false);
}

// Passes true where the free transform passes false, so the two flags must stay opposite.
std::shared_ptr<CLVXMLElement> CLVPivotInteractive::writeSvgForm(SvgFormWriter &writer)
{
    return writer.writeFreeTransform(*this, true);
}

} // namespace velloran
