// The pieces a curved wall is drawn from. The wall's centre path (its master path) is cut into
// short cubic pieces; each carries its own two faces at half the wall's thickness, the left one
// running with the piece and the right one against it, each refitted as one cubic through four
// exact offset points (interpolation, not a least-squares fit), so between those points a face
// may stray from half the thickness: the piece measures by how much, and how sharply the master
// path slows down inside it, which is what the smooth wall's subdivision judges.
//
// Where the master path bends so tightly that its parametrisation collapses (a cusp), a run of
// pieces is replaced by one pinch piece whose faces are two arcs bent round the pinch point.
// wallOffsetIntersections finds where the faces of a wall's pieces cross one another, which
// the outlines cut at.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class BezierPath;
class CLVWallInteriorSpec;
class CLVWallBezSegment;
using CLVWallBezSegmentPtr = std::shared_ptr<CLVWallBezSegment>;
using CLVWallBezSegmentList = std::vector<CLVWallBezSegmentPtr>;

// The master index of a piece that was cut from no element.
inline constexpr std::uint64_t kNoMasterPathSegment = std::uint64_t(std::numeric_limits<std::int64_t>::max());

class CLVWallBezSegment : public CLVBezSegment {
public:
    // Thickness 0, two empty faces, no master element.
    CLVWallBezSegment();
    // The centre line of master element k of the path; with a thickness, the faces as well when
    // the piece is valid.
    CLVWallBezSegment(const BezierPath &path, Index segment);
    CLVWallBezSegment(const BezierPath &path, Index segment, double wallThickness);
    // The centre line, thickness, measures and master index of another piece; two new empty
    // faces, not copies.
    CLVWallBezSegment(const CLVWallBezSegment &other);
    // The centre line given, the measures and master index of the master piece, the two faces
    // given.
    CLVWallBezSegment(const CLVBezSegment &centre, const CLVWallBezSegment &master, CLVBezSegmentPtr left,
                      CLVBezSegmentPtr right);
    CLVWallBezSegment &operator=(const CLVWallBezSegment &) = delete;
    ~CLVWallBezSegment() override;

    [[nodiscard]] CLVBezSegmentPtr copy() const override;

    // Reloads the centre line from master element k and takes k as the master index.
    void loadFromPath(const BezierPath &path, Index segment) override;
    CLVWallBezSegment &loadWithBezier(const BezierPath &path, Index segment, double wallThickness);
    // Both faces for the thickness.
    virtual void loadWithWallThickness(double wallThickness);
    // Fills the pinch ratios and the thickness variation: d samples along the piece, N pieces
    // of the whole element at the current depth, U the whole element's length.
    void examineWallWithDivisions(unsigned divisions, unsigned fullCubicSegmentLength, double uInterval);
    [[nodiscard]] double maxThicknessVariationWithDivisions(unsigned divisions) const;
    [[nodiscard]] bool thicknessMatchesWithLimit(double limit, unsigned divisions) const;
    // Halves the centre line into the two pieces, which take this master index; no faces.
    void splitWallSegToLeft(CLVWallBezSegment &left, CLVWallBezSegment &right) const;
    // The two pieces of a cut at f, each with its part of both faces (the right face, running
    // backwards, cut at 1 - f).
    [[nodiscard]] std::vector<CLVWallBezSegmentPtr> divideWallAtFraction(double fraction);
    void translateSegmentByVector(Point vector) override;
    // Both faces and the centre line cleaned, thickness 0, no master element.
    void cleanSegment() override;
    // Appends that face, through the interior test when one is given.
    void appendLeftWallSegmentToPath(BezierPath &path, CLVWallInteriorSpec *interior) const;
    void appendRightWallSegmentToPath(BezierPath &path, CLVWallInteriorSpec *interior) const;
    [[nodiscard]] virtual QString description();

