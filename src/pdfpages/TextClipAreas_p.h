// Where a page's text clips poppler's painter output leaves out.
//
// Poppler's core runs a text that clips (render modes 4 to 7), and a text filled with a pattern
// or a shading (which it runs as clipping text, then paints the pattern over the text's box),
// by asking its output to clip to the glyphs. The painter output collects no glyph outlines, so
// whatever is painted while such a clip holds comes out unclipped: a gradient-filled word as a
// gradient box. textClipAreas runs the page through poppler's core once more, with an output
// that draws nothing and notes the extents of everything painted while a text clip holds, so
// that PopplerPdfPages.cpp can draw just those areas with poppler's own rasteriser, which clips.
#pragma once

#include <QRect>
#include <QRegion>

class PDFDoc;

namespace velloran::pdfpages {

// The page's areas, in its points at 72 dots an inch as the painter output draws it (its
// rotation applied, y down), rounded outward to whole points and kept inside the page; empty
// when no text clip is painted through. pageIndex counts from 0.
[[nodiscard]] QRegion textClipAreas(PDFDoc &document, int pageIndex);

} // namespace velloran::pdfpages
