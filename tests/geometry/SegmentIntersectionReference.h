// Brute-force crossings of two segments: both sampled into fine polylines whose pieces are
// intersected directly, in chunks pruned by their bounds. Independent of the recursive search.
#pragma once

#include "SegmentTestSupport.h"

#include <vector>

namespace velloran::segtest {

// tA and tB are curve parameters from 0 up to but not including 1, built from a sample index plus
// the share of its piece: with 4096 samples, i = 1024 and s = 0.5 give about 0.2501.
struct ReferenceCrossing {
    Point point;
    double tA;
    double tB;
    double sine; // |sin| of the angle between the curves there
};

inline std::vector<ReferenceCrossing> referenceCrossings(const CLVBezSegment &a, const CLVBezSegment &b,
                                                         int samples = 4096, int chunk = 64)
{
    std::vector<Point> pa(samples + 1), pb(samples + 1);
    for (int i = 0; i <= samples; ++i) {
        pa[i] = referencePoint(a, double(i) / samples);
        pb[i] = referencePoint(b, double(i) / samples);
    }
    const auto box = [&](const std::vector<Point> &p, int from) {
        SegmentBoundsAccumulator acc;
        // The end index is included because a chunk's last piece ends on the next chunk's first
        // sample; without it the box would miss part of that piece.
        for (int i = from; i <= std::min(from + chunk, samples); ++i)
            acc.add(p[i]);
        return acc;
    };
    std::vector<ReferenceCrossing> found;
    for (int ca = 0; ca < samples; ca += chunk) {
        const auto ba = box(pa, ca);
        for (int cb = 0; cb < samples; cb += chunk) {
            const auto bb = box(pb, cb);
            if (ba.maxX < bb.minX || bb.maxX < ba.minX || ba.maxY < bb.minY || bb.maxY < ba.minY)
                continue;
            for (int i = ca; i < std::min(ca + chunk, samples); ++i) {
                for (int j = cb; j < std::min(cb + chunk, samples); ++j) {
                    const Point d = pa[i + 1] - pa[i], e = pb[j + 1] - pb[j], w = pb[j] - pa[i];
                    const double det = d.y * e.x - d.x * e.y;
                    // Parallel and zero-length pieces give no single crossing, and the divisions
                    // below need a nonzero det.
                    if (det == 0)
                        continue;
                    const double s = (e.x * w.y - e.y * w.x) / det, u = (d.x * w.y - d.y * w.x) / det;
                    // The half-open range counts a crossing on a shared sample once, for the piece
                    // that starts there. A crossing exactly at t = 1 of either curve is therefore
                    // left out.
                    if (s < 0 || s >= 1 || u < 0 || u >= 1)
                        continue;
                    const double sine = std::fabs(d.x * e.y - d.y * e.x) / (std::hypot(d.x, d.y) * std::hypot(e.x, e.y));
                    found.push_back({pa[i] + s * d, (i + s) / samples, (j + u) / samples, sine});
                }
            }
        }
    }
    return found;
}

} // namespace velloran::segtest
