#include "platform/PdfPixelGrid.h"

#include <QLineF>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// The steps a glyph's origin is set on across a pixel.
constexpr double kGlyphFractions = 4;
// Past this many pixels from the origin nothing is moved: the numbers mean nothing there.
constexpr double kFarthest = 1e9;
// How far off upright, in device pixels, a side may be and still count as upright.
constexpr double kUpright = 1e-6;
// How far from a whole pixel, in device pixels, a placed page's corner or size may be and still
// count as on it: what the placing transforms' arithmetic leaves.
constexpr double kOnPixel = 1e-4;
// The rasteriser's samples across a pixel (and down: 16 a pixel), and the gamma its smoothing
// raises a pixel's share of samples by.
constexpr int kSamplesAcross = 4;
constexpr double kSmoothingGamma = 1.5;

double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

bool usable(double value)
{
    return std::isfinite(value) && std::abs(value) < kFarthest;
}

// A span of device pixels [low, high) from edges at low and high, each on its nearest whole pixel,
// at least one wide.
std::pair<double, double> snapped(double low, double high)
{
    const double from = roundHalfUp(low);
    return {from, std::max(roundHalfUp(high), from + 1)};
}

bool uprightTransform(const QTransform &toDevice)
{
    return toDevice.type() <= QTransform::TxScale && std::abs(toDevice.m11()) > 0 && std::abs(toDevice.m22()) > 0;
}

// The device points of a path of one subpath of straight lines; none for anything else.
std::optional<std::vector<QPointF>> straightPoints(const QPainterPath &path, const QTransform &toDevice)
{
    const int count = path.elementCount();
    if (count < 2 || count > 6)
        return std::nullopt;
    std::vector<QPointF> points;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if ((i == 0) != element.isMoveTo() || (i > 0 && !element.isLineTo()))
            return std::nullopt;
        const QPointF at = toDevice.map(QPointF(element.x, element.y));
        if (!usable(at.x()) || !usable(at.y()))
            return std::nullopt;
        points.push_back(at);
    }
    return points;
}

struct Box {
    double left, top, right, bottom;
};

// The device box of a path that is one upright rectangle (four sides, closed or not).
std::optional<Box> uprightRectangle(const QPainterPath &path, const QTransform &toDevice)
{
    if (!uprightTransform(toDevice))
        return std::nullopt;
    std::optional<std::vector<QPointF>> points = straightPoints(path, toDevice);
    if (!points)
        return std::nullopt;
    if (points->size() == 5 && QLineF(points->front(), points->back()).length() <= kUpright)
        points->pop_back();
    if (points->size() != 4)
        return std::nullopt;
    // Sides alternate across and down.
    for (int i = 0; i < 4; ++i) {
        const QPointF a = (*points)[std::size_t(i)], b = (*points)[std::size_t((i + 1) % 4)];
        const bool across = std::abs(a.y() - b.y()) <= kUpright && std::abs(a.x() - b.x()) > kUpright;
        const bool down = std::abs(a.x() - b.x()) <= kUpright && std::abs(a.y() - b.y()) > kUpright;
        const bool firstAcross = std::abs((*points)[0].y() - (*points)[1].y()) <= kUpright;
        if (!(across || down) || across != (firstAcross == (i % 2 == 0)))
            return std::nullopt;
    }
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const QPointF &point : *points) {
        box.left = std::min(box.left, point.x());
        box.right = std::max(box.right, point.x());
        box.top = std::min(box.top, point.y());
        box.bottom = std::max(box.bottom, point.y());
    }
    return box;
}

QPainterPath boxPath(const Box &box, const QTransform &fromDevice)
{
    QPainterPath path;
    path.addPolygon(fromDevice.map(QPolygonF(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)))));
    path.closeSubpath();
    return path;
}

// The whole device pixels a box touches.
Box outward(const Box &box)
{
    return {std::floor(box.left), std::floor(box.top), std::ceil(box.right), std::ceil(box.bottom)};
}

} // namespace

QPointF pdfGlyphOriginOnGrid(const QPointF &at)
{
    if (!usable(at.x()) || !usable(at.y()))
        return at;
    return {std::floor(at.x() * kGlyphFractions) / kGlyphFractions, std::floor(at.y())};
}

