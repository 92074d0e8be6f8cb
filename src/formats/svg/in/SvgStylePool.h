// The styles of one import's graphics, each made once: a drawing's shapes mostly repeat a few
// class rules, and a style object apiece cost an allocation per shape and, when the drawing is
// written, a dictionary per shape. Graphics hold their styles immutable, so equal styles may be
// one object; the document dictionary then writes it once (SharedAttributeDictionaries).
#pragma once

#include "formats/svg/in/CLVSVGGraphicStyle.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velloran {

class SvgStylePool {
public:
    // The pool's style equal to the given one in every value, made from it the first time.
    [[nodiscard]] std::shared_ptr<const CLVSVGGraphicStyle> shared(const CLVSVGGraphicStyle &style);

private:
    std::unordered_map<std::size_t, std::vector<std::shared_ptr<const CLVSVGGraphicStyle>>> byHash_;
};

} // namespace velloran
