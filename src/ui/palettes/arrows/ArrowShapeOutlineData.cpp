/*
 * Carries an arrow outline to and from the pasteboard in the Bezier path type, and places an
 * incoming path for use as an arrow shape. Both placements put the right edge of the path's bounds
 * at x = 0.
 */
#include "ui/palettes/arrows/ArrowShapeOutlineData.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "model/document/BezierPasteboardData.h"
#include "platform/AffineTransform.h"
#include "ui/palettes/arrows/ArrowShapeOutlines.h"

#include <QMimeData>

namespace velloran {

QString arrowShapeOutlineMimeType()
{
    return mimeTypeForPasteboardType(QString::fromLatin1(kBezierPathPasteboardType));
}

std::optional<QByteArray> arrowShapeOutlineData(const BezierPath &outline)
{
    return bezierPasteboardDataForPath(outline);
}

std::optional<BezierPath> arrowShapeOutlineFromData(const QByteArray &data)
{
    // Bytes that decode but give an outline unfit for an arrow shape are refused like bytes that
    // do not decode.
    std::optional<BezierPath> path = bezierPathFromPasteboardData(data);
    if (!path || !arrowShapeOutlineIsUsable(*path))
        return std::nullopt;
    return path;
}

QByteArray arrowShapeOutlineDataOf(const QMimeData &data)
{
    return pasteboardData(data, kBezierPathPasteboardType);
}

bool offersArrowShapeOutline(const QMimeData &data)
{
    return hasPasteboardData(data, kBezierPathPasteboardType);
}

QMimeData *newArrowShapeOutlineMimeData(const BezierPath &outline)
{
    // Encoding comes first, so a failure returns null with nothing allocated. Otherwise the caller
    // receives the new object.
    const std::optional<QByteArray> bytes = arrowShapeOutlineData(outline);
    if (!bytes)
        return nullptr;
    auto *data = new QMimeData;
    data->setData(arrowShapeOutlineMimeType(), *bytes);
    return data;
}

BezierPath droppedArrowShapeOutline(const BezierPath &path)
{
    const Rect b = path.bounds();
    BezierPath placed = path;
    for (Index i = 0; i < placed.elementCount(); ++i) {
        Point points[3];
        const int count = pathElementPointCount(placed.elementAt(i, points));
        // Negating y turns the outline upside down. In x, bounds from 10 to 30 become -20 to 0.
        for (int k = 0; k < count; ++k)
            points[k] = {points[k].x - b.minX() - b.width(), -points[k].y - 2 * b.minY() - b.height()};
        placed.setElementPoints(i, std::span<const Point>(points, std::size_t(count)));
    }
    return placed;
}

BezierPath pastedArrowShapeOutline(const BezierPath &path)
{
    const Rect b = path.bounds();
    // Only a shift, with no flip: bounds of x 10 to 30 and y 4 to 12 move by -30 and -8, to x -20
    // to 0 and y -4 to 4.
    return AffineTransform::translation(-b.maxX(), -b.midY()).transformPath(path);
}

} // namespace velloran
