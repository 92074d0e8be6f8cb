// The "Cycle" brush: a piece cut from the first brush path (a wave, a zigzag, a chain of loops)
// repeated end to end along the whole host as one continuous line, bent to follow it; the last
// repeat is cut where the host ends.
//
// The piece is cut once for a brush and kept (a synchronised brush again for each host length
// that differs by more than kCycleHostLengthSlack): cutCycleBrushPiece is the pure cut, the
// brush's BrushCyclePieceCache (attributes/BrushCyclePieceCache.h) holds its result. The walks only read the piece, so one piece may be walked by
// several threads at once.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "model/path/brush/BrushCopies.h"
#include "platform/BezierPath.h"

namespace velloran {

// A first brush path no wider or taller than this gives no piece.
inline constexpr double kCycleBrushPathLeastExtent = 0.005;

struct CyclePieceSettings {
    // Fractions of the brush path's width where the piece starts and ends.
    double startFraction = 0;
    double endFraction = 1;
    // Along and across scales of the piece.
    double xScale = 1;
    double yScale = 1;
    // A whole number of pieces (the nearest, at least one) fills the host exactly.
    bool sync = false;
};

// The piece in piece coordinates: x along from 0, y across from the brush path's horizontal
// mid-line, scaled. Empty when the path is too small, the fractions are not in the order
// 0 <= start < end <= 1, or the path never reaches the start line; only the start segment when
// it never comes back to the start height before the end line.
[[nodiscard]] CLVBezSegmentList cutCycleBrushPiece(const BezierPath &brushPath, const CyclePieceSettings &settings,
                                                   double hostLength);

// The line the pieces make along the host, in `line` (emptied first).
BrushWalkResult cycleBrushLine(const CLVBezSegmentList &piece, const BrushHostPath &host, BezierPath &line);
// Whether the point lies within the tolerance of the line (never inside its loops).
[[nodiscard]] bool cycleBrushLineIsClose(const CLVBezSegmentList &piece, const BrushHostPath &host, Point point,
                                         double tolerance, BrushWalkResult *walk = nullptr);
// The line's geometric bounds, grown by the host's own points; zero without a piece.
[[nodiscard]] Rect cycleBrushLineBounds(const CLVBezSegmentList &piece, const BrushHostPath &host,
                                        BrushWalkResult *walk = nullptr);

} // namespace velloran
