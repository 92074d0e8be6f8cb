// The graphics' side of the selection: the model asks the view through its host interfaces, and
// the view answers from its CanvasSelection.

#include "canvas/CLVDocumentView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/group/CLVGroup.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
namespace velloran {

std::span<const std::shared_ptr<CLVGraphic>> CLVDocumentView::selectedGraphics() const
{
    return selection_.selectedGraphics();
}

std::span<const CLVNode> CLVDocumentView::selectedNodes() const
{
    return selection_.selectedNodes();
}

} // namespace velloran
