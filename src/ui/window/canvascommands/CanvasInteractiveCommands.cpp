// Format > Interactive and Tools > Free Transform: wrapping the selection in an interactive edit
// mode, taking it out again, and applying, resetting and switching a free transform
// (canvas/interactive/InteractiveModes.h). The items validate by their tag, as both menus share
// actions with rules of their own; the toolbar and Repeat (no item) get the Interactive
// submenu's rule.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/interactive/InteractiveEligibility.h"
#include "canvas/interactive/InteractiveModes.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/group/InteractiveModeRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/ImageGraphicRole.h"
#include "ui/context/MenuItemTags.h"

namespace velloran {

namespace {

// The first selected graphic alone decides for the whole selection. The pointer does not own the
// graphic, so use it at once and do not keep it past a change of selection. It is null when
// nothing is selected.
const CLVGraphic *interactiveSubject(const CLVDocumentView &view)
{
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    return selection.empty() ? nullptr : selection.front().get();
}

// A missing transform and an identity one are treated alike: neither leaves anything to apply,
// clear or switch.
bool transformCounts(const CLVAffineTrans *transform)
{
    return transform && transformIsNotIdentity(*transform);
}

// The rules of the Interactive submenu (515001-515008) and the Free Transform submenu
// (618003-618007) over the first selected graphic.
bool interactiveTagAllows(int tag, const CLVGraphic &subject)
{
    const bool interactive = subject.role<InteractiveModeRole>() != nullptr;
    const bool freeTransform = subject.role<FreeTransformGroupRole>() != nullptr;
    // Scaling is asked about only for a graphic that already has an interactive mode; for others
    // this stays false.
    const bool scalable = interactive && interactiveCanGoScale(subject);
    switch (tag) {
    case 515001:
    case 515004:
    case 515005:
        // A graphic already in a mode must keep these items enabled, or the mode could not be
        // switched off from them.
        return graphicCanGoInteractive(subject) || interactive;
    case 515002:
        // A graphic that can still be wrapped is judged by its kind and never reaches the scalable
        // test. A text area that can go interactive is refused here but accepted by 515003, which
        // excludes only images.
        if (graphicCanGoInteractive(subject))
            return !subject.role<ImageGraphicRole>() && !subject.role<TextAreaRole>();
        return scalable;
    case 515003:
        if (graphicCanGoInteractive(subject))
            return !subject.role<ImageGraphicRole>();
        return scalable;
    case 515006:
        return graphicCanGoInteractiveFreeTransform(subject) || freeTransform;
    case 515007:
        return graphicCanGoInteractivePivot(subject) || subject.role<PivotAngleRole>() != nullptr;
    case 515008:
    case 618004:
    case 618005:
        // Both halves are needed: a free transform group whose transform is still the identity
        // leaves these items disabled.
        return freeTransform && transformCounts(subject.graphicTransform());
    case 618006:
        return subject.role<PivotAngleRole>() != nullptr;
    case 618003:
        // The reverse of the other free transform rules: this item is enabled only while the
        // subject is not a free transform group.
        return !freeTransform;
    case 618007:
        // The transform tested depends on the state: the graphic's own inside a free transform
        // group, the held one outside it. The item can therefore be enabled in both states,
        // provided the transform concerned is not the identity.
        return transformCounts(freeTransform ? subject.graphicTransform() : subject.holdGraphicTransform());
    default:
        // A tag without a rule here enables its item, so a new item that needs a restriction must
        // get a case above.
        return true;
    }
}

// The item's own rule; without an item, the rule of the Interactive submenu's item.
template <int DefaultTag>
bool interactiveItemEnabled(CLVDocumentView &view, QAction *item)
{
    const CLVGraphic *subject = interactiveSubject(view);
    if (!subject)
        return false;
    // Only the last six digits of the tag select the rule, so 1515002 is judged as 515002. A tag
    // that reduces to 0, as an untagged item's does, falls back to DefaultTag, just as a missing
    // item does.
    const int tag = item ? menuItemTag(item) % 1000000 : DefaultTag;
    return interactiveTagAllows(tag == 0 ? DefaultTag : tag, *subject);
}

template <InteractiveMode Mode>
void performInteractiveToggle(CLVDocumentView &view, QObject *)
{
    toggleInteractiveMode(canvasContextOf(view), Mode);
}

// Pivot and the free transform's on/off item go through this separate function rather than
// toggleInteractiveMode; FreeTransform is used with both, so the two templates are not
// interchangeable.
template <InteractiveMode Mode>
void performTransformOnOff(CLVDocumentView &view, QObject *)
{
    toggleInteractiveTransformOnOff(canvasContextOf(view), Mode);
}

// The number given to interactiveItemEnabled is only the fallback; a tagged item is judged by its
// own tag, whichever entry it sends. Each fallback must be a tag that interactiveTagAllows
// handles, since an unhandled one would enable the command for any subject.
const CanvasCommandEntry kInteractiveCommands[] = {
    {"interactiveEditGraphicAction:", [](CLVDocumentView &view, QObject *) { interactiveEditGraphic(canvasContextOf(view)); },
     interactiveItemEnabled<515001>},
    {"interactiveScaleAndEditGraphicAction:", performInteractiveToggle<InteractiveMode::ScaleEdit>,
     interactiveItemEnabled<515002>},
    {"interactiveScaleGraphicAction:", performInteractiveToggle<InteractiveMode::Scale>, interactiveItemEnabled<515003>},
    {"interactiveUniformScaleGraphicAction:", performInteractiveToggle<InteractiveMode::UniformScale>,
     interactiveItemEnabled<515004>},
    {"interactiveFreezeGraphicAction:", performInteractiveToggle<InteractiveMode::Freeze>, interactiveItemEnabled<515005>},
    {"interactiveFreeTransformAction:", performInteractiveToggle<InteractiveMode::FreeTransform>,
     interactiveItemEnabled<515006>},
    {"interactivePivotction:", performTransformOnOff<InteractiveMode::Pivot>, interactiveItemEnabled<515007>},
    {"interactiveFreeTransformOnOffAction:", performTransformOnOff<InteractiveMode::FreeTransform>,
     interactiveItemEnabled<618007>},
    {"applyFreeTransformAction:", [](CLVDocumentView &view, QObject *) { applyFreeTransformOfSelection(canvasContextOf(view)); },
     interactiveItemEnabled<618005>},
    {"clearFreeTransformAction:", [](CLVDocumentView &view, QObject *) { clearFreeTransformOfSelection(canvasContextOf(view)); },
     interactiveItemEnabled<515008>},
    {"resetPivotAction:", [](CLVDocumentView &view, QObject *) { resetPivotOfSelection(canvasContextOf(view)); },
     interactiveItemEnabled<618006>},
};

} // namespace

CanvasCommandSet interactiveCommands()
{
    return kInteractiveCommands;
}

} // namespace velloran
