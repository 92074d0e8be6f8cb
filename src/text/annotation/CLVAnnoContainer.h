// The text container of one block of an annotation's laid-out text: where the block sits on
// the path (its rectangle, turn and tag points) and, for a single glyph, a cache of its outline.
// Coordinates are the document's, on the flipped canvas.
#pragma once

#include "model/archive/CLVRange.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"
#include "text/layout/TextContainer.h"

#include <QPainterPath>

#include <memory>
#include <optional>

namespace velloran {

class TextLayoutManager;

class CLVAnnoContainer final : public TextContainer {
public:
    CLVAnnoContainer();

    // Records the proposed line's height and answers it cut to the container's width, with no
    // remaining rectangle.
    [[nodiscard]] Rect lineFragmentRectForProposedRect(const Rect &proposed, Rect *remaining) override;

    double containerDegrees = 0;
    double heightRequested = 0;
    double decender = 0;
    Rect containerRect;
    Rect enclosingRect;
    double pathTangentDegrees = 0;
    Point pathTagPoint;
    Point containerTagPoint;

    // The axis-aligned bounds of the rectangle turned by its degrees about its origin.
    void computeEnclosingRectangles();
    // Moves the rectangles and both tag points.
    void moveContainer(Point vector);
    // The container's glyphs, asked of the layout manager once.
    [[nodiscard]] CLVRange glyphRangeForTextContainer(TextLayoutManager &manager);

    // The single glyph's cache: its outline at the glyph's origin (also as the painter fills it),
    // how it is filled and stroked. Shared by the blocks of the same character.
    struct GlyphCache {
        BezierPath outline;
        QPainterPath painted;
        std::optional<GraphicsColor> fill;
        std::optional<GraphicsColor> stroke;
        double lineWidth = 0;
    };
    std::shared_ptr<const GlyphCache> cachedGlyph;
    bool canCache = true;
    // Forgets the cached glyph and glyph range (the storage's contents were replaced).
    void dropCache();

private:
    std::optional<CLVRange> cachedGlyphRange_;
};

} // namespace velloran
