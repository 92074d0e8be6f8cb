/*
 * Computes where swatches and triangles lie and which one a point falls on, with no drawing and no
 * widget state. The matrix functions work from the rectangle alone. For the palette,
 * hexPaletteGrid runs first and its result is passed to the other two functions. The cube computes
 * its triangles once in the constructor, and pick searches that stored vector, so its index is
 * valid for triangles() of the same cube.
 */
#include "plugins/hexcolors/HexColorViewGeometry.h"

#include "plugins/hexcolors/HexColorCodes.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

constexpr double kHexCubeCos30 = 0.8660254037844387;
// With one ring, hexCubeRingLevels would halve the count to 0 and divide by it.
constexpr std::uint64_t kHexCubeFewestRings = 2;
constexpr std::uint64_t kHexCubeMostRings = 17;
// The palette margin and the inset of the view's frame the palette keeps clear of.
constexpr double kHexPaletteMargin = 2;
constexpr double kHexPaletteFrameInset = 4;

// Adding 0.49 and cutting sends an exact half down: 127.5 gives 127, 127.6 gives 128. Meant for
// values from 0 up, as the cast cuts towards zero.
int roundLevel(double value) { return int(value + 0.49); }

} // namespace

int hexMatrixColumn(int component, int digit) { return 5 * component + (digit == 1 ? 1 : 3); }

std::optional<HexMatrixHit> hexMatrixHit(const QRectF &matrix, QPointF point)
{
    // The size tests are needed beside contains, which also accepts points in a rectangle of
    // negative width or height.
    if (!matrix.contains(point) || matrix.width() <= 0 || matrix.height() <= 0)
        return std::nullopt;
    const double swatchWidth = matrix.width() / kHexMatrixColumns;
    const double swatchHeight = matrix.height() / kHexMatrixRows;
    // contains includes the edges, so a point on the far edge divides to 15 here, or to 16 for the
    // row, and is brought back to the last one. As y grows upwards, top() is the lower edge and
    // row 0 the lowest.
    const int column = std::clamp(int((point.x() - matrix.left()) / swatchWidth), 0, kHexMatrixColumns - 1);
    const int row = std::clamp(int((point.y() - matrix.top()) / swatchHeight), 0, kHexMatrixRows - 1);
    const int component = column / 5;
    const int within = column % 5;
    if (within != 1 && within != 3)
        return std::nullopt;
    // Column 8 gives component 8 / 5 = 1 and remainder 3, the low digit of green; column 6 has
    // remainder 1, its high digit.
    return HexMatrixHit{component, within == 1 ? 1 : 0, row};
}

QRectF hexMatrixSwatch(const QRectF &matrix, int component, int digit, int value)
{
    const double swatchWidth = matrix.width() / kHexMatrixColumns;
    const double swatchHeight = matrix.height() / kHexMatrixRows;
    return {matrix.left() + hexMatrixColumn(component, digit) * swatchWidth, matrix.top() + value * swatchHeight,
            swatchWidth, swatchHeight};
}

HexPaletteGrid hexPaletteGrid(std::uint64_t count, double width, double height)
{
    HexPaletteGrid grid;
    // Written as a negated comparison so that a width or height that is not a number is refused
    // too.
    if (count == 0 || !(width > 0) || !(height > 0))
        return grid;
    // 216 divides evenly by each choice: 24 × 9, 18 × 12 or 12 × 18, with no partly filled row.
    if (count > 200 && count < 250) {
        grid.across = width > height ? 24 : (height < 2 * width ? 18 : 12);
    } else {
        grid.across = std::uint64_t(std::sqrt(width / height * double(count)));
    }
    if (grid.across == 0) {
        grid.across = count;
        grid.down = 1;
    } else {
        grid.down = count / grid.across;
    }
    // The division cuts, so one more row holds the rest: 10 swatches in 200 × 100 give 4 columns,
    // 2 rows, then 3. It also lifts 0 rows to 1 when there are more columns than swatches.
    if (grid.down * grid.across < count)
        ++grid.down;
    grid.swatch = QSizeF(width / double(grid.across), height / double(grid.down));
    return grid;
}

QRectF hexPaletteSwatch(const HexPaletteGrid &grid, std::uint64_t index, double height)
{
    if (grid.across == 0)
        return {};
    const auto column = double(index % grid.across);
    const auto row = double(index / grid.across);
    return {column * grid.swatch.width() + kHexPaletteMargin,
            height - (row + 1) * grid.swatch.height() + kHexPaletteMargin, grid.swatch.width(), grid.swatch.height()};
}

std::optional<std::uint64_t> hexPaletteIndex(const HexPaletteGrid &grid, QPointF point, double boundsHeight)
{
    if (grid.across == 0 || point.x() < 0)
        return std::nullopt;
    const double fromTop = boundsHeight - kHexPaletteFrameInset - (point.y() + kHexPaletteMargin);
    if (fromTop < 0)
        return std::nullopt;
    const auto column = std::uint64_t(point.x() / grid.swatch.width());
    // Without this test a point right of the last column would count as a swatch of the next row.
    if (column >= grid.across)
        return std::nullopt;
    return column + std::uint64_t(fromTop / grid.swatch.height()) * grid.across;
}

