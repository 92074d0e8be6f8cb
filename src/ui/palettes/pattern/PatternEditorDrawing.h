// Draws the pixel editor: a light background with a dark frame, the tile blown up so that each
// pixel is a cell (or, for large tiles with small cells, the tile scaled into the bounds), a
// dark grid with a light halo between the cells, and a purple and red mark on one pixel (the
// focus pixel, or the anchor of a rectangle being dragged). CMYK tiles carry a mark in the top
// right corner of every cell. Transparent pixels show the light background through.
#pragma once

#include "attributes/PatternFocusPixel.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"

class QImage;

namespace velloran {

class GraphicsContext;
class PatternEditorBitmap;

inline constexpr GraphicsColor kPatternEditorBackgroundColor{200 / 255.0, 200 / 255.0, 200 / 255.0, 0.2};
inline constexpr GraphicsColor kPatternEditorBorderHaloColor{200 / 255.0, 200 / 255.0, 200 / 255.0, 0.8};
inline constexpr GraphicsColor kPatternEditorBorderLineColor{40 / 255.0, 40 / 255.0, 40 / 255.0, 1};
inline constexpr GraphicsColor kPatternEditorFocusHighlightColor{1, 40 / 255.0, 40 / 255.0, 1};
inline constexpr GraphicsColor kPatternEditorFocusMarkColor{175 / 255.0, 82 / 255.0, 222 / 255.0, 1};
// The corner mark of CMYK cells: an orange that stands out on most tiles.
inline constexpr GraphicsColor kPatternEditorCMYKMarkColor{1, 0.55, 0, 1};

// What is drawn of a tile: its pixels, its image for the scaled drawing, its size in points and
// the pixel marked.
struct PatternEditorPicture {
    const PatternEditorBitmap &bitmap;
    const QImage &image;
    Size imageSize;
    PatternPixel marked;
};

// The whole editor of the bounds' size, from (0, 0); a null picture draws the background and
// frame alone.
void drawPatternEditor(GraphicsContext &context, Size bounds, const PatternEditorPicture *picture);

} // namespace velloran
