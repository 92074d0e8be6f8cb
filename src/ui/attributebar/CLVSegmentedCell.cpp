/*
 * Runs a segment's action when it has one, and resets a retired segment.
 */
#include "ui/attributebar/CLVSegmentedCell.h"

namespace velloran {

void CLVSegmentedCell::performAction()
{
    if (action_)
        action_();
}

void CLVSegmentedCell::cleanAndDeactivate()
{
    flags_ = 0;
    action_ = {};
    frame_ = {};
}

} // namespace velloran
