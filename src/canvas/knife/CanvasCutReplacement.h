// Puts the pieces of a knife cut, or the path with its inserted vertex, in place of the graphic
// they came from, on that graphic's layer (made active by the caller). A shape's contained text
// goes to its only piece when that piece takes text; otherwise the text stays as a free copy and
// the pieces go under it. Every piece is inserted at the old graphic's own index, so they end in
// reverse order, the last lowest.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;

// Whether the answer of a cut or an insertion changes anything: some graphic other than the one
// asked. The graphic alone, or nothing, leaves it as it stands.
[[nodiscard]] bool cutMadeNewGraphics(const CLVGraphic &graphic, const std::vector<std::shared_ptr<CLVGraphic>> &pieces);

void replaceCutGraphic(CanvasContext &context, const std::shared_ptr<CLVGraphic> &graphic,
                       const std::vector<std::shared_ptr<CLVGraphic>> &pieces);

} // namespace velloran
