/*
 * Makes the transform of free-transform groups permanent, or sets it back to identity. Applying
 * first builds the full list of transformed members and only then swaps the group for them, so a
 * group that cannot be converted is left whole. Resetting exchanges the group's transform through
 * a function that registers its own reverse, which serves undo and redo alike.
 */
#include "canvas/interactive/FreeTransformApplication.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/arrange/CanvasOrient.h"
#include "foundation/PlaneGeometry.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "platform/UndoManager.h"


#include <optional>

namespace velloran {

namespace {

// The members under the map, or none when one of them cannot take it.
FreeTransformGraphics applicationMembers(CLVFreeTransformInteractive &group)
{
    const FreeTransformGraphics members = group.groupArray();
    const AffineTransform display = group.memberDisplayTransform();
    // Without a map the group's own members are handed over, not copies.
    if (!transformIsNotIdentity(display))
        return members;
    const CLVAffineTrans map(display);
    FreeTransformGraphics result;
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        FreeTransformGraphics pieces;
        // A text area is copied even when it does not accept a free transform itself; other
        // members that cannot take the map are converted, which may give several pieces.
        if (member->acceptsFreeTransform() || member->role<TextAreaRole>()) {
            if (std::shared_ptr<CLVGraphic> copy = member->copyWithZone())
                pieces.push_back(std::move(copy));
        } else {
            pieces = member->convertForFreeTransform();
        }
        // One member without a result gives up the whole list, including pieces already made; the
        // empty answer tells applyFreeTransforms to keep the group.
        if (pieces.empty())
            return {};
        for (std::shared_ptr<CLVGraphic> &piece : pieces) {
            piece->transformGraphicAndGradientFill(map);
            // The map is now part of the piece, so a transform kept for turning the mode on again
            // has to go, or it would be applied a second time.
            piece->setHoldGraphicTransform(std::nullopt);
            result.push_back(std::move(piece));
        }
    }
    return result;
}

// The undo step calls this function with the old value, and that call registers the redo.
void swapFreeTransformWithUndo(CanvasContext &context, const std::shared_ptr<CLVGraphic> &group,
                               std::optional<CLVAffineTrans> transform)
{
    CLVDocument *document = context.document();
    if (!document)
        return;
    // Stays empty when the group had no transform, so that undo brings back none and not an
    // identity.
    std::optional<CLVAffineTrans> old;
    if (const CLVAffineTrans *current = group->graphicTransform())
        old = *current;
    // The window may close before the step is undone: the canvas is held weakly.
    documentContextOf(document)->undoManager().registerUndo(group.get(), [weakContext = context.weakReference(), group, old] {
        if (const std::shared_ptr<CanvasContext> canvas = weakContext.lock())
            swapFreeTransformWithUndo(*canvas, group, old);
    });
    // Marked before and after the change, because the group may cover different areas with the old
    // and the new transform.
    context.invalidateGraphic(*group);
    group->setGraphicTransform(std::move(transform));
    group->invalidateBounds();
    group->didChange();
    context.invalidateGraphic(*group);
}

} // namespace

FreeTransformGraphics applyFreeTransforms(CanvasContext &context, const FreeTransformGraphics &graphics)
{
    FreeTransformGraphics standing;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto group = std::dynamic_pointer_cast<CLVFreeTransformInteractive>(graphic);
        if (!group)
            continue;
        const FreeTransformGraphics members = applicationMembers(*group);
        context.invalidateGraphic(*group);
        // An empty group and a refused replacement both end in the else branch. The group then
        // stands in the answer itself, which is how buildInteractiveGraphic recognises that
        // nothing was applied.
        if (!members.empty() && replaceGraphicWithGraphics(context, group, members)) {
            for (const std::shared_ptr<CLVGraphic> &member : members) {
                member->didChange();
                standing.push_back(member);
            }
        } else {
            standing.push_back(group);
        }
    }
    context.commandServices().queueUpdateOnScreenGraphics();
    return standing;
}

bool clearFreeTransforms(CanvasContext &context, const FreeTransformGraphics &graphics)
{
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic->role<FreeTransformGroupRole>())
            continue;
        const CLVAffineTrans *transform = graphic->graphicTransform();
        // A group that shows no transform is passed over, so it adds no undo step and does not
        // count as changed.
        if (!transform || !transformIsNotIdentity(*transform))
            continue;
        swapFreeTransformWithUndo(context, graphic, CLVAffineTrans());
        changed = true;
    }
    return changed;
}

} // namespace velloran
