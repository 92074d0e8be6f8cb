// Where a page shows what poppler's painter output leaves out.
//
// Poppler's core runs a text that clips (render modes 4 to 7), and a text filled with a pattern
// or a shading (which it runs as clipping text, then paints the pattern over the text's box),
// by asking its output to clip to the glyphs. The painter output collects no glyph outlines, so
// whatever is painted while such a clip holds comes out unclipped: a gradient-filled word as a
// gradient box. Nor does it draw an image, or a transparency group, with the opacity or the
// blend mode of its graphics state, nor anything under a soft mask: a form at 40 % opacity comes
// out opaque. Shadings other than axial ones it paints piece by piece, and an axial one cut
// through its middle by a clip's side inside a pixel it cannot tell from one cut at its end
// (RasteredAreas.cpp). rasteredAreas runs the page through poppler's core once more, with an output that
// draws nothing and notes the extents of everything painted in those ways, so that
// PopplerPdfPages.cpp can draw just those areas with poppler's own rasteriser, which draws them.
#pragma once

#include <QRect>
#include <QRegion>

class PDFDoc;

namespace velloran::pdfpages {

// A page's areas, in its points at 72 dots an inch as the painter output draws it (its rotation
// applied, y down), rounded outward to whole points and kept inside the page.
struct RasteredAreas {
    // Where the rasteriser's picture is drawn in place of the painter output's, on transparent
    // paper; empty when the painter output draws the whole page as it is.
    QRegion shown;
    // The groups painted translucent or blended, which the painter output paints opaque; its
    // replay of a group's picture leaves the page's drawing after it unclipped, so while any is
    // there, the rasteriser's picture is drawn on white paper, covering what the painter output
    // painted in every area, as the page shows printed.
    QRegion covered;
};

// pageIndex counts from 0; no areas outside the document.
[[nodiscard]] RasteredAreas rasteredAreas(PDFDoc &document, int pageIndex);

} // namespace velloran::pdfpages
