// Promotion of the graphics a PDF capture made, before they are grouped: a PDF describes shapes as
// bare paths, paints a filled and stroked shape twice, draws pictures as clipped images and sets
// text a few characters at a time. Promotion turns plain paths that are really lines, rectangles,
// squares, ovals, circles, rounded rectangles or straight-sided paths into those kinds; joins a
// fill and the stroke of the same path that follows it; makes a solid-colour image under a
// rectangle the rectangle's fill; makes a clipped image the pattern fill of the unfilled outline of
// its clip that follows it; merges crops with the same clip; closes rotated-text placeholders into
// text areas; and, when asked, merges runs of single-character text areas on one baseline.
//
// Everything works in place on the list, in painting order; nothing is added except replacements.
#pragma once

#include "model/graphic/CLVGraphic.h"

#include <memory>

namespace velloran {

class CLVBezier;
class CLVDocument;
class CLVGroup;
class CLVImage;
class CLVTextArea;

// Width and height closer than this make a square or a circle.
inline constexpr double kPdfPromotionSquareTolerance = 0.02;
// Single-character text areas whose bottoms are closer than this stand on one line.
inline constexpr double kPdfTextRunBottomTolerance = 1.0;

// The pairwise pass over the list. The document is given to closed-out placeholders.
void promoteConvertedGraphics(CLVGraphic::GraphicList &graphics, CLVDocument *document);
// One graphic promoted in place: a plain path by its shape, a placeholder by its text area.
void promoteCheckGraphicAtIndex(Index index, CLVGraphic::GraphicList &graphics, CLVDocument *document);
// The shape a plain path graphic is; none when it is no shape.
[[nodiscard]] std::shared_ptr<CLVGraphic> promoteBezier(const CLVBezier &bezier);

// The pairs: true when the second was merged into the first (or the first into the second).
bool combineBezierWithBezier(CLVBezier &fill, const CLVBezier &stroke);
bool combineImageWithBezier(CLVImage &image, CLVBezier &rectangle);
// The crops are groups answering CropPathRole.
bool combineCropImageWithBezier(CLVGroup &crop, CLVBezier &outline);
bool combineCropImageWithCrop(CLVGroup &first, const CLVGroup &second);
// A crop of exactly one image by one path.
[[nodiscard]] bool checkCropImage(const CLVGraphic &graphic);

// Runs of at least three single-character text areas (exactly that kind) whose bottoms stand
// within kPdfTextRunBottomTolerance, each merged with the text areas on its line that follow it
// into one text area; at least four graphics must remain from a run's start. Walks the list once.
[[nodiscard]] CLVGraphic::GraphicList checkForSingleCharTextRuns(CLVGraphic::GraphicList graphics);
// The text areas of the range merged into the first: the gaps between them as spaces (a fifth of
// five spaces' width each), its bounds as wide as one line of the merged text needs.
[[nodiscard]] std::shared_ptr<CLVGraphic> combineTextWithGraphics(const CLVGraphic::GraphicList &graphics, Index begin,
                                                                  Index end);

} // namespace velloran
