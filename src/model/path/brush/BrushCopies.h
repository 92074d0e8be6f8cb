// The rigid brushes ("Interval", "Sequence", "Repeat Sequence", "Reflect Sequence"): copies of
// the brush paths laid one after another along the host, each moved so that the centre of the
// brush's frame sits on the host and turned to the host's direction there. A brush transform
// acts on every copy first; a sequence transform is applied once more with every copy,
// restarting (or, reflected, turning back) after `cycle` copies.
//
// One walk serves drawing, hit testing and bounds: it hands every placed copy to a visitor,
// which answers false to stop. Its transforms and work path are locals, so the walk shares
// nothing between threads.
#pragma once

#include "model/path/brush/BrushHost.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velloran {

// No walk of one call lays more copies or takes more steps than this, whatever the spacing
// and the host's length: a hostile or mistaken brush (a spacing of a millionth of a point on
// a long host) would otherwise hold a redraw for minutes.
inline constexpr std::int64_t kBrushWalkStepLimit = 100000;
// The bounds walk gives up beyond this many copies and answers the zero rectangle.
inline constexpr double kBrushBoundsCopyLimit = 5000;
// A host no longer than this takes no brush.
inline constexpr double kBrushShortestHost = 0.005;

enum class BrushWalkForm : std::uint8_t { Drawing, HitTest, Bounds };

struct BrushCopySpacing {
    // Distance between copies along the host.
    double spacing = 0;
    // Where the first copy lies, as a fraction of the spacing.
    double phaseFraction = 0;
    // Copies after which the sequence restarts or turns back; 0 or below: never.
    std::int64_t cycle = 0;
    bool reflect = false;
};

struct BrushCopyTransforms {
    std::optional<AffineTransform> brush;
    std::optional<AffineTransform> sequence;
};

// The placed copy of brush path `index`; false stops the walk.
using BrushCopyVisitor = std::function<bool(const BezierPath &copy, std::size_t index)>;

struct BrushWalkResult {
    // Copies handed to the visitor.
    std::int64_t copies = 0;
    // The walk stopped at kBrushWalkStepLimit with host left to cover.
    bool stoppedAtLimit = false;
};

// The copies of the brush paths in walk order, within a copy in brush-path order. Nothing
// when the spacing is not positive or the first copy lies beyond the host's end, and for the
// bounds form also beyond kBrushBoundsCopyLimit copies.
BrushWalkResult walkBrushCopies(const std::vector<BezierPath> &brushPaths, const Rect &frame,
                                const BrushCopyTransforms &transforms, const BrushHostPath &host,
                                const BrushCopySpacing &spacing, BrushWalkForm form, const BrushCopyVisitor &visit);

} // namespace velloran
