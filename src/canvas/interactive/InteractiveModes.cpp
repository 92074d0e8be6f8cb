/*
 * Wraps selected graphics in interactive groups, changes one kind of wrapper for another and takes
 * wrappers off again. The commands open a CanvasCommandFrame, decide by the first selected
 * graphic, and either ungroup through the frame or go through buildInteractiveGraphic, which gives
 * every accepted graphic its own wrapper; then they name the undo step. Free transform and pivot
 * also have an on/off form that keeps the transform on the member while the wrapper is gone. The
 * remaining commands apply or reset the transform or the pivot of existing groups.
 */
#include "canvas/interactive/InteractiveModes.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/drag/CanvasDragImage.h"
#include "canvas/interactive/FreeTransformApplication.h"
#include "canvas/interactive/InteractiveEligibility.h"
#include "canvas/structure/CanvasGrouping.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "platform/UndoManager.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/TextEditingRole.h"

#include <algorithm>
#include <optional>

namespace velloran {

namespace {

using InteractiveList = std::vector<std::shared_ptr<CLVGraphic>>;

// How each mode is made, recognised and named.
struct InteractiveModeTraits {
    // The wrapper's class, asked by the registry's own class rather than by its name.
    const CLVGraphicClass &(*graphicClass)();
    // Subclasses count as the mode too.
    bool byKind;
    // The step names toggleInteractiveMode uses; the on/off form of free transform and pivot names
    // its steps itself.
    const char *wrapName;
    const char *removeName;
};

// The traits are static, so the returned reference stays valid. A value outside the enumeration
// gets the Scale traits, while makeInteractiveWrapper answers null for it.
const InteractiveModeTraits &interactiveTraits(InteractiveMode mode)
{
    static const InteractiveModeTraits kScale{&CLVScaleInteractive::staticGraphicClass, true, "Interactive Scale", "Remove Scale"};
    static const InteractiveModeTraits kScaleEdit{&CLVScaleEditInteractive::staticGraphicClass, false, "Interactive Scale & Edit",
                                                  "Remove Scale & Edit"};
    static const InteractiveModeTraits kUniform{&CLVUniformScaleInteractive::staticGraphicClass, true, "Interactive Uniform Scale",
                                                "Remove Uniform Scale"};
    static const InteractiveModeTraits kFreeze{&CLVFreezeInteractive::staticGraphicClass, false, "Interactive Freeze", "Remove Freeze"};
    static const InteractiveModeTraits kFreeTransform{&CLVFreeTransformInteractive::staticGraphicClass, false,
                                                      "Free Transform", "Remove Free Transform"};
    static const InteractiveModeTraits kPivot{&CLVPivotInteractive::staticGraphicClass, false, "Pivot On", "Pivot Off"};
    switch (mode) {
    case InteractiveMode::Scale: return kScale;
    case InteractiveMode::ScaleEdit: return kScaleEdit;
    case InteractiveMode::UniformScale: return kUniform;
    case InteractiveMode::Freeze: return kFreeze;
    case InteractiveMode::FreeTransform: return kFreeTransform;
    case InteractiveMode::Pivot: return kPivot;
    }
    return kScale;
}

std::shared_ptr<CLVInteractive> makeInteractiveWrapper(InteractiveMode mode)
{
    switch (mode) {
    case InteractiveMode::Scale: return std::make_shared<CLVScaleInteractive>();
    case InteractiveMode::ScaleEdit: return std::make_shared<CLVScaleEditInteractive>();
    case InteractiveMode::UniformScale: return std::make_shared<CLVUniformScaleInteractive>();
    case InteractiveMode::Freeze: return std::make_shared<CLVFreezeInteractive>();
    case InteractiveMode::FreeTransform: return std::make_shared<CLVFreeTransformInteractive>();
    case InteractiveMode::Pivot: return std::make_shared<CLVPivotInteractive>();
    }
    return nullptr;
}

// Compares the class objects themselves, so an instance of a subclass does not match.
bool interactiveIsExactly(const CLVGraphic &graphic, const CLVGraphicClass &graphicClass)
{
    return &graphic.graphicClass() == &graphicClass;
}

// Scale and UniformScale include subclasses, the other modes do not: a pivot group, for example,
// does not count as being in FreeTransform mode.
bool graphicIsInMode(const CLVGraphic &graphic, InteractiveMode mode)
{
    const InteractiveModeTraits &traits = interactiveTraits(mode);
    const CLVGraphicClass &graphicClass = traits.graphicClass();
    return traits.byKind ? graphic.graphicClass().isKindOf(graphicClass) : interactiveIsExactly(graphic, graphicClass);
}

// Null for a graphic that is no group or has no members.
std::shared_ptr<CLVGraphic> interactiveFirstMember(const CLVGraphic &graphic)
{
    const auto *group = CLVGroup::asGroup(&graphic);
    return group && !group->groupArray().empty() ? group->groupArray().front() : nullptr;
}

// Whether the mode may wrap the graphic.
bool interactiveModeAccepts(InteractiveMode mode, const CLVGraphic &graphic)
{
    // Outside FreeTransform mode a free-transform group is accepted whole, although
    // graphicCanGoInteractive alone refuses a group that is already interactive.
    if (mode == InteractiveMode::FreeTransform)
        return graphicCanGoInteractiveFreeTransform(graphic);
    return graphic.role<FreeTransformGroupRole>() || graphicCanGoInteractive(graphic);
}

// Whether the graphic stands in its layer's list now (a member of a group may still carry the
// layer it was taken from).
bool interactiveStandsInLayer(const CLVGraphic &graphic)
{
    const CLVLayer *layer = graphic.graphicLayer();
    const Index index = graphic.graphicLayerIndex();
    // The index is checked against the list before it is used, and the entry must be this very
    // graphic, since a remembered layer and index may no longer hold.
    return layer && index >= 0 && index < Index(layer->graphics().size())
        && layer->graphics()[std::size_t(index)].get() == &graphic;
}

// Undo calls this again with the old value, which registers the redo. An empty old value means the
// graphic held no transform, and undo restores exactly that.
void setHeldTransformWithUndo(CLVDocument &document, const std::shared_ptr<CLVGraphic> &graphic,
                              std::optional<CLVAffineTrans> transform)
{
    std::optional<CLVAffineTrans> old;
    if (const CLVAffineTrans *held = graphic->holdGraphicTransform())
        old = *held;
    documentContextOf(document).undoManager().registerUndo(graphic.get(), [&document, graphic, old] {
        setHeldTransformWithUndo(document, graphic, old);
    });
    graphic->setHoldGraphicTransform(std::move(transform));
}

// What a toggle decides by: the selection in the order of selecting, none without a drawing or
// a first selected graphic.
InteractiveList toggleSelection(const CanvasCommandFrame &frame)
{
    if (!frame.hasDocument())
        return {};
    InteractiveList selection = frame.selection();
    return selection.empty() || !selection.front() ? InteractiveList() : selection;
}

void syncFreeTransformPalette(const CanvasContext &context)
{
    if (DocumentApplicationHost *host = documentServicesOf(context.document()).application)
        host->syncFreeTransformPanel();
}

// The pivot reference (and with it the members' place) of the group, with undo.
void setPivotFractionsWithUndo(CLVDocument &document, const std::shared_ptr<CLVPivotInteractive> &group, Point fractions,
                               std::shared_ptr<const CLVGridRef> reference)
{
    // The fractions and the reference are kept together, because undo has to put both back in one
    // step.
    const Point oldFractions = group->pivotFractions();
    std::shared_ptr<const CLVGridRef> oldReference = group->pivotRef();
    documentContextOf(document).undoManager().registerUndo(group.get(), [&document, group, oldFractions, oldReference] {
        setPivotFractionsWithUndo(document, group, oldFractions, oldReference);
    });
    group->willChange();
    group->applyPivotRef(fractions.x, fractions.y);
    group->setPivotRef(std::move(reference));
    group->invalidateBounds();
    group->didChange();
}

} // namespace

// Handles the selected graphics one at a time: finds what to wrap, works out its place, moves it
// into a new wrapper and inserts that. Graphics that are refused stay in the document, but the
// selection at the end holds only the new wrappers.
InteractiveList buildInteractiveGraphic(CanvasContext &context, CanvasCommandFrame &frame, InteractiveMode mode)
{
    CLVDocument &document = frame.document();
    const CLVGraphicClass &modeClass = interactiveTraits(mode).graphicClass();
    // Taken before the selection is cleared below; the loop works from this list.
    const InteractiveList graphics = expandToIncludeContainedText(context.selection().orderedSelectedGraphics());
    InteractiveList wrappers;
    // Held until releaseSyncs after the loop, so the whole rewrapping lies inside one hold.
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    context.selection().clearSelection();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        std::shared_ptr<CLVGraphic> target;
        std::shared_ptr<CLVGraphic> replaced;
        const bool interactive = CLVInteractive::asInteractive(graphic.get()) != nullptr;
        const bool freeTransform = graphic->role<FreeTransformGroupRole>() != nullptr;
        // A free-transform group is kept out of this case, because taking only its member would
        // lose the transform it shows. A graphic already in the wanted scaling mode is not taken
        // here either; it falls to the last case and interactiveModeAccepts refuses it.
        if (interactive && !freeTransform && !interactiveIsExactly(*graphic, modeClass)) {
            // Another scaling mode: its graphic changes wrapper.
            target = interactiveFirstMember(*graphic);
            replaced = graphic;
        } else if (interactiveIsExactly(*graphic, CLVPivotInteractive::staticGraphicClass())
                   || (mode == InteractiveMode::Pivot
                       && interactiveIsExactly(*graphic, CLVFreeTransformInteractive::staticGraphicClass()))) {
            // The turn is made real first, then its result is wrapped.
            const InteractiveList standing = applyFreeTransforms(context, {graphic});
            // The group itself in the answer means its transform could not be applied, so it is
            // left alone.
            if (standing.empty() || standing.front() == graphic)
                continue;
            target = standing.front();
        } else if (const auto *text = graphic->role<TextAreaRole>(); text && text->containingGraphicO()) {
            continue; // it goes with its shape
        } else {
            target = graphic;
        }
        // Also catches an interactive group without members, whose target is null.
        if (!target || !interactiveModeAccepts(mode, *target))
            continue;

        const CLVGraphic &placed = replaced ? *replaced : *target;
        // When a wrapper is exchanged, the old wrapper tells the layer, since its member may still
        // carry a layer it no longer stands in.
        frame.activateLayerOf(placed);
        std::shared_ptr<CLVInteractive> wrapper = makeInteractiveWrapper(mode);
        // Editing is ended and highlights are cleared before the text goes into the wrapper.
        if (target->role<TextAreaRole>()) {
            if (context.selection().editingGraphic() == target)
                context.selection().endEditing();
            if (auto *text = target->role<TextEditingRole>())
                text->clearAllHighlights();
        }
        InteractiveList taken;
        wrapper->groupAddGraphic(target, &taken);
        // Only graphics that really stand in a layer are to be removed from it. A member taken out
        // of an old wrapper normally does not, and the old wrapper is removed separately below.
        InteractiveList leaving;
        for (const std::shared_ptr<CLVGraphic> &each : taken) {
            if (interactiveStandsInLayer(*each))
                leaving.push_back(each);
        }
        // Worked out before anything is removed, while the indexes still describe the present
        // order. The new wrapper takes the old one's index; otherwise the place is predicted with
        // the leaving graphics taken into account.
        const Index index = replaced ? replaced->graphicLayerIndex() : predictInsertIndex(context, *target, leaving);
        if (wrapper && wrapper->role<FreeTransformGroupRole>() && target->acceptsRotationAttribute()) {
            // The rotation moves onto the wrapper, which shows its graphic turned.
            const double radians = target->rotationRadians();
            // A graphic turned by 0.5 radians ends with 0 on itself and 0.5 on the wrapper, so the
            // turn is not counted twice. The graphic's change has its own undo; the wrapper is not
            // in the document yet.
            target->swapWithUndoRotationRadians(0, radians);
            wrapper->setRotationRadians(radians);
        }
        removeGraphics(context, leaving);
        if (replaced)
            editContextOf(document).removeGraphic(replaced);
        // A place that was not found becomes index 0.
        documentContextOf(document).insertGraphic(wrapper, index == kNotFound ? 0 : index);
        wrapper->invalidateBounds();
        wrapper->didChange();
        // Done after the insertion, when the wrapper stands in the document.
        wrapper->attachConnectedGroupGraphics();
        wrappers.push_back(wrapper);
    }
    // The layers activated in the loop are put back and the syncs released before the wrappers are
    // selected and the change of selection is posted.
    frame.restoreLayers();
    frame.releaseSyncs();
    context.selection().selectGraphics(wrappers);
    frame.postSelectionDidChange();
    context.commandServices().queueUpdateOnScreenGraphics();
    return wrappers;
}

