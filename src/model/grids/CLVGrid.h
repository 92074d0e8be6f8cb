// One grid of a drawing's grid pair: its colour, its spacing per axis, whether it shows, prints,
// snaps, follows the rulers and lies over the graphics, and the width its lines are drawn with.
// A value: the pair holds two and copies them whole. It rounds points to its lines and draws
// them into the current graphics context.
#pragma once

#include "attributes/Color.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <optional>

namespace velloran {

class CLVDocument;

// How a grid is being drawn: on the canvas (its zoom and the window's thinnest line) or for
// output (a printer, a converted file, a picture of the page).
struct GridDrawingTarget {
    bool canvas = false;
    double zoomPercent = 100;
    // Half the window's thinnest visible line; 0.5 for output without a window.
    double lineWidthFloor = 0.5;
};

class CLVGrid {
public:
    // A spacing must be strictly greater to be read from a file or drawn.
    static constexpr double kMinimumSpacing = 0.019;
    // A dirty rectangle that needs more lines than this in either direction draws none.
    static constexpr long kMaximumLines = 9999;

    // The plain grid: 20 x 20, light blue, line width 0.5, nothing shown, printed or snapped.
    CLVGrid();
    CLVGrid(const Color &color, Size spacing, double printLineWidth);

    [[nodiscard]] const std::optional<Color> &gridColor() const { return color_; }
    void setGridColor(const std::optional<Color> &color) { color_ = color; }
    [[nodiscard]] Size gridSpacing() const { return spacing_; }
    void setGridSpacing(Size spacing) { spacing_ = spacing; }
    [[nodiscard]] bool showsGrid() const { return shows_; }
    void setShowsGrid(bool flag) { shows_ = flag; }
    [[nodiscard]] bool printsGrid() const { return prints_; }
    void setPrintsGrid(bool flag) { prints_ = flag; }
    [[nodiscard]] bool snapsToGrid() const { return snaps_; }
    void setSnapsToGrid(bool flag) { snaps_ = flag; }
    [[nodiscard]] bool linkGridToRulers() const { return linked_; }
    void setLinkGridToRulers(bool flag) { linked_ = flag; }
    [[nodiscard]] bool gridAboveGraphics() const { return above_; }
    void setGridAboveGraphics(bool flag) { above_ = flag; }
    [[nodiscard]] double printLineWidth() const { return printLineWidth_; }
    // A width that is not a finite number, or is negative, leaves the width as it was.
    void setPrintLineWidth(double width);

    // Same flags and colour, line widths and spacings within 0.002.
    [[nodiscard]] bool targetMatches(const CLVGrid &other) const;

    // --- stored form ---
    // "GridRGB", "GridSpacingX", "GridSpacingY", the five flags and "PrintLineWidth"; the older
    // "GridColor" and "GridSpacing" are read, never written.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // In place: a key that is missing or holds no usable value leaves its field.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // --- rounding ---
    // The nearest grid point from the origin (a half-way coordinate rounds up); with soft snap
    // only when it lies strictly inside the radius. The point itself when the grid does not snap.
    [[nodiscard]] Point snapPoint(Point point, Point origin, bool softSnap, double snapRadius) const;
    // The grid point the point rounds to; none when the grid does not snap or, with soft snap,
    // the point lies at the radius or beyond.
    [[nodiscard]] std::optional<Point> gridPointNear(Point point, Point origin, bool softSnap, double snapRadius) const;
    // The same for fromPoint + *vector: the vector becomes the rounded point minus fromPoint.
    Point snapVectorPointer(Point *vector, Point fromPoint, Point origin, bool softSnap, double snapRadius) const;
    // The nearest grid point without soft snap (a square's corner); the point when not snapping.
    [[nodiscard]] Point snapOnDiagnolPoint(Point point, Point origin) const;

    // --- drawing ---
    // The width the lines are stroked with on the target.
    [[nodiscard]] double strokeWidth(const GridDrawingTarget &target) const;
    // The grid's lines through the origin within the rectangle, stroked once into the current
    // graphics context; nothing when the grid is not shown (printed, for output), its spacing is
    // too small, or the rectangle needs too many lines or is not finite.
    void drawGridInRect(const Rect &rect, Point origin, bool printing, const GridDrawingTarget &target);
    // The lines that drawGridInRect strokes; false when it would draw nothing.
    [[nodiscard]] bool buildGridPath(BezierPath &path, const Rect &rect, Point origin) const;

private:
    std::optional<Color> color_;
    Size spacing_{20, 20};
    bool shows_ = false;
    bool prints_ = false;
    bool snaps_ = false;
    bool linked_ = false;
    bool above_ = false;
    double printLineWidth_ = 0.5;
    // Rebuilt by every draw; kept so that drawing allocates once.
    BezierPath gridPath_;
};

} // namespace velloran
