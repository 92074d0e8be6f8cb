/*
 * Steps along the host by the spacing, builds one placement per copy and passes each placed brush
 * path to the visitor. The sequence transform accumulates from copy to copy, and the walk ends at
 * the host's end, at the step limit or when the visitor answers false.
 */
#include "model/path/brush/BrushCopies.h"

#include "foundation/PlaneGeometry.h"

namespace velloran {

namespace {

// An identity transform counts as none, which spares the walk needless matrix work.
bool brushTransformInUse(const std::optional<AffineTransform> &transform)
{
    return transform && transformIsNotIdentity(*transform);
}

} // namespace

BrushWalkResult walkBrushCopies(const std::vector<BezierPath> &brushPaths, const Rect &frame,
                                const BrushCopyTransforms &transforms, const BrushHostPath &host,
                                const BrushCopySpacing &spacing, BrushWalkForm form, const BrushCopyVisitor &visit)
{
    BrushWalkResult result;
    const double hostLength = host.length();
    const double step = spacing.spacing;
    const double phase = spacing.phaseFraction * step;
    // Written so that NaN in any of them lays nothing.
    if (!(step > 0) || !(hostLength > phase + kBrushShortestHost) || brushPaths.empty())
        return result;
    // A host of 10000 needs a spacing above 2 here; exactly 2 already lays nothing.
    if (form == BrushWalkForm::Bounds && !(step > hostLength / kBrushBoundsCopyLimit))
        return result;

    const bool brushInUse = brushTransformInUse(transforms.brush);
    const bool sequenceInUse = brushTransformInUse(transforms.sequence);
    const AffineTransform restart = brushInUse ? *transforms.brush : AffineTransform::identity();
    AffineTransform accumulated = restart;
    AffineTransform sequenceStep = sequenceInUse ? *transforms.sequence : AffineTransform::identity();
    const Point centre = frame.center();
    const bool transformed = brushInUse || sequenceInUse;

    BezierPath work;
    std::int64_t sinceRestart = 0;
    double distance = phase;
    for (;;) {
        if (result.copies >= kBrushWalkStepLimit) {
            result.stoppedAtLimit = true;
            return result;
        }
        double direction = 0;
        const Point base = host.pointAtDistance(distance, &direction);
        // The frame's centre to the origin, the copy's own transform, the host's direction,
        // the host's point: each step acts after the one before.
        AffineTransform placement = AffineTransform::translation(-centre.x, -centre.y);
        if (transformed)
            placement.append(accumulated);
        placement.append(AffineTransform::rotationRadians(direction));
        placement.append(AffineTransform::translation(base.x, base.y));
        // Counted before the visit, so a copy at which the visitor stops is included.
        ++result.copies;
        for (std::size_t i = 0; i < brushPaths.size(); ++i) {
            // The work path is overwritten for the next brush path, so a visitor that keeps a copy
            // must duplicate it.
            work = brushPaths[i].transformed(placement);
            if (!visit(work, i))
                return result;
        }
        if (sequenceInUse) {
            // Applied after the visit, so the first copy has the brush transform alone. With a
            // cycle of 3 the copies carry 0, 1, 2, 0 steps, or reflected 0, 1, 2, 3, 2, 1, 0.
            accumulated.append(sequenceStep);
            if (spacing.cycle > 0 && ++sinceRestart >= spacing.cycle) {
                // A singular step cannot run back: it keeps running forwards.
                if (spacing.reflect)
                    (void)sequenceStep.invert();
                else
                    accumulated = restart;
                sinceRestart = 0;
            }
        }
        distance += step;
        // With host 10, spacing 4 and phase fraction 0.5, copies lie at 2 and 6; 10 is the end and
        // gets none.
        if (!(hostLength > distance + kBrushShortestHost))
            return result;
    }
}

} // namespace velloran
