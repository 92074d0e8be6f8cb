// The view that printing and PDF output draw: never shown, it draws the graphics it was given as
// the canvas would (without selection or handles, at output quality) and tiles the canvas into
// the document's pages. For "Layers as Pages" it repeats the tiling once per page layer, drawing
// the master graphics on every page.
//
// Coordinates are the document's (y down, "flipped"). The frame is the size the output takes;
// the bounds are the canvas in document points, so a frame larger than the bounds scales the
// drawing up. The page loop asks rectForPage for each page before drawing it, which sets the
// page layer that drawGraphicsInRect draws.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class GraphicsContext;

class CLVRenderingView {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // Plain output.
    CLVRenderingView(const Rect &frame, GraphicList graphics, CLVDocument *document);
    // Layered output: an empty master list counts as none.
    CLVRenderingView(const Rect &frame, GraphicList masterLayerGraphics, std::vector<GraphicList> pageLayerGraphics,
                     CLVDocument *document);

    [[nodiscard]] const Rect &frame() const { return frame_; }
    // The bounds start equal to the frame.
    [[nodiscard]] const Rect &bounds() const { return bounds_; }
    void setBounds(const Rect &bounds) { bounds_ = bounds; }
    // Frame size over bounds size: what one document point becomes on output (1 for no bounds).
    [[nodiscard]] Size boundsScale() const;
    [[nodiscard]] bool isOpaque() const { return false; }
    [[nodiscard]] bool isFlipped() const { return true; }

    [[nodiscard]] const GraphicList &masterLayerGraphics() const { return masterLayerGraphics_; }
    [[nodiscard]] const std::vector<GraphicList> &pageLayerGraphics() const { return pageLayerGraphics_; }
    [[nodiscard]] const GraphicList &graphics() const { return graphics_; }
    [[nodiscard]] CLVDocument *graphicDocument() const { return document_; }

    // Pages 1 to across x down, times the number of page layers when there are any.
    struct PageRange {
        Index first = 1;
        Index count = 0;
    };
    [[nodiscard]] PageRange knowsPageRange();
    // The page's rectangle in bounds coordinates; a page the canvas does not hold (1 % short
    // still counts) has its origin at (0, 0). Sets the page layer and page being drawn.
    [[nodiscard]] Rect rectForPage(Index page);
    [[nodiscard]] std::uint64_t currLayer() const { return currLayer_; }
    [[nodiscard]] std::uint64_t currPage() const { return currPage_; }
    [[nodiscard]] std::uint64_t geometricNPages() const { return geometricNPages_; }

    // Draws into the current graphics context, in bounds coordinates: background, grids when
    // they print, the graphics, each page mirrored about its centre as the print settings ask
    // while the document honours print mirroring. Output quality throughout.
    void drawRect(const Rect &rect);
    void drawGraphicsInRect(const Rect &rect);

private:
    void drawListInRect(const GraphicList &list, const Rect &rect, bool marksCentres);

    Rect frame_;
    Rect bounds_;
    GraphicList masterLayerGraphics_;
    std::vector<GraphicList> pageLayerGraphics_;
    GraphicList graphics_;
    CLVDocument *document_ = nullptr;
    std::uint64_t currLayer_ = 0;
    std::uint64_t geometricNPages_ = 0;
    std::uint64_t currPage_ = 0;
};

} // namespace velloran
