// The typing watch of a text area (model/hosts/TextTypingWatch.h): made by the drawing's services
// when they have a maker, else a watch sharing one single-shot QTimer with every other
// watch of its thread.
#pragma once

#include "model/hosts/TextTypingWatch.h"

namespace velloran {

struct DocumentServices;

[[nodiscard]] std::unique_ptr<TextTypingWatch> makeTextTypingWatch(const DocumentServices &services);

} // namespace velloran