// The first selected graphic decides for the whole selection: if it is in the mode, the selection
// is ungrouped, even when later graphics are not in the mode; otherwise the selection is wrapped.
void toggleInteractiveMode(CanvasContext &context, InteractiveMode mode)
{
    if (mode == InteractiveMode::UniformScale && context.selection().selectedGraphics().empty())
        return;
    CanvasCommandFrame frame(context);
    const InteractiveList selection = toggleSelection(frame);
    if (selection.empty())
        return;
    const InteractiveModeTraits &traits = interactiveTraits(mode);
    if (graphicIsInMode(*selection.front(), mode)) {
        callUngroupGraphics(frame);
        frame.nameStep(traits.removeName);
    } else {
        (void)buildInteractiveGraphic(context, frame, mode);
        frame.nameStep(traits.wrapName);
    }
}

// Differs from toggleInteractiveMode in keeping the transform: switching off stores it on the
// group's first member, and switching on gives it to the new wrapper. A group turned by some angle
// goes flat when switched off and shows the same turn when switched on again.
void toggleInteractiveTransformOnOff(CanvasContext &context, InteractiveMode mode)
{
    if (mode != InteractiveMode::FreeTransform && mode != InteractiveMode::Pivot)
        return;
    CanvasCommandFrame frame(context);
    const InteractiveList selection = toggleSelection(frame);
    if (selection.empty())
        return;
    const CLVGraphicClass &modeClass = interactiveTraits(mode).graphicClass();
    // The exact class counts, so asking for Pivot on a free-transform group switches pivot on;
    // buildInteractiveGraphic then applies the group's transform before wrapping.
    const bool on = !interactiveIsExactly(*selection.front(), modeClass);
    if (on) {
        for (const std::shared_ptr<CLVGraphic> &wrapper : buildInteractiveGraphic(context, frame, mode)) {
            const std::shared_ptr<CLVGraphic> member = interactiveFirstMember(*wrapper);
            const CLVAffineTrans *held = member ? member->holdGraphicTransform() : nullptr;
            // With no held transform, or an identity, the wrapper stays as it was built.
            if (!held || !transformIsNotIdentity(*held))
                continue;
            wrapper->setGraphicTransform(*held);
            wrapper->invalidateBounds();
            context.invalidateGraphic(*wrapper);
        }
        frame.nameStep(mode == InteractiveMode::Pivot ? "Pivot On" : "Free Transform On");
    } else {
        for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
            if (!graphic || !interactiveIsExactly(*graphic, modeClass))
                continue;
            const std::shared_ptr<CLVGraphic> member = interactiveFirstMember(*graphic);
            if (!member)
                continue;
            // Stays empty when the group has no transform, which clears a value the member may
            // still hold from an earlier round.
            std::optional<CLVAffineTrans> kept;
            if (const CLVAffineTrans *transform = graphic->graphicTransform())
                kept = *transform;
            // Must come before the ungrouping below, while the wrapper can still be asked for its
            // member and transform.
            setHeldTransformWithUndo(frame.document(), member, kept);
        }
        callUngroupGraphics(frame);
        frame.nameStep(mode == InteractiveMode::Pivot ? "Pivot Off" : "Free Transform Off");
    }
    syncFreeTransformPalette(context);
}

