// Conversions of the selection between graphic kinds: each selected graphic that can become the
// target is replaced, in its place in the painting order, by the graphics it converts to; a text
// inside it stays tied to the new graphic when that is one graphic taking text, and otherwise
// stays as a free text where the shape was. Graphics that cannot become the target (or lie in no
// layer) are left as they are and unselected; the new graphics are selected. Graphics of other
// layers are converted on their layers and the user's active layer comes back. One undo step
// restores the whole selection.
//
// A conversion to a class is offered to Repeat and remembered, for the whole process, by the
// target's class name: Repeat converts the selection then to the same class.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CanvasCommandFrame;
class CLVBezier;
class CanvasContext;
class CLVGraphic;
struct CLVGraphicClass;

// How one conversion pass departs from the class conversion.
struct ConversionPassRules {
    // A full hold of the palette syncs over the pass.
    bool holdSyncs = true;
    // A shape's contained text further on in the list is not converted again on its own.
    bool dropContainedText = true;
    // Graphics the pass left as they were are selected again with the result.
    bool keepUnconverted = false;
};
// What one graphic becomes; none leaves it as it is.
using GraphicConverter = std::function<std::vector<std::shared_ptr<CLVGraphic>>(CLVGraphic &)>;
// The pass over the selection in painting order inside the caller's frame; selects and answers
// the new graphics. Names no step and does not flush: the caller's frame does.
std::vector<std::shared_ptr<CLVGraphic>> runConversionPass(CanvasContext &canvas, CanvasCommandFrame &frame, const GraphicConverter &convert,
                                                           const ConversionPassRules &rules);

// The pass over the selection. With the repeat flag it names the step "Convert", remembers the
// class and offers "Convert -> <kind>" to Repeat; without, it names nothing (a repeat, or a
// first step of another command).
void convertSelectedToClass(CanvasContext &canvas, const CLVGraphicClass &target, bool withRepeat);
// A menu's conversion by class name, with the repeat; nothing when no class has the name (its
// kind is not part of this program).
void convertSelectedToClassNamed(CanvasContext &canvas, const char *className);
// Some of the first ten selected graphics can become the class named; false when none resolves.
[[nodiscard]] bool anySelectedCanConvertToClassNamed(const CanvasContext &canvas, const char *className);
// A selection, and each of its first ten graphics can become the class.
[[nodiscard]] bool allSelectedCanConvertTo(const CanvasContext &canvas, const CLVGraphicClass &target);

// Converts to the last conversion's class (CanvasServices::lastConversion) without naming the
// step; nothing when none is remembered or it names no class.
void repeatConvert(CanvasContext &canvas);
[[nodiscard]] bool convertRepeatEnabled(const CanvasContext &canvas);

// The path-reshaping passes, each one step "Convert": Bezier with straight segments as lines;
// each path split into its pieces; Beziers chopped into one graphic per segment (only the four
// plain Bezier kinds take part); and join lines added beside each graphic for the jumps between
// its pieces (the graphic stays).
void convertToHybridPath(CanvasContext &canvas);
void convertToUnjoined(CanvasContext &canvas);
void convertToCurves(CanvasContext &canvas);
void convertToJoinLines(CanvasContext &canvas);
// The Bezier join: the selection converted to Beziers (unnamed), their texts freed, and the
// Beziers joined into one Bezier in the first one's place ("Joined Bezier"), offered to Repeat.
void convertToBezierJoin(CanvasContext &canvas);
// What the join and the weld start from, after converting: the first of the selection's layer
// made active within the frame (the selection chosen again, as that clears it), and a new Bezier
// with the first graphic's path and attributes (only its attributes when it is no Bezier).
[[nodiscard]] std::shared_ptr<CLVBezier> bezierFromFirstSelected(CanvasContext &canvas, CanvasCommandFrame &frame,
                                                                 const std::vector<std::shared_ptr<CLVGraphic>> &selection);
// Two or more selected, and each of the first ten a Bezier already or able to become one.
[[nodiscard]] bool bezierJoinEnabled(const CanvasContext &canvas);

// Strokes to filled shapes, one step "Convert": each selected graphic that takes the
// conversion is replaced by the filled shapes that outline its stroke (a path of several pieces
// piece by piece); the others, and those that give no shape, stay and end up unselected.
void convertToFilledShape(CanvasContext &canvas);
// One of the first ten selected graphics takes the filled-shape conversion.
[[nodiscard]] bool anySelectedCanConvertToFilledShape(const CanvasContext &canvas);

// The weld: the selection converted to Beziers (unnamed), their texts freed, and welded end to
// end into one Bezier of curves in the first one's place ("Welded Bezier"), offered to Repeat.
// A selection of straight paths only ends as one straight path. Nothing with no selection.
void convertToBezierWeld(CanvasContext &canvas);
// Two or more selected, and each of the first ten draws a path.
[[nodiscard]] bool allSelectedCanWeld(const CanvasContext &canvas);
// Two to 29 selected, and none of them draws a curved path (a graphic drawing no path counts
// as straight): what Repeat of the weld asks.
[[nodiscard]] bool allSelectedAreLinearPaths(const CanvasContext &canvas);

// Whether any of the first ten selected graphics takes part in the pass.
[[nodiscard]] bool anySelectedCanUnjoin(const CanvasContext &canvas);
[[nodiscard]] bool anySelectedCanChopToCurves(const CanvasContext &canvas);

} // namespace velloran
