// Keys of a stored drawing that readers on several levels of the program share: the list of
// layer dictionaries, the archive store of shared sub-objects, and a layer's graphics.
#pragma once

namespace velloran {

inline constexpr char kLayersListKey[] = "CLVLayersList";
inline constexpr char kArchiveMatchStoreKey[] = "ArchiveMatchStore";
inline constexpr char kGraphicsListKey[] = "GraphicsList";

} // namespace velloran