    [[nodiscard]] double maxPathPinch() const { return maxPathPinch_; }
    [[nodiscard]] double pathPinch() const { return pathPinch_; }
    [[nodiscard]] double maxWallThicknessVariation() const { return maxWallThicknessVariation_; }
    [[nodiscard]] double wallThickness() const { return wallThickness_; }
    [[nodiscard]] const CLVBezSegmentPtr &leftWallBezSeg() const { return left_; }
    [[nodiscard]] const CLVBezSegmentPtr &rightWallBezSeg() const { return right_; }
    void setLeftWallBezSeg(CLVBezSegmentPtr segment) { left_ = std::move(segment); }
    void setRightWallBezSeg(CLVBezSegmentPtr segment) { right_ = std::move(segment); }
    [[nodiscard]] std::uint64_t masterPathSegmentIndex() const { return masterIndex_; }
    void setMasterPathSegmentIndex(std::uint64_t index) { masterIndex_ = index; }
    // Whether this is a pinch piece (the smooth wall's cache takes only plain pieces back).
    [[nodiscard]] virtual bool isPinchSegment() const { return false; }

protected:
    double wallThickness_ = 0;
    CLVBezSegmentPtr left_;
    CLVBezSegmentPtr right_;

private:
    double maxPathPinch_ = 0;
    double pathPinch_ = 0;
    double maxWallThicknessVariation_ = 0;
    std::uint64_t masterIndex_ = kNoMasterPathSegment;
};

// A run of pieces where the master path collapses, replaced by one piece whose faces bridge the
// run with arcs about the pinch point. Its own centre line and measures are those of the first
// piece of the run.
class CLVWallPinchSegment : public CLVWallBezSegment {
public:
    CLVWallPinchSegment() = default;
    explicit CLVWallPinchSegment(const CLVWallBezSegment &first) : CLVWallBezSegment(first) {}

    [[nodiscard]] bool isPinchSegment() const override { return true; }
    [[nodiscard]] const CLVWallBezSegmentList &pinchedSegments() const { return pinched_; }
    void addPinchedSegment(CLVWallBezSegmentPtr segment) { pinched_.push_back(std::move(segment)); }
    [[nodiscard]] const CLVWallBezSegmentPtr &pinchAriveSegment() const { return arrive_; }
    void setPinchAriveSegment(CLVWallBezSegmentPtr segment) { arrive_ = std::move(segment); }
    [[nodiscard]] const CLVWallBezSegmentPtr &pinchDepartSegment() const { return depart_; }
    void setPinchDepartSegment(CLVWallBezSegmentPtr segment) { depart_ = std::move(segment); }
    [[nodiscard]] Point pinchPoint() const { return pinchPoint_; }

    // The mean of the arrive piece's end, the starts of the pinched pieces after the first and,
    // with no pinched piece, the depart piece's start; the origin when none counts.
    void computePinchPoint();
    // The arcs from the arrive piece's face to the depart piece's, bent about the pinch point.
    void loadLeftSegmentWithWallThickness(double wallThickness);
    void loadRightSegmentWithWallThickness(double wallThickness);
    void confirmAriveSegment(double wallThickness);
    void confirmDepartSegment(double wallThickness);
    // A pinch the path ends in: its last pinched piece departs.
    void closeNoDepartSegment();
    // With a depart piece, the pinch point and both bridging arcs anew; without one, as a plain
    // piece.
    void loadWithWallThickness(double wallThickness) override;
    void translateSegmentByVector(Point vector) override;
    [[nodiscard]] QString description() override;

private:
    CLVWallBezSegmentList pinched_;
    CLVWallBezSegmentPtr arrive_;
    CLVWallBezSegmentPtr depart_;
    Point pinchPoint_;
};

// The crossings of a wall's faces, with the pieces whose faces cross.
class CLVWallIntersectionSpec : public CLVIntersectionSpec {
public:
    CLVWallBezSegmentList intersectingLeftWallBezSegments;
    CLVWallBezSegmentList intersectingRightWallBezSegments;
};

// Every crossing of the pieces' faces with one another and with the two caps across the wall's
// ends (either may be absent), within the watch box; none found gives nothing.
[[nodiscard]] std::unique_ptr<CLVWallIntersectionSpec> wallOffsetIntersections(const CLVWallBezSegmentList &segments,
                                                                               const std::optional<Rect> &watchBox,
                                                                               CLVBezSegment *startCap,
                                                                               CLVBezSegment *endCap);

} // namespace velloran