std::optional<QPainterPath> pdfFillOnGrid(const QPainterPath &path, const QTransform &toDevice)
{
    const std::optional<Box> box = uprightRectangle(path, toDevice);
    if (!box)
        return std::nullopt;
    const auto [left, right] = snapped(box->left, box->right);
    const auto [top, bottom] = snapped(box->top, box->bottom);
    QPainterPath filled = boxPath({left, top, right, bottom}, toDevice.inverted());
    filled.setFillRule(path.fillRule());
    return filled;
}

std::optional<QPainterPath> pdfShadingFillOnGrid(const QPainterPath &path, const QTransform &toDevice)
{
    const std::optional<Box> box = uprightRectangle(path, toDevice);
    if (!box)
        return std::nullopt;
    QPainterPath filled = boxPath(outward(*box), toDevice.inverted());
    filled.setFillRule(path.fillRule());
    return filled;
}

std::optional<QRectF> pdfUprightBox(const QPainterPath &path, const QTransform &toDevice)
{
    const std::optional<Box> box = uprightRectangle(path, toDevice);
    if (!box)
        return std::nullopt;
    return QRectF(QPointF(box->left, box->top), QPointF(box->right, box->bottom));
}

PdfClipOnGrid pdfClipOnGrid(const QRectF &deviceBox)
{
    PdfClipOnGrid clip;
    const double left = deviceBox.left(), right = deviceBox.right(), top = deviceBox.top(), bottom = deviceBox.bottom();
    if (!usable(left) || !usable(right) || !usable(top) || !usable(bottom) || right < left || bottom <= top)
        return clip;
    clip.top = int(std::floor(top));
    clip.bottom = int(std::ceil(bottom));
    // The first and the last sample across that the clip holds (the last one's edge included),
    // and the columns they lie in.
    const auto first = static_cast<long long>(std::floor(left * kSamplesAcross));
    const auto last = static_cast<long long>(std::floor(right * kSamplesAcross));
    const auto columnOf = [](long long sample) { return int(sample >= 0 ? sample / kSamplesAcross : -((-sample + kSamplesAcross - 1) / kSamplesAcross)); };
    const int firstColumn = columnOf(first), lastColumn = columnOf(last);
    const auto share = [](long long samples) { return std::pow(double(samples) / kSamplesAcross, kSmoothingGamma); };
    const auto edge = [&](int x, long long samples) {
        if (samples >= 2 && samples < kSamplesAcross)
            clip.edges.push_back({x, share(samples)});
    };
    if (firstColumn == lastColumn) {
        const long long held = last - first + 1;
        clip.left = firstColumn + (held == kSamplesAcross ? 0 : 1);
        clip.right = firstColumn + 1;
        edge(firstColumn, held);
        return clip;
    }
    const long long nearHeld = (firstColumn + 1LL) * kSamplesAcross - first;
    const long long farHeld = last - (long long)lastColumn * kSamplesAcross + 1;
    clip.left = firstColumn + (nearHeld == kSamplesAcross ? 0 : 1);
    clip.right = lastColumn + (farHeld == kSamplesAcross ? 1 : 0);
    edge(firstColumn, nearHeld);
    edge(lastColumn, farHeld);
    return clip;
}

