// Aligning, distributing, sizing, orienting and flipping the selection, as the Format menu's
// Align and Orient submenus, the Tools menu's Flip submenu and the toolbar send them.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/arrange/CanvasAlign.h"
#include "canvas/arrange/CanvasOrient.h"
#include "canvas/commands/ArrangeGeometry.h"
#include "canvas/context/CanvasContext.h"
#include "model/graphic/CLVGraphic.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace velloran {

namespace {

// Counts the selected graphics for the two threshold checks below, which validate the align and
// distribute commands.
std::size_t arrangeSelectionCount(CLVDocumentView &view)
{
    return canvasContextOf(view).selectedGraphics().size();
}

bool twoOrMoreSelected(CLVDocumentView &view, QAction *) { return arrangeSelectionCount(view) >= 2; }
// More than two, so a selection of exactly two enables the align commands and leaves the
// distribute commands disabled.
bool threeOrMoreSelected(CLVDocumentView &view, QAction *) { return arrangeSelectionCount(view) > 2; }

// Every selected graphic has to accept uniform scaling; a single one that refuses disables both
// Make Same Width and Make Same Height.
bool sameSizeEnabled(CLVDocumentView &view, QAction *)
{
    // Held in a local so that begin and end below belong to the same sequence.
    const auto selection = canvasContextOf(view).selectedGraphics();
    // The size test also guards all_of, which answers true for an empty selection.
    return selection.size() >= 2 && std::all_of(selection.begin(), selection.end(), [](const auto &graphic) {
               return graphic->acceptsUniformScalingTransform();
           });
}

// One graphic with natural properties is enough, even among others that have none. An empty
// selection needs no test of its own, because any_of answers false for it.
bool naturalSizeEnabled(CLVDocumentView &view, QAction *)
{
    const auto selection = canvasContextOf(view).selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return graphic->naturalProperties().has_value(); });
}

// One orient command: its action, the canvas angle in degrees (a name's "N degrees" counts
// counter-clockwise and is 360 - N here) and its step's name.
struct OrientCommand {
    const char *action;
    // Passed unchanged both to the orient command and to its enabling check, so the two cannot
    // disagree about the angle.
    double canvasDegrees;
    const char *stepName;
};

// The numbered names run against the canvas angle: makeRelative30: is 360 - 30 = 330 and
// makeRelative210: is 360 - 210 = 150. The CW and CCW names carry the canvas angle directly, 90
// and 270, so a clockwise turn is positive here.
constexpr OrientCommand kRelativeOrients[] = {
    {"makeParallel:", 0, "Make Parallel"},
    {"makePerpendicularCW:", 90, "Make Perpendicular CW"},
    {"makeAntiParallel:", 180, "Make Anti Parallel"},
    {"makePerpendicularCCW:", 270, "Make Perpendicular CCW"},
    {"makeRelative30:", 330, "Orient Relative 30"},
    {"makeRelative45:", 315, "Orient Relative 45"},
    {"makeRelative60:", 300, "Orient Relative 60"},
    {"makeRelative120:", 240, "Orient Relative 120"},
    {"makeRelative135:", 225, "Orient Relative 135"},
    {"makeRelative150:", 210, "Orient Relative 150"},
    {"makeRelative210:", 150, "Orient Relative 210"},
    {"makeRelative225:", 135, "Orient Relative 225"},
    {"makeRelative240:", 120, "Orient Relative 240"},
    {"makeRelative300:", 60, "Orient Relative 300"},
    {"makeRelative315:", 45, "Orient Relative 315"},
    {"makeRelative330:", 30, "Orient Relative 330"},
};

// Same convention as the relative table. Down is 90 and Up is 270, while makeAbsolute60: becomes
// 360 - 60 = 300. Each row is reached by its index, so a row can be moved or added without
// touching the handlers.
constexpr OrientCommand kAbsoluteOrients[] = {
    {"makeHorizontalRight:", 0, "Orient Horizontal Right"},
    {"makeHorizontalLeft:", 180, "Orient Horizontal Left"},
    {"makeVerticalDown:", 90, "Orient Vertical Down"},
    {"makeVerticalUp:", 270, "Orient Vertical Up"},
    {"makeAbsolute30:", 330, "Orient Absolute 30"},
    {"makeAbsolute45:", 315, "Orient Absolute 45"},
    {"makeAbsolute60:", 300, "Orient Absolute 60"},
    {"makeAbsolute120:", 240, "Orient Absolute 120"},
    {"makeAbsolute135:", 225, "Orient Absolute 135"},
    {"makeAbsolute150:", 210, "Orient Absolute 150"},
    {"makeAbsolute210:", 150, "Orient Absolute 210"},
    {"makeAbsolute225:", 135, "Orient Absolute 225"},
    {"makeAbsolute240:", 120, "Orient Absolute 240"},
    {"makeAbsolute300:", 60, "Orient Absolute 300"},
    {"makeAbsolute315:", 45, "Orient Absolute 315"},
    {"makeAbsolute330:", 30, "Orient Absolute 330"},
};

