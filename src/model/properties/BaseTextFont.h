// The font of new text (numbers, centred texts) until a text style gives one: the application's
// base font, and the model's fallback when no application is there.
#pragma once

#include <QFont>

namespace velloran {

[[nodiscard]] QFont baseTextFont();

} // namespace velloran
