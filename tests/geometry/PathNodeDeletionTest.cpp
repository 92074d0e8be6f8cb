// Deleting selected nodes of a path: merged runs of vertices, the first vertex, control points,
// deletions that would empty a subpath, and paths of two subpaths with a closing segment, where
// each knob must reach its own node.
#include "geometry/PathNodeDeletion.h"

#include "PathTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace velloran {
namespace {

constexpr Index kNodeDeletionVertex = 9;

std::string nodeDeletionElements(const BezierPath &path)
{
    std::string text;
    Point p[3];
    for (Index i = 0; i < path.elementCount(); ++i) {
        const auto point = [&](Point q) { return std::to_string(int(std::lround(q.x))) + "," + std::to_string(int(std::lround(q.y))); };
        switch (path.elementAt(i, p)) {
        case PathElement::MoveTo: text += "M" + point(p[0]) + " "; break;
        case PathElement::LineTo: text += "L" + point(p[0]) + " "; break;
        case PathElement::CurveTo: text += "C" + point(p[0]) + ";" + point(p[1]) + ";" + point(p[2]) + " "; break;
        case PathElement::QuadraticCurveTo: text += "Q" + point(p[0]) + ";" + point(p[1]) + " "; break;
        case PathElement::ClosePath: text += "Z "; break;
        }
    }
    return text;
}

std::string nodeDeletionResult(const BezierPath &path, std::vector<Index> knobs)
{
    std::vector<PathSegmentRecord> buffer;
    const std::optional<BezierPath> result = pathDeletingNodes(path, knobs, buffer);
    return result ? nodeDeletionElements(*result) : std::string("unchanged");
}

TEST(PathNodeDeletion, verticesOfAnOpenPolyline)
{
    const BezierPath path = pathtest::polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}});
    struct Case { std::vector<Index> vertices; const char *expected; };
    const Case cases[] = {
        {{1}, "M0,0 L20,0 L30,0 L40,0 L50,0 L60,0 "},
        {{2, 3, 5}, "M0,0 L10,0 L40,0 L60,0 "},
        {{0}, "M10,0 L20,0 L30,0 L40,0 L50,0 L60,0 "},
        {{6}, "M0,0 L10,0 L20,0 L30,0 L40,0 L50,0 "},
        {{0, 1, 2, 3, 4, 5, 6}, "unchanged"},
        {{1, 2, 3, 4, 5, 6}, "unchanged"},
        {{0, 1, 2, 3, 4, 5}, "unchanged"},
        {{}, "unchanged"},
    };
    for (const Case &c : cases) {
        std::vector<Index> knobs;
        for (Index v : c.vertices)
            knobs.push_back(kNodeDeletionVertex + v);
        EXPECT_EQ(nodeDeletionResult(path, knobs), c.expected) << c.vertices.size();
    }
}

TEST(PathNodeDeletion, cubicSegmentsMergeAtTheControlMidpointsAndLoseDeletedControls)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({30, 0}, {10, 10}, {20, 10});
    path.curveTo({60, 0}, {40, -10}, {50, -20});
    path.curveTo({90, 0}, {70, 20}, {80, 20});
    const Index n = path.elementCount();
    // The second vertex: one curve from the first to the third vertex through the midpoints.
    EXPECT_EQ(nodeDeletionResult(path, {kNodeDeletionVertex + 1}), "M0,0 C15,10;45,-15;60,0 C70,20;80,20;90,0 ");
    // Control points alone fall onto their own vertex; both of a curve make it a line.
    EXPECT_EQ(nodeDeletionResult(path, {kNodeDeletionVertex + n + 2}), "M0,0 C10,10;20,10;30,0 C30,0;50,-20;60,0 C70,20;80,20;90,0 ");
    EXPECT_EQ(nodeDeletionResult(path, {kNodeDeletionVertex + 2 * n + 2}), "M0,0 C10,10;20,10;30,0 C40,-10;60,0;60,0 C70,20;80,20;90,0 ");
    EXPECT_EQ(nodeDeletionResult(path, {kNodeDeletionVertex + n + 2, kNodeDeletionVertex + 2 * n + 2}),
              "M0,0 C10,10;20,10;30,0 L60,0 C70,20;80,20;90,0 ");
}

TEST(PathNodeDeletion, twoSubpathsWithAClosingSegmentLoseExactlyTheSelectedNode)
{
    BezierPath path = pathtest::polyline({{0, 0}, {100, 0}, {100, 100}}, true);
    path.moveTo({200, 0});
    path.lineTo({300, 0});
    path.lineTo({300, 100});
    path.lineTo({200, 100});
    // Elements: M L L Z M L L L; vertex 5 is the second subpath's second vertex.
    ASSERT_EQ(nodeDeletionElements(path), "M0,0 L100,0 L100,100 Z M200,0 L300,0 L300,100 L200,100 ");
    EXPECT_EQ(nodeDeletionResult(path, {kNodeDeletionVertex + 5}), "M0,0 L100,0 L100,100 Z M200,0 L300,100 L200,100 ");
    EXPECT_EQ(nodeDeletionResult(path, {kNodeDeletionVertex + 1}), "M0,0 L100,100 Z M200,0 L300,0 L300,100 L200,100 ");
    // The second subpath's move-to: it then starts at its next vertex.
    EXPECT_EQ(nodeDeletionResult(path, {kNodeDeletionVertex + 4}), "M0,0 L100,0 L100,100 Z M300,0 L300,100 L200,100 ");
    // Emptying one subpath keeps it; the other still changes.
    EXPECT_EQ(nodeDeletionResult(path, {kNodeDeletionVertex + 5, kNodeDeletionVertex + 6, kNodeDeletionVertex + 7, kNodeDeletionVertex + 2}),
              "M0,0 L100,0 L0,0 Z M200,0 L300,0 L300,100 L200,100 ");
}

} // namespace
} // namespace velloran
