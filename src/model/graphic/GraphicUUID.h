// The UUIDs graphics are given (on creation in UUID mode, on new UUIDs for a drawing, and by the
// details drawer's selector): random, upper case, without braces.
#pragma once

#include <QString>

namespace velloran {

[[nodiscard]] QString newGraphicUUIDString();

} // namespace velloran
