// A path graphic whose brush is on is drawn, hit-tested and bounded through its brush instead of
// its own line: the brush's type chooses how its brush paths are laid along the host path
// (bent along the whole host or each segment, laid as rigid copies, or as one cycling line)
// and the placed copies are painted, measured or bounded.
//
// Every call builds its own scratch (host segments, work paths, transforms), so one brush may be
// drawn by the window and an export at the same time; only the cycle brush's kept piece is
// shared, behind its mutex. A walk that stops at kBrushWalkStepLimit says so once per brush on
// the diagnostic output; the brush itself is never changed.
#pragma once

#include "model/path/brush/BrushCopies.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <functional>

namespace velloran {

class CLVBrush;
class CLVColorModification;
class CLVGraphicStyle;

// The brush's units in order, each placed copy of one brush path handed to the visitor:
// "Artistic" each brush path along the whole host; "Stretch" each brush path on every segment;
// "Stretch Between" and "Proportional" every brush path on each segment; the rigid types their
// copies in walk order; "Cycle" its whole line as one unit of brush path 0. Nothing for a type
// that is off or unknown, a host without segments or a brush without brush paths.
BrushWalkResult walkBrushUnits(const CLVBrush &brush, const BezierPath &host, BrushWalkForm form,
                               const BrushCopyVisitor &visit);

// Paints the brushed stroke into the current graphics context, each unit with its brush path's
// style or the host's as the brush's style says, both changed by the colour modification when
// one is given (a dimmed layer dims its brushes too).
void applyBrushWithBezier(const CLVBrush &brush, const BezierPath &host, const CLVGraphicStyle *hostStyle,
                          const CLVColorModification *colorModification = nullptr);

// Every placed copy in painting order with its brush path's own style (null when it has none):
// what a writer that describes the stroke rather than paints it (SVG) writes, each copy painted
// as brushPathPaint chooses.
using BrushedCopyVisitor = std::function<void(const BezierPath &copy, const CLVGraphicStyle *brushPathStyle)>;
void visitBrushedStrokeCopies(const CLVBrush &brush, const BezierPath &host, const BrushedCopyVisitor &visit);

// The point hits the stroke: inside a bent copy or within the tolerance of any copy's outline
// (a rigid copy or the cycle line is hit only near its outline; the bare host between copies
// does not hit).
[[nodiscard]] bool brushPathPointIsClose(const CLVBrush &brush, const BezierPath &host, Point point, double tolerance);
// The point lies inside a filled bent copy; never for the rigid and cycle types.
[[nodiscard]] bool brushPathContainsPoint(const CLVBrush &brush, const BezierPath &host, Point point);
// The geometric bounds of the stroke: the placed outlines only, without their line widths.
[[nodiscard]] Rect brushBoundsWithBezier(const CLVBrush &brush, const BezierPath &host);
// Every placed copy in one path (the cycle's line as it is drawn): the outline that rubber
// bands and area selections test.
[[nodiscard]] BezierPath brushedStrokeOutline(const CLVBrush &brush, const BezierPath &host);
// How far the painted stroke may reach beyond its geometric bounds: half the widest line the
// brush paints, at least 0.5 (the edge of a fill is smoothed across half a point too).
[[nodiscard]] double brushStrokeOutset(const CLVBrush &brush, const CLVGraphicStyle *hostStyle);

} // namespace velloran
