// The names of the layer-select modes as layer configurations store them (never localised in
// files) and as the layers drawer shows them (through the localised-string lookup).
#pragma once

#include <QString>

#include <cstdint>

namespace velloran {

enum class LayerSelectMode : std::int32_t;

// "Active Only" through "Select All Below" for modes 1 to 13, localised when asked; empty for
// any other mode.
[[nodiscard]] QString layerSelectModeName(LayerSelectMode mode, bool localize);
// The mode of a stored (or, when asked, localised) name; 0 for a name that is none of them.
[[nodiscard]] LayerSelectMode layerSelectModeFromName(const QString &name, bool localize);

} // namespace velloran
