// Grouping and ungrouping the selection: plain groups, bound groups, blends, joins, welds, crops
// and frames, and taking each apart again. A compound takes over its members' connections and
// hands them back when taken apart, through undo and redo. Each command is one named undo step.
#pragma once

#include "platform/Types.h"

#include <memory>
#include <vector>

namespace velloran {

class CanvasCommandFrame;
class CanvasContext;
class CLVGraphic;
class CLVGroup;

// Arrange > Group: the selection becomes one group ("Group").
void groupGraphicsAction(CanvasContext &canvas);
// Arrange > Bind: the selection becomes one bound group ("Group").
void bindGraphicsAction(CanvasContext &canvas);
// Arrange > Blend: the graphics that take a blend become one blend ("Blend"); beeps without a
// blend maker.
void blendGraphicsAction(CanvasContext &canvas);
// Arrange > Join, Weld: the paths become one joined or welded path ("Join", "Weld").
void joinGraphics(CanvasContext &canvas);
void weldGraphics(CanvasContext &canvas);
// Arrange > Crop: the back graphics cropped by the frontmost ("Crop").
void cropGraphics(CanvasContext &canvas);
// Arrange > Frame: the same, the one behind the frontmost becoming the frame path ("Frame").
void frameGraphics(CanvasContext &canvas);
// Arrange > Ungroup, Unblend, Unjoin, Unweld, Remove Crop, Remove Frame: every compound of the
// selection taken apart, its members selected, under the command's own step name.
void unGroupGraphicsAction(CanvasContext &canvas);
void unblendGraphicsAction(CanvasContext &canvas);
void unjoinGraphics(CanvasContext &canvas);
void unweldGraphics(CanvasContext &canvas);
void uncropGraphics(CanvasContext &canvas);
void unframeGraphics(CanvasContext &canvas);

// Whether a graphic may join the compound being built.
using GroupAcceptor = bool (CLVGraphic::*)() const;
// Builds the compound from the selection inside the caller's frame; names no step, does not
// flush. False when nothing was taken.
bool buildGroup(CanvasCommandFrame &frame, const std::shared_ptr<CLVGroup> &compound, GroupAcceptor acceptor);
// Takes apart every compound of the selection ("Ungroup") inside the caller's frame.
void callUngroupGraphics(CanvasCommandFrame &frame);

// What the menus ask: Group with two or more graphics on one layer where the layer mode needs it;
// Join and Blend with two or more joinable paths; Bind with graphics spread both ways; the
// taking apart with a compound (a blend) selected.
[[nodiscard]] bool canEnableGroup(const CanvasContext &canvas);
[[nodiscard]] bool canEnableJoinOrBlend(const CanvasContext &canvas);
[[nodiscard]] bool canEnableBind(const CanvasContext &canvas);
[[nodiscard]] bool anySelectedIsGroup(const CanvasContext &canvas);
[[nodiscard]] bool anySelectedIsBlend(const CanvasContext &canvas);

// The ordered selection with text-link paths whose ends both come along, and without ones that
// would be cut.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> arrangeTextLinkConnectors(const CanvasContext &canvas);
// Leaves out connectors that would dangle: one end attached, or joined to a graphic not in the list.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>>
cleanDanglingConnectors(const std::vector<std::shared_ptr<CLVGraphic>> &graphics);
// Where the compound goes so that it takes the key graphic's place once the others are gone.
[[nodiscard]] Index predictInsertIndex(const CanvasContext &canvas, const CLVGraphic &key,
                                       const std::vector<std::shared_ptr<CLVGraphic>> &removing);

} // namespace velloran