// With 6 rings both steps are 85: rings 6, 5 and 4 have bottoms 0, 85 and 170 under a top of 255,
// and rings 3 and 2 have tops 170 and 85 over 0. The ring must be from 1 to the clamped count,
// since n - ring is unsigned.
HexCubeLevels hexCubeRingLevels(std::uint64_t rings, std::uint64_t ring)
{
    const std::uint64_t n = std::clamp(rings, kHexCubeFewestRings, kHexCubeMostRings);
    const std::uint64_t f = n / 2;
    const auto outerStep = int(256 / (n - f));
    const auto innerStep = int(255 / f);
    if (ring > f)
        return {255, int(n - ring) * outerStep};
    return {255 - int(f - ring + 1) * innerStep, 0};
}

HexColorCube::HexColorCube(std::uint64_t rings, QSizeF size)
    : rings_(std::clamp(rings, kHexCubeFewestRings, kHexCubeMostRings)),
      centre_(size.width() / 2, size.height() / 2)
{
    // For 200 × 100 and 5 rings this is 100 / 10 × 0.866 = 8.66, so the outer hexagon reaches 43.3
    // from the centre both sideways and upwards. A negative size collapses the cube to its centre.
    across_ = std::max(0.0, std::min(size.width(), size.height())) / double(2 * rings_) * kHexCubeCos30;
    up_ = across_ / 2;
    // Ring k adds 6 × (2k - 1) triangles and the centre 6, which sums to 6n²: 18 + 6 = 24 for two
    // rings.
    triangles_.reserve(6 * rings_ * rings_);
    for (std::uint64_t k = rings_; k >= 2; --k)
        addRing(k);
    addCentre();
}

std::array<QPointF, 6> HexColorCube::hexagon(std::uint64_t k) const
{
    const double h = double(k) * across_;
    const double l = double(k) * up_;
    return {centre_ + QPointF(-h, -l), centre_ + QPointF(-h, l), centre_ + QPointF(0, 2 * l),
            centre_ + QPointF(h, l),   centre_ + QPointF(h, -l), centre_ + QPointF(0, -2 * l)};
}

void HexColorCube::addRing(std::uint64_t k)
{
    const HexCubeLevels levels = hexCubeRingLevels(rings_, k);
    const double t = levels.top;
    const double b = levels.bottom;
    const std::array<QPointF, 6> outer = hexagon(k);
    const std::array<QPointF, 6> inner = hexagon(k - 1);
    // Entry s is one triangle edge along the side from corner s to the next, so it must keep the
    // corner order of hexagon().
    const std::array<QPointF, 6> directions = {QPointF(0, 2 * up_),   QPointF(across_, up_),   QPointF(across_, -up_),
                                               QPointF(0, -2 * up_),  QPointF(-across_, -up_), QPointF(-across_, up_)};
    // Each side's corner colour and the component it moves, up (+1) or down (-1).
    struct Side {
        std::array<double, 3> start;
        int component;
        int sign;
    };
    // Moving a side's component across the full range gives the next side's start colour, so the
    // order of the rows matters.
    const std::array<Side, 6> sides = {{{{t, b, b}, 1, +1},
                                        {{t, t, b}, 0, -1},
                                        {{b, t, b}, 2, +1},
                                        {{b, t, t}, 1, -1},
                                        {{b, b, t}, 0, +1},
                                        {{t, b, t}, 2, -1}}};
    const auto count = std::size_t(2 * k - 1);
    // Dividing by the triangle count stops each side one step short of the next corner's colour,
    // so none appears twice: for k = 2 from 0 to 255, green runs 0, 85, 170 and the next side
    // starts at 255.
    const double step = (t - b) / double(count);
    for (std::size_t s = 0; s < 6; ++s) {
        const QPointF d = directions[s];
        for (std::size_t i = 0; i < count; ++i) {
            std::array<double, 3> rgb = sides[s].start;
            rgb[std::size_t(sides[s].component)] += double(sides[s].sign) * double(i) * step;
            HexCubeTriangle triangle;
            triangle.rgb = {roundLevel(rgb[0]), roundLevel(rgb[1]), roundLevel(rgb[2])};
            const auto j = double(i / 2);
            // Even triangles have their base on the outer hexagon, odd ones on the inner, which
            // fills the band without gaps.
            if (i % 2 == 0)
                triangle.corners = {outer[s] + j * d, outer[s] + (j + 1) * d, inner[s] + j * d};
            else
                triangle.corners = {inner[s] + j * d, inner[s] + (j + 1) * d, outer[s] + (j + 1) * d};
            triangles_.push_back(triangle);
        }
    }
}

void HexColorCube::addCentre()
{
    const std::array<QPointF, 6> corners = hexagon(1);
    // Left, upper left, upper right, right, lower right, lower left.
    constexpr std::array<int, 6> greys = {192, 255, 0, 48, 96, 144};
    for (std::size_t i = 0; i < 6; ++i) {
        HexCubeTriangle triangle;
        triangle.corners = {centre_, corners[i], corners[(i + 1) % 6]};
        triangle.rgb = {greys[i], greys[i], greys[i]};
        triangles_.push_back(triangle);
    }
}

std::optional<std::size_t> HexColorCube::pick(QPointF point) const
{
    const std::array<QPointF, 6> outer = hexagon(rings_);
    const QPolygonF hexagonShape(QList<QPointF>(outer.begin(), outer.end()));
    // A nearest centroid exists for points outside as well, so these must be refused first.
    if (!hexagonShape.containsPoint(point, Qt::OddEvenFill))
        return std::nullopt;
    std::optional<std::size_t> nearest;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
        const std::array<QPointF, 3> &c = triangles_[i].corners;
        const double distance = distanceBetweenPoints(point, (c[0] + c[1] + c[2]) / 3);
        // On equal distances the earlier triangle stays, which is the one further out when the
        // rings differ.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    return nearest;
}

} // namespace velloran
