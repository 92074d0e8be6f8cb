// The list marker: a dragged selection snapping as one rigid body against the scene. At the start
// of a move it gathers, once, the snapping points, snapping lines and path crossings of the
// graphics that stay and of those that move into two flat lists of fixed capacity; every step of
// the move then corrects the move's vector (from the start) so that the best match lands exactly:
// a moving point on a scene point, a moving edge along a scene edge, a moving point on a scene
// edge, a moving edge through a scene point, a point lined up with a point across or down, or the
// key graphic's bounds on the page's edges and centre lines. The matches that hold at the
// corrected vector are drawn as point marks or dashed guides with sliders.
//
// Everything is sized once with the marker and reused; gathering stops at capacity and after
// 0.15 s, so a dense drawing gives fewer targets rather than a slow start.
#pragma once

#include "geometry/CLVIntersectionSpec.h"
#include "model/graphic/CLVSnap.h"
#include "platform/BezierPath.h"

#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVSnapDrawing;

// A flat list of points and straight lines, of fixed capacity.
struct SnapElementList {
    struct Line {
        Point a;
        Point b;
    };
    std::vector<Point> points;
    std::vector<Line> lines;
    std::size_t NPoints = 0;
    std::size_t NLines = 0;

    // Room for baseSize points and a quarter as many lines; both empty.
    void initSnapList(std::size_t baseSize);
    void clear();
    [[nodiscard]] bool full() const { return points.size() >= NPoints && lines.size() >= NLines; }
    bool addPoint(Point point);
    bool addLine(Point a, Point b);
};

struct PointSnapStat {
    std::size_t movingIndex = 0;
    Point scenePoint;
    double distance = 0;
};

struct GuideSnapStat {
    std::size_t movingIndex = 0;
    std::size_t sceneIndex = 0;
    Point guideStart;
    Point guideEnd;
    double delta = 1000000;
    bool yAligned = false;
    bool xAligned = false;
    double slope = 1000000;
    // 0 line on line, 1 moving point on a scene line, 2 moving line through a scene point, 3 a
    // point lined up with a point.
    std::int32_t kind = 0;
    Point markerPoint;
};

class CLVSnapList final : public CLVSnap {
public:
    static constexpr std::size_t kScenePoints = 4096;
    static constexpr std::size_t kMovingPoints = 2048;
    static constexpr std::size_t kPointStats = 200;
    static constexpr std::size_t kGuideStats = 100;
    static constexpr double kBuildBudgetSeconds = 0.15;

    // The marker of the drawing's canvas; the document gives the knob size (may be null).
    explicit CLVSnapList(const CLVDocument *document);

    // Rebuilds both lists at the start of a move: the on-screen graphics that stay are the scene,
    // those that move and show within the visible rectangle are the moving ones.
    void buildSnapListWithMovingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &onScreen,
                                         const std::vector<std::shared_ptr<CLVGraphic>> &moving, const Rect &visibleRect,
                                         bool snapEnds, bool snapGuidelines);
    // The key graphic's geometric bounds at the start of the move (zero for none).
    void recordStartingBounds(const CLVGraphic *keyGraphic);
    // Fills one list from the graphics within the bounds, taking points, lines or both.
    void buildSnapList(SnapElementList &list, const std::vector<std::shared_ptr<CLVGraphic>> &graphics, const Rect &bounds,
                       bool snapEnds, bool snapGuidelines, bool movingList);

    // Each corrects *vector in place and answers how many matches remain for display.
    std::size_t pointSnapWithVector(Point *vector, double snapRadius, double matchRadius);
    std::size_t guideSnapWithVector(Point *vector, double snapRadius, double matchRadius);
    std::size_t snapMovingPointsAgainstSceneGuidesWithVector(Point *vector, double snapRadius, double matchRadius);
    std::size_t snapMovingLinesAgainstScenePointsWithVector(Point *vector, double snapRadius, double matchRadius);
    std::size_t snapPointsHorizontalVerticalWithVector(Point *vector, double snapRadius, double matchRadius);
    // The key bounds moved by the vector onto the page's centre lines and edges, within 0.8 of
    // the radius; the drawing marker (may be null) records which and shows.
    bool drawingSnapWithVector(Point *vector, double snapRadius, const Rect &pageBounds, const Rect &fullDrawingBounds,
                               CLVSnapDrawing *snapDrawing);

    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &movingGraphics() const { return movingGraphics_; }
    [[nodiscard]] const SnapElementList &sceneSnapList() const { return sceneSnapList_; }
    [[nodiscard]] const SnapElementList &movingSnapList() const { return movingSnapList_; }
    [[nodiscard]] std::size_t pointSnapCount() const { return nPointSnapStats_; }
    [[nodiscard]] std::size_t guideSnapCount() const { return nGuideSnapStats_; }
    [[nodiscard]] const GuideSnapStat &guideSnapAt(std::size_t i) const { return guideSnapStats_[i]; }
    [[nodiscard]] const Rect &keyMovingGraphicBounds() const { return keyMovingGraphicBounds_; }
    [[nodiscard]] static double moveGuideStrokeWidth() { return 1.0; }

    void drawSnap() override;
    [[nodiscard]] Rect snapBounds();
    // Merges guides on one line into one, the longest joining their ends.
    void removeColinears();

