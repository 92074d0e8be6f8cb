// The line weights the line-weight pop-ups offer, as titles in a fine scale's units: one list for
// inches, one for millimetres and one for points (used for every other unit as well). The titles
// are the numbers themselves, read back as widths in those units when an item is chosen.
//
// Used by the text bubble settings sheet (src/ui/preferences/TxtBubblesPrefSheet.cpp).
#pragma once

#include <QStringList>

namespace velloran {

class CLVUnits;

// The titles for the units: inches, millimetres, or points for any other unit.
[[nodiscard]] const QStringList &lineWeightMenuTitles(const CLVUnits &units);

} // namespace velloran
