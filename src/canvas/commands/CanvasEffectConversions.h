// Effects and attachments of the selection turned into graphics of their own, or back: shadow
// angles made equal, dashes into separate strokes, shadows into graphics, images back into the
// vector graphics they were made from (and placed PDF pages into editable graphics), text areas
// into annotated lines and annotations into text areas. The replacing commands run the canvas's
// conversion pass (CanvasConversions.h): each graphic is replaced at its own place in the
// painting order, graphics of other layers on their own layers, the whole selection is
// deselected first and only the new graphics are selected; one undo step restores everything.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;

using EffectGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// The graphic's shadow angle in degrees, with undo and a repaint; names no step.
void setGraphicShadowAngle(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, double degrees);
// Every selected graphic with a shadow takes the first selected graphic's angle ("Align Shadow
// Angles"); fewer than two selected do nothing.
void alignShadowAngles(CanvasContext &canvas);
// Each dashed graphic replaced by one graphic per dash ("Dashes to Strokes").
void dashesToStrokes(CanvasContext &canvas);
// Each graphic's shadow added as graphics of their own just below it; the graphics stay, nothing is
// selected afterwards ("Separate Effects").
void separateEffects(CanvasContext &canvas);
// Images replaced by the graphics they were made from, placed PDF pages by their vector content;
// named "Convert To Vector Graphic(s)", or "Ungroup PDF".
void convertSelectedToVectorGraphics(CanvasContext &canvas, bool ungroupPdf = false);
// Text areas replaced by lines that carry their text as annotation ("Convert Text to
// Annotation"), and paths with an annotation in use by text areas holding its text ("Convert
// Annotation to Text").
void convertTextToAnnotation(CanvasContext &canvas);
void convertAnnotationToText(CanvasContext &canvas);
// Each selected path's annotation in use as outline paths, one per glyph, inserted under the path
// and selected; the path gives its annotation up and undo gives it back, and a dimension keeps
// its measured text, hidden ("Convert Annotation to Bezier").
void convertAnnotationToBezier(CanvasContext &canvas);

// What the commands' items ask of the first ten selected graphics.
[[nodiscard]] bool allSelectedCanSeparateEffects(const CanvasContext &canvas);
[[nodiscard]] bool allSelectedHaveDashes(const CanvasContext &canvas);
[[nodiscard]] bool allSelectedCanConvertToVectorGraphic(const CanvasContext &canvas);
[[nodiscard]] bool anySelectedHasAnnotation(const CanvasContext &canvas);
[[nodiscard]] bool anySelectedIsTextArea(const CanvasContext &canvas);
[[nodiscard]] bool selectionCanUngroupPdf(const CanvasContext &canvas);
// At least two selected, at least two of them with their shadow on.
[[nodiscard]] bool canAlignShadowAngles(const CanvasContext &canvas);

// The graphics an image stands for: a copy of the graphic it was made from, carried to where the
// image now shows it; the vector content of a placed PDF page through the installed importer;
// none for any other image (or without an importer).
[[nodiscard]] EffectGraphicList vectorGraphicsForImage(CLVGraphic &image);

} // namespace velloran
