// The graphic a style command looks at first.
#include "canvas/CLVDocumentView.h"

namespace velloran {

std::shared_ptr<CLVGraphic> CLVDocumentView::focusGraphic() const
{
    if (creatingGraphic())
        return creatingGraphic();
    const GraphicList &ordered = selection_.orderedSelectedGraphics();
    return ordered.empty() ? nullptr : ordered.front();
}

} // namespace velloran
