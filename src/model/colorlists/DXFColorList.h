// The 256 colours of the DXF colour index as the colour list "DXF.vlodoc", keys "DXF_000" to
// "DXF_255" in index order, each an opaque Display P3 colour of the index's byte values / 255.
// The DXF writer and reader turn an index into a colour and a colour into the nearest index
// through it. Built on first use, saved with the other lists and read back from there; a saved
// list that lacks entries is replaced by the full one.
#pragma once

#include "model/colorlists/CLVColorList.h"

#include <array>
#include <cstdint>
#include <memory>

namespace velloran {

inline constexpr char kDXFColorListName[] = "DXF.vlodoc";

// The red, green and blue bytes of the index.
[[nodiscard]] std::array<std::uint8_t, 3> dxfColorIndexBytes(int index);
// The saved list when it holds "DXF_039", else the full list built, registered and saved (a
// failed save is logged; the list is still answered).
[[nodiscard]] std::shared_ptr<const CLVColorList> nuDXFColorList();

} // namespace velloran
