// Where a straight line first crosses a path, segment by segment in path order: the search that
// adds vertices to a path where rays from a centre meet it. The knife tool's line-against-curve
// solver answers the same questions and can build on this one.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

// Curves are halved until flat to within this while a crossing is searched.
inline constexpr double kLineSearchFlatness = 0.05;

class PathLineSearch {
public:
    PathLineSearch() = default;

    // Forgets the line and the last result.
    void clearIntersect();
    // Takes a path of exactly a move-to and a line-to as the line; any other path is ignored
    // (answers false and keeps the previous line).
    bool setIntersectLine(const BezierPath &line);
    [[nodiscard]] bool hasLine() const { return hasLine_; }
    [[nodiscard]] Point lineStart() const { return lineStart_; }
    [[nodiscard]] Point lineEnd() const { return lineEnd_; }

    // The index of the first drawn segment (segment i runs from element i to element i + 1)
    // that the line crosses, kNotFound when none does, there is no line or the path has fewer
    // than two elements. Of several crossings on that segment the one nearest the line's start
    // is taken; intersection() and uCut() then describe it. Jumps between subpaths are not
    // drawn and never crossed.
    [[nodiscard]] Index segmentIntersectWithPath(const BezierPath &path);
    // The crossing point of the last search, on the path's segment.
    [[nodiscard]] Point intersection() const { return intersection_; }
    // The curve parameter of that point on the crossed segment.
    [[nodiscard]] double uCut() const { return uCut_; }

private:
    Point lineStart_;
    Point lineEnd_;
    bool hasLine_ = false;
    Point intersection_;
    double uCut_ = 0;
};

} // namespace velloran
