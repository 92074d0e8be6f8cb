// The names of the layer-select modes as layer configurations store them (never localised in
// files) and as the layers drawer shows them (through the localised-string lookup).
#pragma once

#include <QString>

#include <cstdint>

namespace velloran {

// Layer-select modes: which layers besides the active one are drawn ("Show") and selectable
// ("Select"). "Above" is a lower index than the active layer's.
enum class LayerSelectMode : std::int32_t {
    Unrecognised = 0,
    ActiveOnly = 1,
    ShowOthers = 2,
    ShowAll = 3,
    SelectOthers = 4,
    SelectAll = 5,
    ShowAbove = 6,
    SelectAbove = 7,
    ShowBelow = 8,
    SelectBelow = 9,
    ShowAllAbove = 10,
    SelectAllAbove = 11,
    ShowAllBelow = 12,
    SelectAllBelow = 13,
};

// "Active Only" through "Select All Below" for modes 1 to 13, localised when asked; empty for
// any other mode.
[[nodiscard]] QString layerSelectModeName(LayerSelectMode mode, bool localize);
// The mode of a stored (or, when asked, localised) name; 0 for a name that is none of them.
[[nodiscard]] LayerSelectMode layerSelectModeFromName(const QString &name, bool localize);

} // namespace velloran
