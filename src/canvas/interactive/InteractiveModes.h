// The canvas's interactive edit modes: the selected graphics wrapped in an interactive group of
// one class (scale, scale and edit, uniform scale, freeze, free transform, pivot), whose handles
// then edit the graphic that way, and unwrapped again. A free-transform or pivot group switched
// off leaves its transform on its graphic as the held transform, and switching on again takes
// it back. The commands of the window's command table (ui/window/canvascommands/
// CanvasInteractiveCommands.cpp) call these; each runs in the canvas's command frame and leaves
// one named undo step.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CanvasCommandFrame;
class CanvasContext;
class CLVGraphic;

enum class InteractiveMode { Scale, ScaleEdit, UniformScale, Freeze, FreeTransform, Pivot };

// Wraps the first selected graphic's mode, or takes it off when the first selected graphic is
// already in it (scale and uniform scale count their subclasses, the others only the class
// itself). With nothing selected nothing happens (uniform scale does not even flush the syncs).
void toggleInteractiveMode(CanvasContext &context, InteractiveMode mode);
// Free transform or pivot on and off: as the toggle, with the transform held on the graphic
// between off and on. Any other mode does nothing.
void toggleInteractiveTransformOnOff(CanvasContext &context, InteractiveMode mode);
// Takes the first selected graphic out of whatever interactive group it is ("Interactive Edit");
// the system beep when it is in none.
void interactiveEditGraphic(CanvasContext &context);
// The selected free-transform groups applied (replaced by their transformed graphics) or reset.
// Applying takes the selected graphics one by one: a group whose members are more than one after
// the baking leaves them grouped in a plain group; other graphics stay selected as they are.
void applyFreeTransformOfSelection(CanvasContext &context);
void clearFreeTransformOfSelection(CanvasContext &context);
// The first selected graphic's pivot back at its centre, the drawing staying where it is ("Reset
// Pivot"); nothing unless that graphic is a pivot group.
void resetPivotOfSelection(CanvasContext &context);

// Wraps each graphic of the selection (with the text its shapes contain, which goes with its
// shape) in a new group of the mode inside the caller's frame; an interactive group of another
// scaling mode is replaced rather than wrapped, a pivot group applied first. Graphics the mode
// refuses stay where they are, unselected. Selects and answers the new groups.
std::vector<std::shared_ptr<CLVGraphic>> buildInteractiveGraphic(CanvasContext &context, CanvasCommandFrame &frame,
                                                                 InteractiveMode mode);

} // namespace velloran
