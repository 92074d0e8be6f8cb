// The geometry of the colour view's three pick modes, apart from any widget, in the view's own
// coordinates with y growing upwards (the view flips them to draw):
//
// - The slider matrix: 15 columns and 16 rows; component c has its high digit in column 5c + 1
//   and its low digit in column 5c + 3 (the others are gaps), row v (from the bottom) is value v.
// - The palette grid of n swatches: about square swatches (columns the integer part of
//   √(w / h × n)), except that 201 to 249 swatches (the 216 web-safe colours) take 24 columns in a
//   wide view, 18 in one less than twice as high as wide, else 12; a row is added when the rows
//   fall short.
// - The colour cube: a hexagon of n rings of triangles around six centre greys. Ring k (the band
//   between hexagons k and k − 1) walks red, yellow, green, cyan, blue, magenta between a top and
//   a bottom level; the outer rings keep the top at 255 and raise the bottom, the inner ones keep
//   the bottom at 0 and lower the top. A pick is the triangle whose centroid is nearest.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

// --- slider matrix ---
inline constexpr int kHexMatrixColumns = 15;
inline constexpr int kHexMatrixRows = 16;

struct HexMatrixHit {
    int component = 0; // 0 red, 1 green, 2 blue
    int digit = 0;     // 1 the high digit, 0 the low one
    int value = 0;     // 0-15

    friend bool operator==(const HexMatrixHit &, const HexMatrixHit &) = default;
};

// The matrix's column of a component's digit.
[[nodiscard]] int hexMatrixColumn(int component, int digit);
// The hit of a point inside the matrix rectangle, in a digit column; none elsewhere.
[[nodiscard]] std::optional<HexMatrixHit> hexMatrixHit(const QRectF &matrix, QPointF point);
// The swatch of a digit's value (y up: value 0 at the bottom).
[[nodiscard]] QRectF hexMatrixSwatch(const QRectF &matrix, int component, int digit, int value);

// --- palette grid ---
struct HexPaletteGrid {
    std::uint64_t across = 0;
    std::uint64_t down = 0;
    QSizeF swatch;
};

// The grid of n swatches in w × h; empty (no columns) for no swatches or no area.
[[nodiscard]] HexPaletteGrid hexPaletteGrid(std::uint64_t count, double width, double height);
// Swatch i's rectangle, counted from the top row, with the view's 2-point margin.
[[nodiscard]] QRectF hexPaletteSwatch(const HexPaletteGrid &grid, std::uint64_t index, double height);
// The index under a point of a view of the bounds' height; none outside the grid.
[[nodiscard]] std::optional<std::uint64_t> hexPaletteIndex(const HexPaletteGrid &grid, QPointF point,
                                                           double boundsHeight);

// --- colour cube ---
struct HexCubeTriangle {
    std::array<QPointF, 3> corners;
    std::array<int, 3> rgb; // 0-255
};

struct HexCubeLevels {
    int top = 255;
    int bottom = 0;
};

// The levels of ring k of n (n at least 2).
[[nodiscard]] HexCubeLevels hexCubeRingLevels(std::uint64_t rings, std::uint64_t ring);

class HexColorCube {
public:
    // The cube of the ring count (held to 2-17) in the rectangle's size, centred on its middle
    // measured from the origin.
    HexColorCube(std::uint64_t rings, QSizeF size);

    [[nodiscard]] std::uint64_t rings() const { return rings_; }
    // In drawing order: the rings from the outside in, the centre's six last.
    [[nodiscard]] const std::vector<HexCubeTriangle> &triangles() const { return triangles_; }
    // The corners of hexagon k (lower left, upper left, top, upper right, lower right, bottom).
    [[nodiscard]] std::array<QPointF, 6> hexagon(std::uint64_t k) const;
    // The nearest triangle's index to a point inside the outer hexagon; none outside it.
    [[nodiscard]] std::optional<std::size_t> pick(QPointF point) const;

private:
    void addRing(std::uint64_t k);
    void addCentre();

    std::uint64_t rings_;
    QPointF centre_;
    double across_ = 0;
    double up_ = 0;
    std::vector<HexCubeTriangle> triangles_;
};

} // namespace velloran
