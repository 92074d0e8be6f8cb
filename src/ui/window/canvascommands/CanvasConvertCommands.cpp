// The conversions of the selection, as the Tools menu's Convert submenu, the toolbar and the
// quick keys send them: one command per target kind, Repeat of the last one, and the passes
// that reshape paths.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/commands/CanvasConversions.h"
#include "foundation/PanelSync.h"
#include "ui/menus/repeat/RepeatEnablingAnswers.h"

#include <array>
#include <cstddef>
#include <utility>

namespace velloran {

namespace {

// Pairs an action with the name of the class it converts to. The class is looked up by this
// string, so a misspelt name is not caught at compile time.
struct ClassConversion {
    const char *action;
    const char *className;
};

// Kinds this program does not build (walls, ribbons) name no class: their commands stay
// disabled and do nothing.
constexpr ClassConversion kClassConversions[] = {
    {"convertToAutoLine:", "CLVAutoLine"},
    {"convertToBezierWall:", "CLVWallLine"},
    {"convertToBezierRibbon:", "CLVPathPath"},
    {"convertToLines:", "CLVLine"},
    {"convertToSquare:", "CLVSquare"},
    {"convertToRectangle:", "CLVRectangle"},
    {"convertToRotatedOval:", "CLVRotatedOval"},
    {"convertToRotatedRectangle:", "CLVRotatedRect"},
    {"convertToRoundedRectangle:", "CLVRoundedRectangle"},
    {"convertToRadiusRectangle:", "CLVRadiusRectangle"},
    {"convertToPolygon:", "CLVPolygon"},
    {"convertToCrossStar:", "CLVCrossStar"},
    {"convertToStar:", "CLVStar"},
    {"convertToEquilateralPolygon:", "CLVEquilateralPolygon"},
    {"convertToCircle:", "CLVCircle"},
    {"convertToOval:", "CLVOval"},
    {"convertToArc:", "CLVArc"},
    {"convertToPie:", "CLVPie"},
    {"convertToPath:", "CLVPath"},
    {"convertToBezierPath:", "CLVBezier"},
    {"convertToQuadraticBezier:", "CLVQuadraticBezier"},
    {"convertToContinuousQuadratic:", "CLVQuadContinuousBezier"},
    {"convertToContinuousBezier:", "CLVContinuousBezier"},
    {"convertToOrthConnector:", "CLVOrthConnector"},
    {"convertToOrthogonalPath:", "CLVOrthogonalPath"},
    {"convertToOrthRadiusPath:", "CLVOrthRadiusPath"},
    {"convertToConnectingLine:", "CLVConnector"},
    {"convertToImage:", "CLVImage"},
};

template <std::size_t I>
void performClassConversion(CLVDocumentView &view, QObject *)
{
    convertSelectedToClassNamed(canvasContextOf(view), kClassConversions[I].className);
    // Follows the conversion in the same call, and runs whether or not a graphic was converted.
    syncManagerFlush();
}

// One convertible graphic in the selection is enough. It reads the same className as the perform
// function, so the check and the conversion concern the same target.
template <std::size_t I>
bool classConversionEnabled(CLVDocumentView &view, QAction *)
{
    return anySelectedCanConvertToClassNamed(canvasContextOf(view), kClassConversions[I].className);
}

// Builds one entry per row, with the name and both handlers drawn from the same index. The null
// enabler keeps the single conversions from offering themselves to Repeat; repeatConvert: below
// does that for them.
template <std::size_t... I>
constexpr std::array<CanvasCommandEntry, sizeof...(I)> classConversionEntries(std::index_sequence<I...>)
{
    return {{{kClassConversions[I].action, performClassConversion<I>, classConversionEnabled<I>, nullptr}...}};
}

// Adapts a pass that takes the canvas context to the signature an entry needs. The pass is a
// template argument, so each one yields its own function, and the flush after it matches the class
// conversions.
template <void (*Pass)(CanvasContext &)>
void performPass(CLVDocumentView &view, QObject *)
{
    Pass(canvasContextOf(view));
    syncManagerFlush();
}

// Accepts any selection that is not empty, whatever its kinds. Join Lines uses it, so the pass
// itself has to cope with graphics it cannot join.
bool convertAnySelected(CLVDocumentView &view, QAction *) { return !canvasContextOf(view).selection().selectedGraphics().empty(); }

// The menus and the toolbar enable the weld for paths of any kind; Repeat asks its own query,
// which answers only for straight ones.
void answerWeldRepeatEnabled(CLVDocumentView &view, QObject *answers)
{
    (void)appendRepeatEnabled(answers, allSelectedAreLinearPaths(canvasContextOf(view)));
}

// The entries with a fourth value offer themselves to Repeat under that enabler's name. The weld
// has none: its Repeat query is an entry of its own, whose perform function writes the answer into
// the object passed as sender. Giving the weld that enabler as well would tie the query to the
// wider menu check. Hybrid path is enabled by whatever can become a CLVBezier.
const CanvasCommandEntry kPassCommands[] = {
    {"repeatConvert:", performPass<repeatConvert>,
     [](CLVDocumentView &view, QAction *) { return convertRepeatEnabled(canvasContextOf(view)); }, "convertRepeatMenuActionEnabled:"},
    {"convertToHybridPath:", performPass<convertToHybridPath>,
     [](CLVDocumentView &view, QAction *) { return anySelectedCanConvertToClassNamed(canvasContextOf(view), "CLVBezier"); }},
    {"convertToUnjoined:", performPass<convertToUnjoined>,
     [](CLVDocumentView &view, QAction *) { return anySelectedCanUnjoin(canvasContextOf(view)); }},
    {"convertToCurves:", performPass<convertToCurves>,
     [](CLVDocumentView &view, QAction *) { return anySelectedCanChopToCurves(canvasContextOf(view)); }},
    {"convertToJoinLines:", performPass<convertToJoinLines>, convertAnySelected},
    {"convertToBezierJoin:", performPass<convertToBezierJoin>,
     [](CLVDocumentView &view, QAction *) { return bezierJoinEnabled(canvasContextOf(view)); }, "convertToBezierJoinRepeatMenuActionEnabled:"},
    {"convertToBezierWeld:", performPass<convertToBezierWeld>,
     [](CLVDocumentView &view, QAction *) { return allSelectedCanWeld(canvasContextOf(view)); }},
    {"convertToBezierWeldRepeatMenuActionEnabled:", answerWeldRepeatEnabled},
    {"convertToFilledShape:", performPass<convertToFilledShape>,
     [](CLVDocumentView &view, QAction *) { return anySelectedCanConvertToFilledShape(canvasContextOf(view)); }},
};

// Sized by the table, so a row added to kClassConversions gains its entry here by itself.
constexpr auto kClassConversionCommands
    = classConversionEntries(std::make_index_sequence<std::size(kClassConversions)>());

} // namespace

// Returns the class conversions followed by the passes as one set, which has to be contiguous
// because it is a span.
CanvasCommandSet conversionCommands()
{
    // Built once, on the first call, and kept static: the span only points into this vector and
    // must not outlive it.
    static const std::vector<CanvasCommandEntry> entries = [] {
        std::vector<CanvasCommandEntry> all(kClassConversionCommands.begin(), kClassConversionCommands.end());
        all.insert(all.end(), std::begin(kPassCommands), std::end(kPassCommands));
        return all;
    }();
    return entries;
}

} // namespace velloran
