/*
 * Closes a finished stroke and tries to merge it into the last graphic of the active layer. Until
 * a merge succeeds, each way out returns the caller's created flag unchanged; a merge returns
 * false, as the earlier graphic has taken in the outline.
 */
#include "model/path/freehand/SilhouetteAccretion.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/path/PathSwaps.h"
#include "model/path/freehand/SilhouetteCombine.h"

namespace velloran {

bool accreteSilhouette(CLVBezier &graphic, CLVDocument &document, SilhouetteAccretionHost &host, bool silhouette,
                       bool created)
{
    if (!silhouette && !created)
        return created;
    if (!silhouette && !graphic.drawsFill())
        return created;
    // The closed path stays on the graphic even when a later test prevents the merge.
    BezierPath closed = graphic.bezPath();
    closed.closePath();
    graphic.setBezPath(closed);
    graphic.invalidateBounds();
    if (!silhouette && !host.holdButtonOnUse())
        return created;

    CLVLayer *layer = editContextOf(document).activeLayer();
    if (!layer || layer->graphics().empty())
        return created;
    // The cast gives null for a graphic that is not a path, and the identity test keeps the stroke
    // from merging with itself.
    const auto earlier = std::dynamic_pointer_cast<CLVBezier>(layer->graphics().back());
    if (!earlier || earlier.get() == &graphic || !earlier->graphicClass().isKindOf(graphic.graphicClass()))
        return created;
    if (!rectsIntersect(earlier->hiddenBounds(), graphic.hiddenBounds()))
        return created;

    // Copied before the swap, which needs the old outline for undo.
    const BezierPath oldPath = earlier->bezPath();
    // Twice the half handle width passes one whole handle width as the last argument.
    const std::optional<BezierPath> merged =
        combineSilhouetteOutlines(oldPath, graphic.bezPath(), silhouetteKeepForModifiers(host.currentModifierFlags()),
                                  2.0 * host.graphicHalfHandleWidth());
    if (!merged)
        return created;
    // The swap drops every cached bounds, so they are measured again from the merged outline.
    swapWithUndoCLVBezier(document, earlier, *merged, oldPath);
    documentContextOf(document).undoManager().setActionName(clvLocalizedString(QStringLiteral("Silhouette Draw")));
    return false;
}

} // namespace velloran