private:
    enum class GuideKind { LineOnLine = 0, PointOnLine = 1, LineThroughPoint = 2, PointOnPoint = 3 };
    [[nodiscard]] double halfHandle() const;
    void resetGuides();
    bool addGuide(const GuideSnapStat &stat);
    // The best (smallest delta, first on a tie) and the second constraining the other way.
    [[nodiscard]] std::size_t bestGuide() const;
    [[nodiscard]] std::ptrdiff_t secondGuide(std::size_t best) const;
    [[nodiscard]] bool qualifiesAsSecond(const GuideSnapStat &best, const GuideSnapStat &other) const;
    [[nodiscard]] double residual(const GuideSnapStat &stat, Point vector) const;
    void filterGuides(std::size_t best, std::ptrdiff_t second, Point vector, double matchRadius);
    void fillGuideSegment(GuideSnapStat &stat, Point vector) const;
    void buildPointsPath();
    void buildGuidesPath();
    // The list's points ordered by x and by y, so that a step looks only at those within reach.
    static void sortPoints(const SnapElementList &list, std::vector<std::uint32_t> &byX, std::vector<std::uint32_t> &byY);
    // The lines ordered once by the x and by the y of their first ends.
    static void sortLines(const SnapElementList &list, std::vector<std::uint32_t> &byX, std::vector<std::uint32_t> &byY);
    // The lines whose first end lies within reach of at across (byX) or down, in list order; a
    // hair wider than reach, so the caller's own test decides at the boundary.
    void linesNear(const SnapElementList &list, const std::vector<std::uint32_t> &sorted, bool byX, double at, double reach,
                   std::vector<std::size_t> &out) const;
    // The indices, in list order, of the points whose x (y) lies strictly within reach of at.
    void pointsNear(const SnapElementList &list, const std::vector<std::uint32_t> &sorted, bool byX, double at, double reach,
                    std::vector<std::size_t> &out) const;

    const CLVDocument *document_;
    std::vector<std::shared_ptr<CLVGraphic>> sceneGraphics_;
    SnapElementList sceneSnapList_;
    std::vector<std::shared_ptr<CLVGraphic>> movingGraphics_;
    SnapElementList movingSnapList_;
    std::vector<PointSnapStat> pointSnapStats_;
    std::size_t nPointSnapStats_ = 0;
    std::vector<GuideSnapStat> guideSnapStats_;
    std::size_t nGuideSnapStats_ = 0;
    BezierPath pointsPath_;
    bool pointsPathValid_ = false;
    BezierPath guidesPath_;
    BezierPath sliderPath_;
    bool guidesPathValid_ = false;
    Rect keyMovingGraphicBounds_;
    QElapsedTimer buildClock_;
    // Scratch of the gathering, kept for the next move.
    std::vector<Rect> snappingBounds_;
    CLVIntersectionSpec crossings_;
    std::vector<std::uint32_t> sceneByX_;
    std::vector<std::uint32_t> sceneByY_;
    std::vector<std::uint32_t> movingByX_;
    std::vector<std::uint32_t> movingByY_;
    std::vector<std::uint32_t> sceneLinesByX_;
    std::vector<std::uint32_t> sceneLinesByY_;
    std::vector<std::size_t> nearX_;
    std::vector<std::size_t> nearY_;
    std::vector<std::size_t> nearBoth_;
};

} // namespace velloran
