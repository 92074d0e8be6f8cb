// Aligning and distributing the selection, making graphics the same size or their natural size.
// The selection lines up with its first selected graphic; none of these changes the selection.
// Too few graphics move nothing and name no step; move-locked graphics stay where they are.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <memory>

namespace velloran {

class CanvasContext;
class CLVGraphic;

// Arrange > Align > Left Edges, Right Edges, Top Edges, Bottom Edges, Horizontal Centers,
// Vertical Centers, Centers: the others line up with the first selected ("Align ...").
void alignLeftEdges(CanvasContext &canvas);
void alignRightEdges(CanvasContext &canvas);
void alignTopEdges(CanvasContext &canvas);
void alignBottomEdges(CanvasContext &canvas);
void alignHorizontalCenters(CanvasContext &canvas);
void alignVerticalCenters(CanvasContext &canvas);
void alignCenters(CanvasContext &canvas);
// Arrange > Distribute: even spacing between the two outermost graphics; the moves are undoable
// but name no step.
void distributeLeftEdges(CanvasContext &canvas);
void distributeCentersAcross(CanvasContext &canvas);
void distributeRightEdges(CanvasContext &canvas);
void distributeTops(CanvasContext &canvas);
void distributeCentersDown(CanvasContext &canvas);
void distributeBottoms(CanvasContext &canvas);
// The graphics chained edge to edge from the first of the order the key gives (ArrangeGeometry's
// chain sort keys), with the gaps between them.
void distributeRightToLeft(CanvasContext &canvas, bool across, bool down, double gapAcross, double gapDown, int key);
// Arrange > Make Right To Left, Make Bottom To Top: chained without gaps, left to right or top
// to bottom.
void makeRightToLeft(CanvasContext &canvas);
void makeBottomToTop(CanvasContext &canvas);
// Arrange > Make Same Width, Make Same Height: the others scaled to the first's size.
void makeSameWidth(CanvasContext &canvas);
void makeSameHeight(CanvasContext &canvas);
// Arrange > Make Natural Size: each graphic back to its natural proportions ("Make Natural Size",
// "Fit Text Box" when the first selected is a text area).
void makeNaturalSize(CanvasContext &canvas);
// Text > Fit Text Box: natural size of the selection, or every text box of the drawing fitted
// without one.
void fitTextBoxAction(CanvasContext &canvas);
// Undoable scaling about the graphic's centre; the caller names the step.
void uniformScaleGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, double factor);
void scaleGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, double widthFactor,
                  double heightFactor);
// Undoable overlay of the properties, undo and redo alternating the two dictionaries.
void graphicSwapProperties(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                           const PlistDictionary &properties, const PlistDictionary &oldProperties);
// The point of the graphic's alignment rectangle that a reference code (2212-2221) names.
[[nodiscard]] Point graphicReference(const CanvasContext &canvas, CLVGraphic *graphic, int code);
// Arrange > Distribute Along: the first selected graphic gives the path; the others' reference
// points go to equal lengths along it in the order of the command settings, turned to follow it when the orientation asks ("Distribute Along"). Fewer than three
// graphics, or a first graphic without a path from which a segment can be made, move nothing
// and name no step.
void distributeAlongWithDistributeReference(CanvasContext &canvas, int referenceCode);

} // namespace velloran
