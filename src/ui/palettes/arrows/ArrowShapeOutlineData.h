// The outlines the arrow shape editor views exchange with the pasteboard and with drags: one
// path under "com.calvorn.dragndrop.bezierpath" (the form the canvas writes for a dragged or
// copied path), and the two placings the views give a path that arrives.
//
// Drops and pastes come from other processes, so what the data holds is taken only when it is an
// outline the palette can use (arrowShapeOutlineIsUsable: finite points, a bounded number of
// elements); anything else counts as no path at all.
#pragma once

#include "platform/BezierPath.h"

#include <QByteArray>

#include <optional>

class QMimeData;

namespace velloran {

inline constexpr Index kArrowShapeOutlineMaxElements = 100'000;

// The MIME name the views offer and accept.
[[nodiscard]] QString arrowShapeOutlineMimeType();

// The outline's data; none for an outline of fewer than two elements.
[[nodiscard]] std::optional<QByteArray> arrowShapeOutlineData(const BezierPath &outline);
// The path of such data when it is a usable outline; none otherwise.
[[nodiscard]] std::optional<BezierPath> arrowShapeOutlineFromData(const QByteArray &data);
// The data offered under the outline type (its MIME name, else the identifier); empty without.
[[nodiscard]] QByteArray arrowShapeOutlineDataOf(const QMimeData &data);
[[nodiscard]] bool offersArrowShapeOutline(const QMimeData &data);
// A mime data holding only the outline's data under the MIME name; none without data.
[[nodiscard]] QMimeData *newArrowShapeOutlineMimeData(const BezierPath &outline);

// A dropped path, from a canvas whose y runs downwards: its right edge put on x = 0 and mirrored
// top to bottom, (x, y) becoming (x - minX - w, -y - 2 minY - h) over its bounds.
[[nodiscard]] BezierPath droppedArrowShapeOutline(const BezierPath &path);
// A pasted path, moved so that the middle of its bounds' right edge lies at the origin.
[[nodiscard]] BezierPath pastedArrowShapeOutline(const BezierPath &path);

} // namespace velloran
