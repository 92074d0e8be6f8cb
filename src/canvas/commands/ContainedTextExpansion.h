// What a command that copies, moves or draws graphics takes along with them: the text areas the
// graphics contain, which follow their graphic everywhere.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

// The graphics with the text areas they contain, each once, in order.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>>
expandToIncludeContainedText(const std::vector<std::shared_ptr<CLVGraphic>> &graphics);

} // namespace velloran
