// Marks one element's handles of a path for drawing in the highlight colours: palettes that
// choose vertices (the fillet and vertex palettes) give the path one highlighter per element.
#pragma once

#include "platform/Types.h"

namespace velloran {

struct CLVHighlighter {
    // The element index; -1 marks none.
    Index hIndex = -1;
    bool hVertex = false;
    bool hControl1 = false;
    bool hControl2 = false;

    friend bool operator==(const CLVHighlighter &, const CLVHighlighter &) = default;
};

} // namespace velloran
