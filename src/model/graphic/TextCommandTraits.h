// The output slots of the two text-trait queries of the text commands (CLVGraphic): each text
// kind fills what it knows, and a group lets its first text member fill them.
#pragma once

#include <cstdint>

namespace velloran {

struct UnderlineTraits {
    bool acceptsUnderline = false;
    std::int32_t underlineBits = 0;
    std::int32_t strikeBits = 0;
};

struct FontTraits {
    bool acceptsBold = false;
    bool acceptsItalic = false;
    bool isBold = false;
    bool isItalic = false;
    bool isOblique = false;
    bool isOverline = false;
    bool acceptsOverline = false;
};

} // namespace velloran
