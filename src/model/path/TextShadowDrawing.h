// Shadows of text. A bitmap text shadow is the drawing context's blurred shadow set around the
// text's drawing, as for any graphic. A vector text shadow is a second drawing of the same text in
// the shadow colour, placed by the shift, the optional user matrix and a pivot that depends on
// the size of the text's first font. Text areas and the text storages of annotations have their
// own forms; the text system gives what they need through TextShadowHosts.h.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <optional>

namespace velloran {

class CLVGraphic;
class CLVShadow;
class TextShadowArea;
class TextShadowContainer;
class TextShadowStorage;

// The pivot relative to the text's origin: (0, 0) for empty text; else, with s the first font
// size, R = 5 s (15 when s is 3 or less) and the point pivot fraction x R in the direction
// -(pivot angle).
[[nodiscard]] Point pivotPointWithFirstFontSize(const CLVShadow &shadow, std::optional<double> firstFontSize);

// The transform that places the vector shadow of text laid out in the rectangle: the user matrix
// (when active), the shift, the pivot (when active), then the rectangle's origin. The drawing form
// divides the shift by a combined transform's scale (a scale within 0.005 of 1, or within 0.001 of
// 0, is left alone) so that the shift keeps its size on the page; the bounds form does not.
[[nodiscard]] AffineTransform directDrawTextShadowTransform(const CLVShadow &shadow, const Rect &rect,
                                                           std::optional<double> firstFontSize,
                                                           const std::optional<AffineTransform> &combinedTransforms);
[[nodiscard]] AffineTransform boundsTextShadowTransform(const CLVShadow &shadow, const Rect &rect,
                                                        std::optional<double> firstFontSize);

// Before a text area draws its text: a bitmap shadow saves the graphics state, sets the shadow
// and answers true (the caller restores the state after drawing); outside the zoom range it
// changes nothing and answers false. A vector shadow draws itself and answers false.
bool applyShadowToText(const CLVShadow &shadow, CLVGraphic &textArea, int renderTarget);
// The vector shadow of a text area: its glyphs in the shadow colour, with its overlines and tab
// leaders drawn while its bounds sit at the origin and its contents are the shadow's copy; both
// are always put back.
void drawShadowToText(const CLVShadow &shadow, TextShadowArea &textArea);
// What the vector shadow's layout area covers; the zero rectangle for empty bounds.
[[nodiscard]] Rect shadowBoundsForText(const CLVShadow &shadow, const TextShadowArea &textArea);
// The transform the SVG form writes for the vector shadow: the user matrix about the bounds'
// origin (when active), then the shift (not compensated), then the pivot (when active).
[[nodiscard]] AffineTransform transformForVectorShadowForText(const CLVShadow &shadow, const TextShadowArea &textArea);

// An annotation storage's shadow transform: the user matrix (when active), the shift, the pivot
// (when active), the container's rotation, then its rectangle's origin.
[[nodiscard]] AffineTransform aTransfWithContainer(const CLVShadow &shadow, const TextShadowContainer &container,
                                                   const TextShadowStorage &storage);
// The container's rectangle at the origin under that transform; the zero rectangle when empty.
[[nodiscard]] Rect boundsRectForTextContainer(const CLVShadow &shadow, const TextShadowContainer &container,
                                              const TextShadowStorage &storage);
// For a vector shadow, the storage's glyphs in the shadow colour; a bitmap shadow is the
// annotation's own to set.
void applyShadowToTextStorage(const CLVShadow &shadow, TextShadowContainer &container, TextShadowStorage &storage);
// The vector shadow of one storage. A container that cannot cache takes the colour in the
// storage itself (outlined text in its stroke colour only, stroked and filled text in both, other
// text in its foreground), and the storage's text is put back afterwards.
void drawShadowToTextStor(const CLVShadow &shadow, TextShadowContainer &container, TextShadowStorage &storage);

} // namespace velloran
