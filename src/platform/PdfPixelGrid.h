// Where poppler's rasteriser, which a user compares a PDF page with, sets what it paints on the
// pixel grid: a glyph's origin on the quarter of a pixel at or left of it and its baseline on the
// whole row at or above it; the edges of an upright rectangle filled or stroked, and of an upright
// line stroked, on whole pixels, each side of a stroke at least one pixel wide (its stroke
// adjustment); an upright image from the whole pixels at or before its near edges through the
// pixels its far edges fall in, an edge on a pixel's boundary falling in the pixel after it, so
// that one ending inside a pixel fills it (PdfImageScaling.h scales its samples to those pixels);
// an upright rectangle clip through the whole rows it touches and, across, to a quarter of a
// pixel, smoothed. Laid exactly instead, a rectangle's half-pixel edges come out as grey rows and
// the glyphs' stems fall across two pixels; clipped by Qt, which rounds a rectangle clip's edges
// to whole pixels, a clipped picture loses or gains a row and a column and its smoothed edge. For
// a page's drawing made for a raster whose pixels lie on
// the page's whole coordinates (PdfPagesRecorder.h); shown elsewhere, what is moved moves by less
// than a pixel.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

class QPen;
class QTransform;

namespace velloran {

// A glyph origin at `at` device pixels, set on the grid.
[[nodiscard]] QPointF pdfGlyphOriginOnGrid(const QPointF &at);

// What to fill, in the path's own units, in place of filling `path` (a fill) or of stroking it
// with `pen`, its upright edges on whole device pixels: toDevice maps the path's units to device
// pixels. None when the path is not one rectangle (or, stroked, one line) upright on the device,
// or the stroke is dashed, round-capped on a line or not mitred at a rectangle's corners.
[[nodiscard]] std::optional<QPainterPath> pdfFillOnGrid(const QPainterPath &path, const QTransform &toDevice);
[[nodiscard]] std::optional<QPainterPath> pdfStrokeOnGrid(const QPainterPath &path, const QPen &pen, const QTransform &toDevice);
// What to fill in place of a shading filling `path`: poppler's painter output fills a shading's
// clip box with it, and the rasteriser's shading covers every pixel that box touches, leaving its
// edges to the clip. None when the path is not one upright rectangle.
[[nodiscard]] std::optional<QPainterPath> pdfShadingFillOnGrid(const QPainterPath &path, const QTransform &toDevice);

// The device box of a path that is one upright rectangle; none for any other path.
[[nodiscard]] std::optional<QRectF> pdfUprightBox(const QPainterPath &path, const QTransform &toDevice);

// An upright rectangle clip (its device box) as poppler's rasteriser applies it. It holds the
// rows it touches whole: the rasteriser does not smooth a rectangle clip's top and bottom. Across,
// it counts its edges in quarters of a pixel, the near edge's quarter in and the far edge's
// quarter in too, and a column it holds in part lets through that share of its pixels' paint,
// brought up by the rasteriser's gamma of 1.5 over its 16 samples a pixel: two quarters show
// 35 %, three 65 %. A column held by one quarter is left out, so that a clip ending on a whole
// pixel, which the rasteriser lets a quarter into the next column (an eighth of its paint), ends
// there.
struct PdfClipOnGrid {
    // The device pixels the clip holds whole (rows [top, bottom), columns [left, right)); empty
    // across when it lies within one or two columns it holds in part.
    int left = 0, top = 0, right = 0, bottom = 0;
    struct Column {
        int x;
        // The share of the paint that shows, in (0, 1).
        double share;
    };
    // The columns, on the rows [top, bottom), that the clip holds in part: at most two.
    std::vector<Column> edges;
};
// Empty (no rows) for a box that is empty, inverted or too far out to mean anything.
[[nodiscard]] PdfClipOnGrid pdfClipOnGrid(const QRectF &deviceBox);

// The rectangle, in its own units, to draw an image in place of `rect` with its edges on the
// pixels poppler's rasteriser paints it on. None when the image is not upright on the device or
// is turned about its upright side (mirrored across).
[[nodiscard]] std::optional<QRectF> pdfImageOnGrid(const QRectF &rect, const QTransform &toDevice);

// The frame of a placed page, in its own units, widened to the whole pixels poppler's rasteriser
// gives the page's own picture: from its near corner, on a whole device pixel, as many pixels
// across and down as the page's size in pixels rounded up, as pdftoppm sizes its bitmap, so that a
// last row and column that the page covers in part paint whole. None when the frame is turned or
// mirrored on the device, when its near corner is off the pixel grid (poppler would not draw the
// page there), or when it is empty.
[[nodiscard]] std::optional<QRectF> pdfPageFrameOnGrid(const QRectF &frame, const QTransform &toDevice);

} // namespace velloran