// A command entry holds plain function pointers, which cannot carry an angle along. The row index
// is therefore a template argument, and each row gets its own perform and enabled functions, as
// the absolute versions below do too.
template <std::size_t I>
void performRelativeOrient(CLVDocumentView &view, QObject *)
{
    orientRelativeCommand(canvasContextOf(view), kRelativeOrients[I].canvasDegrees, kRelativeOrients[I].stepName);
}
template <std::size_t I>
bool relativeOrientEnabled(CLVDocumentView &view, QAction *)
{
    // Asks about this row's angle, so commands of one family can be enabled independently of each
    // other.
    return canEnableOrientRelativeDegrees(canvasContextOf(view), kRelativeOrients[I].canvasDegrees);
}
template <std::size_t I>
void performAbsoluteOrient(CLVDocumentView &view, QObject *)
{
    orientAbsoluteCommand(canvasContextOf(view), kAbsoluteOrients[I].canvasDegrees, kAbsoluteOrients[I].stepName);
}
template <std::size_t I>
bool absoluteOrientEnabled(CLVDocumentView &view, QAction *)
{
    return canEnableOrientAbsoluteDegrees(canvasContextOf(view), kAbsoluteOrients[I].canvasDegrees);
}

// Spec is one of the kFlip constants, fixed at compile time for the same reason as the row index
// above: the entry has no place for an argument.
template <int Spec>
void performFlip(CLVDocumentView &view, QObject *)
{
    flipCommand(canvasContextOf(view), Spec);
}
template <int Spec>
bool flipEnabled(CLVDocumentView &view, QAction *)
{
    // All the selected graphics are asked about this particular flip, so one command may be
    // enabled while another is not.
    return allGraphicsAcceptFlipSpec(canvasContextOf(view), Spec);
}

// Expands the index pack into one entry per table row, taking the action name and both handlers
// from the same I, which keeps a name from being paired with another row's angle.
template <std::size_t... I>
constexpr std::array<CanvasCommandEntry, sizeof...(I)> relativeOrientEntries(std::index_sequence<I...>)
{
    // The outer braces open the std::array, the next its inner C array, and the innermost each
    // entry. The null enabler means these commands do not offer themselves to Repeat.
    return {{{kRelativeOrients[I].action, performRelativeOrient<I>, relativeOrientEnabled<I>, nullptr}...}};
}
template <std::size_t... I>
constexpr std::array<CanvasCommandEntry, sizeof...(I)> absoluteOrientEntries(std::index_sequence<I...>)
{
    return {{{kAbsoluteOrients[I].action, performAbsoluteOrient<I>, absoluteOrientEnabled<I>, nullptr}...}};
}

