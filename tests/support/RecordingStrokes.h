// A stroke sink for the dash and hatch walks that records each stroked straight segment (a move
// and a line) with the dash the path carried, so tests can read what would have been drawn.
#pragma once

#include "platform/BezierPath.h"

#include <functional>
#include <vector>

namespace velloran::test {

struct RecordedStroke {
    Point from;
    Point to;
    std::vector<double> dash;
    double dashPhase = 0;
};

class RecordingStrokes {
public:
    [[nodiscard]] std::function<void(const BezierPath &)> sink()
    {
        return [this](const BezierPath &path) {
            Point points[3];
            for (Index i = 0; i + 1 < path.elementCount(); ++i) {
                if (path.elementAt(i, points) != PathElement::MoveTo)
                    continue;
                const Point from = points[0];
                if (path.elementAt(i + 1, points) == PathElement::LineTo)
                    strokes.push_back(RecordedStroke{from, points[0], path.dashPattern(), path.dashPhase()});
            }
        };
    }

    std::vector<RecordedStroke> strokes;
};

} // namespace velloran::test
