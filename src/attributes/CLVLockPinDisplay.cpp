/*
 * Fills the pin pop-up's display in two stages: the public functions choose a pin and its
 * opposite, then pinDisplayOf takes both names and both points from that pair, measured in the
 * same bounds.
 */
#include "attributes/CLVLock.h"

namespace velloran {

namespace {

NumericPinDisplay pinDisplayOf(GridRefPosition pin, GridRefPosition opposite, const Rect &bounds)
{
    NumericPinDisplay display;
    display.pin = pin;
    display.opposite = opposite;
    display.pinName = nameFromGridRefPosition(pin, true);
    display.oppositeName = nameFromGridRefPosition(opposite, true);
    display.pinValue = rectPointForPosition(pin, bounds);
    display.oppositeValue = rectPointForPosition(opposite, bounds);
    return display;
}

} // namespace

NumericPinDisplay loadPinPositionPopup(GridRefPosition pin, const Rect &bounds)
{
    const auto code = static_cast<std::int32_t>(pin);
    // A stored pin is not range checked, so oppositeRectPosition is asked only about codes 1 to 8.
    if (code >= 1 && code <= 8)
        return pinDisplayOf(pin, oppositeRectPosition(pin), bounds);
    return pinDisplayOf(GridRefPosition::TopLeft, GridRefPosition::BottomRight, bounds);
}

NumericPinDisplay CLVLock::loadNumericPinPopup(const Rect &bounds) const
{
    if (centerLock())
        return pinDisplayOf(GridRefPosition::Center, GridRefPosition::TopLeft, bounds);
    return loadPinPositionPopup(numericPin_, bounds);
}

} // namespace velloran
