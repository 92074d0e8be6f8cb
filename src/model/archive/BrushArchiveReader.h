// The model's answer to what the brush readers of attributes/ ask of a file being read
// (attributes/BrushArchiveReading.h): path archive forms and the dictionaries behind index
// texts, both through the file's archive store. Installed by registerModelKinds.
#pragma once

#include "attributes/BrushArchiveReading.h"

namespace velloran {

// The one process-wide reader; it keeps no state.
[[nodiscard]] const BrushArchiveReading &modelBrushArchiveReading();

} // namespace velloran
