// The styles of one import's graphics, each made once: a drawing's shapes mostly repeat a few
// class rules, and a style object apiece cost an allocation per shape and, when the drawing is
// written, a dictionary per shape. Graphics hold their styles immutable, so equal styles may be
// one object; the document dictionary then writes it once (SharedAttributeDictionaries).
#pragma once

#include "formats/svg/in/CLVSVGGraphicStyle.h"
#include "foundation/OpenSlotTable.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace velloran {

class SvgStylePool {
public:
    // The pool's style equal to the given one in every value, made from it the first time.
    [[nodiscard]] std::shared_ptr<const CLVSVGGraphicStyle> shared(const CLVSVGGraphicStyle &style);

private:
    struct Entry {
        std::size_t hash;
        std::shared_ptr<const CLVSVGGraphicStyle> style;
    };

    // A drawing of random colours has a style per shape: the styles in one array and an open
    // table of their places, rather than a node and a list apiece, which cost two allocations per
    // style and a walk of scattered nodes when the import ends.
    std::vector<Entry> entries_;
    OpenSlotTable slots_;
};

} // namespace velloran
