/*
 * Compares, combines and rounds rectangles held as an origin plus a size, and reads geometry
 * values back from brace text. The set operations turn origin and size into minimum and maximum
 * edges, choose among those, and subtract to get a size again. Emptiness is settled with isEmpty()
 * before such a choice, so an empty input cannot pull an edge. The text readers share one scanner
 * that fills a fixed number of slots in order. Nothing here keeps state between calls.
 */
#include "platform/Geometry.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringView>

#include <algorithm>
#include <array>
#include <charconv>

namespace velloran {

bool rectsNear(const Rect &a, const Rect &b, double tolerance)
{
    return pointsNear(a.origin, b.origin, tolerance)
        && std::fabs(a.size.width - b.size.width) <= tolerance
        && std::fabs(a.size.height - b.size.height) <= tolerance;
}

Rect rectFromPoints(Point a, Point b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Rect rectStandardized(const Rect &r)
{
    Rect s = r;
    if (s.size.width < 0) {
        // The origin must move while the width is still negative: origin 10 with width -4 becomes
        // origin 6 with width 4, the same span from 6 to 10.
        s.origin.x += s.size.width;
        s.size.width = -s.size.width;
    }
    if (s.size.height < 0) {
        s.origin.y += s.size.height;
        s.size.height = -s.size.height;
    }
    return s;
}

bool rectContainsPoint(const Rect &r, Point p)
{
    // With neighbours spanning 0 to 10 and 10 to 20, the point x = 10 belongs to the second alone.
    return !r.isEmpty() && p.x >= r.minX() && p.x < r.maxX() && p.y >= r.minY() && p.y < r.maxY();
}

bool rectContainsRect(const Rect &outer, const Rect &inner)
{
    return !inner.isEmpty() && inner.minX() >= outer.minX() && inner.minY() >= outer.minY()
        && inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

bool rectsIntersect(const Rect &a, const Rect &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect rectIntersection(const Rect &a, const Rect &b)
{
    // Without this check, separate spans such as 0 to 4 and 6 to 9 would give a width of 4 - 6 =
    // -2.
    if (!rectsIntersect(a, b))
        return kZeroRect;
    const double x0 = std::max(a.minX(), b.minX());
    const double y0 = std::max(a.minY(), b.minY());
    const double x1 = std::min(a.maxX(), b.maxX());
    const double y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect rectUnion(const Rect &a, const Rect &b)
{
    if (a.isEmpty())
        return b.isEmpty() ? kZeroRect : b;
    if (b.isEmpty())
        return a;
    const double x0 = std::min(a.minX(), b.minX());
    const double y0 = std::min(a.minY(), b.minY());
    const double x1 = std::max(a.maxX(), b.maxX());
    const double y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect rectInset(const Rect &r, double dx, double dy)
{
    // Both edges move, so the size changes by twice the inset. Nothing is clamped: width 10 inset
    // by 6 gives -2, which isEmpty() reports as empty.
    return {r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy};
}

Rect rectOffset(const Rect &r, double dx, double dy)
{
    return {r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height};
}

Rect rectIntegral(const Rect &r)
{
    if (r.isEmpty())
        return kZeroRect;
    const double x0 = std::floor(r.minX());
    const double y0 = std::floor(r.minY());
    // The size comes from the rounded edges, not from rounding the width. A span from 0.6 to 2.2
    // becomes 0 to 3, while its width 1.6 rounded up would reach only 2.
    return {x0, y0, std::ceil(r.maxX()) - x0, std::ceil(r.maxY()) - y0};
}

namespace {

// Reads up to N numbers out of brace text. The text is cut into tokens at braces, commas and
// blanks; a token that is not wholly a number reads as zero, so "{{1, x}, {3, 4}}" keeps its
// positions. Parsing is locale-independent: stored files always use the point.
template <size_t N>
std::array<double, N> scanNumbers(QStringView text)
{
    std::array<double, N> values{};
    // std::from_chars reads char, not UTF-16. The byte array has to stay alive while the pointers
    // below run through it.
    const QByteArray latin = text.toLatin1();
    const char *p = latin.constData();
    const char *end = p + latin.size();
    const auto isSeparator = [](char c) { return c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t found = 0;
    while (p < end && found < N) {
        if (isSeparator(*p)) {
            ++p;
            continue;
        }
        const char *tokenEnd = p;
        while (tokenEnd < end && !isSeparator(*tokenEnd))
            ++tokenEnd;
        // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
        const char *numberStart = (*p == '+') ? p + 1 : p;
        double value = 0;
        const auto result = std::from_chars(numberStart, tokenEnd, value);
        // "1.5pt" converts but stops before the p, so it fails the end test. The finite test is
        // needed because std::from_chars also accepts "inf" and "nan".
        const bool whole = result.ec == std::errc() && result.ptr == tokenEnd && std::isfinite(value);
        values[found++] = whole ? value : 0.0;
        p = tokenEnd;
    }
    return values;
}

} // namespace

Point pointFromString(QStringView text)
{
    const auto v = scanNumbers<2>(text);
    return {v[0], v[1]};
}

Size sizeFromString(QStringView text)
{
    const auto v = scanNumbers<2>(text);
    return {v[0], v[1]};
}

Rect rectFromString(QStringView text)
{
    const auto v = scanNumbers<4>(text);
    // Slots are filled by position whatever the bracing, so "{{1, 2}, {3}}" gives origin (1, 2),
    // width 3 and height 0.
    return {v[0], v[1], v[2], v[3]};
}

QPointF toQPointF(Point p) { return {p.x, p.y}; }
QSizeF toQSizeF(Size s) { return {s.width, s.height}; }
QRectF toQRectF(const Rect &r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }
Point fromQPointF(const QPointF &p) { return {p.x(), p.y()}; }
Rect fromQRectF(const QRectF &r) { return {r.x(), r.y(), r.width(), r.height()}; }

} // namespace velloran