// Entries that stop after the third value get a null enabler from the struct's default, so none of
// these offers itself to Repeat. The lambdas capture nothing, which lets them convert to the plain
// function pointers an entry holds. Each action name must match what the menus and toolbar send,
// colon included.
constexpr CanvasCommandEntry kAlignCommands[] = {
    {"alignLeftEdges:", [](CLVDocumentView &view, QObject *) { alignLeftEdges(canvasContextOf(view)); }, twoOrMoreSelected},
    {"alignRightEdges:", [](CLVDocumentView &view, QObject *) { alignRightEdges(canvasContextOf(view)); }, twoOrMoreSelected},
    {"alignTopEdges:", [](CLVDocumentView &view, QObject *) { alignTopEdges(canvasContextOf(view)); }, twoOrMoreSelected},
    {"alignBottomEdges:", [](CLVDocumentView &view, QObject *) { alignBottomEdges(canvasContextOf(view)); }, twoOrMoreSelected},
    {"alignHorizontalCenters:", [](CLVDocumentView &view, QObject *) { alignHorizontalCenters(canvasContextOf(view)); },
     twoOrMoreSelected},
    {"alignVerticalCenters:", [](CLVDocumentView &view, QObject *) { alignVerticalCenters(canvasContextOf(view)); },
     twoOrMoreSelected},
    {"alignCenters:", [](CLVDocumentView &view, QObject *) { alignCenters(canvasContextOf(view)); }, twoOrMoreSelected},
    {"distributeLeftEdges:", [](CLVDocumentView &view, QObject *) { distributeLeftEdges(canvasContextOf(view)); },
     threeOrMoreSelected},
    {"distributeCentersAcross:", [](CLVDocumentView &view, QObject *) { distributeCentersAcross(canvasContextOf(view)); },
     threeOrMoreSelected},
    {"distributeRightEdges:", [](CLVDocumentView &view, QObject *) { distributeRightEdges(canvasContextOf(view)); },
     threeOrMoreSelected},
    {"distributeTops:", [](CLVDocumentView &view, QObject *) { distributeTops(canvasContextOf(view)); }, threeOrMoreSelected},
    {"distributeCentersDown:", [](CLVDocumentView &view, QObject *) { distributeCentersDown(canvasContextOf(view)); },
     threeOrMoreSelected},
    {"distributeBottoms:", [](CLVDocumentView &view, QObject *) { distributeBottoms(canvasContextOf(view)); }, threeOrMoreSelected},
    {"makeRightToLeft:", [](CLVDocumentView &view, QObject *) { makeRightToLeft(canvasContextOf(view)); }, twoOrMoreSelected},
    {"makeBottomToTop:", [](CLVDocumentView &view, QObject *) { makeBottomToTop(canvasContextOf(view)); }, twoOrMoreSelected},
    {"makeSameWidth:", [](CLVDocumentView &view, QObject *) { makeSameWidth(canvasContextOf(view)); }, sameSizeEnabled},
    {"makeSameHeight:", [](CLVDocumentView &view, QObject *) { makeSameHeight(canvasContextOf(view)); }, sameSizeEnabled},
    {"makeNaturalSize:", [](CLVDocumentView &view, QObject *) { makeNaturalSize(canvasContextOf(view)); }, naturalSizeEnabled},
    // Without a selection it fits every text box of the drawing.
    {"fitTextBoxAction:", [](CLVDocumentView &view, QObject *) { fitTextBoxAction(canvasContextOf(view)); }, nullptr},
    {"flipHorizontalMenuAction:", performFlip<kFlipHorizontal>, flipEnabled<kFlipHorizontal>},
    {"flipVerticalMenuAction:", performFlip<kFlipVertical>, flipEnabled<kFlipVertical>},
    {"flipPlus90MenuAction:", performFlip<kFlipPlus90>, flipEnabled<kFlipPlus90>},
    {"flipMinus90MenuAction:", performFlip<kFlipMinus90>, flipEnabled<kFlipMinus90>},
    {"flipMirrorMenuAction:", performFlip<kFlipMirror>, flipEnabled<kFlipMirror>},
};

// The sequence length comes from the table itself: 16 rows give the indexes 0 to 15 and so 16
// entries. A new row in kRelativeOrients becomes a command without a change here.
constexpr auto kRelativeOrientCommands = relativeOrientEntries(std::make_index_sequence<std::size(kRelativeOrients)>());
constexpr auto kAbsoluteOrientCommands = absoluteOrientEntries(std::make_index_sequence<std::size(kAbsoluteOrients)>());

} // namespace

// Joins the three tables into one contiguous block, since the returned set is a single span: 24
// align, size and flip entries, then 16 relative and 16 absolute orients, 56 in all.
CanvasCommandSet arrangingCommands()
{
    // Static because the returned span does not own its entries; with an ordinary local vector it
    // would dangle on return. The vector is filled on the first call and stays unchanged
    // afterwards, so later calls return the same storage.
    static const std::vector<CanvasCommandEntry> entries = [] {
        std::vector<CanvasCommandEntry> all(std::begin(kAlignCommands), std::end(kAlignCommands));
        all.insert(all.end(), kRelativeOrientCommands.begin(), kRelativeOrientCommands.end());
        all.insert(all.end(), kAbsoluteOrientCommands.begin(), kAbsoluteOrientCommands.end());
        return all;
    }();
    return entries;
}

} // namespace velloran
