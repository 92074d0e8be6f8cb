/*
 * Writes path elements as SVG text and builds straight-sided paths from lists of points. Text is
 * gathered number by number in a QByteArray, with room reserved from the element count, and
 * becomes a QString only at the end. Path data has a text form for each element kind, while the
 * two point-list writers share one loop and give up on a curve, which a list of points cannot
 * express. The loaders empty the path they are given before they refill it.
 */
#include "geometry/PathText.h"

#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"

#include <QByteArray>

#include <algorithm>

namespace velloran {

namespace {

// Room reserved up front: a guess per element, capped so that a huge path does not reserve
// half a megabyte before writing anything; the buffer still grows as needed.
constexpr Index kPathTextMaxInitialReserve = 500000;
constexpr Index kPathTextReserveSlack = 512;
constexpr Index kPathTextBytesPerElement = 90;
constexpr Index kPointsTextBytesPerElement = 30;

// With 100 elements at 90 bytes this answers 9000 + 512 = 9512. From 5550 elements on, 499500 +
// 512 passes the cap and the answer stays at 500000.
qsizetype pathTextRoom(const BezierPath &path, Index bytesPerElement)
{
    return static_cast<qsizetype>(
        std::min(path.elementCount() * bytesPerElement + kPathTextReserveSlack, kPathTextMaxInitialReserve));
}

QByteArray pathTextBuffer(const BezierPath &path, Index bytesPerElement)
{
    QByteArray text;
    text.reserve(pathTextRoom(path, bytesPerElement));
    return text;
}

void pathTextNumber(QByteArray &text, int digits, double value)
{
    char buffer[kCompactNumberBufferSize];
    // The result of writeCompactNumber is the byte count for append, so the buffer needs no
    // terminator.
    text.append(buffer, writeCompactNumber(buffer, digits, value));
}

void pathTextPoint(QByteArray &text, int digits, Point p)
{
    pathTextNumber(text, digits, p.x);
    text.append(',');
    pathTextNumber(text, digits, p.y);
}

// Writes the points of moves and lines; stops at the first close-path when `stopAtClose`.
// Nothing when a curve is met first or no point was written.
std::optional<QString> pathTextPoints(const BezierPath &path, int digits, bool stopAtClose)
{
    QByteArray text = pathTextBuffer(path, kPointsTextBytesPerElement);
    bool written = false;
    // For the elements M 0,0 L 10,0 z M 0,0 the points are "0,0 10,0" when stopping at the close,
    // and "0,0 10,0 0,0" otherwise. A curve after the first close-path is not reached in the first
    // case, so it does not spoil the result.
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::ClosePath) {
            if (stopAtClose)
                break;
            continue;
        }
        if (kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo)
            return std::nullopt;
        // Tests what was written rather than i, so that a skipped close-path leaves no extra
        // space.
        if (written)
            text.append(' ');
        pathTextPoint(text, digits, path.elementPoints(i)[0]);
        written = true;
    }
    if (!written)
        return std::nullopt;
    return QString::fromUtf8(text);
}

} // namespace

QString svgPathWithPrecision(const BezierPath &path, int digits)
{
    const Index count = path.elementCount();
    // Written into a buffer of the writing thread, kept from path to path, so that a path costs
    // one allocation: its string. A buffer that one huge path grew is not kept.
    thread_local QByteArray text;
    if (text.capacity() > kPathTextMaxInitialReserve)
        text = QByteArray();
    // resize(0) keeps the allocated memory for this path, where clear() would release it.
    text.resize(0);
    text.reserve(pathTextRoom(path, kPathTextBytesPerElement));
    qsizetype lineStart = 0;
    for (Index i = 0; i < count; ++i) {
        const PathElement kind = path.elementAt(i);
        // Tested before the separator is added, so the text does not end in a stray space. Only a
        // final move-to is dropped; one between two subpaths is still written.
        if (kind == PathElement::MoveTo && i == count - 1 && i > 0
            && path.elementAt(i - 1) == PathElement::ClosePath)
            break;
        if (i > 0) {
            // The length is checked between elements, so a line can pass the limit by the text of
            // one element but no number is split. The line feed replaces the space and does not
            // count towards the new line.
            if (text.size() - lineStart > kSvgPathTextLineLength) {
                text.append('\n');
                lineStart = text.size();
            } else {
                text.append(' ');
            }
        }
        const std::span<const Point> points = path.elementPoints(i);
        switch (kind) {
        case PathElement::MoveTo:
        case PathElement::LineTo:
            text.append(kind == PathElement::MoveTo ? 'M' : 'L');
            pathTextPoint(text, digits, points[0]);
            break;
        case PathElement::CurveTo:
            text.append('C');
            pathTextPoint(text, digits, points[0]);
            text.append(' ');
            pathTextPoint(text, digits, points[1]);
            text.append(' ');
            pathTextPoint(text, digits, points[2]);
            break;
        case PathElement::QuadraticCurveTo:
            text.append('Q');
            pathTextPoint(text, digits, points[0]);
            text.append(' ');
            pathTextPoint(text, digits, points[1]);
            break;
        case PathElement::ClosePath:
            text.append('z');
            break;
        }
    }
    // Letters, digits, signs, points and separators only.
    return QString::fromLatin1(text);
}

std::optional<QString> svgPolygonWithPrecision(const BezierPath &path, int digits)
{
    return pathTextPoints(path, digits, true);
}

std::optional<QString> svgPointsWithPrecision(const BezierPath &path, int digits)
{
    return pathTextPoints(path, digits, false);
}

void svgLoadPoints(BezierPath &path, std::span<const Point> points)
{
    path.removeAllPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo(points[i]);
        else
            path.lineTo(points[i]);
    }
}

void svgClosedLoadPoints(BezierPath &path, std::span<const Point> points)
{
    path.removeAllPoints();
    if (points.empty())
        return;
    path.moveTo(points.front());
    if (points.size() == 1)
        return;
    // Stops before the last point, which the distance test below decides on. With two points the
    // loop does nothing.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        path.lineTo(points[i]);
    // After (0,0), (10,0), (10,10), a last point (0,0.03) lies 0.03 from the first and is left
    // out, while (0,10) gets its own line.
    if (distanceBetweenPoints(points.back(), points.front()) > kSvgClosingPointDistance)
        path.lineTo(points.back());
    path.closePath();
}

bool loadPoints(std::array<Point, 3> &points, std::span<const double> numbers)
{
    // Checked before the first write, so a failure leaves the caller's points as they were.
    // Numbers after the sixth are ignored.
    if (numbers.size() < 6)
        return false;
    for (std::size_t i = 0; i < 3; ++i)
        points[i] = {numbers[2 * i], numbers[2 * i + 1]};
    return true;
}

std::array<double, 6> pointsAsNumbers(const std::array<Point, 3> &points)
{
    return {points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y};
}

} // namespace velloran