// Only the first selected graphic is tested; when it is not interactive the command beeps and
// names no step.
void interactiveEditGraphic(CanvasContext &context)
{
    CanvasCommandFrame frame(context);
    if (!frame.hasDocument())
        return;
    const InteractiveList selection = frame.selection();
    if (selection.empty() || !CLVInteractive::asInteractive(selection.front().get())) {
        canvasBeep();
        return;
    }
    callUngroupGraphics(frame);
    frame.nameStep("Interactive Edit");
}

// Replaces each selected free-transform group by its result and selects the results together with
// the other graphics, in their order.
void applyFreeTransformOfSelection(CanvasContext &context)
{
    CanvasCommandFrame frame(context);
    if (!frame.hasDocument())
        return;
    const InteractiveList graphics = frame.orderedSelection();
    // Leaves before anything is held or changed, so a selection without such a group gets no named
    // step.
    if (std::none_of(graphics.begin(), graphics.end(),
                     [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic->role<FreeTransformGroupRole>(); }))
        return;
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    InteractiveList collected;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic->role<FreeTransformGroupRole>()) {
            collected.push_back(graphic);
            continue;
        }
        // Cleared for each group, so that the pieces selected below are the only ones grouped.
        context.selection().clearSelection();
        InteractiveList standing = applyFreeTransforms(context, {graphic});
        if (standing.size() > 1) {
            // The members of one group stay together.
            context.selection().selectGraphics(standing);
            auto group = std::make_shared<CLVGroup>();
            if (buildGroup(frame, group, nullptr))
                standing = {group};
        }
        collected.insert(collected.end(), standing.begin(), standing.end());
    }
    // Released before the final selection is made and posted.
    frame.releaseSyncs();
    context.selection().clearSelection();
    context.selection().selectGraphics(collected);
    frame.postSelectionDidChange();
    frame.nameStep("Apply Transform");
    syncFreeTransformPalette(context);
}

void clearFreeTransformOfSelection(CanvasContext &context)
{
    CanvasCommandFrame frame(context);
    if (!frame.hasDocument())
        return;
    // The step is named only when a transform really changed; the palette is brought up to date
    // either way.
    if (clearFreeTransforms(context, frame.selection()))
        frame.nameStep("Reset Transform");
    syncFreeTransformPalette(context);
}

} // namespace velloran

namespace velloran {

// Works on the first selected graphic alone and does nothing unless that is a pivot group.
void resetPivotOfSelection(CanvasContext &context)
{
    CanvasCommandFrame frame(context);
    const InteractiveList selection = toggleSelection(frame);
    if (selection.empty())
        return;
    auto group = std::dynamic_pointer_cast<CLVPivotInteractive>(selection.front());
    if (!group)
        return;
    // Marked before and after, because changing the reference also moves the members.
    context.invalidateGraphic(*group);
    setPivotFractionsWithUndo(frame.document(), group, {0.5, 0.5}, CLVPivotInteractive::defaultPivotRef());
    context.invalidateGraphic(*group);
    frame.nameStep("Reset Pivot");
    syncFreeTransformPalette(context);
}

} // namespace velloran
