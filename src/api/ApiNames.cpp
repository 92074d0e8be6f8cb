/*
 * Settles names for layers and graphics and sets them with undo, and duplicates a graphic through
 * the canvas. Choosing and setting are separate: the first two steps only look at the document, so
 * a caller can still refuse, and the setters apply the name they are given without checking it.
 */
#include "api/ApiNames.h"

#include "foundation/NameRules.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVDocumentApiChanges.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDuplicationRole.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"

namespace velloran {

namespace {

constexpr int kApiLayerNameLastSuffix = 999;

} // namespace

std::optional<QString> apiAcceptableLayerName(const QString &wanted, CLVDocument &document, bool uniquify)
{
    if (document.isAcceptableLayerName(wanted, false))
        return wanted;
    if (!uniquify)
        return std::nullopt;
    // With Bolt refused, it tries Bolt-2, Bolt-3 and so on up to Bolt-999, then gives up with no
    // name.
    for (int suffix = 2; suffix <= kApiLayerNameLastSuffix; ++suffix) {
        const QString candidate = QStringLiteral("%1-%2").arg(wanted).arg(suffix);
        if (document.isAcceptableLayerName(candidate, false))
            return candidate;
    }
    return std::nullopt;
}

// Undoing calls this function again with the former name, which registers the opposite step and
// refreshes the layer visibility once more.
void apiSetLayerName(const QString &name, CLVLayer &layer, CLVDocument &document)
{
    const QString former = layer.layerName();
    const CLVLayer *target = &layer;
    CLVDocument *owner = &document;
    // The layer is found again among the drawing's when the step runs: one no longer in it is
    // left alone.
    document.undoManager().registerUndo(target, [former, target, owner] {
        for (const std::shared_ptr<CLVLayer> &candidate : owner->layers()) {
            if (candidate.get() == target) {
                apiSetLayerName(former, *candidate, *owner);
                return;
            }
        }
    });
    layer.setLayerName(name);
    clvAPIRefreshLayerVisibility(document);
}

std::optional<QString> apiFinalGraphicName(const QString &wanted, const CLVDocument &document, const CLVGraphic *excluding,
                                           bool uniquify, bool *conflict)
{
    // Cleared first, so that no result with conflict false means an empty name and with conflict
    // true a name in use.
    if (conflict)
        *conflict = false;
    if (wanted.isEmpty())
        return std::nullopt;
    const QStringList inUse = document.clvAllTopLevelGraphicNamesExcluding(excluding);
    if (!inUse.contains(wanted, Qt::CaseSensitive))
        return wanted;
    if (uniquify)
        return uniqueName(wanted, inUse);
    if (conflict)
        *conflict = true;
    return std::nullopt;
}

void apiSetGraphicName(const std::optional<QString> &name, CLVGraphic &graphic, CLVDocument &document)
{
    const std::optional<QString> former = graphic.nameGraphic();
    // The step holds the graphic weakly and does nothing once it is gone. This needs a graphic
    // owned by a shared_ptr; for any other the weak pointer is empty from the start.
    const std::weak_ptr<CLVGraphic> target = graphic.weak_from_this();
    CLVDocument *owner = &document;
    document.undoManager().registerUndo(&graphic, [former, target, owner] {
        if (const std::shared_ptr<CLVGraphic> named = target.lock())
            apiSetGraphicName(former, *named, *owner);
    });
    graphic.setNameGraphic(name);
}

std::shared_ptr<CLVGraphic> apiDuplicateGraphic(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &layer, Index index,
                                                Point offset, CLVDocument &document)
{
    DocumentControllerHost *controller = document.graphicController();
    GraphicDuplicationRole *canvas = controller ? controller->graphicDuplication() : nullptr;
    // Null tells the caller that no canvas is there to duplicate on; the document is then
    // unchanged.
    if (!canvas)
        return nullptr;
    return canvas->duplicateGraphicAbove(graphic, layer, index, offset);
}

} // namespace velloran
