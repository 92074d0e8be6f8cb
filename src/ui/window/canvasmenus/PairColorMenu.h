// The items of a pair colour list (model/colorlists/ColorPairList.h) in a menu: one item per
// pair, in key order, titled by the pair's keys, its icon the pair's 16 × 16 blend image.
#pragma once

#include <QString>

#include <functional>

class QMenu;

namespace velloran {

class CLVColorList;

// Appends the items; choosing one hands its title to the action.
void addPairColorsToMenu(QMenu &menu, const CLVColorList &pairList, const std::function<void(const QString &title)> &action);

} // namespace velloran
