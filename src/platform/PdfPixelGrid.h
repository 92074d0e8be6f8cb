// Where poppler's rasteriser, which a user compares a PDF page with, sets what it paints on the
// pixel grid: a glyph's origin on the quarter of a pixel at or left of it and its baseline on the
// whole row at or above it; the edges of an upright rectangle filled or stroked, and of an upright
// line stroked, on whole pixels, each side of a stroke at least one pixel wide (its stroke
// adjustment); an upright image from the whole pixels at or before its near edges through the
// pixels its far edges fall in, an edge on a pixel's boundary falling in the pixel after it, so
// that one ending inside a pixel fills it (PdfImageScaling.h scales its samples to those pixels). Laid exactly instead, a rectangle's half-pixel edges come out as grey rows and the
// glyphs' stems fall across two pixels. For a page's drawing made for a raster whose pixels lie on
// the page's whole coordinates (PdfPagesRecorder.h); shown elsewhere, what is moved moves by less
// than a pixel.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>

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

// The rectangle, in its own units, to draw an image in place of `rect` with its edges on the
// pixels poppler's rasteriser paints it on. None when the image is not upright on the device or
// is turned about its upright side (mirrored across).
[[nodiscard]] std::optional<QRectF> pdfImageOnGrid(const QRectF &rect, const QTransform &toDevice);

} // namespace velloran
