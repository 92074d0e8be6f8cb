// Dragging a handle ("knob") of a selected graphic: corners and edge midpoints resize it,
// vertices and control points of paths move, and the special knobs of a gradient fill or an
// annotation move what they belong to. The drag itself is CanvasKnobDragSession; here are the
// knobs' numbering, the knobs of other subsystems, and the drag's undo steps.
//
// The undo of a drag replays the resize backwards from the two points it kept as exact doubles,
// with every kind of snapping switched off, so that undo and redo land exactly where the drag
// started and ended.
#pragma once

#include "model/hosts/DecorationRoles.h"
#include "model/hosts/GradientAdjusterHost.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace velloran {

class CanvasDragHost;
class CLVDocument;
class CanvasContext;
class CLVGradientFill;
class CLVGraphic;
struct CanvasEvent;

inline constexpr Index kGradientCenterKnob = kGradientAdjustKnob;
inline constexpr Index kGradientSymmetryKnob = kSymmetryAdjustKnob;
[[nodiscard]] constexpr bool isGradientAdjusterKnob(Index knob)
{
    return knob == kGradientCenterKnob || knob == kGradientSymmetryKnob;
}
// The cursor of an ordinary knob is asked with the index masked so.
inline constexpr Index kOrdinaryKnobMask = 0xfffffff;

// The knobs and checks that belong to other subsystems: the gradient fill's and the annotation's
// knobs, the gradient palette, orthogonal connectors and the link knobs of text areas. The window
// controller installs them; without them special knobs do not move and link knobs do nothing.
class CanvasSpecialKnobs {
public:
    virtual ~CanvasSpecialKnobs() = default;
    // Takes what a drag of the gradient or annotation knob needs before the first step.
    virtual void beginSpecialKnob(CLVGraphic &graphic, Index knob) = 0;
    // One step; may change the vector to what it applied; answers the knob now held.
    virtual Index resizeSpecialKnob(CLVGraphic &graphic, Index knob, Point &vector, std::uint64_t modifierFlags) = 0;
    [[nodiscard]] virtual Point cursorPointForSpecialKnob(CLVGraphic &graphic, Index knob) = 0;
    // Holds off (or releases) the gradient palette's syncing while a gradient graphic is dragged.
    virtual void setGradientPaletteHoldoff(bool holdOff) = 0;
    // An orthogonal connector straightens itself after a drag; others ignore it.
    virtual void checkOrthogonal(CLVGraphic &graphic) = 0;
    [[nodiscard]] virtual bool textLinkAllowedToKnob(CLVGraphic &textArea, Index knob) = 0;
    // Starts pulling a new text link out of the text area's link knob as the canvas's drag
    // session; false when none could start. Once it ends, finished says whether a link was added.
    virtual bool outLinkTextTrackKnob(CanvasContext &context, CLVGraphic &textArea, Index knob,
                                      const CanvasEvent &mouseDown, std::function<void(bool added)> finished) = 0;
};

// The undo steps of a knob drag. Each registers its opposite when it runs, so that undo and redo
// alternate for as long as the history keeps them; the host repaints the graphic while the
// canvas is there.
//
// Replays a drag from `to` back to `from` (the knob as it was at `to`).
void undoKnobTrack(const std::shared_ptr<CanvasDragHost> &host, Index trackKnob, const std::shared_ptr<CLVGraphic> &graphic,
                   Point from, Point to, std::uint64_t modifierFlags);
void registerKnobUndo(const std::shared_ptr<CanvasDragHost> &host, CLVDocument *document, Index trackKnob,
                      const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to, std::uint64_t modifierFlags);
// Gives the graphic the fill back (the gradient adjuster's drag replaces the fill at every step).
void registerKnobGradientFillUndo(const std::shared_ptr<CanvasDragHost> &host, CLVDocument *document,
                                  const std::shared_ptr<CLVGraphic> &graphic,
                                  std::shared_ptr<const CLVGradientFill> fill);

} // namespace velloran