std::optional<QPainterPath> pdfStrokeOnGrid(const QPainterPath &path, const QPen &pen, const QTransform &toDevice)
{
    if (pen.style() != Qt::SolidLine || !uprightTransform(toDevice))
        return std::nullopt;
    // Half the stroke across and down, in device pixels; a hairline is a pixel wide.
    const bool hairline = pen.isCosmetic() || pen.widthF() <= 0;
    const double halfAcross = hairline ? 0.5 : pen.widthF() * std::abs(toDevice.m11()) / 2;
    const double halfDown = hairline ? 0.5 : pen.widthF() * std::abs(toDevice.m22()) / 2;
    if (!usable(halfAcross) || !usable(halfDown))
        return std::nullopt;
    const QTransform fromDevice = toDevice.inverted();

    if (path.elementCount() == 2) {
        // One line: a box along it, ends flat or squared.
        if (pen.capStyle() == Qt::RoundCap)
            return std::nullopt;
        const std::optional<std::vector<QPointF>> points = straightPoints(path, toDevice);
        if (!points)
            return std::nullopt;
        const QPointF a = (*points)[0], b = (*points)[1];
        const bool square = pen.capStyle() == Qt::SquareCap;
        Box box{};
        if (std::abs(a.y() - b.y()) <= kUpright && std::abs(a.x() - b.x()) > kUpright) {
            const double extend = square ? halfAcross : 0;
            std::tie(box.left, box.right) = snapped(std::min(a.x(), b.x()) - extend, std::max(a.x(), b.x()) + extend);
            std::tie(box.top, box.bottom) = snapped(a.y() - halfDown, a.y() + halfDown);
        } else if (std::abs(a.x() - b.x()) <= kUpright && std::abs(a.y() - b.y()) > kUpright) {
            const double extend = square ? halfDown : 0;
            std::tie(box.top, box.bottom) = snapped(std::min(a.y(), b.y()) - extend, std::max(a.y(), b.y()) + extend);
            std::tie(box.left, box.right) = snapped(a.x() - halfAcross, a.x() + halfAcross);
        } else {
            return std::nullopt;
        }
        return boxPath(box, fromDevice);
    }

    // A rectangle closed, its corners mitred (a right angle's mitre is √2 half widths long).
    const bool mitred = (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin) && pen.miterLimit() >= 1.415;
    const int count = path.elementCount();
    const bool closed = count >= 5 && path.elementAt(0).x == path.elementAt(count - 1).x && path.elementAt(0).y == path.elementAt(count - 1).y;
    if (!mitred || !closed)
        return std::nullopt;
    const std::optional<Box> box = uprightRectangle(path, toDevice);
    if (!box)
        return std::nullopt;
    // Each side's two edges on whole pixels, the side at least a pixel wide.
    const auto [outerLeft, innerLeft] = snapped(box->left - halfAcross, box->left + halfAcross);
    const auto [innerRight, outerRight] = snapped(box->right - halfAcross, box->right + halfAcross);
    const auto [outerTop, innerTop] = snapped(box->top - halfDown, box->top + halfDown);
    const auto [innerBottom, outerBottom] = snapped(box->bottom - halfDown, box->bottom + halfDown);
    const Box outer{outerLeft, outerTop, std::max(outerRight, outerLeft + 1), std::max(outerBottom, outerTop + 1)};
    QPainterPath ring = boxPath(outer, fromDevice);
    if (innerLeft < innerRight && innerTop < innerBottom)
        ring.addPath(boxPath({innerLeft, innerTop, innerRight, innerBottom}, fromDevice));
    ring.setFillRule(Qt::OddEvenFill);
    return ring;
}

std::optional<QRectF> pdfImageOnGrid(const QRectF &rect, const QTransform &toDevice)
{
    // The rasteriser scales an image into whole pixels only when it is neither turned nor
    // mirrored across; upside down (as every page's image is, its rows from the bottom) is upright.
    if (!uprightTransform(toDevice) || toDevice.m11() < 0 || rect.isEmpty())
        return std::nullopt;
    const QRectF device = toDevice.mapRect(rect);
    if (!usable(device.left()) || !usable(device.right()) || !usable(device.top()) || !usable(device.bottom()))
        return std::nullopt;
    // The near edges on the whole pixel at or before them, the far ones through the pixel they
    // fall in, an edge on a pixel's boundary falling in the pixel after it: an image that ends
    // inside a pixel fills it, and one that ends on a pixel's edge takes the next one too, as the
    // rasteriser's rule for images fills them.
    const double left = std::floor(device.left()), top = std::floor(device.top());
    const QRectF snapped(QPointF(left, top), QPointF(std::floor(device.right()) + 1, std::floor(device.bottom()) + 1));
    // Back in the image's own units; the transform, not the rectangle, flips the image.
    return toDevice.inverted().mapRect(snapped);
}

std::optional<QRectF> pdfPageFrameOnGrid(const QRectF &frame, const QTransform &toDevice)
{
    if (!uprightTransform(toDevice) || toDevice.m11() < 0 || toDevice.m22() < 0 || frame.isEmpty())
        return std::nullopt;
    const QRectF device = toDevice.mapRect(frame);
    if (!usable(device.left()) || !usable(device.right()) || !usable(device.top()) || !usable(device.bottom()))
        return std::nullopt;
    const double left = std::round(device.left()), top = std::round(device.top());
    if (std::abs(device.left() - left) > kOnPixel || std::abs(device.top() - top) > kOnPixel)
        return std::nullopt;
    // A size a hair past a whole pixel is that pixel's, not the next one's: the frame came
    // through the placing transforms, pdftoppm's size straight from the page.
    const double wide = std::ceil(device.width() - kOnPixel), high = std::ceil(device.height() - kOnPixel);
    return toDevice.inverted().mapRect(QRectF(left, top, std::max(1.0, wide), std::max(1.0, high)));
}

} // namespace velloran
